/*
 * Tests the states behind the game screens first and then the QML views that show them. Each
 * fixture builds on GamesWorld: a test prepares backend answers, may install a local copy, then
 * creates a state or loads a view and waits until the asynchronous answer has settled. GamesStore
 * is shared with the code under test, so tests read it afterwards to see whether a copy was marked
 * as withdrawn. The backend answer has to be in place before prepare() or load(), because these
 * send the request.
 */
#include "core/clock.h"
#include "core/theme/fonts.h"
#include "features/games/game_invite_card_state.h"
#include "features/games/game_join_screen_state.h"
#include "features/games/game_player_state.h"
#include "features/games/games_routes.h"
#include "features/games/games_screen_state.h"
#include "tests/features/games/games_world.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;
using test::RecordedRequest;
using test::Responder;

// One catalogue entry with fixed texts that the tests look for again: the size 2048 shows as "2
// KB" and minAppVersion appears in the message about a needed update. Only the id, version and
// compatibility vary.
Json moduleJson(const char *id, const char *version, bool compatible = true)
{
    return Json{{"id", id},
                {"name", "Kuis"},
                {"description", "Tebak cepat"},
                {"version", version},
                {"minAppVersion", "2.0.0"},
                {"compatible", compatible},
                {"size", 2048},
                {"sha256", std::string(64, 'a')}};
}

// Drives a GamePlayerState through its check of one module. The answer and the local copy have to
// be arranged first, as prepare() decides from both.
class GamePlayerTest : public test::GamesWorld
{
protected:
    // The check of the module answers status with body.
    void answerCheck(int status, const Json &body)
    {
        backend.onJson("GET", u"/games/modules/quiz"_s, status, body);
    }

    // A player of the module "quiz", prepared until it leaves "checking".
    std::unique_ptr<GamePlayerState> preparedPlayer()
    {
        // The id comes first because prepare() has to know which module to ask for. A player that
        // asks about an update stays in "checking", so this helper would run out of time for it;
        // the update test builds its own player.
        auto player = std::make_unique<GamePlayerState>();
        player->setGameId(u"quiz"_s);
        player->prepare();
        EXPECT_EVENTUALLY_TRUE(player->phase() != u"checking"_s);
        return player;
    }
};

