/*
 * Checks the leaderboard and tournament code from plain value builders up to whole QML screens.
 * The plain tests parse small JSON texts and compare the maps and layouts built from them. The
 * fixture tests drive the screen states and QML through one EngageApi instance, with a scripted
 * backend giving the answers. Some of those answers are held back or vary by call, so a test can
 * fix their order and count. Tests wait for a condition where something must happen, and for a
 * short fixed time where nothing may.
 */
#include "core/router/route_table.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/leaderboard_screen_state.h"
#include "features/engagement/leaderboard_view.h"
#include "features/engagement/tournament_view.h"
#include "features/engagement/tournaments_states.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/zone_guard.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::engage;

namespace {

LbEntry lbEntry(const char *json)
{
    return LbEntry::fromJson(Json::parse(json));
}

TEST(LeaderboardWeeks, CalendarMondaysInAZoneWithDaylightSaving)
{
    // Berlin moves its clocks on 29 March 2026; at 18:00 UTC that Sunday it is already Monday
    // 30 March in UTC+7, the back-end's week.
    const velto::test::ZoneGuard zone("Europe/Berlin");
    velto::test::ScopedManualClock clock;
    // The shift is a distance, not a date: it lands on 29 March 18:00 UTC only because the manual
    // clock starts at 2 March 08:00 UTC.
    clock.clock.shiftWallClock(std::chrono::milliseconds(
        QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC)
            .msecsTo(QDateTime(QDate(2026, 3, 29), QTime(18, 0), Qt::UTC))));
    // 18:00 UTC is 01:00 on Monday in UTC+7 but still 20:00 on Sunday in Berlin, so taking the
    // local date would give 23 March instead.
    const QDate monday = currentWeekMonday();
    ASSERT_EQ(monday, QDate(2026, 3, 30));
    const QVariantList weeks = leaderboardWeeks(monday);
    ASSERT_EQ(weeks.size(), 8);
    // The value is the week's Monday, and it is empty for the current week, which is then
    // requested without a week parameter. From the third row on, the label runs from Monday to
    // Sunday: 23 Feb plus six days is 1 Mar, as February 2026 has 28 days. The step from 30 to 23
    // March crosses the 23-hour day of the clock change, so steps must count days, not hours.
    const std::pair<const char16_t *, const char16_t *> expected[] = {
        {u"Minggu ini", u""},
        {u"Minggu lalu", u"2026-03-23"},
        {u"16 Mar – 22 Mar", u"2026-03-16"},
        {u"9 Mar – 15 Mar", u"2026-03-09"},
        {u"2 Mar – 8 Mar", u"2026-03-02"},
        {u"23 Feb – 1 Mar", u"2026-02-23"},
        {u"16 Feb – 22 Feb", u"2026-02-16"},
        {u"9 Feb – 15 Feb", u"2026-02-09"}};
    for (int i = 0; i < 8; ++i) {
        const QVariantMap week = weeks[i].toMap();
        EXPECT_EQ(week.value(u"label"_s), QString::fromUtf16(expected[i].first)) << i;
        EXPECT_EQ(week.value(u"value"_s), QString::fromUtf16(expected[i].second)) << i;
    }
}

