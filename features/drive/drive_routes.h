#pragma once

namespace velto::drive {

// Gives the router the storage browser. Call once at start-up.
void install();

} // namespace velto::drive