TEST_F(GamePlayerTest, WithdrawnAndUnknownModulesBlockAndMarkTheLocalCopy)
{
    struct Case
    {
        int status;
        Json body;
        bool installed;
        QString message;
    };
    const QString withdrawn =
        u"Permainan ini sudah ditarik dari katalog Velto Duz dan tidak bisa dijalankan lagi."_s;
    // The case without a copy has to be first. The later ones install into the same store, and a
    // copy left there would make canUninstall() true.
    const std::vector<Case> cases{
        {403, {{"error", "x"}, {"code", "takedown"}}, false, withdrawn},
        {410, {{"error", "x"}}, true, withdrawn},
        {404, {{"error", "x"}}, true, u"Permainan ini tidak ditemukan di katalog."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        if (c.installed)
            install(u"quiz"_s, u"1.0.0"_s);
        // Set after install() and before the player is made, so each turn of the loop meets its
        // own answer and not that of the turn before.
        answerCheck(c.status, c.body);
        const auto player = preparedPlayer();
        EXPECT_EQ(player->phase(), u"blocked"_s);
        EXPECT_EQ(player->blockTitle(), u"Permainan tidak tersedia"_s);
        EXPECT_EQ(player->blockMessage(), c.message);
        EXPECT_EQ(player->canUninstall(), c.installed);
        if (c.installed) {
            // A 404 leaves the same mark as a withdrawal, although the message to the user
            // differs.
            EXPECT_EQ(GamesStore::instance().get(u"quiz"_s)->status, u"takedown"_s);
        }
    }
}

TEST_F(GamePlayerTest, OfflinePlaysOnlyACopyConfirmedWithinSevenDays)
{
    // One reading of the program's clock serves both installs, so their ages are counted from the
    // same moment.
    const QDateTime now = core::Clock::instance().now();
    // A 500 counts as offline, so what decides from here on is the age of the local copy's
    // confirmation.
    answerCheck(500, {{"error", "rusak"}});
    // Six days lie within the seven and the copy plays; the eight days below lie past them and the
    // player is blocked.
    install(u"quiz"_s, u"1.0.0"_s, u"published"_s, now.addDays(-6));
    EXPECT_EQ(preparedPlayer()->phase(), u"ready"_s);

    install(u"quiz"_s, u"1.0.0"_s, u"published"_s, now.addDays(-8));
    const auto stale = preparedPlayer();
    EXPECT_EQ(stale->phase(), u"blocked"_s);
    EXPECT_EQ(stale->blockTitle(), u"Tidak dapat terhubung"_s);
    EXPECT_EQ(stale->blockMessage(), u"Periksa koneksi internet lalu coba lagi."_s);
    // The game itself was not withdrawn, so this block offers no removal although a copy is there.
    EXPECT_FALSE(stale->canUninstall());
}

TEST_F(GamePlayerTest, AvailableModulesInstallPlayOrNeedANewerApp)
{
    // With no local copy to fall back on, an incompatible module blocks the player. The name and
    // 2.0.0 in the message come from the module's own data.
    answerCheck(200, {{"module", moduleJson("quiz", "1.1.0", false)}});
    const auto incompatible = preparedPlayer();
    EXPECT_EQ(incompatible->blockTitle(), u"Perlu pembaruan aplikasi"_s);
    EXPECT_EQ(incompatible->blockMessage(),
              u"Kuis membutuhkan Velto Duz versi 2.0.0 atau lebih baru."_s);

    answerCheck(200, {{"module", moduleJson("quiz", "1.1.0")}});
    const auto offer = preparedPlayer();
    EXPECT_EQ(offer->phase(), u"needsInstall"_s);
    EXPECT_EQ(offer->title(), u"Kuis"_s);
    // The size is shown in units of 1024 bytes: 2048 / 1024 gives 2 KB.
    EXPECT_EQ(offer->installLabel(), u"Pasang · 2 KB"_s);

    // Installed already, an incompatible newer version plays the installed one unasked.
    install(u"quiz"_s, u"1.0.0"_s);
    answerCheck(200, {{"module", moduleJson("quiz", "1.1.0", false)}});
    const auto kept = preparedPlayer();
    // The same incompatible answer that blocked the first player now leads to "ready", because
    // version 1.0.0 is installed.
    EXPECT_EQ(kept->phase(), u"ready"_s);
    EXPECT_TRUE(kept->hasLocalCopy());
}

TEST_F(GamePlayerTest, ANewerVersionIsAskedOnceAndLaterPlaysTheInstalledOne)
{
    install(u"quiz"_s, u"1.0.0"_s);
    answerCheck(200, {{"module", moduleJson("quiz", "1.1.0")}});
    GamePlayerState player;
    // The spy is attached before prepare(), so a question asked early is not missed.
    QSignalSpy asked(&player, &GamePlayerState::updateAsked);
    player.setGameId(u"quiz"_s);
    player.prepare();
    ASSERT_EVENTUALLY_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toString(), u"Kuis 1.1.0 tersedia"_s);
    EXPECT_EQ(asked[0][1].toString(),
              u"Versi baru 2 KB. Perbarui sekarang? Room online biasanya memerlukan versi yang "
              u"sama dengan teman."_s);
    // The player waits for the answer and does not move on by itself; code that takes the end of
    // "checking" for the end of the check would hang here.
    EXPECT_EQ(player.phase(), u"checking"_s);
    // Declining keeps version 1.0.0 and starts it. The count stays at one afterwards, so the
    // refusal does not bring the question back.
    player.answerUpdate(false);
    EXPECT_EVENTUALLY_EQ(player.phase(), u"ready"_s);
    EXPECT_EQ(asked.size(), 1);
    // The check refreshed the copy's confirmation.
    EXPECT_TRUE(GamesStore::instance().runnableOffline(u"quiz"_s));
}