TEST(LeaderboardTexts, BottomBarBreakdownPodiumAndUnits)
{
    LbResult result;
    result.participants = 12;
    result.myRank = 3;
    result.myValue = 0;
    // A rank with no points is not a standing.
    EXPECT_EQ(meBarText(result, u"poin"_s, false), u"Belum ada poin minggu ini — yuk mulai!"_s);
    result.myValue = 40;
    EXPECT_EQ(meBarText(result, u"poin"_s, false), u"Peringkat #3 dari 12 · 40 poin"_s);
    // The last argument wins over a valid rank and value: the same result gave a standing one line
    // earlier.
    EXPECT_EQ(meBarText(result, u"poin"_s, true), u"Kamu tidak tampil di papan ini"_s);
    // The value is still 40 here, so a missing rank alone is enough to bring back the invitation
    // to start.
    result.myRank.reset();
    EXPECT_EQ(meBarText(result, u"hari"_s, false), u"Belum ada hari minggu ini — yuk mulai!"_s);
    EXPECT_EQ(leaderboardUnit(u"streak"_s), QString());
    EXPECT_EQ(leaderboardUnit(u"knowledge"_s), u"dokumen"_s);

    // Only positive items, highest first, equal values in the server's order, unknown keys as
    // they came.
    const QVariantList rows = breakdownRows(lbEntry(
        R"({"breakdown": {"quiz": 5, "ontime": "20", "timesheet": 0, "lomba": 5, "kudos": -3,
            "games": 20}})"));
    // Joins label and points into one text per row, so a single comparison covers order, wording
    // and the number of rows.
    QStringList texts;
    for (const QVariant &row : rows)
        texts << row.toMap().value(u"label"_s).toString() + u' ' +
                     row.toMap().value(u"points"_s).toString();
    // "ontime" was sent as the string "20" and still counts as 20, level with "games". It comes
    // first because it was sent first: this needs JSON objects that keep their key order, as
    // sorted keys would put "games" ahead, and a sort that leaves equal values in place.
    EXPECT_EQ(texts, (QStringList{u"Absen tepat waktu +20"_s, u"Game +20"_s, u"Kuis +5"_s,
                                  u"lomba +5"_s}));
    EXPECT_TRUE(breakdownRows(lbEntry(R"({"breakdown": {"tasks": 0, "host": -2}})")).isEmpty());

    // The result lists indexes into the ranked entries from left to right: the leader stands in
    // the middle, the second on the left, the third on the right. Seven entries still give three
    // places, and two leave the right side empty.
    EXPECT_EQ(podiumOrder(1), QList<int>{0});
    EXPECT_EQ(podiumOrder(2), (QList<int>{1, 0}));
    EXPECT_EQ(podiumOrder(7), (QList<int>{1, 0, 2}));
    // Tied ranks look alike: medal, pedestal and trophy follow the rank, not the place.
    const QVariantMap tied = leaderboardEntry(
        lbEntry(R"({"rank": 1, "value": 9, "person": {"sub": "b", "name": "Budi Santoso"}})"), 1,
        u"poin"_s);
    EXPECT_EQ(tied.value(u"medal"_s).value<QColor>(), QColor(0xE6, 0xB5, 0x4A));
    EXPECT_EQ(tied.value(u"pedestal"_s), 86);
    EXPECT_TRUE(tied.value(u"trophy"_s).toBool());
    EXPECT_EQ(tied.value(u"accessible"_s), u"Peringkat 1: Budi Santoso, 9 poin"_s);
    const QVariantMap fifth = leaderboardEntry(
        lbEntry(R"({"rank": 5, "value": 2, "me": true, "person": {"name": "Dewi Contoh"}})"), 4,
        QString());
    // Rank 5 also gets a medal colour, so callers can read the key for entries outside the top
    // three.
    EXPECT_EQ(fifth.value(u"medal"_s).value<QColor>(), QColor(0xCD, 0x8A, 0x55));
    // The user's own entry says "Kamu" in place of the first name, here "Dewi".
    EXPECT_EQ(fifth.value(u"firstName"_s), u"Kamu"_s);
    EXPECT_EQ(fifth.value(u"value"_s), u"2 "_s);
}

