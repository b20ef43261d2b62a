/*
 * Drives the tender settings, sources, filter and radar states against a stubbed HTTP backend, and
 * loads the two settings screens in a QML window. Each fixture test registers canned answers
 * first, then builds a state, waits for its load and checks what it shows and which requests it
 * sent. Answers can be replaced halfway through a test, so the order of stubbing, waiting and
 * acting decides which one a request meets. Request counts are mostly compared with a number taken
 * just before the action. The filter sheet tests need no backend: they feed stored filters, taps
 * and typed text in and compare the resulting ordered entries.
 */
#include "core/theme/velto_palette.h"
#include "features/insights/insights_api.h"
#include "features/insights/tender_filter_state.h"
#include "features/insights/tender_radar_state.h"
#include "features/insights/tender_settings_state.h"
#include "features/insights/tender_sources_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::insights;

namespace {

// Both paths are UTF-16 literals held as plain pointers, which is why each use goes through
// QString::fromUtf16 before it is matched or extended with a source key.
constexpr auto kSettings = u"/center/api/v1/insights/tenders/settings";
constexpr auto kSources = u"/center/api/v1/insights/tenders/sources";

// Wraps the data in the success envelope that the stubbed /center/api/v1 endpoints answer with.
// The /insights/tenders/run and check stubs are written without it, so they pass their JSON
// directly.
Json ok(const char *data)
{
    return Json{{"success", true}, {"data", Json::parse(data)}};
}

// Registers its own InsightsApi as the shared instance, so QML screens that are handed no api talk
// to the same stub backend as states built with one. The constructor body runs after the members
// exist, so the pointer it registers is already valid.
class TenderSettingsTest : public velto::test::ApiTest
{
protected:
    TenderSettingsTest()
    {
        signIn();
        InsightsApi::setInstance(&api);
        // The dark palette is chosen when VELTO_SHOT_DARK is exactly 1; unset or other values give
        // the light one. The palette is global, so the destructor sets it back for the tests that
        // follow.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    ~TenderSettingsTest() override
    {
        // The instance is cleared in the destructor body, before the api member it points to is
        // destroyed.
        InsightsApi::setInstance(nullptr);
        velto::core::VeltoColors::use(false);
    }

    // Counts the recorded requests whose method and path both match exactly; the query is not
    // compared. The count covers the whole test, including requests of states built earlier, so
    // callers usually take a baseline first.
    qsizetype countOf(const QByteArray &method, const QString &path)
    {
        qsizetype n = 0;
        for (const auto &request : backend.requests())
            n += request.method == method && request.path == path;
        return n;
    }

    // Returns the parsed bodies in recorded order, so comparing the whole vector checks the
    // content, the number and the sequence of the saves at once.
    std::vector<Json> bodiesOf(const QByteArray &method, const QString &path)
    {
        std::vector<Json> out;
        for (const auto &request : backend.requests())
            if (request.method == method && request.path == path)
                out.push_back(request.json());
        return out;
    }

    // Keep this order: api is built from center, and members are initialised as declared and
    // destroyed in reverse.
    velto::center::CenterApi center{*client};
    InsightsApi api{center, *client};
};

// An index past the end gives an empty map rather than a failure, so a missing section shows up as
// empty fields in the checks that follow.
QVariantMap sectionAt(const TenderNotifySettingsState &state, int index)
{
    return state.sections().value(index).toMap();
}

// Returns false both for a switch that is off and for a key that is not in the section. A true
// result proves that the row exists and is on.
bool switchOn(const QVariantMap &section, const QString &key)
{
    for (const QVariant &row : section[u"switches"_s].toList())
        if (row.toMap()[u"key"_s] == key)
            return row.toMap()[u"on"_s].toBool();
    return false;
}

TEST_F(TenderSettingsTest, ScoresSwitchesAndTheTeamSectionFollowTheLatestAnswer)
{
    struct Case
    {
        const char *score;
        QString chip;
    };
    // A number and a numeric string both select their chip, 65 and "70" here. Null and text that
    // is no number fall back to 60.
    for (const Case &c : {Case{R"(65)", u"65"_s}, Case{R"("70")", u"70"_s},
                          Case{R"(null)", u"60"_s}, Case{R"("x")", u"60"_s}}) {
        // The pieces join into one temporary byte array, for instance with "min_score": 65 inside.
        // It lives until the whole call ends, and ok has parsed it by then.
        backend.onJson("GET", QString::fromUtf16(kSettings), 200,
                       ok(QByteArray(R"({"notify": {"min_score": )") + c.score +
                          R"(, "new_tender": "true", "digest": true}})"));
        TenderNotifySettingsState state(api);
        ASSERT_EVENTUALLY_TRUE(state.hasSettings());
        // A score that is no chip selects none: the view finds no chip of that value.
        EXPECT_EQ(sectionAt(state, 0)[u"minScore"_s].toString(), c.chip) << c.score;
        EXPECT_EQ(state.sections().size(), 1); // no "manage_sources": only the user's own
        EXPECT_FALSE(switchOn(sectionAt(state, 0), u"new_tender"_s)); // only true counts
        EXPECT_TRUE(switchOn(sectionAt(state, 0), u"digest"_s));
    }
    // Falling back to a default score is display only: loading the four answers wrote nothing to
    // the server.
    EXPECT_TRUE(bodiesOf("PUT", QString::fromUtf16(kSettings)).empty());

    // The team value is an empty array instead of an object, and the section must still appear,
    // because the right to manage sources decides that and not the team data.
    backend.onJson("GET", QString::fromUtf16(kSettings), 200,
                   ok(R"({"notify": {}, "team": [], "can": {"manage_sources": true}})"));
    backend.onJson("PUT", QString::fromUtf16(kSettings), 200,
                   ok(R"({"notify": {"new_tender": true}, "team": {"min_score": 80}})"));
    TenderNotifySettingsState manager(api);
    ASSERT_EVENTUALLY_TRUE(manager.hasSettings());
    ASSERT_EQ(manager.sections().size(), 2);
    EXPECT_EQ(sectionAt(manager, 1)[u"title"_s], u"Bawaan tim"_s);
    // The scope "me" is sent under the key "notify", while "team" keeps its name. Saving is
    // flagged at once, before the event loop delivers an answer.
    manager.setSwitch(u"me"_s, u"new_tender"_s, true);
    EXPECT_TRUE(manager.isSaving());
    // Nothing changes on screen before the server has stored it; a second switch waits.
    EXPECT_FALSE(switchOn(sectionAt(manager, 0), u"new_tender"_s));
    // Both calls arrive while the first save is under way. The bodies expected below hold the
    // score change but no digest change, so of these two only the later one reaches the server, as
    // a second PUT.
    manager.setSwitch(u"team"_s, u"digest"_s, true);
    manager.setMinScore(u"team"_s, 80);
    ASSERT_EVENTUALLY_TRUE(!(manager.isSaving()));
    EXPECT_TRUE(switchOn(sectionAt(manager, 0), u"new_tender"_s));
    // The answer holds no "can" any more: the team section goes.
    EXPECT_EQ(manager.sections().size(), 1);
    EXPECT_EQ(bodiesOf("PUT", QString::fromUtf16(kSettings)),
              (std::vector<Json>{Json::parse(R"({"notify": {"new_tender": true}})"),
                                 Json::parse(R"({"team": {"min_score": 80}})")}));
}

TEST_F(TenderSettingsTest, AFailedSaveKeepsTheShownSettingsAndSaysWhy)
{
    backend.onJson("GET", QString::fromUtf16(kSettings), 200,
                   ok(R"({"notify": {"opened": true}})"));
    backend.onJson("PUT", QString::fromUtf16(kSettings), 422,
                   Json::parse(R"({"success": false, "error": {"message": "Gagal menyimpan"}})"));
    TenderNotifySettingsState state(api);
    ASSERT_EVENTUALLY_TRUE(state.hasSettings());
    // The spy is attached after the load, so the one toast it counts belongs to the save. Its
    // first argument is the server's message, and the second is true for this failure.
    QSignalSpy toasts(&state, &TenderNotifySettingsState::toast);
    state.setSwitch(u"me"_s, u"opened"_s, false);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Gagal menyimpan"_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_FALSE(state.isSaving());
    EXPECT_TRUE(switchOn(sectionAt(state, 0), u"opened"_s));
}

// Shared by several tests, with each record covering an edge: a key with a slash and a space, a
// missing name, a count sent as text, a count that is no number, and an entry that is no object.
const char *kSourcesAnswer = R"({
    "sources": [
        {"key": "a/b c", "status": "ok", "kind": "spse", "base_url": "https://x.go.id",
         "enabled": true, "last_count": "12", "last_error": "lama",
         "last_ok_at": "2026-01-01T00:00:00Z"},
        {"key": "bekasi", "name": "LPSE Bekasi", "status": "error", "last_count": "n/a",
         "last_error": "Waktu habis", "notes": "catatan", "enabled": false},
        "not a record"],
    "unavailable": [{"key": "kab", "status": "blocked", "last_error": "403"}],
    "can": {"manage_sources": true}})";

