/*
 * Checks how incoming calls are raised from the history poll and from pushes, against a fake
 * back-end and a fixture clock moved by hand. Raises land in one string list as
 * conversation/call/type, so order, duplicates and defaults show in a single comparison. The call
 * coordinator decides whether a call opens now or waits for another to end, while the chat socket
 * and the foreground flag decide whether the poll timer runs. Coordinator and flag are
 * process-wide, so what a test changes there has to be put back.
 */
#include "features/chat/incoming_call_watcher.h"

#include "core/network_status.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_realtime.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatRealtime;
using velto::chat::IncomingCallWatcher;
using velto::core::Json;
using velto::test::await;

namespace {

class WatcherTest : public velto::chat::test::ChatFixture
{
protected:
    WatcherTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        realtime = std::make_unique<ChatRealtime>(*api);
        watcher = std::make_unique<IncomingCallWatcher>(*api, *realtime);
        watcher->setOnIncoming([this](const QString &k, const QString &c, const QString &t) {
            raised << k + u'/' + c + u'/' + t;
        });
        // This flag lives in a singleton that outlasts the test. It is set here and again in the
        // destructor, so a test that ends in the background cannot keep the next one from polling.
        velto::core::AppForeground::instance().setForeground(true);
    }
    ~WatcherTest() override { velto::core::AppForeground::instance().setForeground(true); }

    // Ages are counted from the fixture clock, so they stay exact until a test advances it.
    // Qt::ISODate writes whole seconds, and the UTC conversion keeps the machine's time zone out
    // of the text.
    std::string ago(int seconds) const
    {
        return env.clock.now().addSecs(-seconds).toUTC().toString(Qt::ISODate).toStdString();
    }

    // Declared before the watcher that is built from it: members are destroyed in reverse order,
    // so the watcher goes first.
    std::unique_ptr<ChatRealtime> realtime;
    std::unique_ptr<IncomingCallWatcher> watcher;
    QStringList raised;
};

// Of the five calls only c1 qualifies. At 44 seconds it is still fresh, while c2 at 45 seconds is
// already too old; c3 is answered, c4 rings for someone else, and c5 has a start time that cannot
// be read as a date.
TEST_F(WatcherTest, HistoryPollRaisesRingingCallsForMeOnce)
{
    backend.onJson("GET", u"/chat/api/calls/history"_s, 200,
                   {{"calls",
                     {{{"id", "c1"},
                       {"conversationId", "k1"},
                       {"status", "ringing"},
                       {"targetId", "me"},
                       {"startedAt", ago(44)},
                       {"type", "video"}},
                      {{"id", "c2"},
                       {"conversationId", "k1"},
                       {"status", "ringing"},
                       {"targetId", "me"},
                       {"startedAt", ago(45)}},
                      {{"id", "c3"},
                       {"conversationId", "k1"},
                       {"status", "answered"},
                       {"targetId", "me"},
                       {"startedAt", ago(1)}},
                      {{"id", "c4"},
                       {"conversationId", "k1"},
                       {"status", "ringing"},
                       {"targetId", "other"},
                       {"startedAt", ago(1)}},
                      {{"id", "c5"},
                       {"conversationId", "k1"},
                       {"status", "ringing"},
                       {"targetId", "me"},
                       {"startedAt", "kemarin"}}}}});
    // Both checks get the same answer, so the second one must know that c1 has been raised
    // already.
    await(watcher->check());
    await(watcher->check());
    EXPECT_EQ(raised, QStringList{u"k1/c1/video"_s});

    // The socket's event and a push of the same call raise nothing more.
    watcher->raiseFromPush({{"type", "call"}, {"conversationId", "k1"}, {"callId", "c1"}});
    EXPECT_EQ(raised.size(), 1);
}

