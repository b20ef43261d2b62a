/*
 * Tests how a downloaded web game is hosted: which files its page may read, what is written into
 * its HTML, and how its calls are answered. GameHostTest installs a small game and drives
 * GameHostState, which serves files by address and sends scripts back to the page. GameBridgeTest
 * adds helpers that pass a JSON call to the bridge and wait for the JSON answer.
 * GameBridgeRoomTest adds a ticket route and a WebSocket that plays the room server and records
 * the frames it receives. The host's page URL must lie on the game's own origin, since the bridge
 * drops calls made from elsewhere.
 */
#include "core/auth/auth_controller.h"
#include "core/platform/sfu_room_scripted.h"
#include "core/prefs.h"
#include "features/games/game_assets.h"
#include "features/games/game_bridge.h"
#include "features/games/game_host_state.h"
#include "features/games/game_voice.h"
#include "tests/features/games/games_world.h"
#include "tests/support/await.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// The extension is matched without regard to case. Text formats, including SVG, are served with a
// UTF-8 charset, while images, fonts and wasm go out with the bare type. An unknown extension and
// a name without one both fall back to application/octet-stream.
TEST(GameAssetsTest, ContentTypesByExtension)
{
    const std::vector<std::pair<QString, QString>> cases{
        {u"a/index.HTML"_s, u"text/html; charset=utf-8"_s},
        {u"data.JSON"_s, u"application/json; charset=utf-8"_s},
        {u"app.mjs"_s, u"text/javascript; charset=utf-8"_s},
        {u"icon.svg"_s, u"image/svg+xml; charset=utf-8"_s},
        {u"bg.webp"_s, u"image/webp"_s},
        {u"font.woff2"_s, u"font/woff2"_s},
        {u"code.wasm"_s, u"application/wasm"_s},
        {u"save.bin"_s, u"application/octet-stream"_s},
        {u"LICENSE"_s, u"application/octet-stream"_s},
    };
    for (const auto &[path, type] : cases)
        EXPECT_EQ(servedContentType(gameContentType(path)), type) << path.toStdString();
}

TEST(GameAssetsTest, TheHeadGetsThePolicyAndTheHostDescription)
{
    const Json host = gameHostDescription(u"quiz"_s, u"1.0.0"_s, 800, 600);
    // The comparison is on the dumped text, so the order of the keys counts as well as their
    // values.
    EXPECT_EQ(host.dump(), R"({"platform":"desktop","os":"windows","pointer":"fine",)"
                           R"("viewport":{"w":800,"h":600},"module":"quiz","version":"1.0.0"})");
    // The policy comes before the script, and both come before the page's own head content, so the
    // game's code starts with the policy in force and __VELTO_HOST__ already defined.
    const QByteArray snippet =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
        QString::fromUtf16(kGameCsp).toUtf8() +
        "\"><script>window.__VELTO_HOST__=" + QByteArray::fromStdString(host.dump()) + ";</script>";
    // The opening head tag is found in any letter case and with attributes. The snippet goes right
    // behind it, and the rest of the page keeps its bytes.
    EXPECT_EQ(injectGameHead("<html><HEAD lang=\"id\"><title>x</title></head></html>", host),
              "<html><HEAD lang=\"id\">" + snippet + "<title>x</title></head></html>");
    // Without a head tag the snippet is put in front of the whole page, so the page still gets the
    // policy and the host description.
    EXPECT_EQ(injectGameHead("<p>tanpa kepala</p>", host), snippet + "<p>tanpa kepala</p>");
    // A value that would end the script element early stays inside it.
    const Json hostile = gameHostDescription(u"quiz"_s, u"</script><b>"_s, 0, 0);
    // The version goes into an inline script, where a literal closing tag would end the element
    // whatever the JavaScript quoting says. The dangerous text must therefore not appear in the
    // output as it was given.
    EXPECT_FALSE(injectGameHead("<head>", hostile).contains("</script><b>"));
}