// Finds a card by key instead of by position. An unknown key gives an empty map, in which every
// field reads as empty or false.
QVariantMap cardOf(const QVariantList &cards, const QString &key)
{
    for (const QVariant &card : cards)
        if (card.toMap()[u"key"_s] == key)
            return card.toMap();
    return {};
}

TEST_F(TenderSettingsTest, SourceCardsProfileAndLastRunReadTheAnswers)
{
    backend.onJson("GET", QString::fromUtf16(kSources), 200, ok(kSourcesAnswer));
    // The weights mix numbers, numeric text and junk. Chips come out by falling weight: 1500 is
    // shown as 1.500, "10" counts as 10, the record without a term and with weight "x" becomes an
    // empty name with 0, and the bare string is dropped.
    backend.onJson("GET", u"/center/api/v1/insights/tenders/profile"_s, 200,
                   ok(R"({"keywords": [{"term": "jalan", "weight": 3},
                          {"term": "jembatan", "weight": "10"}, {"term": "besar", "weight": 1500},
                          {"weight": "x"}, "skip"]})"));
    backend.onJson("GET", u"/insights/tenders/run"_s, 200, Json::parse(R"({"running": false,
        "last": {"started_at": "2026-01-02T05:00:00Z", "dry_run": true,
                 "source_summary": {"ok": 12, "error": 0, "unavailable": 2},
                 "center": {"created": 3, "duplicates": 0, "suggested": 0},
                 "error": "Sebagian gagal"}})"));
    TenderSourcesState state(api);
    ASSERT_EVENTUALLY_TRUE(!(state.profile().isEmpty()));
    // Two of the three entries become cards; the plain string is skipped.
    ASSERT_EQ(state.sources().size(), 2);
    const QVariantMap healthy = cardOf(state.sources(), u"a/b c"_s);
    // Without a name the key serves as the title and also goes into the label of the switch.
    EXPECT_EQ(healthy[u"title"_s], u"a/b c"_s);
    EXPECT_EQ(healthy[u"switchLabel"_s], u"Sumber a/b c aktif"_s);
    EXPECT_EQ(healthy[u"detail"_s], u"SPSE · https://x.go.id"_s);
    // The text "12" is read as a count, while "n/a" further down leaves the count out altogether.
    // The card says never checked even though last_ok_at is set, so that time does not stand in
    // for a check time.
    EXPECT_EQ(healthy[u"checkLine"_s], u"Belum pernah dicek · 12 paket"_s);
    EXPECT_EQ(healthy[u"error"_s], QString()); // healthy: no old error, no "terakhir normal"
    const QVariantMap failing = cardOf(state.sources(), u"bekasi"_s);
    EXPECT_EQ(failing[u"checkLine"_s], u"Belum pernah dicek"_s);
    EXPECT_EQ(failing[u"statusLabel"_s], u"Galat"_s);
    EXPECT_EQ(failing[u"error"_s], u"Waktu habis"_s);
    EXPECT_EQ(cardOf(state.unavailable(), u"kab"_s)[u"reason"_s], u"403"_s);
    EXPECT_EQ(state.profile()[u"chips"_s].toStringList(),
              (QStringList{u"besar (1.500)"_s, u"jembatan (10)"_s, u"jalan (3)"_s, u" (0)"_s}));
    const QVariantMap last = state.lastRun();
    // The dry run flag adds the ending. Just the ending is compared, leaving the text before it
    // open.
    EXPECT_TRUE(last[u"line"_s].toString().endsWith(u" · uji coba"_s));
    // The zero error count is left out of this line, whereas the stats below keep their zeros.
    EXPECT_EQ(last[u"summary"_s], u"12 sumber normal · 2 tidak tersedia"_s);
    QStringList stats;
    for (const QVariant &stat : last[u"stats"_s].toList())
        stats << stat.toMap()[u"label"_s].toString() + u"="_s + stat.toMap()[u"value"_s].toString();
    EXPECT_EQ(stats, (QStringList{u"Paket baru=3"_s, u"Rencana → tender (ditautkan)=0"_s,
                                  u"Notifikasi dikirim=0"_s, u"Diperbarui=0"_s}));
    EXPECT_EQ(last[u"error"_s], u"Sebagian gagal"_s);

    // Without the exact right: no run read, no switches or re-checks.
    backend.onJson("GET", QString::fromUtf16(kSources), 200,
                   ok(R"({"sources": [], "unavailable": [], "can": {"manage_sources": "true"}})"));
    // The first state has already read the run, so the viewer is measured against this number. Its
    // right is the text "true", which does not count: the value has to be the JSON boolean.
    const qsizetype runReads = countOf("GET", u"/insights/tenders/run"_s);
    TenderSourcesState viewer(api);
    ASSERT_EVENTUALLY_TRUE(viewer.hasAnswer());
    EXPECT_FALSE(viewer.manage());
    EXPECT_EQ(countOf("GET", u"/insights/tenders/run"_s), runReads);
    // Without the right, start must return without even entering the starting state.
    viewer.start();
    EXPECT_FALSE(viewer.isStarting());
}