TEST(TournamentTexts, CardsPillsAndMatchSides)
{
    const auto card = [](const char *json) {
        return tournamentCardValue(Tournament::fromJson(Json::parse(json)));
    };
    // Flattens the pills to "text/tone", so one comparison checks their number, order, words and
    // tone.
    const auto pills = [](const QVariantMap &c) {
        QStringList list;
        for (const QVariant &p : c.value(u"pills"_s).toList())
            list << p.toMap().value(u"text"_s).toString() + u'/' +
                        p.toMap().value(u"tone"_s).toString();
        return list;
    };
    // With no format sent the card reads as a knock-out, and with no maxPlayers it shows "5
    // pemain" rather than "5/16 pemain".
    QVariantMap c = card(R"({"id": "t", "gameName": "Catur", "status": "running", "players": 5})");
    EXPECT_EQ(c.value(u"info"_s), u"Catur · Sistem gugur · 5 pemain"_s);
    EXPECT_EQ(pills(c), QStringList{u"Berlangsung/warn"_s});
    c = card(R"({"id": "t", "gameName": "Kuis", "format": "points", "status": "paused",
                 "players": 5, "maxPlayers": 16})");
    EXPECT_EQ(c.value(u"info"_s), u"Kuis · Poin · 5/16 pemain"_s);
    // A status without a wording of its own is shown as it came, in the neutral tone.
    EXPECT_EQ(pills(c), QStringList{u"paused/neutral"_s});
    c = card(R"({"id": "t", "status": "finished", "joined": true,
                 "champion": {"sub": "a", "name": "Ayu Lestari"}})");
    EXPECT_TRUE(c.value(u"finished"_s).toBool());
    // The order is fixed: status, then the user's own part, then the champion by first name.
    EXPECT_EQ(pills(c), (QStringList{u"Selesai/ok"_s, u"Kamu ikut/kraft"_s, u"🏆 Ayu/ok"_s}));

    const auto tile = [](const char *json) {
        return matchTileValue(TMatch::fromJson(Json::parse(json)), false);
    };
    // The winner is given as a person's sub, so each side is won or lost by comparing its own sub
    // with "a".
    QVariantMap m = tile(R"({"id": "m", "status": "done", "winner": "a",
        "a": {"sub": "a", "name": "Ayu Lestari"}, "b": {"sub": "b", "name": "Budi Santoso"}})");
    EXPECT_TRUE(m.value(u"a"_s).toMap().value(u"won"_s).toBool());
    EXPECT_FALSE(m.value(u"a"_s).toMap().value(u"lost"_s).toBool());
    EXPECT_TRUE(m.value(u"b"_s).toMap().value(u"lost"_s).toBool());
    EXPECT_EQ(m.value(u"a"_s).toMap().value(u"name"_s), u"Ayu"_s);
    // With a bye the absent side is named after the status, and the present player is not marked
    // as the winner, since no winner was sent.
    m = tile(R"({"id": "m", "status": "bye", "a": {"sub": "a", "name": "Ayu"}})");
    EXPECT_EQ(m.value(u"b"_s).toMap().value(u"name"_s), u"Bye"_s);
    EXPECT_EQ(m.value(u"statusLabel"_s), u"Bye"_s);
    EXPECT_FALSE(m.value(u"a"_s).toMap().value(u"won"_s).toBool());
    // The same missing opponent without a bye status means still waiting, both for the side's name
    // and for the status label.
    m = tile(R"({"id": "m", "a": {"sub": "a", "name": "Ayu"}})");
    EXPECT_EQ(m.value(u"b"_s).toMap().value(u"name"_s), u"Menunggu"_s);
    EXPECT_EQ(m.value(u"statusLabel"_s), u"Menunggu"_s);
}

// Makes rounds with the given numbers of matches. Ids count from zero while the "round" field
// counts from one: sizes {4, 2, 1} give "r0m0" to "r0m3" in round 1 and end with "r2m0" in round
// 3. The matches hold nothing but an id, so a test that needs players must replace them.
Json bracketRounds(std::initializer_list<int> sizes)
{
    Json rounds = Json::array();
    int round = 0;
    for (const int size : sizes) {
        Json matches = Json::array();
        for (int i = 0; i < size; ++i)
            matches.push_back({{"id", "r" + std::to_string(round) + "m" + std::to_string(i)}});
        // The counter moves on only here, after the inner loop has used the old number for the
        // ids.
        rounds.push_back({{"round", ++round}, {"matches", matches}});
    }
    return rounds;
}

