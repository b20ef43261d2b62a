#pragma once

#include <QObject>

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

} // namespace velto::core
