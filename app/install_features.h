#pragma once

namespace velto {

// Installs every feature the build declares (generated from the features' CMake declarations):
// each one's session hooks, routes and the like, before the session is restored.
void installFeatures();

} // namespace velto
