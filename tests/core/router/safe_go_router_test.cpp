/*
 * Drives a router through go, push, pushFromOutside, pop and goBranch, then checks the resulting
 * stacks by top location, depth, shown branch and stackChanged arguments. The root stack holds the
 * shell and the full-window pages above it, while a shell branch keeps a stack of its own, read
 * through its branch number. A push therefore either adds a page to one of these stacks or turns
 * into a go when its target is a branch that isn't the one shown. The later cases cover arguments
 * handed to pages, the redirect limit and locations that are refused.
 */
#include "core/router/safe_go_router.h"

#include "core/json_variant.h"
#include "tests/support/through_qml.h"

#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::SafeGoRouter;

namespace {

// A router without redirect rules, so that each case is about the stacks alone.
class SafeGoRouterTest : public ::testing::Test
{
protected:
    // The null first argument means no redirect rule, and the handler keeps the failed location so
    // that a case can compare the whole list in order.
    SafeGoRouter router{
        nullptr, [this](const QString &location, const QString &) { failures.append(location); }};
    QStringList failures;
};

// One row of the push table: the stacks are built from setup, target is pushed, and the remaining
// fields are what must hold afterwards. Branch numbers as the rows use them: 0 for "/", 1 for
// "/work", 2 for "/chat", 3 for "/people".
struct PushCase
{
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    QStringList setup; // "go:<location>" or "push:<location>"
    QString target;
    bool pushed; // false: the push became a go
    QString top;
    // Counts the root stack alone, where the shell is one entry: a page stacked inside a branch
    // leaves it unchanged.
    int rootDepth;
    int branch;
};

class ShellSafePushTest : public ::testing::TestWithParam<PushCase>
{};

TEST_P(ShellSafePushTest, PushStaysInsideTheShownBranch)
{
    const PushCase &row = GetParam();
    SafeGoRouter router(nullptr, nullptr);
    for (const QString &step : row.setup) {
        // Takes all that follows the first colon, so a location keeps any later colon of its own.
        const QString location = step.section(u':', 1);
        if (step.startsWith(u"go:"))
            router.go(location);
        else
            router.push(location);
    }
    // Attached after the setup steps, so a change it records comes from the push under test.
    QSignalSpy changes(&router, &SafeGoRouter::stackChanged);
    EXPECT_EQ(router.push(row.target), row.pushed);
    EXPECT_EQ(router.topLocation(), row.top);
    EXPECT_EQ(router.pages(SafeGoRouter::kRootStack).size(), row.rootDepth);
    EXPECT_EQ(router.currentBranch(), row.branch);
    EXPECT_FALSE(changes.isEmpty());
}

// Example: after go "/" and push "/drive" the root stack is two deep. Pushing "/work" names a
// branch of the shell already lying below, so it becomes a go: "/drive" is dropped, the depth
// falls to 1 and branch 1 is shown. Over "/login" there is no shell to return to, so "/" is really
// pushed and the depth is 2. "/chat" pushed on "/chat" grows the branch's stack, and the root
// depth stays 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ShellSafePushTest,
    ::testing::Values(
        PushCase{"OtherBranchBecomesGo", {u"go:/"_s}, u"/chat"_s, false, u"/chat"_s, 1, 2},
        PushCase{"ChildOfBranchIsPushed",
                 {u"go:/people"_s},
                 u"/people/org"_s,
                 true,
                 u"/people/org"_s,
                 2,
                 3},
        PushCase{"BranchOverFullWindowPageBecomesGo",
                 {u"go:/"_s, u"push:/drive"_s},
                 u"/work"_s,
                 false,
                 u"/work"_s,
                 1,
                 1},
        PushCase{"ShellOverLoginIsPushed", {u"go:/login"_s}, u"/"_s, true, u"/"_s, 2, 0},
        PushCase{
            "SameBranchStacksInTheBranch", {u"go:/chat"_s}, u"/chat"_s, true, u"/chat"_s, 1, 2},
        PushCase{"FullWindowPageCoversTheShell",
                 {u"go:/"_s},
                 u"/chat/42?focus=m1"_s,
                 true,
                 u"/chat/42?focus=m1"_s,
                 2,
                 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SafeGoRouterTest, GoToABranchChildBuildsTheShellBelowIt)
{
    router.go(u"/chat/42?focus=m1"_s);
    EXPECT_EQ(router.topLocation(), u"/chat/42?focus=m1"_s);
    const QVariantList root = router.pages(SafeGoRouter::kRootStack);
    // The shell at index 0 with its chat branch selected, and the conversation above it, so that
    // back has somewhere to lead.
    ASSERT_EQ(root.size(), 2);
    EXPECT_TRUE(root[0].toMap().value(u"shell"_s).toBool());
    EXPECT_EQ(router.currentBranch(), 2);
    EXPECT_EQ(router.locationBelowTop(), u"/chat"_s);
    ASSERT_TRUE(router.pop());
    EXPECT_EQ(router.topLocation(), u"/chat"_s);
    // With one page left, pop refuses and returns false instead of emptying the stack.
    EXPECT_FALSE(router.pop());
    EXPECT_EQ(router.locationBelowTop(), std::nullopt);
}

TEST_F(SafeGoRouterTest, AnExtraMapHandedOnByAViewReachesThePage)
{
    // A view hands on a map it got from C++ as a script value.
    QJSEngine engine;
    // The variant pushed below wraps a QJSValue, not a QVariantMap, and the path must still be
    // readable under the page's "extra" argument.
    QJSValue source = engine.newObject();
    source.setProperty(u"path"_s, u"/tmp/a.pdf"_s);
    ASSERT_TRUE(router.push(u"/editor/sign"_s, QVariant::fromValue(source)));
    const QVariantList root = router.pages(SafeGoRouter::kRootStack);
    ASSERT_FALSE(root.isEmpty());
    const QVariantMap args = root.last().toMap().value(u"args"_s).toMap();
    EXPECT_EQ(args.value(u"extra"_s).toMap().value(u"path"_s), u"/tmp/a.pdf"_s);
}

TEST_F(SafeGoRouterTest, ARecordPushedFromAViewReachesTheNextPagesStateAsTheServerSentIt)
{
    using velto::core::Json;
    const Json record = {
        {"id", velto::test::kBigId}, {"name", "Kontrak.pdf"}, {"version", 1}, {"size", 1.0}};
    // The list's record as QML holds it, pushed with the page ("router.push(where, record)").
    QJSEngine engine;
    const QJSValue held = engine.toScriptValue(velto::core::toVariant(record));
    ASSERT_TRUE(router.push(u"/editor/sign"_s, QVariant::fromValue(held)));
    const QVariantList root = router.pages(SafeGoRouter::kRootStack);
    ASSERT_FALSE(root.isEmpty());
    // The page binds its argument to its state: through QML once more.
    const QVariant extra =
        velto::test::throughQml(root.last().toMap().value(u"args"_s).toMap().value(u"extra"_s));
    // The text is compared because Json equality treats 1 and 1.0 as the same number, while dump()
    // writes them differently and so shows a changed number type.
    EXPECT_EQ(velto::core::fromVariant(extra).dump(), record.dump());
}

TEST_F(SafeGoRouterTest, MovingBetweenConversationsReplacesWithoutTransition)
{
    router.go(u"/chat/1"_s);
    QSignalSpy changes(&router, &SafeGoRouter::stackChanged);
    router.go(u"/chat/2"_s);
    // The chat branch keeps its page; the root stack keeps the shell and swaps the detail.
    const auto last = changes.takeLast();
    // The signal's arguments, in order: the stack, how many pages at its bottom stay, the pages
    // added above them, and whether the change has a transition. Here the shell stays (1) and
    // "/chat/2" takes the place of "/chat/1".
    EXPECT_EQ(last.at(0).toInt(), SafeGoRouter::kRootStack);
    EXPECT_EQ(last.at(1).toInt(), 1);
    const QVariantList added = last.at(2).toList();
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].toMap().value(u"key"_s), u"conv:2"_s);
    EXPECT_FALSE(last.at(3).toBool());

