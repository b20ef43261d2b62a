/*
 * Exercises the state objects behind the assessment screens without loading any QML: the test
 * intro, the result page, the hub's tiles and rows, and the celebration entries. Fixture tests
 * script replies on a fake backend, call load() or start(), then wait for a property or a signal
 * to change. A reply has to be registered before the call that needs it, and a signal spy before
 * the action that fires it. Attempts and results also travel through the handover store: start()
 * leaves an attempt there, and a handed result lets the result page load without a request. The
 * tile, row and celebration tests call static or free functions on parsed models.
 */
#include "features/assessment/asm_celebration.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/assessment_api.h"
#include "features/assessment/hub_state.h"
#include "features/assessment/result_state.h"
#include "features/assessment/test_intro_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::assessment;

namespace {

// Signs in and puts its own AssessmentApi in place as the shared instance, which the state objects
// rely on. Members are destroyed in reverse order, so the intro state goes before the api, and the
// api before the clock.
class AsmScreensTest : public velto::test::ApiTest
{
protected:
    // Members are built before this body runs, so api already exists when its address is shared.
    AsmScreensTest()
    {
        signIn();
        AssessmentApi::setInstance(&api);
    }
    // The shared pointer is cleared while api is still alive, since members are destroyed only
    // after this body. The next test then starts without a dangling instance.
    ~AsmScreensTest() override { AssessmentApi::setInstance(nullptr); }

    // A second call replaces the earlier reply, which the tests use to change the quota between
    // two loads.
    void serveBlueprint(const Json &blueprint)
    {
        backend.onJson("GET", u"/assessment/blueprints/bp1"_s, 200, {{"blueprint", blueprint}});
    }
    // Returns void because the ASSERT macros leave a function with a plain return.
    void openIntro()
    {
        intro.setProperty("blueprintId", u"bp1"_s);
        intro.load();
        ASSERT_EVENTUALLY_TRUE(intro.loaded());
    }

    velto::test::ScopedManualClock clock;
    AssessmentApi api{*client};
    TestIntroState intro;
};

// An internal test needs consent: the start button already has its label, but canStart() stays
// false until the person agrees.
TEST_F(AsmScreensTest, IntroFactsRulesAndTheButton)
{
    serveBlueprint(Json::parse(R"({"id": "bp1", "mode": "internal", "modeLabel": "Asesmen Internal",
        "trackName": "Kearsipan", "levelLabel": "Dasar", "itemCount": 20, "durationMin": 0,
        "passScore": 75, "attempts": {"limit": 3, "used": 5}, "integrityPolicy": "flag",
        "units": [{"title": "U1", "count": 3}, {"title": "U2"}], "unitMin": 60})"));
    openIntro();
    EXPECT_EQ(intro.pageTitle(), u"Asesmen Internal"_s);
    const QVariantMap card = intro.card();
    EXPECT_EQ(card[u"heading"_s], u"KEARSIPAN · DASAR"_s);
    // Facts are read by place: 1 is the duration, where 0 minutes shows as ∞, 2 is the pass mark,
    // and 3 is the attempts left, held at 0 for 5 used of 3.
    const QVariantList facts = card[u"facts"_s].toList();
    EXPECT_EQ(facts[1].toMap()[u"value"_s], u"∞"_s);
    EXPECT_EQ(facts[2].toMap()[u"value"_s], u"≥ 75"_s);
    EXPECT_EQ(facts[3].toMap()[u"value"_s], u"0"_s);
    // The reply has no rules of its own, so the default ones are used; without a time limit the
    // first rule names only the number of questions.
    EXPECT_EQ(card[u"rules"_s].toStringList().first(), u"Tes berisi 20 soal."_s);
    EXPECT_EQ(card[u"unitMinLine"_s], u"Setiap unit minimal 60 untuk dinyatakan kompeten."_s);
    // A unit without a count shows nothing instead of a misleading 0.
    EXPECT_EQ(card[u"units"_s].toList()[1].toMap()[u"count"_s], QString());
    EXPECT_EQ(card[u"integrity"_s].toMap()[u"glyph"_s], u"shield"_s);
    EXPECT_EQ(intro.buttonLabel(), u"Mulai tes"_s);
    EXPECT_FALSE(intro.canStart());
    intro.setAgreed(true);
    EXPECT_TRUE(intro.canStart());

    // Built by hand to reach the other wording: with a limit, the same first rule adds the time,
    // 90 minutes as 1 jam 30 menit.
    BlueprintCard timed;
    timed.itemCount = 10;
    timed.durationMin = 90;
    EXPECT_EQ(TestIntroState::defaultRules(timed).first(),
              u"Tes berisi 10 soal dengan batas waktu 1 jam 30 menit."_s);
}

TEST_F(AsmScreensTest, IntroQuotaClosedAndPractice)
{
    serveBlueprint(Json::parse(R"({"id": "bp1", "attempts": {"limit": 0, "canStart": false,
        "reason": "Tunggu jadwal berikutnya."}})"));
    openIntro();
    // Consent is given first, so the refusal below can come only from the server's canStart.
    intro.setAgreed(true);
    EXPECT_EQ(intro.buttonLabel(), u"Belum tersedia"_s);
    EXPECT_FALSE(intro.canStart());
    EXPECT_EQ(intro.card()[u"notice"_s], u"Tunggu jadwal berikutnya."_s);
    // A limit of 0 means unlimited attempts and shows as ∞, even while the test is closed for
    // another reason.
    EXPECT_EQ(intro.card()[u"facts"_s].toList()[3].toMap()[u"value"_s], u"∞"_s);

