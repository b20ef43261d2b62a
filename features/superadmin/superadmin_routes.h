#pragma once

namespace velto::superadmin {

// Gives the router the superadmin console with its pushed pages and the feature-off page. Call
// once at start-up.
void install();

} // namespace velto::superadmin
