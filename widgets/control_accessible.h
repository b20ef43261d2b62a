#pragma once

namespace velto::ui {

// Makes the program's controls tell assistive technology the state a person sees. The toolkit's
// accessible object for a view item reports every control as enabled, and the controls copy
// their own check state over what the view states for them whenever a reader comes on (a chip
// whose chosen state is its own shows as never chosen). The kit's object for a control keeps the
// toolkit's for everything else and reports: disabled while the control is, and for a chip or a
// segment (a `chosen` property) or a button that checks (a tab, a switch, a check box), checkable
// and checked, and selected too for the chosen chip, segment or tab. Installed once at the
// program's start, before any window shows.
void installControlAccessibility();

} // namespace velto::ui
