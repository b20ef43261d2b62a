#include "tools/demo_backend/demo_game_rooms.h"

#include "tests/support/fake_backend.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::demo {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

constexpr char kBotName[] = "Bot Suit";

struct Seat
{
    std::string sub;
    std::string name;
    bool bot = false;
};

struct Room
{
    std::string code;
    std::string gameId;
    std::string gameName;
    std::string hostSub;
    std::string hostName;
    int maxPlayers = 2;
    int minPlayers = 2;
    bool privateRoom = false;
    std::string status = "lobby";
    std::vector<Seat> seats;
    Json state;
    int version = 0;
    int botTurn = 0;
    bool locked = false;
};

struct RoomsWorld
{
    std::shared_ptr<DemoWorld> shared;
    // The signed-in user as the main API knows them (seats), and as the chat knows them (senders).
    std::string me, meName, chatMe;
    QPointer<test::FakeBackend> backend;
    std::map<std::string, Room> rooms;
    // Each socket of the user and the room it is in (empty when none).
    std::vector<std::pair<QPointer<QWebSocket>, std::string>> sockets;
    int counter = 0;
};

std::string gameNameOf(const std::string &gameId)
{
    return gameId == "suit" ? "Suit Kilat" : gameId;
}

bool isMember(const Room &room, const std::string &sub)
{
    return std::any_of(room.seats.begin(), room.seats.end(),
                       [&sub](const Seat &seat) { return seat.sub == sub; });
}

Json roomJson(const Room &room, const std::string &me)
{
    Json seats = Json::array();
    for (std::size_t i = 0; i < room.seats.size(); ++i)
        seats.push_back({{"seat", i},
                         {"sub", room.seats[i].sub},
                         {"name", room.seats[i].name},
                         {"bot", room.seats[i].bot}});
    return Json{{"code", room.code},
                {"gameId", room.gameId},
                {"gameName", room.gameName},
                {"hostName", room.hostName},
                {"status", room.status},
                {"players", room.seats.size()},
                {"maxPlayers", room.maxPlayers},
                {"minPlayers", room.minPlayers},
                {"visibility", room.privateRoom ? "private" : "public"},
                {"full", static_cast<int>(room.seats.size()) >= room.maxPlayers},
                {"member", isMember(room, me)},
                {"locked", room.locked},
                {"seats", std::move(seats)}};
}

void send(QWebSocket *socket, const Json &message)
{
    if (socket)
        socket->sendTextMessage(QString::fromStdString(message.dump()));
}

// Every socket in the room but except.
void toRoom(RoomsWorld &w, const std::string &code, const Json &message, QWebSocket *except)
{
    for (const auto &[socket, in] : w.sockets)
        if (socket && socket != except && in == code)
            send(socket, message);
}

std::string newCode(RoomsWorld &w)
{
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    do {
        unsigned value = 40503u * static_cast<unsigned>(++w.counter) + 1777u;
        code = "SK";
        for (int i = 0; i < 4; ++i) {
            code += letters[value % 32];
            value /= 32;
        }
    } while (w.rooms.count(code) != 0);
    return code;
}

std::string &roomOf(RoomsWorld &w, QWebSocket *socket)
{
    for (auto &[each, in] : w.sockets)
        if (each == socket)
            return in;
    static std::string none;
    none.clear();
    return none;
}

void leaveRoom(RoomsWorld &w, QWebSocket *socket)
{
    std::string &in = roomOf(w, socket);
    if (in.empty())
        return;
    const std::string code = std::exchange(in, std::string());
    const auto it = w.rooms.find(code);
    if (it == w.rooms.end())
        return;
    Room &room = it->second;
    std::erase_if(room.seats, [&w](const Seat &seat) { return seat.sub == w.me; });
    // The room stays (with its bot) so that an invitation to it can still be taken.
    toRoom(w, code, {{"t", "room"}, {"room", roomJson(room, w.me)}}, socket);
}

Json error(const Json &id, const char *code, const char *message)
{
    return Json{{"t", "error"}, {"re", id}, {"code", code}, {"message", message}};
}

