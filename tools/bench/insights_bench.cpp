// The insights lists drawn from 5,000 rows (run by hand: build/bin/insights_bench): the compliance
// list and the tender list, each from its answer to the next frame on screen in a window of the
// program's size; the 5,000 tender tiles a filter change makes again; and the attendance bars
// of a week.
#include "core/json_variant.h"
#include "features/insights/project_records.h"
#include "features/insights/tender_records.h"
#include "tools/bench/screen_bench.h"

#include <QDateTime>
#include <QQuickItem>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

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

// The tiles are made with the rows, as the radar does on an answer after a filter change.
void BM_TenderListFirstFrame(benchmark::State &state)
{
    velto::bench::listFirstFrame(state, "import Velto.Insights",
                                 "TenderTile { required property var modelData; width: list.width; "
                                 "tile: modelData }",
                                 tenderTiles(tenders()));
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

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
