#pragma once

namespace velto::meet {

// Gives the router the meeting screens. Call once at start-up.
void install();

} // namespace velto::meet
