#include "core/desktop/desktop_intake.h"

namespace velto::core {

DesktopIntake &DesktopIntake::instance()
{
    static DesktopIntake intake;
    return intake;
}

void DesktopIntake::addLink(const QUrl &link)
{
    Q_EMIT linkReceived(link);
}

} // namespace velto::core

#include "moc_desktop_intake.cpp"