TEST_F(TenderSettingsTest, SwitchRollsBackOnFailureAndKeysAreEncodedInEveryPath)
{
    backend.onJson("GET", QString::fromUtf16(kSources), 200, ok(kSourcesAnswer));
    backend.onJson("GET", u"/insights/tenders/run"_s, 200, Json::parse(R"({"running": false})"));
    // The slash and the space in the key must be sent as %2F and %20. An unencoded slash would
    // split the key into two path segments and miss this stub.
    backend.onJson("PUT", QString::fromUtf16(kSources) + u"/a%2Fb%20c"_s, 422,
                   Json::parse(R"({"success": false, "error": {"message": "Ditolak"}})"));
    backend.onJson("PUT", QString::fromUtf16(kSources) + u"/bekasi"_s, 200, ok("{}"));
    backend.onJson("POST", u"/insights/tenders/sources/kab/check"_s, 200,
                   Json::parse(R"({"available": false, "status": "blocked"})"));
    TenderSourcesState state(api);
    ASSERT_EVENTUALLY_TRUE(state.hasAnswer());
    QSignalSpy toasts(&state, &TenderSourcesState::toast);
    // Source switches change on screen at once and are marked busy, and two sources can be in
    // flight together. The refused one then returns to its old value, while the accepted one keeps
    // the new value.
    state.toggle(u"a/b c"_s, false);
    state.toggle(u"bekasi"_s, true);
    EXPECT_FALSE(cardOf(state.sources(), u"a/b c"_s)[u"enabled"_s].toBool());
    EXPECT_TRUE(cardOf(state.sources(), u"a/b c"_s)[u"busy"_s].toBool());
    ASSERT_EVENTUALLY_TRUE(!(cardOf(state.sources(), u"a/b c"_s)[u"busy"_s].toBool()));
    ASSERT_EVENTUALLY_TRUE(!(cardOf(state.sources(), u"bekasi"_s)[u"busy"_s].toBool()));
    EXPECT_TRUE(cardOf(state.sources(), u"a/b c"_s)[u"enabled"_s].toBool());  // back
    EXPECT_TRUE(cardOf(state.sources(), u"bekasi"_s)[u"enabled"_s].toBool()); // kept
    // One toast for two saves: the refusal is reported and the success stays silent.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Ditolak"_s);
    EXPECT_EQ(bodiesOf("PUT", QString::fromUtf16(kSources) + u"/bekasi"_s),
              (std::vector<Json>{Json{{"enabled", true}}}));

    const qsizetype loads = countOf("GET", QString::fromUtf16(kSources));
    state.check(u"kab"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    // The check itself succeeded with status 200, but "available" is false, so the toast still
    // carries the true flag. The card has no name, so its key is used, and the status "blocked" is
    // shown as Diblokir.
    EXPECT_EQ(toasts[1][0].toString(), u"kab masih tidak tersedia: Diblokir"_s);
    EXPECT_TRUE(toasts[1][1].toBool());
    ASSERT_EVENTUALLY_TRUE(!(cardOf(state.unavailable(), u"kab"_s)[u"busy"_s].toBool()));
    // A finished check reloads the sources exactly once, even when the source is still
    // unavailable.
    EXPECT_EQ(countOf("GET", QString::fromUtf16(kSources)), loads + 1);
}

TEST_F(TenderSettingsTest, ARunIsFollowedUntilItEndsAlsoAfterARefusedStart)
{
    backend.onJson("GET", QString::fromUtf16(kSources), 200, ok(kSourcesAnswer));
    backend.onJson("POST", u"/insights/tenders/run"_s, 409, Json::parse(R"({"error": "busy"})"));
    int reads = 0;
    bool finished = false;
    // The first read reports no run, so nothing is polled yet. From the second read on a run is
    // reported until the test sets finished. The state is declared after both variables and is
    // therefore destroyed before them.
    backend.on("GET", u"/insights/tenders/run"_s,
               [&reads, &finished](const auto &, velto::test::Responder r) {
                   ++reads;
                   r.json(200, Json{{"running", reads >= 2 && !finished}});
               });
    TenderSourcesState state(api);
    state.setPollInterval(std::chrono::milliseconds(20));
    // Waiting for the first read before starting makes sure that the idle answer is used up by the
    // load and not by the follow-up to the refused start.
    ASSERT_EVENTUALLY_EQ(reads, 1);
    QSignalSpy toasts(&state, &TenderSourcesState::toast);
    state.start();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    // The 409 is turned into a fixed sentence; the raw "busy" from the answer is not shown.
    EXPECT_EQ(toasts[0][0].toString(), u"Radar sedang berjalan."_s);
    // The refused start still follows the run that was going.
    ASSERT_EVENTUALLY_TRUE(state.isRunning() && state.isPolling());
    // Taken while the run is still going, so the one extra read checked at the end is the reload
    // caused by the run finishing.
    const qsizetype loads = countOf("GET", QString::fromUtf16(kSources));
    finished = true;
    ASSERT_EVENTUALLY_TRUE(!(state.isPolling()));
    EXPECT_FALSE(state.isRunning());
    EXPECT_EVENTUALLY_EQ(countOf("GET", QString::fromUtf16(kSources)), loads + 1);
}

// Only a person who may manage the sources follows the run; a failed status read stops the
// following without a word, until the next load.
TEST_F(TenderSettingsTest, TheRunIsFollowedOnlyWithTheRightAndStopsOnAFailedRead)
{
    const QString run = u"/insights/tenders/run"_s;
    backend.onJson("GET", run, 200, Json{{"running", true}});
    backend.onJson("GET", QString::fromUtf16(kSources), 200,
                   ok(R"({"sources": [], "can": {"manage_sources": "true"}})"));
    {
        // The inner block destroys this state before the right is granted, so it cannot add
        // requests to the second half.
        TenderSourcesState state(api);
        state.setPollInterval(std::chrono::milliseconds(20));
        ASSERT_EVENTUALLY_EQ(countOf("GET", QString::fromUtf16(kSources)), 1);
        QTest::qWait(100); // far beyond the poll interval: nothing may come
        EXPECT_EQ(countOf("GET", run), 0);
        EXPECT_FALSE(state.isPolling());
    }

    backend.onJson("GET", QString::fromUtf16(kSources), 200,
                   ok(R"({"sources": [], "can": {"manage_sources": true}})"));
    TenderSourcesState state(api);
    state.setPollInterval(std::chrono::milliseconds(20));
    ASSERT_EVENTUALLY_TRUE(state.isPolling());
    QSignalSpy toasts(&state, &TenderSourcesState::toast);
    // Replacing the stub while polling is active makes the next status read fail.
    backend.onJson("GET", run, 500, Json{{"error", "rusak"}});
    ASSERT_EVENTUALLY_TRUE(!state.isPolling());
    EXPECT_TRUE(state.isRunning()) << "the last status stays";
    // The wait covers about five poll intervals of 20 ms, so a timer still running would show up
    // as a higher count.
    const qsizetype reads = countOf("GET", run);
    QTest::qWait(100);
    EXPECT_EQ(countOf("GET", run), reads);
    EXPECT_EQ(toasts.size(), 0);
    backend.onJson("GET", run, 200, Json{{"running", true}});
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.isPolling());
}

