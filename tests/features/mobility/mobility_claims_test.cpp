/*
 * Checks the trip and claim screens in two ways. The first tests pass records to plain functions
 * and compare the texts, tones and date ranges that come back. The others drive the screen states
 * against a fake back-end: a test registers the answers, loads the state, waits for it to settle
 * and reads its properties, its toasts and the requests it sent. The recorder, the trip store, the
 * geolocation and the API instance are shared by the whole process, so the fixture's destructor
 * has to clear them, in order.
 */
#include "features/mobility/claim_screens.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/mobility_screen.h"
#include "features/mobility/mobility_widgets.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"

#include "core/platform/geolocation.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

// --- Pills, tiles and the active trip card: record in, texts and tones out.

TEST(MobilityPills, TripStatusTakesTheFirstMatchingRow)
{
    // A claim only counts on a completed trip: with "c1" it reads "Diklaim", with a null claim
    // "Selesai", while an active trip with "c1" is still "Berlangsung". A status without a row is
    // shown as it came, in the neutral tone, and a missing one as an empty label.
    const struct
    {
        Json trip;
        const char16_t *label;
        const char16_t *tone;
    } cases[] = {
        {{{"status", "completed"}, {"claimId", "c1"}}, u"Diklaim", u"kraft"},
        {{{"status", "completed"}, {"claimId", nullptr}}, u"Selesai", u"ok"},
        {{{"status", "active"}, {"autoPaused", true}}, u"Jeda otomatis", u"warn"},
        {{{"status", "active"}, {"claimId", "c1"}}, u"Berlangsung", u"info"},
        {{{"status", "paused"}}, u"Dijeda", u"warn"},
        {{{"status", "cancelled"}}, u"Dibatalkan", u"neutral"},
        {{{"status", "draft"}}, u"draft", u"neutral"},
        {Json::object(), u"", u"neutral"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trip.dump());
        const StatusPill pill = tripStatusPill(c.trip);
        EXPECT_EQ(pill.label, QString::fromUtf16(c.label));
        EXPECT_EQ(pill.tone, QString::fromUtf16(c.tone));
    }
}

TEST(MobilityPills, ClaimStatusLabelsAndTones)
{
    // The label says who turned a claim down, the superior or HR, though both share a tone. The
    // unknown "on_hold" falls through to its own text.
    const std::pair<const char16_t *, StatusPill> cases[] = {
        {u"pending_leader", {u"Menunggu atasan"_s, u"warn"_s}},
        {u"leader_rejected", {u"Ditolak atasan"_s, u"bad"_s}},
        {u"center_error", {u"Gagal dikirim"_s, u"bad"_s}},
        {u"submitted", {u"Menunggu HR"_s, u"warn"_s}},
        {u"approved", {u"Disetujui"_s, u"ok"_s}},
        {u"rejected", {u"Ditolak HR"_s, u"bad"_s}},
        {u"paid", {u"Dibayar"_s, u"ok"_s}},
        {u"cancelled", {u"Dibatalkan"_s, u"neutral"_s}},
        {u"on_hold", {u"on_hold"_s, u"neutral"_s}},
    };
    for (const auto &[status, pill] : cases)
        EXPECT_EQ(claimStatusPill(QString::fromUtf16(status)), pill)
            << QString::fromUtf16(status).toStdString();
}

TEST(MobilityTiles, TripTileTexts)
{
    // A ride-along: the seat, the driver, never a cost even when the map has one.
    const QVariantMap ride = tripTileView({{"id", 7},
                                           {"purpose", "Nebeng rapat"},
                                           {"role", "passenger"},
                                           {"user", {{"name", "Budi"}}},
                                           {"distanceM", 12345},
                                           {"cost", {{"total", 20000}}},
                                           {"status", "completed"}});
    // An id may come as a number; the tile hands it on as text.
    EXPECT_EQ(ride.value(u"id"_s), u"7"_s);
    EXPECT_EQ(ride.value(u"glyph"_s), u"airline_seat_recline_normal"_s);
    EXPECT_TRUE(ride.value(u"subtitle"_s).toString().endsWith(u" · menumpang Budi"_s));
    EXPECT_EQ(ride.value(u"distance"_s), u"12,3 km"_s);
    EXPECT_EQ(ride.value(u"cost"_s), u""_s);
    EXPECT_EQ(ride.value(u"pill"_s).toMap().value(u"label"_s), u"Selesai"_s);

    // The driver's motorbike trip with only an origin: no arrow; its cost shows.
    const QVariantMap own = tripTileView({{"role", "driver"},
                                          {"vehicle", {{"type", "motor"}}},
                                          {"from", {{"label", "Kantor"}}},
                                          {"to", {{"label", ""}}},
                                          {"cost", {{"total", 12500}}}});
    EXPECT_EQ(own.value(u"glyph"_s), u"two_wheeler"_s);
    // The dash stands for the missing date.
    EXPECT_EQ(own.value(u"subtitle"_s), u"— · Kantor"_s);
    EXPECT_EQ(own.value(u"cost"_s), u"Rp12.500"_s);
    EXPECT_EQ(own.value(u"distance"_s), u"—"_s);
    // No vehicle falls back to the car, and a total of 0 shows no cost at all rather than Rp0.
    EXPECT_EQ(tripTileView({{"cost", {{"total", 0}}}}).value(u"glyph"_s), u"directions_car"_s);
    EXPECT_EQ(tripTileView({{"cost", {{"total", 0}}}}).value(u"cost"_s), u""_s);
}

