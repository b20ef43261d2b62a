// The game room's relayed frames (run by hand: build/bin/game_room_bench): two players of one
// game in one room, each with the program's own game host (its script bridge and room session),
// against a room server on the loopback address that relays as the real one does. Each
// iteration is one frame of game state (about 1.4 KB: twenty pieces with their place and speed),
// or three at once, that the first player's page hands to its bridge as "relay"; timed to the
// script that brings the last of them to the second player's page, and to the first player's
// acknowledgement.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/games/game_bridge.h"
#include "features/games/game_host_state.h"
#include "features/games/games_api.h"
#include "features/games/games_store.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/games_bench_world.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// Runs the event loop until done() holds, at most five seconds; false when it never did.
template <class Done>
bool runUntil(Done done)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(5000);
    while (!done() && limit.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// The room server: a "join" puts the socket in room ABC123 and answers with the room; a "relay"
// is acknowledged to its sender and handed to every other player of the room, as the server's
// own relay message ("from" the sender's seat, "data" as sent).
struct RoomServer
{
    QTcpServer tcp;
    QWebSocketServer server{u"room"_s, QWebSocketServer::NonSecureMode};
    std::vector<QWebSocket *> players;

    RoomServer()
    {
        tcp.listen(QHostAddress::LocalHost, 0);
        // A room server sends each small frame at once, as a game's traffic needs: held back
        // for the acknowledgement of the one before (the socket's default), one frame in
        // fifteen waited the peer's 40 ms delayed acknowledgement here.
        QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [this] {
            while (QTcpSocket *socket = tcp.nextPendingConnection()) {
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                server.handleConnection(socket);
            }
        });
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] {
            while (QWebSocket *socket = server.nextPendingConnection())
                take(socket);
        });
    }
    [[nodiscard]] std::string url() const
    {
        return "ws://127.0.0.1:" + std::to_string(tcp.serverPort()) + "/games/ws?ticket=t1";
    }

    void take(QWebSocket *socket)
    {

        QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                         [this, socket](const QString &text) { onFrame(socket, text); });
    }
    void onFrame(QWebSocket *socket, const QString &text)
    {
        const Json message = Json::parse(text.toStdString(), nullptr, false);
        if (!message.is_object())
            return;
        const std::string type = message.value("t", "");
        const auto send = [](QWebSocket *to, const Json &out) {
            to->sendTextMessage(QString::fromStdString(out.dump()));
        };
        if (type == "join") {
            if (std::find(players.begin(), players.end(), socket) == players.end())
                players.push_back(socket);
            Json seats = Json::array();
            for (size_t i = 0; i < players.size(); ++i)
                seats.push_back({{"seat", i}, {"name", "Pemain " + std::to_string(i + 1)}});
            send(socket, {{"t", "room"},
                          {"re", message["id"]},
                          {"room", {{"code", "ABC123"}, {"players", seats}}}});
        } else if (type == "relay") {
            const auto seat = std::find(players.begin(), players.end(), socket) - players.begin();
            send(socket, {{"t", "ok"}, {"re", message["id"]}});
            for (QWebSocket *other : players)
                if (other != socket)
                    send(other, {{"t", "relay"}, {"from", seat}, {"data", message["data"]}});
        }
    }
};

struct World : GamesBenchWorld
{
    RoomServer rooms;

    World()
    {
        backend.on("POST", u"/games/ws-ticket"_s,
                   [this](const velto::test::RecordedRequest &, velto::test::Responder r) {
                       r.json(200, {{"url", rooms.url()}});
                   });
        velto::games::InstalledGame game;
        game.id = u"quiz"_s;
        game.name = u"Kuis"_s;
        game.version = u"1.0.0"_s;
        game.multiplayer = true;
        game.minPlayers = 2;
        game.maxPlayers = 4;
        install(std::move(game), "<html><body></body></html>");
    }
};

