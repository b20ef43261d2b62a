#pragma once

// The main window's placement rules: what a saved "window.ini" restores, when a placement is
// saved, the minimum size and the first-show decision. The platform layers supply the window
// state, the monitors and the file.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velto::runner {

// A rectangle with exclusive right and bottom edges, in the window system's pixels.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

[[nodiscard]] bool intersects(const Rect &a, const Rect &b);

// The window's rectangle kept inside the work area of its screen (the screen minus task bars and
// docks): shrunk to the work area's size where it is larger, then moved in as little as needed.
// A rectangle that already fits, or an empty work area (not known), leaves it unchanged.
[[nodiscard]] Rect fitToWorkArea(const Rect &window, const Rect &workArea);

// Section "window" of "window.ini": keys "x", "y", "w", "h" and "max". A platform without a data
// folder reads every key as its default and writes nothing.
class PlacementStore
{
public:
    virtual ~PlacementStore() = default;
    // The integer under key, or fallback when the key is missing; a value that is not a number
    // reads as 0.
    [[nodiscard]] virtual int read(const char *key, int fallback) const = 0;
    virtual void write(const char *key, int value) = 0;
    // Several keys in the given order. A store that writes a file overrides it to write once.
    virtual void writeAll(const std::vector<std::pair<const char *, int>> &entries)
    {
        for (const auto &[key, value] : entries)
            write(key, value);
    }
};

struct RestoredPlacement
{
    Rect normal;
    bool maximized = false;
};

// The saved normal rectangle and maximised state, or nothing when the saved size is below 400 by
// 300 or the rectangle lies on no present monitor.
[[nodiscard]] std::optional<RestoredPlacement>
restorePlacement(const PlacementStore &store,
                 const std::function<bool(const Rect &)> &onAnyMonitor);

struct WindowSnapshot
{
    bool exists = false;
    bool visible = false;
    bool minimized = false;
    bool hasCaption = false;
    bool maximized = false;
    std::optional<Rect> normal; // the rectangle the window returns to when restored
};

// Writes x, y, w, h and max, in that order, for a visible, not minimised window with a caption
// whose normal rectangle is known; returns whether it wrote.
bool savePlacement(const WindowSnapshot &window, PlacementStore &store);

struct Size
{
    int width = 0;
    int height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

// Logical pixels times scale (DPI / 96), truncated toward zero.
[[nodiscard]] Size scaled(Size logical, double scale);
[[nodiscard]] Size minimumTrackSize(double scale);

// How the window is shown the first time and after: the first show is nothing with "--tray",
// maximised when the placement said so, else normal; every later show is normal.
class FirstShow
{
public:
    enum class Command { None, Normal, Maximized };

    FirstShow(bool startHidden, bool startMaximized)
        : m_startHidden(startHidden), m_startMaximized(startMaximized)
    {}
    void setStartMaximized(bool maximized) { m_startMaximized = maximized; }
    [[nodiscard]] bool done() const { return m_done; }
    [[nodiscard]] Command next();

private:
    bool m_startHidden;
    bool m_startMaximized;
    bool m_done = false;
};

} // namespace velto::runner
