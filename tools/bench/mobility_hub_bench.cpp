// The mobility hub on screen (run by hand: build/bin/mobility_hub_bench): the hub's six loads
// answered on the loopback with 2,000 trips and 500 own and 500 review claims, from the load to
// the first frame after it in a window of the program's size; and what making the rows of all
// the trips and claims costs on its own.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_screen.h"
#include "features/mobility/mobility_widgets.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace mobility = velto::mobility;

namespace {

// Times the hub in two ways: through its screen and client against a fake back-end in the same
// process, and through the tile functions alone. Both benchmarks take their JSON from trips() and
// claims(). Hub serves it and fills the program-wide store and API slots for as long as it lives,
// so it has to exist before the window does. A timed pass starts a load, runs events until the
// loading flag drops, then waits for a frame.
constexpr int kTrips = 2000;
constexpr int kClaims = 500;

// The variety comes from remainders of i, so every run gets the same list. Trip 9 is completed (9
// % 4 = 1), made as a passenger by motor, ends at Gudang 9, covers 4117 and costs 15063.
Json trips()
{
    const char *statuses[] = {"completed", "completed", "cancelled", "paused"};
    Json list = Json::array();
    for (int i = 0; i < kTrips; ++i) {
        // The claimId key is there on every trip: a trip whose number 3 does not divide holds
        // null, which is what Json() makes.
        list.push_back({{"id", "trp_" + std::to_string(i)},
                        {"purpose", "Kunjungan proyek " + std::to_string(i)},
                        {"startedAt", "2026-12-01T02:15:00Z"},
                        {"role", i % 9 == 0 ? "passenger" : "driver"},
                        {"user", {{"name", "Budi Santoso"}}},
                        {"status", statuses[i % 4]},
                        {"claimId", i % 3 == 0 ? Json("clm_1") : Json()},
                        {"from", {{"label", "Kantor Pusat"}}},
                        {"to", {{"label", "Gudang " + std::to_string(i % 40)}}},
                        {"vehicle", {{"type", i % 2 ? "motor" : "mobil"}}},
                        {"distanceM", 4000 + 13 * i},
                        {"cost", {{"total", 15000 + 7 * i}}}});
    }
    return list;
}

// The flag changes nothing but the user's name, so the two lists share their ids. Claim 7 is
// approved (7 % 5 = 2), with 2 trips, distance 12217 and amount 45077.
Json claims(bool review)
{
    const char *statuses[] = {"pending_leader", "submitted", "approved", "paid", "center_error"};
    Json list = Json::array();
    for (int i = 0; i < kClaims; ++i) {
        list.push_back({{"id", "clm_" + std::to_string(i)},
                        {"title", "Klaim BBM " + std::to_string(i)},
                        {"user", {{"name", review ? "Ayu Lestari" : "Dewi Contoh"}}},
                        {"tripCount", 1 + i % 6},
                        {"distanceM", 12000 + 31 * i},
                        {"createdAt", "2026-11-20T09:00:00Z"},
                        {"amount", 45000 + 11 * i},
                        {"status", statuses[i % 5]}});
    }
    return list;
}

// The back-end of the six loads, with the answers made once.
struct Hub
{
    Hub()
    {
        velto::core::SecureStore::setInstance(&secure);
        // The month and unclaimed figures are fixed, not sums over trips(); only pendingApprovals
        // follows a constant, to agree with the length of the review list.
        backend.onJson("GET", u"/mobility/overview"_s, 200,
                       {{"activeTrip", nullptr},
                        {"month", {{"trips", 41}, {"distance", 812000}, {"cost", 1250000}}},
                        {"unclaimed", {{"n", 12}, {"cost", 240000}}},
                        {"consent", {{"accepted", true}}},
                        {"isHr", true},
                        {"pendingApprovals", kClaims}});
        backend.onJson("GET", u"/mobility/trips"_s, 200, {{"trips", trips()}});
        backend.onJson("GET", u"/mobility/vehicles"_s, 200, {{"vehicles", Json::array()}});
        const Json own = {{"claims", claims(false)}};
        const Json review = {{"claims", claims(true)}};
        // One route answers two of the six loads, told apart by scope; a request with another
        // scope or none gets the own claims. The lists are captured by value because the handler
        // outlives this constructor's locals.
        backend.on(
            "GET", u"/mobility/claims"_s,
            [own, review](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                r.json(200, request.query.queryItemValue(u"scope"_s) == u"review"_s ? review : own);
            });
        backend.onJson("GET", u"/mobility/fuel-prices"_s, 200,
                       {{"province", "DKI Jakarta"}, {"prices", Json::array()}});
        velto::test::await(client.saveTokens(u"akses"_s, u"segar"_s));
        mobility::MobilityApi::setInstance(&api);
    }
    // The slots are emptied here, while the members still exist, so neither is left pointing at a
    // destroyed object.
    ~Hub()
    {
        mobility::MobilityApi::setInstance(nullptr);
        velto::core::SecureStore::setInstance(nullptr);
    }

