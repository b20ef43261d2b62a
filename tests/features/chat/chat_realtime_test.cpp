/*
 * Runs a realtime client through its life against a local WebSocket server: fetching a ticket,
 * opening the socket it names, turning frames into events, and polling while no socket is
 * available. Two kinds of time are at work. The client's timers move only with env.clock.advance,
 * while network traffic needs the real event loop through await or qWaitFor. A test therefore
 * waits until a timer is armed, advances the clock, then waits for the effect. The fixture changes
 * process-wide state and puts it back afterwards.
 */
#include "features/chat/chat_realtime.h"

#include "core/async.h"
#include "core/json_parse.h"
#include "core/network_status.h"
#include "core/random.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_log.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::CallCoordinator;
using velto::chat::ChatRealtime;
using velto::core::AppForeground;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Random values fixed at the middle of their range: no jitter.
class MiddleRandom final : public velto::core::Random
{
public:
    // With this value a reconnect delay equals its nominal length, so tests can look for a timer
    // of exactly 1000 or 2000 ms.
    double uniform() override { return 0.5; }
    QByteArray secureBytes(int count) override { return QByteArray(count, 'r'); }
};

const QString kTicket = u"/chat/ws-ticket"_s;

// Prepares a client that is not yet started, a backend that accepts its socket, and recorders for
// both directions: frames holds what the server received, events what the client raised.
class ChatRealtimeTest : public velto::chat::test::ChatFixture
{
protected:
    ChatRealtimeTest()
    {
        // The global generator now points at a member of this fixture, so the destructor has to
        // unset it before that member goes away.
        velto::core::Random::setInstance(&random);
        ChatRealtime::setPlainSocketsAllowed(true);
        AppForeground::instance().install();
        AppForeground::instance().setForeground(true);
        backend.onJson("GET", u"/chat/api/presence"_s, 200, {{"online", {"u9"}}});
        // Every accepted connection replaces server, so after a reconnect it refers to the newest
        // socket. The frames of all connections are collected in one list.
        backend.onWebSocket(u"/chat/ws"_s, [this](QWebSocket *socket) {
            server = socket;
            QObject::connect(
                socket, &QWebSocket::textMessageReceived, socket,
                [this](const QString &text) { frames.push_back(Json::parse(text.toStdString())); });
        });
        // The backend reports an http address. Only the scheme is swapped, so the socket reaches
        // the same host and port as the requests.
        serveTicket(
            {{"url", backend.address(u"/v1/chat/ws"_s).replace(u"http:"_s, u"ws:"_s).toStdString()},
             {"enabled", true}});
        realtime = std::make_unique<ChatRealtime>(*api);
        QObject::connect(realtime.get(), &ChatRealtime::eventReceived, realtime.get(),
                         [this](const Json &event) { events.push_back(event); });
    }

    // The order matters: the client is stopped and destroyed while its settings and random source
    // are still in place, and only then are the globals restored. The foreground is set again
    // because a test may have ended in the background.
    ~ChatRealtimeTest() override
    {
        await(realtime->stop());
        realtime.reset();
        ChatRealtime::setPlainSocketsAllowed(false);
        velto::core::Random::setInstance(nullptr);
        AppForeground::instance().setForeground(true);
    }

    // Replaces the answer for later ticket requests, so a test can turn success into failure while
    // the client is running.
    void serveTicket(Json ticket, int status = 200)
    {
        backend.onJson("POST", kTicket, status, std::move(ticket));
    }

    // The client can be connected before the handler on the server side has run, so both ends are
    // awaited. A failed ASSERT leaves only this helper, not the test that called it.
    void startConnected()
    {
        await(realtime->start());
        ASSERT_TRUE(realtime->isConnected());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server != nullptr; }, 5000));
    }

    // Poll events are raised by the client itself and hold nothing but the event name, so whole
    // objects can be compared.
    int polls() const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), Json{{"event", "poll"}}));
    }

    MiddleRandom random;
    std::unique_ptr<ChatRealtime> realtime;
    // Becomes null by itself when the socket is deleted. Tests also clear it by hand before a
    // reconnect, so that a non-null value means a new socket.
    QPointer<QWebSocket> server;
    std::vector<Json> frames;
    std::vector<Json> events;
};

