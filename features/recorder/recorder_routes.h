#pragma once

namespace velto::recorder {

// Gives the router the meeting recorder's pages and starts its background work. Call once at
// start-up.
void install();

} // namespace velto::recorder