    serveBlueprint(Json::parse(R"({"id": "bp1", "mode": "practice"})"));
    intro.load();
    // Waits for the new label, since loaded() already became true with the first reply and would
    // not prove that the second one arrived.
    ASSERT_EVENTUALLY_EQ(intro.buttonLabel(), u"Mulai latihan"_s);
    // Practice asks for no consent; clearing it shows that the start does not lean on the value
    // set earlier.
    intro.setAgreed(false);
    EXPECT_TRUE(intro.canStart());
}

// The attempt id contains a slash on purpose: the route must encode it as %2F, while the handover
// store is asked with the plain id.
TEST_F(AsmScreensTest, IntroStartsAndHandsTheAttemptOver)
{
    serveBlueprint(Json::parse(R"({"id": "bp1", "mode": "practice"})"));
    backend.onJson("POST", u"/assessment/attempts"_s, 200,
                   {{"attempt", {{"id", "a/7"}}}, {"items", Json::array()}});
    openIntro();
    QSignalSpy opened(&intro, &TestIntroState::openAttempt);
    intro.start();
    // The label changes within start() itself, before any reply can arrive.
    EXPECT_EQ(intro.buttonLabel(), u"Menyiapkan soal…"_s);
    ASSERT_EVENTUALLY_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), u"/assessment/attempt/a%2F7"_s);
    // Taking the attempt shows that start() stored the parsed reply for the next screen before
    // asking to open it.
    EXPECT_TRUE(takeAttempt(u"a/7"_s).has_value());
}

// A start that fails otherwise (no connection, a server error) says so in a toast with the
// failure's own words, and the page can start again.
TEST_F(AsmScreensTest, IntroStartFailureToastsAndTheButtonComesBack)
{
    serveBlueprint(Json::parse(R"({"id": "bp1", "mode": "practice"})"));
    // The connection is dropped without a reply, so the message comes from the client and not from
    // a server text.
    backend.on("POST", u"/assessment/attempts"_s,
               [](const auto &, velto::test::Responder r) { r.drop(); });
    openIntro();
    QSignalSpy toasts(&intro, &TestIntroState::toast);
    QSignalSpy opened(&intro, &TestIntroState::openAttempt);
    intro.start();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(),
              u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    // If this flag stayed set after a failure, the page would be stuck on its preparing label.
    EXPECT_FALSE(intro.starting());
    EXPECT_EQ(intro.buttonLabel(), u"Mulai latihan"_s);

    // With a reply in hand the server's own error text is shown word for word.
    backend.onJson("POST", u"/assessment/attempts"_s, 500, {{"error", "Server sibuk"}});
    intro.start();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts.at(1).at(0).toString(), u"Server sibuk"_s);

    // The same state object starts successfully after two failures, so neither left anything
    // behind that blocks it.
    backend.onJson("POST", u"/assessment/attempts"_s, 200,
                   {{"attempt", {{"id", "a1"}}}, {"items", Json::array()}});
    intro.start();
    ASSERT_EVENTUALLY_EQ(opened.size(), 1);
}