// A save answers with the whole settings; the switch the keyboard turned keeps the focus, so
// that Tab and Space go on from it.
TEST_F(TenderSettingsTest, ASwitchTurnedFromTheKeyboardKeepsTheFocusAfterTheSave)
{
    allowSlowAnswers();
    // This object plays the server's storage. A PUT merges just the keys it carries into their
    // scope, and the answer returns everything including "can", so the team section survives the
    // save.
    Json stored = Json::parse(R"({"notify": {"new_tender": true}, "team": {},
        "can": {"manage_sources": true}})");
    backend.on("GET", QString::fromUtf16(kSettings),
               [&stored](const auto &, velto::test::Responder r) {
                   r.json(200, Json{{"success", true}, {"data", stored}});
               });
    backend.on("PUT", QString::fromUtf16(kSettings),
               [&stored](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   const Json body = request.json();
                   for (const auto &[scope, changes] : body.items())
                       stored[scope].update(changes);
                   r.json(200, Json{{"success", true}, {"data", stored}});
               });
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderNotifySettingsScreen.qml"_s),
                         {{1280, 900}, {}}));
    // Each tuple ties the object name of a switch to the scope and key it must change. Neither key
    // is in the stored settings, so both switches start off and Space turns them on.
    for (const auto &[name, scope, key] : {std::tuple{"switch_me_new_plan", "notify", "new_plan"},
                                           std::tuple{"switch_team_digest", "team", "digest"}}) {
        QQuickItem *toggle = nullptr;
        ASSERT_TRUE(qml.waitFor([&] {
            toggle = qml.item(QString::fromLatin1(name));
            return toggle && toggle->isEnabled();
        })) << name;
        toggle->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml.window(), Qt::Key_Space);
        // The item is looked up again by name, so the check holds even if the save's answer
        // rebuilt the rows. It also has to be enabled again before the next step.
        ASSERT_TRUE(qml.waitFor([&] {
            QQuickItem *now = qml.item(QString::fromLatin1(name));
            return now && now->property("checked").toBool() && now->isEnabled();
        })) << name;
        EXPECT_EQ(stored[scope][key], true) << name;
        // Focus is compared by object name instead of by pointer for the same reason.
        QQuickItem *focused = qml.window()->activeFocusItem();
        ASSERT_NE(focused, nullptr) << name;
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(name));
    }
    EXPECT_TRUE(qml.noWarnings());
}

