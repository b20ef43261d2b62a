#pragma once

namespace velto::editor {

// Gives the router the studio at "/editor". Call once at start-up.
void install();

} // namespace velto::editor