// Three refusals in a row on one page: an active test whose details cannot be fetched, one whose
// details can, and a used-up quota. Each keeps the page in its starting state until dialogClosed()
// is called.
TEST_F(AsmScreensTest, IntroRefusalsOpenTheirDialogs)
{
    serveBlueprint(Json::parse(R"({"id": "bp1", "mode": "practice"})"));
    // A 409 makes the page look up the active attempt to name it in the dialog. That lookup fails
    // here, so the dialog falls back to the refusal's own text and has no location to resume.
    backend.onJson("POST", u"/assessment/attempts"_s, 409, {{"error", "Masih ada tes aktif"}});
    backend.onJson("GET", u"/assessment/attempts/active"_s, 500, {{"error", "rusak"}});
    openIntro();
    QSignalSpy resume(&intro, &TestIntroState::askResume);
    intro.start();
    ASSERT_EVENTUALLY_EQ(resume.size(), 1);
    EXPECT_EQ(resume.at(0).at(0).toString(), u"Masih ada tes aktif"_s);
    EXPECT_EQ(resume.at(0).at(1).toString(), QString());
    // The flag stays up while the dialog is open, so the start cannot be pressed again behind it.
    EXPECT_TRUE(intro.starting());
    intro.dialogClosed();

    // Now the lookup succeeds: the text is built from the title and the mode's label, and the
    // location carries the id with its space encoded.
    backend.onJson("GET", u"/assessment/attempts/active"_s, 200,
                   {{"active", {{"id", "r 1"}, {"title", "Tes Arsip"}, {"mode", "internal"}}}});
    intro.start();
    ASSERT_EVENTUALLY_EQ(resume.size(), 2);
    EXPECT_EQ(resume.at(1).at(0).toString(),
              u"Anda masih mengerjakan \"Tes Arsip\" (Asesmen Internal). Selesaikan atau kumpulkan "
              u"tes itu terlebih dahulu sebelum memulai tes baru."_s);
    EXPECT_EQ(resume.at(1).at(1).toString(), u"/assessment/attempt/r%201"_s);
    intro.dialogClosed();

    // The attempt_limit code makes the page load the blueprint again before it opens the dialog,
    // so the new quota has to be served before start().
    backend.onJson("POST", u"/assessment/attempts"_s, 403,
                   {{"error", "Kesempatan Anda habis"}, {"code", "attempt_limit"}});
    serveBlueprint(Json::parse(R"({"id": "bp1", "mode": "practice", "attempts": {"limit": 2,
        "used": 2, "canStart": false, "nextAvailableAt": "2026-03-05T02:00:00Z"}})"));
    QSignalSpy limit(&intro, &TestIntroState::showLimit);
    intro.start();
    ASSERT_EVENTUALLY_EQ(limit.size(), 1);
    // The date that follows is left out of the comparison; only the refusal text and the lead-in
    // are fixed.
    EXPECT_TRUE(limit.at(0).at(0).toString().startsWith(
        u"Kesempatan Anda habis\n\nAnda dapat mencoba lagi mulai "_s));
    // The page shows the refreshed quota before the dialog opens.
    EXPECT_EQ(intro.buttonLabel(), u"Menyiapkan soal…"_s);
    // The preparing label outranks the refreshed quota while the dialog is up. Once it closes, the
    // closed quota decides the label.
    intro.dialogClosed();
    EXPECT_EQ(intro.buttonLabel(), u"Belum tersedia"_s);
}

// Builds a result reply with the review listed from last to first, so the page has to sort it.
// Question 1 is correct, question 3 scores 0.333 and the rest score 0. A voided result also loses
// its blueprint id but still says passed, so the voided status has to win.
Json resultJson(int reviewCount, bool voided = false)
{
    Json review = Json::array();
    for (int i = reviewCount; i >= 1; --i)
        review.push_back({{"pos", i},
                          {"stem", "**Soal** `" + std::to_string(i) + "`"},
                          {"correct", i == 1},
                          {"score", i == 3 ? 0.333 : 0.0}});
    return {{"attempt",
             {{"id", "at1"},
              {"title", "Tes Arsip"},
              {"modeLabel", "Latihan"},
              {"blueprintId", voided ? "" : "bp1"},
              {"status", voided ? "voided" : "submitted"}}},
            {"result",
             {{"score", 72.5},
              {"passScore", 70},
              {"passed", true},
              {"levelLabel", "Dasar"},
              {"review", review},
              {"badge", {{"id", "b1"}, {"title", "Arsip"}, {"isNew", true}, {"tier", 2}}}}}};
}