// One player: the game host as the player screen makes it, its page on the game's own origin.
struct Player
{
    velto::games::GameHostState host;
    int nextCall = 1;
    // The answers to this page's calls by number, and the relayed frames that reached it.
    std::vector<int> answered;
    int relaysIn = 0;

    Player()
    {
        host.setGameId(u"quiz"_s);
        host.setPageUrl(host.startUrl());
        QObject::connect(&host.bridge(), &velto::games::GameBridge::answered, &host,
                         [this](int id, const QString &) { answered.push_back(id); });
        QObject::connect(&host, &velto::games::GameHostState::runScript, &host,
                         [this](const QString &script) {
                             if (script.contains(u"_emit(\"relay\""_s))
                                 ++relaysIn;
                         });
    }
    // The page's call of op with args; its number.
    int call(const char *op, const Json &args)
    {
        const int id = nextCall++;
        host.bridge().call(id, QString::fromStdString(Json{{"op", op}, {"args", args}}.dump()));
        return id;
    }
    bool wasAnswered(int id) const
    {
        return std::find(answered.begin(), answered.end(), id) != answered.end();
    }
};

// A frame of a game's state: twenty pieces with their place, speed and turn.
Json stateFrame(int tick)
{
    Json pieces = Json::array();
    for (int i = 0; i < 20; ++i)
        pieces.push_back({{"id", "p" + std::to_string(i)},
                          {"x", (tick * 3 + i * 41) % 1280},
                          {"y", (tick * 2 + i * 29) % 800},
                          {"vx", 1.5 + i * 0.1},
                          {"vy", -0.75 + i * 0.05},
                          {"angle", (tick + i) % 360}});
    return {{"tick", tick}, {"pieces", pieces}};
}

// One for the whole run: the program's API client keeps the first back-end's address.
World &world()
{
    static World made;
    return made;
}

void BM_GameRoomRelayFrame(benchmark::State &state)
{
    // A fresh room of two for each run.
    RoomServer &rooms = world().rooms;
    rooms.players.clear();
    Player first;
    Player second;
    const int joinA = first.call("joinRoom", {{"code", "ABC123"}});
    if (!runUntil([&] { return first.wasAnswered(joinA); })) {
        state.SkipWithError("the first player did not join");
        return;
    }
    const int joinB = second.call("joinRoom", {{"code", "ABC123"}});
    if (!runUntil([&] { return second.wasAnswered(joinB); }) || rooms.players.size() != 2) {
        state.SkipWithError("the second player did not join");
        return;
    }
    const std::string frameBytes = stateFrame(0).dump();
    std::vector<double> toPeer;
    std::vector<double> acked;
    int tick = 0;
    const int burst = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const int before = second.relaysIn;
        QElapsedTimer clock;
        clock.start();
        int id = 0;
        for (int i = 0; i < burst; ++i)
            id = first.call("relay", {{"data", stateFrame(++tick)}, {"to", nullptr}});
        double peerMs = -1;
        double ackMs = -1;
        const bool done = runUntil([&] {
            if (peerMs < 0 && second.relaysIn >= before + burst)
                peerMs = double(clock.nsecsElapsed()) / 1e6;
            if (ackMs < 0 && first.wasAnswered(id))
                ackMs = double(clock.nsecsElapsed()) / 1e6;
            return peerMs >= 0 && ackMs >= 0;
        });
        if (!done) {
            state.SkipWithError("a relayed frame was lost");
            return;
        }
        toPeer.push_back(peerMs);
        acked.push_back(ackMs);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    };
    const auto p95 = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[std::min(values.size() - 1, values.size() * 95 / 100)];
    };
    state.counters["to_peer_median_ms"] = median(toPeer);
    state.counters["to_peer_p95_ms"] = p95(toPeer);
    state.counters["ack_median_ms"] = median(acked);
    state.counters["frame_bytes"] = double(frameBytes.size());
}
// One frame a tick, and three at once (a game that sends its input, its state and a sound cue
// in the same tick), timed to the last of them at the peer.
BENCHMARK(BM_GameRoomRelayFrame)
    ->ArgName("frames_at_once")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(600);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