// Installs the game "quiz" in version 1.0.0 with two extra files, and sets up a host with a window
// of 800 by 600 that already stands on the game's start page. The tests that inherit from it rely
// on these values in their expected JSON.
class GameHostTest : public test::GamesWorld
{
protected:
    GameHostTest()
    {
        const InstalledGame game = install(u"quiz"_s, u"1.0.0"_s);
        dir = game.dir;
        write(u"data/Level.JSON"_s, "{\"n\":1}");
        write(u"play.html"_s, "<p>main</p>");
        // The id comes first because startUrl is built from it. The page URL set at the end puts
        // the host on the game's origin, without which calls through the bridge's call method get
        // no answer.
        host.setGameId(u"quiz"_s);
        host.setViewWidth(800);
        host.setViewHeight(600);
        host.setPageUrl(host.startUrl());
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        // Creates the parent folder first, because QFile does not create missing directories and
        // data/Level.JSON lies in one.
        QDir().mkpath(QFileInfo(dir + u'/' + name).path());
        QFile file(dir + u'/' + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    // The served bytes of address, or none; refused says whether it was refused.
    std::optional<GameAsset> serve(const QString &address, bool *refused = nullptr)
    {
        bool denied = false;
        auto asset = host.serve(QUrl(address), &denied);
        if (refused)
            *refused = denied;
        return asset;
    }

    // Folder of the installed game; write places its files below it.
    QString dir;
    GameHostState host;
};

TEST_F(GameHostTest, TheGamesOwnOriginServesItsFilesAndNothingElse)
{
    EXPECT_EQ(host.startUrl(), QUrl(u"velto-game://quiz/index.html"_s));
    // An address without a file name serves the index page, with or without the slash after the
    // game id.
    for (const QString &address : {u"velto-game://quiz/"_s, u"velto-game://quiz"_s}) {
        const auto page = serve(address);
        ASSERT_TRUE(page) << address.toStdString();
        EXPECT_EQ(page->contentType, "text/html; charset=utf-8");
        EXPECT_TRUE(page->bytes.startsWith("<html><head><meta http-equiv="));
        EXPECT_TRUE(page->bytes.contains("window.__VELTO_HOST__={\"platform\":\"desktop\""));
    }
    const auto data = serve(u"velto-game://quiz/data/Level.JSON"_s);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bytes, "{\"n\":1}");
    EXPECT_EQ(data->contentType, "application/json; charset=utf-8");
    // This page has no head tag, so the snippet comes at its very start, before the paragraph.
    EXPECT_TRUE(serve(u"velto-game://quiz/play.html"_s)->bytes.startsWith("<meta "));

    // Missing or unsafe paths are not found; other origins are refused.
    bool refused = true;
    // The encoded dots stand for "..", which would climb out of the game's folder to
    // installed.json, and %5C stands for a backslash. The last address names a folder, not a file.
    // All four answer "not found" without the refused flag.
    for (const QString &address :
         {u"velto-game://quiz/nope.js"_s, u"velto-game://quiz/data/%2E%2E/%2E%2E/installed.json"_s,
          u"velto-game://quiz/data%5CLevel.JSON"_s, u"velto-game://quiz/data"_s}) {
        EXPECT_FALSE(serve(address, &refused)) << address.toStdString();
        EXPECT_FALSE(refused) << address.toStdString();
    }
    // Scheme, host and port must all match: the same id under https or http, another game's id and
    // an added port are each refused, not merely missing.
    for (const QString &address :
         {u"https://quiz/index.html"_s, u"http://quiz/index.html"_s,
          u"velto-game://other/index.html"_s, u"velto-game://quiz:8080/index.html"_s,
          u"https://cdn.example.com/lib.js"_s}) {
        EXPECT_FALSE(serve(address, &refused)) << address.toStdString();
        EXPECT_TRUE(refused) << address.toStdString();
    }
}

TEST_F(GameHostTest, NavigationStaysOnTheGamesOrigin)
{
    EXPECT_TRUE(host.allowsNavigation(QUrl(u"velto-game://quiz/play.html"_s)));
    EXPECT_FALSE(host.allowsNavigation(QUrl(u"https://example.com/"_s)));
    EXPECT_FALSE(host.allowsNavigation(QUrl(u"velto-game://other/index.html"_s)));
    // An empty URL has no origin to compare and is turned down as well.
    EXPECT_FALSE(host.allowsNavigation(QUrl()));
}

TEST_F(GameHostTest, EveryLoadedPageGetsItsInsetsOnceUntilTheyChange)
{
    QSignalSpy scripts(&host, &GameHostState::runScript);
    EXPECT_TRUE(host.isLoading());
    host.loadFinished(host.startUrl(), true, {}, 0);
    EXPECT_FALSE(host.isLoading());
    // One report consists of two scripts: the first sets the CSS variables and the second emits
    // the "insets" event with the same margins and the viewport. The script count therefore moves
    // in steps of two throughout this test.
    ASSERT_EQ(scripts.size(), 2);
    const QString css = scripts[0][0].toString();
    EXPECT_TRUE(css.contains(u"s.setProperty('--velto-safe-top','0.0px');"
                             u"s.setProperty('--velto-safe-right','0.0px');"
                             u"s.setProperty('--velto-safe-bottom','0.0px');"
                             u"s.setProperty('--velto-safe-left','0.0px');"_s));
    EXPECT_EQ(scripts[1][0].toString(),
              uR"(window.VeltoGame&&window.VeltoGame._emit("insets",{"fullscreen":false,)"
              uR"("edgeToEdge":false,"safe":{"top":0.0,"right":0.0,"bottom":0.0,"left":0.0},)"
              uR"("cutouts":[],"viewport":{"w":800,"h":600},"pointer":"fine"});)"_s);
    // Setting the width to the 800 it already has sends nothing, so the count stays at 2. The
    // change to 640 sends both scripts again and gives 4.
    host.setViewWidth(800);
    EXPECT_EQ(scripts.size(), 2);
    host.setViewWidth(640);
    EXPECT_EQ(scripts.size(), 4);
    // A new page is told again even when nothing changed.
    host.loadFinished(host.startUrl(), true, {}, 0);
    // A fresh document has lost the variables and missed the event, so the report cannot be
    // skipped as unchanged.
    EXPECT_EQ(scripts.size(), 6);
    // A failed load is only logged.
    host.loadFinished(host.startUrl(), false, u"gagal"_s, 2);
    EXPECT_EQ(scripts.size(), 6);
}

class GameBridgeTest : public GameHostTest
{
protected:
    // The bridge answers through a coroutine; waiting for it here lets a test use the result like
    // a plain return value. It does not suit a call that needs a further step from the test before
    // it can finish.
    Json call(const Json &argument) { return test::await(host.bridge().handle(argument)); }
    // Wraps name and arguments in the op and args envelope that the bridge expects, with an empty
    // object when a call takes no arguments.
    Json op(const char *name, const Json &args = Json::object())
    {
        return call(Json{{"op", name}, {"args", args}});
    }
};

TEST_F(GameBridgeTest, UnknownCallsRoomsAndInvitationsAnswerTheirErrors)
{
    const Json unknown = {{"error", "Perintah tidak dikenal: "}, {"code", "bad_request"}};
    // Neither null nor a bare string carries an op field, so the message ends with an empty
    // command name. Even the text "init" is not taken as the command.
    EXPECT_EQ(call(nullptr), unknown);
    EXPECT_EQ(call("init"), unknown);
    EXPECT_EQ(op("teleport"),
              Json({{"error", "Perintah tidak dikenal: teleport"}, {"code", "bad_request"}}));
    EXPECT_EQ(op("invite"), Json({{"error", "Buat atau gabung room dulu."}, {"code", "no_room"}}));
    // Without a room server the room requests answer the failed open: here the ticket's 404.
    const Json unreachable = {{"error", "not found"}, {"code", "api"}};
    // The room calls have to open a connection first. The backend has no ticket route in this
    // fixture, so its 404 comes back as the call's error instead of the call hanging.
    EXPECT_EQ(op("relay", {{"data", 1}}), unreachable);
    EXPECT_EQ(op("state"), unreachable);
    // Leaving succeeds without a room, so a game can call it at any time.
    EXPECT_EQ(op("leaveRoom"), Json({{"ok", true}}));
    // The null entry stands for a call without a ms argument; like the two durations it must be
    // answered with ok.
    for (const Json &ms : {Json(60), Json(61), Json()}) {
        EXPECT_EQ(op("vibrate", ms.is_null() ? Json::object() : Json{{"ms", ms}}),
                  Json({{"ok", true}}));
    }
    EXPECT_EQ(op("ui.orientation"), Json({{"ok", true}, {"lock", "any"}}));
}

// The bridge against a room server: what the game's room calls send, what they answer, and the
// invitation that follows a room made for a chat.
class GameBridgeRoomTest : public GameBridgeTest
{
protected:
    GameBridgeRoomTest()
    {
        backend.on("POST", u"/games/ws-ticket"_s, [this](const RecordedRequest &, Responder r) {
            QString url = backend.address(u"/v1/games/ws"_s);
            url.replace(0, 4, u"ws"_s);
            r.json(200, {{"url", url.toStdString()}});
        });
        backend.onWebSocket(u"/games/ws"_s, [this](QWebSocket *socket) {
            // The socket is also the context object of the connection, so the lambda goes away
            // with the socket it captured. The frame is stored before it is answered, so a test
            // that has its answer can already read the frame.
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                             [this, socket](const QString &text) {
                                 const Json frame = Json::parse(text.toStdString());
                                 frames.push_back(frame);
                                 answer(socket, frame);
                             });
        });
        // Accepts every POST below the rooms path, which includes the invitation sent to a chat.
        backend.onPrefix("POST", u"/games/rooms/"_s, [](const RecordedRequest &, Responder r) {
            r.json(200, {{"ok", true}});
        });
    }

