#pragma once

namespace velto::travel {

// Registers the business-trip screens with the router.
void install();

} // namespace velto::travel
