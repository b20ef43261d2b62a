#include "core/router/safe_go_router.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::SafeGoRouter;

namespace {

int topSerial(const SafeGoRouter &router, int stack)
{
    return router.pages(stack).last().toMap().value(u"serial"_s).toInt();
}

// A full-window page with unsaved work ("/drive", pushed over the shell's home), guarded.
class LeaveGuardRouterTest : public ::testing::Test
{
protected:
    void guardDrive()
    {
        router.go(u"/"_s);
        ASSERT_TRUE(router.push(u"/drive"_s));
        guarded = topSerial(router, SafeGoRouter::kRootStack);
        router.setLeaveGuard(&owner, guarded, [this] { ++asked; });
    }

    SafeGoRouter router{nullptr, nullptr};
    QObject owner;
    int guarded = 0;
    int asked = 0;
};

struct Way
{
    const char *name;
    std::function<void(SafeGoRouter &)> take;
    QString afterLetGo; // where the held way out leads once the guard lets go
};

TEST_F(LeaveGuardRouterTest, EveryWayThatTakesThePageAwayIsHeldUntilTheGuardLetsGo)
{
    const Way ways[] = {
        {"sidebar to another area", [](SafeGoRouter &r) { r.go(u"/chat"_s); }, u"/chat"_s},
        {"back (arrow, Escape, Alt+Left, mouse)", [](SafeGoRouter &r) { EXPECT_TRUE(r.pop()); },
         u"/"_s},
        {"a shell branch", [](SafeGoRouter &r) { r.goBranch(3); }, u"/people"_s},
        {"a push that becomes go", [](SafeGoRouter &r) { EXPECT_FALSE(r.push(u"/chat"_s)); },
         u"/chat"_s},
        {"the sidebar entry of this area", [](SafeGoRouter &r) { r.goFresh(u"/drive"_s); },
         u"/drive"_s},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        guardDrive();
        asked = 0;
        QSignalSpy changes(&router, &SafeGoRouter::stackChanged);
        way.take(router);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(changes.isEmpty());
        EXPECT_EQ(router.topLocation(), u"/drive"_s);
        EXPECT_EQ(topSerial(router, SafeGoRouter::kRootStack), guarded);
        EXPECT_TRUE(router.isLeavePending());

        // "Lanjut edit": nothing moves, and a later answer cannot run the dropped way out.
        router.cancelLeave();
        router.proceedLeave();
        EXPECT_EQ(router.topLocation(), u"/drive"_s);

        // Asked again and let go: the way out runs as it would have.
        way.take(router);
        EXPECT_EQ(asked, 2);
        router.clearLeaveGuard(&owner);
        router.proceedLeave();
        EXPECT_EQ(router.topLocation(), way.afterLetGo);
        EXPECT_FALSE(router.isLeavePending());
        EXPECT_EQ(asked, 2);
    }
}

TEST_F(LeaveGuardRouterTest, WaysThatKeepThePageAreNotHeldNorAreGoneGuards)
{
    guardDrive();
    // A page on top keeps the guarded page beneath.
    EXPECT_TRUE(router.push(u"/drive/gallery"_s));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.topLocation(), u"/drive"_s);

    // A guard whose page has gone asks nothing.
    QObject stale;
    router.setLeaveGuard(&stale, 9999, [this] { asked += 100; });
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(asked, 1);
    router.clearLeaveGuard(&owner);
    router.proceedLeave();
    EXPECT_EQ(router.topLocation(), u"/"_s);
    EXPECT_EQ(asked, 1);
}

TEST_F(LeaveGuardRouterTest, AHeldWayOutLastsOnlyUntilAnotherNavigationRuns)
{
    guardDrive();
    EXPECT_TRUE(router.pop());
    ASSERT_TRUE(router.isLeavePending());
    // A notification opens a page over the guarded one while the question is open.
    ASSERT_TRUE(router.push(u"/drive/gallery"_s));
    EXPECT_FALSE(router.isLeavePending());
    // A late let-go runs nothing: the held pop would have taken the new page instead.
    router.proceedLeave();
    EXPECT_EQ(router.topLocation(), u"/drive/gallery"_s);
    EXPECT_EQ(router.pages(SafeGoRouter::kRootStack).size(), 3);
}

