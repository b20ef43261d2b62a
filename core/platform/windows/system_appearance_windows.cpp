// The user's app mode from the registry: "AppsUseLightTheme" 0 is dark, 1 is light.
#include "core/theme/system_appearance.h"

#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

void SystemAppearance::watch()
{
    // Windows announces a change with a settings broadcast that Qt turns into a palette or theme
    // change of the application, which the common part already follows.
}

void SystemAppearance::refresh()
{
    const QSettings personalize(
        u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"_s,
        QSettings::NativeFormat);
    const QVariant value = personalize.value(u"AppsUseLightTheme"_s);
    bool ok = false;
    const int light = value.toInt(&ok);
    setPrefersDark(ok ? std::optional<bool>(light == 0) : std::nullopt);
}

} // namespace velto::core
