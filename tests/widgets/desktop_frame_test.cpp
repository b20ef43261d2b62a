#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"
#include "core/theme/fonts.h"
#include "tests/support/qml_smoke.h"
#include "widgets/desktop_layout.h"
#include "widgets/nav_state.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::AuthStatus;
using velto::core::DesktopLayout;
using velto::core::NavBadges;
using velto::core::RouterRules;
using velto::core::SafeGoRouter;
using velto::core::SidebarScope;
using velto::core::VisibleFeatures;

namespace {

// The frame around the router's real output, as the application root puts it.
constexpr auto kFrameView = R"(
import QtQuick
import Velto.Core
import Velto.Widgets

DesktopFrame {
    id: frame

    content: RouterView {
        router: frame.router
    }
}
)";

// The frame around an empty content: the router navigates without building pages.
constexpr auto kBareFrameView = R"(
import QtQuick
import Velto.Widgets

DesktopFrame {
    content: Item {}
}
)";

// A split with a master and a detail the test can hand over.
constexpr auto kSplitView = R"(
import QtQuick
import Velto.Widgets

DesktopSplit {
    property Item spare: Rectangle {
        objectName: "detailView"
    }

    masterWidth: 380
    placeholderTitle: "Pilih item di sebelah kiri"
    master: Rectangle {
        objectName: "masterView"
    }
}
)";

class ViewTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (qml) {
            EXPECT_TRUE(qml->noWarnings());
        }
        qml.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DesktopLayout::instance().setFullscreen(false);
        VisibleFeatures::instance().setKeys({});
        NavBadges::instance().set(u"notifications"_s, 0);
    }

    // Loads source (written to a file of the test) into a window of size.
    void load(const char *source, QSize size, const QVariantMap &properties = {})
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(u"View.qml"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        // One view at a time: the next one's message collector takes over from this one's.
        qml.reset();
        qml = std::make_unique<velto::test::QmlSmoke>();
        velto::test::QmlSmoke::Options options;
        options.windowSize = size;
        options.initialProperties = properties;
        ASSERT_TRUE(qml->load(QUrl::fromLocalFile(path), options));
    }

    [[nodiscard]] QQuickItem *rootItem() const { return qobject_cast<QQuickItem *>(qml->root()); }
    void setWidth(double width) const { rootItem()->setWidth(width); }

    // The named item in the visual tree (loaded and repeated items are no QObject children).
    [[nodiscard]] QQuickItem *item(const QString &name) const { return qml->item(name); }
    [[nodiscard]] bool shown(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    [[nodiscard]] double width(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found ? found->width() : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<velto::test::QmlSmoke> qml;
};

class DesktopFrameTest : public ViewTest
{
protected:
    void SetUp() override
    {
        rules.setStatus(AuthStatus::SignedIn);
        rules.router().start();
    }
    void loadFrame(double width, bool signedIn = true)
    {
        load(kFrameView, QSize(int(width), 800),
             {{u"router"_s, QVariant::fromValue(&rules.router())}, {u"signedIn"_s, signedIn}});
    }
    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width(), target->height()) / 2);
        QTest::mouseClick(qml->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    [[nodiscard]] bool sidebarIs(double expected)
    {
        return qml->waitFor([&] { return shown(u"sidebar"_s) && width(u"sidebar"_s) == expected; });
    }

    // Declared first so that the views go before the router they show.
    RouterRules rules;
};

