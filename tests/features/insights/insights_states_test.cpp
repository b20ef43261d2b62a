/*
 * Checks the insights screens' state objects against a fake backend, without any view except in
 * the busy-month test. A test registers its answers on the backend, makes a state on the shared
 * API object and waits with the ASSERT_EVENTUALLY macros, because answers arrive through the event
 * loop. It then compares what the state exposes, what it announced through signals, and which
 * requests reached the backend. Answers must be registered before the state is made where it
 * starts reading on its own. The fixture also sets a process-wide API pointer and palette, so both
 * are put back after a test.
 */
#include "core/theme/velto_palette.h"
#include "features/insights/compliance_calendar_state.h"
#include "features/insights/compliance_detail_state.h"
#include "features/insights/compliance_scan_state.h"
#include "features/insights/compliance_screen_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/project_dashboard_state.h"
#include "features/insights/projects_list_state.h"
#include "features/insights/renewals_card_state.h"
#include "features/insights/tender_sources_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::insights;

namespace {

// Shared setup for the tests below: a signed-in client, the two API objects and the palette.
// GoogleTest makes a new instance for each test, so the backend's answers and its request log do
// not carry over from one test to the next.
class InsightsStatesTest : public velto::test::ApiTest
{
protected:
    // Runs after the members below are built, so the address handed to setInstance() belongs to a
    // finished object. The palette follows the environment: VELTO_SHOT_DARK must be exactly 1,
    // while an unset variable reads as 0 and gives use(false).
    InsightsStatesTest()
    {
        signIn();
        InsightsApi::setInstance(&api);
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while api
    // still exists. Without this, the pointer would outlive the object it names.
    ~InsightsStatesTest() override
    {
        InsightsApi::setInstance(nullptr);
        velto::core::VeltoColors::use(false);
    }

    // Counts the GETs that reached the backend for exactly this path. The query is not compared,
    // so two reads of the calendar for different months both count.
    qsizetype reads(const QString &path)
    {
        qsizetype n = 0;
        for (const auto &request : backend.requests())
            n += request.method == "GET" && request.path == path;
        return n;
    }

    // Order matters here: api is built from center, so center has to be declared first. Both use
    // the client of the base class, which exists before any member of this class and is destroyed
    // after them.
    velto::center::CenterApi center{*client};
    InsightsApi api{center, *client};
};

// What each state holds when it is made, before any answer has come.
TEST_F(InsightsStatesTest, EveryStateStartsFromItsDefaults)
{
    struct Case
    {
        const char *state;
        std::function<void()> check;
    };
    // Each entry makes its own state and checks it inside one call, without running the event loop
    // in between. So a read begun by the constructor cannot yet have changed the values.
    const Case cases[] = {
        {"calendar",
         [this] {
             // Any day of the month will do as input: 18 March 2027 is brought back to 1 March
             // 2027, and no day is selected by it.
             ComplianceCalendarState s(api, QDate(2027, 3, 18));
             EXPECT_EQ(s.month(), QDate(2027, 3, 1));
             EXPECT_EQ(s.selectedDay(), QString());
             EXPECT_EQ(s.category(), QString());
             EXPECT_FALSE(s.hasItems());
             EXPECT_TRUE(s.failure().isEmpty());
         }},
        {"scan",
         [this] {
             ComplianceScanState s(api);
             EXPECT_FALSE(s.isBusy());
             EXPECT_FALSE(s.useAi());
             EXPECT_EQ(s.limit(), QString());
             EXPECT_FALSE(s.hasStatus());
             EXPECT_FALSE(s.isPolling());
             EXPECT_TRUE(s.failure().isEmpty());
         }},
        {"compliance list",
         [this] {
             ComplianceScreenState s(api);
             EXPECT_EQ(s.category(), QString());
             EXPECT_EQ(s.query(), QString());
             EXPECT_TRUE(s.selection().isEmpty());
             EXPECT_FALSE(s.hasSummary());
             EXPECT_TRUE(s.summaryFailure().isEmpty());
             // The three lists exist from the start, before the summary is there. The review and
             // active lists must also be two separate objects, or one tab would show the other's
             // rows.
             EXPECT_TRUE(s.reviewList() && s.activeList() && s.allList());
             EXPECT_NE(s.reviewList(), s.activeList());
         }},
        {"compliance detail",
         [this] {
             ComplianceDetailState s(api);
             EXPECT_FALSE(s.isBusy());
             EXPECT_FALSE(s.hasItem());
             EXPECT_FALSE(s.manage());
             EXPECT_TRUE(s.failure().isEmpty());
         }},
        {"renewals card",
         [this] {
             RenewalsCardState s(api);
             EXPECT_TRUE(s.rows().isEmpty());
             EXPECT_FALSE(s.isShown());
         }},
        {"projects list",
         [this] {
             ProjectsListState s(api);
             EXPECT_EQ(s.scope(), u"mine"_s);
             EXPECT_FALSE(s.hasData());
         }},
        {"project dashboard",
         [this] {
             ProjectDashboardState s(api);
             EXPECT_FALSE(s.isLoading());
             EXPECT_FALSE(s.isGenerating());
             EXPECT_FALSE(s.hasData());
             EXPECT_EQ(s.week(), QString());
         }},
        {"costs sheet",
         [this] {
             CostsSheetState s(api);
             EXPECT_FALSE(s.hasRows());
             EXPECT_TRUE(s.failure().isEmpty());
         }},
        {"tender sources",
         [this] {
             TenderSourcesState s(api);
             EXPECT_FALSE(s.isStarting());
             EXPECT_FALSE(s.hasAnswer());
             EXPECT_FALSE(s.isRunning());
             EXPECT_FALSE(s.isPolling());
             EXPECT_TRUE(s.profile().isEmpty());
         }},
    };
    for (const Case &c : cases) {
        // Names the state in a failure message; all the checks share one loop, so the line number
        // alone would not tell which pass of it failed.
        SCOPED_TRACE(c.state);
        c.check();
    }
}

// A failed first load gives way to the skeleton as soon as it is retried; the empty note then
// speaks of the scope asked for.
TEST_F(InsightsStatesTest, TheProjectsListRetriesAndTellsItsScopeWhenEmpty)
{
    const QString path = u"/center/api/v1/insights/projects"_s;
    // Making the list is enough to start a read: the failure below appears without a call to
    // load(). The 500 therefore has to be registered first.
    backend.onJson("GET", path, 500, Json{{"message", "rusak"}});
    ProjectsListState list(api);
    ASSERT_EVENTUALLY_TRUE(!list.failure().isEmpty());

    std::optional<velto::test::Responder> held;
    // Keeps the responder instead of answering, which freezes the retry halfway. That gives the
    // test time to look at the list between its request and the answer.
    backend.on("GET", path, [&](const auto &, velto::test::Responder r) { held = r; });
    QSignalSpy told(&list, &ProjectsListState::changed);
    list.load();
    // Checked right after load() with no waiting: the old failure is dropped and changed() is
    // emitted once within the call itself, not when the answer comes.
    EXPECT_TRUE(list.failure().isEmpty());
    EXPECT_EQ(told.size(), 1) << "the view is told: the retry shows the skeleton";
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    const Json none = Json::parse(R"({"success": true, "data": {"items": [],
        "can": {"view_all": true}}})");
    held->json(200, none);
    ASSERT_EVENTUALLY_TRUE(list.hasData());
    EXPECT_TRUE(list.tiles().isEmpty());
    EXPECT_EQ(list.emptyMessage(),
              u"Projek tempat Anda menjadi anggota atau ketua akan tampil di sini."_s);

