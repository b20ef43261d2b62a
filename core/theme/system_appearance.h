#pragma once

#include "core/settings/app_settings.h"

#include <functional>

namespace velto::core {

// Whether the operating system currently asks for a dark appearance. Qt 6.4 has no colour-scheme
// query, so the platform's application palette tells it: text lighter than the window background.
[[nodiscard]] bool systemIsDark();
// Replaces the source of systemIsDark() (tests); an empty function restores the platform's.
void setSystemIsDark(std::function<bool()> source);

// Whether the dark palette is wanted for a theme mode when the system is dark or not.
[[nodiscard]] bool wantsDark(AppSettings::ThemeMode mode, bool systemDark);
// The same for the settings' theme mode and the system's appearance now.
[[nodiscard]] bool wantsDark();

} // namespace velto::core
