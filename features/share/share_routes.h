#pragma once

namespace velto::share {

// Gives the router the share screen at "/share" and the shell a way to start the intake. Call
// once at start-up.
void install();

} // namespace velto::share
