/*
 * Checks how server JSON becomes game values and how GamesApi turns calls into requests and
 * answers into results. The plain tests build GameModule and GameRoomInfo straight from JSON and
 * look at defaults and odd types. The fixture tests run a real client with saved tokens against a
 * fake backend, then read the last recorded request to see the path, query and body that were
 * sent. Failures take different ways: check() mostly turns them into an availability, the install
 * reports swallow them, and calls such as league() throw ApiException.
 */
#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/json_text.h"
#include "features/games/games_api.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;

// The order in the constructor matters: the backend listens before its address is read, and the
// tokens are saved before a call is made. The members are destroyed in reverse, so the api goes
// before the client it was built on, and the client before the backend.
class GamesApiTest : public test::EnvTest
{
protected:
    GamesApiTest()
    {
        backend.listen();
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        api = std::make_unique<GamesApi>(*client);
    }

    test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<GamesApi> api;
};

TEST(GameModule, ReadsTheServerMapWithItsDefaults)
{
    // Only the id is given, so each value below is a default. The name falls back to the id, and a
    // module counts as compatible and single-player until the server says otherwise.
    const GameModule bare(Json{{"id", "quiz"}});
    EXPECT_EQ(bare.name(), u"quiz"_s);
    EXPECT_EQ(bare.version(), u"0.0.0"_s);
    EXPECT_EQ(bare.minAppVersion(), u"0.0.0"_s);
    EXPECT_EQ(bare.size(), 0);
    EXPECT_EQ(bare.minPlayers(), 1);
    EXPECT_EQ(bare.maxPlayers(), 1);
    EXPECT_FALSE(bare.multiplayer());
    EXPECT_TRUE(bare.compatible());
    EXPECT_FALSE(bare.iconPath().has_value());
    EXPECT_EQ(bare.playersLabel(), u"Pemain tunggal"_s);

    // Each odd type has its own rule: the size 2048.9 loses its fraction and becomes 2048, the
    // text "true" does not switch multiplayer on, and the number 12 in sha256 is read as the text
    // "12".
    const GameModule full(Json::parse(R"({"id": "quiz", "name": "Kuis", "version": "1.2.0+3",
        "size": 2048.9, "multiplayer": "true", "bots": true, "sha256": 12,
        "iconUrl": "/v1/games/modules/quiz/icon"})"));
    EXPECT_EQ(full.name(), u"Kuis"_s);
    EXPECT_EQ(full.size(), 2048);
    EXPECT_FALSE(full.multiplayer()); // only the JSON true
    EXPECT_TRUE(full.bots());
    EXPECT_EQ(full.sha256(), u"12"_s);
    EXPECT_EQ(full.iconPath(), u"/games/modules/quiz/icon"_s);
    // The plus of 1.2.0+3 is sent as %2B, because many servers read a bare plus in a query as a
    // space and would look for another version.
    EXPECT_EQ(full.bundlePath(), u"/games/modules/quiz/bundle?v=1.2.0%2B3"_s);

    // A number in quotes is not converted as the hash above is; it ends in an exception. The cast
    // to void only quiets the unused result.
    EXPECT_THROW((void)GameModule(Json{{"size", "12"}}).size(), std::runtime_error);
}

// A wrong type or a null leaves the module playable. Even 0 and the text "false" count as
// compatible, so a careless truth test in the reader would fail here.
TEST(GameModule, CompatibleOnlyFailsOnTheJsonFalse)
{
    EXPECT_TRUE(GameModule(Json{{"compatible", nullptr}}).compatible());
    EXPECT_TRUE(GameModule(Json{{"compatible", "false"}}).compatible());
    EXPECT_TRUE(GameModule(Json{{"compatible", 0}}).compatible());
    EXPECT_FALSE(GameModule(Json{{"compatible", false}}).compatible());
}