    // Plays the room server. Each reply repeats the frame's id in "re", which ties it to the
    // request it answers. A join is refused as full but still carries a room, state answers
    // version 4, and any frame not named here, such as create or bots, gets the same private room.
    void answer(QWebSocket *socket, const Json &frame) const
    {
        // Every frame has to carry t and id, because reading a missing key from a const Json
        // object with operator[] is not allowed.
        const std::string t = frame["t"];
        Json reply;
        if (t == "join")
            reply = {{"t", "error"},
                     {"re", frame["id"]},
                     {"code", "full"},
                     {"message", "Room sudah penuh."},
                     {"room", {{"code", "FULL01"}}}};
        else if (t == "state")
            reply = {{"t", "state"}, {"re", frame["id"]}, {"version", 4}};
        else if (t == "leave")
            reply = {{"t", "left"}, {"re", frame["id"]}};
        else
            reply = {{"t", "room"},
                     {"re", frame["id"]},
                     {"room", {{"code", "AB12CD"}, {"visibility", "private"}}}};
        socket->sendTextMessage(QString::fromStdString(reply.dump()));
    }

    // The frames received so far, in order of arrival and with their ids.
    std::vector<Json> frames;
};

TEST_F(GameBridgeRoomTest, RoomCallsBecomeRoomRequestsAndTheirAnswers)
{
    host.setConversation(u"g_proyek"_s);
    QSignalSpy scripts(&host, &GameHostState::runScript);
    const Json room = {{"code", "AB12CD"}, {"visibility", "private"}};
    // The "t" and "re" fields of the reply belong to the transport: the game gets the room alone.
    EXPECT_EQ(op("createRoom", {{"maxPlayers", 2}, {"visibility", "private"}}),
              Json({{"room", room}}));
    EXPECT_EQ(op("createRoom", {{"maxPlayers", 2}}), Json({{"room", room}}));
    EXPECT_EQ(op("bots"), Json({{"room", room}}));
    EXPECT_EQ(op("state", {{"state", {{"n", 1}}}, {"expect", 3}}), Json({{"version", 4}}));
    ASSERT_EQ(frames.size(), 4u);
    // The game passed only the two values; the bridge adds the game id and the host's
    // conversation, and sends the missing minPlayers as null. Ids start at 1 and rise with each
    // request, so the fourth frame below has id 4.
    EXPECT_EQ(frames[0], Json({{"t", "create"},
                               {"gameId", "quiz"},
                               {"maxPlayers", 2},
                               {"minPlayers", nullptr},
                               {"visibility", "private"},
                               {"conversationId", "g_proyek"},
                               {"id", 1}}));
    // A visibility that was not given is left out of the frame altogether, unlike minPlayers,
    // which is sent as null.
    EXPECT_FALSE(frames[1].contains("visibility"));
    // Without a count, the bots call asks for one bot.
    EXPECT_EQ(frames[2]["count"], 1);
    // The expected version goes along unchanged and the missing turn and status become null. The
    // server's answer of version 4 is all the game gets back.
    EXPECT_EQ(frames[3], Json({{"t", "state"},
                               {"state", {{"n", 1}}},
                               {"expect", 3},
                               {"turn", nullptr},
                               {"status", nullptr},
                               {"id", 4}}));
    // Two rooms made for one chat invite it once.
    EXPECT_EVENTUALLY_EQ(backend.count("POST", u"/games/rooms/AB12CD/invite"_s), 1);
    EXPECT_EQ(backend.requests().back().json(), Json({{"conversationId", "g_proyek"}}));
    EXPECT_EQ(host.roomCode(), u"AB12CD"_s);

    // A refused join shows the room it came with, then answers the refusal.
    const qsizetype before = scripts.size();
    // The answer to the game holds just the message and the code. The refused room reaches the
    // page separately, as a "room" event, and that event is the last script sent.
    EXPECT_EQ(op("joinRoom", {{"code", "FULL01"}}),
              Json({{"error", "Room sudah penuh."}, {"code", "full"}}));
    ASSERT_GT(scripts.size(), before);
    EXPECT_TRUE(scripts.back()[0].toString().contains(u"_emit(\"room\",{\"code\":\"FULL01\"})"_s));
}

