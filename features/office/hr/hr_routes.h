#pragma once

namespace velto::office::hr {

// Gives the router the leave calendar and HR's leave screens. Call once at start-up.
void install();

} // namespace velto::office::hr
