/*
 * Runs a LiveTripSharer against a scripted backend, a fake position source and a clock moved by
 * hand. The fixture signs in, grants location permission and answers pings for trips 7 and 12 with
 * whatever `answer` holds when the request arrives, logging trip and body in `pings`. A typical
 * test starts a sharing, zeroes `told`, moves the clock one period and waits for the change signal
 * to be counted. The id kept under travel.live.trip is checked beside the in-memory state, because
 * starting writes it and stopping removes it.
 */
#include "features/travel/live_trip_sharer.h"

#include "core/platform/geolocation.h"
#include "features/center/core/center_api.h"
#include "features/travel/travel_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::travel {
namespace {

class LiveTripSharerTest : public velto::test::ApiTest
{
protected:
    LiveTripSharerTest() : center(*client), api(center), sharer(api)
    {
        signIn();
        geo.state = core::Geolocation::Permission::Granted;
        core::GeoPosition fix;
        fix.latitude = -6.9932;
        fix.longitude = 110.4203;
        fix.accuracy = 12;
        geo.current = fix;
        // This runs in the constructor body, when all members exist, so the address is valid
        // although geo is declared after sharer.
        core::Geolocation::setInstance(&geo);
        QObject::connect(&sharer, &LiveTripSharer::changed, [this] { ++told; });
        for (const char *id : {"7", "12"}) {
            const QString path =
                u"/center/api/v1/hris/business-trips/"_s + QLatin1String(id) + u"/pings"_s;
            // The reply is looked up in `answer` on each request, so a test can change the
            // server's mind without registering the route again. `id` points to a string literal
            // and therefore outlives the loop.
            backend.on("POST", path, [this, id](const auto &request, auto r) {
                pings.push_back({{"trip", id}, {"body", request.json()}});
                r.json(answer.first, answer.second);
            });
        }
    }
    // Members are destroyed after this body, so the global pointer is cleared while geo still
    // exists and cannot be left dangling for the next test.
    ~LiveTripSharerTest() override { core::Geolocation::setInstance(nullptr); }

    [[nodiscard]] std::optional<QString> stored() const
    {
        return env.prefs->text(u"travel.live.trip"_s);
    }
    // Moves exactly one period, enough for one tick of a running timer. The ping's result arrives
    // later, which is why callers wait for a counter instead of reading it at once.
    void advance() { env.clock.advance(std::chrono::milliseconds(LiveTripSharer::kPeriodMs)); }

    // Declaration order is construction order: api is built from center and sharer from api, so
    // these three cannot be reordered.
    center::CenterApi center;
    TravelApi api;
    LiveTripSharer sharer;
    core::FakeGeolocation geo;
    std::pair<int, Json> answer{201, {{"success", true}}};
    std::vector<Json> pings;
    int told = 0;
};

TEST_F(LiveTripSharerTest, StartingAnotherTripMovesTheSharingQuietly)
{
    await(sharer.start(u"7"_s));
    ASSERT_TRUE(sharer.isSharing(u"7"_s));
    told = 0;

    await(sharer.start(u"12"_s));
    EXPECT_EQ(told, 2); // the tick, then start; the quiet stop of 7 told nobody
    EXPECT_FALSE(sharer.isSharing(u"7"_s));
    EXPECT_TRUE(sharer.isSharing(u"12"_s));
    EXPECT_EQ(stored(), u"12"_s);
    // One ping per start: the first position goes out at once, without waiting for a period to
    // pass.
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[1]["trip"], "12");
    EXPECT_EQ(pings[1]["body"],
              Json({{"latitude", -6.9932}, {"longitude", 110.4203}, {"accuracy", 12.0}}));
    // The clock has not moved since the start, so the time can be compared exactly; it is kept as
    // local time.
    EXPECT_EQ(sharer.lastPing(), env.clock.now().toLocalTime());

    // Only the new trip's timer runs: one ping per period.
    advance();
    ASSERT_EVENTUALLY_EQ(pings.size(), 3u);
    EXPECT_EQ(pings[2]["trip"], "12");
}

