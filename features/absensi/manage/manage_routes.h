#pragma once

namespace velto::absensi::manage {

// Plugs attendance administration into the application: the screen of "/absensi/manage".
void install();

} // namespace velto::absensi::manage
