/*
 * Checks the tray: its texts, its menu, the clicks on it and what happens when no icon can be
 * shown. The tray sits between a real desktop object and a fake tray facility; it takes the unread
 * count from a notification centre and turns menu clicks into calls on the desktop. Changes of the
 * count reach the menu after a delay, so the tests advance the clock before they look. Whether an
 * icon shows also decides if the close button hides the window or quits.
 */
#include "core/desktop/desktop_tray.h"

#include "core/api/vov_oda.h"
#include "core/desktop/desktop.h"
#include "core/desktop/desktop_intake.h"
#include "core/notifications/notification_center.h"
#include "core/platform/autostart.h"
#include "core/platform/desktop_window.h"
#include "core/platform/tray.h"
#include "tests/core/desktop/desktop_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::DesktopTray;
using velto::core::TrayMenuItem;

namespace {

class DesktopTrayTest : public velto::test::DesktopFixture
{
protected:
    DesktopTrayTest()
    {
        desktop.setExitHandler([this](int code) { exits.push_back(code); });
        // The route is stored with the window's state at that moment, which lets a test prove that
        // the window was shown before the navigation and not after it.
        tray.setOnNavigate([this](const QString &route) {
            navigated.push_back(route + (window.shown ? u" (shown)"_s : u" (hidden)"_s));
        });
    }

    // The menu's labels in order ("-" for a separator, "[x] " before a ticked box).
    [[nodiscard]] QStringList menuLabels() const
    {
        QStringList out;
        for (const TrayMenuItem &item : facility.menu) {
            if (item.kind == TrayMenuItem::Kind::Separator)
                out.append(u"-"_s);
            else if (item.kind == TrayMenuItem::Kind::Checkbox)
                out.append((item.checked ? u"[x] "_s : u"[ ] "_s) + item.label);
            else
                out.append(item.label);
        }
        return out;
    }

