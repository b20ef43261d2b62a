/*
 * Tests how DesktopLayout turns a window width, sign-in state and location into a page layout,
 * sidebar entries and a split or single pane. The first tests call static functions with tables of
 * values around the thresholds. The OpenDetailTest cases drive the DesktopLayout and SidebarScope
 * singletons together with a real SafeGoRouter and read the result from the router's page stack.
 * Those singletons outlive a test, so the fixture attaches its router first and puts the shared
 * state back afterwards.
 */
#include "widgets/desktop_layout.h"
#include "widgets/kit_rules.h"

#include "core/desktop/desktop_intake.h"
#include "core/router/safe_go_router.h"
#include "tests/support/test_env.h"
#include "widgets/nav_state.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::DesktopFiles;
using velto::core::DesktopIntake;
using velto::core::DesktopLayout;
namespace KitRules = velto::core::KitRules;
using velto::core::NavEntry;
using velto::core::SafeGoRouter;
using velto::core::SidebarScope;
using Mode = DesktopLayout::Mode;
using Group = DesktopLayout::Group;

namespace {

// Feature keys, not paths: center_web belongs to the entry at /center-hub. No group yields an
// entry for absensi, which the /absensi/clock case below relies on.
const QStringList kAllFeatures{u"chat"_s,  u"people"_s,     u"drive"_s,  u"mail"_s,
                               u"meet"_s,  u"calendar"_s,   u"ai"_s,     u"pdf_tools"_s,
                               u"games"_s, u"center_web"_s, u"absensi"_s};

QStringList labels(const std::vector<NavEntry> &entries)
{
    QStringList list;
    for (const NavEntry &entry : entries)
        list.append(entry.label);
    return list;
}

TEST(DesktopLayoutTest, LayoutFollowsWidthSignInAndFullScreen)
{
    struct Case
    {
        double width;
        bool signedIn;
        bool fullscreen;
        Mode mode;
        bool scope;
        bool expanded;
    };
    // Below 880 Narrow wins, even over full screen. From 880 up a signed-out user gets Centred,
    // full screen or not. sidebarScope takes no full-screen argument and so stays true at 1000 in
    // full screen, while expanded looks at the width alone and flips at 1180.
    const std::vector<Case> cases = {
        {879, true, false, Mode::Narrow, false, false},
        {880, true, false, Mode::Sidebar, true, false},
        {1179, true, false, Mode::Sidebar, true, false},
        {1180, true, false, Mode::Sidebar, true, true},
        {1000, false, false, Mode::Centred, false, false},
        {879, false, false, Mode::Narrow, false, false},
        // Full screen shows the page alone but keeps the bottom bar away.
        {1000, true, true, Mode::Fullscreen, true, false},
        {879, true, true, Mode::Narrow, false, false},
        {1000, false, true, Mode::Centred, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " signedIn " << c.signedIn << " full " << c.fullscreen);
        EXPECT_EQ(DesktopLayout::mode(c.width, c.signedIn, c.fullscreen), c.mode);
        EXPECT_EQ(DesktopLayout::sidebarScope(c.width, c.signedIn), c.scope);
        EXPECT_EQ(DesktopLayout::expanded(c.width), c.expanded);
    }
}

TEST(DesktopLayoutTest, FullWidthAreasMatchWholeSegments)
{
    // An area matches itself and what lies under it after a slash: /chat/42 is full width, while
    // /chatroom and /appsx are not, although they begin with the same letters.
    const std::vector<std::pair<QString, bool>> cases = {
        {u"/"_s, false},           {u"/work"_s, false},         {u"/chat"_s, true},
        {u"/chat/42"_s, true},     {u"/chatroom"_s, false},     {u"/center/crm"_s, true},
        {u"/usage-stats"_s, true}, {u"/notifications"_s, true}, {u"/apps"_s, true},
        {u"/appsx"_s, false},      {u"/people/org"_s, false},   {u"/pdf-tools/merge"_s, true},
    };
    for (const auto &[path, full] : cases)
        EXPECT_EQ(DesktopLayout::fullWidth(path), full) << path.toStdString();
}

TEST(DesktopLayoutTest, OneEntryIsActiveByWholeSegments)
{
    // The root entry may match only / itself; as a prefix it would be active on /work/x beside
    // Kerja. /center stays without an entry because the entry's path is /center-hub.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {u"/"_s, {u"Beranda"_s}},
        {u"/work/x"_s, {u"Kerja"_s}},
        {u"/chatroom"_s, {}},
        {u"/chat/42"_s, {u"Pesan"_s}},
        {u"/center-hub"_s, {u"Velto Center"_s}},
        {u"/absensi/clock"_s, {}},
        {u"/center"_s, {}},
        {u"/notifications/settings"_s, {u"Notifikasi"_s}},
    };
    for (const auto &[location, expected] : cases) {
        // Collected across all three groups, so the comparison fails on a second active entry as
        // well as on a missing one.
        QStringList active;
        for (const Group group : {Group::Primary, Group::Applications, Group::Bottom}) {
            for (const NavEntry &entry : DesktopLayout::entries(group, kAllFeatures)) {
                if (DesktopLayout::active(entry.path, location))
                    active.append(entry.label);
            }
        }
        EXPECT_EQ(active, expected) << location.toStdString();
    }
    EXPECT_EQ(DesktopLayout::pathOf(u"/chat/42?focus=m1"_s), u"/chat/42"_s);
    EXPECT_EQ(DesktopLayout::pathOf({}), u"/"_s);
}