    // Replaces the handler that holds its answers back. With it still in place, the read started
    // by setScope() would stay open.
    backend.onJson("GET", path, 200, none);
    list.setScope(u"all"_s);
    ASSERT_EVENTUALLY_EQ(backend.requests().back().query.queryItemValue(u"scope"_s), u"all"_s);
    EXPECT_EQ(list.emptyMessage(), u"Tidak ada projek yang cocok."_s);
}

// The month comes from the date passed in, also at the edge between two months: 31 January and 1
// February are one day apart but give different months.
TEST_F(InsightsStatesTest, TheCalendarShowsTheMonthOfTheDayItIsMade)
{
    backend.onJson("GET", u"/center/api/v1/insights/compliance/calendar"_s, 200,
                   Json::parse(R"({"success": true, "data": {"items": []}})"));
    ComplianceCalendarState lastDay(api, QDate(2027, 1, 31));
    ComplianceCalendarState nextDay(api, QDate(2027, 2, 1));
    EXPECT_EQ(lastDay.month(), QDate(2027, 1, 1));
    EXPECT_EQ(nextDay.month(), QDate(2027, 2, 1));
    // Two states give two reads, one each. Waiting for both matters, because the log is searched
    // below without further waiting.
    ASSERT_EVENTUALLY_EQ(reads(u"/center/api/v1/insights/compliance/calendar"_s), 2);
    QStringList froms;
    for (const auto &request : backend.requests())
        froms.append(request.query.queryItemValue(u"from"_s));
    // The read's "from" is the first of the month, not the day given: 31 January 2027 asks from
    // 2027-01-01. The order in which the two requests arrive is left open.
    EXPECT_TRUE(froms.contains(u"2027-01-01"_s) && froms.contains(u"2027-02-01"_s));
}