TEST(GameModule, IconPathStaysARelativeGamesPath)
{
    const struct
    {
        // The accepted path loses a leading /v1 and keeps its query. What has a host, climbs with
        // dots (plain or as %2e), lies outside /games/ or lacks the leading slash gives no path at
        // all.
        const char *url;
        std::optional<QString> path;
    } cases[] = {
        {"/v1/games/modules/quiz/icon", u"/games/modules/quiz/icon"_s},
        {"/games/modules/quiz/icon?v=2", u"/games/modules/quiz/icon?v=2"_s},
        {"https://evil.example/v1/games/x", std::nullopt},
        {"//evil.example/games/x", std::nullopt},
        {"/v1/games/../auth/token", std::nullopt},
        {"/v1/games/%2e%2e/me", std::nullopt},
        {"/v1/me", std::nullopt},
        {"games/x", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GameModule(Json{{"iconUrl", c.url}}).iconPath(), c.path) << c.url;
}

TEST(GameModule, PlayersLabel)
{
    // Equal bounds give one number and different bounds a range with an en dash. Without the
    // multiplayer flag the bounds are ignored, as the last case shows with 2 and 6.
    EXPECT_EQ(GameModule(Json{{"multiplayer", true}, {"minPlayers", 2}, {"maxPlayers", 2}})
                  .playersLabel(),
              u"2 pemain"_s);
    EXPECT_EQ(GameModule(Json{{"multiplayer", true}, {"minPlayers", 2}, {"maxPlayers", 6}})
                  .playersLabel(),
              u"2\u20136 pemain"_s);
    EXPECT_EQ(GameModule(Json{{"minPlayers", 2}, {"maxPlayers", 6}}).playersLabel(),
              u"Pemain tunggal"_s);
}

TEST(GameRoomInfo, FullFromTheFlagOrTheSeats)
{
    // With maxPlayers 0 there is no seat count to compare, so 3 players do not fill the room; only
    // the flag can. With 4 seats, 4 players fill it and 3 do not, and the text "true" is no flag.
    EXPECT_FALSE(GameRoomInfo(Json{{"players", 3}, {"maxPlayers", 0}}).full());
    EXPECT_TRUE(GameRoomInfo(Json{{"players", 3}, {"maxPlayers", 0}, {"full", true}}).full());
    EXPECT_TRUE(GameRoomInfo(Json{{"players", 4}, {"maxPlayers", 4}}).full());
    EXPECT_FALSE(GameRoomInfo(Json{{"players", 3}, {"maxPlayers", 4}, {"full", "true"}}).full());
    // No status is given, so the room counts as waiting in the lobby, and a missing member key
    // means that the user is not in it.
    const GameRoomInfo room(Json::parse(
        R"({"code": "AB12CD", "visibility": "private", "duel": true, "kicked": true})"));
    EXPECT_EQ(room.status(), u"lobby"_s);
    EXPECT_TRUE(room.isPrivate());
    EXPECT_TRUE(room.isDuel());
    EXPECT_TRUE(room.kicked());
    EXPECT_FALSE(room.member());
}

TEST(GameRoomLink, GameOrJoinPath)
{
    // The origin is taken from the environment, so it is set before the calls and removed at the
    // end; left in place it would reach later tests in the same process.
    qputenv("VELTO_WEB_ORIGIN", "https://web.test");
    EXPECT_EQ(gameRoomLink({}, u"AB12CD"_s), u"https://web.test/join/AB12CD"_s);
    EXPECT_EQ(gameRoomLink(u"quiz"_s, u"AB12CD"_s), u"https://web.test/g/quiz/AB12CD"_s);
    qunsetenv("VELTO_WEB_ORIGIN");
}

TEST(ModuleId, Pattern)
{
    // The lengths 2 and 40 are the accepted ends of the range; 1 and 41 below fall just outside. A
    // digit may come first, a hyphen may not.
    for (const QString &id : {u"ab"_s, u"a-b"_s, u"0x"_s, QString(40, u'a')})
        EXPECT_TRUE(isValidModuleId(id)) << id.toStdString();
    // "ab" with a line break at its end catches a pattern closed with a plain dollar sign, which
    // can also match before a final newline.
    for (const QString &id :
         {u"a"_s, u"-ab"_s, u"Ab"_s, QString(41, u'a'), u"a/b"_s, u"a.b"_s, u"ab\n"_s, QString()})
        EXPECT_FALSE(isValidModuleId(id)) << id.toStdString();
}

TEST_F(GamesApiTest, CatalogKeepsObjectsInOrderAndSendsTheVersion)
{
    // The text "x" and the number 3 stand between the objects to show that they are skipped
    // without failing the list or changing the order of b and a.
    backend.onJson("GET", u"/games/modules"_s, 200,
                   Json::parse(R"({"modules": ["x", {"id": "b"}, 3, {"id": "a"}]})"));
    const GameCatalog catalog = test::await(api->catalog(u"0.1.0"_s));
    EXPECT_TRUE(catalog.listed);
    const auto &modules = catalog.modules;
    ASSERT_EQ(modules.size(), 2U);
    EXPECT_EQ(modules[0].id(), u"b"_s);
    EXPECT_EQ(modules[1].id(), u"a"_s);
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"app"_s), u"0.1.0"_s);

    // The same path is answered anew. An answer without "modules" gives an empty list just as an
    // empty array would, so listed is what tells the two apart; a caller needs it before treating
    // absent games as withdrawn.
    backend.onJson("GET", u"/games/modules"_s, 200, Json::object());
    const GameCatalog unlisted = test::await(api->catalog(u"0.1.0"_s));
    EXPECT_TRUE(unlisted.modules.empty());
    EXPECT_FALSE(unlisted.listed);
}