TEST(MobilityTiles, ClaimTileShowsTheOwnerOnlyWhenAsked)
{
    const Json claim = {
        {"id", "c9"},       {"title", "Klaim Mei"}, {"user", {{"name", "Ani"}}},
        {"tripCount", 3},   {"distanceM", 42000},   {"createdAt", "2026-05-02T03:00:00Z"},
        {"amount", 150000}, {"status", "approved"}};
    // 42000 metres read 42,0 km. Only the second argument decides about the name: the record holds
    // Ani in both calls.
    EXPECT_EQ(claimTileView(claim, false).value(u"subtitle"_s),
              u"3 perjalanan · 42,0 km · 2 Mei 2026"_s);
    EXPECT_EQ(claimTileView(claim, true).value(u"subtitle"_s),
              u"Ani · 3 perjalanan · 42,0 km · 2 Mei 2026"_s);
    EXPECT_EQ(claimTileView(claim, true).value(u"amount"_s), u"Rp150.000"_s);
}

TEST(MobilityActiveCard, HereTheLargerDistanceOtherwiseTheServers)
{
    // This recorder holds "t1" with 1500 metres. It counts only for a trip with the same id: "t2"
    // below shows a dash, not 1,50 km, and no warning.
    RecorderView here;
    here.id = u"t1"_s;
    here.distance = 1500;
    here.buffered = 4;
    here.warning = u"GPS lemah"_s;
    // For "t1" the larger distance wins: 900 from the server gives 1,50 km, 4200 gives 4,20 km.
    // After a restart the recorder may have counted only part of the way, so its own figure alone
    // could be too small.
    const struct
    {
        const char *what;
        Json trip;
        RecorderView recorder;
        int rides;
        const char16_t *title, *distance, *note, *warning, *rideText;
    } cases[] = {
        {"another device",
         {{"id", "t1"}, {"status", "active"}, {"distanceM", 900}},
         {},
         0,
         u"Perjalanan berlangsung",
         u"0,90 km",
         u"Ketuk untuk melanjutkan perekaman",
         u"",
         u""},
        {"here, the local estimate larger",
         {{"id", "t1"}, {"status", "active"}, {"distanceM", 900}},
         here,
         3,
         u"Perjalanan berlangsung",
         u"1,50 km",
         u"4 titik menunggu sinyal",
         u"GPS lemah",
         u"3 minta nebeng"},
        {"here after a restart, the server's larger",
         {{"id", "t1"}, {"status", "active"}, {"distanceM", 4200}},
         here,
         0,
         u"Perjalanan berlangsung",
         u"4,20 km",
         u"4 titik menunggu sinyal",
         u"GPS lemah",
         u""},
        {"paused on the server",
         {{"id", "t1"}, {"status", "paused"}},
         here,
         0,
         u"Perjalanan dijeda",
         u"1,50 km",
         u"4 titik menunggu sinyal",
         u"GPS lemah",
         u""},
        {"no distance anywhere",
         {{"id", "t2"}, {"status", "active"}},
         here,
         0,
         u"Perjalanan berlangsung",
         u"—",
         u"Ketuk untuk melanjutkan perekaman",
         u"",
         u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap card = activeTripCard(c.trip, c.recorder, c.rides);
        EXPECT_EQ(card.value(u"title"_s), QString::fromUtf16(c.title));
        EXPECT_EQ(card.value(u"distance"_s), QString::fromUtf16(c.distance));
        EXPECT_EQ(card.value(u"note"_s), QString::fromUtf16(c.note));
        EXPECT_EQ(card.value(u"warning"_s), QString::fromUtf16(c.warning));
        EXPECT_EQ(card.value(u"rideText"_s), QString::fromUtf16(c.rideText));
    }
    RecorderView still = here;
    // The recorder's automatic pause changes the title while the server still says active, and the
    // plain pause set below outranks the automatic one.
    still.autoPaused = true;
    EXPECT_EQ(activeTripCard({{"id", "t1"}, {"status", "active"}}, still, 0).value(u"title"_s),
              u"Jeda otomatis — Anda diam"_s);
    still.paused = true;
    EXPECT_EQ(activeTripCard({{"id", "t1"}, {"status", "active"}}, still, 0).value(u"title"_s),
              u"Perjalanan dijeda"_s);
}

TEST(MobilityExport, RangesSeenFromToday)
{
    using Range = std::pair<QDate, QDate>;
    const QDate january(2027, 1, 14);
    // Seen from 14 January, last month is the whole December of the year before. The current month
    // and year end today, not at their last day.
    EXPECT_EQ(exportRange(u"last"_s, january), Range(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(exportRange(u"this"_s, january), Range(QDate(2027, 1, 1), january));
    EXPECT_EQ(exportRange(u"all"_s, january), Range(QDate(2027, 1, 1), january));
    EXPECT_EQ(exportRange(u"year"_s, QDate(2026, 3, 9)),
              Range(QDate(2026, 1, 1), QDate(2026, 3, 9)));
    // 31 March has no match in February: the range must still end on the 29th, 2028 being a leap
    // year.
    EXPECT_EQ(exportRange(u"last"_s, QDate(2028, 3, 31)),
              Range(QDate(2028, 2, 1), QDate(2028, 2, 29)));
}

// --- Screens against the fake back-end.

class MobilityClaimsTest : public velto::test::ApiTest
{
protected:
    MobilityClaimsTest() : api(*client)
    {
        signIn();
        MobilityApi::setInstance(&api);
        // The position source is a fake with permission already granted, and the store is given a
        // fixed user, so a test can re-attach a trip at once.
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        TripStore::instance().currentUser = [] { return u"u-ani"_s; };
    }
    ~MobilityClaimsTest() override
    {
        // No upload may still hold the process recorder's sender on this test's back-end.
        EXPECT_EVENTUALLY_TRUE(!TripTracker::senderBusy());
        TripTracker &tracker = TripTracker::instance();
        // A null record makes the recorder let go of its trip. This happens while the API and the
        // geolocation are still set, since the recorder outlives both members.
        if (tracker.id())
            await(tracker.resumeFrom(nullptr));
        // Cleared while currentUser still answers "u-ani"; the empty user is put in only
        // afterwards.
        TripStore::instance().clear();
        TripStore::instance().currentUser = [] { return QString(); };
        core::Geolocation::setInstance(nullptr);
        MobilityApi::setInstance(nullptr);
    }
    // The hub's six answers; the overview as given.
    void serveHub(Json overview, Json review = Json::array())
    {
        // Registers the routes anew, so a test calls it again to change what the next load finds.
        // Trips, vehicles, own claims and prices stay the same whatever the overview says.
        backend.onJson("GET", u"/mobility/overview"_s, 200, overview);
        backend.onJson("GET", u"/mobility/trips"_s, 200,
                       {{"trips", {{{"id", "t1"}, {"status", "completed"}}}}});
        backend.onJson("GET", u"/mobility/vehicles"_s, 200,
                       {{"vehicles", {{{"id", "v1"}, {"mine", false}, {"ownership", "kantor"}}}}});
        // One route serves two lists, told apart by scope. The review list is copied because the
        // handler outlives this call, while failReview is read from the fixture at each request.
        backend.on("GET", u"/mobility/claims"_s, [this, review](const auto &request, auto r) {
            if (request.query.queryItemValue(u"scope"_s) == u"review"_s) {
                if (failReview)
                    return r.json(500, {{"error", "down"}});
                return r.json(200, {{"claims", review}});
            }
            r.json(200, {{"claims", {{{"id", "c1"}, {"status", "paid"}}}}});
        });
        // The prices always fail here, so the hub has to load without them whenever this is used.
        backend.onJson("GET", u"/mobility/fuel-prices"_s, 500, {{"error", "down"}});
    }
    void loaded(MobilityScreenState &hub)
    {
        // loading() alone may still be false from before, and the counted request alone says
        // nothing of the other answers, so both are awaited. A failed ASSERT leaves only this
        // helper; the test goes on.
        const int before = backend.count("GET", u"/mobility/overview"_s);
        hub.load();
        ASSERT_EVENTUALLY_TRUE(!hub.loading() &&
                               backend.count("GET", u"/mobility/overview"_s) > before);
    }

    MobilityApi api;
    core::FakeGeolocation geo;
    bool failReview = false;
};

TEST_F(MobilityClaimsTest, TheHubsTabsFollowTheServerAndTheTabParameterIsUsedOnce)
{
    // Neither HR nor an approver: three tabs, and "review" opens the first.
    serveHub({{"isHr", false}, {"consent", {{"accepted", true}}}});
    MobilityScreenState hub;
    // Set before the first load, since the tabs are known only when the overview has arrived.
    hub.setProperty("tab", u"review"_s);
    loaded(hub);
    EXPECT_EQ(hub.tabs(), (QStringList{u"Perjalanan"_s, u"Kendaraan"_s, u"Klaim"_s}));
    EXPECT_EQ(hub.currentTab(), 0);
    // Failed fuel prices leave the strip out; the lists still arrive.
    EXPECT_FALSE(hub.fuelPrices().isValid());
    EXPECT_EQ(hub.trips().size(), 1);
    // The one vehicle is an office one and not the person's, so it must show up in one list only.
    EXPECT_TRUE(hub.ownVehicles().isEmpty());
    EXPECT_EQ(hub.officeVehicles().size(), 1);
    EXPECT_EQ(hub.exportRows().size(), 3);

    // Pending approvals bring the review tab; the parameter was used already.
    serveHub({{"pendingApprovals", 2}}, {{{"id", "c7"}, {"user", {{"name", "Ayu"}}}}});
    loaded(hub);
    // The number is the length of the review list, here 1, not the 2 of pendingApprovals. value(3)
    // gives an empty text if the tab is missing, where an index past the end is not allowed.
    EXPECT_EQ(hub.tabs().value(3), u"Tinjau (1)"_s);
    EXPECT_EQ(hub.currentTab(), 0);
    // Count, distance and date are missing from this claim: 0 and two dashes.
    EXPECT_EQ(hub.reviewClaims().value(0).toMap().value(u"subtitle"_s),
              u"Ayu · 0 perjalanan · — · —"_s);

    // The review tab disappears while selected: the claims tab takes its place. A failed review
    // list counts as empty and never fails the load.
    hub.setCurrentTab(3);
    failReview = true;
    serveHub({{"pendingApprovals", 0}});
    loaded(hub);
    EXPECT_EQ(hub.tabs().size(), 3);
    EXPECT_EQ(hub.currentTab(), 2);
    EXPECT_FALSE(hub.error().isValid());
}

TEST_F(MobilityClaimsTest, HrGetsTheReviewTabByParameterAndTheAllEmployeesExport)
{
    serveHub({{"isHr", true}});
    MobilityScreenState hub;
    hub.setProperty("tab", u"review"_s);
    loaded(hub);
    // HR has the tab without pending approvals, and an empty review list leaves out the count.
    EXPECT_EQ(hub.tabs().value(3), u"Tinjau"_s);
    EXPECT_EQ(hub.currentTab(), 3);
    ASSERT_EQ(hub.exportRows().size(), 4);
    EXPECT_EQ(hub.exportRows()[3].toMap().value(u"label"_s), u"Semua pegawai — bulan ini (HR)"_s);
}

TEST_F(MobilityClaimsTest, AFailedReloadKeepsWhatIsShownAndTheErrorIsKept)
{
    serveHub({{"isHr", false},
              {"month", {{"trips", 4}, {"distance", 12400}, {"cost", 56000}}},
              {"unclaimed", {{"n", 2}, {"cost", 30000}}}});
    MobilityScreenState hub;
    loaded(hub);
    // 12400 metres are rounded to whole kilometres here, where a tile would say 12,4 km.
    EXPECT_EQ(hub.summary().value(u"monthDistance"_s), u"12 km"_s);
    EXPECT_EQ(hub.summary().value(u"unclaimedText"_s), u"2 perjalanan belum diklaim · Rp30.000"_s);
    // Trips are needed, unlike the prices and the review list: this one failure is enough to set
    // the error.
    backend.onJson("GET", u"/mobility/trips"_s, 500, {{"error", "Server sibuk"}});
    loaded(hub);
    EXPECT_TRUE(hub.error().isValid());
    EXPECT_TRUE(hub.hasOverview());
    EXPECT_EQ(hub.trips().size(), 1);
    EXPECT_EQ(hub.summary().value(u"monthTrips"_s), u"4"_s);
}

TEST_F(MobilityClaimsTest, TheHubReattachesTheOpenTripAndSendsTheBuffersOfEndedOnes)
{
    serveHub({{"activeTrip", {{"id", "t5"}, {"status", "active"}, {"distanceM", 300}}},
              {"rideRequests", 2}});
    const Json fixes = {{{"t", 1}, {"lat", -6.2}, {"lng", 106.8}},
                        {{"t", 2}, {"lat", -6.2}, {"lng", 106.8}}};
    // Two buffers are left on the device, one for an ended trip and one for the open "t5"; the end
    // of each key is the trip id. The store must be open before anything is written.
    ASSERT_TRUE(await(TripStore::instance().open()));
    TripStore::instance().setText(u"mobility.buffer.old"_s, QString::fromStdString(fixes.dump()));
    TripStore::instance().setText(u"mobility.buffer.t5"_s, QString::fromStdString(fixes.dump()));
    std::vector<Json> old;
    int open = 0;
    backend.on("POST", u"/mobility/trips/old/points"_s, [&](const auto &request, auto r) {
        old.push_back(request.json()["points"]);
        r.json(200, {{"ok", true}});
    });
    // Answered rather than left out, so that a wrongly sent batch is counted.
    backend.on("POST", u"/mobility/trips/t5/points"_s, [&](const auto &, auto r) {
        ++open;
        r.json(200, {{"ok", true}});
    });
    MobilityScreenState hub;
    loaded(hub);
    // Re-attaching and the sending of old buffers may go on after the load has ended, so each is
    // awaited by itself.
    ASSERT_EVENTUALLY_EQ(TripTracker::instance().id(), u"t5"_s);
    ASSERT_EVENTUALLY_EQ(old.size(), 1u);
    EXPECT_EQ(old[0], fixes);
    // The re-attached trip's fixes stay with the recorder, never sent by the orphan pass.
    EXPECT_EQ(TripTracker::instance().buffer().size(), 2u);
    EXPECT_EQ(open, 0);
    // The card is the recorder's now; the start button stays hidden.
    EXPECT_EQ(hub.activeCard().value(u"note"_s), u"2 titik menunggu sinyal"_s);
    EXPECT_EQ(hub.activeCard().value(u"rideText"_s), u"2 minta nebeng"_s);
    EXPECT_FALSE(hub.showStart());
}

// --- New claim.

Json unclaimedTrips()
{
    // Two of the four can be claimed: 11 and "t4". "t2" was ridden as a passenger and "t3" cost
    // nothing. The first has a number as its id and a fraction in its cost, and the later checks
    // on ids sent as text and on the truncated total rest on these.
    return {{{"id", 11},
             {"role", "driver"},
             {"purpose", "A"},
             {"startedAt", "2026-05-04T02:00:00Z"},
             {"distanceM", 12345},
             {"cost", {{"total", 12345.9}}}},
            {{"id", "t2"}, {"role", "passenger"}, {"cost", {{"total", 9000}}}},
            {{"id", "t3"}, {"role", "driver"}, {"cost", {{"total", 0}}}},
            {{"id", "t4"}, {"role", "driver"}, {"cost", {{"total", 5000}}}}};
}

TEST_F(MobilityClaimsTest, TheNewClaimOffersDrivenTripsWithACostAllTickedAndTruncatesTheTotal)
{
    // Captured by reference, so the erase further down changes the next answer without a new
    // handler.
    Json trips = unclaimedTrips();
    backend.on("GET", u"/mobility/trips"_s, [&](const auto &request, auto r) {
        EXPECT_EQ(request.query.queryItemValue(u"status"_s), u"unclaimed"_s);
        r.json(200, {{"trips", trips}});
    });
    ClaimNewState state;
    state.load();
    ASSERT_EVENTUALLY_TRUE(!state.loading());
    ASSERT_EQ(state.rows().size(), 2);
    // The row rounds 12345.9 up to Rp12.346, while the total below drops the fraction: with the
    // other 5000 it is 17345, not 17346.
    EXPECT_EQ(state.rows()[0].toMap().value(u"subtitle"_s), u"4 Mei 2026 · 12,3 km · Rp12.346"_s);
    EXPECT_EQ(state.selection(), (QStringList{u"11"_s, u"t4"_s}));
    EXPECT_EQ(state.total(), 12345 + 5000);
    EXPECT_EQ(state.submitText(), u"Ajukan 2 perjalanan · Rp17.345"_s);

    // A reload that no longer lists a ticked trip drops it: count, total and body agree.
    trips.erase(trips.begin());
    state.load();
    ASSERT_EVENTUALLY_EQ(state.rows().size(), 1);
    // A leftover "11" in the selection would be sent although the screen no longer shows it.
    EXPECT_EQ(state.selection(), QStringList{u"t4"_s});
    EXPECT_EQ(state.submitText(), u"Ajukan 1 perjalanan · Rp5.000"_s);
    Json body;
    backend.on("POST", u"/mobility/claims"_s, [&](const auto &request, auto r) {
        body = request.json();
        r.json(201, {{"claim", {{"id", "c5"}, {"status", "submitted"}}}});
    });
    QSignalSpy toasts(&state, &ClaimNewState::toast);
    QSignalSpy created(&state, &ClaimNewState::created);
    state.setProperty("note", u"  dinas Mei "_s);
    state.submit();
    state.submit(); // a second press while the first runs sends nothing
    ASSERT_EVENTUALLY_EQ(created.size(), 1);
    // The note is trimmed, and with no approver chosen the body has no approver keys at all.
    EXPECT_EQ(body, (Json{{"trip_ids", {"t4"}}, {"note", "dinas Mei"}}));
    EXPECT_EQ(created[0][0].toString(), u"c5"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Klaim diteruskan ke HR (Velto Center)"_s);
    EXPECT_EQ(backend.count("POST", u"/mobility/claims"_s), 1);
}

TEST_F(MobilityClaimsTest, APreselectedTripThatCannotBeClaimedTicksNothing)
{
    backend.onJson("GET", u"/mobility/trips"_s, 200, {{"trips", unclaimedTrips()}});
    // "t2" has no row, so nothing is ticked instead of falling back to everything; "11" ticks
    // itself and leaves "t4" alone.
    for (const char16_t *trip : {u"t2", u"11"}) {
        ClaimNewState state;
        state.setProperty("trip", QString::fromUtf16(trip));
        state.load();
        ASSERT_EVENTUALLY_TRUE(!state.loading());
        // Compares the letters; two char16_t pointers would only be compared by address.
        if (QStringView(trip) == u"t2") {
            EXPECT_TRUE(state.selection().isEmpty());
            EXPECT_FALSE(state.canSubmit());
        } else {
            EXPECT_EQ(state.selection(), QStringList{u"11"_s});
        }
    }
}

TEST_F(MobilityClaimsTest, TheToastFollowsTheCreatedClaimsStatus)
{
    backend.onJson("GET", u"/mobility/trips"_s, 200, {{"trips", unclaimedTrips()}});
    const struct
    {
        Json claim;
        const char16_t *text;
        bool bad;
    } cases[] = {
        {{{"id", "c1"}, {"status", "center_error"}, {"centerError", "Center tidak menjawab"}},
         u"Klaim dibuat, tetapi gagal dikirim ke Center: Center tidak menjawab",
         true},
        {{{"id", "c2"}, {"status", "pending_leader"}},
         u"Klaim dikirim ke Budi untuk disetujui",
         false},
    };
    // The handler holds c and body of one round by reference, so each round registers its own; the
    // last is replaced after the loop before another claim is sent.
    for (const auto &c : cases) {
        Json body;
        backend.on("POST", u"/mobility/claims"_s, [&](const auto &request, auto r) {
            body = request.json();
            r.json(201, {{"claim", c.claim}});
        });
        ClaimNewState state;
        state.load();
        ASSERT_EVENTUALLY_TRUE(!state.loading());
        // The name in the second toast comes from here, as the claim in the answer names no
        // approver.
        state.setApprover(u"s-budi"_s, u"Budi"_s);
        QSignalSpy toasts(&state, &ClaimNewState::toast);
        state.submit();
        ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts[0][0].toString(), QString::fromUtf16(c.text));
        // A claim that could not be passed on exists all the same, but its toast is marked bad.
        EXPECT_EQ(toasts[0][1].toBool(), c.bad);
        EXPECT_EQ(body.value("approver_sub", ""), "s-budi");
        EXPECT_EQ(body.value("approver_name", ""), "Budi");
        // Both ids go out as text, the number 11 included.
        EXPECT_EQ(body["trip_ids"], (Json{"11", "t4"}));
    }

    // A refused claim keeps the screen as it was.
    backend.onJson("POST", u"/mobility/claims"_s, 409,
                   {{"error", "Perjalanan tidak bisa diklaim"}});
    ClaimNewState state;
    state.load();
    ASSERT_EVENTUALLY_TRUE(!state.loading());
    QSignalSpy toasts(&state, &ClaimNewState::toast);
    QSignalSpy created(&state, &ClaimNewState::created);
    state.submit();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Perjalanan tidak bisa diklaim"_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    // No created signal, so the screen stays; both trips remain ticked and the claim can be sent
    // again.
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(state.selection().size(), 2);
    EXPECT_TRUE(state.canSubmit());
}

// --- Claim detail.

TEST_F(MobilityClaimsTest, TheClaimDetailShowsTheReplyAndDecidesThroughTheSuperiorFirst)
{
    Json reply = {{"claim",
                   {{"title", "Klaim Mei"},
                    {"status", "center_error"},
                    {"user", {{"name", "Ani"}}},
                    {"period", {{"from", "2026-05-02"}, {"to", "2026-05-09"}}},
                    {"amount", 75000},
                    {"tripCount", 2},
                    {"distanceM", 15000},
                    {"fuelCost", 60000},
                    {"extraCost", 15000},
                    {"approver", {{"name", "Budi"}}},
                    {"leaderNotes", "ok"},
                    {"centerId", "RMB-1"},
                    {"centerStatus", ""},
                    {"centerError", "Center tidak menjawab"}}},
                  {"can", {{"leaderReview", true}, {"hrReview", true}, {"retry", true}}},
                  {"trips", {{{"id", "t1"}, {"status", "completed"}, {"claimId", "c1"}}}},
                  {"viewerRole", "owner"}};
    // The slash in the id "c/1" must reach the server as %2F, in this path and in those of the
    // actions. The reply is read at each request, so changing it below changes the next load.
    backend.on("GET", u"/mobility/claims/c%2F1"_s,
               [&](const auto &, auto r) { r.json(200, reply); });
    std::vector<std::pair<QString, Json>> posts;
    backend.onPrefix("POST", u"/mobility/claims/"_s, [&](const auto &request, auto r) {
        // An action without a body is kept as null, since an empty text is not valid JSON to
        // parse.
        posts.emplace_back(request.path, request.body.isEmpty() ? Json() : request.json());
        r.json(200, {{"ok", true}});
    });
    ClaimDetailState state;
    state.setProperty("claimId", u"c/1"_s);
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.hasReply());
    const QVariantMap card = state.card();
    EXPECT_EQ(card.value(u"who"_s), u"Ani · 2 Mei 2026 – 9 Mei 2026"_s);
    EXPECT_EQ(card.value(u"stats"_s),
              u"2 perjalanan · 15,0 km · BBM Rp60.000 · tol/parkir/lain Rp15.000"_s);
    EXPECT_EQ(card.value(u"approver"_s), u"Atasan: Budi — \"ok\""_s);
    // The empty centerStatus is shown as "submitted".
    EXPECT_EQ(card.value(u"center"_s), u"Reimbursement Center: submitted"_s);
    EXPECT_EQ(card.value(u"centerError"_s), u"Center tidak menjawab"_s);
    EXPECT_EQ(card.value(u"pill"_s).toMap().value(u"label"_s), u"Gagal dikirim"_s);
    EXPECT_TRUE(state.canReview());
    // Both reviews are allowed in this reply; the superior's goes first, and HR's is taken only
    // when it is the one left.
    EXPECT_TRUE(state.reviewAsLeader());
    EXPECT_TRUE(state.canRetry());
    // A right missing from the can object counts as refused.
    EXPECT_FALSE(state.canCancel());
    EXPECT_FALSE(state.showsAccessNote());
    EXPECT_EQ(state.trips().value(0).toMap().value(u"pill"_s).toMap().value(u"label"_s),
              u"Diklaim"_s);

    // An approval with an empty note goes through the superior's review, then reloads.
    QSignalSpy toasts(&state, &ClaimDetailState::toast);
    // The count taken before the decision is what tells the reload from the first load.
    const int loads = backend.count("GET", u"/mobility/claims/c%2F1"_s);
    // A note of spaces is sent as an empty one. The second argument picks the path: leader-review
    // here, review further down.
    state.decide(true, state.reviewAsLeader(), u"   "_s);
    ASSERT_EVENTUALLY_TRUE(backend.count("GET", u"/mobility/claims/c%2F1"_s) > loads);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].first, u"/mobility/claims/c%2F1/leader-review"_s);
    EXPECT_EQ(posts[0].second, (Json{{"decision", "approved"}, {"notes", ""}}));
    EXPECT_EQ(toasts.value(0).value(0).toString(), u"Disetujui"_s);

    // As HR someone else's claim: the logged-access note; a rejection through HR's review.
    reply["viewerRole"] = "hr";
    reply["can"] = {{"hrReview", true}, {"cancel", true}};
    state.load();
    // hasReply() is still true from the first load, so the wait is for something only the new
    // reply brings.
    ASSERT_EVENTUALLY_TRUE(state.showsAccessNote());
    EXPECT_FALSE(state.reviewAsLeader());
    state.decide(false, state.reviewAsLeader(), u" rute salah "_s);
    // Each action's request is awaited before the next action starts, which keeps posts in a known
    // order.
    ASSERT_EVENTUALLY_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].first, u"/mobility/claims/c%2F1/review"_s);
    EXPECT_EQ(posts[1].second, (Json{{"decision", "rejected"}, {"notes", "rute salah"}}));
    state.retry();
    ASSERT_EVENTUALLY_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2].first, u"/mobility/claims/c%2F1/retry"_s);
    state.cancel();
    ASSERT_EVENTUALLY_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[3].first, u"/mobility/claims/c%2F1/cancel"_s);
    // One toast for each of the four actions. The last comes after its request was recorded, so it
    // is awaited too.
    ASSERT_EVENTUALLY_EQ(toasts.size(), 4);
    EXPECT_EQ(toasts[3][0].toString(), u"Klaim dibatalkan"_s);
}

