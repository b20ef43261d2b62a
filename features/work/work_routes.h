#pragma once

namespace velto::work {

// Gives the router the Work tab and the "Tugas saya" screen.
void install();

} // namespace velto::work
