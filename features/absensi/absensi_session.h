#pragma once

namespace velto::absensi {

// Plugs attendance into the application: its screens, the offline queue's replay when the
// network returns or a user signs in, and the end of its retries with the session. Effective
// once.
void install();

} // namespace velto::absensi
