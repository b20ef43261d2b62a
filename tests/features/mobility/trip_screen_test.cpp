/*
 * Checks what the trip screen's state object shows and does for a trip as the backend returns it.
 * A test fills a JSON trip, gives its id to a TripScreenState and waits for the asynchronous load,
 * then reads the view map, the menu, the toasts and the requests the fake backend counted. The
 * trip has to be filled before setTripId(), because that call starts the load. The recorder, the
 * trip store, the API facade and the location source are shared by the whole process, so the
 * fixture sets them up before a test and undoes it afterwards. Texts are compared as the user
 * reads them, in Indonesian with a decimal comma.
 */
#include "features/mobility/trip_screen.h"

#include "core/platform/geolocation.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/image_bytes.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

// Signs in and serves one trip, t1, from the trip member. The recorder can run for real here:
// location is granted, a user is set and the upload of points is answered, so loading an owner's
// live trip starts a recording unless a test denies location first.
class TripScreenTest : public velto::test::ApiTest
{
protected:
    TripScreenTest() : api(*client)
    {
        signIn();
        MobilityApi::setInstance(&api);
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        TripStore::instance().currentUser = [] { return u"u-ani"_s; };
        // The handler reads trip when a request arrives, not when it is registered. A test can
        // therefore change the member and reload to play a change made on the server.
        backend.on("GET", u"/mobility/trips/t1"_s, [this](const auto &, auto r) {
            r.json(200, {{"trip", trip}});
        });
        // A recorded trip may send its fixes at any time during a test; this answer lets such an
        // upload succeed.
        backend.onJson("POST", u"/mobility/trips/t1/points"_s, 200, {{"ok", true}});
    }
    ~TripScreenTest() override
    {
        // The recorder outlives the fixture, so a trip still held here would be found by the next
        // test, and those that expect no recorded id would fail. resumeFrom(nullptr) makes it let
        // go, and it is awaited while the API, the location source and the user are still in
        // place.
        TripTracker &tracker = TripTracker::instance();
        if (tracker.id())
            await(tracker.resumeFrom(nullptr));
        // The store is emptied while the test's user is still set; only then does currentUser go
        // back to an empty name.
        TripStore::instance().clear();
        TripStore::instance().currentUser = [] { return QString(); };
        // Both instances point at members of this fixture, so they must be unset before those
        // members are destroyed.
        core::Geolocation::setInstance(nullptr);
        MobilityApi::setInstance(nullptr);
    }
    // Takes the texts from the pills of a view, in the order shown, so that tests can compare the
    // whole row or look for one pill.
    static QStringList pillTexts(const QVariantMap &view)
    {
        QStringList out;
        for (const QVariant &p : view.value(u"pills"_s).toList())
            out.append(p.toMap().value(u"text"_s).toString());
        return out;
    }

    MobilityApi api;
    core::FakeGeolocation geo;
    // The trip as the server holds it now. It starts as null, so each test assigns it before
    // loading.
    Json trip;
};

