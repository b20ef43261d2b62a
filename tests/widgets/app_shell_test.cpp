/*
 * Drives the navigation bar through a real router and a real window, and checks when it is
 * present, when it slides away and what room it reserves. Each test changes something the shell
 * listens to, such as the route, a shared singleton, a popup or the wheel, then waits until the
 * bar has followed. Two states are kept apart throughout: shown means the bar is visible at all,
 * revealed means it is also not held or scrolled away. The singletons outlive a test, so the
 * fixture resets them before and after each one.
 */
#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"
#include "tests/support/qml_smoke.h"
#include "widgets/app_shell_state.h"
#include "widgets/nav_bar_controller.h"
#include "widgets/nav_state.h"
#include "widgets/shell_branch_observer.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::AuthStatus;
using velto::core::NavBadges;
using velto::core::NavBarController;
using velto::core::RouterRules;
using velto::core::ShellBranchObserver;
using velto::core::ShellInsets;
using velto::core::SidebarScope;
using velto::core::VisibleFeatures;

namespace {

const QUrl kRouterView(u"qrc:/qt/qml/Velto/Widgets/RouterView.qml"_s);

// The shell as the router's host builds it, signed in, on a narrow window.
class AppShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetShared();
        // With both keys set the bar has five items; a test that drops chat is left with four.
        VisibleFeatures::instance().setKeys({u"chat"_s, u"people"_s});
        qml = std::make_unique<velto::test::QmlSmoke>();
        // The status is set before the router starts and the view loads, so the shell comes up
        // signed in from the start.
        rules.setStatus(AuthStatus::SignedIn);
        rules.router().start();
        velto::test::QmlSmoke::Options options;
        options.windowSize = QSize(420, 800);
        options.initialProperties = {{u"router"_s, QVariant::fromValue(&rules.router())}};
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(qml->load(kRouterView, options));
        ASSERT_TRUE(qml->waitFor([&] { return bar() != nullptr; }));
    }
    void TearDown() override
    {
        // The warnings are kept by the loaded view, so they are checked before it is destroyed.
        EXPECT_TRUE(qml->noWarnings());
        // The view goes before the shared state is reset, so it does not react to the reset.
        qml.reset();
        resetShared();
    }
    static void resetShared()
    {
        NavBarController::instance().reset();
        SidebarScope::instance().setPresent(false);
        VisibleFeatures::instance().setKeys({});
        NavBadges::instance().set(u"chat"_s, 0);
        NavBadges::instance().set(u"work"_s, 0);
    }

    // Searches the visual tree depth first, the parent before its children, and returns the first
    // match, hidden items included. Names such as navBadge occur once per bar item, so pass the
    // item as from to search only inside it. Returns null if there is no window or no match.
    [[nodiscard]] QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const
    {
        if (!from)
            from = qml->window() ? qml->window()->contentItem() : nullptr;
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        for (QQuickItem *child : from->childItems()) {
            if (QQuickItem *found = item(name, child))
                return found;
        }
        return nullptr;
    }
    // Looked up afresh on each call, so no pointer is kept to a bar that may have been rebuilt.
    [[nodiscard]] QQuickItem *bar() const { return item(u"navBar"_s); }
    [[nodiscard]] bool barShown() const { return bar() && bar()->isVisible(); }
    [[nodiscard]] bool barRevealed() const
    {
        return barShown() && bar()->property("revealed").toBool();
    }
    // The page the shown branch has on top.
    [[nodiscard]] QQuickItem *branchPage()
    {
        // Stacks are named by branch index, for example branch1 for Kerja.
        const QString branch = u"branch"_s + QString::number(rules.router().currentBranch());
        QQuickItem *stack = item(branch);
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    // Creates a QML object from source inside the shown branch's page.
    QObject *createInPage(const QByteArray &source)
    {
        QQuickItem *page = branchPage();
        if (!page)
            return nullptr;
        QQmlComponent component(&qml->engine());
        component.setData(source, QUrl());
        // Creation is split in two so that the object already has its parent when completeCreate
        // finishes its bindings and runs its completion handlers.
        QObject *object = component.beginCreate(qmlContext(page));
        if (!object) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // The page owns the object, so popping the page destroys it. A test that deletes it
        // earlier is fine too, since a QObject then leaves its parent.
        object->setParent(page);
        // An item needs a visual parent besides its owner. A popup is not an item and takes the
        // page through its own parent property.
        if (auto *visual = qobject_cast<QQuickItem *>(object))
            visual->setParentItem(page);
        else
            object->setProperty("parent", QVariant::fromValue(page));
        component.completeCreate();
        return object;
    }
    static QString accessibleName(const QQuickItem *target)
    {
        // The attached accessibility object is a child of the item it describes and its class is
        // not public, so it is found by class name. Gives an empty string if the item has none.
        for (QObject *child : target->children()) {
            if (child->inherits("QQuickAccessibleAttached"))
                return child->property("name").toString();
        }
        return {};
    }
    void click(QQuickItem *target)
    {
        // A real click at the item's centre in window coordinates, so it lands on whatever lies on
        // top there. The target must not be null.
        const QPointF centre = target->mapToScene(QPointF(target->width(), target->height()) / 2);
        QTest::mouseClick(qml->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void wheel(QQuickItem *over, int degrees)
    {
        const QPointF at = over->mapToScene(QPointF(over->width(), over->height()) / 2);
        // Qt counts wheel angles in eighths of a degree: 15 degrees become 120, one notch of a
        // common mouse wheel. Negative values scroll towards the end of the content.
        QWheelEvent event(at, qml->window()->mapToGlobal(at.toPoint()), {}, {0, degrees * 8},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        // The list reads the speed of the wheel from the events' times.
        wheelTime += 1000;
        event.setTimestamp(wheelTime);
        QCoreApplication::sendEvent(qml->window(), &event);
    }

    ulong wheelTime = 1000;
    // Declared first so that the view goes before the router it shows.
    RouterRules rules;
    std::unique_ptr<velto::test::QmlSmoke> qml;
};

TEST_F(AppShellTest, BranchRootShowsTheBarWithOneItemPerBranchAndItsBadges)
{
    ASSERT_TRUE(barShown());
    EXPECT_TRUE(barRevealed());
    EXPECT_EQ(bar()->height(), 64);
    // The inset equals the bar's height, which is the room pages must leave free at the bottom.
    EXPECT_EQ(ShellInsets::instance().bottom(), 64);
    for (const QString &label :
         {u"Beranda"_s, u"Kerja"_s, u"Pesan"_s, u"Karyawan"_s, u"Profil"_s}) {
        QQuickItem *entry = item(u"navItem:"_s + label);
        ASSERT_NE(entry, nullptr) << label.toStdString();
        // Five items share the 420 pixels of the window evenly, 84 each.
        EXPECT_DOUBLE_EQ(entry->width(), 420.0 / 5);
    }
    QQuickItem *home = item(u"navItem:Beranda"_s);
    EXPECT_TRUE(home->property("active").toBool());
    EXPECT_EQ(item(u"navIndicator"_s, home)->width(), 22);
    EXPECT_EQ(accessibleName(home), u"Beranda"_s);

    NavBadges::instance().set(u"chat"_s, 100);
    QQuickItem *chat = item(u"navItem:Pesan"_s);
    EXPECT_TRUE(item(u"navBadge"_s, chat)->isVisible());
    // The badge caps what it draws at 99+, while the accessible name keeps the full count of 100.
    EXPECT_EQ(item(u"navBadgeText"_s, chat)->property("text"), u"99+"_s);
    EXPECT_EQ(accessibleName(chat), u"Pesan, 100 baru"_s);
    EXPECT_FALSE(item(u"navBadge"_s, item(u"navItem:Kerja"_s))->isVisible());

    // Without chat the remaining four items are laid out in normal size.
    VisibleFeatures::instance().setKeys({u"people"_s});
    ASSERT_TRUE(qml->waitFor([&] { return item(u"navItem:Pesan"_s) == nullptr; }));
    // The four items left get 105 pixels each.
    EXPECT_DOUBLE_EQ(item(u"navItem:Kerja"_s)->width(), 420.0 / 4);
    EXPECT_FALSE(item(u"navItem:Kerja"_s)->property("compact").toBool());
}

TEST_F(AppShellTest, PagesAboveABranchRootAndTheSidebarTakeTheBarAway)
{
    rules.router().go(u"/work"_s);
    // The same location is pushed on top of itself, so the bar must leave because of the page's
    // depth in the branch and not because of its address.
    ASSERT_TRUE(rules.router().push(u"/work"_s));
    ASSERT_TRUE(qml->waitFor([&] { return !barShown(); }));
    EXPECT_EQ(ShellInsets::instance().bottom(), 0);
    ASSERT_TRUE(rules.router().pop());
    ASSERT_TRUE(qml->waitFor([&] { return barShown(); }));

    // Below a branch root the shell is covered and gives no inset.
    rules.router().go(u"/chat/42"_s);
    ASSERT_TRUE(qml->waitFor([&] { return !barShown(); }));
    EXPECT_EQ(ShellInsets::instance().bottom(), 0);
    rules.router().go(u"/"_s);
    ASSERT_TRUE(qml->waitFor([&] { return barShown(); }));

    SidebarScope::instance().setPresent(true);
    // No wait is needed here: the bar's visibility is expected to follow the flag at once.
    EXPECT_FALSE(barShown());
    EXPECT_EQ(ShellInsets::instance().bottom(), 0);
}

TEST_F(AppShellTest, TappingItemsSwitchesBranchesAndTheActiveOneReturnsToItsFirstPage)
{
    rules.router().go(u"/people?q=ani"_s);
    ASSERT_TRUE(qml->waitFor([&] { return barShown(); }));
    click(item(u"navItem:Kerja"_s));
    EXPECT_EQ(rules.router().currentBranch(), 1);
    click(item(u"navItem:Karyawan"_s));
    // The branch kept its location, query included, while Kerja was shown.
    EXPECT_EQ(rules.router().topLocation(), u"/people?q=ani"_s);
    // Now the branch is already the active one, so the same tap drops the query and returns to the
    // first page.
    click(item(u"navItem:Karyawan"_s));
    EXPECT_EQ(rules.router().topLocation(), u"/people"_s);
}

// At a desk the bar's items are reached with Tab and chosen with Enter or Space.
TEST_F(AppShellTest, ItemsAreReachedWithTabAndChosenWithEnterOrSpace)
{
    ASSERT_TRUE(qml->waitFor([&] { return barShown(); }));
    QQuickItem *work = item(u"navItem:Kerja"_s);
    ASSERT_NE(work, nullptr);
    // Gives the focus with the reason a Tab press would have.
    work->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    EXPECT_EQ(rules.router().currentBranch(), 1);
    ASSERT_TRUE(qml->waitFor([&] { return barShown(); }));
    // From Beranda the first Tab reaches Kerja and the second Pesan, which Space then chooses.
    item(u"navItem:Beranda"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Tab);
    ASSERT_TRUE(qml->waitFor([&] { return item(u"navItem:Kerja"_s)->hasActiveFocus(); }));
    QTest::keyClick(qml->window(), Qt::Key_Tab);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    EXPECT_EQ(rules.router().currentBranch(), 2); // the item after Kerja: Pesan
}

TEST_F(AppShellTest, PopupsInTheBranchAndHidersHoldTheBarAway)
{
    QObject *dialog = createInPage("import QtQuick.Controls\nDialog { width: 100; height: 100 }");
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(qml->waitFor([&] { return !barRevealed(); }));
    // A popup only slides the bar away; it stays visible as an item, unlike under a pushed page.
    EXPECT_TRUE(barShown());
    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(qml->waitFor([&] { return barRevealed(); }));

    // A popup opened and then destroyed with its page leaves no trace.
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(qml->waitFor([&] { return !barRevealed(); }));
    // Destroyed while still open, so the bar cannot rely on the popup being closed first.
    delete dialog;
    ASSERT_TRUE(qml->waitFor([&] { return barRevealed(); }));

    // A dialog left open on a page that is popped goes with the page.
    rules.router().go(u"/work"_s);
    ASSERT_TRUE(rules.router().push(u"/work"_s));
    // Until the stack holds the second page, createInPage would put the dialog on the branch's
    // root page, which the pop leaves alive.
    ASSERT_TRUE(qml->waitFor([&] { return item(u"branch1"_s)->property("depth") == 2; }));
    // QPointer turns null when the dialog is destroyed, which is how the test sees that it went
    // with its page.
    QPointer<QObject> left = createInPage("import QtQuick.Controls\nDialog {}");
    ASSERT_NE(left, nullptr);
    QMetaObject::invokeMethod(left, "open");
    const ShellBranchObserver *work = ShellBranchObserver::of(1);
    ASSERT_NE(work, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return work->popupOpen(); }));
    ASSERT_TRUE(rules.router().pop());
    // Both must hold: the dialog is gone and the branch's observer no longer counts it as open.
    ASSERT_TRUE(qml->waitFor([&] { return left.isNull() && !work->popupOpen(); }));
    ASSERT_TRUE(qml->waitFor([&] { return barRevealed(); }));

    QObject *hider = createInPage("import Velto.Widgets\nNavBarHider {}");
    ASSERT_NE(hider, nullptr);
    // The hold is taken on creation and given back on destruction, so the count moves at once
    // while the bar itself takes time to follow.
    EXPECT_EQ(NavBarController::instance().holdCount(), 1);
    ASSERT_TRUE(qml->waitFor([&] { return !barRevealed(); }));
    delete hider;
    EXPECT_EQ(NavBarController::instance().holdCount(), 0);
    ASSERT_TRUE(qml->waitFor([&] { return barRevealed(); }));
}

TEST_F(AppShellTest, ScrollingTheBranchPageHidesTheBarAndScrollingBackShowsIt)
{
    // A hundred rows of 50 pixels fill the content height of 5000, far more than the 700 in view,
    // so there is room to scroll.
    auto *list = qobject_cast<QQuickItem *>(createInPage(R"(
import QtQuick
Flickable {
    width: 420
    height: 700
    contentHeight: 5000
    Column {
        Repeater {
            model: 100
            Rectangle { width: 420; height: 50 }
        }
    }
}
)"));
    ASSERT_NE(list, nullptr);
    wheel(list, -15);
    ASSERT_TRUE(qml->waitFor([&] { return list->property("contentY").toDouble() > 24; }));
    ASSERT_TRUE(qml->waitFor([&] { return !barRevealed(); }));
    // Scrolling hides the bar but keeps its inset, so the room reserved for pages does not change
    // as the bar comes and goes.
    EXPECT_EQ(ShellInsets::instance().bottom(), 64);

    // Wait until the list rests; a position read during the movement could be passed by the rest
    // of it and spoil the comparison below.
    ASSERT_TRUE(qml->waitFor([&] { return !list->property("moving").toBool(); }));
    const double scrolled = list->property("contentY").toDouble();
    wheel(list, 15);
    ASSERT_TRUE(qml->waitFor([&] { return list->property("contentY").toDouble() < scrolled; }));
    ASSERT_TRUE(qml->waitFor([&] { return barRevealed(); }));
}

} // namespace