TEST_F(DesktopFrameTest, WidthDecidesBetweenBottomBarCollapsedAndExpandedSidebar)
{
    loadFrame(879);
    EXPECT_FALSE(shown(u"sidebar"_s));
    EXPECT_FALSE(SidebarScope::instance().present());
    EXPECT_EQ(width(u"frameContent"_s), 879);

    setWidth(880);
    EXPECT_TRUE(sidebarIs(DesktopLayout::kSidebarCollapsed));
    EXPECT_TRUE(SidebarScope::instance().present());
    EXPECT_FALSE(shown(u"sidebarLabel"_s));
    EXPECT_TRUE(shown(u"sidebarAppIcon"_s));

    setWidth(1180);
    EXPECT_TRUE(sidebarIs(DesktopLayout::kSidebarExpanded));
    EXPECT_TRUE(shown(u"sidebarLogo"_s));
    EXPECT_EQ(width(u"frameContent"_s), 1180 - 232);

    // Home stands in the centred column; chat spans the whole width beside the sidebar.
    setWidth(1600);
    EXPECT_EQ(width(u"frameContent"_s), DesktopLayout::kContentMaxWidth);
    rules.router().go(u"/chat"_s);
    EXPECT_EQ(width(u"frameContent"_s), 1600 - 232);

    // Full screen: the page alone, and still no bottom bar.
    DesktopLayout::instance().setFullscreen(true);
    EXPECT_FALSE(shown(u"sidebar"_s));
    EXPECT_EQ(width(u"frameContent"_s), 1600);
    EXPECT_TRUE(SidebarScope::instance().present());
    DesktopLayout::instance().setFullscreen(false);
    EXPECT_TRUE(sidebarIs(DesktopLayout::kSidebarExpanded));

    // The frame gone, nothing keeps the bottom bar away.
    EXPECT_TRUE(qml->noWarnings());
    qml.reset();
    EXPECT_FALSE(SidebarScope::instance().present());
}

TEST_F(DesktopFrameTest, SignedOutPagesStandInACentredColumn)
{
    loadFrame(1000, false);
    EXPECT_FALSE(shown(u"sidebar"_s));
    EXPECT_FALSE(SidebarScope::instance().present());
    const QQuickItem *content = item(u"frameContent"_s);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->width(), 560);
    EXPECT_EQ(content->mapToScene({0, 0}).x(), 220);
}

TEST_F(DesktopFrameTest, TheSidebarIsMadeAtSignInAndDroppedAtSignOut)
{
    loadFrame(1180, false);
    EXPECT_EQ(item(u"sidebar"_s), nullptr);
    EXPECT_EQ(width(u"frameContent"_s), DesktopLayout::kSignedOutWidth);

    rootItem()->setProperty("signedIn", true);
    EXPECT_TRUE(sidebarIs(DesktopLayout::kSidebarExpanded));
    EXPECT_TRUE(shown(u"sidebarItem:/profile"_s));
    EXPECT_EQ(width(u"frameContent"_s), 1180 - DesktopLayout::kSidebarExpanded);

    rootItem()->setProperty("signedIn", false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item(u"sidebar"_s), nullptr);
    EXPECT_EQ(width(u"frameContent"_s), DesktopLayout::kSignedOutWidth);

    // The next sign-in makes it again, following the window's width as the first did.
    rootItem()->setProperty("signedIn", true);
    EXPECT_TRUE(sidebarIs(DesktopLayout::kSidebarExpanded));
    setWidth(880);
    EXPECT_TRUE(sidebarIs(DesktopLayout::kSidebarCollapsed));
}

