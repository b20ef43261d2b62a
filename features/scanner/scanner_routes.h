#pragma once

namespace velto::scanner {

// Gives the router the scanner at "/scan". Call once at start-up.
void install();

} // namespace velto::scanner
