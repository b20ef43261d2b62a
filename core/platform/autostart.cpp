/*
 * Hands out the process's autostart facility, the system's unless a replacement is installed, and
 * implements the in-memory test double.
 */
#include "core/platform/autostart.h"

namespace velto::core {
namespace {

// Not owned: whoever installs it keeps it alive until it is replaced or reset to nullptr.
Autostart *g_autostartOverride = nullptr;

} // namespace

Autostart &Autostart::instance()
{
    // Built on the first call, even while a replacement is installed.
    static const std::unique_ptr<Autostart> system = createSystem();
    return g_autostartOverride ? *g_autostartOverride : *system;
}

void Autostart::setInstance(Autostart *autostart)
{
    g_autostartOverride = autostart;
}

bool FakeAutostart::setup(const QString &entryName, const QString &program, const QStringList &args)
{
    if (fail)
        return false;
    name = entryName;
    executable = program;
    arguments = args;
    return true;
}

bool FakeAutostart::isEnabled()
{
    return !fail && enabled;
}

bool FakeAutostart::enable()
{
    if (fail)
        return false;
    enabled = true;
    return true;
}

bool FakeAutostart::disable()
{
    if (fail)
        return false;
    enabled = false;
    return true;
}

} // namespace velto::core