TEST_F(MobilityClaimsTest, AFailedActionShowsItsErrorAndTheServersStateAgain)
{
    backend.onJson("GET", u"/mobility/claims/c1"_s, 200,
                   {{"claim", {{"status", "submitted"}}}, {"can", {{"cancel", true}}}});
    backend.onJson("POST", u"/mobility/claims/c1/cancel"_s, 409,
                   {{"error", "Klaim sudah diproses"}});
    ClaimDetailState state;
    state.setProperty("claimId", u"c1"_s);
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.hasReply());
    QSignalSpy toasts(&state, &ClaimDetailState::toast);
    state.cancel();
    // The second GET is the reload after the refusal: what the screen offers must follow what the
    // server says now, not what was pressed.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/mobility/claims/c1"_s), 2);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Klaim sudah diproses"_s);
    EXPECT_TRUE(toasts[0][1].toBool());

    // A failed reload keeps the last reply on screen.
    backend.onJson("GET", u"/mobility/claims/c1"_s, 500, {{"error", "down"}});
    state.load();
    // Waits for the error, not for a reply, as the old reply is there all along.
    ASSERT_EVENTUALLY_TRUE(state.error().isValid());
    EXPECT_TRUE(state.hasReply());
    EXPECT_TRUE(state.canCancel());
}