// The house bot answers a pick relayed to it with its own after a short think.
void botAnswers(const std::shared_ptr<RoomsWorld> &w, const std::string &code,
                QPointer<QWebSocket> socket)
{
    QTimer::singleShot(400ms, w->backend, [w, code, socket] {
        const auto it = w->rooms.find(code);
        if (it == w->rooms.end() || !socket)
            return;
        Room &room = it->second;
        const auto bot = std::find_if(room.seats.begin(), room.seats.end(),
                                      [](const Seat &seat) { return seat.bot; });
        if (bot == room.seats.end())
            return;
        const int pick = houseBotPick(room.botTurn++);
        send(socket,
             {{"t", "relay"}, {"from", bot->sub}, {"name", bot->name}, {"data", {{"pick", pick}}}});
    });
}

// A tournament match's room ("TM" and a number, handed out by the tournaments), made when its
// first player comes: the demo's cups play "Suit Kilat", and the house bot stands in for the
// opponent, whom the demo does not play live.
Room matchRoom(const std::string &code)
{
    Room room;
    room.code = code;
    room.gameId = "suit";
    room.gameName = gameNameOf(room.gameId);
    room.hostSub = "bot-0";
    room.hostName = kBotName;
    room.privateRoom = true;
    room.seats = {{"bot-0", kBotName, true}};
    return room;
}

void onFrame(const std::shared_ptr<RoomsWorld> &w, QWebSocket *socket, const QString &text)
{
    Json message = Json::parse(text.toStdString(), nullptr, false);
    if (!message.is_object())
        return;
    const std::string t = message.value("t", "");
    const Json id = message.value("id", Json());
    if (t == "ping" || id.is_null())
        return;
    if (t == "create") {
        leaveRoom(*w, socket);
        Room room;
        room.code = newCode(*w);
        // What a request leaves out (or sends of another type) takes its default.
        const auto given = [&message](const char *key, Json fallback) {
            const Json value = message.value(key, Json());
            return value.type() == fallback.type() ? value : fallback;
        };
        room.gameId = given("gameId", "").get<std::string>();
        room.gameName = gameNameOf(room.gameId);
        room.hostSub = w->me;
        room.hostName = w->meName;
        room.maxPlayers = given("maxPlayers", 2).get<int>();
        room.minPlayers = given("minPlayers", 2).get<int>();
        room.privateRoom = message.value("visibility", "") == "private";
        room.seats.push_back({w->me, w->meName, false});
        const std::string code = room.code;
        w->rooms[code] = room;
        roomOf(*w, socket) = code;
        return send(socket, {{"t", "room"}, {"re", id}, {"room", roomJson(w->rooms[code], w->me)}});
    }
    if (t == "join") {
        const Json &given = message.value("code", Json());
        const std::string code = given.is_string() ? given.get<std::string>() : std::string();
        if (code.starts_with("TM") && !w->rooms.contains(code))
            w->rooms[code] = matchRoom(code);
        const auto it = w->rooms.find(code);
        if (it == w->rooms.end())
            return send(socket, error(id, "not_found", "Room tidak ditemukan."));
        Room &room = it->second;
        if (!isMember(room, w->me)) {
            if (room.locked)
                return send(socket, error(id, "locked", "Room dikunci host."));
            if (static_cast<int>(room.seats.size()) >= room.maxPlayers)
                return send(socket, {{"t", "error"},
                                     {"re", id},
                                     {"code", "full"},
                                     {"message", "Room sudah penuh."},
                                     {"room", roomJson(room, w->me)}});
            leaveRoom(*w, socket);
            room.seats.push_back({w->me, w->meName, false});
        }
        roomOf(*w, socket) = code;
        send(socket, {{"t", "room"}, {"re", id}, {"room", roomJson(room, w->me)}});
        toRoom(*w, code, {{"t", "presence"}, {"sub", w->me}, {"online", true}}, socket);
        return;
    }
    const std::string code = roomOf(*w, socket);
    const auto it = w->rooms.find(code);
    if (t == "leave") {
        leaveRoom(*w, socket);
        return send(socket, {{"t", "left"}, {"re", id}});
    }
    if (it == w->rooms.end())
        return send(socket, error(id, "no_room", "Kamu belum berada di room."));
    Room &room = it->second;
    if (t == "bots") {
        const Json &given = message.value("count", Json(1));
        int count = given.is_number_integer() ? given.get<int>() : 1;
        while (count-- > 0 && static_cast<int>(room.seats.size()) < room.maxPlayers) {
            const std::size_t n = room.seats.size();
            room.seats.push_back({"bot-" + std::to_string(n), kBotName, true});
        }
        send(socket, {{"t", "room"}, {"re", id}, {"room", roomJson(room, w->me)}});
        return toRoom(*w, code, {{"t", "room"}, {"room", roomJson(room, w->me)}}, socket);
    }
    if (t == "removeBot") {
        const Json &seat = message.value("seat", Json());
        if (!seat.is_number_integer() || seat.get<int>() < 0 ||
            seat.get<std::size_t>() >= room.seats.size() ||
            !room.seats[seat.get<std::size_t>()].bot)
            return send(socket, error(id, "bad_seat", "Kursi itu bukan bot."));
        room.seats.erase(room.seats.begin() + seat.get<int>());
        return send(socket, {{"t", "room"}, {"re", id}, {"room", roomJson(room, w->me)}});
    }
    if (t == "start" || t == "state") {
        if (t == "start") {
            room.status = "playing";
            room.version = 0;
        }
        const Json &expect = message.value("expect", Json());
        if (t == "state" && expect.is_number_integer() && expect.get<int>() != room.version)
            return send(socket, error(id, "conflict", "Status permainan sudah berubah."));
        room.state = message.value("state", Json());
        room.version += 1;
        if (message.value("status", Json()) == "ended")
            room.status = "ended";
        Json update{{"t", "state"},
                    {"state", room.state},
                    {"turn", message.value("turn", Json())},
                    {"version", room.version}};
        toRoom(*w, code, update, socket);
        update["re"] = id;
        return send(socket, update);
    }
    if (t == "relay") {
        Json relay{{"t", "relay"},
                   {"from", w->me},
                   {"name", w->meName},
                   {"data", message.value("data", Json())}};
        toRoom(*w, code, relay, socket);
        const bool toBot = std::any_of(room.seats.begin(), room.seats.end(),
                                       [](const Seat &seat) { return seat.bot; });
        // Acknowledged a moment later than other requests: replies reach the client out of
        // the order of its requests, as they do from a busy server.
        QPointer<QWebSocket> guard(socket);
        QTimer::singleShot(150ms, w->backend, [guard, id] {
            send(guard, {{"t", "ok"}, {"re", id}});
        });
        const Json &data = message.value("data", Json());
        if (toBot && data.is_object() && data.contains("pick"))
            botAnswers(w, code, guard);
        return;
    }
    send(socket, error(id, "bad_request", "Pesan tidak dikenal."));
}

