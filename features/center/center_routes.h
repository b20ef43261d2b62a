#pragma once

namespace velto::center {

// Gives the router the Center's screens (the hub, notifications, the overview dashboards).
// Call once at start-up.
void install();

} // namespace velto::center