TEST_F(GamePlayerTest, AFailedInstallFallsBackToTheOfferWithTheStoresMessage)
{
    answerCheck(200, {{"module", moduleJson("quiz", "1.1.0")}});
    // The check succeeds and only the bundle fails, so the error comes from the install step and
    // not from the check.
    backend.onJson("GET", u"/games/modules/quiz/bundle"_s, 500, {{"error", "rusak"}});
    const auto player = preparedPlayer();
    QSignalSpy toasts(player.get(), &GamePlayerState::toast);
    player->install();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // The second argument of the toast is true for this failure. The text is only required not to
    // be empty, which leaves its wording free.
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_FALSE(toasts[0][0].toString().isEmpty());
    // Back at the offer, the user can try again without leaving the player.
    EXPECT_EQ(player->phase(), u"needsInstall"_s);
}

TEST_F(GamePlayerTest, APlayerClosedDuringTheCheckChangesNothingAfterwards)
{
    install(u"quiz"_s, u"1.0.0"_s);
    backend.on("GET", u"/games/modules/quiz"_s, [](const RecordedRequest &, Responder r) {
        // The answer waits 200 ms, long enough for the player to be destroyed first. It is a 404
        // because that would leave a visible trace in the store, as the withdrawal test shows.
        r.after(std::chrono::milliseconds(200), [](Responder later) {
            later.json(404, {{"error", "x"}});
        });
    });
    auto player = std::make_unique<GamePlayerState>();
    player->setGameId(u"quiz"_s);
    player->prepare();
    // Destroyed while the request is under way; the late answer must not reach the object or act
    // in its name.
    player.reset();
    // Makes sure that the request did reach the server. Without it the test would pass even if
    // nothing had been asked. The 400 ms pause below then outlasts the delay of 200 ms.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/games/modules/quiz"_s), 1);
    // Had the late answer been taken, the copy would have been marked withdrawn.
    EXPECT_FALSE(test::pollUntil([] { return false; }, std::chrono::milliseconds(400)));
    EXPECT_EQ(GamesStore::instance().get(u"quiz"_s)->status, u"published"_s);
}

// Loads the list screen from three sources: the catalogue, the rooms and the installed copies.
class GamesScreenTest : public test::GamesWorld
{
protected:
    void answerCatalog(Json modules)
    {
        backend.onJson("GET", u"/games/modules"_s, 200, {{"modules", modules}});
    }

    // Loaded means that the requests have ended, not that they went well; the test with a failing
    // catalogue passes through here too.
    std::unique_ptr<GamesScreenState> loadedScreen()
    {
        auto screen = std::make_unique<GamesScreenState>();
        screen->load();
        EXPECT_EVENTUALLY_TRUE(screen->isLoaded());
        return screen;
    }
};

TEST_F(GamesScreenTest, TheLastSectionAndItsEmptyStateFollowWhatIsInstalled)
{
    // The rooms fail on purpose. The empty errorText() further down shows that this does not pass
    // for a failure of the catalogue.
    backend.onJson("GET", u"/games/rooms"_s, 500, {{"error", "x"}});
    answerCatalog(Json::array());
    auto empty = loadedScreen();
    EXPECT_EQ(empty->catalogTitle(), u"Katalog"_s);
    EXPECT_EQ(empty->emptyTitle(), u"Katalog kosong"_s);
    EXPECT_EQ(empty->emptyText(),
              u"Permainan baru akan muncul di sini setelah diterbitkan admin."_s);
    EXPECT_TRUE(empty->errorText().isEmpty());

    // An installed game is left out of the catalogue section, so a list of only that game looks
    // empty. The changed title and text keep this apart from a catalogue that holds nothing.
    install(u"quiz"_s, u"1.0.0"_s);
    answerCatalog(Json::array({moduleJson("quiz", "1.0.0")}));
    auto all = loadedScreen();
    EXPECT_EQ(all->catalogTitle(), u"Tambah permainan"_s);
    EXPECT_TRUE(all->catalog().isEmpty());
    EXPECT_EQ(all->emptyTitle(), u"Semua sudah terpasang"_s);
    EXPECT_EQ(all->emptyText(), u"Permainan baru akan muncul di sini."_s);
}

