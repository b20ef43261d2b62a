/*
 * Tests the daily challenge card, the game league, the start of a mission's game and the group
 * picker, from plain text formatting up to the loaded QML page. The first two tests feed JSON
 * straight into DailyChallengeCardState and need no server. The ChallengeWorld tests register
 * canned replies on the test backend, call a state object's load or reload, and wait for its flags
 * to change before checking the result, because replies arrive through the event loop. A test can
 * register a route again to change what the next request gets. The last test also requires the
 * page to load without warnings.
 */
#include "features/chat/conversation_list_state.h"
#include "features/games/game_challenge.h"
#include "features/games/games_screen_state.h"
#include "tests/features/games/games_world.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

using core::Json;

TEST(DailyChallengeTest, MissionRowsCountCapAndShortenAsTheirKindSays)
{
    struct Case
    {
        const char *name;
        Json mission;
        QString count;
        double fraction;
        QString label;
    };
    // Progress is capped at the target before it is shown, so 7 of 5 reads 5/5 with a fraction of
    // 1.0, and a target of 0 gives 0.0 instead of a division by zero. An open score is shortened
    // in the count only: 2500 of 10000 reads 2.5rb/10rb, while the label keeps the full numbers. A
    // done score drops the short form and reads 1000/1000. An empty mission counts as 0 of 1 with
    // an empty text.
    const Case cases[] = {
        {"over target, not score",
         {{"text", "Main"}, {"progress", 7}, {"target", 5}},
         u"5/5"_s,
         1.0,
         u"Main, 5 dari 5"_s},
        {"target 0",
         {{"text", "Nol"}, {"progress", 3}, {"target", 0}},
         u"0/0"_s,
         0.0,
         u"Nol, 0 dari 0"_s},
        {"open score",
         {{"text", "Skor"}, {"kind", "score"}, {"progress", 2500}, {"target", 10000}},
         u"2.5rb/10rb"_s,
         0.25,
         u"Skor, 2500 dari 10000"_s},
        {"done score",
         {{"text", "Skor"},
          {"kind", "score"},
          {"progress", 2500},
          {"target", 1000},
          {"done", true}},
         u"1000/1000"_s,
         1.0,
         u"Skor, selesai"_s},
        {"defaults", Json::object(), u"0/1"_s, 0.0, u", 0 dari 1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap row = DailyChallengeCardState::missionRow(c.mission);
        EXPECT_EQ(row[u"count"_s].toString(), c.count);
        EXPECT_DOUBLE_EQ(row[u"fraction"_s].toDouble(), c.fraction);
        EXPECT_EQ(row[u"label"_s].toString(), c.label);
    }
    // Missing fields must still give a complete row: a default icon and an empty gameId, which
    // openMission ignores.
    const QVariantMap plain = DailyChallengeCardState::missionRow(Json::object());
    EXPECT_EQ(plain[u"icon"_s].toString(), u"🎯"_s);
    EXPECT_EQ(plain[u"gameId"_s].toString(), QString());
    // Only a real JSON boolean marks a mission as done; the string "true" does not.
    EXPECT_FALSE(DailyChallengeCardState::missionRow({{"done", "true"}})[u"done"_s].toBool());

    // Shortening starts at 1000 and keeps one decimal, which is left out when it is zero: 1000
    // gives 1rb, 1500 gives 1.5rb and 12345 gives 12.3rb.
    for (const auto &[n, text] :
         {std::pair{950, u"950"_s}, {1000, u"1rb"_s}, {1500, u"1.5rb"_s}, {12345, u"12.3rb"_s}})
        EXPECT_EQ(DailyChallengeCardState::shortNumber(n), text) << n;
}

TEST(DailyChallengeTest, TheHeaderFollowsTheMissionsAndTheStreak)
{
    DailyChallengeCardState card;
    EXPECT_TRUE(card.placeholder());
    // No missions key, an empty list and a list holding only non-objects all hide the card. They
    // still count as an answer, so the placeholder ends as well.
    for (const Json &empty : {Json::object(), Json{{"missions", Json::array()}},
                              Json{{"missions", Json::array({1, "x"})}}}) {
        card.apply(empty);
        EXPECT_FALSE(card.shown());
        EXPECT_FALSE(card.placeholder());
    }
    const Json open = {{"done", false}};
    const Json done = {{"done", true}};
    // Two of the three missions are done, which gives "2 dari 3" in the line. The fractional
    // streak 4.7 is cut to 4, not rounded to 5.
    card.apply({{"missions", {done, open, done}}, {"streak", 4.7}, {"best", 9}});
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(card.title(), u"Misi harian"_s);
    EXPECT_EQ(card.line(), u"2 dari 3 selesai · reset pukul 00.00 WIB"_s);
    EXPECT_EQ(card.streak(), 4);
    EXPECT_EQ(card.best(), 9);
    // Each apply replaces the whole state: this reply has no streak, so the 4 from the previous
    // one must fall back to 0.
    card.apply({{"missions", {done, done, done}}});
    EXPECT_EQ(card.title(), u"Misi harian tuntas!"_s);
    EXPECT_EQ(card.line(), u"Mantap! Kembali besok untuk misi baru."_s);
    EXPECT_EQ(card.streak(), 0);
}

// An empty subclass gives these tests their own suite name while they use the backend and the
// install helper of GamesWorld.
class ChallengeWorld : public test::GamesWorld
{};

TEST_F(ChallengeWorld, AFirstFailureHidesTheCardAndALaterOneKeepsIt)
{
    backend.onJson("GET", u"/games/challenge"_s, 500, {{"error", "x"}});
    DailyChallengeCardState card;
    card.reload();
    // The placeholder also ends on a failure. Otherwise a card that has nothing to show would keep
    // its loading look.
    ASSERT_EVENTUALLY_TRUE(!card.placeholder());
    EXPECT_FALSE(card.shown());
    backend.onJson("GET", u"/games/challenge"_s, 200, {{"missions", {{{"text", "Main"}}}}});
    card.reload();
    ASSERT_EVENTUALLY_TRUE(card.shown());
    backend.onJson("GET", u"/games/challenge"_s, 500, {{"error", "x"}});
    card.reload();
    // Nothing visible changes when the card is kept, so the test waits for the third request
    // instead. Processing the pending events afterwards gives the failed reply a chance to reach
    // the card before the check.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/games/challenge"_s), 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(card.shown());
}

TEST_F(ChallengeWorld, TheLeagueRanksWithMedalsAndSaysWhyItFailed)
{
    const Json person = {{"sub", "u1"}, {"name", "Budi Santoso"}};
    backend.onJson("GET", u"/games/league"_s, 200,
                   {{"entries",
                     {{{"rank", 1}, {"person", person}, {"points", 30}},
                      {{"rank", 2}, {"person", person}},
                      {{"rank", 3}, {"person", Json::object()}},
                      {{"person", person}, {"plays", 4}, {"wins", 1}, {"missions", 0}},
                      "bukan baris"}}});
    GameLeagueState league;
    EXPECT_EQ(league.period(), u"week"_s);
    league.load(u"day"_s);
    // Loading is set before load returns. The waits on !loading() rely on this, because they would
    // otherwise pass at once on the state left by the previous load.
    EXPECT_TRUE(league.loading());
    ASSERT_EVENTUALLY_TRUE(!league.loading());
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"period"_s), u"day"_s);
    const QVariantList rows = league.entries();
    ASSERT_EQ(rows.size(), 4);
    QStringList ranks;
    for (const QVariant &row : rows)
        ranks.append(row.toMap()[u"rank"_s].toString());
    EXPECT_EQ(ranks, (QStringList{u"🥇"_s, u"🥈"_s, u"🥉"_s, u"4"_s}));
    EXPECT_EQ(rows[2].toMap()[u"name"_s].toString(), u"Rekan"_s);
    EXPECT_EQ(rows[3].toMap()[u"line"_s].toString(), u"4 main · 1 menang · 0 misi"_s);
    // The reply had no "me" entry, so the user's own row stays empty.
    EXPECT_TRUE(league.me().isEmpty());

    backend.onJson(
        "GET", u"/games/league"_s, 200,
        {{"entries", Json::array()},
         {"me", {{"rank", 7}, {"plays", 2}, {"wins", 1}, {"missions", 3}, {"points", 12}}}});
    league.load(u"week"_s);
    ASSERT_EVENTUALLY_TRUE(!league.loading());
    // The user's own rank is written as a number with a # sign, unlike the medals and bare numbers
    // of the list.
    EXPECT_EQ(league.me()[u"rank"_s].toString(), u"#7"_s);
    EXPECT_EQ(league.me()[u"line"_s].toString(), u"Kamu · 2 main · 1 menang · 3 misi"_s);
    EXPECT_EQ(league.me()[u"points"_s].toString(), u"12 poin"_s);

    backend.onJson("GET", u"/games/league"_s, 403, {{"error", "Liga ditutup."}});
    league.load(u"week"_s);
    // The text comes from the error field of the 403 reply, so the user reads the server's own
    // reason.
    ASSERT_EVENTUALLY_EQ(league.error(), u"Liga ditutup."_s);
}

