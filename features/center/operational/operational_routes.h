#pragma once

namespace velto::center::operational {

// Gives the router and the Center hub the project screens. Call once at start-up.
void install();

} // namespace velto::center::operational
