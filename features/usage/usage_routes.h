#pragma once

namespace velto::usage {

// Gives the router the screen-time, usage statistics and per-user pages. Call once at start-up.
void install();

} // namespace velto::usage