TEST_F(GameBridgeRoomTest, InviteOpensTheSheetAndAnswersWhetherAnythingWasSent)
{
    EXPECT_EQ(op("createRoom"), Json({{"room", {{"code", "AB12CD"}, {"visibility", "private"}}}}));
    QSignalSpy asked(&host, &GameHostState::inviteAsked);
    std::optional<Json> answer;
    // This call stays open until the sheet is closed, so the blocking op helper would wait without
    // end. The coroutine runs next to the test instead. Its lambda has a name because the captured
    // references are used again after it resumes, so the closure must still exist then.
    auto run = [&]() -> QCoro::Task<> {
        Json call{{"op", "invite"}};
        answer = co_await host.bridge().handle(std::move(call));
    };
    auto task = run();
    ASSERT_EVENTUALLY_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toString(), u"AB12CD"_s);
    EXPECT_EQ(asked[0][1].toString(), u"quiz"_s);
    EXPECT_TRUE(asked[0][3].toBool());
    // Closing the sheet resumes the waiting call, and the flag given here becomes the "sent" value
    // of its answer.
    host.inviteClosed(true);
    ASSERT_EVENTUALLY_TRUE(answer.has_value());
    EXPECT_EQ(*answer, Json({{"sent", true}}));
}

TEST_F(GameBridgeTest, InitTellsTheUserTheLaunchTheModuleAndTheWindow)
{
    // The room has to be set before init, which hands it to the game under "launch".
    host.setRoom(u"AB12CD"_s);
    const Json start = op("init");
    std::vector<std::string> keys;
    for (const auto &[key, value] : start.items())
        keys.push_back(key);
    // The order of the keys is part of the check. No preferences are stored yet, so there is no
    // "prefs" key; it appears once something has been saved.
    EXPECT_EQ(keys, (std::vector<std::string>{"user", "launch", "module", "app", "ui", "voice"}));
    EXPECT_EQ(start["user"]["name"], "Kamu");
    EXPECT_EQ(start["launch"], Json({{"room", "AB12CD"}}));
    EXPECT_EQ(start["module"], Json({{"id", "quiz"}, {"version", "1.0.0"}}));
    EXPECT_EQ(start["app"]["platform"], "desktop");
    EXPECT_EQ(start["ui"]["viewport"], Json({{"w", 800}, {"h", 600}}));
}