    velto::core::FakeDesktopWindow window;
    velto::core::FakeAutostart autostart;
    velto::core::DesktopIntake intake;
    velto::core::Desktop desktop{window, &autostart, &intake};
    velto::core::VovOda api{u"http://127.0.0.1:9/v1"_s};
    // Needs an api to be built, but the tests set the count by hand with setUnread.
    velto::core::NotificationCenter center{api};
    velto::core::FakeTray facility;
    // Refers to the desktop and the facility, so both are declared before it and outlive it.
    DesktopTray tray{desktop, &facility};
    std::vector<QString> navigated;
    std::vector<int> exits;
};

// Each row gives a count and both texts. A negative count reads like zero, 99 is the last number
// written out, and from 100 on it is "99+".
TEST(DesktopTrayTexts, CountGoesIntoTooltipAndNotificationsEntry)
{
    const struct
    {
        int count;
        QString toolTip;
        QString entry;
    } cases[] = {
        {0, u"Velto Duz"_s, u"Notifikasi"_s},
        {-3, u"Velto Duz"_s, u"Notifikasi"_s},
        {1, u"Velto Duz — 1 notifikasi belum dibaca"_s, u"Notifikasi (1)"_s},
        {7, u"Velto Duz — 7 notifikasi belum dibaca"_s, u"Notifikasi (7)"_s},
        {99, u"Velto Duz — 99 notifikasi belum dibaca"_s, u"Notifikasi (99)"_s},
        {100, u"Velto Duz — 99+ notifikasi belum dibaca"_s, u"Notifikasi (99+)"_s},
        {4321, u"Velto Duz — 99+ notifikasi belum dibaca"_s, u"Notifikasi (99+)"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        // Both helpers are static, so the texts can be checked without an icon or a desktop. Entry
        // 1 of the menu is the notifications entry.
        EXPECT_EQ(DesktopTray::toolTipFor(c.count), c.toolTip);
        EXPECT_EQ(DesktopTray::menuFor(c.count, false, false).at(1).label, c.entry);
    }
}

TEST_F(DesktopTrayTest, InitPutsUpIconMenuAndTooltipOnceAndFollowsTheCount)
{
    // Set before init, so the first menu already has to show the startup box ticked.
    autostart.enabled = true;
    center.setUnread(7);
    tray.init(center);

    EXPECT_FALSE(facility.icon.isNull());
    EXPECT_EQ(facility.listener, &tray);
    EXPECT_EQ(facility.toolTip, u"Velto Duz — 7 notifikasi belum dibaca"_s);
    EXPECT_EQ(menuLabels(), (QStringList{u"Buka Velto Duz"_s, u"Notifikasi (7)"_s, u"-"_s,
                                         u"[x] Mulai bersama Windows"_s,
                                         u"[x] Tetap berjalan saat jendela ditutup"_s, u"-"_s,
                                         u"Keluar dari Velto Duz"_s}));
    QStringList keys;
    for (const TrayMenuItem &item : facility.menu)
        keys.append(item.key);
    // Clicks are matched by key. Separators have an empty one, as nothing can be clicked there.
    EXPECT_EQ(keys, (QStringList{u"open"_s, u"notifications"_s, QString(), u"startup"_s, u"tray"_s,
                                 QString(), u"quit"_s}));
    EXPECT_TRUE(desktop.closeToTray());

    // Ten changes within 300 ms rebuild once, 300 ms after the last one.
    const int before = facility.menuSets;
    // The changes come 20 ms apart and each restarts the wait. The first is at 20 ms and the last
    // at 200 ms, so a wait counted from the first would end at 320 ms, within the 299 ms that
    // follow.
    for (int i = 1; i <= 10; ++i) {
        env.clock.advance(20ms);
        center.setUnread(100 + i);
    }
    env.clock.advance(299ms);
    EXPECT_EQ(facility.menuSets, before);
    env.clock.advance(1ms);
    EXPECT_EQ(facility.menuSets, before + 1);
    EXPECT_EQ(facility.toolTip, u"Velto Duz — 99+ notifikasi belum dibaca"_s);

    // A later call only rebinds the count.
    velto::core::NotificationCenter other{api};
    other.setUnread(0);
    tray.init(other);
    // A change in the centre that was replaced. The label must stay without a number, which shows
    // that the old binding is gone.
    center.setUnread(3);
    env.clock.advance(300ms);
    EXPECT_EQ(facility.menu.at(1).label, u"Notifikasi"_s);
    other.setUnread(2);
    env.clock.advance(300ms);
    EXPECT_EQ(facility.menu.at(1).label, u"Notifikasi (2)"_s);
}

TEST_F(DesktopTrayTest, MenuEntriesAndIconClicksReachTheWindowAndSettings)
{
    // Starts the desktop as invisible. The fake window keeps a flag of its own, which the test
    // therefore clears by hand before each click.
    desktop.init({u"--tray"_s});
    tray.init(center);
    ASSERT_FALSE(desktop.isVisible());

    // "Notifikasi" with the window hidden: the window shows first, then the route opens.
    window.shown = false;
    ASSERT_TRUE(facility.click(u"notifications"_s));
    EXPECT_EQ(navigated, std::vector<QString>{u"/notifications (shown)"_s});
    EXPECT_TRUE(desktop.isVisible());

    window.shown = false;
    // The left button shows the window, the right one opens the menu.
    tray.onTrayIconLeftPressed();
    EXPECT_TRUE(window.shown);
    tray.onTrayIconRightPressed();
    EXPECT_EQ(facility.popUps, 1);

    // Launch at sign-in: on, then a refusing facility leaves the box unchecked.
    ASSERT_TRUE(facility.click(u"startup"_s));
    EXPECT_TRUE(autostart.enabled);
    // This box is right at once, without the clock moving; the one for closing to the tray further
    // down waits for the delayed rebuild.
    EXPECT_TRUE(facility.menu.at(3).checked);
    ASSERT_TRUE(facility.click(u"startup"_s));
    EXPECT_FALSE(facility.menu.at(3).checked);
    autostart.fail = true;
    ASSERT_TRUE(facility.click(u"startup"_s));
    // The click asked for on, but the entry refused, so both the tray and the box report what is
    // really set.
    EXPECT_FALSE(tray.startWithWindows());
    EXPECT_FALSE(facility.menu.at(3).checked);

    // Close to tray: stored, and the box follows after the rebuild delay.
    ASSERT_TRUE(facility.click(u"tray"_s));
    EXPECT_FALSE(desktop.closeToTray());
    EXPECT_EQ(env.prefs->boolean(u"desktop.closeToTray"_s), false);
    env.clock.advance(300ms);
    EXPECT_FALSE(facility.menu.at(4).checked);

    // Quit runs the hooks (the tray's removes the icon) and ends with 0.
    ASSERT_TRUE(facility.click(u"quit"_s));
    // Quitting runs its hooks as coroutines, so the event loop has to turn until the exit handler
    // is called. The ten seconds are only an upper bound.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !exits.empty(); }, 10000));
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(facility.destroyed);
    EXPECT_TRUE(window.destroyed);
}

TEST_F(DesktopTrayTest, CloseHidesOnlyWhileAnIconShows)
{
    desktop.init({});
    // Before the tray's init, so that the tray finds no place for an icon from the start and the
    // close button quits.
    facility.setAvailable(false);
    tray.init(center);
    desktop.onWindowClose();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, std::vector<int>{0}) << "a hidden window without an icon is unreachable";

    velto::core::FakeDesktopWindow window2;
    velto::core::Desktop desktop2{window2, &autostart, &intake};
    // Writes to the same list as the first desktop, so a wrong quit here would make it two
    // entries.
    desktop2.setExitHandler([this](int code) { exits.push_back(code); });
    velto::core::FakeTray facility2;
    DesktopTray tray2{desktop2, &facility2};
    desktop2.init({});
    tray2.init(center);
    desktop2.onWindowClose();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window2.shown);
    EXPECT_EQ(exits.size(), 1u);
}

