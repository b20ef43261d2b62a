/*
 * Checks when the bottom navigation bar shows, which items and badges it lists, and what a tap or
 * a back press does. The inputs are process-wide objects for scrolling and holds, features, badges
 * and the sidebar, so NavBarTest resets them around its tests. Two tables check the scroll rule
 * and the item list as plain functions. The other tests join a SafeGoRouter to an AppShellState
 * and read the combined answer, with ShellStateTest adding an observer per branch whose page count
 * the test sets by hand.
 */
#include "core/router/safe_go_router.h"
#include "core/session_scope.h"
#include "tests/support/await.h"
#include "widgets/app_shell_state.h"
#include "widgets/nav_bar_controller.h"
#include "widgets/nav_items.h"
#include "widgets/nav_state.h"
#include "widgets/shell_branch_observer.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppShellState;
using velto::core::NavBarController;
using velto::core::NavSpec;
using velto::core::SafeGoRouter;
using velto::core::ScrollNotice;
using velto::core::ShellBranchObserver;
using velto::core::ShellInsets;

namespace {

// The controller, badges, features and sidebar flag are process-wide: each test starts clean.
class NavBarTest : public ::testing::Test
{
protected:
    // Resets before as well as after, so neither leftovers from tests outside this fixture nor
    // those of this one leak across.
    void SetUp() override { resetShared(); }
    void TearDown() override { resetShared(); }
    static void resetShared()
    {
        NavBarController::instance().reset();
        velto::core::SidebarScope::instance().setPresent(false);
        // With no keys the bar has its three unconditional items, Beranda, Kerja and Profil, which
        // later row counts start from.
        velto::core::VisibleFeatures::instance().setKeys({});
        // Badges are cleared key by key: a test that sets a count under another key must have it
        // cleared here too.
        velto::core::NavBadges::instance().set(u"work"_s, 0);
        velto::core::NavBadges::instance().set(u"chat"_s, 0);
    }

