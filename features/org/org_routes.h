#pragma once

namespace velto::org {

// Gives the router the organisation structure. Call once at start-up.
void install();

} // namespace velto::org