TEST_F(GameBridgeTest, PreferencesAreNormalisedStoredAndReadBack)
{
    EXPECT_EQ(op("prefs"), Json({{"value", nullptr}}));
    const Json stored = op("prefs", {{"action", "set"}, {"value", {{"sfx", 2}, {"bgm", "keras"}}}});
    // Each value is repaired on its own: sfx 2 is brought down to 1.0, the text given for bgm is
    // replaced by the default 0.35, and the missing muted and haptics get false and true.
    const Json normal = {{"sfx", 1.0}, {"bgm", 0.35}, {"muted", false}, {"haptics", true}};
    EXPECT_EQ(stored, Json({{"ok", true}, {"value", normal}}));
    // The repaired values are stored, not the ones the game sent.
    EXPECT_EQ(core::Prefs::instance().text(u"games.prefs.v1"_s),
              QString::fromStdString(normal.dump()));
    // A value that is not an object changes nothing: the answer is the stored value and carries no
    // ok.
    EXPECT_EQ(op("prefs", {{"action", "set"}, {"value", "bukan objek"}}),
              Json({{"value", normal}}));
    EXPECT_EQ(op("init")["prefs"], normal);
    // Writes past the bridge to leave text that is not valid JSON. Reading it must give null, the
    // same as when nothing is stored.
    core::Prefs::instance().setText(u"games.prefs.v1"_s, u"[rusak"_s);
    EXPECT_EQ(op("prefs"), Json({{"value", nullptr}}));
}