// Follows one result from the server through review, celebration and reload, then loads two more
// from the handover store.
TEST_F(AsmScreensTest, ResultReviewVerdictAndOneCelebration)
{
    backend.onJson("GET", u"/assessment/attempts/at1/result"_s, 200, resultJson(12));
    backend.onJson("POST", u"/assessment/badges/seen"_s, 200, Json::object());
    ResultState result;
    result.setProperty("attemptId", u"at1"_s);
    QSignalSpy celebrate(&result, &ResultState::celebrate);
    result.load();
    ASSERT_EVENTUALLY_TRUE(result.loaded());
    const QVariantMap view = result.view();
    EXPECT_EQ(view[u"verdict"_s], u"Selamat! Anda memenuhi nilai lulus 70."_s);
    EXPECT_EQ(view[u"statusText"_s], u"Lulus"_s);
    EXPECT_EQ(view[u"retryLocation"_s], u"/assessment/test/bp1"_s);
    EXPECT_EQ(result.review().size(), 8);
    EXPECT_EQ(result.reviewMore(), u"Tampilkan semua (12)"_s);
    // After sorting, index 2 is question 3. Its 0.333 is rounded to 33% and called partly correct,
    // and the bold and code marks are taken out of the stem.
    const QVariantMap third = result.review()[2].toMap();
    EXPECT_EQ(third[u"header"_s], u"Soal 3 · sebagian benar (33%)"_s);
    EXPECT_EQ(third[u"stem"_s], u"Soal 3"_s);
    result.showAllReview();
    EXPECT_EQ(result.review().size(), 12);
    EXPECT_EQ(result.reviewMore(), QString());

    ASSERT_EVENTUALLY_EQ(celebrate.size(), 1);
    const QVariantMap entry = celebrate.at(0).at(0).toList().first().toMap();
    EXPECT_EQ(entry[u"color"_s], u"#a7b1bc"_s);
    // The reply has a tier but no tier label, so 2 is named Perak.
    EXPECT_EQ(entry[u"name"_s], u"Arsip · Perak"_s);
    result.celebrationClosed(true);
    ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/assessment/badges/seen"_s), 1);
    result.reload();
    ASSERT_EVENTUALLY_TRUE(!(result.loading()));
    // The reloaded reply still calls the badge new. Moving the clock on by two seconds lets a
    // delayed second celebration fall due, so an unchanged count means it was held back.
    clock.clock.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(celebrate.size(), 1);

    // Stored under at2 although the attempt inside says at1: the key is the id the page is opened
    // with. No route exists for at2, and loaded() is true right after load(), so no request was
    // needed.
    handResult(u"at2"_s, ResultView::fromJson(resultJson(8, true)));
    ResultState voided;
    voided.setProperty("attemptId", u"at2"_s);
    voided.load();
    EXPECT_TRUE(voided.loaded());
    EXPECT_EQ(voided.view()[u"verdict"_s], u"Attempt ini dibatalkan oleh peninjau."_s);
    EXPECT_EQ(voided.view()[u"statusText"_s], u"Dibatalkan"_s);
    // Without a blueprint id there is no test to go back to. The eight review entries also fit
    // without a button for more.
    EXPECT_EQ(voided.view()[u"retryLocation"_s], QString());
    EXPECT_EQ(voided.reviewMore(), QString());

    // The mode and the level under the title, without a dangling separator when one is missing.
    EXPECT_EQ(view[u"subtitle"_s], u"Latihan · Dasar"_s);
    // Leaves out the level alone, so the subtitle is the mode with no separator after it.
    Json noLevel = resultJson(0);
    noLevel["result"].erase("levelLabel");
    handResult(u"at3"_s, ResultView::fromJson(noLevel));
    ResultState bare;
    bare.setProperty("attemptId", u"at3"_s);
    bare.load();
    EXPECT_EQ(bare.view()[u"subtitle"_s], u"Latihan"_s);
}

