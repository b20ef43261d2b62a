#include "core/platform/launcher.h"

namespace velto::core {
namespace {

Launcher *g_launcherOverride = nullptr;

} // namespace

Launcher &Launcher::instance()
{
    static DesktopLauncher desktop;
    return g_launcherOverride ? *g_launcherOverride : desktop;
}

void Launcher::setInstance(Launcher *launcher)
{
    g_launcherOverride = launcher;
}

bool FakeLauncher::openUrl(const QUrl &address)
{
    opened.push_back(address);
    if (result && onOpen)
        onOpen(address);
    return result;
}

} // namespace velto::core
