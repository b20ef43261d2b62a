/*
 * Lets placement code run without a file or a window system. The store answers from a map and logs
 * the keys written; the window keeps its state in plain fields that tests may change between
 * calls. ops() hands out C callbacks with the window's own address as context, so a FakeWindow
 * must not move or be destroyed while its table is in use.
 */
#pragma once

// Test doubles of the runner's outside world: an in-memory "window.ini" that records the order
// of writes, and an application window behind VeltoWindowOps.

#include "channel/velto_app.h"
#include "runner/placement.h"

#include <map>
#include <string>
#include <vector>

namespace velto::runner::test {

class MemoryStore final : public PlacementStore
{
public:
    [[nodiscard]] int read(const char *key, int fallback) const override
    {
        const auto it = values.find(key);
        // A missing key gives the caller's fallback, so an empty map acts like a file that was
        // never written.
        return it == values.end() ? fallback : it->second;
    }
    void write(const char *key, int value) override
    {
        values[key] = value;
        // Repeated writes of one key are all logged, although the map keeps only the last value.
        writes.emplace_back(key);
    }

    std::map<std::string, int> values;
    std::vector<std::string> writes;
};

struct FakeWindow
{
    // Has a frame but is not yet visible, like a window that was created and never shown.
    int state = VELTO_WINDOW_DECORATED;
    Rect normal{0, 0, 100, 100};
    Rect screen{0, 0, 1920, 1080};
    // The screen without its task bar.
    Rect workArea{0, 0, 1920, 1040};
    int minWidth = 0;
    int minHeight = 0;
    std::vector<std::string> calls;

    VeltoWindowOps ops()
    {
        VeltoWindowOps o{};
        o.context = this;
        // Lambdas without captures convert to plain function pointers, so the window can be
        // reached only through c.
        o.state = [](void *c) { return self(c).state; };
        o.normalGeometry = [](void *c, int *x, int *y, int *w, int *h) {
            const Rect &r = self(c).normal;
            *x = r.left;
            *y = r.top;
            *w = r.width();
            *h = r.height();
            return 1;
        };
        o.setNormalGeometry = [](void *c, int x, int y, int w, int h) {
            // Callbacks use sizes but Rect holds edges: x 80 with width 1280 gives a right edge of
            // 1360.
            self(c).normal = {x, y, x + w, y + h};
        };
        o.setMinimumSize = [](void *c, int w, int h) {
            self(c).minWidth = w;
            self(c).minHeight = h;
        };
        o.show = [](void *c, int maximized) {
            FakeWindow &w = self(c);
            w.calls.push_back(maximized ? "showMaximized" : "showNormal");
            // Both bits are cleared before the new one is set, so a normal show also ends a
            // maximised state.
            w.state = (w.state & ~(VELTO_WINDOW_MINIMIZED | VELTO_WINDOW_MAXIMIZED)) |
                      VELTO_WINDOW_VISIBLE | (maximized ? VELTO_WINDOW_MAXIMIZED : 0);
        };
        o.restore = [](void *c) {
            self(c).calls.push_back("restore");
            // Only the minimised bit goes, so a window that was maximised before stays so.
            self(c).state &= ~VELTO_WINDOW_MINIMIZED;
        };
        o.activate = [](void *c) { self(c).calls.push_back("activate"); };
        o.onAnyScreen = [](void *c, int x, int y, int w, int h) {
            return intersects(self(c).screen, Rect{x, y, x + w, y + h}) ? 1 : 0;
        };
        o.workArea = [](void *c, int, int, int *x, int *y, int *w, int *h) {
            const Rect &area = self(c).workArea;
            *x = area.left;
            *y = area.top;
            *w = area.width();
            *h = area.height();
            return 1;
        };
        return o;
    }

private:
    static FakeWindow &self(void *c) { return *static_cast<FakeWindow *>(c); }
};

} // namespace velto::runner::test