    // Members are made in this order and destroyed in reverse: client needs a constructed backend
    // for its address, and api holds on to client.
    velto::core::MemorySecureStore secure;
    velto::test::FakeBackend backend;
    // The client's address needs the port, so the back-end listens first.
    velto::core::VovOda client{(backend.listen(), backend.baseUrl())};
    mobility::MobilityApi api{client};
};

// Gives up silently after ten seconds, so a caller has to check the result itself. It returns at
// once if no load is running.
void waitForLoad(mobility::MobilityScreenState &hub)
{
    QElapsedTimer wait;
    wait.start();
    while (hub.loading() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// From the six loads to the first frame with the trips tab's rows on screen.
void BM_HubLoadsToFirstFrame(benchmark::State &state)
{
    Hub hub;
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Mobility/MobilityScreen.qml"_s),
                                      QSize(1280, 800));
    auto *screen = window.find<mobility::MobilityScreenState>(u"mobilityScreenState"_s);
    if (!screen) {
        state.SkipWithError("the hub did not load");
        return;
    }
    // A load already under way when the screen is made is finished and drawn here, outside the
    // timing.
    waitForLoad(*screen);
    window.nextFrame();
    for (auto _ : state) {
        // loading() has to be true by the time load() returns; otherwise the wait ends at once and
        // the pass times a frame without its load.
        screen->load();
        waitForLoad(*screen);
        window.nextFrame();
    }
    // Looks at what the last load left: a load that failed or ran out of time could otherwise pass
    // for a quick one.
    if (screen->trips().size() != kTrips || screen->reviewClaims().size() != kClaims) {
        const std::string why =
            (u"rows lost: "_s + QString::number(screen->trips().size()) + u" trips, "_s +
             QString::number(screen->reviewClaims().size()) + u" claims, "_s +
             screen->error().toMap().value(u"message"_s).toString())
                .toStdString();
        state.SkipWithError(why.c_str());
    }
}
// Wall time, because waiting for answers and frames is part of the figure and CPU time would leave
// out any sleep.
BENCHMARK(BM_HubLoadsToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows of all 2,000 trips and 1,000 claims, made as a load makes them.
void BM_HubRows(benchmark::State &state)
{
    const Json tripList = trips();
    const Json claimList = claims(true);
    for (auto _ : state) {
        QVariantList rows;
        for (const Json &trip : tripList)
            rows.append(mobility::tripTileView(trip));
        // The same 500 claims are used twice, first with the flag false, then true, which brings
        // the list to 2,000 + 2 * 500 = 3,000 rows.
        for (int k = 0; k < 2; ++k) {
            for (const Json &claim : claimList)
                rows.append(mobility::claimTileView(claim, k == 1));
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_HubRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