TEST(TournamentBracket, HeightTileSizeAndMidwayTiles)
{
    QList<TRound> rounds;
    for (const Json &r : bracketRounds({8, 4, 2, 1}))
        rounds.append(TRound::fromJson(r));
    const BracketLayout normal = layoutBracket(rounds, 1.0);
    EXPECT_DOUBLE_EQ(normal.tileHeight, 86);
    // The first round, with the most matches, sets the height: 8 slots of 98 plus 36 is 820. Each
    // slot is one tile and a gap of 12.
    EXPECT_DOUBLE_EQ(normal.height, 8 * (86 + 12) + 36);
    // Four columns of 180 with three gaps of 14 between them make 762, so the second column starts
    // at 194, as checked below.
    EXPECT_DOUBLE_EQ(normal.width, 4 * 180 + 3 * 14);
    // The largest text size is clamped to 1.6.
    const BracketLayout large = layoutBracket(rounds, 2.0);
    // Compared with a tolerance because 95.6 has no exact binary form; the full height is then 8 *
    // 107.6 + 36 = 896.8.
    EXPECT_NEAR(large.tileHeight, 95.6, 1e-9);
    EXPECT_NEAR(large.height, 8 * (95.6 + 12) + 36, 1e-9);
    // The scale is held at the lower end as well: text smaller than normal does not shrink the
    // tiles.
    EXPECT_DOUBLE_EQ(layoutBracket(rounds, 0.8).tileHeight, 86);

    // Tiles store their top edge, so half the tile height is added to get the middle that the
    // bracket is aligned on.
    const auto centre = [&](int round, int match) {
        const QVariantMap column = normal.columns.at(round).toMap();
        return column.value(u"tiles"_s).toList().at(match).toMap().value(u"y"_s).toDouble() +
               normal.tileHeight / 2;
    };
    EXPECT_EQ(normal.columns.at(0).toMap().value(u"label"_s), u"Babak 1"_s);
    EXPECT_DOUBLE_EQ(normal.columns.at(1).toMap().value(u"x"_s).toDouble(), 194);
    // The number of matches halves from round to round: 8 >> 1 is 4, then 2, then 1. Match m is
    // fed by matches 2m and 2m + 1 of the round before, so match 1 of the second column must sit
    // midway between tiles 2 and 3 of the first.
    for (int round = 1; round < 4; ++round)
        for (int m = 0; m < (8 >> round); ++m)
            EXPECT_DOUBLE_EQ(centre(round, m),
                             (centre(round - 1, 2 * m) + centre(round - 1, 2 * m + 1)) / 2)
                << round << m;
    // No rounds: one empty slot's height, nothing to scroll.
    const BracketLayout none = layoutBracket({}, 1.0);
    // One slot of 86 + 12 plus the fixed 36 is 134, although there is no column to fill it.
    EXPECT_DOUBLE_EQ(none.height, 98 + 36);
    EXPECT_DOUBLE_EQ(none.width, 0);
}