TEST(DesktopLayoutTest, EntriesFollowTheVisibleFeaturesExceptTheBottomGroup)
{
    EXPECT_EQ(labels(DesktopLayout::entries(Group::Primary, {})),
              (QStringList{u"Beranda"_s, u"Kerja"_s}));
    EXPECT_TRUE(DesktopLayout::entries(Group::Applications, {u"chat"_s, u"people"_s}).empty());
    // The result follows the layout's own order, not that of the features passed in: games comes
    // first here, yet Email precedes Game.
    EXPECT_EQ(labels(DesktopLayout::entries(Group::Applications, {u"games"_s, u"mail"_s})),
              (QStringList{u"Email"_s, u"Game"_s}));

    const auto primary = DesktopLayout::entries(Group::Primary, kAllFeatures);
    ASSERT_EQ(primary.size(), 4u);
    EXPECT_EQ(primary[1].badgeKey, u"work"_s);
    EXPECT_EQ(primary[2].path, u"/chat"_s);
    EXPECT_EQ(primary[2].featureKey, u"chat"_s);
    EXPECT_EQ(primary[2].badgeKey, u"chat"_s);
    EXPECT_EQ(primary[3].label, u"Karyawan"_s);

    const auto apps = DesktopLayout::entries(Group::Applications, kAllFeatures);
    QStringList paths;
    for (const NavEntry &entry : apps)
        paths.append(entry.path + u'=' + entry.label + u'=' + entry.featureKey + entry.badgeKey);
    EXPECT_EQ(paths,
              (QStringList{u"/drive=Drive=drive"_s, u"/mail=Email=mail"_s, u"/meet=Meeting=meet"_s,
                           u"/calendar=Kalender=calendar"_s, u"/ai=Velto AI=ai"_s,
                           u"/pdf-tools=Alat PDF=pdf_tools"_s,
                           u"/center-hub=Velto Center=center_web"_s, u"/games=Game=games"_s}));

    const auto bottom = DesktopLayout::entries(Group::Bottom, {});
    ASSERT_EQ(bottom.size(), 3u);
    EXPECT_EQ(bottom[0].path, u"/search"_s);
    EXPECT_EQ(bottom[0].hint, u"Ctrl+K"_s);
    EXPECT_EQ(bottom[1].path, u"/notifications"_s);
    EXPECT_EQ(bottom[1].badgeKey, u"notifications"_s);
    EXPECT_EQ(bottom[2].label, u"Profil"_s);
}

TEST(DesktopLayoutTest, BadgeTooltipAndAccessibleTexts)
{
    // The badge stops at two digits, so 100 reads 99+, while the quick action label spells out the
    // full 100 and leaves the count away at 0.
    EXPECT_EQ(KitRules::countText(1), u"1"_s);
    EXPECT_EQ(KitRules::countText(99), u"99"_s);
    EXPECT_EQ(KitRules::countText(100), u"99+"_s);
    EXPECT_EQ(KitRules::quickActionLabel(u"Notifikasi"_s, 0), u"Notifikasi"_s);
    EXPECT_EQ(KitRules::quickActionLabel(u"Notifikasi"_s, 100), u"Notifikasi, 100 baru"_s);
    EXPECT_EQ(DesktopLayout::tooltip(u"Cari"_s, u"Ctrl+K"_s), u"Cari (Ctrl+K)"_s);
    EXPECT_EQ(DesktopLayout::tooltip(u"Profil"_s, {}), u"Profil"_s);
}

TEST(DesktopLayoutTest, SplitPanesAndMasterWidth)
{
    struct Case
    {
        double width;
        double masterWidth;
        bool twoPanes;
        double master;
    };
    // The master pane takes 0.36 of the width, held between 320 and an upper bound that moves with
    // masterWidth: 0.36 × 1300 is 468, cut to 420 for a masterWidth of 380 and to 460 for 420.
    const std::vector<Case> cases = {
        {859, 380, false, 320}, {860, 380, true, 320},  // 0.36 × 860 is below the minimum
        {1000, 380, true, 360}, {1300, 380, true, 420}, // the upper bound
        {1300, 420, true, 460},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(DesktopLayout::twoPanes(c.width), c.twoPanes);
        EXPECT_DOUBLE_EQ(DesktopLayout::masterPaneWidth(c.width, c.masterWidth), c.master);
    }
}