// An upgrade is described by its new tier, a new badge by its track and level. Scores drop a
// needless decimal, and without a score the whole clause goes, not just the number.
TEST(AsmCelebration, DescriptionsOfNewAndUpgradedBadges)
{
    AsmBadge b = AsmBadge::fromJson(Json::parse(R"({"id": "x", "title": "T", "trackName": "Arsip",
        "levelLabel": "Dasar", "tierLabel": "Emas", "tier": 3, "score": 92.5, "upgraded": true})"));
    EXPECT_EQ(celebrateAsmBadges({b})[0].toMap()[u"description"_s],
              u"Tier lencana naik menjadi Emas dengan skor 92.5."_s);
    b.upgraded = false;
    b.score = 80;
    EXPECT_EQ(celebrateAsmBadges({b})[0].toMap()[u"description"_s],
              u"Lencana kompetensi Arsip tingkat Dasar · skor 80."_s);
    b.score.reset();
    EXPECT_EQ(celebrateAsmBadges({b})[0].toMap()[u"description"_s],
              u"Lencana kompetensi Arsip tingkat Dasar."_s);
}

} // namespace

namespace {

TEST(AsmTiles, QuotaLinesAndAttemptRows)
{
    const struct
    {
        // In the second row nothing is left, yet canStart is true: the count and the permission
        // are read separately. The last row gives remaining directly, which is used without a used
        // count, and its unreadable date falls back to the quota line.
        const char *attempts;
        const char *line;
        bool canStart;
    } quotas[] = {
        {R"({"limit": 0, "used": 9})", "Percobaan tanpa batas", true},
        {R"({"limit": 3, "used": 5})", "Sisa 0 dari 3 percobaan", true},
        {R"({"limit": 2, "used": 2, "canStart": false})", "Sisa 0 dari 2 percobaan", false},
        {R"({"limit": 2, "remaining": 1, "canStart": false, "nextAvailableAt": "x"})",
         "Sisa 1 dari 2 percobaan", false},
    };
    for (const auto &q : quotas) {
        Json blueprint = {{"id", "b/1"}, {"durationMin", 0}};
        blueprint["attempts"] = Json::parse(q.attempts);
        const QVariantMap tile = HubState::tileOf(BlueprintCard::fromJson(blueprint));
        EXPECT_EQ(tile[u"quota"_s], QString::fromUtf8(q.line)) << q.attempts;
        EXPECT_EQ(tile[u"canStart"_s].toBool(), q.canStart);
        EXPECT_EQ(tile[u"duration"_s], u"Tanpa batas"_s);
        EXPECT_EQ(tile[u"location"_s], u"/assessment/test/b%2F1"_s);
    }
    // A readable date on a closed test replaces the quota line. Only the start is compared, as the
    // rest is the formatted time.
    Json next = {{"attempts",
                  {{"limit", 1},
                   {"used", 1},
                   {"canStart", false},
                   {"nextAvailableAt", "2026-03-09T01:00:00Z"}}}};
    EXPECT_TRUE(HubState::tileOf(BlueprintCard::fromJson(next))[u"quota"_s].toString().startsWith(
        u"Tersedia lagi "_s));

    // A running attempt hides its score of 50 behind a placeholder and links to the attempt, not
    // to the result.
    const QVariantMap running = HubState::rowOf(
        AttemptSummary::fromJson(Json::parse(R"({"id": "a 1", "status": "active", "score": 50})")));
    EXPECT_EQ(running[u"score"_s], u"…"_s);
    EXPECT_EQ(running[u"statusLabel"_s], u"Berlangsung"_s);
    EXPECT_EQ(running[u"location"_s], u"/assessment/attempt/a%201"_s);
    // Without a status the attempt counts as submitted, so it links to its result, and without a
    // passed flag it reads as not passed. The middle part of the meta line has no value in this
    // reply and shows as a dash.
    const QVariantMap done = HubState::rowOf(AttemptSummary::fromJson(
        Json::parse(R"({"id": "a2", "autoSubmitted": true, "modeLabel": "Latihan"})")));
    EXPECT_EQ(done[u"statusLabel"_s], u"Belum lulus"_s);
    EXPECT_EQ(done[u"meta"_s], u"Latihan · — · otomatis"_s);
    EXPECT_EQ(done[u"location"_s], u"/assessment/result/a2"_s);
}

} // namespace