TEST_F(GameBridgeTest, DataScoresAndLeaderboardReachTheServerUnderTheModule)
{
    // An empty key and one with ".." in it are turned down with bad_request. No data route is
    // registered yet, so a key that got through would not produce this answer.
    EXPECT_EQ(op("data", {{"key", ""}}),
              Json({{"error", "Kunci data tidak valid."}, {"code", "bad_request"}}));
    EXPECT_EQ(op("data", {{"key", "soal/../rahasia"}}),
              Json({{"error", "Kunci data tidak valid."}, {"code", "bad_request"}}));
    // Echoes the path and the level, which lets the test see what the bridge requested.
    backend.onPrefix("GET", u"/games/data/"_s, [](const RecordedRequest &request, Responder r) {
        r.json(200, {{"path", request.path.toStdString()},
                     {"level", request.query.queryItemValue(u"level"_s).toStdString()}});
    });
    // The module id is put in front of the key. The slash still separates path segments, the space
    // becomes %20, and the number 2 travels as query text.
    EXPECT_EQ(op("data", {{"key", "soal/bab satu"}, {"params", {{"level", 2}}}}),
              Json({{"path", "/games/data/quiz/soal/bab%20satu"}, {"level", "2"}}));

    backend.on("POST", u"/games/scores"_s, [](const RecordedRequest &request, Responder r) {
        r.json(200, {{"sent", request.json()},
                     {"newBadges", Json::array({{{"id", "juara kuis"}, {"name", "Juara"}}})}});
    });
    QSignalSpy toasts(&host, &GameHostState::toast);
    const Json report = op("report", {{"score", 7}});
    // The game reports only its score; the bridge adds the game id.
    EXPECT_EQ(report["sent"], Json({{"score", 7}, {"gameId", "quiz"}}));
    ASSERT_EQ(toasts.size(), 1);
    // A new badge in the reply shows a toast whose action leads to the badge page. The badge id is
    // encoded there, so its space becomes %20.
    EXPECT_EQ(toasts[0][0].toString(), u"Lencana baru! Juara 🎉"_s);
    EXPECT_EQ(toasts[0][2].toString(), u"Lihat"_s);
    EXPECT_EQ(toasts[0][3].toString(), u"/engage/badges?celebrate=juara%20kuis"_s);

    backend.onPrefix("GET", u"/games/leaderboard/"_s,
                     [](const RecordedRequest &request, Responder r) {
                         r.json(200, {{"query", request.query.toString().toStdString()}});
                     });
    // Parameters keep their order and null ones are dropped, so skip does not appear in the query.
    EXPECT_EQ(op("leaderboard", {{"period", "week"}, {"limit", 5}, {"skip", nullptr}}),
              Json({{"query", "period=week&limit=5"}}));
    // Takes over from the prefix handler above for this path. The server's message and code must
    // reach the game unchanged.
    backend.onJson("GET", u"/games/leaderboard/quiz"_s, 403,
                   {{"error", "Tidak boleh"}, {"code", "forbidden"}});
    EXPECT_EQ(op("leaderboard"), Json({{"error", "Tidak boleh"}, {"code", "forbidden"}}));
}

