// The insights screens (run by hand: build/bin/insights_bench): the compliance list and the
// tender list of 5,000 rows, each from its answer to the next frame on screen in a window of the
// program's size; the 5,000 tender tiles made at once; the attendance bars of a week; the
// compliance calendar moved to another month, from its answer to the frame; and a project's week
// dashboard, from its answer to its first frame.
#include <nlohmann/json.hpp>

#include "core/api/vov_oda.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/insights/compliance_calendar_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/project_dashboard_state.h"
#include "features/insights/project_records.h"
#include "features/insights/tender_records.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QUrlQuery>

#include <benchmark/benchmark.h>

#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

constexpr int kRows = 5000;

QVariantList complianceItems()
{
    const char *kinds[] = {"contract", "term", "retention", "sbu", "iso", "permit"};
    const char *statuses[] = {"active", "review", "done", "dismissed"};
    QVariantList out;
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
    const QDateTime now(QDate(2027, 2, 1), QTime(9, 0));
    QVariantList out;
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (const Json &row : rows)
        out.append(velto::insights::tenderTile(row, now));
    return out;
}

// The rows are the tender records, as the radar's list holds them; each tile in view makes its
// own face from its record.
void BM_TenderListFirstFrame(benchmark::State &state)
{
    QVariantList rows;
    for (const Json &row : tenders())
        rows.append(velto::core::toVariant(row));
    velto::bench::listFirstFrame(state, "import Velto.Insights",
                                 "TenderTile { required property var modelData; width: list.width; "
                                 "tender: modelData }",
                                 rows);
}
BENCHMARK(BM_TenderListFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenderTiles(benchmark::State &state)
{
    const std::vector<Json> rows = tenders();
    for (auto _ : state)
        benchmark::DoNotOptimize(tenderTiles(rows));
}
BENCHMARK(BM_TenderTiles)->Unit(benchmark::kMillisecond);

void BM_AttendanceColumns(benchmark::State &state)
{
    Json days = Json::array();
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
    Backend() { velto::insights::InsightsApi::setInstance(&api); }
    ~Backend() { velto::insights::InsightsApi::setInstance(nullptr); }
    Backend(const Backend &) = delete;
    Backend &operator=(const Backend &) = delete;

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
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

// A busy month: 400 deadlines spread over its days, of every urgency.
Json calendarMonth(const QDate &first)
{
    Json items = Json::array();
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
    Backend backend;
    backend.server.on("GET", u"/center/api/v1/insights/compliance/calendar"_s,
                      [](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                          const QDate from = QDate::fromString(
                              request.query.queryItemValue(u"from"_s), Qt::ISODate);
                          r.json(200, calendarMonth(from));
                      });
    velto::bench::ScreenWindow window(
        QUrl(u"qrc:/qt/qml/Velto/Insights/ComplianceCalendarView.qml"_s), QSize(1280, 900));
    auto *calendar = window.find<velto::insights::ComplianceCalendarState>(u"complianceCalendar"_s);
    if (!calendar || !waitUntil([calendar] { return calendar->hasItems(); })) {
        state.SkipWithError("the calendar did not load");
        return;
    }
    window.nextFrame();
    QElapsedTimer clock;
    clock.start();
    qint64 dataAt = -1;
    const auto connection =
        QObject::connect(calendar, &velto::insights::ComplianceCalendarState::changed, [&] {
            if (dataAt < 0 && calendar->hasItems())
                dataAt = clock.nsecsElapsed();
        });
    int step = 1;
    for (auto _ : state) {
        dataAt = -1;
        calendar->shift(step);
        step = -step;
        if (!waitUntil([&dataAt] { return dataAt >= 0; })) {
            state.SkipWithError("the month did not load");
            break;
        }
        window.nextFrame();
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
    Backend backend;
    const Json answer = weekDashboard();
    backend.server.on("GET", u"/center/api/v1/insights/projects/41/dashboard"_s,
                      [&answer](const auto &, velto::test::Responder r) { r.json(200, answer); });
    for (auto _ : state) {
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Insights/ProjectDashboardScreen.qml"_s), QSize(1280, 900),
            {{u"projectId"_s, QString()}});
        auto *dashboard =
            window.find<velto::insights::ProjectDashboardState>(u"projectDashboard"_s);
        if (!dashboard) {
            state.SkipWithError("the dashboard did not load");
            break;
        }
        window.nextFrame();
        QElapsedTimer clock;
        clock.start();
        qint64 dataAt = -1;
        const auto connection =
            QObject::connect(dashboard, &velto::insights::ProjectDashboardState::changed, [&] {
                if (dataAt < 0 && dashboard->hasData() && !dashboard->isLoading())
                    dataAt = clock.nsecsElapsed();
            });
        dashboard->setProjectId(u"41"_s);
        if (!waitUntil([&dataAt] { return dataAt >= 0; })) {
            state.SkipWithError("the dashboard's answer did not come");
            break;
        }
        window.nextFrame();
        state.SetIterationTime(double(clock.nsecsElapsed() - dataAt) / 1e9);
        QObject::disconnect(connection);
    }
}
BENCHMARK(BM_WeekDashboardFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
