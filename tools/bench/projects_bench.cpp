// The projects' board and locations rules (run by hand: build/bin/projects_bench): a board of
// 1,000 tasks in 10 columns, each column's cards gathered and filtered as the board draws them,
// one card moved to another column, and the cards of a page of 30 of 5,000 locations.
#include "features/center/operational/project_locations.h"
#include "features/center/operational/project_records.h"

#include <QDate>
#include <QString>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

namespace {

std::vector<Json> board()
{
    std::vector<Json> tasks;
    const char *priorities[] = {"low", "medium", "high", "critical"};
    for (int i = 0; i < 1000; ++i)
        tasks.push_back({{"id", "t" + std::to_string(i)},
                         {"column_id", "c" + std::to_string(i % 10)},
                         {"position", i / 10 + 1},
                         {"title", "Kartu " + std::to_string(i)},
                         {"priority", priorities[i % 4]},
                         {"label", i % 3 ? "desain" : "bug"},
                         {"assignee_id", i % 2 ? Json("101") : Json()},
                         {"due_date", "2027-01-" + std::to_string(10 + i % 18) + "T00:00:00Z"}});
    return tasks;
}

// Every column's cards in order, the hidden ones left out: what one filter change redraws.
void BM_BoardFilter(benchmark::State &state)
{
    const std::vector<Json> tasks = board();
    const ops::TaskFilter filter{u"mine"_s, u"high"_s, {}};
    const QDate today(2027, 1, 15);
    for (auto _ : state) {
        int shown = 0;
        for (int c = 0; c < 10; ++c)
            for (const Json *task : ops::columnTasks(tasks, u"c"_s + QString::number(c)))
                shown += ops::taskPasses(*task, filter, u"101"_s, today) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_BoardFilter)->Unit(benchmark::kMillisecond);

// One card carried to another column and back, each place renumbered at once.
void BM_BoardMove(benchmark::State &state)
{
    std::vector<Json> tasks = board();
    bool there = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ops::applyMove(tasks, u"t5"_s, there ? u"c5"_s : u"c7"_s, u"t17"_s));
        there = !there;
    }
}
BENCHMARK(BM_BoardMove)->Unit(benchmark::kMicrosecond);

// The first page of the locations list (30 of 5,000) turned into its cards.
void BM_LocationsPage(benchmark::State &state)
{
    std::vector<Json> page;
    for (int i = 0; i < 30; ++i)
        page.push_back({{"id", i},
                        {"name", "Lokasi " + std::to_string(i)},
                        {"city", "Bogor"},
                        {"province", "Jawa Barat"},
                        {"latitude", "-6.59"},
                        {"longitude", 106.8 + i / 100.0},
                        {"radius_meters", 150},
                        {"project_count", i % 4}});
    for (auto _ : state)
        for (const Json &row : page)
            benchmark::DoNotOptimize(ops::locationCard(row));
}
BENCHMARK(BM_LocationsPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
