// The sport tracker's home on screen (run by hand: build/bin/activity_frame_bench): the "Saya"
// tab from the answer of 1,000 own activities, each with a route of 200 points, to its first
// frame on screen.
#include "core/api/vov_oda.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_home_state.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace activity = velto::activity;

namespace {

// Times the home tab from the creation of its window to the first frame drawn with its rows,
// against a fake backend in the same process. One function builds the activities' answer, and the
// benchmark registers it with the other two routes before a client is made on the backend's
// address. The client and its API object are shared by the iterations through a static instance
// pointer, while each iteration builds and destroys its own window. The event loop is then turned
// by hand until the rows are in, and one more frame is awaited.
Json activitiesAnswer(int count)
{
    static const char *sports[] = {"run", "walk", "hike", "ride", "swim", "workout", "other"};
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        Json segment = Json::array();
        for (int k = 0; k < 200; ++k) {
            const double a = k / 200.0 * 6.283;
            // Longitude comes first. The 200 points run once round an ellipse: k = 50 gives a =
            // 1.57, so about 106.82, -6.162 for activity 0. The shift by i keeps the routes
            // distinct.
            segment.push_back(
                {106.82 + 0.01 * std::cos(a) + 1e-4 * i, -6.17 + 0.008 * std::sin(a)});
        }
        // For i = 3 this gives a "ride" with an empty title, 5051 m and 3 kudos; every third title
        // is empty. The modulus 7 must match the length of sports.
        list.push_back({{"id", "act-" + std::to_string(i)},
                        {"mine", true},
                        {"owner", {{"name", "Dewi Contoh"}}},
                        {"sport", sports[i % 7]},
                        {"title", i % 3 == 0 ? "" : "Latihan pagi " + std::to_string(i)},
                        {"startedAt", "2026-12-01T06:00:00Z"},
                        {"distanceM", 5000 + 17 * i},
                        {"movingS", 1800 + i},
                        {"route", Json::array({segment})},
                        {"kudos", i % 6},
                        {"kudoed", false},
                        {"comments", i % 4},
                        {"visibility", "colleagues"}});
    }
    // The null cursor goes with a single page: the wait for data below compares the row count with
    // the full count.
    return {{"activities", list}, {"nextCursor", nullptr}};
}

void BM_HomeFirstFrame(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    // Built once, outside the timed loop.
    const Json answer = activitiesAnswer(static_cast<int>(state.range(0)));
    backend.on("GET", u"/activity/activities"_s,
               [&](const auto &, velto::test::Responder r) { r.json(200, answer); });
    backend.on("GET", u"/activity/overview"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"consent", true},
                     {"week", {{"distanceM", 21000}, {"count", 4}, {"movingS", 7200}}},
                     {"weeks", Json::array()},
                     {"monthDistanceM", 80000},
                     {"yearDistanceM", 900000},
                     {"count", 1000}});
    });
    backend.on("GET", u"/activity/routes"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"routes", Json::array()}});
    });
    velto::core::VovOda client(backend.baseUrl());
    activity::ActivityApi api(client);
    activity::ActivityApi::setInstance(&api);
    double afterDataMs = 0;
    double rows = 0;
    for (auto _ : state) {
        // A fresh tab each time: it asks on its own when it is created.
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Activity/ActivityMeTab.qml"_s),
                                          QSize(1000, 800));
        auto *me =
            window.screen() ? window.screen()->findChild<activity::ActivityMeState *>() : nullptr;
        if (!me) {
            state.SkipWithError("the home tab did not load");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        qint64 dataAt = -1;
        const auto connection = QObject::connect(me, &activity::ActivityMeState::changed, [&] {
            // Only the first change that shows the full row count is stamped; earlier changes with
            // fewer rows are passed over.
            if (dataAt < 0 && me->items()->count() == state.range(0))
                dataAt = clock.nsecsElapsed();
        });
        // Gives up after 10 s, so an answer that never arrives cannot hang the run.
        while (dataAt < 0 && clock.nsecsElapsed() < 10'000'000'000LL)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        window.nextFrame();
        // Overwritten each round, so the counters report the last iteration, not a mean.
        afterDataMs = double(clock.nsecsElapsed() - dataAt) / 1e6;
        rows = double(me->items()->count());
        // The handler writes to locals that die before the window does, so it is cut off first.
        QObject::disconnect(connection);
    }
    state.counters["after_data_ms"] = afterDataMs;
    state.counters["rows"] = rows;
    // The static pointer must not outlive the local api; the failure path leaves the loop by break
    // and so gets here too.
    activity::ActivityApi::setInstance(nullptr);
}
BENCHMARK(BM_HomeFirstFrame)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
