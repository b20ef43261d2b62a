#include "features/mobility/trip_screen.h"

#include "core/platform/geolocation.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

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
        backend.on("GET", u"/mobility/trips/t1"_s, [this](const auto &, auto r) {
            r.json(200, {{"trip", trip}});
        });
        backend.onJson("POST", u"/mobility/trips/t1/points"_s, 200, {{"ok", true}});
    }
    ~TripScreenTest() override
    {
        TripTracker &tracker = TripTracker::instance();
        if (tracker.id())
            await(tracker.resumeFrom(nullptr));
        TripStore::instance().clear();
        TripStore::instance().currentUser = [] { return QString(); };
        core::Geolocation::setInstance(nullptr);
        MobilityApi::setInstance(nullptr);
    }
    static QStringList pillTexts(const QVariantMap &view)
    {
        QStringList out;
        for (const QVariant &p : view.value(u"pills"_s).toList())
            out.append(p.toMap().value(u"text"_s).toString());
        return out;
    }

    MobilityApi api;
    core::FakeGeolocation geo;
    Json trip;
};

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
    EXPECT_EQ(view.value(u"requests"_s).toList().size(), 1);
    ASSERT_EQ(view.value(u"passengers"_s).toList().size(), 1);
    EXPECT_EQ(view.value(u"passengers"_s).toList()[0].toMap().value(u"name"_s), u"Citra"_s);
    EXPECT_EQ(pillTexts(view).first(), u"Merekam"_s);
    EXPECT_EQ(view.value(u"autoPauseText"_s), u"Jeda otomatis: setelah 3 mnt diam"_s);
    // Switched off, the minutes cannot be chosen and the card says so.
    state.setAutoPauseEnabled(false);
    state.setAutoPauseMinutes(5);
    EXPECT_EQ(state.view().value(u"autoPauseText"_s), u"Jeda otomatis: mati"_s);
    EXPECT_EQ(TripTracker::autoPauseMinutes, 3);
    state.setAutoPauseEnabled(true);
    state.setAutoPauseMinutes(5);
    EXPECT_EQ(state.view().value(u"autoPauseText"_s), u"Jeda otomatis: setelah 5 mnt diam"_s);
    TripTracker::instance().setAutoPause(true, 3);

    // Three fixes not yet sent: the backlog pill counts them.
    for (int i = 0; i < 3; ++i) {
        core::GeoPosition p;
        p.latitude = -6.2 + i * 0.0001;
        p.longitude = 106.8;
        p.accuracy = 4.6;
        env.clock.advance(std::chrono::seconds(1));
        p.timestampMs = env.clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
    }
    view = state.view();
    EXPECT_TRUE(pillTexts(view).contains(u"3 titik menunggu sinyal"_s));
    EXPECT_TRUE(pillTexts(view).contains(u"Akurasi ±5 m"_s));

    // A passenger sees no controls and no ride requests.
    trip["viewerRole"] = "passenger";
    trip["live"]["efficiency"] = 0;
    await(TripTracker::instance().resumeFrom(nullptr));
    state.load(true);
    EXPECT_EVENTUALLY_TRUE(!state.view().value(u"controls"_s).toBool());
    view = state.view();
    EXPECT_EQ(view.value(u"estimate"_s), QString());
    EXPECT_TRUE(view.value(u"requests"_s).toList().isEmpty());
}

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
    EXPECT_EQ(expenses[0].toMap().value(u"title"_s), u"Tol · Rp15.000"_s);
    EXPECT_EQ(expenses[1].toMap().value(u"title"_s), u"bensin · —"_s);
    EXPECT_TRUE(expenses[1].toMap().value(u"receipt"_s).toBool());
}

} // namespace
} // namespace velto::mobility