TEST(LeaveGuardRouter, AGuardsEndRemovesItAndEachGuardedPageAsksInTurn)
{
    SafeGoRouter router(nullptr, nullptr);
    router.go(u"/"_s);
    ASSERT_TRUE(router.push(u"/drive"_s));
    const int lower = topSerial(router, SafeGoRouter::kRootStack);
    ASSERT_TRUE(router.push(u"/drive/gallery"_s));
    const int upper = topSerial(router, SafeGoRouter::kRootStack);
    QStringList asked;
    auto first = std::make_unique<QObject>();
    QObject second;
    router.setLeaveGuard(first.get(), lower, [&] { asked.append(u"lower"_s); });
    router.setLeaveGuard(&second, upper, [&] { asked.append(u"upper"_s); });

    // Leaving both: the top-most asks first, then the one beneath.
    router.go(u"/chat"_s);
    EXPECT_EQ(asked, QStringList{u"upper"_s});
    router.clearLeaveGuard(&second);
    router.proceedLeave();
    EXPECT_EQ(asked, (QStringList{u"upper"_s, u"lower"_s}));
    EXPECT_EQ(router.topLocation(), u"/drive/gallery"_s);

    // The page's guard went with its page: nothing holds the way out any more.
    first.reset();
    router.go(u"/chat"_s);
    EXPECT_EQ(router.topLocation(), u"/chat"_s);
    EXPECT_EQ(asked.size(), 2);
}

// The page on top asks first whichever page got its guard first (the lower one's work changed
// later), also when the upper page is a branch page under a full-window one.
TEST(LeaveGuardRouter, TheTopMostPageAsksFirstWhateverTheOrderOfItsGuard)
{
    SafeGoRouter router(nullptr, nullptr);
    router.go(u"/people"_s);
    ASSERT_TRUE(router.push(u"/people/org"_s));
    const int branchPage = topSerial(router, 3);
    ASSERT_TRUE(router.push(u"/drive"_s));
    const int lower = topSerial(router, SafeGoRouter::kRootStack);
    ASSERT_TRUE(router.push(u"/drive/gallery"_s));
    const int upper = topSerial(router, SafeGoRouter::kRootStack);
    QStringList asked;
    QObject first;
    QObject second;
    QObject third;
    router.setLeaveGuard(&first, upper, [&] { asked.append(u"upper"_s); });
    router.setLeaveGuard(&second, lower, [&] { asked.append(u"lower"_s); });
    router.setLeaveGuard(&third, branchPage, [&] { asked.append(u"branch"_s); });

    router.go(u"/mail"_s); // leaves the shell: every page goes
    EXPECT_EQ(asked, QStringList{u"upper"_s});
    router.clearLeaveGuard(&first);
    router.proceedLeave();
    EXPECT_EQ(asked, (QStringList{u"upper"_s, u"lower"_s}));
    router.clearLeaveGuard(&second);
    router.proceedLeave();
    EXPECT_EQ(asked, (QStringList{u"upper"_s, u"lower"_s, u"branch"_s}));
    router.clearLeaveGuard(&third);
    router.proceedLeave();
    EXPECT_EQ(router.topLocation(), u"/mail"_s);
}

TEST(SafeGoRouterFresh, TheShownPageIsBuiltAgainWhereGoKeepsIt)
{
    SafeGoRouter router(nullptr, nullptr);
    router.go(u"/drive"_s);
    const int before = topSerial(router, SafeGoRouter::kRootStack);
    QSignalSpy changes(&router, &SafeGoRouter::stackChanged);
    router.go(u"/drive"_s);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][1].toInt(), 1); // go keeps the page
    router.goFresh(u"/drive"_s);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][0].toInt(), SafeGoRouter::kRootStack);
    EXPECT_EQ(changes[1][1].toInt(), 0);
    EXPECT_EQ(changes[1][2].toList().size(), 1);
    EXPECT_NE(topSerial(router, SafeGoRouter::kRootStack), before);

    // A shell branch's root page likewise, in its own stack.
    router.go(u"/chat"_s);
    const int chat = topSerial(router, 2);
    changes.clear();
    router.goFresh(u"/chat"_s);
    bool rebuilt = false;
    for (const QList<QVariant> &change : changes) {
        if (change[0].toInt() == 2)
            rebuilt = change[1].toInt() == 0 && change[2].toList().size() == 1;
    }
    EXPECT_TRUE(rebuilt);
    EXPECT_NE(topSerial(router, 2), chat);
    EXPECT_EQ(router.topLocation(), u"/chat"_s);
}

} // namespace
