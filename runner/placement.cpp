#include "runner/placement.h"

#include <algorithm>

namespace velto::runner {

bool intersects(const Rect &a, const Rect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect fitToWorkArea(const Rect &window, const Rect &workArea)
{
    if (workArea.width() <= 0 || workArea.height() <= 0)
        return window;
    const int width = std::min(window.width(), workArea.width());
    const int height = std::min(window.height(), workArea.height());
    const int left = std::clamp(window.left, workArea.left, workArea.right - width);
    const int top = std::clamp(window.top, workArea.top, workArea.bottom - height);
    return Rect{left, top, left + width, top + height};
}

std::optional<RestoredPlacement>
restorePlacement(const PlacementStore &store, const std::function<bool(const Rect &)> &onAnyMonitor)
{
    const int w = store.read("w", 0);
    const int h = store.read("h", 0);
    if (w < 400 || h < 300)
        return std::nullopt;
    const int x = store.read("x", 0);
    const int y = store.read("y", 0);
    const Rect rect{x, y, x + w, y + h};
    if (!onAnyMonitor(rect))
        return std::nullopt;
    return RestoredPlacement{rect, store.read("max", 0) == 1};
}

bool savePlacement(const WindowSnapshot &window, PlacementStore &store)
{
    if (!window.exists || !window.visible || window.minimized || !window.hasCaption ||
        !window.normal)
        return false;
    const Rect &r = *window.normal;
    store.writeAll({{"x", r.left},
                    {"y", r.top},
                    {"w", r.right - r.left},
                    {"h", r.bottom - r.top},
                    {"max", window.maximized ? 1 : 0}});
    return true;
}

Size scaled(Size logical, double scale)
{
    return {static_cast<int>(logical.width * scale), static_cast<int>(logical.height * scale)};
}

Size minimumTrackSize(double scale)
{
    return scaled({880, 600}, scale);
}

FirstShow::Command FirstShow::next()
{
    if (m_done)
        return Command::Normal;
    m_done = true;
    if (m_startHidden)
        return Command::None;
    return m_startMaximized ? Command::Maximized : Command::Normal;
}

} // namespace velto::runner
