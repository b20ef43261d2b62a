#pragma once

namespace velto::profile {

// Registers the profile tab's view with the route table.
void install();

} // namespace velto::profile