void seedRooms(RoomsWorld &w)
{
    Room budi;
    budi.code = "SKBUDI";
    budi.gameId = "suit";
    budi.gameName = "Suit Kilat";
    budi.hostSub = "usr_budi";
    budi.hostName = "Budi Santoso";
    budi.seats = {{"usr_budi", "Budi Santoso", false}};
    w.rooms[budi.code] = budi;
    Room ayu;
    ayu.code = "SKAYU1";
    ayu.gameId = "suit";
    ayu.gameName = "Suit Kilat";
    ayu.hostSub = "usr_ayu";
    ayu.hostName = "Ayu Lestari";
    ayu.status = "playing";
    ayu.seats = {{"usr_ayu", "Ayu Lestari", false}, {"usr_citra", "Citra Dewi", false}};
    w.rooms[ayu.code] = ayu;
}

QString codeOfPath(const QString &path)
{
    // "/games/rooms/<code>[/<action>]"
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() >= 3 ? QUrl::fromPercentEncoding(parts[2].toUtf8()) : QString();
}

} // namespace

int houseBotPick(int round)
{
    // Fixed, so that a walk can count on a match ending within a few rounds, but in no order a
    // person tends to play (a plain stone, scissors, paper cycle draws every round against a
    // player who goes through the choices in turn). A player who keeps to stone wins the first
    // match, as the games walk plays it.
    static constexpr int picks[] = {1, 2, 0, 1, 0, 2, 2, 0, 1};
    return picks[static_cast<std::size_t>(std::max(round, 0)) % std::size(picks)];
}

