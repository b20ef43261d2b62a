#pragma once

namespace velto::social {

// Registers the community screens ("/social" and its children) with the router.
void install();

} // namespace velto::social