// A call that rings during another call is not opened over it, and not forgotten either: once
// the call on screen is over it opens if it still rings.
TEST_F(WatcherTest, ACallThatRangDuringAnotherOpensAfterItIfStillRinging)
{
    auto &coordinator = velto::chat::CallCoordinator::instance();
    backend.onJson("GET", u"/chat/api/calls/c7"_s, 200, {{"call", {{"status", "ringing"}}}});
    backend.onJson("GET", u"/chat/api/calls/c8"_s, 200, {{"call", {{"status", "missed"}}}});
    watcher->start();
    coordinator.enter(u"c6"_s);
    // Checked in the order they rang: the missed one first, so the ringing one comes last.
    watcher->raiseFromPush(
        {{"type", "call"}, {"conversationId", "k8"}, {"callId", "c8"}, {"callType", "video"}});
    watcher->raiseFromPush({{"type", "call"}, {"conversationId", "k7"}, {"callId", "c7"}});
    EXPECT_TRUE(raised.isEmpty());

    coordinator.leave(u"c6"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !raised.isEmpty(); }));
    EXPECT_EQ(backend.count("GET", u"/chat/api/calls/c8"_s), 1);
    // The push for c7 carried no callType, so the raised text shows the default, audio.
    EXPECT_EQ(raised, QStringList{u"k7/c7/audio"_s});

    // Raised once: a later push of the same call changes nothing.
    watcher->raiseFromPush({{"type", "call"}, {"conversationId", "k7"}, {"callId", "c7"}});
    EXPECT_EQ(raised.size(), 1);
    watcher->stop();
}

TEST_F(WatcherTest, ThePollRunsEveryFiveSecondsOnlyInTheForeground)
{
    backend.onJson("GET", u"/chat/api/calls/history"_s, 200, {{"calls", Json::array()}});
    watcher->start();
    EXPECT_TRUE(watcher->isPolling());
    env.clock.advance(5s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("GET", u"/chat/api/calls/history"_s) == 1; }, 5000));
    velto::core::AppForeground::instance().setForeground(false);
    EXPECT_FALSE(watcher->isPolling());
    velto::core::AppForeground::instance().setForeground(true);
    EXPECT_TRUE(watcher->isPolling());
    watcher->stop();
    EXPECT_FALSE(watcher->isPolling());

    // Signed out: the poll asks nothing.
    await(client->clear());
    await(watcher->check());
    // Still the one request from the five-second tick: the check after sign-out added none.
    EXPECT_EQ(backend.count("GET", u"/chat/api/calls/history"_s), 1);
}

TEST_F(WatcherTest, NoPollTimerRunsWhileTheSocketIsOpen)
{
    // The fake back-end speaks ws, not wss, so the socket opens only with this static switch on;
    // it is turned off again at the end for the tests that follow.
    ChatRealtime::setPlainSocketsAllowed(true);
    QPointer<QWebSocket> server;
    backend.onWebSocket(u"/chat/ws"_s, [&server](QWebSocket *socket) { server = socket; });
    backend.onJson("GET", u"/chat/api/presence"_s, 200, {{"online", Json::array()}});
    backend.onJson(
        "POST", u"/chat/ws-ticket"_s, 200,
        {{"url", backend.address(u"/v1/chat/ws"_s).replace(u"http:"_s, u"ws:"_s).toStdString()},
         {"enabled", true}});
    watcher->start();
    EXPECT_TRUE(watcher->isPolling());
    await(realtime->start());
    ASSERT_TRUE(realtime->isConnected());
    EXPECT_FALSE(watcher->isPolling());
    // Thirty seconds would be six ticks of the five-second poll, so a count of zero shows that the
    // timer is stopped rather than just slow.
    env.clock.advance(30s);
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.count("GET", u"/chat/api/calls/history"_s), 0);

    // The socket drops: the history poll takes over until it is back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.isNull(); }, 5000));
    server->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isConnected(); }, 5000));
    EXPECT_TRUE(watcher->isPolling());
    await(realtime->stop());
    ChatRealtime::setPlainSocketsAllowed(false);
}

} // namespace
