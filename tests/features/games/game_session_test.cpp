/*
 * Drives a GameSession against a fake back-end that hands out the ticket and a local web socket
 * that plays the room server, with time in the test's hands. Requests run as background
 * coroutines; the server side collects their frames, and a test answers by copying a frame's "id"
 * into "re". What the session reports by itself lands in an event list. Timeouts, pings and
 * reconnects come due when a test advances the clock, while network steps are waited for, so a
 * test first waits for a frame or socket and then answers it.
 */
#include "core/random.h"
#include "features/games/game_session.h"
#include "tests/features/games/games_world.h"
#include "tests/support/manual_clock.h"
#include "tests/support/wait.h"

#include <QWebSocket>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::games::GameRequestError;
using velto::games::GameSession;

namespace {

// Jitter fixed at its lowest value, so that the delays are the base delays.
class NoJitter final : public velto::core::Random
{
public:
    double uniform() override { return 0.0; }
    QByteArray secureBytes(int count) override { return QByteArray(count, 'r'); }
};

// What became of one request started in the background.
struct Outcome
{
    // Set last, after the reply or the error, so a test that has waited for it can read either
    // one.
    bool done = false;
    Json reply;
    std::optional<GameRequestError> error;
};

// The coroutine starts at once and runs to its first real wait before the caller goes on. It holds
// references to the session and the outcome, so both must outlive it; the message is taken by
// value because callers pass temporaries.
QCoro::Task<> requestInto(GameSession &session, Json message, Outcome &outcome,
                          std::chrono::milliseconds timeout = GameSession::kRequestTimeout)
{
    try {
        outcome.reply = co_await session.request(std::move(message), timeout);
    } catch (const GameRequestError &e) {
        outcome.error = e;
    } catch (const std::exception &) {
        // Any other exception becomes the code "other", so a test expecting "timeout" or "offline"
        // fails on the code instead of waiting for an outcome that never gets done.
        outcome.error = GameRequestError(u"other"_s, QString());
    }
    outcome.done = true;
}

// The room server: every socket the session opens, and every frame it sent, decoded.
class GameSessionTest : public velto::test::GamesWorld
{
protected:
    GameSessionTest()
    {
        velto::core::Random::setInstance(&random);
        backend.on("POST", u"/games/ws-ticket"_s,
                   [this](const velto::test::RecordedRequest &, velto::test::Responder r) {
                       QString url = backend.address(u"/v1/games/ws?ticket=t1"_s);
                       url.replace(0, 4, u"ws"_s);
                       r.json(200, {{"url", url.toStdString()}});
                   });
        backend.onWebSocket(u"/games/ws"_s, [this](QWebSocket *socket) {
            sockets.push_back(socket);
            if (disposeOnAccept)
                velto::test::await(session.dispose());
            // The socket is also the context object, so the handler goes away with it. Frames of
            // successive connections share one list; a test that reconnects clears it or filters
            // by type.
            QObject::connect(
                socket, &QWebSocket::textMessageReceived, socket,
                [this](const QString &text) { frames.push_back(Json::parse(text.toStdString())); });
        });
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the object it
    // points to still exists.
    ~GameSessionTest() override { velto::core::Random::setInstance(nullptr); }

    // Answers on the newest connection, so a socket must have been accepted before. Without "re"
    // the same call sends a message that belongs to no request.
    void reply(const Json &message) const
    {
        sockets.back()->sendTextMessage(QString::fromStdString(message.dump()));
    }
    // Returns copies in order of arrival, which stay valid when the frame list is cleared. A frame
    // without "t" counts as having an empty type.
    [[nodiscard]] std::vector<Json> framesOfType(const char *type) const
    {
        std::vector<Json> found;
        for (const Json &frame : frames)
            if (frame.value("t", "") == type)
                found.push_back(frame);
        return found;
    }
    [[nodiscard]] std::vector<QString> statuses() const
    {
        std::vector<QString> found;
        for (const auto &[type, payload] : events)
            if (type == u"connection")
                found.push_back(QString::fromStdString(payload["status"].get<std::string>()));
        return found;
    }
    // Opens the connection and enters room "ABC123".
    void enterRoom()
    {
        // Leaves a known start: the frame list is empty, so the test's next frame is at index 0,
        // but the "online" and "room" events stay in the event list. A failed assertion here ends
        // only this helper, not the calling test.
        Outcome joined;
        auto task = requestInto(session, {{"t", "join"}, {"code", "ABC123"}}, joined);
        ASSERT_EVENTUALLY_EQ(frames.size(), 1u);
        reply({{"t", "room"}, {"re", frames[0]["id"]}, {"room", {{"code", "ABC123"}}}});
        ASSERT_EVENTUALLY_TRUE(joined.done);
        frames.clear();
    }

    // Read when the server accepts a socket, so it must be set before the first request.
    bool disposeOnAccept = false;
    velto::test::ScopedManualClock time;
    NoJitter random;
    // The pointers turn null when their socket is deleted, which a test may take as a sign of
    // closing.
    std::vector<QPointer<QWebSocket>> sockets;
    std::vector<Json> frames;
    std::vector<std::pair<QString, Json>> events;
    // Declared last and so destroyed first: its callback writes to the event list, which must
    // still exist while the session goes down.
    GameSession session{
        [this](const QString &type, const Json &payload) { events.emplace_back(type, payload); }};
};

TEST_F(GameSessionTest, ConcurrentRequestsShareOneConnectionAndTakeTheirOwnReplies)
{
    Outcome join;
    Outcome state;
    auto first = requestInto(session, {{"t", "join"}, {"code", "ABC123"}}, join);
    // No event loop runs between the two calls, so the second request meets a connection that is
    // still being opened and has to wait for it instead of asking for a second ticket.
    auto second = requestInto(session, {{"t", "state"}, {"state", {{"n", 1}}}}, state);
    ASSERT_EVENTUALLY_EQ(frames.size(), 2u);
    EXPECT_EQ(sockets.size(), 1u);
    EXPECT_EQ(backend.count("POST", u"/games/ws-ticket"_s), 1);
    EXPECT_EQ(frames[0]["id"], 1);
    EXPECT_EQ(frames[1]["id"], 2);

    // Replies out of order; the "state" reply is also an event, without "t" and "re".
    reply({{"t", "state"}, {"re", 2}, {"version", 7}});
    reply({{"t", "room"}, {"re", 1}, {"room", {{"code", "ABC123"}, {"visibility", "public"}}}});
    ASSERT_EVENTUALLY_TRUE(join.done && state.done);
    EXPECT_EQ(state.reply["version"], 7);
    EXPECT_EQ(join.reply["room"]["code"], "ABC123");
    EXPECT_EQ(session.roomCode(), u"ABC123"_s);
    EXPECT_EQ(session.status(), u"online"_s);
    // The order is that of the replies, not of the requests. The "room" event carries the inner
    // object alone, while "state" keeps its remaining fields as they are.
    const std::vector<std::pair<QString, Json>> expected{
        {u"connection"_s, {{"status", "online"}}},
        {u"state"_s, {{"version", 7}}},
        {u"room"_s, {{"code", "ABC123"}, {"visibility", "public"}}}};
    EXPECT_EQ(events, expected);
}

TEST_F(GameSessionTest, ServerErrorsFailTheirRequestOrBecomeAnEvent)
{
    Outcome refused;
    auto task = requestInto(session, {{"t", "join"}, {"code", "FULL01"}}, refused);
    ASSERT_EVENTUALLY_EQ(frames.size(), 1u);
    reply({{"t", "error"},
           {"re", 1},
           {"code", "full"},
           {"message", "Room penuh."},
           {"room", {{"code", "FULL01"}}}});
    // Without "re" the error belongs to no request and becomes an event.
    reply({{"t", "error"}, {"code", "kicked"}, {"message", "Kamu dikeluarkan."}, {"extra", 1}});
    // No request has the id 99, yet the message is not lost: it comes out as an event.
    reply({{"t", "relay"}, {"re", 99}, {"data", {{"pick", 2}}}});
    // Not JSON, not an object: ignored whole.
    sockets.back()->sendTextMessage(u"{nope"_s);
    sockets.back()->sendTextMessage(u"[1,2]"_s);
    // The three events are "online", the kicked error and the relay; the error that answered
    // request 1 adds none.
    ASSERT_EVENTUALLY_TRUE(refused.done && events.size() == 3u);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code(), u"full"_s);
    EXPECT_EQ(refused.error->message(), u"Room penuh."_s);
    ASSERT_TRUE(refused.error->room());
    EXPECT_EQ(*refused.error->room(), Json({{"code", "FULL01"}}));
    // The error names a room, but a refused join does not enter it.
    EXPECT_FALSE(session.roomCode());
    // Only the code and the message are passed on; "extra" is dropped.
    EXPECT_EQ(events[1], std::make_pair(u"error"_s, Json{{"code", "kicked"},
                                                         {"message", "Kamu dikeluarkan."}}));
    EXPECT_EQ(events[2], std::make_pair(u"relay"_s, Json{{"data", {{"pick", 2}}}}));