TEST(TournamentPage, WhatShowsForEachFormatAndStatus)
{
    const auto page = [](const char *json) {
        return tournamentPage(TournamentDetail::fromJson(Json::parse(json)), 1.0);
    };
    // Sent with both formats below, so that the format alone decides whether standings appear. The
    // joined text is a temporary that lives to the end of its full expression, so the pointer from
    // c_str() stays valid while the page is built.
    const char *standings = R"([{"rank": 1, "person": {"name": "Ayu"}, "points": 9}])";
    // A knock-out shows no standings even when they are sent.
    QVariantMap p = page((R"({"tournament": {"id": "t", "status": "running"},
        "rounds": [{"matches": [{"id": "m"}]}], "standings": )" +
                          std::string(standings) +
                          R"(, "myNextMatch": {"id": "m", "status": "pending", "mine": true}})")
                             .c_str());
    // Looks for the key itself, as a part that does not apply is left out of the map rather than
    // stored empty.
    EXPECT_TRUE(p.contains(u"bracket"_s));
    EXPECT_FALSE(p.contains(u"standings"_s));
    // The match is the user's own but still pending, so the page gives a note in place of a way to
    // play.
    EXPECT_FALSE(p.value(u"nextPlayable"_s).toBool());
    EXPECT_EQ(p.value(u"nextNote"_s), u"Menunggu lawan dari babak sebelumnya."_s);
    EXPECT_FALSE(p.value(u"pointsPlay"_s).toBool());
    // Only the match status differs in what matters here: "ready" together with "mine" makes it
    // playable, even with no rounds sent.
    p = page(R"({"tournament": {"id": "t", "status": "running"},
        "myNextMatch": {"id": "m", "status": "ready", "mine": true}})");
    EXPECT_TRUE(p.value(u"nextPlayable"_s).toBool());
    // A points tournament: standings, no bracket, play only for a joined user.
    p = page((R"({"tournament": {"id": "t", "format": "points", "status": "running"},
        "rounds": [{"matches": [{"id": "m"}]}], "standings": )" +
              std::string(standings) + "}")
                 .c_str());
    EXPECT_FALSE(p.contains(u"bracket"_s));
    EXPECT_EQ(p.value(u"standings"_s).toList().size(), 1);
    // The tournament is running but the user has not joined; the next page adds "joined" and the
    // same flag turns true.
    EXPECT_FALSE(p.value(u"pointsPlay"_s).toBool());
    p = page(R"({"tournament": {"id": "t", "format": "points", "status": "running",
        "joined": true, "players": 5}})");
    EXPECT_TRUE(p.value(u"pointsPlay"_s).toBool());
    EXPECT_FALSE(p.value(u"signup"_s).toBool());
    // No name was sent, so the title falls back to the general word.
    EXPECT_EQ(p.value(u"title"_s), u"Turnamen"_s);
    EXPECT_EQ(p.value(u"header"_s).toMap().value(u"line"_s), u"5 pemain"_s);
}

// Gives the screen states a signed-in API that talks to the scripted backend. The states take no
// API argument; they reach it through the EngageApi instance set here, so a test must create them
// after the fixture and let them go before it ends.
class GamesScreensTest : public velto::test::ApiTest
{
protected:
    // The base class is built first, so its client already exists when the API is bound to it.
    GamesScreensTest() : api(*client)
    {
        signIn();
        EngageApi::setInstance(&api);
    }
    // Runs before the api member is destroyed, so the global instance never points at a dead
    // object.
    ~GamesScreensTest() override { EngageApi::setInstance(nullptr); }

    // Runs the event loop until the condition holds, which lets the backend's answers arrive, and
    // returns false after five seconds. Wrap it in ASSERT_TRUE where the next lines rely on the
    // result.
    bool wait(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    EngageApi api;
};

// Puts the same word in the week label and the person's name, so weekCaption() tells which answer
// the state has taken.
Json boardOf(const char *who)
{
    return {{"week", {{"label", who}}},
            {"entries", {{{"rank", 1}, {"value", 10}, {"person", {{"name", who}}}}}},
            {"participants", 1}};
}

TEST_F(GamesScreensTest, TheCatalogueChoosesBoardAndMetricAndOnlyTheLastWeekCounts)
{
    // No "points" among the metrics: the first metric is chosen before the first board load.
    backend.onJson("GET", u"/engage/leaderboards"_s, 200,
                   Json::parse(R"({"boards": [{"id": "sdm", "title": "SDM"}],
                       "metrics": [{"id": "kudos", "label": "Kudos"}]})"));
    // Keeps each board request unanswered, in order of arrival, until the test replies. Index 0 is
    // the first load, 1 to 3 are the week changes and 4 is the reload at the end.
    std::vector<std::pair<QUrlQuery, velto::test::Responder>> held;
    backend.on("GET", u"/engage/leaderboards/sdm"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   held.emplace_back(request.query, r);
               });
    LeaderboardScreenState board;
    board.loadMeta();
    // loadMeta() alone leads to this request: once the catalogue is in, the first board is loaded
    // without another call.
    ASSERT_TRUE(wait([&] { return held.size() == 1; }));
    EXPECT_EQ(board.boardTitle(), u"SDM"_s);
    EXPECT_EQ(held[0].first.queryItemValue(u"metric"_s), u"kudos"_s);
    EXPECT_FALSE(held[0].first.hasQueryItem(u"week"_s));
    EXPECT_TRUE(board.loading());
    held[0].second.json(200, boardOf("awal"));
    // Waits for both, as a result alone does not show that the loading flag has been cleared.
    ASSERT_TRUE(wait([&] { return board.hasResult() && !board.loading(); }));
    EXPECT_EQ(board.weekCaption(), u"awal"_s);

