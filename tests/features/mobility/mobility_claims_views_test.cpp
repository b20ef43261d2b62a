// The hub, the new claim and the claim detail opened by their locations over a fake back-end:
// each loads without a QML warning and shows what a person looks for first. Pictures land in
// VELTO_SCREENSHOT_DIR, dark with VELTO_SHOT_DARK=1 and VELTO_SHOT_WIDTH wide.
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/mobility/mobility_pages.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::mobility {
namespace {

// The answers are registered in the constructor, so a test body only opens a location and looks.
// The API instance, the trip store, the tracker and the palette are process-wide and outlive the
// fixture. The destructor therefore puts them back, or the next test would start with this test's
// user id and a pointer to a dead MobilityApi.
class ClaimsViewTest : public test::ApiTest, public MobilityPages
{
protected:
    ClaimsViewTest() : api(*client)
    {
        allowSlowAnswers();
        (void)core::loadBundledFonts();
        signIn();
        // An unset or non-numeric variable reads as 0, so the light palette applies unless the
        // value is exactly 1.
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        // The instance points at a member of this fixture, which is why the destructor has to set
        // it to null.
        MobilityApi::setInstance(&api);
        TripStore::instance().currentUser = [] { return u"u-ani"_s; };
        // This trip is used in both the trips list and the claim detail. The button text in the
        // new claim test rests on it: one trip with a total of 13000 gives "1 perjalanan ·
        // Rp13.000".
        const Json trip = {{"id", "t1"},
                           {"purpose", "Survei gudang Bekasi"},
                           {"startedAt", "2026-12-02T02:00:00Z"},
                           {"role", "driver"},
                           {"status", "completed"},
                           {"distanceM", 10800},
                           {"from", {{"label", "Kantor"}}},
                           {"to", {{"label", "Bekasi"}}},
                           {"cost", {{"total", 13000}}}};
        // The hub test reads these values back as text: 2400 metres become "2,40 km", two ride
        // requests become "2 minta nebeng", and one unclaimed trip costing 13000 fills the "belum
        // diklaim" line. Consent that is not accepted goes with the visible privacy banner.
        backend.onJson("GET", u"/mobility/overview"_s, 200,
                       {{"activeTrip",
                         {{"id", "t9"},
                          {"status", "active"},
                          {"purpose", "Antar dokumen"},
                          {"distanceM", 2400}}},
                        {"rideRequests", 2},
                        {"month", {{"trips", 5}, {"distance", 61000}, {"cost", 98000}}},
                        {"unclaimed", {{"n", 1}, {"cost", 13000}}},
                        {"consent", {{"accepted", false}}},
                        {"pendingApprovals", 1}});
        backend.onJson("GET", u"/mobility/trips"_s, 200, {{"trips", {trip}}});
        // Json::array() is spelled out because empty braces would not give an empty JSON array.
        backend.onJson("GET", u"/mobility/vehicles"_s, 200, {{"vehicles", Json::array()}});
        // The extra pair of braces makes claims an array holding one object instead of the object
        // itself.
        backend.onJson("GET", u"/mobility/claims"_s, 200,
                       {{"claims",
                         {{{"id", "c7"},
                           {"title", "Klaim pemasaran Bekasi"},
                           {"user", {{"name", "Ayu Lestari"}}},
                           {"tripCount", 1},
                           {"distanceM", 21800},
                           {"amount", 35167},
                           {"status", "pending_leader"}}}}});
        backend.onJson("GET", u"/mobility/fuel-prices"_s, 200,
                       {{"province", "DKI Jakarta"},
                        {"prices",
                         {{{"fuel", "pertalite"},
                           {"label", "Pertalite"},
                           {"price", 10000},
                           {"source", "pertamina"},
                           {"effectiveDate", "2026-12-01"}}}}});
        // The leaderReview right goes with the Setujui and Tolak buttons in the detail test, and
        // the amount 35167 with "Rp35.167".
        backend.onJson("GET", u"/mobility/claims/c7"_s, 200,
                       {{"claim",
                         {{"title", "Klaim pemasaran Bekasi"},
                          {"status", "pending_leader"},
                          {"user", {{"name", "Ayu Lestari"}}},
                          {"period", {{"from", "2026-12-02"}, {"to", "2026-12-02"}}},
                          {"amount", 35167},
                          {"tripCount", 1},
                          {"distanceM", 21800},
                          {"approver", {{"name", "Dewi Contoh"}}},
                          {"centerError", ""}}},
                        {"can", {{"leaderReview", true}}},
                        {"trips", {trip}},
                        {"viewerRole", "leader"}});
    }
    // Warnings are checked after the test body, so those raised at any point while the page was
    // open count.
    ~ClaimsViewTest() override
    {
        // Still null when a test ended before it opened a page.
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        // The page goes first, while the store, the tracker and the API are still in place.
        qml.reset();
        TripTracker &tracker = TripTracker::instance();
        // The hub's answer carries an open trip, so the tracker may hold an id by now. The call is
        // awaited so that it finishes before the API instance is taken away below.
        if (tracker.id())
            test::await(tracker.resumeFrom(nullptr));
        TripStore::instance().clear();
        TripStore::instance().currentUser = [] { return QString(); };
        MobilityApi::setInstance(nullptr);
        core::VeltoColors::use(false);
    }

    // The client is inherited, so it exists before this member is built and outlives it.
    MobilityApi api;
};

TEST_F(ClaimsViewTest, TheHubShowsTheBannerTheOpenTripTheMonthAndTheReviewTab)
{
    open(u"/mobility"_s, 1100);
    // ASSERT ends the test when the page never came up; a failing EXPECT further down lets the
    // remaining checks run.
    ASSERT_NE(showing(u"Riwayat perjalanan"_s), nullptr);
    EXPECT_NE(showing(u"Perjalanan berlangsung"_s), nullptr);
    EXPECT_NE(showing(u"2 minta nebeng"_s), nullptr);
    EXPECT_NE(showing(u"2,40 km"_s), nullptr);
    EXPECT_NE(showing(u"Antar dokumen"_s), nullptr);
    EXPECT_NE(showing(u"1 perjalanan belum diklaim · Rp13.000"_s), nullptr);
    EXPECT_NE(showing(u"Survei gudang Bekasi"_s), nullptr);
    EXPECT_NE(qml->item(u"privacyBanner"_s), nullptr);
    EXPECT_TRUE(qml->item(u"privacyBanner"_s)->isVisible());
    EXPECT_NE(showing(u"Tinjau (1)"_s), nullptr);
    // An open trip on the server hides the start button.
    EXPECT_FALSE(qml->item(u"startTripButton"_s)->isVisible());
    qml->keepScreenshot(u"mobility-hub-view"_s);
}

TEST_F(ClaimsViewTest, TheNewClaimTicksTheClaimableTripAndCountsIt)
{
    open(u"/mobility/claims/new"_s, 1100);
    ASSERT_NE(showing(u"Pilih perjalanan"_s), nullptr);
    EXPECT_NE(showing(u"Atasan penyetuju (opsional)"_s), nullptr);
    // Nothing is clicked before this, so the text shows that the trip starts out ticked.
    EXPECT_EQ(qml->text(u"submitClaim"_s), u"Ajukan 1 perjalanan · Rp13.000"_s);
    qml->keepScreenshot(u"mobility-claim-new-view"_s);
}

TEST_F(ClaimsViewTest, TheClaimDetailOffersTheSuperiorsDecisionAndNotesTheLoggedAccess)
{
    open(u"/mobility/claims/c7"_s, 1100);
    ASSERT_NE(showing(u"Klaim pemasaran Bekasi"_s), nullptr);
    EXPECT_NE(showing(u"Setujui"_s), nullptr);
    EXPECT_NE(showing(u"Tolak"_s), nullptr);
    EXPECT_EQ(qml->text(u"claimAmount"_s), u"Rp35.167"_s);
    EXPECT_EQ(
        qml->text(u"accessNote"_s),
        u"Anda melihat data lokasi orang lain untuk keperluan persetujuan; akses ini tercatat."_s);
    // Absence is checked after the other texts were found, since a button missing from a page that
    // has not loaded proves nothing.
    EXPECT_EQ(shownNow(u"Kirim ulang ke Center"_s), nullptr);
    qml->keepScreenshot(u"mobility-claim-detail-view"_s);
}

} // namespace
} // namespace velto::mobility