    // Also a page under "/chat", but not a conversation, so it does get a transition.
    router.go(u"/chat/calls"_s);
    EXPECT_TRUE(changes.takeLast().at(3).toBool());
}

TEST_F(SafeGoRouterTest, SplitPagesShareTheirAreaKeyAndComeAndGoWithoutTransition)
{
    router.go(u"/chat"_s);
    QSignalSpy changes(&router, &SafeGoRouter::stackChanged);
    router.go(u"/chat/1"_s);
    auto last = changes.takeLast();
    // value(0) gives an invalid variant on an empty list, so a missing page fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(last.at(2).toList().value(0).toMap().value(u"pageKey"_s), u"desktop-split:chat"_s);
    EXPECT_FALSE(last.at(3).toBool());

    // A split page of another area has a different key, yet it too comes and goes without a
    // transition.
    ASSERT_TRUE(router.push(u"/mail/messages/m1"_s));
    last = changes.takeLast();
    EXPECT_EQ(last.at(2).toList().value(0).toMap().value(u"pageKey"_s), u"desktop-split:mail"_s);
    EXPECT_FALSE(last.at(3).toBool());
    ASSERT_TRUE(router.pop());
    EXPECT_FALSE(changes.takeLast().at(3).toBool());

    // Leaving the split for the branch root removes it at once too.
    router.go(u"/chat"_s);
    last = changes.takeLast();
    EXPECT_EQ(last.at(1).toInt(), 1);
    EXPECT_FALSE(last.at(3).toBool());

    // Counter-case: a page with an empty pageKey is no split page, even below "/chat", and moves
    // with a transition.
    ASSERT_TRUE(router.push(u"/chat/calls"_s));
    last = changes.takeLast();
    EXPECT_TRUE(last.at(2).toList().value(0).toMap().value(u"pageKey"_s).toString().isEmpty());
    EXPECT_TRUE(last.at(3).toBool());
}