TEST_F(LiveTripSharerTest, TheServerEndsTheSharingOnlyByRefusingTheTrip)
{
    const struct
    {
        int status;
        Json body;
        bool stops;
    } cases[] = {
        {403, {{"success", false}, {"error", {{"message", "Bukan peserta."}}}}, true},
        {404, {{"success", false}, {"error", {{"message", "Perjalanan tidak ditemukan."}}}}, true},
        {409,
         {{"success", false},
          {"error", {{"code", "LIVE_SHARING_OFF"}, {"message", "Berbagi lokasi mati."}}}},
         true},
        {500, {{"success", false}, {"error", {{"message", "Server sibuk."}}}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        answer = {201, {{"success", true}}};
        await(sharer.start(u"7"_s));
        // Switched only after the start has succeeded, so the refusal meets a timer tick and not
        // the first ping.
        answer = {c.status, c.body};
        told = 0;
        advance();
        ASSERT_EVENTUALLY_EQ(told, 1);
        // The server's message is kept in both outcomes, also when the refusal has ended the
        // sharing.
        EXPECT_EQ(sharer.lastError(), QString::fromStdString(c.body["error"]["message"]));
        EXPECT_EQ(sharer.isSharing(u"7"_s), !c.stops);
        EXPECT_EQ(sharer.tripId().has_value(), !c.stops);
        EXPECT_EQ(stored().has_value(), !c.stops);
        // Leaves the sharer idle whether or not the reply already ended the sharing, as after the
        // 500, which keeps trip 7 running.
        sharer.stop(false);
    }
}

TEST_F(LiveTripSharerTest, AFailedTickKeepsSharingUntilAPingIsAccepted)
{
    await(sharer.start(u"7"_s));
    const QDateTime first = *sharer.lastPing();

    // Takes the place of the fixture's handler for trip 7, so from here on `pings` no longer grows
    // and progress is followed through `told`.
    backend.on("POST", u"/center/api/v1/hris/business-trips/7/pings"_s,
               [](const auto &, auto r) { r.drop(); });
    told = 0;
    advance();
    ASSERT_EVENTUALLY_EQ(told, 1);
    EXPECT_TRUE(sharer.isSharing(u"7"_s));
    ASSERT_TRUE(sharer.lastError());
    EXPECT_FALSE(sharer.lastError()->isEmpty());
    EXPECT_EQ(sharer.lastPing(), first);

    // No permission: the service never asks, it reports and goes on.
    geo.state = core::Geolocation::Permission::Denied;
    advance();
    ASSERT_EVENTUALLY_EQ(told, 2);
    EXPECT_EQ(sharer.lastError(), u"Izin lokasi belum diberikan."_s);
    EXPECT_EQ(geo.requests, 0);
    EXPECT_TRUE(sharer.isSharing(u"7"_s));

    geo.state = core::Geolocation::Permission::Granted;
    backend.on("POST", u"/center/api/v1/hris/business-trips/7/pings"_s, [](const auto &, auto r) {
        r.json(201, {{"success", true}});
    });
    advance();
    ASSERT_EVENTUALLY_EQ(told, 3);
    EXPECT_FALSE(sharer.lastError());
    // Three periods have passed since the first ping, and only this last tick was accepted, so the
    // time must now be strictly later.
    EXPECT_GT(*sharer.lastPing(), first);
}

TEST_F(LiveTripSharerTest, ResumesOnlyTheStoredTripAndOnlyWhenIdle)
{
    env.prefs->setText(u"travel.live.trip"_s, u"7"_s);
    // After a restart the stored trip is not yet shared.
    EXPECT_FALSE(sharer.isSharing(u"7"_s));

    await(sharer.resumeIfNeeded(u"12"_s));
    EXPECT_TRUE(pings.empty());
    EXPECT_FALSE(sharer.tripId());

    await(sharer.resumeIfNeeded(u"7"_s));
    EXPECT_TRUE(sharer.isSharing(u"7"_s));
    EXPECT_EQ(pings.size(), 1u);

    // While a timer runs, resuming does nothing even for the stored trip.
    env.prefs->setText(u"travel.live.trip"_s, u"12"_s);
    await(sharer.resumeIfNeeded(u"12"_s));
    EXPECT_TRUE(sharer.isSharing(u"7"_s));
    EXPECT_EQ(pings.size(), 1u);
}

TEST_F(LiveTripSharerTest, StopTellsListenersOnlyWhenAsked)
{
    await(sharer.start(u"7"_s));
    told = 0;
    sharer.stop(false);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(stored());
    EXPECT_FALSE(sharer.isSharing(u"7"_s));
    // Last ping and error stay for the screen.
    EXPECT_TRUE(sharer.lastPing());

    await(sharer.start(u"7"_s));
    told = 0;
    sharer.stop();
    EXPECT_EQ(told, 1);
    advance();
    // Two starts gave one ping each; the period after the stop adds none.
    EXPECT_EQ(pings.size(), 2u);
}

} // namespace
} // namespace velto::travel
