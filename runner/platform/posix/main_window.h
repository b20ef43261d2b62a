#pragma once

// The main window on Linux: the application's Qt window, driven through the operations it hands
// over. This object applies the runner's rules to it: the created origin and size, the minimum
// size, the saved placement in "window.ini", the first show and bringing it to the front.

#include "channel/velto_app.h"
#include "runner/placement.h"

#include <optional>

namespace velto::runner {

class MainWindow final
{
public:
    // store may read nothing (no data folder); startHidden is the "--tray" flag.
    MainWindow(PlacementStore &store, bool startHidden);

    // The window as created: the origin (80, 60) and the size 1280 by 800, then the saved
    // placement when it is usable, all while the window stays hidden.
    void attach(const VeltoWindowOps &ops);
    void onEvent(int event);
    void bringToFront();

    [[nodiscard]] bool attached() const { return m_ops.has_value(); }

private:
    [[nodiscard]] WindowSnapshot snapshot() const;
    void show();

    PlacementStore &m_store;
    FirstShow m_firstShow;
    std::optional<VeltoWindowOps> m_ops;
};

} // namespace velto::runner
