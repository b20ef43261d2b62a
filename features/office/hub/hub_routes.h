#pragma once

namespace velto::office::hub {

// Gives the router the office hub. Call once at start-up.
void install();

} // namespace velto::office::hub