// Covers the live view from both sides: first as the owner whose device records, then as a
// passenger of the same trip. The estimate follows from the live figures: 25000 m is 25 km, 25 /
// 12.5 gives 2 litres, and 2 × 10000 gives Rp20.000.
TEST_F(TripScreenTest, TheOwnersLiveTripIsRecordedHereAndShowsTheRecordersFigures)
{
    trip = {{"id", "t1"},
            {"status", "active"},
            {"viewerRole", "owner"},
            {"purpose", "Survei"},
            {"live", {{"distanceM", 25000}, {"efficiency", 12.5}, {"price", 10000}}},
            {"passengers",
             {{{"sub", "s1"}, {"name", "Budi"}, {"status", "requested"}},
              {{"sub", "s2"}, {"name", "Citra"}, {"status", "joined"}}}}};
    TripScreenState state;
    state.setTripId(u"t1"_s);
    // Opening the owner's live trip makes this device record it.
    ASSERT_EVENTUALLY_EQ(TripTracker::instance().id(), u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(state.loaded());
    QVariantMap view = state.view();
    EXPECT_EQ(view.value(u"title"_s), u"Perjalanan berlangsung"_s);
    EXPECT_EQ(view.value(u"distance"_s), u"25,00 km"_s);
    EXPECT_EQ(view.value(u"estimate"_s), u"≈ Rp20.000"_s);
    EXPECT_TRUE(view.value(u"controls"_s).toBool());
    EXPECT_FALSE(view.value(u"notHere"_s).toBool());
    // Budi's status is "requested", so he counts as a ride request and not as a passenger; Citra,
    // who joined, is the one passenger listed.
    EXPECT_EQ(view.value(u"requests"_s).toList().size(), 1);
    ASSERT_EQ(view.value(u"passengers"_s).toList().size(), 1);
    EXPECT_EQ(view.value(u"passengers"_s).toList()[0].toMap().value(u"name"_s), u"Citra"_s);
    EXPECT_EQ(pillTexts(view).first(), u"Merekam"_s);
    EXPECT_EQ(view.value(u"autoPauseText"_s), u"Jeda otomatis: setelah 3 mnt diam"_s);
    // Switched off, the minutes cannot be chosen and the card says so.
    state.setAutoPauseEnabled(false);
    // This call comes while auto-pause is off and must be ignored: the 3 minutes read below are
    // still the old setting, not the 5 asked for here.
    state.setAutoPauseMinutes(5);
    EXPECT_EQ(state.view().value(u"autoPauseText"_s), u"Jeda otomatis: mati"_s);
    EXPECT_EQ(TripTracker::autoPauseMinutes, 3);
    state.setAutoPauseEnabled(true);
    state.setAutoPauseMinutes(5);
    EXPECT_EQ(state.view().value(u"autoPauseText"_s), u"Jeda otomatis: setelah 5 mnt diam"_s);
    // The minutes are a static member of the recorder and would carry over to later tests, so the
    // 3 that this test expects at its start are put back.
    TripTracker::instance().setAutoPause(true, 3);

    // Three fixes not yet sent: the backlog pill counts them.
    for (int i = 0; i < 3; ++i) {
        core::GeoPosition p;
        p.latitude = -6.2 + i * 0.0001;
        p.longitude = 106.8;
        p.accuracy = 4.6;
        // The clock moves before each fix, so the three carry different times, one second apart.
        // Each also lies 0.0001 degrees of latitude, about 11 m, from the one before.
        env.clock.advance(std::chrono::seconds(1));
        p.timestampMs = env.clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
    }
    view = state.view();
    EXPECT_TRUE(pillTexts(view).contains(u"3 titik menunggu sinyal"_s));
    // The accuracy of 4.6 m is rounded to whole metres for the pill.
    EXPECT_TRUE(pillTexts(view).contains(u"Akurasi ±5 m"_s));

    // A passenger sees no controls and no ride requests.
    trip["viewerRole"] = "passenger";
    // An efficiency of 0 cannot be divided by, so the estimate must come out empty instead of as a
    // price.
    trip["live"]["efficiency"] = 0;
    // The device stops recording before the reload, so the screen no longer has a recorder of its
    // own to show and follows the server's passenger role.
    await(TripTracker::instance().resumeFrom(nullptr));
    state.load(true);
    // The reload is asynchronous. Once the controls are gone the new trip has been applied, and
    // the checks after this one can read the view directly.
    EXPECT_EVENTUALLY_TRUE(!state.view().value(u"controls"_s).toBool());
    view = state.view();
    EXPECT_EQ(view.value(u"estimate"_s), QString());
    EXPECT_TRUE(view.value(u"requests"_s).toList().isEmpty());
}

// Follows a completed trip from raw figures to text. The fuel cost in the data agrees with the
// formula shown: 23.4 km / 12.5 km/L is 1.872 L, times 10000 is 18720. The 3725 s of movement are
// 1 hour, 2 minutes and 5 seconds, shown as "1 j 2 mnt" with the seconds dropped. The empty
// effective date becomes a dash.
TEST_F(TripScreenTest, TheFinishedRecordNamesItsSourcesAndItsFormula)
{
    trip = {{"id", "t1"},
            {"status", "completed"},
            {"viewerRole", "passenger"},
            {"purpose", "Survei"},
            {"user", {{"name", "Dewi"}}},
            {"distanceM", 23400},
            {"distanceSource", "matched"},
            {"stats",
             {{"distanceNote", "dicocokkan"},
              {"gpsDistanceM", 24000},
              {"movingS", 3725},
              {"stoppedS", 0}}},
            {"pricing",
             {{"efficiency", 12.5},
              {"unit", "L"},
              {"efficiencySource", "learned"},
              {"price", 10000},
              {"fuelLabel", "Pertalite"},
              {"source", "spbu"},
              {"province", "Jawa Barat"},
              {"effectiveDate", ""}}},
            {"cost", {{"fuel", 18720}, {"total", 18720}}},
            {"vehicle", {{"plate", "B 1 AA"}, {"label", "Avanza"}}},
            {"claimId", "c9"},
            {"mocked", true},
            {"pauses", {{{"from", 1000}, {"to", 500}, {"kind", "auto"}}}},
            {"expenses",
             {{{"id", "e1"}, {"kind", "tol"}, {"amount", 15000.4}},
              {{"id", "e2"}, {"kind", "bensin"}, {"has_receipt", true}}}}};
    TripScreenState state;
    state.setTripId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(state.loaded());
    // Location is granted, so it is the trip that keeps the recorder idle: it is completed and
    // seen by a passenger.
    EXPECT_FALSE(TripTracker::instance().id());
    const QVariantMap view = state.view();
    EXPECT_EQ(view.value(u"title"_s), u"Rincian perjalanan"_s);
    EXPECT_EQ(view.value(u"distance"_s), u"23,40 km"_s);
    EXPECT_EQ(view.value(u"driver"_s), u"Pengemudi: Dewi"_s);
    EXPECT_EQ(view.value(u"source"_s), u"GPS dicocokkan ke jalan — dicocokkan"_s);
    EXPECT_EQ(pillTexts(view), (QStringList{u"GPS 24,0 km"_s, u"Bergerak 1 j 2 mnt"_s,
                                            u"Berhenti 0 mnt"_s, u"Lokasi tiruan terdeteksi"_s}));
    EXPECT_EQ(view.value(u"formula"_s),
              u"23,40 km ÷ 12.5 km/L (dari catatan isi BBM) × Rp10.000/L Pertalite"_s);
    EXPECT_EQ(view.value(u"price"_s), u"Harga: spbu · Jawa Barat · berlaku —"_s);
    EXPECT_EQ(view.value(u"vehicle"_s), u"B 1 AA · Avanza"_s);
    // The trip already has a claim and the viewer is a passenger, so neither a new claim nor a
    // change of costs is offered.
    EXPECT_FALSE(view.value(u"canClaim"_s).toBool());
    EXPECT_FALSE(view.value(u"costsEditable"_s).toBool());
    EXPECT_TRUE(view.value(u"passenger"_s).toBool());
    EXPECT_FALSE(view.value(u"controls"_s).toBool());
    // A pause that ends before it starts lasts 0 minutes.
    const QVariantMap pause = view.value(u"pauses"_s).toList().constFirst().toMap();
    EXPECT_TRUE(pause.value(u"title"_s).toString().endsWith(u" · 0 mnt"_s));
    EXPECT_EQ(pause.value(u"subtitle"_s), u"Jeda otomatis (diam) — tidak dihitung"_s);
    const QVariantList expenses = state.expenseRows();
    ASSERT_EQ(expenses.size(), 2);
    // The amount of 15000.4 is shown in whole rupiah. The kind "tol" has a label of its own, while
    // "bensin" below is shown as the server sent it, with a dash for its missing amount.
    EXPECT_EQ(expenses[0].toMap().value(u"title"_s), u"Tol · Rp15.000"_s);
    EXPECT_EQ(expenses[1].toMap().value(u"title"_s), u"bensin · —"_s);
    EXPECT_TRUE(expenses[1].toMap().value(u"receipt"_s).toBool());
}

// Returns the menu's entry ids in menu order; comparing them with a list therefore checks the
// order as well as the choice.
QStringList menuIds(const TripScreenState &state)
{
    QStringList out;
    for (const QVariant &entry : state.menuEntries())
        out.append(entry.toMap().value(u"id"_s).toString());
    return out;
}

TEST_F(TripScreenTest, TheMenuOffersWhatTheTripsStateAllows)
{
    // One trip and the menu it must give. The rows show that canEdit adds the purpose entry to a
    // live trip, that a manual distance adds "auto" to a completed one, and that a passenger gets
    // no entries even with canEdit set.
    struct Case
    {
        const char *status;
        const char *role;
        bool canEdit;
        const char *source;
        QStringList ids;
    };
    const Case cases[] = {
        {"active", "owner", false, "gps", {u"cancel"_s}},
        {"paused", "owner", true, "gps", {u"cancel"_s, u"purpose"_s}},
        {"completed",
         "owner",
         true,
         "gps",
         {u"distance"_s, u"recompute"_s, u"purpose"_s, u"delete"_s}},
        {"completed",
         "owner",
         true,
         "manual",
         {u"distance"_s, u"auto"_s, u"recompute"_s, u"purpose"_s, u"delete"_s}},
        {"cancelled", "owner", false, "gps", {}},
        {"completed", "passenger", true, "gps", {}},
    };
    // With location granted, the owner's active trip would be recorded by this device, as the live
    // trip test shows. These rows are about the menu alone, so location is denied before the first
    // load.
    geo.state = core::Geolocation::Permission::Denied;
    for (const Case &c : cases) {
        trip = {{"id", "t1"},
                {"status", c.status},
                {"viewerRole", c.role},
                {"canEdit", c.canEdit},
                {"distanceSource", c.source}};
        // A new state for each row starts without a trip, so loaded() below can only become true
        // through this row's answer.
        TripScreenState state;
        state.setTripId(u"t1"_s);
        ASSERT_EVENTUALLY_TRUE(state.loaded());
        EXPECT_EQ(menuIds(state), c.ids) << c.status << " " << c.role << " " << c.source;
    }
}

TEST_F(TripScreenTest, TheDistanceCorrectionTakesADecimalCommaAndRefusesWhatIsNoNumber)
{
    trip = {{"id", "t1"}, {"status", "completed"}, {"viewerRole", "owner"}, {"canEdit", true}};
    Json patched;
    backend.on("PATCH", u"/mobility/trips/t1"_s, [&](const auto &request, auto r) {
        patched = request.json();
        // The answer is a changed copy. GET goes on serving trip, which has no manual distance
        // until the test sets its source further down.
        Json changed = trip;
        changed["distanceM"] = 23400;
        changed["distanceSource"] = "manual";
        r.json(200, {{"trip", changed}});
    });
    TripScreenState state;
    QSignalSpy toasts(&state, &TripScreenState::toast);
    state.setTripId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(state.loaded());
    // Without a distance the prompt starts at nought.
    EXPECT_EQ(state.view().value(u"distanceInitial"_s), u"0.0"_s);

    state.correctDistance(u"dua puluh"_s, u"odometer mobil"_s);
    // Empty text is no number either, so it gets a toast of its own, like the words before it.
    // Both toasts must be out before the count of PATCH requests, still 0, means anything.
    state.correctDistance(u""_s, u"odometer mobil"_s);
    EXPECT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[0][0], u"Jarak harus berupa angka."_s);
    EXPECT_EQ(backend.count("PATCH", u"/mobility/trips/t1"_s), 0);

    state.correctDistance(u"23,4"_s, u"GPS mati di terowongan"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("PATCH", u"/mobility/trips/t1"_s), 1);
    // The whole body is compared, so an extra field would fail here. The comma text "23,4" is sent
    // as the number 23.4, in kilometres although the trip holds metres.
    EXPECT_EQ(patched, (Json{{"distance_km", 23.4}, {"distance_note", "GPS mati di terowongan"}}));
    EXPECT_EVENTUALLY_EQ(toasts.size(), 3);
    EXPECT_EQ(toasts[2][0], u"Jarak dikoreksi"_s);
    // The second argument of a toast tells whether it reports an error: false here, true for the
    // refused deletion in a later test.
    EXPECT_EQ(toasts[2][1], false);
    // The menu then offers the automatic distance again, which sends a null distance.
    trip["distanceSource"] = "manual";
    EXPECT_EVENTUALLY_TRUE(menuIds(state).contains(u"auto"_s));
    state.restoreAutomaticDistance();
    ASSERT_EVENTUALLY_EQ(backend.count("PATCH", u"/mobility/trips/t1"_s), 2);
    // The null has to be in the body: it asks the server to drop the manual distance, which a
    // missing field would not say. No note goes with it.
    EXPECT_EQ(patched, (Json{{"distance_km", nullptr}}));
}

