#pragma once

namespace velto::auth {

// Gives the router the sign-in feature's screens ("/login"). Call once at start-up.
void install();

} // namespace velto::auth
