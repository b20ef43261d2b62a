#pragma once

namespace velto::core {

// Puts Qt's own texts that reach the user (the program's own file dialog: its buttons, its filter
// label, "All Files", file sizes) into Indonesian, as the rest of the program. Once per process;
// later calls do nothing.
void installQtTexts();

} // namespace velto::core
