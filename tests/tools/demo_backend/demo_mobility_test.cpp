#include "features/mobility/mobility_api.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_mobility.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

// The demo's vehicle trips under the real client: what the trip screen shows of them comes from
// the one world.
class DemoMobilityTest : public velto::test::ApiTest
{
protected:
    DemoMobilityTest()
    {
        signIn();
        velto::demo::installDemoMobility(backend);
    }

    MobilityApi api{*client};
};

TEST_F(DemoMobilityTest, FinishedTripsCarryTheirRouteAndTheirFuelFollowsTheDistance)
{
    const std::vector<Json> trips = await(api.trips());
    ASSERT_FALSE(trips.empty());
    for (const Json &trip : trips) {
        const std::string status = trip.value("status", "");
        // Nothing of the seeded world is live: "active" and "paused" come only from a trip
        // started in the demo.
        EXPECT_TRUE(status == "completed" || status == "cancelled") << trip.value("id", "");
    }

    const Json trip = await(api.trip(u"trp_1"_s));
    EXPECT_GE(trip["geometry"].size(), 2u);
    const Json corrected =
        await(api.updateTrip(u"trp_1"_s, {{"distance_km", 23.4}, {"distance_note", "odometer"}}));
    EXPECT_EQ(corrected["distanceM"].get<double>(), 23400);
    // 23,4 km at 12 km/L and Rp10.000/L.
    EXPECT_EQ(corrected["cost"]["fuel"].get<qint64>(), 19500);
    const Json recomputed = await(api.recompute(u"trp_1"_s));
    EXPECT_EQ(recomputed["cost"]["fuel"].get<qint64>(), 19500);
    const Json automatic = await(api.updateTrip(u"trp_1"_s, {{"distance_km", nullptr}}));
    EXPECT_EQ(automatic["distanceM"], trip["distanceM"]);
    EXPECT_EQ(automatic["cost"]["fuel"], trip["cost"]["fuel"]);
}

TEST_F(DemoMobilityTest, TheRideAlongIsThePassengersToLeave)
{
    const Json ride = await(api.trip(u"trp_nebeng"_s));
    EXPECT_EQ(ride["viewerRole"], "passenger");
    EXPECT_EQ(ride["user"]["name"], "Rudi Hartono");
    await(api.leaveTrip(u"trp_nebeng"_s));
    EXPECT_TRUE(await(api.trip(u"trp_nebeng"_s))["passengers"].empty());
    for (const Json &trip : await(api.trips()))
        EXPECT_NE(trip.value("id", ""), "trp_nebeng");
}

} // namespace
} // namespace velto::mobility