TEST_F(ChallengeWorld, MissionsPlayOfferOrRefuseTheirGame)
{
    Json quiz = {{"id", "quiz"},       {"name", "Kuis"},     {"description", "Tebak"},
                 {"version", "1.0.0"}, {"compatible", true}, {"multiplayer", true},
                 {"maxPlayers", 4},    {"size", 2048},       {"sha256", std::string(64, 'a')}};
    // The second game is a copy of the first with another id and without multiplayer. It is also
    // the one that gets installed, so the two differ in just what the mission and group checks
    // look at.
    Json solo = quiz;
    solo["id"] = "solo";
    solo["multiplayer"] = false;
    backend.onJson("GET", u"/games/rooms"_s, 200, Json::object());
    backend.onJson("GET", u"/games/modules"_s, 200, {{"modules", {quiz, solo}}});
    install(u"solo"_s, u"1.0.0"_s);
    GamesScreenState screen;
    screen.load();
    ASSERT_EVENTUALLY_TRUE(screen.isLoaded());
    QSignalSpy opened(&screen, &GamesScreenState::openRequested);
    QSignalSpy asked(&screen, &GamesScreenState::missionInstallAsked);
    QSignalSpy toasts(&screen, &GamesScreenState::toast);

    // Four ids take four ways: the empty one does nothing, the installed game opens, the listed
    // but uninstalled one asks to be installed, and the unknown one shows a toast. Each spy must
    // therefore hold exactly one signal.
    screen.openMission(QString());
    screen.openMission(u"solo"_s);
    screen.openMission(u"quiz"_s);
    screen.openMission(u"hilang"_s);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), u"/games/play/solo"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][1].toString(), u"Pasang Kuis?"_s);
    // The size of 2048 bytes from the module list is shown as 2 KB below the description.
    EXPECT_EQ(asked[0][2].toString(), u"Tebak\n\nUkuran 2 KB."_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Permainan ini belum tersedia di perangkatmu."_s);

    // Only the multiplayer game can be played by a group, and its room is made for the chat.
    const QVariantList group = screen.groupGames();
    ASSERT_EQ(group.size(), 1);
    EXPECT_EQ(group[0].toMap()[u"id"_s].toString(), u"quiz"_s);
    // The conversation id is percent-encoded as a query value, so its slash and space become %2F
    // and %20 and cannot break up the location.
    EXPECT_EQ(GamesScreenState::groupPlayLocation(u"quiz"_s, u"g/1 a"_s),
              u"/games/play/quiz?mode=create&conversation=g%2F1%20a"_s);
}

