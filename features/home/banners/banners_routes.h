#pragma once

namespace velto::home::banners {

// Gives the router the banner administration screen.
void install();

} // namespace velto::home::banners
