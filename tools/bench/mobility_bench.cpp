// Speed of the trip recorder's stores and of the live trip screen: a 20,000-fix buffer sealed
// and written, then read back and decoded, as the recorder stores and restores it; and one tick
// of the live trip screen (the view it rebuilds every second and on every fix) while this device
// records the trip.
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/platform/geolocation.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_logic.h"
#include "features/mobility/trip_screen.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::mobility;

namespace {

// One fix per second, so the buffer stands for 20,000 s, a little over five and a half hours of
// recording.
constexpr int kFixes = 20'000;

// The track is computed from the index alone, so both buffer benchmarks work on identical data.
// The last fix, i = 19,999, lies 19,999,000 ms after the first, at latitude -6.00001 and longitude
// 106.99999.
std::vector<TrackPt> fixes()
{
    std::vector<TrackPt> out;
    for (int i = 0; i < kFixes; ++i) {
        TrackPt p;
        p.t = 1'765'000'000'000LL + i * 1000LL;
        p.lat = -6.2 + i * 1e-5;
        p.lng = 106.8 + i * 1e-5;
        p.acc = 6.5;
        p.spd = 11.2;
        out.push_back(p);
    }
    return out;
}

// The process world the recorder expects: a data folder, a key store and a signed-in user.
struct World
{
    // The key store, data folder, preferences and user are all in place before the trip store is
    // opened.
    World()
    {
        velto::core::SecureStore::setInstance(&secure);
        velto::core::AppPaths::setDataDir(dir.path());
        prefs = std::make_unique<velto::core::Prefs>(dir.filePath(u"prefs.sqlite"_s));
        velto::core::Prefs::setInstance(prefs.get());
        TripStore::instance().currentUser = [] { return u"u-bench"_s; };
        velto::test::await(TripStore::instance().open());
    }
    // The body runs before any member is destroyed: the trip store is cleared while the key store
    // and preferences are still installed, then both global pointers are reset so that neither
    // outlives its object.
    ~World()
    {
        TripStore::instance().clear();
        velto::core::Prefs::setInstance(nullptr);
        velto::core::SecureStore::setInstance(nullptr);
    }
    // Declared first and so destroyed last: the preferences object, whose file lies in this
    // folder, is gone before the folder is removed.
    QTemporaryDir dir;
    velto::core::MemorySecureStore secure;
    std::unique_ptr<velto::core::Prefs> prefs;
};

void BM_StoreBuffer20000(benchmark::State &state)
{
    World world;
    const std::vector<TrackPt> points = fixes();
    for (auto _ : state) {
        // Building the JSON is inside the timed loop, so the figure covers converting the fixes,
        // serialising them and handing the text to the store.
        Json list = Json::array();
        for (const TrackPt &p : points)
            list.push_back(p.toJson());
        TripStore::instance().setText(u"mobility.buffer.t1"_s, QString::fromStdString(list.dump()));
    }
}
BENCHMARK(BM_StoreBuffer20000)->Unit(benchmark::kMillisecond);

void BM_LoadBuffer20000(benchmark::State &state)
{
    World world;
    Json list = Json::array();
    for (const TrackPt &p : fixes())
        list.push_back(p.toJson());
    // Written once before the loop, so the timing holds only reading, parsing and decoding.
    TripStore::instance().setText(u"mobility.buffer.t1"_s, QString::fromStdString(list.dump()));
    for (auto _ : state) {
        const auto text = TripStore::instance().text(u"mobility.buffer.t1"_s);
        const Json parsed = Json::parse(text->toStdString());
        std::vector<TrackPt> out;
        out.reserve(parsed.size());
        for (const Json &item : parsed)
            out.push_back(TrackPt::fromJson(item));
        // A round trip that drops fixes would look faster, so a wrong count ends the run as an
        // error instead of giving a figure.
        if (out.size() != size_t(kFixes))
            state.SkipWithError("fixes lost");
    }
}
BENCHMARK(BM_LoadBuffer20000)->Unit(benchmark::kMillisecond);

void BM_LiveTripTick(benchmark::State &state)
{
    World world;
    velto::test::FakeBackend backend;
    backend.listen();
    const Json trip = {{"id", "t1"},
                       {"status", "active"},
                       {"viewerRole", "owner"},
                       {"purpose", "Survei"},
                       {"vehicle", {{"type", "mobil"}}},
                       {"live", {{"distanceM", 1200}, {"efficiency", 12.5}, {"price", 10000}}}};
    // The id t1 has to agree in the trip's JSON, these two routes and the screen's setTripId().
    backend.onJson("GET", u"/mobility/trips/t1"_s, 200, {{"trip", trip}});
    backend.onJson("POST", u"/mobility/trips/t1/points"_s, 200, {{"ok", true}});
    velto::core::VovOda client(backend.baseUrl());
    velto::test::await(client.saveTokens(u"akses"_s, u"segar"_s));
    MobilityApi api(client);
    MobilityApi::setInstance(&api);
    velto::core::FakeGeolocation geo;
    geo.state = velto::core::Geolocation::Permission::Granted;
    velto::core::Geolocation::setInstance(&geo);
    TripTracker &tracker = TripTracker::instance();
    // A truthy result from start() means failure.
    if (velto::test::await(tracker.start(trip)))
        state.SkipWithError("the recorder did not start");
    // An hour of driving on the odometer and a few pauses.
    for (int i = 0; i < 3600; ++i) {
        velto::core::GeoPosition p;
        // 1e-4 degrees of latitude is about 11 m, which over one second fits the speed of 11 given
        // below; 3,600 fixes make roughly 40 km.
        p.latitude = -6.2 + i * 1e-4;
        p.longitude = 106.8;
        p.accuracy = 5;
        p.speed = 11;
        p.timestampMs = 1'765'000'000'000LL + i * 1000LL;
        geo.emitPosition(p);
    }
    TripScreenState screen;
    screen.setTripId(u"t1"_s);
    QElapsedTimer wait;
    wait.start();
    // The answer arrives through the event loop, so events are run by hand until the trip is
    // loaded, for 5 s at the longest.
    while (!screen.loaded() && wait.elapsed() < 5000)
        QCoreApplication::processEvents();
    // No events are processed in here: only building the view and the distance text is timed, not
    // requests or new fixes.
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.view());
        benchmark::DoNotOptimize(screen.distanceText());
    }
    // The tracker is a singleton and outlives this function, so this is awaited while the client,
    // API and position source on the stack still exist; only then are the global pointers reset.
    velto::test::await(tracker.resumeFrom(nullptr));
    velto::core::Geolocation::setInstance(nullptr);
    MobilityApi::setInstance(nullptr);
}
BENCHMARK(BM_LiveTripTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Created before the benchmarks run, because they wait on the event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