// --- The privacy sheet.

TEST_F(MobilityClaimsTest, TheReadOnlyPrivacySheetAcceptsOrWithdrawsByTheStoredConsent)
{
    // Stands for the stored consent. It is read at each request, so flipping it changes what the
    // next open() finds.
    bool accepted = false;
    backend.on("GET", u"/mobility/privacy"_s, [&](const auto &, auto r) {
        r.json(200, {{"notice", {{"title", ""}, {"points", {"Satu"}}, {"version", "v3"}}},
                     {"accepted", accepted}});
    });
    Json acceptBody;
    backend.on("POST", u"/mobility/privacy/accept"_s, [&](const auto &request, auto r) {
        acceptBody = request.json();
        r.json(200, {{"ok", true}});
    });
    backend.onJson("POST", u"/mobility/privacy/withdraw"_s, 200, {{"ok", true}});

    // Not accepted yet: the read-only sheet accepts, and stores the notice's version.
    PrivacySheetState sheet;
    QSignalSpy ready(&sheet, &PrivacySheetState::ready);
    QSignalSpy finished(&sheet, &PrivacySheetState::finished);
    QSignalSpy toasts(&sheet, &PrivacySheetState::toast);
    sheet.open(true);
    ASSERT_EVENTUALLY_EQ(ready.size(), 1);
    // The notice came with an empty title, so the sheet uses its own.
    EXPECT_EQ(sheet.title(), u"Privasi lokasi"_s);
    EXPECT_FALSE(sheet.offersWithdraw());
    EXPECT_EQ(sheet.versionLine(),
              u"Versi v3 · dasar: UU No. 27 Tahun 2022 tentang Pelindungan Data Pribadi."_s);
    // 1 accepts. 0 withdraws when the sheet offers it, as it does below once the consent is
    // stored.
    sheet.answer(1);
    ASSERT_EVENTUALLY_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(acceptBody, (Json{{"version", "v3"}}));
    EXPECT_EQ(toasts.value(0).value(0).toString(), u"Persetujuan tersimpan"_s);

    // Accepted, with a trip recorded here: withdrawing is refused on the device.
    accepted = true;
    // The re-attached trip may send points, so their route needs an answer.
    backend.onJson("POST", u"/mobility/trips/t9/points"_s, 200, {{"ok", true}});
    await(TripTracker::instance().resumeFrom({{"id", "t9"}, {"status", "active"}}));
    ASSERT_TRUE(TripTracker::instance().id());
    sheet.open(true);
    ASSERT_EVENTUALLY_EQ(ready.size(), 2);
    EXPECT_TRUE(sheet.offersWithdraw());
    sheet.answer(0);
    ASSERT_EVENTUALLY_EQ(finished.size(), 2);
    // The sheet still finishes, with false, and the consent stays as it was on the server.
    EXPECT_FALSE(finished[1][0].toBool());
    EXPECT_EQ(toasts.last()[0].toString(),
              u"Selesaikan perjalanan aktif sebelum menarik persetujuan."_s);
    EXPECT_EQ(backend.count("POST", u"/mobility/privacy/withdraw"_s), 0);

    // No trip any more: withdrawn.
    await(TripTracker::instance().resumeFrom(nullptr));
    // With the recorder empty the same answer now reaches the server, once.
    sheet.open(true);
    ASSERT_EVENTUALLY_EQ(ready.size(), 3);
    sheet.answer(0);
    ASSERT_EVENTUALLY_EQ(finished.size(), 3);
    EXPECT_EQ(backend.count("POST", u"/mobility/privacy/withdraw"_s), 1);
    EXPECT_EQ(toasts.last()[0].toString(),
              u"Persetujuan ditarik. Perjalanan baru memerlukan persetujuan lagi."_s);
}

} // namespace
} // namespace velto::mobility
