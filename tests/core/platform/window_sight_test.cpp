/*
 * Checks when the program counts as seen by its user: not while the watched window is minimised,
 * hidden or covered, but always while no window is watched. A sight follows the window given to
 * `watch()`, is told about covering through `setCovered()` and announces changes with
 * `seenChanged`.
 */
#include "core/platform/window_sight.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using velto::core::WindowSight;

TEST(WindowSightTest, ProgramWithoutAWindowCountsAsSeen)
{
    WindowSight sight;
    EXPECT_TRUE(sight.isSeen());
    sight.setCovered(true); // a word about no window changes nothing
    EXPECT_TRUE(sight.isSeen());
}

TEST(WindowSightTest, WindowNobodyCanSeeIsNotSeenUntilItIsBack)
{
    QWindow window;
    window.show();
    // Exposure comes through the event loop, so the test waits for it before it expects the window
    // to be seen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WindowSight sight;
    sight.watch(&window);
    ASSERT_TRUE(sight.isSeen());
    QSignalSpy changes(&sight, &WindowSight::seenChanged);

    const std::vector<std::pair<const char *, std::function<void(bool)>>> hiders = {
        {"minimised", [&](bool on) { on ? window.showMinimized() : window.showNormal(); }},
        {"hidden", [&](bool on) { window.setVisible(!on); }},
        {"covered", [&](bool on) { sight.setCovered(on); }},
    };
    for (const auto &[what, hide] : hiders) {
        changes.clear();
        hide(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sight.isSeen(); }, 2000)) << what;
        hide(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sight.isSeen(); }, 2000)) << what;
        // One signal for going and one for coming back; a repeated signal without a change would
        // raise the count.
        EXPECT_EQ(changes.count(), 2) << what;
    }
}

TEST(WindowSightTest, CoveringOfAWindowNoLongerWatchedIsForgotten)
{
    QWindow first;
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    WindowSight sight;
    sight.watch(&first);
    sight.setCovered(true);
    ASSERT_FALSE(sight.isSeen());
    // Letting go of the window also drops the covered flag, so watching the same window again
    // starts as seen.
    sight.watch(nullptr);
    EXPECT_TRUE(sight.isSeen());
    sight.watch(&first);
    EXPECT_TRUE(sight.isSeen());
}
