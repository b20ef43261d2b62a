/*
 * Tests window placement at two levels. Tables of cases cover the plain functions that read, save,
 * scale and fit a placement. MainWindow is then attached to a FakeWindow and sent events, and the
 * tests look at its geometry, its show calls and the stored keys. Rectangles are written as left,
 * top, right, bottom, while the store holds position and size, so the same placement has different
 * numbers on each side.
 */
#include "runner/placement.h"
#include "runner/platform/posix/main_window.h"
#include "tests/runner/fake_window.h"

#include <gtest/gtest.h>

using namespace velto::runner;
using velto::runner::test::FakeWindow;
using velto::runner::test::MemoryStore;

namespace {

// The right and bottom edges are exclusive: the last pixel is at 1919, 1079.
const Rect kMonitor{0, 0, 1920, 1080};

TEST(Placement, RestoreRules)
{
    struct Case
    {
        const char *name;
        std::map<std::string, int> saved;
        bool restored;
        Rect rect;
        bool maximized;
    };
    // The cases sit on both sides of each limit. 400 by 300 is accepted, and one less in either
    // direction is refused even with max set. A corner at 1919, 1079 shares one pixel with the
    // monitor, while x 1920 shares none. On the left, -799 plus 800 gives a right edge of 1, again
    // one pixel. Only a max of exactly 1 means maximised.
    const std::vector<Case> cases = {
        {"nothingSaved", {}, false, {}, false},
        {"valid",
         {{"x", 100}, {"y", 50}, {"w", 800}, {"h", 600}},
         true,
         {100, 50, 900, 650},
         false},
        {"width399", {{"x", 100}, {"y", 50}, {"w", 399}, {"h", 600}, {"max", 1}}, false, {}, false},
        {"height299",
         {{"x", 100}, {"y", 50}, {"w", 800}, {"h", 299}, {"max", 1}},
         false,
         {},
         false},
        {"minimumSize",
         {{"x", 0}, {"y", 0}, {"w", 400}, {"h", 300}},
         true,
         {0, 0, 400, 300},
         false},
        {"offEveryMonitor", {{"x", 3000}, {"y", 50}, {"w", 800}, {"h", 600}}, false, {}, false},
        {"overlapsByOnePixel",
         {{"x", 1919}, {"y", 1079}, {"w", 800}, {"h", 600}},
         true,
         {1919, 1079, 2719, 1679},
         false},
        {"touchesWithoutOverlap",
         {{"x", 1920}, {"y", 0}, {"w", 800}, {"h", 600}},
         false,
         {},
         false},
        {"leftOfMonitorByOnePixel",
         {{"x", -799}, {"y", 0}, {"w", 800}, {"h", 600}},
         true,
         {-799, 0, 1, 600},
         false},
        {"maximised",
         {{"x", 10}, {"y", 10}, {"w", 800}, {"h", 600}, {"max", 1}},
         true,
         {10, 10, 810, 610},
         true},
        {"maxOtherThanOne",
         {{"x", 10}, {"y", 10}, {"w", 800}, {"h", 600}, {"max", 2}},
         true,
         {10, 10, 810, 610},
         false},
    };
    for (const Case &c : cases) {
        MemoryStore store;
        store.values = c.saved;
        const auto restored =
            restorePlacement(store, [](const Rect &r) { return intersects(kMonitor, r); });
        // Stops on a mismatch, with the case's name in the message, before the optional is read.
        ASSERT_EQ(restored.has_value(), c.restored) << c.name;
        if (restored) {
            EXPECT_EQ(restored->normal, c.rect) << c.name;
            EXPECT_EQ(restored->maximized, c.maximized) << c.name;
        }
    }
}

TEST(Placement, SavesOnlyAShownCaptionedWindow)
{
    const Rect normal{100, 50, 900, 650};
    struct Case
    {
        const char *name;
        WindowSnapshot window;
        bool writes;
    };
    // Each refused case differs from "normal" in a single field, so every condition is shown to be
    // enough on its own to prevent saving.
    const std::vector<Case> cases = {
        {"normal", {true, true, false, true, false, normal}, true},
        {"maximised", {true, true, false, true, true, normal}, true},
        {"hidden", {true, false, false, true, false, normal}, false},
        {"minimised", {true, true, true, true, false, normal}, false},
        {"noCaption", {true, true, false, false, false, normal}, false},
        {"gone", {false, true, false, true, false, normal}, false},
        {"unknownRect", {true, true, false, true, false, std::nullopt}, false},
    };
    for (const Case &c : cases) {
        MemoryStore store;
        EXPECT_EQ(savePlacement(c.window, store), c.writes) << c.name;
        if (!c.writes) {
            // A refusal must not write even one key, or the earlier placement would be left half
            // replaced.
            EXPECT_TRUE(store.writes.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(store.writes, (std::vector<std::string>{"x", "y", "w", "h", "max"})) << c.name;
        EXPECT_EQ(store.values["x"], 100);
        EXPECT_EQ(store.values["y"], 50);
        // The width is 900 - 100 and the height 650 - 50. The maximised case stores this same
        // normal rectangle, so the size to return to is not lost.
        EXPECT_EQ(store.values["w"], 800);
        EXPECT_EQ(store.values["h"], 600);
        EXPECT_EQ(store.values["max"], c.window.maximized ? 1 : 0) << c.name;
    }
}

TEST(Placement, SizesScaleWithDpiAndTruncate)
{
    EXPECT_EQ(scaled({80, 60}, 1.5), (Size{120, 90}));
    EXPECT_EQ(scaled({1280, 800}, 1.5), (Size{1920, 1200}));
    // The minimum is 880 by 600 before scaling, and 880 * 1.5 = 1320.
    EXPECT_EQ(minimumTrackSize(1.5), (Size{1320, 900}));
    EXPECT_EQ(minimumTrackSize(1.0), (Size{880, 600}));
    EXPECT_EQ(minimumTrackSize(1.25), (Size{1100, 750}));
    // Fractions are dropped: 81 * 1.25 = 101.25 gives 101, and 61 * 1.25 = 76.25 gives 76.
    EXPECT_EQ(scaled({81, 61}, 1.25), (Size{101, 76}));
}

TEST(Placement, FirstShowRules)
{
    // A hidden start wins over maximised. The first call uses up both settings, so the later show
    // is normal.
    FirstShow tray(true, true);
    EXPECT_EQ(tray.next(), FirstShow::Command::None);
    EXPECT_EQ(tray.next(), FirstShow::Command::Normal);
    FirstShow maximised(false, true);
    EXPECT_EQ(maximised.next(), FirstShow::Command::Maximized);
    EXPECT_EQ(maximised.next(), FirstShow::Command::Normal);
    FirstShow plain(false, false);
    EXPECT_EQ(plain.next(), FirstShow::Command::Normal);
}

TEST(MainWindow, OpensAtCreatedOrSavedPlacementWithMinimumSize)
{
    MemoryStore empty;
    FakeWindow fresh;
    MainWindow first(empty, false);
    first.attach(fresh.ops());
    // The default is 1280 by 800 at 80, 60, so the edges are 1360 and 860.
    EXPECT_EQ(fresh.normal, (Rect{80, 60, 1360, 860}));
    EXPECT_EQ(fresh.minWidth, 880);
    EXPECT_EQ(fresh.minHeight, 600);
    EXPECT_TRUE(fresh.calls.empty()) << "stays hidden until ready";
    first.onEvent(VELTO_WINDOW_READY);
    EXPECT_EQ(fresh.calls, (std::vector<std::string>{"showNormal"}));

    MemoryStore saved;
    saved.values = {{"x", 200}, {"y", 150}, {"w", 1000}, {"h", 700}, {"max", 1}};
    FakeWindow window;
    MainWindow second(saved, false);
    second.attach(window.ops());
    // The normal rectangle is set even though the window will open maximised, so it has a size to
    // go back to.
    EXPECT_EQ(window.normal, (Rect{200, 150, 1200, 850}));
    second.onEvent(VELTO_WINDOW_READY);
    // A repeated ready event must not show the window again, which would undo the maximised state.
    second.onEvent(VELTO_WINDOW_READY);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"showMaximized"}));
}

