// The demo's games: the house bot of "Suit Kilat" can be beaten whatever a person keeps to, and
// the running cup's "Main pertandingan" reaches a game of the catalogue in a room that exists.
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_game_rooms.h"
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <QTest>
#include <QWebSocket>

#include <deque>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

// A room socket of the signed-in user, spoken to as the game player does.
class RoomSocket
{
public:
    explicit RoomSocket(const QString &url)
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            m_frames.push_back(Json::parse(text.toStdString()));
        });
        m_socket.open(QUrl(url));
    }
    // Sends a request and waits for the frame that answers it.
    Json ask(Json message)
    {
        message["id"] = ++m_id;
        m_socket.sendTextMessage(QString::fromStdString(message.dump()));
        const int id = m_id;
        return next([id](const Json &f) { return f.value("re", Json()) == Json(id); });
    }
    // The next frame that matches (the others before it are dropped); null after 5 s.
    Json next(const std::function<bool(const Json &)> &match)
    {
        Json found;
        (void)QTest::qWaitFor(
            [&] {
                while (!m_frames.empty()) {
                    Json frame = std::move(m_frames.front());
                    m_frames.pop_front();
                    if (match(frame)) {
                        found = std::move(frame);
                        return true;
                    }
                }
                return false;
            },
            5000);
        return found;
    }
    // One round: the pick relayed, the bot's answered pick (-1 when none came).
    int round(int pick)
    {
        ask({{"t", "relay"}, {"data", {{"pick", pick}}}});
        const Json answer = next([](const Json &f) {
            return f.value("t", "") == "relay" && f.value("from", "").starts_with("bot-");
        });
        return answer.is_object() ? answer["data"].value("pick", -1) : -1;
    }

private:
    QWebSocket m_socket;
    std::deque<Json> m_frames;
    int m_id = 0;
};

class DemoGamesTest : public velto::test::ApiTest
{
protected:
    DemoGamesTest()
        : world(velto::demo::installDemo(backend, QString::fromUtf8(VELTO_DEMO_DATA_DIR)))
    {
        allowSlowAnswers();
        signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    }
    QString socketUrl()
    {
        const Json ticket = await(client->post(u"/games/ws-ticket"_s, Json::object()));
        return QString::fromStdString(ticket.value("url", ""));
    }

    std::shared_ptr<velto::demo::DemoWorld> world;
};

// Matches of first to two wins against the house bot: a player who always shows the same hand,
// and one who goes through the hands in turn (against whom a plain cycle draws every round), each
// win some matches and lose others, and every match ends within a few rounds.
TEST(DemoHouseBot, CanBeBeatenWhateverAPlayerKeepsTo)
{
    const struct
    {
        const char *name;
        std::function<int(int)> pick;
    } players[] = {{"always stone", [](int) { return 0; }},
                   {"always scissors", [](int) { return 1; }},
                   {"always paper", [](int) { return 2; }},
                   {"in turn", [](int r) { return r % 3; }},
                   {"in turn backwards", [](int r) { return (2 - r % 3) % 3; }}};
    for (const auto &player : players) {
        int won = 0, lost = 0, round = 0;
        for (int match = 0; match < 6; ++match) {
            int me = 0, bot = 0, played = 0;
            while (me < 2 && bot < 2) {
                ASSERT_LT(played, 8) << player.name << ": the match does not end";
                const int mine = player.pick(round);
                const int diff = (velto::demo::houseBotPick(round) - mine + 3) % 3;
                me += diff == 1;
                bot += diff == 2;
                ++played;
                ++round;
            }
            (me == 2 ? won : lost) += 1;
        }
        EXPECT_GT(won, 0) << player.name;
        EXPECT_GT(lost, 0) << player.name;
    }
}

// In a room the bot answers each relayed pick with the house bot's picks in order, whatever the
// player showed.
TEST_F(DemoGamesTest, TheBotInARoomAnswersWithItsOwnPicks)
{
    RoomSocket socket(socketUrl());
    ASSERT_TRUE(socket.next([](const Json &f) { return f.value("t", "") == "hello"; }).is_object());
    ASSERT_EQ(socket.ask({{"t", "create"}, {"gameId", "suit"}, {"maxPlayers", 2}})["t"], "room");
    ASSERT_EQ(socket.ask({{"t", "bots"}, {"count", 1}})["room"]["seats"].size(), 2u);
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(socket.round(round), velto::demo::houseBotPick(round)) << round;
}

// Every running tournament the user plays in ("Main pertandingan") plays a game of the catalogue
// that can be installed; the cup's match room exists when the player joins it, with the house
// bot seated against her.
TEST_F(DemoGamesTest, TheRunningCupsMatchIsPlayedInARoomOfACatalogueGame)
{
    const Json list = await(client->get(u"/games/tournaments"_s));
    Json cup;
    int running = 0;
    for (const Json &t : list["tournaments"]) {
        if (t.value("status", "") != "running" || !t.value("joined", false))
            continue;
        ++running;
        const Json module = await(
            client->get(u"/games/modules/"_s + QString::fromStdString(t.value("gameId", "-"))));
        EXPECT_EQ(module["module"]["compatible"], true) << t.value("name", "");
        if (t.value("format", "") == "bracket")
            cup = t;
    }
    EXPECT_EQ(running, 2);
    ASSERT_TRUE(cup.is_object());
    EXPECT_EQ(cup["name"], "Piala Suit Desember");
    const std::string id = cup["id"].get<std::string>();
    const Json detail = await(client->get(u"/games/tournaments/"_s + QString::fromStdString(id)));
    ASSERT_TRUE(detail.contains("myNextMatch"));
    const Json room = await(client->post(
        u"/games/tournaments/"_s + QString::fromStdString(id) + u"/matches/"_s +
            QString::fromStdString(detail["myNextMatch"]["id"].get<std::string>()) + u"/room"_s,
        Json::object()));
    ASSERT_EQ(room["gameId"], "suit");

    RoomSocket socket(socketUrl());
    ASSERT_TRUE(socket.next([](const Json &f) { return f.value("t", "") == "hello"; }).is_object());
    const Json joined = socket.ask({{"t", "join"}, {"code", room["roomCode"]}});
    ASSERT_EQ(joined["t"], "room") << joined.dump();
    EXPECT_EQ(joined["room"]["gameId"], "suit");
    ASSERT_EQ(joined["room"]["seats"].size(), 2u);
    EXPECT_EQ(joined["room"]["seats"][0]["bot"], true);
    EXPECT_GE(socket.round(1), 0) << "the bot plays the match";
}

} // namespace