TEST_F(GameBridgeTest, PicturesComeOnlyFromAddressesTheProgramHandedOver)
{
    // Not https, not a picture the program showed the game: null, and nothing is fetched.
    for (const char *url :
         {"", "http://127.0.0.1/x.png", "file:///etc/passwd", "https://example.com/foto.png"})
        EXPECT_EQ(op("avatar", {{"url", url}}), Json({{"dataUrl", nullptr}})) << url;
    // A null answer alone could also come from a failed download, so the test counts requests as
    // well.
    EXPECT_EQ(backend.requests().size(), 0);
}

// An avatar's address counts only when the avatar path starts its path under the API base: one
// that carries it further along, climbs out of it or ends at it is refused.
TEST(GameBridgeAvatars, TheAvatarPathMustStartThePath)
{
    const QString base = u"https://one.example/v1"_s;
    // With this base, the path has to begin with /v1/chat/api/avatars/ and go on with a name; a
    // query behind it does no harm. The two climbing addresses would end at /v1/chat/auth/me, one
    // with plain dots and one with encoded dots, so the prefix alone is not enough. The fourth
    // lacks the /v1 of the base.
    const std::pair<const char *, bool> cases[] = {
        {"https://one.example/v1/chat/api/avatars/usr_ayu?v=3", true},
        {"https://one.example/v1/files/x/chat/api/avatars/usr_ayu", false},
        {"https://one.example/v1/drive/api/share/chat/api/avatars/", false},
        {"https://one.example/chat/api/avatars/usr_ayu", false},
        {"https://one.example/v1/chat/api/avatars/../../auth/me", false},
        {"https://one.example/v1/chat/api/avatars/%2E%2E/%2E%2E/auth/me", false},
        {"https://one.example/v1/chat/api/avatars/", false},
    };
    for (const auto &[address, allowed] : cases)
        EXPECT_EQ(GameBridge::isAvatarPath(QUrl(QString::fromUtf8(address)), base), allowed)
            << address;
}

TEST_F(GameBridgeTest, CallsFromAPageOffTheGamesOriginAreDropped)
{
    QSignalSpy answers(&host.bridge(), &GameBridge::answered);
    // This is the route a page uses: text goes in with a number, and the answered signal returns
    // that number so the page can match the answer to its call.
    host.bridge().call(1, uR"({"op":"ui.orientation"})"_s);
    ASSERT_EVENTUALLY_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0][0].toInt(), 1);
    EXPECT_EQ(answers[0][1].toString(), uR"({"ok":true,"lock":"any"})"_s);
    // A text one character over the limit still gets an answer, the same error as a call without a
    // command, so the page is not left waiting.
    host.bridge().call(2, QString(GameBridge::kMaxCallBytes + 1, u' '));
    ASSERT_EVENTUALLY_EQ(answers.size(), 2);
    EXPECT_EQ(answers[1][1].toString(),
              uR"({"error":"Perintah tidak dikenal: ","code":"bad_request"})"_s);

    host.setPageUrl(QUrl(u"https://example.com/"_s));
    host.bridge().call(3, uR"({"op":"ui.orientation"})"_s);
    // Silence can only be shown by waiting for a while, so the test gives a wrong answer 200 ms to
    // turn up and expects that none does.
    EXPECT_FALSE(
        test::pollUntil([&] { return answers.size() > 2; }, std::chrono::milliseconds(200)));
}

