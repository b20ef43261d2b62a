/*
 * Checks that a call is entered, left and accepted by id, and that a push raises a call at most
 * once. The first test uses its own CallCoordinator, while the second works on the shared
 * coordinator and watcher, so it must undo what it sets there.
 */
#include "features/chat/call_coordinator.h"
#include "features/chat/incoming_call_watcher.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::CallCoordinator;
using velto::chat::IncomingCallWatcher;
using velto::core::Json;

namespace {

TEST(CallCoordinator, EnterLeaveAndAccept)
{
    CallCoordinator calls;
    calls.enter(std::nullopt);
    EXPECT_TRUE(calls.isActive());
    calls.leave(std::nullopt);
    EXPECT_FALSE(calls.isActive());

    calls.enter(u"c1"_s);
    // Leaving with another id must not end the active call: c1 stays.
    calls.leave(u"c2"_s);
    EXPECT_TRUE(calls.isActive());
    EXPECT_EQ(calls.activeId(), u"c1"_s);

    QStringList requested;
    QObject::connect(&calls, &CallCoordinator::acceptRequested,
                     [&](const QString &id) { requested << id; });
    EXPECT_TRUE(calls.markAccepted(u"c1"_s));
    // With c1 active, accepting c9 returns false and emits nothing, yet c9 is remembered as
    // accepted.
    EXPECT_FALSE(calls.markAccepted(u"c9"_s));
    EXPECT_EQ(requested, QStringList{u"c1"_s});
    EXPECT_TRUE(calls.isAccepted(u"c9"_s));
}

TEST(IncomingCallWatcher, RaisesEachCallOnceAndSkipsCallsOnScreen)
{
    auto &watcher = IncomingCallWatcher::instance();
    QStringList raised;
    watcher.setOnIncoming(
        [&](const QString &conversation, const QString &call, const QString &type) {
            raised << conversation + u'/' + call + u'/' + type;
        });
    watcher.raiseFromPush({{"type", "call"}, {"conversationId", "k1"}, {"callId", "p1"}});
    watcher.raiseFromPush({{"type", "call"}, {"conversationId", "k1"}, {"callId", "p1"}});
    watcher.raiseFromPush({{"type", "chat"}, {"conversationId", "k1"}, {"callId", "p2"}});
    // Without a conversationId there is nothing to open, so p3 is dropped.
    watcher.raiseFromPush({{"type", "call"}, {"callId", "p3"}});
    watcher.markHandled(u"p4"_s);
    watcher.raiseFromPush({{"type", "call"}, {"conversationId", "k1"}, {"callId", "p4"}});
    CallCoordinator::instance().enter(u"p5"_s);
    watcher.raiseFromPush({{"type", "call"}, {"conversationId", "k1"}, {"callId", "p5"}});
    CallCoordinator::instance().leave(u"p5"_s);
    watcher.raiseFromPush(
        {{"type", "call"}, {"conversationId", "k2"}, {"callId", "p6"}, {"callType", "video"}});
    // A push without callType counts as audio, as p1 shows.
    EXPECT_EQ(raised, (QStringList{u"k1/p1/audio"_s, u"k2/p6/video"_s}));
    // The callback refers to the local list, and the shared watcher outlives it.
    watcher.setOnIncoming({});
}

} // namespace
