// What one fix through the live odometer and one pin image cost on the window's thread.
#include "features/maps/map_common.h"
#include "features/mobility/mobility_logic.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace velto;

namespace {

constexpr int kFixes = 20'000;

// A trip of one fix a second: driving, a three-minute stop at every thousandth fix, on again.
std::vector<mobility::TrackPt> trip()
{
    std::vector<mobility::TrackPt> fixes;
    fixes.reserve(kFixes);
    double lng = 106.8;
    for (int i = 0; i < kFixes; ++i) {
        const bool stopped = i % 1000 >= 800;
        if (!stopped)
            lng += 12.0 / 111195.0;
        const double jitter = stopped ? (i % 3) * 2e-6 : 0;
        fixes.push_back({1'767'000'000'000LL + qint64(i) * 1000, -6.2 + jitter, lng, 6.0,
                         stopped ? 0.1 : 12.0, false});
    }
    return fixes;
}

void odometerTrip(benchmark::State &state)
{
    const std::vector<mobility::TrackPt> fixes = trip();
    for (auto _ : state) {
        mobility::LiveOdometer odometer;
        for (const mobility::TrackPt &fix : fixes)
            benchmark::DoNotOptimize(odometer.add(fix));
        benchmark::DoNotOptimize(odometer.distance());
    }
    // Fixes a second; its inverse is the cost of one fix.
    state.SetItemsProcessed(state.iterations() * kFixes);
}
BENCHMARK(odometerTrip)->Unit(benchmark::kMillisecond);

void pinImage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(maps::renderPinPng(QColor(0xFF1B744C), 56));
}
BENCHMARK(pinImage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs a GUI application; no window opens.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