// A busy month lists its items one a row under the grid, the day's caption over its first item.
TEST_F(InsightsStatesTest, TheCalendarListsABusyMonth)
{
    allowSlowAnswers();
    Json items = Json::array();
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // 120 items over i % 20 put six on each of the first 20 days, and the server sends them mixed:
    // item 1 is due on day 2, item 20 on day 1 again. The month is the current one, and 20 days
    // fit into any month.
    for (int i = 0; i < 120; ++i)
        items.push_back({{"id", "c" + std::to_string(i)},
                         {"title", "Izin " + std::to_string(i)},
                         {"kind", "permit"},
                         {"status", i % 4 ? "active" : "review"},
                         {"due_date", first.addDays(i % 20).toString(Qt::ISODate).toStdString()},
                         {"days_left", i % 30}});
    backend.onJson("GET", u"/center/api/v1/insights/compliance/calendar"_s, 200,
                   Json{{"success", true}, {"data", {{"items", items}}}});
    ComplianceCalendarState state(api, first);
    ASSERT_EVENTUALLY_TRUE(state.hasItems());
    const QVariantList rows = state.rows();
    ASSERT_EQ(rows.size(), 120);
    EXPECT_TRUE(rows.at(0).toMap().value(u"first"_s).toBool());
    // As sent, the second item belongs to another day and would open it. That row 1 is not a first
    // shows that the rows were regrouped by day before being marked.
    EXPECT_FALSE(rows.at(1).toMap().value(u"first"_s).toBool());
    qsizetype firsts = 0;
    for (const QVariant &row : rows)
        firsts += row.toMap().value(u"first"_s).toBool();
    // One caption per day: the marked rows must be as many as the days the state reports, which
    // fails if a day is split into two groups.
    EXPECT_EQ(firsts, state.days().size());

    // An unset variable reads as 0, and the view is then loaded at 1280 by 900.
    const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ComplianceCalendarView.qml"_s),
                         {{width > 0 ? width : 1280, 900}, {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"rowTitle"_s) != nullptr; }));
    EXPECT_EQ(qml.text(u"calendarMonth"_s).isEmpty(), false);
    qml.keepScreenshot(u"insights-calendar"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// A screen closed while it follows a running job reads the job's status no more.
TEST_F(InsightsStatesTest, ClosingAScreenStopsItsStatusReads)
{
    backend.onJson("GET", u"/insights/compliance/scan"_s, 200, Json::parse(R"({"running": true})"));
    backend.onJson("GET", u"/center/api/v1/insights/tenders/sources"_s, 200,
                   Json::parse(R"({"success": true, "data": {"sources": [],
                       "can": {"manage_sources": true}}})"));
    backend.onJson("GET", u"/insights/tenders/run"_s, 200, Json::parse(R"({"running": true})"));
    // The screens are held as QObject so that two unrelated state types fit into one table.
    // Deleting through that base is well defined, since QObject has a virtual destructor.
    struct Case
    {
        QString path;
        std::function<std::unique_ptr<QObject>()> open;
    };
    const Case cases[] = {
        {u"/insights/compliance/scan"_s,
         [this] {
             auto s = std::make_unique<ComplianceScanState>(api);
             // A short interval makes several polls fit into the wait below; both states have it
             // set before the event loop runs again.
             s->setPollInterval(std::chrono::milliseconds(20));
             return std::unique_ptr<QObject>(std::move(s));
         }},
        {u"/insights/tenders/run"_s,
         [this] {
             auto s = std::make_unique<TenderSourcesState>(api);
             s->setPollInterval(std::chrono::milliseconds(20));
             return std::unique_ptr<QObject>(std::move(s));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        std::unique_ptr<QObject> screen = c.open();
        // Three reads past this count are awaited, not two, because one of them may be the read
        // made on opening. The remaining two can then only come from polling.
        const qsizetype first = reads(c.path);
        // Polling: at least two further reads come on their own.
        ASSERT_EVENTUALLY_TRUE(reads(c.path) >= first + 3);
        screen.reset();
        const qsizetype atClose = reads(c.path);
        // Far more than the poll interval, with the event loop running.
        QElapsedTimer waited;
        waited.start();
        // 200 ms is ten intervals of 20 ms, so a timer left running would show up as many more
        // reads. Events are processed here because a plain sleep would keep such a timer from
        // firing.
        while (waited.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_LE(reads(c.path), atClose + 1); // one read may have been on its way
    }
}

// A running scan counts its documents once the server has listed them; before that it says it
// is preparing, and the screen adds an indeterminate line.
TEST_F(InsightsStatesTest, ARunningScanIsPreparingUntilItHasATotal)
{
    struct Case
    {
        const char *progress;
        bool preparing;
        QString text;
        double fraction;
    };
    // With 0 of 0 the fraction is 0 and no count is shown. The second case sends its numbers as
    // strings, which must still be read as numbers: "1" of "4" gives 0.25.
    const Case cases[] = {
        {R"({"scanned": 0, "total": 0})", true, u"Menyiapkan daftar dokumen…"_s, 0},
        {R"({"scanned": "1", "total": "4"})", false, u"Memindai 1 dari 4 dokumen…"_s, 0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.progress);
        backend.onJson(
            "GET", u"/insights/compliance/scan"_s, 200,
            Json::parse(std::string(R"({"running": true, "progress": )") + c.progress + "}"));
        ComplianceScanState scan(api);
        scan.refresh();
        ASSERT_EVENTUALLY_TRUE(scan.hasStatus());
        EXPECT_TRUE(scan.isRunning());
        EXPECT_EQ(scan.isPreparing(), c.preparing);
        EXPECT_EQ(scan.progressText(), c.text);
        EXPECT_DOUBLE_EQ(scan.progress(), c.fraction);
    }
}

// Starting a scan sends the limit only when one is typed, and the import takes the AI choice of
// the dry run it follows; a run elsewhere is told in the screen's own words, and its progress
// is followed.
TEST_F(InsightsStatesTest, AScanStartsWithItsLimitAndImportsWithTheDryRunsAiChoice)
{
    // The report says the last run used AI ("llm": true) and would create 0 records although it
    // found 5 candidates. Both values are used by the checks below.
    const std::string finished = R"({"running": false, "last": {"llm": true,
        "started_at": "2026-05-01T08:00:00", "finished_at": "2026-05-01T08:05:00",
        "stats": {"candidates": 5}, "center": {"would_create": 0}}})";
    backend.onJson("GET", u"/insights/compliance/scan"_s, 200, Json::parse(finished));
    backend.onJson("POST", u"/insights/compliance/scan"_s, 200, Json::object());
    ComplianceScanState scan(api);
    scan.setPollInterval(std::chrono::milliseconds(20));
    QStringList toasts;
    QObject::connect(&scan, &ComplianceScanState::toast, [&](const QString &text, bool bad) {
        // Folds the flag into the text: a toast marked as bad ends in "!", so one string
        // comparison covers both arguments.
        toasts << text + (bad ? u"!"_s : u""_s);
    });
    ASSERT_EVENTUALLY_TRUE(scan.hasStatus());
    // No "dry_run" in the report: it was a dry run; would_create wins over the candidates.
    EXPECT_EQ(scan.report()[u"title"_s].toString(), u"Laporan uji coba"_s);
    EXPECT_EQ(scan.report()[u"action"_s].toString(), u"import"_s);
    EXPECT_TRUE(scan.importPrompt()[u"message"_s].toString().contains(u"±0 kandidat"_s));

    const auto sent = [&] {
        // Searches from the newest request backwards, because the status reads between the posts
        // also land in the log. Without any POST it yields a null Json, which matches none of the
        // expected bodies.
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->method == "POST")
                return it->json();
        return Json();
    };
    const auto posts = [&] {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [](const auto &r) { return r.method == "POST"; });
    };
    const struct
    {
        const char *typed;
        const char *body;
    } limits[] = {{"", R"({"dry_run": true, "llm": false})"},
                  {"0", R"({"dry_run": true, "llm": false, "limit": 0})"},
                  {" 1a2 ", R"({"dry_run": true, "llm": false, "limit": 12})"}};
    for (const auto &c : limits) {
        const auto before = posts();
        scan.setLimit(QString::fromUtf8(c.typed));
        scan.startDryRun();
        // Waiting for the new POST alone is not enough: the state must also be idle again before
        // the next round starts its run.
        ASSERT_EVENTUALLY_TRUE(posts() == before + 1 && !scan.isBusy()) << c.typed;
        EXPECT_EQ(sent(), Json::parse(c.body)) << c.typed;
    }
    EXPECT_EQ(toasts.last(), u"Pemindaian uji coba dimulai"_s);

    // The switch changed after the dry run does not change the import.
    scan.setUseAi(false);
    scan.setLimit(QString());
    scan.startImport();
    ASSERT_EVENTUALLY_TRUE(toasts.last() == u"Impor ke daftar tinjauan dimulai"_s);
    // The AI switch is off, yet "llm" goes out as true, which is the value in the last report.
    // With the field emptied, no "limit" is sent either.
    EXPECT_EQ(sent(), Json::parse(R"({"dry_run": false, "llm": true})"));

    // Both answers are swapped before the start, so the status read that follows the refusal
    // already finds the other run, at 2 of 9.
    backend.onJson("POST", u"/insights/compliance/scan"_s, 409, Json{{"error", "busy"}});
    backend.onJson("GET", u"/insights/compliance/scan"_s, 200,
                   Json::parse(R"({"running": true, "progress": {"scanned": 2, "total": 9},
                       "last": {"dry_run": false, "finished_at": ""}})"));
    scan.startDryRun();
    // The final "!" is the bad flag added by the handler above, not part of the message.
    ASSERT_EVENTUALLY_TRUE(toasts.last() ==
                           u"Pemindaian lain sedang berjalan. Tunggu hingga selesai.!"_s);
    ASSERT_EVENTUALLY_TRUE(scan.isRunning());
    EXPECT_TRUE(scan.isPolling());
    EXPECT_EQ(scan.progressText(), u"Memindai 2 dari 9 dokumen…"_s);
    // The report offers no action here: the run is still going and its finish time is empty.
    EXPECT_EQ(scan.report()[u"action"_s].toString(), QString());
}