TEST_F(GamesScreenTest, InstalledCardsShowUpdatesAndWithdrawals)
{
    backend.onJson("GET", u"/games/rooms"_s, 200, Json::object());
    install(u"quiz"_s, u"1.0.0"_s);
    install(u"gone"_s, u"1.0.0"_s);
    // An incompatible newer version is not offered: the card keeps the installed version in its
    // pill and has no update label. A compatible one shows the new version and its size.
    struct Case
    {
        bool compatible;
        QString pill;
        QString update;
    };
    for (const Case &c : {Case{false, u"v1.0.0"_s, QString()},
                          Case{true, u"Versi 1.1.0 tersedia"_s, u"Perbarui · 2 KB"_s}}) {
        // Only quiz is listed. The installed "gone" is missing from a proper list, and that alone
        // is what marks it as withdrawn.
        answerCatalog(Json::array({moduleJson("quiz", "1.1.0", c.compatible)}));
        const auto screen = loadedScreen();
        const QVariantList rows = screen->installed();
        // An assertion rather than an expectation, since the rows are indexed right after it.
        ASSERT_EQ(rows.size(), 2);
        // "Kuis" stands before "gone" in code-unit order; the catalogue no longer lists "gone".
        const QVariantMap gone = rows[1].toMap();
        EXPECT_EQ(gone[u"pill"_s].toString(), u"Ditarik"_s);
        EXPECT_TRUE(gone[u"takedown"_s].toBool());
        const QVariantMap quiz = rows[0].toMap();
        EXPECT_EQ(quiz[u"pill"_s].toString(), c.pill);
        EXPECT_EQ(quiz[u"updateLabel"_s].toString(), c.update);
        EXPECT_EQ(quiz[u"players"_s].toString(), u"2–4 pemain"_s);
    }
    EXPECT_EQ(GamesStore::instance().get(u"gone"_s)->status, u"takedown"_s);
    // A withdrawn game does not play.
    GamesScreenState screen;
    // This screen never loads a catalogue, so the refusal to play "gone" has to come from the
    // status kept in the store.
    QSignalSpy opened(&screen, &GamesScreenState::openRequested);
    screen.play(u"gone"_s);
    screen.play(u"quiz"_s);
    // Two calls and one signal: the withdrawn game asks for nothing, and quiz opens its play
    // location.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), u"/games/play/quiz"_s);
}

TEST_F(GamesScreenTest, ACatalogueFailureSaysWhyAndAnAnswerWithoutAListMarksNothing)
{
    install(u"quiz"_s, u"1.0.0"_s);
    backend.onJson("GET", u"/games/rooms"_s, 200, Json::object());
    // The server did answer, so the screen shows the server's own text and does not call itself
    // offline.
    backend.onJson("GET", u"/games/modules"_s, 503, {{"error", "Server sibuk"}});
    const auto failed = loadedScreen();
    EXPECT_EQ(failed->errorText(), u"Server sibuk"_s);
    EXPECT_FALSE(failed->isOffline());
    EXPECT_EQ(failed->emptyTitle(), u"Katalog kosong"_s);

    // The answer is a success but has no "modules" key. Quiz is absent from it as "gone" was
    // above, yet it stays published, because without a list nothing can be said to be missing.
    backend.onJson("GET", u"/games/modules"_s, 200, Json::object());
    const auto unlisted = loadedScreen();
    EXPECT_EQ(GamesStore::instance().get(u"quiz"_s)->status, u"published"_s);
}

TEST_F(GamesScreenTest, ARoomInBothListsShowsOnceUnderTheOwnRoomsTitle)
{
    answerCatalog(Json::array());
    const Json room{{"code", "AB12CD"},  {"gameId", "quiz"},  {"gameName", "Kuis"},
                    {"hostName", "Ayu"}, {"status", "lobby"}, {"players", 1},
                    {"maxPlayers", 4}};
    // The second room differs in its code and status only, so the doubled one can be told apart by
    // its code.
    Json other = room;
    other["code"] = "ZZ99ZZ";
    other["status"] = "playing";
    backend.onJson("GET", u"/games/rooms"_s, 200,
                   {{"mine", Json::array({room})}, {"open", Json::array({room, other})}});
    const auto screen = loadedScreen();
    const QVariantList rows = screen->rooms();
    // Three entries arrive (one own, two open) and two rows remain, with the user's own room
    // first.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()[u"line"_s].toString(), u"Menunggu pemain · 1/4 · host Ayu"_s);
    EXPECT_EQ(rows[1].toMap()[u"line"_s].toString(), u"Sedang bermain · 1/4 · host Ayu"_s);
    // One own room is enough for the title that speaks of continuing, even with open rooms in the
    // same list.
    EXPECT_EQ(screen->roomsTitle(), u"Lanjutkan permainan"_s);
}