// Eight frames are sent and four of them are valid. The broken ones must vanish without an event
// and without closing the socket, and the valid ones must keep their order.
TEST_F(ChatRealtimeTest, ConnectsAcknowledgesMessagesAndKeepsTheOnlineSet)
{
    startConnected();
    await(realtime->start()); // a second start changes nothing
    EXPECT_EQ(backend.count("POST", kTicket), 1);
    EXPECT_FALSE(realtime->isPolling());
    EXPECT_EQ(realtime->online(), QSet<QString>{u"u9"_s});

    server->sendTextMessage(
        uR"({"event":"message","conversationId":"k1","message":{"id":"m1","body":"hai"}})"_s);
    server->sendBinaryMessage(R"({"event":"presence","userId":"u1","online":true})");
    server->sendBinaryMessage("\xff\xfe{}");                             // invalid UTF-8
    server->sendTextMessage(u"[1,2]"_s);                                 // not an object
    server->sendTextMessage(u"{\"event\":"_s);                           // broken JSON
    server->sendTextMessage(uR"({"event":"presence","online":true})"_s); // online without a user
    server->sendTextMessage(uR"({"event":"presence","userId":"u9","online":false})"_s);
    server->sendTextMessage(uR"({"event":"typing","conversationId":"k1","userId":"u1"})"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() >= 4; }, 5000));
    // A bad frame that wrongly raised an event might do so late. The short pause gives it time to
    // spoil the exact count below.
    QTest::qWait(50);

    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "message");
    EXPECT_EQ(events[1]["userId"], "u1");
    EXPECT_EQ(events[2]["userId"], "u9");
    EXPECT_EQ(events[3]["event"], "typing");
    // The set began with u9 from the presence request; u1 came online and u9 went offline, which
    // leaves u1.
    EXPECT_EQ(realtime->online(), QSet<QString>{u"u1"_s});
    EXPECT_TRUE(realtime->isConnected());

    realtime->typing(u"k1"_s, true);
    realtime->callSignal(u"call1"_s, {{"type", "ice"}, {"candidate", {{"candidate", "c"}}}});
    // Only two frames are sent by hand. The first of the three is the delivery receipt the client
    // sent by itself for m1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() == 3; }, 5000));
    EXPECT_EQ(frames[0].dump(), R"({"type":"delivered","messageId":"m1"})");
    EXPECT_EQ(frames[1].dump(), R"({"type":"typing","conversationId":"k1","active":true})");
    EXPECT_EQ(
        frames[2].dump(),
        R"({"type":"call-signal","callId":"call1","signal":{"type":"ice","candidate":{"candidate":"c"}}})");
}

TEST_F(ChatRealtimeTest, ADroppedSocketReconnectsAlongTheBackoffLadderWhilePolling)
{
    startConnected();
    // The ticket answer has to turn bad before the socket drops, or the first retry would simply
    // reconnect.
    serveTicket({{"error", "down"}}, 500);
    server->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isConnected(); }, 5000));
    EXPECT_TRUE(realtime->isPolling());

    // 1, 2, 5, 10, 20, then 30 s (the random factor is fixed at 1.0 here).
    const std::vector<qint64> ladder = {1000, 2000, 5000, 10000, 20000, 30000, 30000};
    // The next delay is armed only after the failed ticket answer has come back over the network.
    // Advancing the clock sooner would move it past a timer that does not exist yet, hence the
    // wait in each round.
    for (const qint64 delay : ladder) {
        const auto armed = [&] {
            const auto pending = env.clock.pendingTimers();
            // The delay is searched for instead of compared with the whole list, because the
            // polling timer is pending at the same time.
            return std::find(pending.begin(), pending.end(), delay) != pending.end();
        };
        ASSERT_TRUE(QTest::qWaitFor(armed, 5000)) << delay;
        const int before = backend.count("POST", kTicket);
        env.clock.advance(std::chrono::milliseconds(delay));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return backend.count("POST", kTicket) == before + 1; }, 5000));
    }
    // One attempt for the dropped socket and one after each of the seven failed tickets make
    // eight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->attempt() == 8; }, 5000));
    // The ladder adds up to 98 s, which has room for 24 polls; the bound of 20 leaves some slack.
    EXPECT_GE(polls(), 20); // every 4 s meanwhile
    EXPECT_TRUE(realtime->isPolling());

    // A success resets the ladder and ends polling.
    serveTicket(
        {{"url", backend.address(u"/v1/chat/ws"_s).replace(u"http:"_s, u"ws:"_s).toStdString()},
         {"enabled", true}});
    env.clock.advance(30s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isConnected(); }, 5000));
    EXPECT_FALSE(realtime->isPolling());
    EXPECT_EQ(realtime->attempt(), 0);
}