TEST_F(DesktopFrameTest, EntriesFollowTheVisibleFeaturesAndBadges)
{
    loadFrame(1180);
    EXPECT_EQ(item(u"sidebarItem:/drive"_s), nullptr);
    EXPECT_EQ(item(u"sidebarItem:/chat"_s), nullptr);
    EXPECT_FALSE(shown(u"sidebarAppsHeading"_s));
    EXPECT_TRUE(shown(u"sidebarItem:/profile"_s));

    VisibleFeatures::instance().setKeys({u"chat"_s, u"drive"_s});
    EXPECT_TRUE(qml->waitFor([&] { return shown(u"sidebarItem:/drive"_s); }));
    EXPECT_TRUE(shown(u"sidebarItem:/chat"_s));
    EXPECT_EQ(item(u"sidebarItem:/mail"_s), nullptr);
    EXPECT_TRUE(shown(u"sidebarAppsHeading"_s));
    EXPECT_EQ(item(u"sidebarItem:/"_s)->property("active"), true);
    EXPECT_EQ(item(u"sidebarItem:/chat"_s)->property("active"), false);

    // A badge takes the place of the entry's shortcut hint.
    QQuickItem *search = item(u"sidebarItem:/search"_s);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(velto::test::QmlSmoke::findItem(search, u"sidebarHint"_s)->isVisible());
    NavBadges::instance().set(u"notifications"_s, 100);
    QQuickItem *notifications = item(u"sidebarItem:/notifications"_s);
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(
        velto::test::QmlSmoke::findItem(notifications, u"sidebarBadgeText"_s)->property("text"),
        u"99+"_s);
    EXPECT_EQ(notifications->property("count"), 100);

    // Collapsed, a divider stands for the heading, and goes with the last application.
    setWidth(880);
    EXPECT_TRUE(shown(u"sidebarAppsDivider"_s));
    EXPECT_FALSE(shown(u"sidebarAppsHeading"_s));
    VisibleFeatures::instance().setKeys({u"chat"_s});
    EXPECT_FALSE(shown(u"sidebarAppsDivider"_s));
}

// With every application shown the entries outgrow an 800 (and the smallest, 600) high window:
// the list says that more lie below until its end, and each entry, scrolled to with the wheel,
// stands clear of the footer and of that hint, and a click on it opens its own location.
TEST_F(DesktopFrameTest, EveryEntryIsReachableAndClickableWhenTheListOutgrowsTheWindow)
{
    const QStringList keys{u"chat"_s,       u"people"_s,   u"drive"_s, u"mail"_s,
                           u"meet"_s,       u"calendar"_s, u"ai"_s,    u"pdf_tools"_s,
                           u"center_web"_s, u"absensi"_s,  u"games"_s};
    VisibleFeatures::instance().setKeys(keys);
    // The icon font, as the program's window has it, for the screenshots.
    ASSERT_TRUE(velto::core::loadBundledFonts());
    ulong wheelTime = 1000;
    for (const int height : {720, 600}) {
        for (const double frameWidth : {1280.0, 1000.0}) {
            SCOPED_TRACE(height);
            SCOPED_TRACE(frameWidth);
            load(kBareFrameView, QSize(int(frameWidth), height),
                 {{u"router"_s, QVariant::fromValue(&rules.router())}, {u"signedIn"_s, true}});
            QQuickItem *list = item(u"sidebarList"_s);
            QQuickItem *more = item(u"sidebarMore"_s);
            ASSERT_NE(list, nullptr);
            ASSERT_NE(more, nullptr);
            ASSERT_TRUE(qml->waitFor([&] { return item(u"sidebarItem:/games"_s) != nullptr; }));
            ASSERT_GT(list->property("contentHeight").toDouble(), list->height());
            EXPECT_TRUE(more->isVisible());
            EXPECT_TRUE(shown(u"sidebarScrollBar"_s));
            qml->keepScreenshot(u"sidebar-top-%1x%2"_s.arg(frameWidth).arg(height));

            QStringList paths;
            for (const auto group :
                 {DesktopLayout::Group::Primary, DesktopLayout::Group::Applications,
                  DesktopLayout::Group::Bottom}) {
                for (const QVariant &entry : DesktopLayout::entryList(group, keys))
                    paths.append(entry.toMap().value(u"path"_s).toString());
            }
            ASSERT_EQ(paths.size(), 15);
            for (const QString &path : paths) {
                SCOPED_TRACE(path.toStdString());
                QQuickItem *entry = item(u"sidebarItem:"_s + path);
                ASSERT_NE(entry, nullptr);
                const auto clear = [&] {
                    const QRectF box =
                        entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height()));
                    if (!list->isAncestorOf(entry))
                        return true; // the footer's own entries
                    const QRectF view =
                        list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
                    const double foot =
                        more->isVisible() ? more->mapToScene(QPointF(0, 0)).y() : view.bottom();
                    return box.top() >= view.top() - 0.5 && box.bottom() <= foot + 0.5;
                };
                // A person turns the wheel over the list until the entry stands clear.
                for (int turn = 0; turn < 20 && !clear(); ++turn) {
                    const QPointF at = list->mapToScene(QPointF(list->width() / 2, 40));
                    QWheelEvent wheel(at, qml->window()->mapToGlobal(at.toPoint()), {}, {0, -120},
                                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
                    wheelTime += 1000;
                    wheel.setTimestamp(wheelTime);
                    QCoreApplication::sendEvent(qml->window(), &wheel);
                    qml->waitFor([&] { return !list->property("moving").toBool(); });
                }
                ASSERT_TRUE(clear());
                tap(u"sidebarItem:"_s + path);
                EXPECT_EQ(DesktopLayout::pathOf(rules.router().topLocation()), path);
            }
            // The strip under the list, clicked again and again: it scrolls the list down and
            // never leaves its place, so no click lands on an entry; at the end it points up,
            // and a click there goes back to the top.
            const QString shownPath = DesktopLayout::pathOf(rules.router().topLocation());
            QQuickItem *chevron = item(u"sidebarMoreIcon"_s);
            ASSERT_NE(chevron, nullptr);
            for (int click = 0; click < 8 && !list->property("atYEnd").toBool(); ++click) {
                tap(u"sidebarMore"_s);
                ASSERT_TRUE(more->isVisible());
                EXPECT_EQ(DesktopLayout::pathOf(rules.router().topLocation()), shownPath);
            }
            ASSERT_TRUE(list->property("atYEnd").toBool());
            EXPECT_EQ(chevron->property("glyph").toString(), u"expand_less"_s);
            qml->keepScreenshot(u"sidebar-end-%1x%2"_s.arg(frameWidth).arg(height));
            tap(u"sidebarMore"_s);
            EXPECT_TRUE(qml->waitFor([&] { return list->property("contentY").toDouble() == 0; }));
            EXPECT_EQ(DesktopLayout::pathOf(rules.router().topLocation()), shownPath);
            EXPECT_TRUE(more->isVisible());
            EXPECT_EQ(chevron->property("glyph").toString(), u"expand_more"_s);
        }
    }
}

