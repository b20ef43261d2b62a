#pragma once

namespace velto::center::assets {

// Gives the router and the Center hub the asset screens, and ties the location cache to the
// user's session. Call once at start-up.
void install();

} // namespace velto::center::assets
