#pragma once

namespace velto::maps {

// Registers the map screen of "/maps" with the router.
void install();

} // namespace velto::maps
