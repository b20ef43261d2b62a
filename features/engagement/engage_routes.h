#pragma once

namespace velto::engage {

// Registers the engagement screens with the router, places the engagement blocks on Home and
// opens check-in links tapped in a conversation in the check-in screen.
void install();

} // namespace velto::engage