    // Refers to the shared instance, so a new fixture object alone does not give a fresh
    // controller; resetShared does that.
    NavBarController &bar = NavBarController::instance();
};

TEST_F(NavBarTest, HoldsReleasedInAnyOrderShowTheBarOnlyAfterTheLast)
{
    // Runs both orders, oldest first and newest first: holds are told apart by token and need not
    // nest like a stack.
    for (const bool firstReleasedFirst : {true, false}) {
        const int first = bar.hold();
        const int second = bar.hold();
        EXPECT_NE(first, second);
        EXPECT_EQ(bar.holdCount(), 2);
        bar.release(firstReleasedFirst ? first : second);
        EXPECT_EQ(bar.holdCount(), 1);
        // Releasing the same token again (or one never given out) changes nothing.
        bar.release(firstReleasedFirst ? first : second);
        bar.release(-7);
        EXPECT_EQ(bar.holdCount(), 1);
        bar.release(firstReleasedFirst ? second : first);
        EXPECT_EQ(bar.holdCount(), 0);
    }
    // Holds leave the scroll flag alone.
    EXPECT_TRUE(bar.isVisible());
}

// A wait that ends on the next turn of the event loop.
QCoro::Task<> nextTurn()
{
    // The timer is a local of the coroutine and lives on while it is suspended. It must be running
    // before it is awaited, so that the caller really stops midway and the test can look at the
    // state in between.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

TEST_F(NavBarTest, SheetHoldsTheBarWhileItRunsAndReleasesOnSuccessAndFailure)
{
    auto opened = bar.sheet<int>([]() -> QCoro::Task<int> {
        co_await nextTurn();
        co_return 7;
    });
    // A QCoro task runs on call up to its first suspension, so the hold is already there before
    // the event loop has turned.
    EXPECT_EQ(bar.holdCount(), 1);
    EXPECT_EQ(velto::test::await(std::move(opened)), 7);
    EXPECT_EQ(bar.holdCount(), 0);

    // The throw comes after a suspension, so the exception travels through the task to await, and
    // the hold has to be given back on that path too.
    auto failing = bar.sheet<void>([]() -> QCoro::Task<> {
        co_await nextTurn();
        throw std::runtime_error("sheet failed");
    });
    EXPECT_EQ(bar.holdCount(), 1);
    EXPECT_THROW(velto::test::await(std::move(failing)), std::runtime_error);
    EXPECT_EQ(bar.holdCount(), 0);
}

struct ScrollCase
{
    // Becomes the end of the generated test's name: keep it unique within the table and made of
    // letters, digits or underscores.
    const char *name;
    ScrollNotice notice;
    // Three answers: true shows the bar, false hides it, and nullopt leaves it as it was.
    std::optional<bool> visible;
};

// The rule is a static function called without the controller, so this fixture needs no reset of
// shared state.
class ScrollRuleTest : public ::testing::TestWithParam<ScrollCase>
{};

TEST_P(ScrollRuleTest, ScrollMovesTheBarOnlyForThePageOwnVerticalLists)
{
    // Compares whole optionals, so "leave it" cannot pass for "hide it".
    EXPECT_EQ(NavBarController::scrollVisibility(GetParam().notice), GetParam().visible);
}

using User = ScrollNotice::User;

// A notice reads as nesting depth, vertical or not, the user's direction, and the offset. Moving
// towards the end hides from 25 on, while 24 changes nothing. Moving towards the start shows even
// at 300. With no user direction, 7.5 shows and 8 does not. Depth 1 still counts; depth 2 is
// ignored even at offset 0, so the depth test wins over the near-the-top rule.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollRuleTest,
    ::testing::Values(
        ScrollCase{"DownBy25Hides", {0, true, User::TowardsEnd, 25}, false},
        ScrollCase{"DownBy24Stays", {0, true, User::TowardsEnd, 24}, std::nullopt},
        ScrollCase{"DownBy20Stays", {0, true, User::TowardsEnd, 20}, std::nullopt},
        ScrollCase{"BackWithin8Shows", {0, true, User::None, 7.5}, true},
        ScrollCase{"UpdateAt8Stays", {0, true, User::None, 8}, std::nullopt},
        ScrollCase{"UserUpShows", {0, true, User::TowardsStart, 300}, true},
        ScrollCase{"NestedOnceHides", {1, true, User::TowardsEnd, 40}, false},
        ScrollCase{"NestedTwiceIgnored", {2, true, User::TowardsEnd, 40}, std::nullopt},
        ScrollCase{"NestedTwiceNearTopIgnored", {2, true, User::None, 0}, std::nullopt},
        ScrollCase{"HorizontalIgnored", {0, false, User::TowardsEnd, 40}, std::nullopt},
        ScrollCase{"HorizontalAtStartIgnored", {0, false, User::None, 0}, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NavBarTest, ScrollingHidesAndAChangeOfBranchShowsAgain)
{
    SafeGoRouter router(nullptr, nullptr);
    router.go(u"/"_s);
    AppShellState shell;
    shell.setRouter(&router);
    ASSERT_TRUE(shell.barVisible());

    // 25 is the smallest offset in the table above that hides the bar.
    bar.onScroll({0, true, User::TowardsEnd, 25});
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(shell.barVisible());
    EXPECT_TRUE(shell.barShown()); // slid away, still part of the page
    // The inset goes with barShown, not barVisible, so it stays 64 while the bar is slid away.
    EXPECT_EQ(ShellInsets::instance().bottom(), 64);

    // Without this reset the next branch would open with the bar still hidden by the scrolling of
    // the last one.
    router.goBranch(1);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(shell.barVisible());

    const int token = bar.hold();
    EXPECT_FALSE(shell.barVisible());
    bar.release(token);
    EXPECT_TRUE(shell.barVisible());
}

struct BranchListCase
{
    const char *name;
    // Keys the predicate accepts. A key without an item of its own, such as "drive", adds nothing
    // to the bar.
    QStringList features;
    // Branch number: 0 Beranda, 1 Kerja, 2 Pesan, 3 Karyawan, 4 Profil. The current branch keeps
    // its item even when its feature is off.
    int current;
    QStringList labels;
};

class BranchListTest : public ::testing::TestWithParam<BranchListCase>
{};

TEST_P(BranchListTest, ItemsFollowTheFeaturesAndKeepTheCurrentBranch)
{
    const BranchListCase &row = GetParam();
    const auto shown = velto::core::shownNavSpecs(
        [&row](const QString &key) { return row.features.contains(key); }, row.current);
    QStringList labels;
    for (const NavSpec &spec : shown)
        labels.append(spec.label);
    EXPECT_EQ(labels, row.labels);
    // Five items make the bar compact; the three and four of the other rows do not.
    EXPECT_EQ(velto::core::isCompactBar(shown.size()), row.labels.size() == 5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BranchListTest,
    ::testing::Values(
        BranchListCase{"WithoutChat",
                       {u"people"_s},
                       0,
                       {u"Beranda"_s, u"Kerja"_s, u"Karyawan"_s, u"Profil"_s}},
        BranchListCase{"ChatAndPeople",
                       {u"chat"_s, u"people"_s, u"drive"_s},
                       4,
                       {u"Beranda"_s, u"Kerja"_s, u"Pesan"_s, u"Karyawan"_s, u"Profil"_s}},
        BranchListCase{"ChatOffButCurrent",
                       {u"people"_s},
                       2,
                       {u"Beranda"_s, u"Kerja"_s, u"Pesan"_s, u"Karyawan"_s, u"Profil"_s}},
        BranchListCase{
            "PeopleOffButCurrent", {}, 3, {u"Beranda"_s, u"Kerja"_s, u"Karyawan"_s, u"Profil"_s}},
        BranchListCase{"NeitherFeature", {}, 0, {u"Beranda"_s, u"Kerja"_s, u"Profil"_s}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NavBarTest, ItemsCarryTheirBadgeCountsAndFollowTheFeatures)
{
    SafeGoRouter router(nullptr, nullptr);
    router.go(u"/"_s);
    AppShellState shell;
    shell.setRouter(&router);
    // Taken once and read again after each change below: the same model object has to follow the
    // features and badges.
    const auto *items = shell.items();
    ASSERT_EQ(items->rowCount(), 3);
    EXPECT_FALSE(shell.isCompact());

    velto::core::VisibleFeatures::instance().setKeys({u"chat"_s, u"people"_s});
    ASSERT_EQ(items->rowCount(), 5);
    EXPECT_TRUE(shell.isCompact());

    // The model gives the raw count, so 100 comes back as 100 and any shortening is left to
    // whoever draws it.
    velto::core::NavBadges::instance().set(u"chat"_s, 100);
    velto::core::NavBadges::instance().set(u"work"_s, 3);
    // Rows: Beranda, Kerja ("work"), Pesan ("chat"), Karyawan, Profil; only keyed items count.
    const QList<int> expected{0, 3, 100, 0, 0};
    for (int row = 0; row < items->rowCount(); ++row)
        EXPECT_EQ(items->badge(row), expected[row]) << row;
    velto::core::NavBadges::instance().set(u"chat"_s, 0);
    EXPECT_EQ(items->badge(2), 0);

    // The session's end takes the previous user's counts off the bar.
    velto::core::NavBadges::instance().set(u"chat"_s, 7);
    // "work" still holds 3 from above and "chat" holds 7, so both rows have something to lose
    // here.
    velto::core::SessionScope::instance().reset();
    EXPECT_EQ(items->badge(1), 0);
    EXPECT_EQ(items->badge(2), 0);
    EXPECT_TRUE(velto::core::NavBadges::instance().counts().isEmpty());
}

// A shell over a router with an observer registered for each branch, as the QML shell has.
class ShellStateTest : public NavBarTest
{
protected:
    // The base reset comes first, so the observers and the shell are built on clean shared state.
    void SetUp() override
    {
        NavBarTest::SetUp();
        for (int branch = 0; branch < SafeGoRouter::kBranchCount; ++branch) {
            observers.push_back(
                std::unique_ptr<ShellBranchObserver>(ShellBranchObserver::forBranch(branch)));
            // One page means the branch root alone; from two on, hasPushed is true.
            observers.back()->setPageCount(1);
        }
        router.go(u"/"_s);
        shell.setRouter(&router);
    }

    // Declared before the shell, which keeps a pointer to it: members are destroyed in reverse
    // order, so the router outlives the shell.
    SafeGoRouter router{nullptr, nullptr};
    std::vector<std::unique_ptr<ShellBranchObserver>> observers;
    AppShellState shell;
};

TEST_F(ShellStateTest, BarShowsOnlyAtABranchRootWithNothingAboveAndNoSidebar)
{
    EXPECT_TRUE(shell.barShown());
    EXPECT_EQ(shell.bottomInset(), 64);

    // A page pushed in the branch.
    router.go(u"/people"_s);
    observers[3]->setPageCount(2);
    EXPECT_TRUE(observers[3]->hasPushed());
    EXPECT_FALSE(shell.barShown());
    EXPECT_EQ(ShellInsets::instance().bottom(), 0);
    observers[3]->setPageCount(1);
    EXPECT_TRUE(shell.barShown());

    // A page below a branch root.
    router.go(u"/chat/42"_s);
    // The location alone hides the bar here: the observer of this branch was never given more than
    // one page.
    EXPECT_FALSE(shell.barShown());
    EXPECT_EQ(shell.bottomInset(), 0);
    router.go(u"/chat"_s);
    EXPECT_TRUE(shell.barShown());

    velto::core::SidebarScope::instance().setPresent(true);
    EXPECT_FALSE(shell.barShown());
    EXPECT_EQ(ShellInsets::instance().bottom(), 0);
}

TEST_F(ShellStateTest, ANewObserverForTheShownBranchTakesOver)
{
    auto replacement = std::unique_ptr<ShellBranchObserver>(ShellBranchObserver::forBranch(0));
    EXPECT_EQ(ShellBranchObserver::of(0), replacement.get());
    replacement->setPageCount(2);
    EXPECT_FALSE(shell.barShown());
    // The old one no longer speaks for the branch.
    observers[0]->setPageCount(1);
    EXPECT_FALSE(shell.barShown());
    // The older observer is not put back. A branch without an observer counts as having nothing
    // pushed, so the bar returns.
    replacement.reset();
    EXPECT_EQ(ShellBranchObserver::of(0), nullptr);
    EXPECT_TRUE(shell.barShown());
}

TEST_F(ShellStateTest, BackGoesHomeFromAnotherBranchRootAndIsPassedOnAtHome)
{
    // False means not handled: at the home root there is nowhere further back for the bar to go.
    EXPECT_FALSE(bar.handleBack());
    EXPECT_EQ(router.currentBranch(), 0);

    router.go(u"/people"_s);
    ASSERT_TRUE(router.push(u"/people?q=ani"_s));
    router.goBranch(3);
    observers[3]->setPageCount(2);
    // With a page above the root the bar is not shown: back is the router's to handle.
    EXPECT_FALSE(bar.handleBack());
    observers[3]->setPageCount(1);
    router.go(u"/people"_s);
    EXPECT_TRUE(bar.handleBack());
    EXPECT_EQ(router.currentBranch(), 0);
}

TEST_F(ShellStateTest, TappingTheActiveItemReturnsToTheFirstPageAndOthersKeepTheirPages)
{
    router.go(u"/people"_s);
    ASSERT_TRUE(router.push(u"/people?q=ani"_s));
    shell.tap(1);
    EXPECT_EQ(router.topLocation(), u"/work"_s);
    // The argument is a branch number, not a row: with no features set and Kerja current the bar
    // has just three rows, yet 3 reaches the people branch. That branch was not active, so its two
    // pages are kept.
    shell.tap(3);
    EXPECT_EQ(router.topLocation(), u"/people?q=ani"_s);
    EXPECT_EQ(router.pages(3).size(), 2);
    // Now the branch is the active one, so the same tap drops the pushed page and goes from two
    // pages to one.
    shell.tap(3);
    EXPECT_EQ(router.topLocation(), u"/people"_s);
    EXPECT_EQ(router.pages(3).size(), 1);
}

} // namespace