TEST_F(ChallengeWorld, ThePickerListsOnlyGroupsAndReadsTheListAgainWhenOpenedAnew)
{
    backend.onJson(
        "GET", u"/chat/api/conversations"_s, 200,
        {{"conversations",
          {{{"id", "g1"}, {"type", "group"}, {"name", "Tim Proyek"}, {"memberCount", 5}},
           {{"id", "d1"}, {"type", "direct"}, {"name", "Budi"}, {"otherUserId", "u2"}}}}});
    chat::ConversationListState picker;
    picker.setGroupsOnly(true);
    picker.reload();
    ASSERT_EVENTUALLY_TRUE(!picker.isLoading());
    ASSERT_EQ(picker.conversations().size(), 1);
    EXPECT_EQ(picker.conversations()[0].toMap()[u"subtitle"_s].toString(), u"5 anggota"_s);
    // A search without a match and a list without groups have different empty titles; the second
    // one is checked after the reload below.
    picker.setQuery(u"tidak ada"_s);
    EXPECT_EQ(picker.emptyTitle(), u"Tidak ditemukan"_s);
    // The search ignores case: "proyek" finds "Tim Proyek".
    picker.setQuery(u"proyek"_s);
    EXPECT_EQ(picker.conversations().size(), 1);

    // Opened again after the user left the group: the list is the server's new one.
    backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                   {{"conversations", {{{"id", "d1"}, {"type", "direct"}, {"name", "Budi"}}}}});
    picker.setQuery(QString());
    picker.reload();
    // The reload must report loading although an older list is already there, or the wait below
    // would end before the new list arrives.
    EXPECT_TRUE(picker.isLoading());
    ASSERT_EVENTUALLY_TRUE(!picker.isLoading());
    EXPECT_TRUE(picker.conversations().isEmpty());
    EXPECT_EQ(picker.emptyTitle(), u"Belum ada grup"_s);
    // Two reloads make two requests. The three setQuery calls filter the list already held and ask
    // the server for nothing.
    EXPECT_EQ(backend.count("GET", u"/chat/api/conversations"_s), 2);
}

} // namespace
} // namespace velto::games