// Each round also destroys a client whose slow retry is still waiting for its ticket: the late
// answer must not reach the destroyed client.
TEST_F(ChatRealtimeTest, UnavailableRealtimeFallsBackToPollingWithASlowRetry)
{
    // Each row leaves the client without a usable socket for a different reason: realtime switched
    // off although an address is given, no address, an error status, a plain socket to a host that
    // is not loopback, and a scheme that is not a socket at all.
    const std::vector<std::pair<Json, int>> refusals = {
        {{{"enabled", false}, {"url", "ws://127.0.0.1:1/x"}}, 200},
        {{{"enabled", true}}, 200},
        {{{"error", "tidak ada"}}, 404},
        {{{"error", "gateway"}}, 502},
        // Only a secure socket is accepted from the server, and plain ones only on loopback.
        {{{"enabled", true}, {"url", "ws://10.0.0.8/chat"}}, 200},
        {{{"enabled", true}, {"url", "https://127.0.0.1/chat"}}, 200},
    };
    for (const auto &[ticket, status] : refusals) {
        SCOPED_TRACE(ticket.dump());
        await(realtime->stop());
        realtime = std::make_unique<ChatRealtime>(*api);
        // The earlier connection ended with the replaced client, so the recorder has to be
        // attached again.
        QObject::connect(realtime.get(), &ChatRealtime::eventReceived, realtime.get(),
                         [this](const Json &event) { events.push_back(event); });
        events.clear();
        backend.clearRequests();
        serveTicket(ticket, status);
        await(realtime->start());
        EXPECT_TRUE(realtime->isPollingOnly());
        EXPECT_TRUE(realtime->isPolling());
        env.clock.advance(4s);
        EXPECT_EQ(polls(), 1);
        // Together with the 4 s before, 119 s have passed and there is still only the first ticket
        // request. One more second reaches the 120 s at which the slow retry asks again.
        env.clock.advance(115s);
        EXPECT_EQ(backend.count("POST", kTicket), 1);
        env.clock.advance(1s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("POST", kTicket) == 2; }, 5000));
    }
}

// A wss address is accepted while the setting is off. The setting opens ws for loopback only, so a
// plain address on another host stays refused even when it is on.
TEST_F(ChatRealtimeTest, PlainSocketsNeedTheExplicitSetting)
{
    ChatRealtime::setPlainSocketsAllowed(false);
    EXPECT_FALSE(ChatRealtime::isAcceptableAddress(u"ws://127.0.0.1:80/chat"_s));
    EXPECT_TRUE(ChatRealtime::isAcceptableAddress(u"wss://chat.example/ws?t=1"_s));
    ChatRealtime::setPlainSocketsAllowed(true);
    EXPECT_TRUE(ChatRealtime::isAcceptableAddress(u"ws://127.0.0.1:80/chat"_s));
    EXPECT_FALSE(ChatRealtime::isAcceptableAddress(u"ws://chat.example/ws"_s));
}

TEST_F(ChatRealtimeTest, TheBackgroundPausesAfterFifteenSecondsUnlessACallRuns)
{
    startConnected();
    auto &foreground = AppForeground::instance();
    foreground.setForeground(false);
    env.clock.advance(10s);
    foreground.setForeground(true);
    // The two stretches add up to 20 s, more than the limit, yet the socket stays open: returning
    // to the foreground cancels the countdown.
    env.clock.advance(10s);
    EXPECT_TRUE(realtime->isConnected());

    foreground.setForeground(false);
    env.clock.advance(15s);
    EXPECT_TRUE(realtime->isPaused());
    EXPECT_FALSE(realtime->isConnected());
    EXPECT_FALSE(realtime->isPolling());
    EXPECT_TRUE(realtime->online().isEmpty());
    // Paused means fully idle: no reconnect, poll or other timer may remain armed in the
    // background.
    EXPECT_TRUE(env.clock.pendingTimers().empty());

    events.clear();
    foreground.setForeground(true);
    // The poll is raised within setForeground itself, before the clock moves or a socket exists.
    EXPECT_EQ(polls(), 1);
    const auto pending = env.clock.pendingTimers();
    ASSERT_EQ(pending.size(), 1u);
    // Only the reconnect is pending, and it must be short. The test then advances by the delay it
    // actually found, so it does not depend on the exact figure.
    EXPECT_LT(pending[0], 1200);
    env.clock.advance(std::chrono::milliseconds(pending[0]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isConnected(); }, 5000));

    // A call keeps the socket open in the background; its end starts the 15 seconds.
    CallCoordinator::instance().enter(u"call-1"_s);
    foreground.setForeground(false);
    env.clock.advance(60s);
    EXPECT_TRUE(realtime->isConnected());
    CallCoordinator::instance().leave(u"call-1"_s);
    // The 60 s spent in the background during the call do not count. After the call ends the
    // client is still connected at 14 s and pauses at 15 s.
    env.clock.advance(14s);
    EXPECT_TRUE(realtime->isConnected());
    env.clock.advance(1s);
    EXPECT_TRUE(realtime->isPaused());
}