TEST_F(TripScreenTest, AFailedFirstLoadShowsTheErrorAndAFailedReloadKeepsTheTrip)
{
    // Switches the server between failing and answering. The handler holds it by reference, so a
    // new value counts from the next request on.
    bool failing = true;
    backend.on("GET", u"/mobility/trips/t1"_s, [&](const auto &, auto r) {
        if (failing)
            return r.json(500, {{"error", "Server sedang sibuk"}});
        r.json(200, {{"trip", trip}});
    });
    trip = {{"id", "t1"}, {"status", "completed"}, {"viewerRole", "owner"}};
    TripScreenState state;
    state.setTripId(u"t1"_s);
    // Nothing was loaded yet, so the error is all the screen has to show; loaded() stays false and
    // the refresh must have ended.
    ASSERT_EVENTUALLY_TRUE(!state.error().isEmpty());
    EXPECT_FALSE(state.loaded());
    EXPECT_FALSE(state.refreshing());

    failing = false;
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.loaded());
    EXPECT_TRUE(state.error().isEmpty());
    failing = true;
    state.load();
    EXPECT_EVENTUALLY_TRUE(!state.refreshing());
    EXPECT_TRUE(state.loaded());
    // With a trip on screen, a failed reload leaves error() empty, so the error does not take the
    // place of the trip the user is reading.
    EXPECT_TRUE(state.error().isEmpty());
    EXPECT_EQ(state.view().value(u"title"_s), u"Rincian perjalanan"_s);
}