class OpenDetailTest : public velto::test::EnvTest
{
protected:
    void SetUp() override
    {
        layout.setRouter(&router);
        // Leaves two pages on the root stack; the depths of 2 and 3 checked below count from
        // there.
        router.go(u"/chat/1"_s);
    }
    // The router belongs to the fixture while the layout is a singleton, so the layout has to let
    // go of it before it is destroyed. A width or sidebar left behind would give the next test
    // this one's split state.
    void TearDown() override
    {
        layout.setRouter(nullptr);
        layout.setWindowWidth(0);
        SidebarScope::instance().setPresent(false);
    }
    [[nodiscard]] qsizetype rootDepth() const
    {
        return router.pages(SafeGoRouter::kRootStack).size();
    }

    SafeGoRouter router{nullptr, nullptr};
    DesktopLayout &layout = DesktopLayout::instance();
};

TEST_F(OpenDetailTest, GoesInPlaceOnlyWhenTheSplitHasRoomBesideTheExpandedSidebar)
{
    QSignalSpy activeChanges(&layout, &DesktopLayout::splitActiveChanged);
    SidebarScope::instance().setPresent(true);
    // The collapsed sidebar at 1000 counts as 232 wide: 768 is too narrow.
    layout.setWindowWidth(1000);
    EXPECT_FALSE(layout.isSplitActive());
    layout.openDetail(u"/chat/2"_s);
    EXPECT_EQ(rootDepth(), 3);
    EXPECT_EQ(router.topLocation(), u"/chat/2"_s);

    ASSERT_TRUE(router.pop());
    // 1092 less the 232 of the sidebar is 860, the smallest width with two panes. The detail now
    // replaces the top page, so the depth stays at 2.
    layout.setWindowWidth(1092);
    EXPECT_TRUE(layout.isSplitActive());
    layout.openDetail(u"/chat/3"_s, QVariantMap{{u"title"_s, u"Tim"_s}});
    EXPECT_EQ(rootDepth(), 2);
    EXPECT_EQ(router.topLocation(), u"/chat/3"_s);
    const QVariantMap args =
        router.pages(SafeGoRouter::kRootStack).last().toMap().value(u"args"_s).toMap();
    EXPECT_EQ(args.value(u"extra"_s).toMap().value(u"title"_s), u"Tim"_s);

    // Without the sidebar the whole window counts.
    SidebarScope::instance().setPresent(false);
    layout.setWindowWidth(860);
    EXPECT_TRUE(layout.isSplitActive());
    layout.setWindowWidth(859);
    EXPECT_FALSE(layout.isSplitActive());
    // One change to true at 1092 and one to false at 859. Dropping the sidebar and shrinking to
    // 860 keep the split active and must not emit.
    EXPECT_EQ(activeChanges.size(), 2);
}

TEST_F(OpenDetailTest, SearchIsPushedAndOtherEntriesGo)
{
    router.go(u"/people"_s);
    layout.openEntry(u"/search"_s);
    EXPECT_EQ(router.topLocation(), u"/search"_s);
    EXPECT_EQ(router.locationBelowTop(), u"/people"_s);

    layout.openEntry(u"/notifications"_s);
    EXPECT_EQ(rootDepth(), 1);
    EXPECT_EQ(router.topLocation(), u"/notifications"_s);
    EXPECT_EQ(router.locationBelowTop(), std::nullopt);
}

TEST_F(OpenDetailTest, DroppedLocalFilesGoToTheIntakeToShare)
{
    const QString path = env.path(u"report.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    std::vector<DesktopFiles> batches;
    const auto connection =
        QObject::connect(&DesktopIntake::instance(), &DesktopIntake::filesReceived,
                         [&](const DesktopFiles &batch) { batches.push_back(batch); });

    // A drop with no local file yields no batch, and from a mixed drop the web address is left
    // out, so a single batch with one path remains.
    layout.dropFiles({QUrl(u"https://example.test/a.pdf"_s)});
    layout.dropFiles({QUrl::fromLocalFile(path), QUrl(u"https://example.test/b.pdf"_s)});
    // The intake holds files back for kCoalesce to gather them into one batch, so the test clock
    // has to pass that span before filesReceived comes.
    env.clock.advance(DesktopIntake::kCoalesce + 1ms);
    // The intake is a singleton and the lambda refers to the local batches, so the connection must
    // not outlive this test.
    QObject::disconnect(connection);

    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (DesktopFiles{u"share"_s, {path}}));
}

} // namespace
