#include "core/platform/launcher.h"

namespace velto::core {
namespace {

Launcher *g_override = nullptr;

} // namespace

Launcher &Launcher::instance()
{
    static DesktopLauncher desktop;
    return g_override ? *g_override : desktop;
}

void Launcher::setInstance(Launcher *launcher)
{
    g_override = launcher;
}

bool FakeLauncher::openUrl(const QUrl &address)
{
    opened.push_back(address);
    if (result && onOpen)
        onOpen(address);
    return result;
}

} // namespace velto::core