// The expense id "e/1" holds a slash, which must be sent as %2F; unescaped it would split the path
// and match none of these handlers. The null claimId counts as no claim, so the costs can still be
// edited.
TEST_F(TripScreenTest, CostsAreDeletedAndReceiptsShownAsPicturesOrNotedAsDocuments)
{
    trip = {{"id", "t1"},
            {"status", "completed"},
            {"viewerRole", "owner"},
            {"claimId", nullptr},
            {"expenses", {{{"id", "e/1"}, {"kind", "tol"}, {"amount", 15000}}}}};
    const QByteArray png = velto::test::solidImageBytes(4, 3, Qt::red);
    backend.on("GET", u"/mobility/trips/t1/expenses/e%2F1/receipt"_s,
               [&](const auto &, auto r) { r.bytes(200, png, "image/png"); });
    backend.on("GET", u"/mobility/trips/t1/expenses/e2/receipt"_s,
               [](const auto &, auto r) { r.bytes(200, "%PDF-1.4 struk", "application/pdf"); });
    backend.on("DELETE", u"/mobility/trips/t1/expenses/e%2F1"_s, [&](const auto &, auto r) {
        // Only this copy loses the expense. GET still serves it from trip, so the empty list
        // awaited below can come only from the answer to DELETE.
        Json left = trip;
        left["expenses"] = Json::array();
        r.json(200, {{"trip", left}});
    });
    TripScreenState state;
    QSignalSpy ready(&state, &TripScreenState::receiptReady);
    state.setTripId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(state.loaded());
    EXPECT_TRUE(state.view().value(u"costsEditable"_s).toBool());

    state.showReceipt(u"e/1"_s);
    ASSERT_EVENTUALLY_EQ(ready.size(), 1);
    EXPECT_TRUE(state.receiptSource().startsWith(u"data:image/png;base64,"_s));
    state.showReceipt(u"e2"_s);
    ASSERT_EVENTUALLY_EQ(ready.size(), 2);
    // A PDF cannot be shown as a picture, so receiptReady is emitted with an empty source. This
    // also shows that the PNG loaded before it does not stay behind.
    EXPECT_EQ(state.receiptSource(), QString());

    // The trip the server returns stands at once, before the quiet reload.
    state.deleteExpense(u"e/1"_s);
    ASSERT_EVENTUALLY_TRUE(state.expenseRows().isEmpty());
    EXPECT_EQ(backend.count("DELETE", u"/mobility/trips/t1/expenses/e%2F1"_s), 1);
}

