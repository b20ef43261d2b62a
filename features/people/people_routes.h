#pragma once

namespace velto::people {

// Gives the router the directory, the person screen and the department chart. Call once at
// start-up.
void install();

} // namespace velto::people