// A frame nested beyond the parser's limit is dropped like broken JSON (it used to overflow the
// stack when the delivered frame was built); one at the limit still arrives.
TEST_F(ChatRealtimeTest, FramesNestedTooDeeplyAreDroppedAndTheSocketStays)
{
    startConnected();
    const auto nested = [](int depth) {
        // {"event":"message",...,"message":{"id":[[...]]}}: the frame itself and the message
        // are two levels, the rest is the id's arrays.
        const int arrays = depth - 2;
        // For a depth of 5 the id is three arrays inside one another, which together with the two
        // objects makes five levels. The brackets balance, so depth is the only thing wrong with
        // such a frame.
        return uR"({"event":"message","conversationId":"k1","message":{"id":)"_s +
               QString(arrays, u'[') + QString(arrays, u']') + u"}}"_s;
    };
    struct Case
    {
        int depth;
        bool delivered;
    };
    // The first two rows lie on either side of the limit; the third is far beyond it, deep enough
    // to exhaust the stack of a parser that recursed without a bound.
    const std::vector<Case> cases{{velto::core::kMaxJsonDepth, true},
                                  {velto::core::kMaxJsonDepth + 1, false},
                                  {300'000, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        events.clear();
        server->sendTextMessage(nested(c.depth));
        // Acts as a marker. Frames on one socket arrive in order, so once the typing event is seen
        // the nested frame has been dealt with, and the count tells whether it got through: 2
        // events if so, otherwise 1.
        server->sendTextMessage(uR"({"event":"typing","conversationId":"k1","userId":"u1"})"_s);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !events.empty() && events.back()["event"] == "typing"; }, 5000));
        EXPECT_EQ(events.size(), c.delivered ? 2u : 1u);
        EXPECT_TRUE(realtime->isConnected());
    }
}

// | limit                      | bytes     | over it                                  |
// | one incoming frame         | 1 MiB     | socket closed with 1009, reconnect        |
// | one incoming message       | 1 MiB     | socket closed with 1009, reconnect        |
TEST_F(ChatRealtimeTest, AMessageOverTheLimitClosesTheSocketWith1009AndReconnects)
{
    struct Case
    {
        const char *name;
        std::function<void(QWebSocket *)> send;
    };
    // An empty object followed by spaces is still valid JSON, so the size is the only ground for
    // rejecting these messages.
    const QByteArray over(ChatRealtime::kMaxIncomingMessageBytes + 1, ' ');
    const std::vector<Case> cases{
        {"one_frame", [&](QWebSocket *s) { s->sendBinaryMessage("{}" + over); }},
        // Many small frames of one message: each passes, their sum does not.
        {"many_frames",
         [&](QWebSocket *s) {
             // At 64 KiB a frame, the message of 1 MiB and three bytes needs 17 frames, each far
             // below the frame limit.
             s->setOutgoingFrameSize(64 * 1024);
             s->sendBinaryMessage("{}" + over);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startConnected();
        // Shared with the handler, which can outlive this round of the loop. The code is copied
        // out on disconnect, because the socket object may be gone by the time it is checked.
        auto closeCode = std::make_shared<std::optional<int>>();
        QObject::connect(server, &QWebSocket::disconnected, server,
                         [closeCode, s = server.data()] { *closeCode = s->closeCode(); });
        const int tickets = backend.count("POST", kTicket);
        events.clear();
        c.send(server);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isConnected(); }, 10'000));
        // Polling starts as soon as the socket is lost, so a poll event may already be there. The
        // oversized message itself must not have raised one.
        EXPECT_TRUE(events.empty() || events.back() == (Json{{"event", "poll"}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return closeCode->has_value(); }, 5000));
        EXPECT_EQ(**closeCode, QWebSocketProtocol::CloseCodeTooMuchData);
        EXPECT_TRUE(realtime->isPolling());
        // The drop's reconnect: the first step of the back-off ladder.
        server = nullptr;
        env.clock.advance(1s);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return backend.count("POST", kTicket) == tickets + 1; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isConnected(); }, 5000));
        await(realtime->stop());
    }
}

