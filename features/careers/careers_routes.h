#pragma once

namespace velto::careers {

// Registers the recruitment screens with the router and has the recruitment meta forgotten at
// sign-out.
void install();

} // namespace velto::careers