TEST_F(GamesApiTest, CheckTurnsFailuresIntoAvailability)
{
    // A takedown is known by status 410 alone or by the code in a 403 body. A 404 means missing,
    // and a 500 counts as offline although the server did answer.
    const struct
    {
        int status;
        Json body;
        GameAvailability availability;
    } cases[] = {
        {410, Json{{"error", "gone"}}, GameAvailability::takedown},
        {403, Json{{"error", "x"}, {"code", "takedown"}}, GameAvailability::takedown},
        {404, Json{{"error", "x"}}, GameAvailability::missing},
        {500, Json{{"error", "x"}}, GameAvailability::offline},
    };
    for (const auto &c : cases) {
        backend.onJson("GET", u"/games/modules/quiz"_s, c.status, c.body);
        const GameCheck result = test::await(api->check(u"quiz"_s, u"0.1.0"_s));
        EXPECT_EQ(result.availability, c.availability) << c.status;
        // A failed check carries no module, so callers have to look before reading it.
        EXPECT_FALSE(result.module.has_value());
    }

    backend.onJson("GET", u"/games/modules/quiz"_s, 200,
                   Json{{"module", {{"id", "quiz"}, {"version", "2.0.0"}}}});
    const GameCheck ok = test::await(api->check(u"quiz"_s, u"0.1.0"_s));
    EXPECT_EQ(ok.availability, GameAvailability::available);
    ASSERT_TRUE(ok.module.has_value());
    EXPECT_EQ(ok.module->version(), u"2.0.0"_s);

    // A 200 whose module is no object is a broken answer, not an availability, so it throws
    // instead of passing for one of the states above.
    backend.onJson("GET", u"/games/modules/quiz"_s, 200, Json{{"module", "quiz"}});
    EXPECT_THROW(test::await(api->check(u"quiz"_s, u"0.1.0"_s)), core::ApiException);
}

TEST_F(GamesApiTest, CheckWithoutAServerIsOffline)
{
    // The connection is dropped without an answer, so there is no status to judge; the result is
    // the same as for the 500 above and no exception comes out.
    backend.on("GET", u"/games/modules/quiz"_s,
               [](const test::RecordedRequest &, test::Responder responder) { responder.drop(); });
    EXPECT_EQ(test::await(api->check(u"quiz"_s, u"0.1.0"_s)).availability,
              GameAvailability::offline);
}

TEST_F(GamesApiTest, InvalidIdsNeverReachTheServer)
{
    // One id climbs the path, one has a capital, one is too short and one carries a query. check()
    // and download() throw for them, while the two reports return quietly.
    for (const QString &id : {u"../me"_s, u"Quiz"_s, u"a"_s, u"quiz?x=1"_s}) {
        EXPECT_THROW(test::await(api->check(id, u"0.1.0"_s)), core::ApiException);
        EXPECT_THROW(test::await(api->download(GameModule(Json{{"id", core::utf8(id)}}),
                                               env.path(u"b.zip"_s))),
                     core::ApiException);
        test::await(api->reportInstalled(id, u"1.0.0"_s));
        test::await(api->reportUninstalled(id));
    }
    // This is the point of the test: a refusal that came only after sending would leave requests
    // here.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(GamesApiTest, RoomsAndRoomPaths)
{
    // The 7 among the open rooms is skipped in the same way as the stray entries of the catalogue.
    backend.onJson("GET", u"/games/rooms"_s, 200,
                   Json::parse(R"({"mine": [{"code": "A1"}], "open": [{"code": "B2"}, 7]})"));
    const GameRooms rooms = test::await(api->rooms());
    ASSERT_EQ(rooms.mine.size(), 1U);
    ASSERT_EQ(rooms.open.size(), 1U);
    EXPECT_EQ(rooms.open[0].code(), u"B2"_s);
    EXPECT_TRUE(backend.requests().last().query.isEmpty());

    backend.onJson("GET", u"/games/rooms/AB12CD"_s, 200, Json{{"room", {{"code", "AB12CD"}}}});
    // Spaces around the code are trimmed and its letters made capitals before the path is built;
    // otherwise the prepared answer for AB12CD would not match.
    EXPECT_EQ(test::await(api->room(u"  ab12cd "_s)).code(), u"AB12CD"_s);
    EXPECT_FALSE(backend.requests().last().query.hasQueryItem(u"preview"_s));
    (void)test::await(api->preview(u"ab12cd"_s));
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"preview"_s), u"1"_s);

    // A code is one path segment whatever it holds.
    backend.onPrefix("GET", u"/games/rooms/"_s,
                     [](const test::RecordedRequest &, test::Responder r) {
                         r.json(200, Json{{"room", Json::object()}});
                     });
    (void)test::await(api->room(u"a/../x"_s));
    // The slashes become %2F and the x a capital X, so the dots stay inside one segment and cannot
    // lead to another address.
    EXPECT_EQ(backend.requests().last().path, u"/games/rooms/A%2F..%2FX"_s);
}

