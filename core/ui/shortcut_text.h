#pragma once

#include <QString>

namespace velto::core {

// The search shortcut as this platform names it: "Ctrl+K" on a PC, "⌘K" on a Mac.
[[nodiscard]] QString searchShortcutText();

// text with its "Ctrl/⌘+K" (or "Ctrl/⌘ + K") written in the platform's own key names.
[[nodiscard]] QString withPlatformShortcuts(QString text);

} // namespace velto::core
