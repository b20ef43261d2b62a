/*
 * Gives out the process's tray, with the override looked up at each call, and records what the
 * test double is given so that clicks can be played against it.
 */
#include "core/platform/tray.h"

#include <stdexcept>

namespace velto::core {
namespace {

Tray *g_trayOverride = nullptr;

} // namespace

Tray &Tray::instance()
{
    // The system's tray is built on the first call even when an override is already set.
    static const std::unique_ptr<Tray> system = createSystem();
    return g_trayOverride ? *g_trayOverride : *system;
}

void Tray::setInstance(Tray *tray)
{
    g_trayOverride = tray;
}

void FakeTray::setIcon(const QImage &image)
{
    if (fail)
        throw std::runtime_error("no notification area");
    icon = image;
}

void FakeTray::setContextMenu(const std::vector<TrayMenuItem> &items)
{
    menu = items;
    ++menuSets;
}

void FakeTray::setAvailable(bool on)
{
    if (std::exchange(available, on) != on)
        Q_EMIT availableChanged();
}

bool FakeTray::click(const QString &key)
{
    // The first entry with the key wins, and a match counts even without a listener.
    for (const TrayMenuItem &item : menu) {
        if (item.kind != TrayMenuItem::Kind::Separator && item.key == key) {
            if (listener)
                listener->onTrayMenuItemClick(item);
            return true;
        }
    }
    return false;
}

} // namespace velto::core

#include "moc_tray.cpp"