TEST_F(DesktopFrameTest, SearchIsPushedAndOtherEntriesReplaceTheLocation)
{
    loadFrame(1180);
    rules.router().go(u"/people"_s);
    tap(u"sidebarItem:/search"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/search"_s);
    EXPECT_EQ(rules.router().locationBelowTop(), u"/people"_s);

    tap(u"sidebarItem:/work"_s);
    EXPECT_EQ(rules.router().topLocation(), u"/work"_s);
    EXPECT_EQ(rules.router().locationBelowTop(), std::nullopt);
    EXPECT_TRUE(
        qml->waitFor([&] { return item(u"sidebarItem:/work"_s)->property("active") == true; }));
}

// At a desk the sidebar is reached with Tab, and Enter or Space opens the entry that has the
// focus; its ring shows which one that is.
TEST_F(DesktopFrameTest, EntriesAreReachedWithTabAndOpenedWithEnterOrSpace)
{
    VisibleFeatures::instance().setKeys({u"people"_s});
    loadFrame(1180);
    QQuickItem *work = item(u"sidebarItem:/work"_s);
    ASSERT_NE(work, nullptr);
    QQuickItem *people = item(u"sidebarItem:/people"_s);
    ASSERT_NE(people, nullptr);
    work->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(work->hasActiveFocus());
    QTest::keyClick(qml->window(), Qt::Key_Return);
    EXPECT_EQ(rules.router().topLocation(), u"/work"_s);
    QTest::keyClick(qml->window(), Qt::Key_Tab);
    ASSERT_TRUE(qml->waitFor([&] { return people->hasActiveFocus(); }));
    qml->keepScreenshot(u"sidebar-keyboard-focus"_s);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    EXPECT_EQ(rules.router().topLocation(), u"/people"_s);
}

// The mouse over an entry of the collapsed sidebar marks it hovered (its fill and its tooltip
// follow); leaving clears it.
TEST_F(DesktopFrameTest, TheMouseOverAnEntryMarksItHoveredUntilItLeaves)
{
    loadFrame(1000);
    ASSERT_TRUE(sidebarIs(76));
    QQuickItem *work = item(u"sidebarItem:/work"_s);
    ASSERT_NE(work, nullptr);
    const QPoint centre = work->mapToScene(QPointF(work->width(), work->height()) / 2).toPoint();
    QTest::mouseMove(qml->window(), centre);
    EXPECT_TRUE(qml->waitFor([&] { return work->property("hovered").toBool(); }));
    QTest::mouseMove(qml->window(), QPoint(600, 400));
    EXPECT_TRUE(qml->waitFor([&] { return !work->property("hovered").toBool(); }));
}

TEST_F(ViewTest, SplitShowsOnePaneBelow860AndBoundsTheMaster)
{
    load(kSplitView, QSize(859, 600));
    EXPECT_TRUE(shown(u"masterView"_s));
    EXPECT_FALSE(shown(u"splitPlaceholder"_s));
    EXPECT_EQ(width(u"masterView"_s), 859);

    setWidth(860);
    EXPECT_EQ(width(u"splitMaster"_s), 320);
    EXPECT_TRUE(shown(u"splitPlaceholder"_s));
    EXPECT_EQ(qml->text(u"emptyTitle"_s), u"Pilih item di sebelah kiri"_s);

    rootItem()->setProperty("detail", rootItem()->property("spare"));
    EXPECT_TRUE(shown(u"detailView"_s));
    EXPECT_FALSE(shown(u"splitPlaceholder"_s));
    setWidth(1300);
    EXPECT_EQ(width(u"splitMaster"_s), 420);
    EXPECT_EQ(width(u"detailView"_s), 1300 - 420 - 1);

    // One pane with a detail: the detail alone, the master kept alive behind it.
    setWidth(859);
    EXPECT_TRUE(shown(u"detailView"_s));
    EXPECT_FALSE(shown(u"masterView"_s));
    EXPECT_NE(item(u"masterView"_s), nullptr);
}

TEST_F(DesktopFrameTest, ItemsOfOneSplitAreaUpdateTheSamePageInPlace)
{
    load(R"(
import QtQuick
import Velto.Widgets

RouterView {
}
)",
         QSize(1200, 800), {{u"router"_s, QVariant::fromValue(&rules.router())}});
    const auto top = [&] {
        return item(u"rootStack"_s)->property("currentItem").value<QQuickItem *>();
    };
    rules.router().go(u"/chat/1"_s);
    QQuickItem *page = top();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("route").toMap().value(u"pageKey"_s), u"desktop-split:chat"_s);

    rules.router().go(u"/chat/2"_s);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(page->property("route").toMap().value(u"key"_s), u"conv:2"_s);

    // A page above the split goes; the split itself stays.
    ASSERT_TRUE(rules.router().push(u"/chat/2/info"_s));
    EXPECT_EQ(item(u"rootStack"_s)->property("depth"), 3);
    rules.router().go(u"/chat/3"_s);
    EXPECT_EQ(item(u"rootStack"_s)->property("depth"), 2);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(page->property("route").toMap().value(u"location"_s), u"/chat/3"_s);

    // Another area is another page.
    rules.router().go(u"/mail/messages/m1"_s);
    EXPECT_NE(top(), page);
}

} // namespace