// With no room to lose there is nothing to confirm: the leave signal comes at once and exitAsked
// stays silent.
TEST_F(GameBridgeTest, ExitLeavesAtOnceOutsideARoom)
{
    QSignalSpy left(&host, &GameHostState::leave);
    QSignalSpy asked(&host, &GameHostState::exitAsked);
    EXPECT_EQ(op("exit"), Json({{"ok", true}}));
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(asked.size(), 0);
}

} // namespace
} // namespace velto::games

namespace velto::games {
namespace {

// Voice moves with the room the game is in, and the game's voice calls answer the voice's state.
TEST_F(GameBridgeRoomTest, VoiceFollowsTheRoomAndAnswersTheGamesVoiceCalls)
{
    // The factory is shared by all SfuRoom users, so it is set before the room is made and reset
    // at the end; otherwise later tests would get the scripted room too. It adds one participant
    // besides the user.
    core::SfuRoom::setFactory([](const core::SfuRoomOptions &options) {
        auto room = std::make_unique<core::ScriptedSfuRoom>(options, u"me"_s);
        room->addParticipant(u"budi"_s, u"Budi"_s);
        return room;
    });
    // Voice is enabled, but canPublish is false, so the user may listen and not speak.
    backend.onJson(
        "POST", u"/games/rooms/AB12CD/voice"_s, 200,
        {{"enabled", true}, {"url", "wss://sfu"}, {"token", "t"}, {"canPublish", false}});
    QSignalSpy scripts(&host, &GameHostState::runScript);
    EXPECT_EQ(op("init")["voice"]["status"], "off");
    op("createRoom");
    // The game makes no voice call here: creating the room is enough for the host to join its
    // voice.
    ASSERT_EVENTUALLY_EQ(host.voice().status(), GameVoiceStatus::Connected);
    EXPECT_EQ(host.voice().roomCode(), u"AB12CD"_s);

    // The mic is refused because of canPublish, and the refusal is an ordinary error answer that
    // leaves the connection up.
    EXPECT_EQ(op("voice", {{"action", "mic"}}),
              Json({{"error", "Penonton hanya bisa mendengarkan."}, {"code", "voice_mic"}}));
    const Json deafened = op("voice", {{"action", "deafen"}, {"on", true}});
    EXPECT_EQ(deafened["deafened"], true);
    // The user and the scripted participant together make two members.
    EXPECT_EQ(deafened["members"].size(), 2U);
    QSignalSpy panel(&host, &GameHostState::voicePanelAsked);
    // Asking for the panel gives the current voice state as the answer and also signals the host,
    // which has to open the panel.
    EXPECT_EQ(op("voice", {{"action", "panel"}})["status"], "connected");
    EXPECT_EQ(panel.size(), 1);
    // Changes reach the page as one "voice" event.
    EXPECT_EVENTUALLY_TRUE(std::any_of(scripts.begin(), scripts.end(), [](const auto &call) {
        return call[0].toString().contains(u"_emit(\"voice\""_s);
    }));

    EXPECT_EQ(op("leaveRoom"), Json({{"ok", true}}));
    // By the time leaveRoom has answered, voice must already be detached and off, so these checks
    // need no wait.
    EXPECT_FALSE(host.voice().isAttached());
    EXPECT_EQ(host.voice().status(), GameVoiceStatus::Off);
    core::SfuRoom::setFactory({});
}

} // namespace
} // namespace velto::games