TEST_F(DesktopTrayTest, HiddenWindowShowsItselfWhenNoIconComesWithinTheGrace)
{
    desktop.init({u"--tray"_s});
    window.shown = false;
    facility.setAvailable(false);
    tray.init(center);
    // One millisecond short of the grace: the window must still be hidden, and the next step
    // completes the time.
    env.clock.advance(DesktopTray::kNoTrayGrace - 1ms);
    EXPECT_FALSE(window.shown);
    env.clock.advance(1ms);
    EXPECT_TRUE(window.shown);
    EXPECT_TRUE(desktop.isVisible());

    // The panel came up in time: the window stays in the tray.
    velto::core::FakeDesktopWindow window2;
    velto::core::Desktop desktop2{window2, &autostart, &intake};
    velto::core::FakeTray facility2;
    facility2.setAvailable(false);
    DesktopTray tray2{desktop2, &facility2};
    desktop2.init({u"--tray"_s});
    window2.shown = false;
    tray2.init(center);
    env.clock.advance(5s);
    // The facility becomes available while the grace is running. The minute after it gives a late
    // show the time to happen, and none may.
    facility2.setAvailable(true);
    env.clock.advance(1min);
    EXPECT_FALSE(window2.shown);

    // A window shown at start and minimised within the grace stays minimised: the task bar
    // reaches it.
    velto::core::FakeDesktopWindow window3;
    velto::core::Desktop desktop3{window3, &autostart, &intake};
    velto::core::FakeTray facility3;
    facility3.setAvailable(false);
    DesktopTray tray3{desktop3, &facility3};
    // No --tray here: this window starts visible, unlike the two before.
    desktop3.init({});
    tray3.init(center);
    env.clock.advance(2s);
    window3.minimized = true;
    desktop3.onWindowMinimize();
    // When the grace ends the desktop counts as invisible, just as in the first case. Visibility
    // alone therefore cannot decide whether to show the window; a minimised one has to be left
    // alone.
    env.clock.advance(DesktopTray::kNoTrayGrace);
    EXPECT_TRUE(window3.minimized);
    EXPECT_FALSE(desktop3.isVisible());
}

TEST_F(DesktopTrayTest, AFacilityThatFailsLeavesTheProgramRunningWithoutTray)
{
    // The facility both fails and is unavailable. Init must still complete, with no menu set, and
    // the close button falls back to quitting.
    facility.fail = true;
    facility.setAvailable(false);
    desktop.init({});
    tray.init(center);
    EXPECT_TRUE(tray.isInitialised());
    EXPECT_TRUE(facility.menu.empty());
    desktop.onWindowClose();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, std::vector<int>{0});
}

} // namespace