// A source switched from the keyboard: a spinner stands in for the switch meanwhile, and the
// switch takes the focus back when it returns, after a stored change as after a refused one.
TEST_F(TenderSettingsTest, ASourceSwitchedFromTheKeyboardKeepsTheFocus)
{
    allowSlowAnswers();
    backend.onJson("GET", QString::fromUtf16(kSources), 200, ok(kSourcesAnswer));
    backend.onJson("GET", u"/insights/tenders/run"_s, 200, Json::parse(R"({"running": false})"));
    backend.onJson("GET", u"/center/api/v1/insights/tenders/profile"_s, 200, ok("{}"));
    const QString path = QString::fromUtf16(kSources) + u"/bekasi"_s;
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderSourcesScreen.qml"_s), {{1280, 900}, {}}));
    QQuickItem *toggle = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        toggle = qml.item(u"sourceSwitch_bekasi"_s);
        return toggle && toggle->isVisible();
    }));
    // Both rounds end with the switch on. In the first, Space turns it from off to on and the
    // server accepts. In the second, Space asks for off, the 500 refuses it, and the switch goes
    // back to on.
    for (const auto &[status, on] : {std::pair{200, true}, std::pair{500, true}}) {
        backend.onJson("PUT", path, status,
                       status == 200 ? ok("{}") : Json{{"success", false}, {"error", "x"}});
        const qsizetype sent = countOf("PUT", path);
        toggle->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml.window(), Qt::Key_Space);
        // The new PUT is awaited first because in the second round the switch is already on before
        // the key press, so its state alone would not show that anything had been sent.
        ASSERT_TRUE(qml.waitFor([&] { return countOf("PUT", path) == sent + 1; })) << status;
        ASSERT_TRUE(qml.waitFor([&] {
            QQuickItem *now = qml.item(u"sourceSwitch_bekasi"_s);
            return now && now->isVisible() && now->property("checked").toBool() == on;
        })) << status;
        QQuickItem *focused = qml.window()->activeFocusItem();
        ASSERT_NE(focused, nullptr) << status;
        EXPECT_EQ(focused->objectName(), u"sourceSwitch_bekasi"_s) << status;
        // Fetch the item again for the next round instead of relying on the pointer from before
        // the save.
        toggle = qml.item(u"sourceSwitch_bekasi"_s);
    }
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(TenderSettingsTest, SettingsAndSourcesScreensLoadWithoutWarnings)
{
    allowSlowAnswers();
    backend.onJson("GET", QString::fromUtf16(kSettings), 200,
                   ok(R"({"notify": {"new_tender": true}, "can": {"manage_sources": true}})"));
    backend.onJson("GET", QString::fromUtf16(kSources), 200, ok(kSourcesAnswer));
    backend.onJson("GET", u"/insights/tenders/run"_s, 200,
                   Json::parse(R"({"running": false, "last": {"started_at": "2026-01-02T05:00:00Z",
                       "source_summary": {"ok": 2}, "center": {"created": 1}}})"));
    backend.onJson("GET", u"/center/api/v1/insights/tenders/profile"_s, 200,
                   ok(R"({"keywords": [{"term": "jalan", "weight": 3}]})"));
    // An unset or non-numeric variable reads as 0, and the width then falls back to 1280.
    const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
    // The second name of each pair is an item that needs the loaded answer: the team section
    // depends on the right to manage, the source card on the list. Seeing it means the screenshot
    // is not of an empty screen.
    for (const auto &[screen, ready] : {std::pair{u"TenderNotifySettingsScreen"_s, u"prefs_team"_s},
                                        std::pair{u"TenderSourcesScreen"_s, u"source_bekasi"_s}}) {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/"_s + screen + u".qml"_s),
                             {{width > 0 ? width : 1280, 900}, {}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(ready) != nullptr; }))
            << screen.toStdString();
        qml.keepScreenshot(u"insights-"_s + screen);
        EXPECT_TRUE(qml.noWarnings()) << screen.toStdString();
    }
}

} // namespace

