#pragma once

namespace velto::center::letters {

// Gives the router the letters screens and empties the letter PDF folder at sign-out and exit.
// Call once at start-up.
void install();

} // namespace velto::center::letters
