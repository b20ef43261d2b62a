#pragma once

namespace velto::update {

// Gives the router the update screen ("/update") and the update service its ways of showing the
// update sheet and the blocking screen in the main window. Call once at start-up.
void install();

} // namespace velto::update