void installDemoGameRooms(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared)
{
    auto w = std::make_shared<RoomsWorld>();
    w->shared = shared;
    w->me = shared->me.sub;
    w->meName = shared->me.name;
    w->chatMe = shared->me.chatId;
    w->backend = &backend;
    seedRooms(*w);

    backend.on("POST", u"/games/ws-ticket"_s, [w](const RecordedRequest &, Responder r) {
        QString url =
            w->backend->address(u"/v1/games/ws?ticket=demo-"_s + QString::number(++w->counter));
        url.replace(0, 4, u"ws"_s);
        r.json(200, {{"url", url.toStdString()}});
    });
    backend.onWebSocket(u"/games/ws"_s, [w](QWebSocket *socket) {
        w->sockets.emplace_back(socket, std::string());
        send(socket, {{"t", "hello"}, {"user", {{"sub", w->me}, {"name", w->meName}}}});
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                         [w, socket](const QString &text) { onFrame(w, socket, text); });
        QObject::connect(socket, &QWebSocket::disconnected, socket, [w, socket] {
            // A lost socket keeps its seat, so that the player can come back to the room.
            std::erase_if(w->sockets, [socket](const auto &each) {
                return !each.first || each.first == socket;
            });
        });
    });
    backend.on("POST", u"/games/demo/drop"_s, [w](const RecordedRequest &, Responder r) {
        for (const auto &[socket, in] : w->sockets)
            if (socket)
                socket->abort();
        r.json(200, {{"ok", true}});
    });
    backend.on("GET", u"/games/rooms"_s, [w](const RecordedRequest &, Responder r) {
        Json mine = Json::array();
        Json open = Json::array();
        for (const auto &[code, room] : w->rooms) {
            if (isMember(room, w->me))
                mine.push_back(roomJson(room, w->me));
            else if (!room.privateRoom)
                open.push_back(roomJson(room, w->me));
        }
        r.json(200, {{"mine", mine}, {"open", open}});
    });
    const auto roomRoute = [w](const RecordedRequest &request, Responder r) {
        const QString code = codeOfPath(request.path).trimmed().toUpper();
        const auto it = w->rooms.find(code.toStdString());
        const QString action = request.path.section(u'/', 4);
        if (it == w->rooms.end())
            return r.json(404, {{"error", "Room tidak ditemukan."}, {"code", "not_found"}});
        Room &room = it->second;
        if (request.method == "GET" && action.isEmpty())
            return r.json(200, {{"room", roomJson(room, w->me)}});
        if (request.method == "POST" && action == u"invite") {
            const Json body = request.json();
            Json sent = Json::array();
            const QString host = QUrl(w->backend->baseUrl()).host();
            const std::string link =
                "https://" + host.toStdString() + "/g/" + room.gameId + "/" + room.code;
            if (body.contains("conversationId") && body["conversationId"].is_string() &&
                w->shared->chatDeliver) {
                const std::string conversation = body["conversationId"].get<std::string>();
                // The server writes the invitation in the user's name; the program writes none.
                if (w->shared->chatDeliver(
                        conversation, {{"senderId", w->chatMe},
                                       {"senderName", w->meName},
                                       {"type", "text"},
                                       {"body", "Ayo main " + room.gameName + " bareng! " + link}}))
                    sent.push_back(conversation);
            }
            const int people = body.contains("subs") && body["subs"].is_array()
                                   ? static_cast<int>(body["subs"].size())
                                   : 0;
            return r.json(200, {{"ok", true}, {"sent", sent}, {"people", people}});
        }
        if (request.method == "POST" && action == u"voice") {
            if (!isMember(room, w->me))
                return r.json(403,
                              {{"error", "Kamu bukan anggota room ini."}, {"code", "forbidden"}});
            // The demo has no media server: the program's scripted room stands in for it.
            return r.json(200, {{"enabled", true},
                                {"url", "scripted://voice/" + room.code},
                                {"token", "demo-voice-" + room.code},
                                {"canPublish", true}});
        }
        r.json(404, {{"error", "Tidak ditemukan."}});
    };
    backend.onPrefix("GET", u"/games/rooms/"_s, roomRoute);
    backend.onPrefix("POST", u"/games/rooms/"_s, roomRoute);
}

} // namespace velto::demo