// The one action under a report appears only for a finished, faultless run with something
// to act on.
TEST_F(InsightsStatesTest, AScanReportOffersItsActionOnlyAfterAGoodRun)
{
    const struct
    {
        const char *status;
        const char *action;
    } cases[] = {
        {R"({"last": {"dry_run": true, "finished_at": "2026-05-01T08:05:00",
             "stats": {"candidates": "3"}}})",
         "import"},
        {R"({"running": true, "last": {"finished_at": "2026-05-01T08:05:00",
             "stats": {"candidates": 3}}})",
         ""},
        {R"({"last": {"finished_at": " ", "stats": {"candidates": 3}}})", ""},
        {R"({"last": {"finished_at": "2026-05-01T08:05:00", "error": "Disk penuh",
             "stats": {"candidates": 3}}})",
         ""},
        {R"({"last": {"finished_at": "2026-05-01T08:05:00", "stats": {"candidates": 0}}})", ""},
        {R"({"last": {"dry_run": false, "finished_at": "2026-05-01T08:05:00"}})", "review"},
    };
    for (const auto &c : cases) {
        backend.onJson("GET", u"/insights/compliance/scan"_s, 200, Json::parse(c.status));
        ComplianceScanState scan(api);
        ASSERT_EVENTUALLY_TRUE(scan.hasStatus());
        EXPECT_EQ(scan.report()[u"action"_s].toString(), QString::fromUtf8(c.action)) << c.status;
    }
}

// The answer names its own week, 2027-02-01, while the request carried no "week" at all. The
// parameter has to be absent, not just empty.
TEST_F(InsightsStatesTest, ADashboardWithoutAWeekAsksWithoutOne)
{
    backend.onJson("GET", u"/center/api/v1/insights/projects/p1/dashboard"_s, 200,
                   Json::parse(R"({"success": true, "data": {"period": {"week_start":
                       "2027-02-01", "from": "2027-02-01", "to": "2027-02-07"}}})"));
    ProjectDashboardState dashboard(api);
    dashboard.setProjectId(u"p1"_s);
    ASSERT_EVENTUALLY_TRUE(dashboard.hasData());
    const auto &requests = backend.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_FALSE(requests.back().query.hasQueryItem(u"week"_s));
}

} // namespace
