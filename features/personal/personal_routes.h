#pragma once

namespace velto::personal {

// Registers the personal-data screens with the router, removes what downloads and exports of an
// earlier run left behind, and has the next ones removed at sign-out.
void install();

} // namespace velto::personal