// Runs a refused deletion, a leave and a cancellation in turn. The refusal comes first, while no
// close request has been made, so a count of 0 shows that a failure keeps the screen open and
// passes on the server's own message.
TEST_F(TripScreenTest, LeavingDeletingAndCancellingCloseTheScreenOnlyOnSuccess)
{
    trip = {{"id", "t1"}, {"status", "completed"}, {"viewerRole", "passenger"}};
    backend.onJson("POST", u"/mobility/trips/t1/leave"_s, 200, {{"ok", true}});
    backend.onJson("DELETE", u"/mobility/trips/t1"_s, 403, {{"error", "Tidak boleh"}});
    TripScreenState state;
    QSignalSpy closing(&state, &TripScreenState::closeRequested);
    QSignalSpy toasts(&state, &TripScreenState::toast);
    state.setTripId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(state.loaded());

    state.deleteTrip();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Tidak boleh"_s);
    EXPECT_EQ(toasts[0][1], true);
    EXPECT_EQ(closing.size(), 0);

    state.leave();
    ASSERT_EVENTUALLY_EQ(closing.size(), 1);
    EXPECT_EQ(toasts.last()[0], u"Anda keluar dari perjalanan"_s);

    // A live trip this device records is cancelled through the recorder, which then stops.
    trip = {{"id", "t1"}, {"status", "active"}, {"viewerRole", "owner"}, {"live", Json::object()}};
    backend.onJson("POST", u"/mobility/trips/t1/cancel"_s, 200, {{"ok", true}});
    // A second state opens the same id with its own spy, so the close request of leaving is not
    // counted as that of cancelling.
    TripScreenState live;
    QSignalSpy liveClosing(&live, &TripScreenState::closeRequested);
    live.setTripId(u"t1"_s);
    // The recorder must hold the trip before cancelTrip() is called; otherwise the cancellation
    // would not be tested on a trip this device records.
    ASSERT_EVENTUALLY_EQ(TripTracker::instance().id(), u"t1"_s);
    live.cancelTrip();
    ASSERT_EVENTUALLY_EQ(liveClosing.size(), 1);
    EXPECT_FALSE(TripTracker::instance().id());
    EXPECT_EQ(backend.count("POST", u"/mobility/trips/t1/cancel"_s), 1);
}