namespace {

using velto::insights::TenderFilters;
using velto::insights::TenderFilterState;

TEST(TenderFilterSheet, ChipsAndFieldsMakeTheFilterMap)
{
    TenderFilterState sheet;
    sheet.setToday(QDate(2026, 5, 1));
    // Stored amounts are shown in whole millions: 2500000 is 2.5 million and becomes "3". Text
    // that is no number gives an empty field. A year without a chip and an unknown key are both
    // carried through to the result.
    sheet.setStart({{u"fiscal_year"_s, u"2024"_s},
                    {u"method_class"_s, u"tender"_s},
                    {u"min_value"_s, u"2500000"_s},
                    {u"max_value"_s, u"lots"_s},
                    {u"unknown"_s, u"kept"_s}});
    QStringList years;
    for (const QVariant &chip : sheet.sections()[5].toMap()[u"chips"_s].toList())
        years << chip.toMap()[u"label"_s].toString() +
                     (chip.toMap()[u"selected"_s].toBool() ? u"*"_s : QString());
    EXPECT_EQ(years, (QStringList{u"2026"_s, u"2027"_s})); // another year selects none
    EXPECT_EQ(sheet.minValue(), u"3"_s);
    EXPECT_EQ(sheet.maxValue(), QString());

    // Sources can be combined, and they are joined with commas in the order tapped.
    sheet.tap(u"source"_s, u"spse"_s);
    sheet.tap(u"source"_s, u"sirup"_s);
    EXPECT_EQ(sheet.chosen(u"source"_s), (QStringList{u"spse"_s, u"sirup"_s}));
    sheet.tap(u"phase"_s, u"tender"_s);
    sheet.tap(u"phase"_s, u"tender"_s); // the last value gone: the key goes
    sheet.tap(u"deadline_days"_s, u"7"_s);
    sheet.tap(u"deadline_days"_s, u"7"_s); // a selected single chip clears its key
    // Choosing a preset removes the stored method_class, and deselecting the preset does not bring
    // it back.
    sheet.tap(u"method_preset"_s, u"nontender"_s);
    sheet.tap(u"method_preset"_s, u"nontender"_s); // the class stays gone after a deselect
    // Keys keep their places; new ones follow in the order they were set.
    const TenderFilters result =
        sheet.resultFilters(u"  Perpusnas "_s, u"   "_s, sheet.minValue(), sheet.maxValue());
    EXPECT_EQ(result, (TenderFilters{{u"fiscal_year"_s, u"2024"_s},
                                     {u"min_value"_s, u"3000000"_s},
                                     {u"unknown"_s, u"kept"_s},
                                     {u"source"_s, u"spse,sirup"_s},
                                     {u"agency"_s, u"Perpusnas"_s}}));
    // QML gets the same entries in the same order.
    EXPECT_EQ(velto::insights::filtersOf(
                  sheet.result(u"  Perpusnas "_s, u"   "_s, sheet.minValue(), sheet.maxValue())),
              result);

    struct Typed
    {
        QString text;
        QString stored; // "" for no key
    };
    // A row of nines stays a positive amount rather than wrapping past the 64-bit range.
    for (const Typed &t :
         {Typed{u"1.500"_s, u"1500000000"_s}, Typed{u"0"_s, {}}, Typed{u"-5"_s, {}},
          Typed{u"2,5"_s, {}}, Typed{u""_s, {}},
          Typed{u"100.000.000.000.000"_s, u"100000000000000000000"_s}, Typed{u"1e400"_s, {}}}) {
        const TenderFilters typed = TenderFilterState().resultFilters({}, {}, t.text, {});
        const TenderFilters expected =
            t.stored.isEmpty() ? TenderFilters{} : TenderFilters{{u"min_value"_s, t.stored}};
        EXPECT_EQ(typed, expected) << t.text.toStdString();
    }
    TenderFilterState stored;
    // Stored values are more lenient than typed ones: 1e25 is shown as 10^19 million in full
    // digits, and a negative amount is still displayed.
    stored.setStart({{u"min_value"_s, u"1e25"_s}, {u"max_value"_s, u"-2500000"_s}});
    EXPECT_EQ(stored.minValue(), u"10000000000000000000"_s);
    EXPECT_EQ(stored.maxValue(), u"-3"_s); // halves away from zero
}

TEST(TenderFilterSheet, FiscalYearsFollowTheDateOfEachOpening)
{
    velto::test::ScopedManualClock time;
    // The wall clock is moved to noon on the last day of the year, so the 24 hours added later
    // land at midday on 1 January 2027, well away from either midnight.
    time.clock.shiftWallClock(std::chrono::milliseconds(
        time.clock.now().msecsTo(QDateTime(QDate(2026, 12, 31), QTime(12, 0), Qt::LocalTime))));
    TenderFilterState sheet; // made once with the radar, opened again next year
    const auto years = [&sheet] {
        QStringList out;
        for (const QVariant &chip : sheet.sections()[5].toMap()[u"chips"_s].toList())
            out << chip.toMap()[u"value"_s].toString();
        return out;
    };
    EXPECT_EQ(years(), (QStringList{u"2026"_s, u"2027"_s}));
    time.clock.advance(std::chrono::hours(24));
    // Reopening the sheet through setStart is what picks up the new date; no setToday call is made
    // here.
    sheet.setStart({});
    EXPECT_EQ(years(), (QStringList{u"2027"_s, u"2028"_s}));
    sheet.tap(u"fiscal_year"_s, u"2028"_s);
    EXPECT_EQ(sheet.chosen(u"fiscal_year"_s), (QStringList{u"2028"_s}));
}

} // namespace