TEST_F(GamesApiTest, InviteBodies)
{
    // An option that is not given is left out of the body rather than sent as null or as an empty
    // list, so a plain invitation sends an empty object.
    backend.onJson("POST", u"/games/rooms/AB12CD/invite"_s, 200, Json{{"ok", true}});
    (void)test::await(api->invite(u"AB12CD"_s));
    EXPECT_EQ(backend.requests().last().json(), Json::object());
    (void)test::await(api->invite(u"AB12CD"_s, u"c-1"_s));
    EXPECT_EQ(backend.requests().last().json(), Json({{"conversationId", "c-1"}}));
    (void)test::await(api->invite(u"AB12CD"_s, std::nullopt, {u"u1"_s, u"u2"_s}));
    EXPECT_EQ(backend.requests().last().json(), Json::parse(R"({"subs": ["u1", "u2"]})"));
}

TEST_F(GamesApiTest, ReportsAreSentAndNeverFail)
{
    // The report meets a 500 and the await below still returns normally. An exception there would
    // fail the test, so no further check of the outcome is needed.
    backend.onJson("POST", u"/games/modules/quiz/installed"_s, 500, Json{{"error", "x"}});
    backend.onJson("DELETE", u"/games/modules/quiz/installed"_s, 200, Json::object());
    test::await(api->reportInstalled(u"quiz"_s, u"1.2.0"_s));
    EXPECT_EQ(backend.requests().last().json(), Json({{"version", "1.2.0"}}));
    test::await(api->reportUninstalled(u"quiz"_s));
    EXPECT_EQ(backend.count("DELETE", u"/games/modules/quiz/installed"_s), 1);
}

TEST_F(GamesApiTest, TicketVoiceChallengeLeague)
{
    backend.onJson("POST", u"/games/ws-ticket"_s, 200, Json{{"url", "ws://127.0.0.1:1/ws?t=abc"}});
    EXPECT_EQ(test::await(api->wsUrl()), QUrl(u"ws://127.0.0.1:1/ws?t=abc"_s));
    backend.onJson("POST", u"/games/rooms/AB12CD/voice"_s, 200, Json{{"enabled", true}});
    // The lower-case code has to reach the path in capitals here as well, because only that path
    // has an answer.
    EXPECT_EQ(test::await(api->voiceToken(u"ab12cd"_s)), Json({{"enabled", true}}));
    EXPECT_EQ(backend.requests().last().json(), Json::object());
    backend.onJson("GET", u"/games/challenge"_s, 200, Json{{"missions", Json::array()}});
    EXPECT_TRUE(test::await(api->challenge()).contains("missions"));
    backend.onJson("GET", u"/games/league"_s, 200, Json{{"rows", Json::array()}});
    (void)test::await(api->league(u"week"_s));
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"period"_s), u"week"_s);
    // Unlike the reports, a failed league request is passed on to the caller as an exception.
    backend.onJson("GET", u"/games/league"_s, 500, Json{{"error", "rusak"}});
    EXPECT_THROW(test::await(api->league(u"week"_s)), core::ApiException);
}

TEST_F(GamesApiTest, DownloadWritesTheBundleWithProgress)
{
    const QByteArray bundle(64 * 1024, 'z');
    // The handler keeps its own copy of the bytes, since it is called later from the event loop
    // while the download is awaited.
    backend.on(
        "GET", u"/games/modules/quiz/bundle"_s,
        [bundle](const test::RecordedRequest &, test::Responder r) { r.bytes(200, bundle); });
    std::vector<double> fractions;
    const QString path = env.path(u"quiz.zip"_s);
    test::await(api->download(GameModule(Json{{"id", "quiz"}, {"version", "1.0.0+2"}}), path,
                              [&](double f) { fractions.push_back(f); }));
    // Compared after decoding, so the plus has to survive the way to the server.
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"v"_s, QUrl::FullyDecoded),
              u"1.0.0+2"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bundle);
    ASSERT_FALSE(fractions.empty());
    // Only the last fraction is fixed. How many steps come before it depends on how the data
    // arrives, so their number is not tested.
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
}

} // namespace
} // namespace velto::games
