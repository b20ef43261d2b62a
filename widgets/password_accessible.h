#pragma once

namespace velto::ui {

// Makes password fields reach the desktop's accessibility tree with a name. The toolkit's
// accessible text field drops every name of a field that hides its text (also one the view
// states), so a screen reader and the program's walks meet a nameless text box; the kit's own
// accessible object for such a field takes the hint it shows (its placeholder text) as its name,
// and never reports its text. Installed once at the program's start, before any window shows.
void installPasswordFieldAccessibility();

} // namespace velto::ui