    // Three quick week changes; the answers come back in the wrong order.
    const QVariantList weeks = board.weeks();
    board.chooseWeek(weeks[1].toMap().value(u"value"_s).toString());
    board.chooseWeek(weeks[2].toMap().value(u"value"_s).toString());
    // An empty value goes back to the current week, so this last choice is the one whose answer
    // must win.
    board.chooseWeek(QString());
    ASSERT_TRUE(wait([&] { return held.size() == 4; }));
    EXPECT_EQ(held[1].first.queryItemValue(u"week"_s), dayKey(currentWeekMonday().addDays(-7)));
    EXPECT_FALSE(held[3].first.hasQueryItem(u"week"_s));
    // An answer for a week no longer chosen, sent before the wanted one; it must not become the
    // caption.
    held[1].second.json(200, boardOf("lalu"));
    held[3].second.json(200, boardOf("ini"));
    ASSERT_TRUE(wait([&] { return board.weekCaption() == u"ini"_s; }));
    // The request for the week before last is still open here, so loading follows the newest
    // request, not the number in flight.
    EXPECT_FALSE(board.loading());
    // A late failure must be dropped like a late success, or it would put an error over a good
    // board.
    held[2].second.json(500, {{"error", "Server sibuk"}});
    // A dropped answer changes nothing that could be waited for, so time is given for it to
    // arrive.
    QTest::qWait(100);
    EXPECT_EQ(board.weekCaption(), u"ini"_s);
    EXPECT_EQ(board.error(), QString());
    EXPECT_TRUE(board.weeks()[0].toMap().value(u"selected"_s).toBool());

    // A failed board keeps the last good one under the error.
    board.load();
    ASSERT_TRUE(wait([&] { return held.size() == 5; }));
    held[4].second.json(500, {{"error", "Server sibuk"}});
    ASSERT_TRUE(wait([&] { return !board.error().isEmpty(); }));
    EXPECT_EQ(board.error(), u"Server sibuk"_s);
    EXPECT_EQ(board.weekCaption(), u"ini"_s);
    EXPECT_FALSE(board.loading());
}

TEST_F(GamesScreensTest, ACatalogueFailureShowsUntilTheRetryLoads)
{
    // Counts the catalogue calls so that the first fails and later ones succeed.
    int calls = 0;
    backend.on("GET", u"/engage/leaderboards"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   if (++calls == 1)
                       r.json(503, {{"error", "Sedang pemeliharaan"}});
                   else
                       r.json(200, {{"boards", Json::array()}, {"optedOut", true}});
               });
    LeaderboardScreenState board;
    board.loadMeta();
    ASSERT_TRUE(wait([&] { return board.view() == u"error"_s; }));
    EXPECT_EQ(board.metaError(), u"Sedang pemeliharaan"_s);
    board.retryMeta();
    // Checked with no waiting: the retry must leave the error view at once, before the new answer
    // arrives.
    EXPECT_EQ(board.view(), u"loading"_s);
    ASSERT_TRUE(wait([&] { return board.view() == u"data"_s; }));
    // No boards: nothing to load, and the opt-out comes from the catalogue.
    EXPECT_TRUE(board.boards().isEmpty());
    EXPECT_TRUE(board.optedOut());
    // Leaves time for a board request that should not come; the total of two is the failed
    // catalogue call and its retry.
    QTest::qWait(50);
    EXPECT_EQ(backend.requests().size(), 2);
}

// The id holds a space, so the paths below match only if it is sent encoded as "t%201".
constexpr const char *kSignupJoined =
    R"({"tournament": {"id": "t 1", "gameId": "catur", "status": "signup", "joined": true}})";

