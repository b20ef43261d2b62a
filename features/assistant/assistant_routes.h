#pragma once

namespace velto::assistant {

// Registers the assistant desk page with the router.
void install();

} // namespace velto::assistant