TEST(GamesRoutesTest, PlacesOfTheGamesLocations)
{
    EXPECT_EQ(GamesUi::placeOf(u"/games"_s)[u"page"_s], u"games"_s);
    // The room is passed on as written in the link; making capitals of it is left to the join
    // screen. The game in the query is dropped, since the lookup of the room names the game.
    const QVariantMap join = GamesUi::placeOf(u"/games/join?room=ab12cd&game=quiz"_s);
    EXPECT_EQ(join[u"page"_s], u"join"_s);
    EXPECT_EQ(join[u"room"_s], u"ab12cd"_s);
    EXPECT_FALSE(join.contains(u"game"_s));
    EXPECT_EQ(GamesUi::placeOf(u"/games/join"_s)[u"room"_s], QString());
    const QVariantMap play = GamesUi::placeOf(u"/games/play/quiz?room=AB12CD"_s);
    EXPECT_EQ(play[u"page"_s], u"play"_s);
    EXPECT_EQ(play[u"id"_s], u"quiz"_s);
    EXPECT_EQ(play[u"room"_s], u"AB12CD"_s);
    // Parameters missing from the location read as empty text, so the view can bind to them
    // without asking whether they exist.
    EXPECT_EQ(play[u"mode"_s], QString());
    EXPECT_EQ(play[u"conversation"_s], QString());
    // Without an id there is no game to play, so the location gives no page at all.
    EXPECT_EQ(GamesUi::placeOf(u"/games/play"_s)[u"page"_s], QString());
}

// The views in the program's own faces and icons, so that their pictures read as a person sees
// them.
class GamesViewsTest : public test::GamesWorld
{
protected:
    // Done in SetUp because googletest's ASSERT macros cannot be used in a constructor; a failure
    // here stops the test before its body runs.
    void SetUp() override { ASSERT_TRUE(core::loadBundledFonts()); }
};

