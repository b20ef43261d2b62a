#include "core/theme/system_appearance.h"

namespace velto::core {

SystemAppearance::SystemAppearance()
{
    watch();
    refresh();
}

SystemAppearance &SystemAppearance::instance()
{
    static SystemAppearance appearance;
    return appearance;
}

void SystemAppearance::setPrefersDark(std::optional<bool> dark)
{
    if (dark == m_prefersDark)
        return;
    m_prefersDark = dark;
    Q_EMIT changed();
}

std::optional<bool> darkFromColorScheme(uint value)
{
    switch (value) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace velto::core

#include "moc_system_appearance.cpp"