namespace {

TEST_F(TenderSettingsTest, TheSheetsFiltersGoIntoEveryListRequest)
{
    backend.onJson("GET", u"/center/api/v1/insights/tenders"_s, 200,
                   ok(R"({"items": [], "total": 0})"));
    backend.onJson("GET", QString::fromUtf16(kSettings), 200, ok(R"({"presets": []})"));
    velto::insights::TenderRadarState radar(api);
    radar.list(u"baru"_s);
    // Later matches overwrite earlier ones, so this gives the query of the newest list request, or
    // an empty text if there is none. Decoding it lets the comma between sources be compared as
    // typed.
    const auto lastQuery = [this] {
        QString out;
        for (const auto &request : backend.requests())
            if (request.path == u"/center/api/v1/insights/tenders"_s)
                out = request.query.toString(QUrl::FullyDecoded);
        return out;
    };
    ASSERT_EVENTUALLY_TRUE(!lastQuery().isEmpty());
    // The agency is empty, so setFilters drops it both from the kept filters and from the request.
    radar.setFilters({{u"source"_s, u"spse,sirup"_s},
                      {u"min_value"_s, u"1500000000"_s},
                      {u"agency"_s, QString()}});
    EXPECT_EQ(radar.filters(), (velto::insights::TenderFilters{{u"source"_s, u"spse,sirup"_s},
                                                               {u"min_value"_s, u"1500000000"_s}}));
    ASSERT_EVENTUALLY_TRUE(lastQuery().contains(u"min_value=1500000000"_s));
    EXPECT_TRUE(lastQuery().contains(u"source=spse,sirup"_s));
    EXPECT_FALSE(lastQuery().contains(u"agency"_s));
    // Clearing the filters must trigger a fresh list request; without one the newest query would
    // still hold min_value and the wait would fail.
    radar.setFilters({});
    ASSERT_EVENTUALLY_TRUE(!lastQuery().contains(u"min_value"_s));
}

} // namespace
