#include "core/theme/system_appearance.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <utility>

namespace velto::core {
namespace {

std::function<bool()> &systemDarkSource()
{
    static std::function<bool()> source;
    return source;
}

bool paletteIsDark()
{
    // Without a GUI application there is no platform palette to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::WindowText).lightness() >
           palette.color(QPalette::Window).lightness();
}

} // namespace

bool systemIsDark()
{
    const auto &source = systemDarkSource();
    return source ? source() : paletteIsDark();
}

void setSystemIsDark(std::function<bool()> source)
{
    systemDarkSource() = std::move(source);
}

bool wantsDark(AppSettings::ThemeMode mode, bool systemDark)
{
    switch (mode) {
    case AppSettings::ThemeMode::Dark:
        return true;
    case AppSettings::ThemeMode::Light:
        return false;
    case AppSettings::ThemeMode::System:
        break;
    }
    return systemDark;
}

bool wantsDark()
{
    return wantsDark(AppSettings::instance().themeMode(), systemIsDark());
}

} // namespace velto::core