TEST(Placement, WindowKeptInsideTheWorkArea)
{
    struct Case
    {
        const char *name;
        Rect window;
        Rect area;
        Rect expected;
    };
    // Size is limited first, then position, so a window that fits keeps its size. The one at 1000,
    // 700 is 600 high and ends at 1300, so its top moves to 1040 - 600 = 440. Below the panel, a
    // height of 690 puts the bottom at 32 + 690 = 722. An empty area means unknown and must be
    // left out, or the window would shrink to nothing.
    const Case cases[] = {
        {"fits: unchanged", {80, 60, 1360, 860}, {0, 0, 1920, 1040}, {80, 60, 1360, 860}},
        {"as large as the screen, offset: moved to the corner",
         {80, 60, 1360, 860},
         {0, 0, 1280, 800},
         {0, 0, 1280, 800}},
        {"larger than the work area: shrunk and moved",
         {80, 60, 1360, 860},
         {0, 0, 1024, 728},
         {0, 0, 1024, 728}},
        {"past the right and bottom edges: moved in",
         {1000, 700, 1880, 1300},
         {0, 0, 1920, 1040},
         {1000, 440, 1880, 1040}},
        {"above a top panel: moved below it",
         {100, 10, 1000, 700},
         {0, 32, 1920, 1080},
         {100, 32, 1000, 722}},
        {"second screen to the right: kept on it",
         {1800, 100, 2700, 800},
         {1920, 0, 3840, 1040},
         {1920, 100, 2820, 800}},
        {"work area unknown: unchanged", {80, 60, 1360, 860}, {0, 0, 0, 0}, {80, 60, 1360, 860}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitToWorkArea(c.window, c.area), c.expected) << c.name;
}

TEST(MainWindow, FirstWindowFitsASmallScreen)
{
    MemoryStore empty;
    FakeWindow window;
    window.screen = {0, 0, 1280, 800};
    window.workArea = {0, 0, 1280, 800};
    MainWindow main(empty, false);
    main.attach(window.ops());
    // The default size just fills this screen, so only the offset of 80, 60 has to go.
    EXPECT_EQ(window.normal, (Rect{0, 0, 1280, 800}));

    // A placement saved on a larger screen comes back inside this one.
    MemoryStore saved;
    saved.values = {{"x", 600}, {"y", 300}, {"w", 1000}, {"h", 700}, {"max", 0}};
    FakeWindow restored;
    restored.screen = {0, 0, 1280, 800};
    restored.workArea = {0, 0, 1280, 760};
    MainWindow second(saved, false);
    second.attach(restored.ops());
    // 600 + 1000 passes the right edge at 1280, so the left becomes 280. 300 + 700 passes the
    // bottom at 760, so the top becomes 60. The size is kept.
    EXPECT_EQ(restored.normal, (Rect{280, 60, 1280, 760}));
}

TEST(MainWindow, MinimisedAtExitKeepsThePlacementFromBefore)
{
    MemoryStore store;
    FakeWindow window;
    MainWindow main(store, false);
    main.attach(window.ops());
    main.onEvent(VELTO_WINDOW_READY);
    window.normal = {300, 200, 1300, 900};
    // The event makes MainWindow take note of this placement, the last one that is fit to save.
    main.onEvent(VELTO_WINDOW_PLACEMENT_CHANGED);
    window.state |= VELTO_WINDOW_MINIMIZED;
    // Windows parks minimised windows near -32000. Saving such a rectangle would lose the real
    // position.
    window.normal = {-32000, -32000, -31840, -31970};
    main.onEvent(VELTO_WINDOW_PLACEMENT_CHANGED);
    // The window is still minimised at this point, so the values written must be those noted
    // earlier, not the current geometry.
    main.onEvent(VELTO_WINDOW_CLOSING);
    EXPECT_EQ(store.values, (std::map<std::string, int>{
                                {"x", 300}, {"y", 200}, {"w", 1000}, {"h", 700}, {"max", 0}}));
    // Closing also lets go of the window's callbacks.
    EXPECT_FALSE(main.attached());
}

TEST(MainWindow, TrayStartStaysHiddenThenComesForwardNormal)
{
    MemoryStore store;
    store.values = {{"x", 10}, {"y", 10}, {"w", 800}, {"h", 600}, {"max", 1}};
    FakeWindow window;
    MainWindow main(store, true);
    main.attach(window.ops());
    main.onEvent(VELTO_WINDOW_READY);
    // The ready event uses up the first show without showing anything, as the start was hidden.
    EXPECT_TRUE(window.calls.empty());
    main.bringToFront();
    // The saved max is 1, yet the window comes forward normal, because the maximised setting
    // applied only to the first show.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"showNormal", "activate"}));

    window.calls.clear();
    window.state |= VELTO_WINDOW_MINIMIZED;
    main.bringToFront();
    // A visible but minimised window is restored, not shown again, since a normal show would also
    // clear a maximised state.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"restore", "activate"}));
}

} // namespace
