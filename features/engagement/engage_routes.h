#pragma once

namespace velto::engage {

// Registers the engagement screens with the router and places the engagement blocks on Home.
void install();

} // namespace velto::engage