TEST_F(GamesViewsTest, TheCatalogueAndTheBlockedPlayerLoadWithoutWarnings)
{
    backend.onJson("GET", u"/games/rooms"_s, 200, Json::object());
    backend.onJson("GET", u"/games/modules"_s, 200,
                   {{"modules", Json::array({moduleJson("quiz", "1.0.0")})}});
    // The check of the module fails while the catalogue lists it, so one set of answers serves
    // both the list and the blocked player.
    backend.onJson("GET", u"/games/modules/quiz"_s, 404, {{"error", "x"}});
    for (const QString &location : {u"/games"_s, u"/games/play/quiz"_s}) {
        SCOPED_TRACE(location.toStdString());
        // Each location gets a new engine and window, so the warnings counted at the end of a turn
        // belong to that location alone.
        test::QmlSmoke smoke;
        ASSERT_TRUE(
            smoke.load(QUrl(u"qrc:/qt/qml/Velto/Games/GamesRoutes.qml"_s),
                       {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, location}}}}}));
        if (location == u"/games") {
            ASSERT_TRUE(
                smoke.waitFor([&] { return smoke.item(u"gameInstall-quiz"_s) != nullptr; }));
            EXPECT_EQ(smoke.item(u"gameInstall-quiz"_s)->property("text").toString(), u"Pasang"_s);
            smoke.keepScreenshot(u"games-catalogue-narrow"_s);
        } else {
            // The phase is read from the state object inside the view, because the view appears
            // before the check has ended.
            ASSERT_TRUE(smoke.waitFor([&] {
                return smoke.property(u"gamePlayerState"_s, "phase").toString() == u"blocked"_s;
            }));
            EXPECT_EQ(smoke.property(u"gamePlayerBlocked"_s, "title").toString(),
                      u"Permainan tidak tersedia"_s);
            smoke.keepScreenshot(u"games-player-blocked-narrow"_s);
        }
        EXPECT_TRUE(smoke.noWarnings());
    }
    // A module not yet installed: the offer with its size.
    backend.onJson("GET", u"/games/modules/quiz"_s, 200, {{"module", moduleJson("quiz", "1.0.0")}});
    test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Games/GamesRoutes.qml"_s),
        {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/games/play/quiz"_s}}}}}));
    // The button may exist before the check has ended, so its visibility is what tells that the
    // offer is shown.
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *install = smoke.item(u"gamePlayerInstall"_s);
        return install && install->isVisible();
    }));
    EXPECT_EQ(smoke.item(u"gamePlayerInstall"_s)->property("text").toString(), u"Pasang · 2 KB"_s);
    smoke.keepScreenshot(u"games-player-offer-narrow"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

TEST_F(GamesViewsTest, InstalledCardsOfferTheUpdateOrTheRemovalOfAWithdrawnGame)
{
    backend.onJson("GET", u"/games/rooms"_s, 200, Json::object());
    install(u"quiz"_s, u"1.0.0"_s);
    install(u"gone"_s, u"1.0.0"_s);
    backend.onJson("GET", u"/games/modules"_s, 200,
                   {{"modules", Json::array({moduleJson("quiz", "1.1.0")})}});
    test::QmlSmoke smoke;
    ASSERT_TRUE(
        smoke.load(QUrl(u"qrc:/qt/qml/Velto/Games/GamesRoutes.qml"_s),
                   {QSize(420, 1400), {{u"route"_s, QVariantMap{{u"location"_s, u"/games"_s}}}}}));
    // Once the update button shows, the catalogue has been taken in. The other buttons can then be
    // read directly, without a wait of their own.
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *update = smoke.item(u"gameUpdate-quiz"_s);
        return update && update->isVisible();
    }));
    EXPECT_EQ(smoke.item(u"gameUpdate-quiz"_s)->property("text").toString(), u"Perbarui · 2 KB"_s);
    // Both cards hold both buttons, and visibility alone separates an update from a removal. An
    // item that was not created would be a null pointer here.
    EXPECT_FALSE(smoke.item(u"gameRemoveWithdrawn-quiz"_s)->isVisible());
    EXPECT_FALSE(smoke.item(u"gameUpdate-gone"_s)->isVisible());
    EXPECT_TRUE(smoke.item(u"gameRemoveWithdrawn-gone"_s)->isVisible());
    smoke.keepScreenshot(u"games-installed-narrow"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

TEST(JoinErrorFor, TakesTheCodeBeforeTheStatus)
{
    struct Case
    {
        std::optional<QString> code;
        int status;
        QString title;
        bool retry;
    };
    // A known code wins over the status: "locked" with 404 does not read as a room not found.
    // Without a code the status decides, and the unknown "boom" gets the general title. "kicked"
    // shares that title but allows no retry, since asking again would not help.
    const std::vector<Case> cases{
        {u"code_expired"_s, 410, u"Kode sudah kedaluwarsa"_s, false},
        {u"locked"_s, 404, u"Room dikunci host"_s, true},
        {u"kicked"_s, 403, u"Tidak bisa bergabung"_s, false},
        {u"rate_code"_s, 429, u"Terlalu banyak percobaan"_s, true},
        {u"game_unavailable"_s, 403, u"Permainan tidak tersedia"_s, false},
        {std::nullopt, 404, u"Room tidak ditemukan"_s, true},
        {u"boom"_s, 500, u"Tidak bisa bergabung"_s, true},
    };
    for (const Case &c : cases) {
        const JoinError error = joinErrorFor(c.code, c.status, u"AB12CD"_s, u"Server rusak."_s);
        EXPECT_EQ(error.title, c.title) << c.status;
        EXPECT_EQ(error.canRetry, c.retry) << c.status;
    }
    // With neither a code nor a server text, the message is built from the room code that was
    // asked for.
    EXPECT_EQ(joinErrorFor(std::nullopt, 404, u"AB12CD"_s, std::nullopt).message,
              u"Room AB12CD tidak ditemukan atau permainannya sudah berakhir."_s);
    // Trimmed and put in capitals, the typed code becomes the location. Only spaces leave nothing
    // to open, and the result is empty.
    EXPECT_EQ(GamesScreenState::joinLocation(u" ab12cd "_s), u"/games/join?room=AB12CD"_s);
    EXPECT_EQ(GamesScreenState::joinLocation(u"  "_s), QString());
}

TEST_F(GamesViewsTest, AnEmptyCodeAsksNothingAndAMemberGoesStraightIn)
{
    GameJoinScreenState empty;
    // The hyphens are dropped as separators and nothing remains. The error stands right after
    // load() without a wait, so no answer from the server was needed for it.
    empty.setRoom(u"--"_s);
    empty.load();
    EXPECT_EQ(empty.view(), u"error"_s);
    EXPECT_EQ(empty.errorTitle(), u"Kode room kosong"_s);
    backend.onJson("GET", u"/games/rooms/AB12CDEFGH12"_s, 200,
                   {{"room",
                     {{"code", "AB12CDEFGH12"},
                      {"gameId", "quiz"},
                      {"status", "playing"},
                      {"member", true}}}});
    GameJoinScreenState join;
    // Without hyphens and spaces this has 16 characters, AB12CDEFGH123456, and the first 12 are
    // kept: AB12CDEFGH12. The backend knows only that path.
    join.setRoom(u"ab-12 cd efgh 12 34 56"_s);
    join.load();
    // The room is already playing, yet a member goes to the game; someone who is not a member gets
    // the watch offer tested at the end of this file.
    ASSERT_EVENTUALLY_EQ(join.view(), u"play"_s);
    EXPECT_EQ(join.playRoom(), u"AB12CDEFGH12"_s);
    EXPECT_EQ(backend.count("GET", u"/games/rooms/AB12CDEFGH12"_s), 1);
}

// "Gabung room" as the games screen opens it: one centred field that writes capitals, takes at
// most 8 characters and is focused at once; "Gabung" answers what was typed.
TEST_F(GamesViewsTest, TheCodeDialogTakesEightCapitals)
{
    backend.onJson("GET", u"/games/rooms"_s, 200, Json::object());
    backend.onJson("GET", u"/games/modules"_s, 200, {{"modules", Json::array()}});
    test::QmlSmoke smoke;
    ASSERT_TRUE(
        smoke.load(QUrl(u"qrc:/qt/qml/Velto/Games/GamesRoutes.qml"_s),
                   {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/games"_s}}}}}));
    ASSERT_TRUE(smoke.waitFor([&] { return smoke.item(u"gamesScreen"_s) != nullptr; }));
    // Opened through the screen's own function, called by name because it belongs to the QML item.
    QMetaObject::invokeMethod(smoke.item(u"gamesScreen"_s), "askCode");
    QObject *dialog = nullptr;
    ASSERT_TRUE(smoke.waitFor([&] {
        dialog = smoke.find(u"gameCodeDialog"_s);
        QQuickItem *field = smoke.item(u"gameCodeField"_s);
        // Waits for the focus as well as for the open dialog, since the keys below go to whatever
        // item has the focus at that moment.
        return dialog && dialog->property("opened").toBool() && field && field->hasActiveFocus();
    }));
    QQuickItem *field = smoke.item(u"gameCodeField"_s);
    // The hint shows in the focused empty field and goes with the first letter.
    QQuickItem *hint = smoke.item(u"gameCodeHint"_s);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->property("text").toString(), u"KODE"_s);
    EXPECT_TRUE(hint->isVisible());
    smoke.keepScreenshot(u"games-code-dialog-empty"_s);
    const QFont font = field->property("font").value<QFont>();
    // Only lower bounds are tested, so the theme can change the exact size and spacing while the
    // code stays large and easy to read.
    EXPECT_GE(font.pointSizeF(), 20);
    EXPECT_GE(font.weight(), QFont::Bold);
    EXPECT_GT(font.letterSpacing(), 0);
    EXPECT_EQ(field->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    // Counts answers from here to the end; neither Enter on a blank code nor Escape may add one.
    QSignalSpy joined(dialog, SIGNAL(joined(QString)));
    // A blank code joins nothing: "Gabung" is disabled and Enter leaves the dialog open.
    QQuickItem *join = smoke.item(u"gameCodeJoin"_s);
    ASSERT_TRUE(join);
    EXPECT_FALSE(join->isEnabled());
    QTest::keyClick(smoke.window(), Qt::Key_Space);
    QTest::keyClick(smoke.window(), Qt::Key_Return);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(joined.size(), 0);
    // Removes the space typed above, so that it takes none of the eight places.
    QTest::keyClick(smoke.window(), Qt::Key_Backspace);
    // Ten keys are typed in lower case. The field keeps the first eight in capitals, AB12CD34, and
    // the 5 and 6 are not taken.
    for (const char key : std::string("ab12cd3456"))
        QTest::keyClick(smoke.window(), key);
    EXPECT_EQ(field->property("text").toString(), u"AB12CD34"_s);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(join->isEnabled());
    smoke.keepScreenshot(u"games-code-dialog"_s);
    QTest::keyClick(smoke.window(), Qt::Key_Escape);
    // Closing need not be finished when the key returns, so the end of it is awaited before the
    // count is read.
    ASSERT_TRUE(smoke.waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(joined.size(), 0) << "a dialog left without an answer joins nothing";
    EXPECT_TRUE(smoke.noWarnings());
}

TEST_F(GamesViewsTest, TheInviteCardAndTheJoinScreenLoadWithoutWarnings)
{
    // The room is running, full with 2 of 2, and names no membership. The card and the join screen
    // both read this one answer.
    const Json room = {{"code", "AB12CD"},    {"gameId", "quiz"},
                       {"gameName", "Kuis"},  {"hostName", "Budi Santoso"},
                       {"status", "playing"}, {"players", 2},
                       {"maxPlayers", 2},     {"visibility", "private"}};
    backend.onJson("GET", u"/games/rooms/AB12CD"_s, 200, {{"room", room}});
    backend.onJson("GET", u"/games/modules/quiz/icon"_s, 404, {{"error", "x"}});
    // The caches outlive a single card. Without the reset, a lookup made by an earlier test could
    // fill the card and the request counts below would be wrong.
    GameInviteCardState::resetCaches();
    {
        test::QmlSmoke smoke;
        ASSERT_TRUE(
            smoke.load(QUrl(u"qrc:/qt/qml/Velto/Games/GameInviteCard.qml"_s),
                       {QSize(320, 200), {{u"code"_s, u"AB12CD"_s}, {u"game"_s, u"quiz"_s}}}));
        // Both the room and the icon have to be asked for before the picture is taken. The icon
        // answers 404, so the card is also tested without one, and the missing picture must cause
        // no warning.
        ASSERT_TRUE(smoke.waitFor([&] {
            return smoke.property(u"gameInviteState"_s, "title").toString() == u"Main Kuis"_s &&
                   backend.count("GET", u"/games/modules/quiz/icon"_s) == 1;
        }));
        // Of the host's name only the first word is shown.
        EXPECT_EQ(smoke.property(u"gameInviteState"_s, "line").toString(),
                  u"Host Budi · 2/2 pemain · sedang main"_s);
        smoke.keepScreenshot(u"games-invite-card"_s);
        EXPECT_TRUE(smoke.noWarnings());
    }
    // A watch offer for the running room, then the player once "Tonton" is chosen.
    test::QmlSmoke smoke;
    // The location holds the code with a hyphen and an encoded space; ab-12%20cd has to become
    // AB12CD, or the prepared room would not be found.
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Games/GamesRoutes.qml"_s),
        {QSize(420, 900),
         {{u"route"_s, QVariantMap{{u"location"_s, u"/games/join?room=ab-12%20cd"_s}}}}}));
    // The room is playing and the user is no member, so watching is offered. Had the answer said
    // member, the view would be "play", as in the test above.
    ASSERT_TRUE(smoke.waitFor(
        [&] { return smoke.property(u"gameJoinState"_s, "view").toString() == u"watch"_s; }));
    // The card's lookup, then the join screen's own.
    EXPECT_EQ(backend.count("GET", u"/games/rooms/AB12CD"_s), 2);
    smoke.keepScreenshot(u"games-join-watch-narrow"_s);
    EXPECT_TRUE(smoke.noWarnings());
}

} // namespace
} // namespace velto::games