TEST_F(GamesScreensTest, LeavingSendsDeleteSaysSoAndReloads)
{
    int loads = 0;
    backend.on("GET", u"/games/tournaments/t%201"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   Json detail = Json::parse(kSignupJoined);
                   // The first load says joined and later ones say not joined, so the flag can
                   // change only through a reload after leaving.
                   detail["tournament"]["joined"] = ++loads == 1;
                   r.json(200, detail);
               });
    backend.onJson("DELETE", u"/games/tournaments/t%201/join"_s, 200, {{"ok", true}});
    backend.onJson("POST", u"/games/tournaments/t%201/join"_s, 409,
                   {{"error", "Turnamen sudah penuh."}});
    TournamentDetailState detail;
    QSignalSpy toasts(&detail, &TournamentDetailState::toast);
    detail.setProperty("tournamentId", u"t 1"_s);
    detail.reload();
    ASSERT_TRUE(wait([&] { return detail.hasData(); }));
    // join() works as a switch: the loaded page says joined, so this call leaves and sends DELETE;
    // the same call further down sends POST.
    detail.join();
    EXPECT_TRUE(detail.busy());
    // Busy must last until the reload is in, because the joined flag is read right after this wait
    // and would otherwise still be true.
    ASSERT_TRUE(wait([&] { return !detail.busy(); }));
    EXPECT_EQ(backend.count("DELETE", u"/games/tournaments/t%201/join"_s), 1);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Kamu batal ikut turnamen"_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    EXPECT_FALSE(detail.data().toMap().value(u"joined"_s).toBool());

    // Now joining: a refusal is a bad toast with the server's words, and the page stays.
    detail.join();
    ASSERT_TRUE(wait([&] { return toasts.size() == 2 && !detail.busy(); }));
    EXPECT_EQ(toasts[1][0], u"Turnamen sudah penuh."_s);
    EXPECT_TRUE(toasts[1][1].toBool());
    // One load at the start and one after leaving: the refused join does not reload the page.
    EXPECT_EQ(loads, 2);
}