TEST_F(SafeGoRouterTest, BranchesKeepTheirOwnStacks)
{
    router.go(u"/people"_s);
    ASSERT_TRUE(router.push(u"/people?q=ani"_s));
    router.goBranch(0);
    EXPECT_EQ(router.topLocation(), u"/"_s);
    // Returns to the page the branch last showed, not to its root: the query page pushed before
    // the switch is still on top.
    router.goBranch(3);
    EXPECT_EQ(router.topLocation(), u"/people?q=ani"_s);
    EXPECT_EQ(router.pages(3).size(), 2);
    EXPECT_EQ(router.locationBelowTop(), u"/people"_s);
}

// Pages opened in turn from outside, as tapped notifications do: a location a page below the top
// shows is gone back to, so the stacks hold each location once however often it comes. A push
// from a view still builds its page anew (a search opened again starts empty).
TEST_F(SafeGoRouterTest, OpeningFromOutsideALocationHeldBelowGoesBackToIt)
{
    router.go(u"/"_s);
    // From the second turn on, "/apps" lies below the top, so the stack shrinks to shell and apps
    // before the client page is added again: 3 pages after any turn. Plain stacking would reach 1
    // + 5 * 2 = 11.
    for (int turn = 0; turn < 5; ++turn) {
        ASSERT_TRUE(router.pushFromOutside(u"/apps"_s));
        ASSERT_TRUE(router.pushFromOutside(u"/center/crm/clients/c-1"_s));
    }
    EXPECT_EQ(router.pages(SafeGoRouter::kRootStack).size(), 3);
    EXPECT_EQ(router.topLocation(), u"/center/crm/clients/c-1"_s);
    ASSERT_TRUE(router.pop());
    EXPECT_EQ(router.topLocation(), u"/apps"_s);
    ASSERT_TRUE(router.pop());
    EXPECT_EQ(router.topLocation(), u"/"_s);

    router.go(u"/people"_s);
    // The same inside a branch stack. The query is part of the location, so the two searches count
    // as different pages above "/people".
    for (int turn = 0; turn < 5; ++turn) {
        router.pushFromOutside(u"/people?q=ani"_s);
        router.pushFromOutside(u"/people?q=budi"_s);
    }
    EXPECT_EQ(router.pages(3).size(), 3);
    // The branch's own root page is found as well, and both searches above it go.
    router.pushFromOutside(u"/people"_s);
    EXPECT_EQ(router.pages(3).size(), 1);
    EXPECT_EQ(router.topLocation(), u"/people"_s);

    router.push(u"/people?q=ani"_s);
    router.push(u"/people?q=budi"_s);
    router.push(u"/people?q=ani"_s);
    // Root, ani, budi and ani again: push doesn't look for an earlier page with the same location.
    EXPECT_EQ(router.pages(3).size(), 4);
}

TEST_F(SafeGoRouterTest, RedirectLimitIsFive)
{
    const QStringList chain{u"/tasks"_s, u"/apps"_s,  u"/search"_s, u"/careers"_s,
                            u"/meet"_s,  u"/drive"_s, u"/notes"_s};
    // Each path in the chain redirects to the next one. The rule holds the chain by reference, so
    // the chain must outlive the router.
    SafeGoRouter chained(
        [&chain](const QUrl &location) -> std::optional<QString> {
            const auto at = chain.indexOf(location.path());
            // Ends the redirects at the last entry, and also for a path outside the chain, where
            // indexOf gives -1.
            if (at < 0 || at + 1 >= chain.size())
                return std::nullopt;
            return chain[at + 1];
        },
        [this](const QString &location, const QString &) { failures.append(location); });
    chained.go(u"/apps"_s); // five redirects: allowed
    EXPECT_EQ(chained.topLocation(), u"/notes"_s);
    EXPECT_TRUE(failures.isEmpty());
    chained.go(u"/tasks"_s); // six
    // The failure names the location first asked for, not the one where the redirects stopped, and
    // the page shown stays as it was.
    EXPECT_EQ(failures, QStringList{u"/tasks"_s});
    EXPECT_EQ(chained.topLocation(), u"/notes"_s);
}

TEST_F(SafeGoRouterTest, UnknownOrMalformedLocationsGoToTheErrorHandler)
{
    router.go(u"/"_s);
    router.go(u"/nowhere"_s);
    // A full URL is no location of the app. Here false means refused, whereas in the push table it
    // means the push became a go.
    EXPECT_FALSE(router.push(u"https://evil.example/"_s));
    EXPECT_EQ(failures, (QStringList{u"/nowhere"_s, u"https://evil.example/"_s}));
    EXPECT_EQ(router.topLocation(), u"/"_s);
}

} // namespace
