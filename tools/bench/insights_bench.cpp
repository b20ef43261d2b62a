// The insights screens (run by hand: build/bin/insights_bench): the compliance list and the
// tender list of 5,000 rows, each from its answer to the next frame on screen in a window of the
// program's size; the 5,000 tender tiles made at once; the attendance bars of a week; the
// compliance calendar moved to another month, from its answer to the frame; a project's week
// dashboard, from its answer to its first frame; the tender radar over 5,000 tenders, from the
// answer to a filter change to its frame; and a tender's page, from its answer to its first frame.
#include <nlohmann/json.hpp>

#include "core/api/vov_oda.h"
#include "core/json_variant.h"
#include "core/theme/fonts.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/insights/compliance_calendar_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/project_dashboard_state.h"
#include "features/insights/project_records.h"
#include "features/insights/tender_detail_state.h"
#include "features/insights/tender_radar_state.h"
#include "features/insights/tender_records.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QUrlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// Shared by the compliance rows, the plain tenders and the radar's tenders, so changing it changes
// the load of all three. The amounts in tenders() are 32-bit sums: the last row gives
// 1,000,000,000 + 4,999 × 1,000 = 1,004,999,000, still under the limit of 2,147,483,647.
constexpr int kRows = 5000;

QVariantList complianceItems()
{
    const char *kinds[] = {"contract", "term", "retention", "sbu", "iso", "permit"};
    const char *statuses[] = {"active", "review", "done", "dismissed"};
    QVariantList out;
    // The remainders spread kinds, statuses and clients over the rows. Month and day share i % 9,
    // so the month stays within 01 to 09 and the day within 10 to 18, and the text is a valid date
    // for each i. Row 10 becomes an "iso" item with status "done", due 2027-02-11 and with 10 - 20
    // = -10 days left. The days left run from -20 to 179 and are not worked out from the due date.
    for (int i = 0; i < kRows; ++i)
        out.append(velto::core::toVariant(
            Json{{"id", "cr-" + std::to_string(i)},
                 {"kind", kinds[i % 6]},
                 {"status", statuses[i % 4]},
                 {"title", "Kontrak " + std::to_string(i)},
                 {"client_name", "Klien " + std::to_string(i % 40)},
                 {"due_date", "2027-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 9)},
                 {"days_left", i % 200 - 20},
                 {"reference_number", "REF/" + std::to_string(i)}}));
    return out;
}

std::vector<Json> tenders()
{
    std::vector<Json> out;
    // Scores run from 0 to 99 and repeat every hundred rows, and the deadlines fall on 10 to 18
    // February. Json::array states outright that badges is a list, without leaning on how a bare
    // brace list with one element is read.
    for (int i = 0; i < kRows; ++i)
        out.push_back({{"id", "td-" + std::to_string(i)},
                       {"title", "Paket pekerjaan " + std::to_string(i)},
                       {"agency", "Dinas " + std::to_string(i % 30)},
                       {"score", i % 100},
                       {"hps", 1'000'000'000 + i * 1000},
                       {"deadline_at", "2027-02-1" + std::to_string(i % 9) + "T10:00:00+07:00"},
                       {"status", "baru"},
                       {"opportunity", i % 2 ? "strong" : "watch"},
                       {"badges", Json::array({{{"kind", "spse"}, {"label", "LPSE"}}})}});
    return out;
}

// The delegate is QML source in a string, so a renamed property of ComplianceTile shows up when
// the benchmark runs, not when it is built. It takes its width from an object called list, which
// the scene made by listFirstFrame has to provide. The rows are built as an argument, before
// listFirstFrame starts its work.
void BM_ComplianceListFirstFrame(benchmark::State &state)
{
    velto::bench::listFirstFrame(
        state, "import Velto.Insights",
        "ComplianceTile { required property var modelData; width: list.width; "
        "item: modelData; showStatus: true }",
        complianceItems());
}
BENCHMARK(BM_ComplianceListFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

QVariantList tenderTiles(const std::vector<Json> &rows)
{
    // A fixed clock keeps the tiles the same on whatever day the benchmark runs. It lies before
    // the deadlines that tenders() writes, the earliest of which is 10 February at 10:00.
    const QDateTime now(QDate(2027, 2, 1), QTime(9, 0));
    QVariantList out;
    // Reserving once avoids regrowing the list inside the timed loop of BM_TenderTiles. The cast
    // is there because std::vector counts in an unsigned type and Qt containers in a signed one.
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (const Json &row : rows)
        out.append(velto::insights::tenderTile(row, now));
    return out;
}

// The rows are the tender records, as the radar's list holds them; each tile in view makes its
// own face from its record.
void BM_TenderListFirstFrame(benchmark::State &state)
{
    // The conversion from JSON to QVariant is done here, ahead of listFirstFrame, so the 5,000
    // conversions are not mixed into the frame's time.
    QVariantList rows;
    for (const Json &row : tenders())
        rows.append(velto::core::toVariant(row));
    velto::bench::listFirstFrame(state, "import Velto.Insights",
                                 "TenderTile { required property var modelData; width: list.width; "
                                 "tender: modelData }",
                                 rows);
}
BENCHMARK(BM_TenderListFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every one of the 5,000 tiles made in C++ at once: a bound on the tiles' own cost. The radar
// itself makes a tile only for a row its list draws (BM_RadarFilterFrame times that path).
void BM_TenderTiles(benchmark::State &state)
{
    // Built once outside the loop, so the passes time tenderTile and the growth of its result, not
    // the making of the JSON. Nothing here waits on a server or a window, which is why the default
    // CPU time is enough below.
    const std::vector<Json> rows = tenders();
    for (auto _ : state)
        benchmark::DoNotOptimize(tenderTiles(rows));
}
BENCHMARK(BM_TenderTiles)->Unit(benchmark::kMillisecond);

void BM_AttendanceColumns(benchmark::State &state)
{
    Json days = Json::array();
    // Seven days whose counts differ, so the columns do not come out alike: the first day has 30
    // present, 0 late, 1 on leave and 0 absent, the sixth 35, 5, 1 and 1. The result is small,
    // hence the microsecond unit.
    for (int d = 0; d < 7; ++d)
        days.push_back({{"date", "2027-02-0" + std::to_string(1 + d)},
                        {"hadir", 30 + d},
                        {"terlambat", d},
                        {"izin", 1},
                        {"alpha", d % 2}});
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::insights::attendanceColumns(days, 40, 120));
}
BENCHMARK(BM_AttendanceColumns)->Unit(benchmark::kMicrosecond);

// The insights facade over a fake back-end on 127.0.0.1.
struct Backend
{
    // The constructor's body runs after the members are initialised, so the facade is published
    // once api is complete. Screens created while a Backend lives reach the fake server through
    // this instance, so a Backend has to exist before the window that uses it.
    Backend() { velto::insights::InsightsApi::setInstance(&api); }
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // cleared while api still exists.
    ~Backend() { velto::insights::InsightsApi::setInstance(nullptr); }
    // Copying is ruled out because the global instance points at the api member of one particular
    // object, and the destructor of a copy would clear it while the first object was still in use.
    Backend(const Backend &) = delete;
    Backend &operator=(const Backend &) = delete;

    // Members are initialised in the order they are declared, and each step here needs the one
    // before: the server gives base its address, base goes to the client, the client to center,
    // and both of those to api. Reordering the declarations would hand over members that do not
    // exist yet. Destruction runs the other way, so the server goes last.
    velto::test::FakeBackend server;
    // The client needs the port the server listens on.
    QString base = [this] {
        server.listen();
        return server.baseUrl();
    }();
    velto::core::VovOda client{base};
    velto::center::CenterApi center{client};
    velto::insights::InsightsApi api{center, client};
};

// Runs the event loop until done holds (ten seconds at most); false when it never did.
template <class Done>
bool waitUntil(Done done)
{
    // The limit is measured on a monotonic timer. The loop tests done before it handles events, so
    // a condition that already holds returns at once without running the event loop.
    QElapsedTimer waited;
    waited.start();
    // Without the flag to wait for more events, processEvents returns as soon as the queue is
    // empty, so this loop polls instead of sleeping. That costs CPU but notices the condition with
    // little delay, which matters where the caller takes a time right after the wait.
    while (!done() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // Asks once more instead of returning true, so that a timeout gives false and a condition met
    // in the last pass still counts. done is therefore called several times and must have no side
    // effects that add up.
    return done();
}

// A busy month: 400 deadlines spread over its days, of every urgency.
Json calendarMonth(const QDate &first)
{
    Json items = Json::array();
    // The days wrap at the length of the month, so first has to be a valid date. For 1 February
    // 2027, with 28 days, item 30 lands on index 2, the 3rd. Since 400 = 14 × 28 + 8, the first
    // eight days carry 15 items and the others 14. The days left run from -10 to 109, independent
    // of the due date.
    for (int i = 0; i < 400; ++i) {
        const QDate day = first.addDays(i % first.daysInMonth());
        items.push_back({{"id", "cc-" + std::to_string(i)},
                         {"title", "Perpanjangan izin " + std::to_string(i)},
                         {"kind", i % 2 ? "permit" : "contract"},
                         {"status", i % 5 ? "active" : "review"},
                         {"due_date", day.toString(Qt::ISODate).toStdString()},
                         {"days_left", i % 120 - 10}});
    }
    return {{"success", true}, {"data", {{"items", items}}}};
}

// Moving the calendar a month on or back: from the month's answer to its frame on screen.
void BM_ComplianceCalendarMonth(benchmark::State &state)
{
    // The texts and icons in the program's own faces: the fallback faces shape the icons' names
    // as words.
    velto::core::loadBundledFonts();
    // Declared before the window so that the facade is in place when the screen is created and
    // still there when the window is destroyed.
    Backend backend;
    // The answer is built from the start date in the request, so whichever month the calendar
    // moves to comes back filled with 400 items. A fixed answer would leave the other month
    // without deadlines of its own.
    backend.server.on("GET", u"/center/api/v1/insights/compliance/calendar"_s,
                      [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                          const QDate from = QDate::fromString(
                              request.query.queryItemValue(u"from"_s), Qt::ISODate);
                          r.json(200, calendarMonth(from));
                      });
    velto::bench::ScreenWindow window(
        QUrl(u"qrc:/qt/qml/Velto/Insights/ComplianceCalendarView.qml"_s), QSize(1280, 900));
    auto *calendar = window.find<velto::insights::ComplianceCalendarState>(u"complianceCalendar"_s);
    // The null test comes first, so the lambda does not run without a calendar. The wait lets the
    // opening month load before anything is timed.
    if (!calendar || !waitUntil([calendar] { return calendar->hasItems(); })) {
        state.SkipWithError("the calendar did not load");
        return;
    }
    // Draws the opening month now, so the first timed frame does not also pay for creating the
    // screen.
    window.nextFrame();
    QElapsedTimer clock;
    clock.start();
    // A point in nanoseconds on clock, with -1 for "no data yet". The clock starts once and is not
    // restarted; the passes subtract points on it.
    qint64 dataAt = -1;
    const auto connection =
        QObject::connect(calendar, &velto::insights::ComplianceCalendarState::changed, [&] {
            // The mark is set by the first change that finds items, and later changes in the same
            // pass leave it alone. The lambda holds references to dataAt and clock, which are
            // destroyed before the window, so the connection is cut at the end of the function.
            if (dataAt < 0 && calendar->hasItems())
                dataAt = clock.nsecsElapsed();
        });
    // Alternates between +1 and -1, so the calendar swings between two neighbouring months however
    // many passes the library chooses, instead of drifting further from the start.
    int step = 1;
    for (auto _ : state) {
        // Cleared before shift, not after it: a change signalled while shift is still running
        // would otherwise have its mark wiped, and the wait below would time out.
        dataAt = -1;
        calendar->shift(step);
        step = -step;
        if (!waitUntil([&dataAt] { return dataAt >= 0; })) {
            state.SkipWithError("the month did not load");
            // break, not return, so that the connection is still cut below.
            break;
        }
        window.nextFrame();
        // The manual time is in seconds. If the data arrived at 40,000,000 ns and the frame is
        // done at 52,000,000 ns, the pass counts 0.012 s and is reported as 12 ms. The request and
        // the back-end's own work lie before the mark and are left out.
        state.SetIterationTime(double(clock.nsecsElapsed() - dataAt) / 1e9);
    }
    QObject::disconnect(connection);
}
BENCHMARK(BM_ComplianceCalendarMonth)->Unit(benchmark::kMillisecond)->UseManualTime();

// A week's dashboard with every section filled.
Json weekDashboard()
{
    Json days = Json::array();
    Json byDay = Json::array();
    // The daily figures add up to the totals given further down. Present is 5, 4, 5, 4, 5, which
    // makes 23, and late is 0, 1, 0, 1, 0, which makes 2. Leave falls on the fourth day and
    // absence on the fifth. The minutes are 1800, 2040, 2280, 2520 and 2760, together 11,400. A
    // change to these formulas needs the same change in the totals.
    for (int d = 0; d < 5; ++d) {
        const std::string day = "2027-02-0" + std::to_string(1 + d);
        days.push_back({{"date", day},
                        {"hadir", 5 - d % 2},
                        {"terlambat", d % 2},
                        {"izin", d == 3 ? 1 : 0},
                        {"sakit", 0},
                        {"cuti", 0},
                        {"alpha", d == 4 ? 1 : 0}});
        byDay.push_back({{"date", day}, {"minutes", 1800 + 240 * d}});
    }
    Json people = Json::array();
    Json overdue = Json::array();
    Json soon = Json::array();
    Json risks = Json::array();
    // Eight entries for each list, which the summary repeats as 8 people, 8 overdue, 8 due soon
    // and 8 open risks. Severity is high for i = 0, 3 and 6, the 3 high risks of the summary.
    for (int i = 0; i < 8; ++i) {
        people.push_back({{"name", "Anggota " + std::to_string(i)}, {"minutes", 2700 - i * 120}});
        overdue.push_back({{"id", "t" + std::to_string(100 + i)},
                           {"title", "Pasang plafon ruang " + std::to_string(i)},
                           {"assignee_name", "Agus Pratama"},
                           {"due_date", "2027-01-30"},
                           {"source", "kanban"}});
        soon.push_back({{"id", "t" + std::to_string(200 + i)},
                        {"title", "Uji fungsi instalasi " + std::to_string(i)},
                        {"assignee_name", ""},
                        {"due_date", "2027-02-10"},
                        {"source", "kanban"}});
        risks.push_back({{"id", "rk-" + std::to_string(i)},
                         {"kind", i % 2 ? "issue" : "risk"},
                         {"title", "Keterlambatan material " + std::to_string(i)},
                         {"severity", i % 3 ? "medium" : "high"},
                         {"status", "open"},
                         {"owner_name", "Sari Puspita"},
                         {"due_date", "2027-02-12"}});
    }
    Json deadlines = Json::array();
    // The days are 10 to 15 February, one digit appended to "1", so this loop must stay at ten
    // passes or fewer to give valid dates.
    for (int i = 0; i < 6; ++i)
        deadlines.push_back({{"kind", i % 2 ? "compliance" : "project"},
                             {"title", "Serah terima tahap " + std::to_string(i)},
                             {"date", "2027-02-1" + std::to_string(i)},
                             {"ref_id", i % 2 ? "cr-50" + std::to_string(i) : ""}});
    Json reports = Json::array();
    for (int i = 0; i < 6; ++i)
        reports.push_back({{"id", "wr-" + std::to_string(i)},
                           {"week_start", "2027-01-0" + std::to_string(1 + i)},
                           {"generated_at", "2027-01-0" + std::to_string(1 + i) + "T00:00:00Z"},
                           {"status", "ready"}});
    // The budget agrees with itself: 86,000,000 + 42,000,000 is the 128,000,000 spent,
    // 1,400,000,000 less that is the 1,272,000,000 remaining, and the share used is about 9.1
    // percent. The four permissions are true and the budget is visible, so no section is held back
    // by a missing right.
    return {
        {"success", true},
        {"data",
         {{"project",
           {{"name", "Renovasi Kantor Pusat"},
            {"client_name", "Dinas PUPR Kota Bekasi"},
            {"location_name", "Kantor Pusat"},
            {"deadline", "2027-03-01"},
            {"status", "active"}}},
          {"can",
           {{"edit_settings", true},
            {"manage_budget", true},
            {"edit_risks", true},
            {"generate_report", true}}},
          {"period", {{"week_start", "2027-02-01"}, {"from", "2027-02-01"}, {"to", "2027-02-07"}}},
          {"attendance",
           {{"available", true},
            {"rate", 0.86},
            {"team_size", 6},
            {"days", days},
            {"totals", {{"hadir", 23}, {"terlambat", 2}, {"izin", 1}, {"alpha", 1}}}}},
          {"timesheet",
           {{"minutes", 11400},
            {"billable_minutes", 9000},
            {"people", 8},
            {"entries", 38},
            {"by_day", byDay},
            {"by_user", people}}},
          {"tasks",
           {{"overdue", 8},
            {"open", 17},
            {"done_week", 4},
            {"due_next_14", 8},
            {"overdue_list", overdue},
            {"due_soon", soon}}},
          {"budget",
           {{"visible", true},
            {"contract_value", 1850000000},
            {"budget", 1400000000},
            {"actual", 128000000},
            {"remaining", 1272000000},
            {"pct_used", 9.1},
            {"breakdown", Json::array({{{"label", "Material"}, {"amount", 86000000}},
                                       {{"label", "Tenaga kerja"}, {"amount", 42000000}}})}}},
          {"risks", {{"open", 8}, {"high", 3}, {"items", risks}}},
          {"deadlines", deadlines},
          {"reports", reports}}}};
}

// A project's week dashboard opened: from its answer to its first frame on screen.
void BM_WeekDashboardFirstFrame(benchmark::State &state)
{
    velto::core::loadBundledFonts();
    Backend backend;
    // Built once and captured by reference, so the handler sends the same document each time
    // without making it again.
    const Json answer = weekDashboard();
    backend.server.on("GET", u"/center/api/v1/insights/projects/41/dashboard"_s,
                      [&answer](const auto &, velto::test::Responder r) { r.json(200, answer); });
    for (auto _ : state) {
        // A new window in each pass, because the subject is a first frame and a reused screen
        // would already hold its items. It opens with an empty project id, which keeps the request
        // under the benchmark's control until setProjectId is called.
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Insights/ProjectDashboardScreen.qml"_s), QSize(1280, 900),
            {{u"projectId"_s, QString()}});
        auto *dashboard =
            window.find<velto::insights::ProjectDashboardState>(u"projectDashboard"_s);
        if (!dashboard) {
            state.SkipWithError("the dashboard did not load");
            break;
        }
        // Draws the screen without a project first, so that loading the QML and the window's first
        // rendering are over before the answer is timed.
        window.nextFrame();
        QElapsedTimer clock;
        clock.start();
        qint64 dataAt = -1;
        const auto connection =
            QObject::connect(dashboard, &velto::insights::ProjectDashboardState::changed, [&] {
                // A change signalled during loading does not count; the mark needs data present
                // and loading finished. The first such moment is kept.
                if (dataAt < 0 && dashboard->hasData() && !dashboard->isLoading())
                    dataAt = clock.nsecsElapsed();
            });
        // The id has to match the one in the path registered above, as the handler answers for
        // project 41 alone.
        dashboard->setProjectId(u"41"_s);
        if (!waitUntil([&dataAt] { return dataAt >= 0; })) {
            state.SkipWithError("the dashboard's answer did not come");
            break;
        }
        window.nextFrame();
        state.SetIterationTime(double(clock.nsecsElapsed() - dataAt) / 1e9);
        // clock and dataAt belong to this pass and are destroyed before the window, so the lambda
        // that refers to them is disconnected first.
        QObject::disconnect(connection);
    }
}
BENCHMARK(BM_WeekDashboardFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// The milliseconds from a point on the clock to now.
double msSince(const QElapsedTimer &clock, qint64 at)
{
    // at must be a nanosecond reading of the same clock. With the clock at 5,000,000 and at =
    // 2,000,000 the result is 3.0 ms. Callers that pass it to SetIterationTime divide by 1e3 again
    // to get seconds.
    return double(clock.nsecsElapsed() - at) / 1e6;
}

// Takes the vector by value because sorting reorders it, and the caller's samples stay in the
// order they were taken.
double median(std::vector<double> values)
{
    // Reached when a benchmark stops before its first sample; the index below would be out of
    // bounds on an empty vector.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values, not their mean: 1, 2, 3, 4
    // gives 3, and 30 samples give the sixteenth smallest.
    return values[values.size() / 2];
}

// The 5,000 tenders of the radar's back-end, as its list answers carry them.
std::vector<Json> radarTenders()
{
    const char *opportunities[] = {"layak", "perlu_cek", "tertutup", ""};
    const char *sources[] = {"spse", "sirup", "manual"};
    std::vector<Json> out;
    out.reserve(kRows);
    // Since 37 and 100 share no factor, (i * 37) % 100 takes each score from 0 to 99 once in every
    // hundred rows, but in mixed order: rows 0 to 3 score 0, 37, 74 and 11. A minimum of 70
    // therefore keeps 30 in a hundred, 1,500 of the 5,000, scattered over the whole list. Phase
    // and opportunity both follow i % 4, so they vary together.
    for (int i = 0; i < kRows; ++i) {
        // The pointer is turned into a std::string for the comparison below, because comparing two
        // const char pointers would compare addresses and not text.
        const char *source = sources[i % 3];
        out.push_back(
            {{"id", "td-" + std::to_string(i)},
             {"status", "baru"},
             {"title", "Jasa Konsultansi Pengawasan Peningkatan Jalan Ruas " + std::to_string(i)},
             {"agency", "Dinas PUPR Kota " + std::to_string(i % 30)},
             {"satker", "Bidang Bina Marga"},
             {"phase", i % 4 ? "tender" : "rencana"},
             {"score", (i * 37) % 100},
             {"opportunity", opportunities[i % 4]},
             {"method_label", "Seleksi"},
             {"hps", 1'000'000'000LL + i * 1000LL},
             {"pagu", 1'100'000'000LL + i * 1000LL},
             {"deadline_at", "2027-02-1" + std::to_string(i % 9) + "T10:00:00+07:00"},
             {"assigned_name", i % 5 ? "" : "Agus Pratama"},
             {"badges",
              Json::array({{{"kind", source},
                            {"label", std::string(source) == "spse" ? "LPSE Bekasi" : "SiRUP"},
                            {"url", "https://lpse.example.invalid/paket"},
                            {"code", std::to_string(31000000 + i)}}})}});
    }
    return out;
}

// The radar over 5,000 tenders, a filter changed back and forth: from the answer to the frame
// that shows it. Arg 0: the back-end pages as the radar asks (per_page); arg 1: it answers
// every matching tender at once. Manual time runs from the back-end's answer (its transfer and
// reading included); the counter from_rows_ms from the rows reaching the list's model.
void BM_RadarFilterFrame(benchmark::State &state)
{
    // Chooses between the two answers inside one handler, so both variants share the same filter,
    // the same rows and the same screen.
    const bool whole = state.range(0) == 1;
    Backend backend;
    const std::vector<Json> all = radarTenders();
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    // The handler refers to all, whole, clock and answeredAt in this function. It is registered
    // before the window is created, so the screen's first request already finds it.
    backend.server.on(
        "GET", u"/center/api/v1/insights/tenders"_s,
        [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
            // A parameter that is missing or not a number reads as 0. For the minimum score that
            // lets all 5,000 through; for page and per_page std::max lifts it to 1, so the page
            // arithmetic stays valid.
            const int minScore = request.query.queryItemValue(u"min_score"_s).toInt();
            const int page = std::max(1, request.query.queryItemValue(u"page"_s).toInt());
            const int perPage = std::max(1, request.query.queryItemValue(u"per_page"_s).toInt());
            Json items = Json::array();
            int total = 0;
            // Scans the complete list even after the page is full, because total has to count the
            // matches on other pages too.
            for (const Json &t : all) {
                if (t.value("score", 0) < minScore)
                    continue;
                ++total;
                // total has just been raised, so it is the 1-based position of this match. With
                // page 2 and 50 per page, matches 51 to 100 are taken. In whole mode the test is
                // skipped and each match goes out.
                if (whole || (total > (page - 1) * perPage && total <= page * perPage))
                    items.push_back(t);
            }
            const Json answer = {{"success", true},
                                 {"data",
                                  {{"items", items},
                                   {"total", total},
                                   {"counts", {{"baru", total}, {"dipantau", 0}, {"ikut", 0}}},
                                   {"opportunity_counts", {{"layak", total / 4}}},
                                   {"can", {{"create", true}}},
                                   {"view", Json::object()}}}};
            r.json(200, answer);
            // Taken after the answer is handed over, so the filtering and the building of the JSON
            // are not counted. Later answers on this path overwrite the mark, so the time runs
            // from the latest one.
            answeredAt = clock.nsecsElapsed();
        });
    // Gives the settings path an answer with an empty list of presets, set up before the window so
    // that a request made while the screen loads is met.
    backend.server.onJson("GET", u"/center/api/v1/insights/tenders/settings"_s, 200,
                          {{"success", true}, {"data", {{"presets", Json::array()}}}});
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Insights/TenderRadarScreen.qml"_s),
                                      QSize(1280, 900));
    auto *radar = window.find<velto::insights::TenderRadarState>(u"tenderRadar"_s);
    // list is null when the radar was not found, so the single test of list below covers both
    // failures and the lambda can use it freely.
    QAbstractItemModel *list = radar ? radar->list(u"baru"_s) : nullptr;
    if (!list || !waitUntil([list] { return list->rowCount() > 0; })) {
        state.SkipWithError("the radar did not load");
        return;
    }
    window.nextFrame();
    qint64 rowsAt = -1;
    // This signal comes before the rows are in the model, so from_rows_ms includes the insertion
    // itself as well as the drawing. Just the first insertion after a reset of rowsAt is kept,
    // even if more follow.
    const auto connection = QObject::connect(list, &QAbstractItemModel::rowsAboutToBeInserted, [&] {
        if (rowsAt < 0)
            rowsAt = clock.nsecsElapsed();
    });
    std::vector<double> fromRows;
    bool high = true;
    for (auto _ : state) {
        // Both marks are cleared before the filter changes, since an answer or rows from the
        // previous pass would otherwise end the wait at once and give a wrong start point.
        answeredAt = -1;
        rowsAt = -1;
        // The passes alternate between a minimum of 70 and no minimum, so the filter really
        // changes each time: the list narrows to 1,500 matches and then widens to 5,000 again.
        radar->setMinScore(high ? u"70"_s : QString());
        high = !high;
        // Waits for rows and not for the answer, so that the next frame has something new to show.
        // It depends on the list inserting rows after each filter change; a model that merely
        // changed rows in place would run into the timeout.
        if (!waitUntil([&] { return rowsAt >= 0; })) {
            state.SkipWithError("the filtered list did not come");
            break;
        }
        window.nextFrame();
        state.SetIterationTime(msSince(clock, answeredAt) / 1e3);
        // Recorded after the frame, like the manual time, so both end at the same point and differ
        // by the way from the back-end to the model.
        fromRows.push_back(msSince(clock, rowsAt));
    }
    QObject::disconnect(connection);
    state.counters["from_rows_ms"] = median(fromRows);
}
// Thirty passes make 15 narrowings and 15 widenings for each argument. The fixed, even count keeps
// the two directions equally weighted in the mean time.
BENCHMARK(BM_RadarFilterFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

// A tender's page with every card filled, as the demo's richest tender reads after its AI
// analysis: header, steps, a duplicate to join, opportunity, score reasons, schedule, the
// analysis, linked sources and a long history.
Json fullTender()
{
    Json timeline = Json::array();
    const char *steps[][2] = {{"rencana", "Rencana (RUP)"},
                              {"tender", "Tender diumumkan"},
                              {"evaluasi", "Evaluasi penawaran"},
                              {"pemenang", "Penetapan pemenang"},
                              {"selesai", "Kontrak selesai"}};
    // The third step is the current one, the two before it are reached and the last two are still
    // open, which agrees with the tender's phase "evaluasi". Steps still to come have no source,
    // time or link.
    for (int i = 0; i < 5; ++i)
        timeline.push_back({{"phase", steps[i][0]},
                            {"label", steps[i][1]},
                            {"current", i == 2},
                            {"reached", i < 2},
                            {"source", i < 3 ? (i == 0 ? "SiRUP" : "LPSE Bekasi") : ""},
                            {"code", i == 0 ? "31000113" : "8812345"},
                            {"at", i < 3 ? "2027-01-26T09:00:00+07:00" : ""},
                            {"url", i == 2 ? "https://spse.example.invalid/lelang/8812345" : ""}});
    Json events = Json::array();
    const char *actions[] = {"seen", "status_changed", "assigned", "updated", "linked"};
    // The notes follow the actions: i % 5 == 1 is a status change and carries status and reason, 2
    // is an assignment and carries the person, and the rest get a null note. Day and hour stay
    // valid because i % 18 keeps the day within 10 to 27 and i % 10 the hour to one digit: event
    // 20 is "seen" on 2027-01-12 at 00:15.
    for (int i = 0; i < 24; ++i)
        events.push_back(
            {{"action", actions[i % 5]},
             {"actor_name", i % 2 ? "Agus Pratama" : "Sari Puspita"},
             {"created_at", "2027-01-" + std::to_string(10 + i % 18) + "T0" +
                                std::to_string(i % 10) + ":15:00+07:00"},
             {"note", i % 5 == 1   ? Json{{"status", "dipantau"}, {"alasan", "Tim proyek siap"}}
                      : i % 5 == 2 ? Json{{"pic", "Agus Pratama"}}
                                   : Json()}});
    Json links = Json::array();
    // The first link is the origin and the other three were joined by their "kode_rup", while the
    // sources alternate, so both link methods and both source kinds are drawn.
    for (int i = 0; i < 4; ++i)
        links.push_back({{"source_kind", i % 2 ? "sirup" : "spse"},
                         {"source_name", i % 2 ? "SiRUP LKPP" : "LPSE Bekasi"},
                         {"external_id", std::to_string(8812345 + i)},
                         {"phase", i % 2 ? "rencana" : "tender"},
                         {"link_method", i ? "kode_rup" : "origin"},
                         {"last_seen_at", "2027-02-01T08:00:00+07:00"},
                         {"url", "https://spse.example.invalid/lelang/" + std::to_string(i)},
                         {"identity", "spse:" + std::to_string(8812345 + i)}});
    // The entries are uneven in shape. One matched term's weight and one signal's points are
    // strings where their neighbours are numbers, and single entries leave out group, end, year or
    // doc_ids. The page therefore has to read both forms and cope with absent keys, so tidying the
    // values would narrow what this run covers.
    return {
        {"success", true},
        {"data",
         {{"id", "td-1"},
          {"status", "dipantau"},
          {"title", "Jasa Konsultansi Pengawasan Peningkatan Jalan Lingkar Utara Tahap II"},
          {"agency", "Dinas PUPR Kota Bekasi"},
          {"satker", "Bidang Bina Marga"},
          {"phase", "evaluasi"},
          {"score", 82},
          {"score_level", "tinggi"},
          {"opportunity", "layak"},
          {"method_label", "Seleksi"},
          {"method", "Seleksi"},
          {"method_class", "seleksi"},
          {"qualification", "Non-kecil"},
          {"category", "Jasa Konsultansi Konstruksi"},
          {"fiscal_year", 2027},
          {"location", "Kota Bekasi, Jawa Barat"},
          {"hps", 2'450'000'000LL},
          {"pagu", 2'600'000'000LL},
          {"deadline_at", "2027-02-09T10:00:00+07:00"},
          {"published_at", "2027-01-26T09:00:00+07:00"},
          {"first_seen_at", "2027-01-26T09:20:00+07:00"},
          {"assigned_name", "Agus Pratama"},
          {"notes", "Siapkan tenaga ahli madya dan surat dukungan bank sebelum Jumat."},
          {"source_key", "spse:bekasi"},
          {"source_name", "LPSE Bekasi"},
          {"external_id", "8812345"},
          {"kode_rup", "31000113"},
          {"kode_tender", "8812345"},
          {"url", "https://spse.example.invalid/lelang/8812345"},
          {"spse_url", "https://spse.example.invalid/lelang/8812345"},
          {"sirup_url", "https://sirup.example.invalid/rup?idPaket=31000113"},
          {"badges", Json::array({{{"kind", "spse"}, {"label", "LPSE Bekasi"}},
                                  {{"kind", "sirup"}, {"label", "SiRUP"}}})},
          {"score_detail",
           {{"matched", Json::array({{{"term", "konsultan"}, {"weight", 12}, {"group", "Bidang"}},
                                     {{"term", "pengawasan"}, {"weight", "8"}},
                                     {{"term", "jalan"}, {"weight", 6}, {"group", "Objek"}}})},
            {"client_bonus", 10},
            {"notes", "Cocok dengan pengalaman pengawasan jalan kota."}}},
          {"schedule",
           Json::array({{{"name", "Pengumuman"},
                         {"start", "2027-01-26T09:00:00+07:00"},
                         {"end", "2027-02-03T16:00:00+07:00"}},
                        {{"name", "Pemberian penjelasan"}, {"start", "2027-01-30T10:00:00+07:00"}},
                        {{"name", "Upload dokumen penawaran"},
                         {"start", "2027-01-31T08:00:00+07:00"},
                         {"end", "2027-02-09T10:00:00+07:00"}}})},
          {"timeline", timeline},
          {"opportunity_score", 71.6},
          {"opportunity_detail",
           {{"signals",
             Json::array({{{"label", "Waktu penawaran pendek"},
                           {"points", 15},
                           {"detail", "Kurang dari 7 hari kalender."}},
                          {{"label", "Spesifikasi mengarah ke merek"}, {"points", "10"}}})},
            {"positives", Json::array({"Pagu wajar terhadap HPS", "Persyaratan SBU umum"})},
            {"missing", Json::array({"jumlah peserta", "dokumen KAK"})},
            {"confidence", "sedang"}}},
          {"decision",
           {{"recommendation", "go"},
            {"summary", "Paket sesuai pengalaman pengawasan jalan dan kualifikasi SBU perusahaan."},
            {"reasons",
             Json::array({"Pengalaman 4 paket pengawasan jalan sejenis", "SBU dan KBLI sesuai"})},
            {"risks", Json::array({"Tenggat penawaran singkat",
                                   "Tenaga ahli utama harus bersertifikat madya"})},
            {"needed_docs", Json::array({{{"name", "SBU Jasa Konsultansi"},
                                          {"status", "ada"},
                                          {"doc_ids", Json::array({"d-1", "d-2", "d-3"})}},
                                         {{"name", "Laporan keuangan teraudit"},
                                          {"status", "tidak_ditemukan"},
                                          {"doc_ids", Json::array()}},
                                         {{"name", "Surat dukungan bank"}, {"status", "belum"}}})},
            {"similar_experience",
             Json::array({{{"title", "Pengawasan Jalan Inspeksi Kalimalang"},
                           {"client", "Dinas PUPR Kota Bekasi"},
                           {"year", 2025}},
                          {{"title", "Pengawasan Rehabilitasi Jalan Protokol"},
                           {"client", "Pemprov Jawa Barat"}}})},
            {"generated_at", "2027-02-01T08:00:00+07:00"},
            {"generated_by", "Velto AI"}}},
          {"links", links},
          {"link_candidates", Json::array({{{"id", "td-90"},
                                            {"title", "Jasa Konsultansi Pengawasan Jalan Lingkar"},
                                            {"source_kind", "sirup"},
                                            {"phase", "rencana"},
                                            {"kode_rup", "31000901"},
                                            {"value", 2'600'000'000LL},
                                            {"match", {{"confidence", 0.87}}}}})},
          {"events", events},
          {"can", {{"create", true}, {"edit", true}}}}}};
}

// A tender's page opened: from its answer to its first frame on screen.
void BM_TenderDetailFirstFrame(benchmark::State &state)
{
    Backend backend;
    const Json answer = fullTender();
    std::vector<double> bound;
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    // The handler sets its mark after sending, as the radar's does, so the time starts when the
    // answer leaves and not when the request arrives.
    backend.server.on("GET", u"/center/api/v1/insights/tenders/td-1"_s,
                      [&](const auto &, velto::test::Responder r) {
                          r.json(200, answer);
                          answeredAt = clock.nsecsElapsed();
                      });
    for (auto _ : state) {
        // The page opens with an empty tender id and is drawn once in that state; the request
        // under test starts with setTenderId. A fresh window per pass means the cards are created
        // anew each time.
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Insights/TenderDetailScreen.qml"_s), QSize(1280, 900),
            {{u"tenderId"_s, QString()}});
        auto *detail = window.find<velto::insights::TenderDetailState>(u"tenderDetail"_s);
        if (!detail) {
            state.SkipWithError("the tender's page did not load");
            break;
        }
        window.nextFrame();
        // Cleared after the empty page's frame and before the id is set, so the mark read below
        // belongs to this pass.
        answeredAt = -1;
        detail->setTenderId(u"td-1"_s);
        if (!waitUntil([detail] { return detail->hasTender(); })) {
            state.SkipWithError("the tender's answer did not come");
            break;
        }
        // Read as soon as the wait ends and before the frame is drawn, so to_bound_ms covers
        // transfer, parsing and the state's update. Subtracting it from the manual time leaves
        // roughly the cost of the frame.
        bound.push_back(msSince(clock, answeredAt));
        window.nextFrame();
        state.SetIterationTime(msSince(clock, answeredAt) / 1e3);
    }
    state.counters["to_bound_ms"] = median(bound);
}
BENCHMARK(BM_TenderDetailFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