TEST_F(GamesScreensTest, PlayingOpensTheRoomWithTheRightGameAndStaysBusyUntilBack)
{
    backend.onJson("GET", u"/games/tournaments/t1"_s, 200,
                   Json::parse(R"({"tournament": {"id": "t1", "gameId": "kuis",
                       "format": "points", "status": "running", "joined": true}})"));
    // Counts the rooms asked for, which both picks the answer and shows that a second tap sent
    // nothing.
    int rooms = 0;
    backend.on("POST", u"/games/tournaments/t1/room"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   // The first room has no game of its own; the second is not ready.
                   r.json(200, {{"gameId", ""}, {"roomCode", ++rooms == 1 ? "R&1" : ""}});
               });
    TournamentDetailState detail;
    QSignalSpy toasts(&detail, &TournamentDetailState::toast);
    QSignalSpy opened(&detail, &TournamentDetailState::openPlayer);
    detail.setProperty("tournamentId", u"t1"_s);
    detail.reload();
    ASSERT_TRUE(wait([&] { return detail.hasData(); }));
    // A points tournament has no match to name, so the argument is empty.
    detail.play(QString());
    ASSERT_TRUE(wait([&] { return opened.size() == 1; }));
    // The room's empty gameId falls back to the tournament's "kuis", and the "&" in code "R&1"
    // becomes "%26", as it would otherwise end the room parameter.
    EXPECT_EQ(opened[0][0], u"/games/play/kuis?room=R%261"_s);
    EXPECT_TRUE(velto::core::RouteTable::isRoutable(opened[0][0].toString()));
    EXPECT_TRUE(detail.busy());
    // The player is open and the state is busy, so this call must be ignored; the count of rooms
    // stays at 1.
    detail.play(QString());
    QTest::qWait(50);
    EXPECT_EQ(rooms, 1);
    // Returning from the player both clears busy and reloads, which gives the second GET waited
    // for below.
    detail.playerClosed();
    EXPECT_FALSE(detail.busy());
    ASSERT_TRUE(wait([&] { return backend.count("GET", u"/games/tournaments/t1"_s) == 2; }));

    // This second room has an empty code: the user gets a toast, the player is not opened again,
    // and busy ends without a playerClosed().
    detail.play(QString());
    ASSERT_TRUE(wait([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Room pertandingan belum siap. Coba lagi."_s);
    EXPECT_FALSE(detail.busy());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(GamesScreensTest, TheScreensLoadWithoutWarnings)
{
    allowSlowAnswers();
    // Two boards are offered but only "a" has an answer below, as the screen starts with the
    // first.
    backend.onJson("GET", u"/engage/leaderboards"_s, 200,
                   Json::parse(R"({"boards": [{"id": "a", "title": "SDM"}, {"id": "b",
                       "title": "Semua"}], "metrics": [{"id": "points", "label": "Poin"}],
                       "pointsRules": [{"kind": "quiz", "points": 3}]})"));
    backend.onJson("GET", u"/engage/leaderboards/a"_s, 200, Json::parse(R"({
        "week": {"label": "14 Des – 20 Des 2026"}, "participants": 5, "me": {"rank": 4, "value": 8},
        "entries": [{"rank": 1, "value": 30, "person": {"sub": "a", "name": "Ayu Lestari"}},
                    {"rank": 2, "value": 20, "person": {"sub": "b", "name": "Budi Santoso"}},
                    {"rank": 3, "value": 12, "person": {"sub": "c", "name": "Citra"}},
                    {"rank": 4, "value": 8, "me": true, "person": {"sub": "d", "name": "Dewi"}}]})"));
    backend.onJson("GET", u"/games/tournaments"_s, 200,
                   Json::parse(R"({"tournaments": [{"id": "t1", "name": "Piala Catur",
                       "status": "running", "players": 8, "maxPlayers": 8}]})"));
    Json rounds = bracketRounds({4, 2, 1});
    // Replaces one bare match with a finished one, so the bracket draws both played and still
    // empty tiles.
    rounds[0]["matches"][0] = Json::parse(R"({"id": "r0m0", "status": "done", "winner": "a",
        "a": {"sub": "a", "name": "Ayu"}, "b": {"sub": "b", "name": "Budi"}})");
    backend.onJson(
        "GET", u"/games/tournaments/t1"_s, 200,
        {{"tournament",
          {{"id", "t1"}, {"name", "Piala Catur"}, {"status", "running"}, {"rules", "Lima menit."}}},
         {"rounds", rounds},
         {"participants", {{{"sub", "a"}, {"name", "Ayu"}}}},
         {"myNextMatch", {{"id", "r1m0"}, {"status", "ready"}, {"mine", true}}}});
    const QVariantMap noArgs = {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}};
    {
        // Each screen has its own block, so one is torn down before the next is loaded and
        // warnings are counted per screen.
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/LeaderboardScreen.qml"_s),
                             {QSize(420, 900), noArgs}));
        // Rows come from the board answer, which is asked for only after the catalogue, so this
        // wait covers both requests.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"lbRow_3"_s) != nullptr; }));
        EXPECT_NE(qml.item(u"podium_1_0"_s), nullptr);
        // The total comes from "participants", not from the rows: five people although four
        // entries were sent.
        EXPECT_EQ(qml.text(u"lbMeText"_s), u"Peringkat #4 dari 5 · 8 poin"_s);
        qml.keepScreenshot(u"leaderboard"_s);
        EXPECT_TRUE(qml.noWarnings());
    }
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/TournamentsScreen.qml"_s),
                             {QSize(1280, 900), noArgs}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"tournament_t1"_s) != nullptr; }));
        EXPECT_TRUE(qml.noWarnings());
    }
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/TournamentDetailScreen.qml"_s),
                     {QSize(1280, 900),
                      {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"t1"_s}}}}}}}));
        // Ids count rounds from zero, so with sizes {4, 2, 1} this is the final, in the last
        // column.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"match_r2m0"_s) != nullptr; }));
        // The button appears because the next match was sent as "ready" and "mine", the pair that
        // makes it playable.
        EXPECT_EQ(qml.text(u"tournamentPlayMatch"_s), u"Main pertandingan"_s);
        qml.keepScreenshot(u"tournament"_s);
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
