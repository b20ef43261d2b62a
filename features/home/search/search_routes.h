#pragma once

namespace velto::home::search {

// Gives the router the global search screen and ties the recent searches to the session.
void install();

} // namespace velto::home::search
