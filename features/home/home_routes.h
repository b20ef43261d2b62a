#pragma once

namespace velto::home {

// Gives the router the Home screen and the catalogue.
void install();

} // namespace velto::home