namespace velto::games {
namespace {

// The games screen with its daily missions, and the league opened from the card.
TEST_F(ChallengeWorld, TheCardAndTheLeagueLoadOnTheGamesScreenWithoutWarnings)
{
    // All replies are in place before the QML is loaded, so that the page's first requests already
    // find their data.
    backend.onJson("GET", u"/games/rooms"_s, 200, Json::object());
    backend.onJson("GET", u"/games/modules"_s, 200, {{"modules", Json::array()}});
    backend.onJson(
        "GET", u"/games/challenge"_s, 200,
        {{"streak", 4},
         {"best", 9},
         {"missions",
          {{{"text", "Menang sekali di Suit Kilat"}, {"done", true}, {"gameId", "suit"}},
           {{"text", "Kumpulkan skor"}, {"kind", "score"}, {"progress", 2500}, {"target", 10000}},
           {{"text", "Main 3 ronde"}, {"icon", "🎲"}, {"progress", 1}, {"target", 3}}}}});
    const Json person = {{"sub", "u1"}, {"name", "Budi Santoso"}};
    backend.onJson(
        "GET", u"/games/league"_s, 200,
        {{"entries",
          {{{"rank", 1},
            {"person", person},
            {"plays", 5},
            {"wins", 3},
            {"missions", 2},
            {"points", 31}},
           {{"rank", 2},
            {"person", {{"sub", "u2"}, {"name", "Sari Wulandari"}}},
            {"plays", 4},
            {"wins", 1},
            {"missions", 1},
            {"points", 17}}}},
         {"me", {{"rank", 2}, {"plays", 4}, {"wins", 1}, {"missions", 1}, {"points", 17}}}});
    test::QmlSmoke smoke;
    ASSERT_TRUE(
        smoke.load(QUrl(u"qrc:/qt/qml/Velto/Games/GamesRoutes.qml"_s),
                   {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/games"_s}}}}}));
    // Only the first mission has done set, so the line must read 1 of 3. Waiting for this text
    // shows that the reply went through the state object into the page.
    ASSERT_TRUE(smoke.waitFor([&] {
        return smoke.text(u"dailyChallengeLine"_s) == u"1 dari 3 selesai · reset pukul 00.00 WIB"_s;
    }));
    EXPECT_EQ(smoke.text(u"dailyChallengeStreak"_s), u"🔥 4 hari"_s);
    smoke.keepScreenshot(u"games-challenge"_s);
    QObject *sheet = smoke.find(u"gameLeagueSheet"_s);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    // Opening the sheet and filling it are separate steps, and the rows come from a server reply,
    // so the wait needs both before the screenshot is taken.
    ASSERT_TRUE(smoke.waitFor([&] {
        return sheet->property("opened").toBool() &&
               smoke.property(u"gameLeagueState"_s, "entries").toList().size() == 2;
    }));
    smoke.keepScreenshot(u"games-league"_s);
    // Checked last so that warnings raised while the sheet opens and fills count too.
    EXPECT_TRUE(smoke.noWarnings());
}

} // namespace
} // namespace velto::games
