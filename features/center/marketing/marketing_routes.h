#pragma once

namespace velto::center::marketing {

// Registers the marketing screens with the router.
void install();

} // namespace velto::center::marketing