// The passenger id "s 1" holds a space, so both answers must reach a path with %20 in it.
TEST_F(TripScreenTest, ARideRequestAcceptedOrDeclinedReloadsTheTrip)
{
    trip = {{"id", "t1"},
            {"status", "active"},
            {"viewerRole", "owner"},
            {"live", Json::object()},
            {"passengers", {{{"sub", "s 1"}, {"name", "Budi"}, {"status", "requested"}}}}};
    backend.onJson("POST", u"/mobility/trips/t1/passengers/s%201/accept"_s, 200, {{"ok", true}});
    backend.onJson("POST", u"/mobility/trips/t1/passengers/s%201/decline"_s, 200, {{"ok", true}});
    TripScreenState state;
    QSignalSpy toasts(&state, &TripScreenState::toast);
    state.setTripId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(state.loaded());
    // The baseline is taken after the first load. Each answer must then add exactly one GET: loads
    // + 1 after accepting, loads + 2 after declining.
    const int loads = backend.count("GET", u"/mobility/trips/t1"_s);
    state.answerRide(u"s 1"_s, true);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/mobility/trips/t1"_s), loads + 1);
    EXPECT_EQ(toasts.last()[0], u"Penumpang ditambahkan"_s);
    const qsizetype shown = toasts.size();
    state.answerRide(u"s 1"_s, false);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/mobility/trips/t1"_s), loads + 2);
    EXPECT_EQ(backend.count("POST", u"/mobility/trips/t1/passengers/s%201/decline"_s), 1);
    // Declining says nothing.
    EXPECT_EQ(toasts.size(), shown);
}