    // An error without its own texts takes the defaults.
    Outcome bare;
    auto again = requestInto(session, {{"t", "bots"}, {"count", 1}}, bare);
    ASSERT_EVENTUALLY_EQ(frames.size(), 2u);
    reply({{"t", "error"}, {"re", 2}});
    ASSERT_EVENTUALLY_TRUE(bare.done);
    EXPECT_EQ(bare.error->code(), u"error"_s);
    EXPECT_EQ(bare.error->message(), u"Permintaan gagal."_s);
    EXPECT_FALSE(bare.error->room());
}

TEST_F(GameSessionTest, AReplyAfterTheTimeOutIsOnlyAnEvent)
{
    enterRoom();
    Outcome late;
    auto task = requestInto(session, {{"t", "start"}, {"state", nullptr}, {"turn", 0}}, late, 3s);
    ASSERT_EVENTUALLY_EQ(frames.size(), 1u);
    // Three seconds end the request but stay short of the first ping at 25 seconds.
    time.clock.advance(3s);
    ASSERT_EVENTUALLY_TRUE(late.done);
    EXPECT_EQ(late.error->code(), u"timeout"_s);
    EXPECT_EQ(late.error->message(), u"Server tidak menjawab. Coba lagi."_s);
    reply({{"t", "state"}, {"re", frames[0]["id"]}, {"version", 1}});
    // No "state" event came before this one, so the wait cannot be met by an older event.
    ASSERT_EVENTUALLY_EQ(events.back().first, u"state"_s);
}

TEST_F(GameSessionTest, PingsEveryTwentyFiveSecondsWithoutAnId)
{
    enterRoom();
    // Two steps show that the ping repeats and is not a single shot.
    time.clock.advance(25s);
    time.clock.advance(25s);
    ASSERT_EVENTUALLY_EQ(framesOfType("ping").size(), 2u);
    // The whole frame is compared, so an added "id" would fail here.
    EXPECT_EQ(frames[0], Json({{"t", "ping"}}));
}

TEST_F(GameSessionTest, ALostConnectionFailsTheWaitersBacksOffAndJoinsTheRoomAgain)
{
    enterRoom();
    Outcome first;
    Outcome second;
    auto a = requestInto(session, {{"t", "relay"}, {"data", 1}, {"to", nullptr}}, first);
    auto b = requestInto(session, {{"t", "relay"}, {"data", 2}, {"to", nullptr}}, second);
    ASSERT_EVENTUALLY_EQ(frames.size(), 2u);

    // The server is gone: nothing answers the ticket while the connection is down.
    backend.onJson("POST", u"/games/ws-ticket"_s, 503, {{"error", "down"}});
    sockets.back()->close();
    ASSERT_EVENTUALLY_TRUE(first.done && second.done);
    for (const Outcome *outcome : {&first, &second}) {
        EXPECT_EQ(outcome->error->code(), u"offline"_s);
        EXPECT_EQ(outcome->error->message(), u"Koneksi terputus. Menyambung ulang…"_s);
    }
    EXPECT_EQ(session.status(), u"reconnecting"_s);
    // The code outlives the connection; it is what the later re-join sends.
    EXPECT_EQ(session.roomCode(), u"ABC123"_s);

    // Each failed attempt schedules the next with a longer delay, up to fifteen seconds.
    std::vector<qint64> delays;
    for (int attempt = 0; attempt < 7; ++attempt) {
        // Only the reconnect timer runs: the ping stopped with the connection.
        ASSERT_EVENTUALLY_EQ(time.clock.pendingTimers().size(), 1u);
        delays.push_back(time.clock.pendingTimers().front());
        // Counted before the clock moves, because advancing it may start the attempt at once.
        const int tickets = backend.count("POST", u"/games/ws-ticket"_s);
        time.clock.advance(std::chrono::milliseconds(delays.back()));
        ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/games/ws-ticket"_s), tickets + 1);
    }
    // 800 doubles five times at most on paper: after 12800 comes 25600, which is cut to 15000 and
    // stays there.
    EXPECT_EQ(delays, (std::vector<qint64>{800, 1600, 3200, 6400, 12800, 15000, 15000}));
    // Seven failed attempts leave a single "offline", not one for each.
    EXPECT_EQ(statuses(), (std::vector<QString>{u"online"_s, u"reconnecting"_s, u"offline"_s}));

    // The server returns: the next attempt opens, resets the count and joins the room again.
    backend.on("POST", u"/games/ws-ticket"_s,
               [this](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   QString url = backend.address(u"/v1/games/ws?ticket=t2"_s);
                   url.replace(0, 4, u"ws"_s);
                   r.json(200, {{"url", url.toStdString()}});
               });
    frames.clear();
    ASSERT_EVENTUALLY_EQ(time.clock.pendingTimers(), std::vector<qint64>{15000});
    time.clock.advance(15000ms);
    // The test sends no request here, so this join can only come from the session itself.
    ASSERT_EVENTUALLY_EQ(framesOfType("join").size(), 1u);
    EXPECT_EQ(framesOfType("join")[0]["code"], "ABC123");
    EXPECT_EQ(sockets.size(), 2u);
    EXPECT_EQ(session.status(), u"online"_s);
}

// With the connection back, a refused re-join is left there: the game has heard "online" and
// no room end is made up for it; only the server's own "closed" ends the room.
TEST_F(GameSessionTest, ARefusedRejoinIsLeftToTheGame)
{
    enterRoom();
    sockets.back()->close();
    ASSERT_EVENTUALLY_EQ(session.status(), u"reconnecting"_s);
    time.clock.advance(800ms);
    ASSERT_EVENTUALLY_EQ(framesOfType("join").size(), 1u);
    // Taken before the refusal is sent, so the loop below looks only at what came after it.
    const std::size_t before = events.size();
    reply({{"t", "error"},
           {"re", framesOfType("join")[0]["id"]},
           {"code", "not_found"},
           {"message", "Room sudah ditutup."}});
    // The answer is taken (no request waits any more) and nothing follows it.
    ASSERT_EVENTUALLY_TRUE(time.clock.pendingTimers().size() == 1u);
    // The one timer left is the ping's; while the re-join was waiting, its timeout was a second
    // one.
    for (std::size_t i = before; i < events.size(); ++i)
        EXPECT_NE(events[i].first, u"closed"_s);
    EXPECT_EQ(session.roomCode(), u"ABC123"_s);
    EXPECT_EQ(session.status(), u"online"_s);
    EXPECT_EQ(framesOfType("join").size(), 1u);

    reply({{"t", "closed"}, {"reason", "expired"}});
    ASSERT_EVENTUALLY_TRUE(!session.roomCode());
    EXPECT_EQ(events.back(), std::make_pair(u"closed"_s, Json{{"reason", "expired"}}));
}

TEST_F(GameSessionTest, AfterClosedOrLeaveNoRoomIsJoinedAgain)
{
    enterRoom();
    reply({{"t", "closed"}, {"reason", "host_left"}});
    ASSERT_EVENTUALLY_TRUE(!session.roomCode());
    EXPECT_EQ(events.back(), std::make_pair(u"closed"_s, Json{{"reason", "host_left"}}));
    // leave without a room sends nothing.
    velto::test::await(session.leave());
    // A lost connection is what would bring a re-join, had the code been kept.
    sockets.back()->close();
    ASSERT_EVENTUALLY_EQ(session.status(), u"reconnecting"_s);
    time.clock.advance(800ms);
    ASSERT_EVENTUALLY_EQ(session.status(), u"online"_s);
    EXPECT_EQ(sockets.size(), 2u);
    // Covers both cases at once: no frame from the leave without a room, and no join on the new
    // connection.
    EXPECT_TRUE(frames.empty());
}

TEST_F(GameSessionTest, DisposingDuringTheOpenClosesTheNewConnectionSilently)
{
    // The server takes the connection while the client is still waiting for its handshake.
    disposeOnAccept = true;
    Outcome outcome;
    auto task = requestInto(session, {{"t", "join"}, {"code", "ABC123"}}, outcome, 2s);
    ASSERT_EVENTUALLY_EQ(sockets.size(), 1u);
    ASSERT_EVENTUALLY_TRUE(!sockets.back() ||
                           sockets.back()->state() == QAbstractSocket::UnconnectedState);
    // Not even "online" is reported, although the server had accepted the socket.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(frames.empty());
    // The waiting request ends by its own timeout, as the code below shows, and not with an
    // "offline" error.
    time.clock.advance(2s);
    ASSERT_EVENTUALLY_TRUE(outcome.done);
    EXPECT_EQ(outcome.error->code(), u"timeout"_s);
}

TEST(GameSessionDelays, BaseDelayDoublesToItsCeiling)
{
    // Attempts count from 0: 800 · 2^4 is 12800, and 800 · 2^5 would be 25600, so the ceiling
    // applies. Attempt 40 checks that a long outage neither overflows nor wraps to a short delay.
    const std::vector<std::pair<int, qint64>> table{{0, 800},   {1, 1600},  {4, 12800},
                                                    {5, 15000}, {6, 15000}, {40, 15000}};
    for (const auto &[attempt, ms] : table)
        EXPECT_EQ(GameSession::baseDelay(attempt).count(), ms) << attempt;
}

} // namespace
