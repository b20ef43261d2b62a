#pragma once

namespace velto::center::hris {

// Gives the router and the Center hub the HR and finance screens, and ties their per-user
// caches to the user's session. Call once at start-up.
void install();

} // namespace velto::center::hris
