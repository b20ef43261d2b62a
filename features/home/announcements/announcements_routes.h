#pragma once

namespace velto::home::announcements {

// Gives the router the announcements screen.
void install();

} // namespace velto::home::announcements
