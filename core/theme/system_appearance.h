#pragma once

#include "core/settings/app_settings.h"

#include <QObject>

#include <functional>
#include <optional>

namespace velto::core {

// The desktop's light or dark preference as the desktop itself states it (the freedesktop
// appearance setting on Linux, "AppsUseLightTheme" on Windows), followed while the program runs.
class SystemAppearance final : public QObject
{
    Q_OBJECT

public:
    static SystemAppearance &instance();

    // True for dark, false for light; nothing while the desktop has not answered or states no
    // preference (the application palette decides then).
    [[nodiscard]] std::optional<bool> prefersDark() const { return m_prefersDark; }
    // Asks the desktop again; a changed answer arrives through changed().
    void refresh();
    // Records the desktop's answer; emits changed() when it differs.
    void setPrefersDark(std::optional<bool> dark);

Q_SIGNALS:
    void changed();

private:
    SystemAppearance();
    // Starts following the desktop's changes (the platform's part).
    void watch();

    std::optional<bool> m_prefersDark;
};

// The freedesktop "color-scheme" value: 1 prefers dark, 2 prefers light, anything else
// (0, "no preference", or an unknown value) states nothing.
[[nodiscard]] std::optional<bool> darkFromColorScheme(uint value);

// Whether the operating system currently asks for a dark appearance: the desktop's own setting
// (SystemAppearance) when it states one, else the platform's application palette (text lighter
// than the window background), since Qt 6.4 has no colour-scheme query.
[[nodiscard]] bool systemIsDark();
// Replaces the source of systemIsDark() (tests); an empty function restores the platform's.
void setSystemIsDark(std::function<bool()> source);

// Whether the dark palette is wanted for a theme mode when the system is dark or not.
[[nodiscard]] bool wantsDark(AppSettings::ThemeMode mode, bool systemDark);
// The same for the settings' theme mode and the system's appearance now.
[[nodiscard]] bool wantsDark();

} // namespace velto::core