// Loads the same trip twice, first with its points purged and a cost of nought, then with neither.
// The purge note shows the day of the server's time stamp, 4 March 2026, and the distance stays
// although the points are gone.
TEST_F(TripScreenTest, AFinishedTripWhosePointsWerePurgedShowsTheNoteInsteadOfTheRoute)
{
    trip = {{"id", "t1"},
            {"status", "completed"},
            {"viewerRole", "owner"},
            {"geometry", {{106.8, -6.2}, {106.81, -6.21}}},
            {"stats", {{"pointsPurgedAt", "2026-03-04T12:00:00Z"}}},
            {"distanceM", 5000},
            {"cost", {{"total", 0}}}};
    TripScreenState state;
    state.setTripId(u"t1"_s);
    ASSERT_EVENTUALLY_TRUE(state.loaded());
    QVariantMap view = state.view();
    EXPECT_TRUE(view.value(u"purged"_s).toBool());
    EXPECT_EQ(view.value(u"purgeText"_s),
              u"Titik lokasi dihapus otomatis setelah masa retensi (4 Mar 2026). Ringkasan "
              u"jarak & biaya tetap tersimpan."_s);
    EXPECT_EQ(view.value(u"distance"_s), u"5,00 km"_s);
    // A total of nought offers no claim.
    EXPECT_FALSE(view.value(u"canClaim"_s).toBool());

    trip["stats"] = Json::object();
    trip["cost"]["total"] = 1200;
    // The second stop has text for its longitude and must be left out, not shown at a wrong place.
    // The stop that remains is given as longitude, then latitude, the order the geometry uses too.
    trip["stops"] = {{{"lng", 106.9}, {"lat", -6.3}}, {{"lng", "x"}, {"lat", -6.3}}};
    state.load(true);
    // canClaim turns true only with the new cost of 1200, so waiting for it also makes sure that
    // the reload has been applied before the view is read again.
    EXPECT_EVENTUALLY_TRUE(state.view().value(u"canClaim"_s).toBool());
    view = state.view();
    EXPECT_FALSE(view.value(u"purged"_s).toBool());
    EXPECT_EQ(view.value(u"routeTrack"_s).toList().size(), 2);
    EXPECT_EQ(view.value(u"routeStops"_s).toList(),
              (QVariantList{QVariant(QVariantList{106.9, -6.3})}));
}

TEST_F(TripScreenTest, OnlyActiveAndPausedTripsAreLive)
{
    // Any other status, a server's "recording" among them, is a trip that ended: the owner sees
    // its record and this device does not start recording it.
    for (const char *status : {"recording", "completed", "cancelled", "queued"}) {
        SCOPED_TRACE(status);
        trip = {{"id", "t1"},
                {"status", status},
                {"viewerRole", "owner"},
                {"canEdit", true},
                {"distanceM", 5000}};
        TripScreenState state;
        state.setTripId(u"t1"_s);
        ASSERT_EVENTUALLY_TRUE(state.loaded());
        EXPECT_EQ(state.view().value(u"title"_s), u"Rincian perjalanan"_s);
        EXPECT_FALSE(state.view().value(u"controls"_s).toBool());
        // The fixture grants location and the viewer is the owner, so the status alone is what
        // keeps the device from recording.
        EXPECT_FALSE(TripTracker::instance().id());
    }
}

// An ended trip's header names its state as the trip lists do: a claimed trip is not merely
// done, and a cancelled one is not done at all.
TEST_F(TripScreenTest, AnEndedTripsStateReadsAsInTheTripList)
{
    // The fields that set one ended trip apart, and the label its status pill must carry. A claim
    // takes precedence over "completed", and a status without a label of its own, such as
    // "queued", is shown as it came.
    struct Case
    {
        Json extra;
        const char *label;
    };
    const Case cases[] = {
        {{{"status", "completed"}}, "Selesai"},
        {{{"status", "completed"}, {"claimId", "c7"}}, "Diklaim"},
        {{{"status", "cancelled"}}, "Dibatalkan"},
        {{{"status", "queued"}}, "queued"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        trip = {{"id", "t1"}, {"viewerRole", "owner"}, {"distanceM", 5000}};
        // Merges the row's fields into the common trip; a key in both would take the row's value.
        trip.update(c.extra);
        TripScreenState state;
        state.setTripId(u"t1"_s);
        ASSERT_EVENTUALLY_TRUE(state.loaded());
        EXPECT_EQ(state.view().value(u"statusPill"_s).toMap().value(u"label"_s).toString(),
                  QString::fromUtf8(c.label));
    }
}

} // namespace
} // namespace velto::mobility
