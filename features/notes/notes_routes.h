#pragma once

namespace velto::notes {

// Registers the notes' pages with the router. Effective once.
void install();

} // namespace velto::notes
