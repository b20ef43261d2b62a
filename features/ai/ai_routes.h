#pragma once

namespace velto::ai {

// Registers the AI workspace's page with the router.
void install();

} // namespace velto::ai
