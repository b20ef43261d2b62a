// The business trip list drawn from 5,000 trips (run by hand: build/bin/travel_bench): the trip
// cards from the answer to the next frame on screen in a window of the program's size, and what
// making the 5,000 cards' texts costs.
#include "features/travel/travel_state.h"
#include "tools/bench/screen_bench.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using velto::core::Json;

namespace {

constexpr int kTrips = 5000;

std::vector<Json> trips()
{
    const char *statuses[] = {"draft",   "submitted", "manager_approved", "approved",
                              "ongoing", "completed", "rejected",         "cancelled"};
    const char *modes[] = {"pesawat", "kereta", "mobil_dinas", "bus"};
    std::vector<Json> out;
    out.reserve(kTrips);
    for (int i = 0; i < kTrips; ++i) {
        const std::string day = std::to_string(10 + i % 18);
        out.push_back({{"id", i + 1},
                       {"code", "BT-2027-" + std::to_string(10000 + i)},
                       {"title", "Kunjungan proyek " + std::to_string(i)},
                       {"destination_name", "Kota " + std::to_string(i % 60)},
                       {"status", statuses[i % 8]},
                       {"transport_mode", modes[i % 4]},
                       {"start_date", "2027-03-" + day},
                       {"end_date", "2027-03-" + std::to_string(11 + i % 18)},
                       {"estimated_budget", 2'500'000 + i * 1000},
                       {"participant_count", i % 5},
                       {"requester_name", "Pegawai " + std::to_string(i % 300)}});
    }
    return out;
}

QVariantList cards(const std::vector<Json> &rows)
{
    QVariantList out;
    out.reserve(static_cast<qsizetype>(rows.size()));
    for (const Json &row : rows)
        out.append(velto::travel::tripCard(row));
    return out;
}

void BM_TripListFirstFrame(benchmark::State &state)
{
    velto::bench::listFirstFrame(state, "import Velto.Travel",
                                 "TripCard { required property var modelData; "
                                 "width: list.width; card: modelData }",
                                 cards(trips()));
}
BENCHMARK(BM_TripListFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list makes a card's texts when its row first shows; this is all 5,000 at once.
void BM_TripCards(benchmark::State &state)
{
    const std::vector<Json> rows = trips();
    for (auto _ : state)
        benchmark::DoNotOptimize(cards(rows));
}
BENCHMARK(BM_TripCards)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
