#pragma once

namespace velto::office::requests {

// Gives the router the request screens. Call once at start-up.
void install();

} // namespace velto::office::requests