// A server that floods each socket it is given is reconnected to ever later, not every second.
TEST_F(ChatRealtimeTest, RepeatedClosesFor1009ClimbTheBackoffLadder)
{
    const QByteArray over(ChatRealtime::kMaxIncomingMessageBytes + 1, ' ');
    startConnected();
    // Each round does reconnect, yet the next delay still grows from 1 s to 2, 5 and 10 s. If a
    // brief connection put the ladder back to its start, the wait for the 2000 ms timer would
    // fail.
    for (const qint64 delay : {1000, 2000, 5000, 10000}) {
        SCOPED_TRACE(delay);
        const int tickets = backend.count("POST", kTicket);
        server->sendBinaryMessage("{}" + over);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isConnected(); }, 10'000));
        // Cleared so that the wait further down sees the new connection and not the socket that
        // was just closed.
        server = nullptr;
        const auto armed = [&] {
            const auto pending = env.clock.pendingTimers();
            return std::find(pending.begin(), pending.end(), delay) != pending.end();
        };
        ASSERT_TRUE(QTest::qWaitFor(armed, 5000));
        env.clock.advance(std::chrono::milliseconds(delay));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return backend.count("POST", kTicket) == tickets + 1; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server != nullptr; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isConnected(); }, 5000));
    }
}

TEST_F(ChatRealtimeTest, FramesWithoutASocketAreDroppedAndNobodySignedInMeansNoAttempt)
{
    realtime->typing(u"k1"_s, true); // neither sent nor raised
    // With the sign-in gone, start() must finish without requesting a ticket, and it must leave
    // neither polling nor a retry behind.
    await(client->clear());
    await(realtime->start());
    EXPECT_EQ(backend.count("POST", kTicket), 0);
    EXPECT_FALSE(realtime->isPolling());
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

} // namespace

TEST_F(ChatRealtimeTest, AConnectCutShortByStopOrDestructionIgnoresItsLateTicket)
{
    const Json good = {
        {"url", backend.address(u"/v1/chat/ws"_s).replace(u"http:"_s, u"ws:"_s).toStdString()},
        {"enabled", true}};
    // The ticket is good but 150 ms late, which leaves a window to stop or destroy the client
    // while the request is open.
    backend.on("POST", kTicket, [good](const RecordedRequest &, Responder responder) {
        responder.after(150ms, [good](Responder late) { late.json(200, good); });
    });

    // Stopped while the ticket is on its way: the late answer opens no socket, and a new start
    // is not held back by the abandoned one.
    velto::core::detach(realtime->start(), velto::chat::lcChat(), "test start");
    // start() is detached because awaiting it would let it finish. Waiting for the request to
    // reach the backend makes sure that the stop falls in the middle of the connect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("POST", kTicket) == 1; }, 5000));
    await(realtime->stop());
    // Twice the answer's delay in real time, so the late ticket has arrived before the checks run.
    QTest::qWait(300);
    EXPECT_FALSE(realtime->isConnected());
    EXPECT_EQ(server, nullptr);
    await(realtime->start());
    EXPECT_TRUE(realtime->isConnected());
    // Two requests in all: the abandoned one and that of the new start, which had to fetch its own
    // ticket.
    EXPECT_EQ(backend.count("POST", kTicket), 2);

    // Destroyed while the ticket is on its way: the answer arrives to nobody.
    await(realtime->stop());
    realtime = std::make_unique<ChatRealtime>(*api);
    velto::core::detach(realtime->start(), velto::chat::lcChat(), "test start");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("POST", kTicket) == 3; }, 5000));
    // The new client is built before the assignment destroys the old one, whose request is still
    // open. The new one is never started, so the late answer must neither connect it nor reach the
    // destroyed client.
    realtime = std::make_unique<ChatRealtime>(*api);
    QTest::qWait(300);
    EXPECT_FALSE(realtime->isConnected());
}
