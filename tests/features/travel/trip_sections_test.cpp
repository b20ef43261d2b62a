/*
 * Drives the check-in, safety and plan states of a trip page against a fake back-end and a fake
 * position source. A fixture test first calls show(), which registers the trip bundle as the
 * server's answer and waits until the page holds it; the three section states then read that one
 * shared page. Actions go out as requests, and the tests judge them by the recorded requests, the
 * collected toasts and the page's busy flag. Answers come asynchronously, so a check on a result
 * first waits for a toast, a ping or a request count. Two plain tests call static functions
 * directly and need no fixture.
 */
#include "features/travel/trip_checkin_state.h"
#include "features/travel/trip_plan_state.h"
#include "features/travel/trip_safety_state.h"

#include "core/platform/geolocation.h"
#include "features/center/core/center_api.h"
#include "features/travel/live_trip_sharer.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_detail_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QFile>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::travel {
namespace {

// Must name the same id that show() writes into the bundle, since the routes for this trip are
// built by appending to it.
const QString kTrip = u"/center/api/v1/hris/business-trips/7"_s;

// Without a distance the key is left out altogether instead of being sent as null; that is how a
// destination without coordinates looks to the code under test. The accuracy of 8.6 is there to
// show rounding (±9 m), and the empty created_at to show the "—" that replaces a time.
Json checkin(std::optional<double> distance, bool within)
{
    Json c = {{"latitude", -6.99}, {"longitude", 110.42},        {"within_radius", within},
              {"accuracy_m", 8.6}, {"user_name", "Dewi Contoh"}, {"created_at", ""}};
    if (distance)
        c["distance_m"] = *distance;
    return c;
}

// Puts one page state and the three section states that hang on it on top of a signed-in client.
// The sections share the page's trip, pings, busy flag and toasts, so an action in one section can
// be checked through the page.
class TripSectionsTest : public velto::test::ApiTest
{
protected:
    // Leaves user 101 signed in with a granted, genuine position and answers ready for pings. No
    // trip is loaded yet; each test does that through show().
    TripSectionsTest()
        : center(*client), api(center), sharer(api), page(api), place(api), safety(api, sharer),
          plan(api, center)
    {
        signIn();
        geo.state = core::Geolocation::Permission::Granted;
        core::GeoPosition fix;
        fix.latitude = -6.9932;
        fix.longitude = 110.4203;
        fix.accuracy = 9;
        // Tests change this copy in place, or reset it, to stand for a mocked or a missing
        // position.
        geo.current = fix;
        // The position source is one pointer for the whole process, so the fake has to be put
        // there before a test asks for a position.
        core::Geolocation::setInstance(&geo);
        // Toasts are kept in the order they arrive; tests wait for the list to reach a size and
        // then compare text and error flag together.
        QObject::connect(&page, &TripDetailScreenState::toast,
                         [this](const QString &text, bool bad) {
                             toasts.push_back({text, bad});
                         });
        // The id 101 decides which expenses count as the user's own in the expense menu test.
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", {{"user", {{"id", 101}}}}}});
        // The session has to be there before a trip is shown, because ownership is judged by the
        // signed-in user's id.
        await(center.loadSession());
        // One ping from somebody else. Its accuracy of 14.4 appears as "±14 m" in the ping row.
        backend.onJson("GET", kTrip + u"/pings"_s, 200,
                       {{"success", true},
                        {"data",
                         {{{"latitude", -6.98},
                           {"longitude", 110.41},
                           {"accuracy_m", 14.4},
                           {"user_name", "Budi Santoso"},
                           {"created_at", ""}}}}});
        backend.onJson("POST", kTrip + u"/pings"_s, 201, {{"success", true}});
        // Ties each section to the same page; done before the first load so that they take part in
        // it.
        place.setDetail(&page);
        safety.setDetail(&page);
        plan.setDetail(&page);
    }
    // The fake is a member and dies with the fixture, so the process-wide pointer must be cleared
    // before that or the next test would find it dangling.
    ~TripSectionsTest() override { core::Geolocation::setInstance(nullptr); }

    // The page with this trip and capabilities, loaded as the server sends it.
    void show(Json trip, Json caps = Json::object(), Json extra = Json::object())
    {
        // Set on the local copy, so that the comparison with page.trip() at the end includes the
        // id.
        trip["id"] = 7;
        Json bundle = {{"trip", trip}, {"capabilities", caps}};
        // Merges at the top level: "checkins" or "expenses" land beside "trip", and a key already
        // present would be replaced.
        bundle.update(extra);
        // Registering the route again replaces its earlier answer, which lets a test call show()
        // twice with different trips.
        backend.onJson("GET", kTrip, 200, {{"success", true}, {"data", bundle}});
        // Setting the id on a fresh page starts the load. On a second call the id is already 7, so
        // the load is asked for outright.
        if (page.tripId().isEmpty())
            page.setTripId(u"7"_s);
        else
            page.load();
        // loaded() can still be true from an earlier show(), so the trip itself is compared as
        // well. A failure here ends this helper but not the test that called it.
        ASSERT_EVENTUALLY_EQ(page.loaded() && page.trip() == trip, true);
    }
    [[nodiscard]] int posts(const QString &path) const { return backend.count("POST", path); }

    // Construction follows this order, and each object takes a reference to earlier ones: center
    // to api, api to sharer and page, sharer to safety. Reordering these members would hand out
    // references to objects not yet built.
    center::CenterApi center;
    TravelApi api;
    LiveTripSharer sharer;
    TripDetailScreenState page;
    TripCheckinState place;
    TripSafetyState safety;
    TripPlanState plan;
    core::FakeGeolocation geo;
    std::vector<std::pair<QString, bool>> toasts;
};

// Covers the three ways a check-in can be worded. A missing distance comes before the radius flag:
// within_radius is false there too, yet the toast is not marked bad. From 850 to 1500 the unit
// changes from metres to kilometres with a decimal comma, as in "1,5 km".
TEST(TripCheckinTexts, ToastAndRowFollowTheServersDistance)
{
    const struct
    {
        std::optional<double> distance;
        bool within;
        const char *toast;
        bool bad;
        const char *subtitle;
    } cases[] = {
        {std::nullopt, false, "Check-in tercatat (tujuan tanpa koordinat).", false,
         "Tanpa verifikasi radius"},
        {850, true, "Check-in di lokasi tujuan ✓ (±850 m)", false,
         "Di dalam radius · ±850 m · akurasi ±9 m"},
        {1500, false, "Check-in tercatat di luar radius (±1,5 km dari tujuan).", true,
         "Di luar radius · ±1,5 km · akurasi ±9 m"},
    };
    for (const auto &c : cases) {
        const Json record = checkin(c.distance, c.within);
        const QVariantMap toast = TripCheckinState::checkinToast(record);
        EXPECT_EQ(toast.value(u"text"_s).toString(), QString::fromUtf8(c.toast));
        EXPECT_EQ(toast.value(u"bad"_s).toBool(), c.bad);
        const QVariantMap row = TripCheckinState::checkinRow(record);
        EXPECT_EQ(row.value(u"subtitle"_s).toString(), QString::fromUtf8(c.subtitle));
        // The name comes from user_name, and the empty created_at becomes the dash.
        EXPECT_EQ(row.value(u"title"_s).toString(), u"Dewi Contoh · —"_s);
    }
}

// With no coordinates there is no radius to be outside of, so the check-in is still taken and
// reported as a success.
TEST_F(TripSectionsTest, ADestinationWithoutCoordinatesStillTakesCheckins)
{
    show({{"status", "ongoing"}, {"destination_name", "Kantor klien"}}, {{"can_checkin", true}});
    EXPECT_FALSE(place.hasCoords());
    EXPECT_FALSE(place.hasLat());
    // No coordinates means no destination to share, and callers get a null pointer instead of an
    // empty map.
    EXPECT_EQ(place.share(), nullptr);
    // The trip has no radius_meters, so a dash stands in for the number.
    EXPECT_EQ(place.radiusLine(), u"Radius check-in - m"_s);

    // The answer carries the new check-in and the refreshed trip detail together, which is what
    // fills the list below without another read of the trip.
    backend.on("POST", kTrip + u"/checkins"_s, [](const auto &, auto r) {
        Json c = checkin(std::nullopt, false);
        r.json(201, {{"success", true},
                     {"data",
                      {{"checkin", c},
                       {"detail",
                        {{"trip", {{"id", 7}, {"status", "ongoing"}}},
                         {"checkins", {c}},
                         {"capabilities", {{"can_checkin", true}}}}}}}});
    });
    place.checkin();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::pair(u"Check-in tercatat (tujuan tanpa koordinat)."_s, false));
    // The POST is still the last request, so no reload followed it. The body uses the key
    // "accuracy", unlike the "accuracy_m" of records coming back, and "mocked" follows the
    // position's simulated flag.
    EXPECT_EQ(backend.requests().back().json(), Json({{"latitude", -6.9932},
                                                      {"longitude", 110.4203},
                                                      {"accuracy", 9.0},
                                                      {"mocked", false}}));
    EXPECT_FALSE(page.busy());
    ASSERT_EQ(place.rows().size(), 1);
    EXPECT_EQ(place.rows()[0].toMap().value(u"subtitle"_s), u"Tanpa verifikasi radius"_s);
}

// Both cases must stop before the request goes out: each gives its own error toast and frees the
// page again.
TEST_F(TripSectionsTest, AMockedOrMissingPositionSendsNothing)
{
    show({{"status", "ongoing"}}, {{"can_checkin", true}});
    // The coordinates stay valid, so the flag alone has to cause the refusal.
    geo.current->simulated = true;
    place.checkin();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1u);
    EXPECT_EQ(
        toasts[0],
        std::pair(u"Lokasi palsu (mock location) terdeteksi. Matikan aplikasi fake GPS."_s, true));
    // Now there is no position at all, which has to lead to the other message.
    geo.current.reset();
    place.checkin();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1], std::pair(u"Lokasi belum didapat. Coba di area terbuka."_s, true));
    EXPECT_EQ(posts(kTrip + u"/checkins"_s), 0);
    // A busy flag left set on one of these early exits would keep the page blocked.
    EXPECT_FALSE(page.busy());
}

// Twenty-five check-ins exceed both limits, so the cuts to 20 on the map and 5 in the list show up
// separately.
TEST_F(TripSectionsTest, TheMapTakesTwentyCheckinsAndTheListFive)
{
    Json checkins = Json::array();
    for (int i = 0; i < 25; ++i)
        checkins.push_back(checkin(100, true));
    show({{"status", "ongoing"},
          {"destination_lat", -6.99},
          {"destination_lng", 110.42},
          {"radius_meters", 300.0},
          {"live_sharing", true}},
         Json::object(), {{"checkins", checkins}});
    // Pings come from a request of their own after the trip; counting markers before they arrive
    // would give 20 instead of 21.
    ASSERT_EVENTUALLY_EQ(page.pings().size(), 1);
    EXPECT_EQ(place.map().value(u"markers"_s).toList().size(), 21); // 20 check-ins, 1 ping
    // The same 300.0 is a whole number for the map, while the radius line prints it with its
    // decimal.
    EXPECT_EQ(place.map().value(u"radius"_s), QVariant(qint64(300)));
    EXPECT_EQ(place.radiusLine(), u"Radius check-in 300.0 m"_s);
    EXPECT_EQ(place.rows().size(), 5);
    // The trip is running, but the bundle grants no capabilities, and the permission comes from
    // there.
    EXPECT_FALSE(place.canCheckin());
}

// The switch goes to the server first, and this device starts sending positions after a yes. The
// refused attempt must leave no sharer running and no ping posted.
TEST_F(TripSectionsTest, SharingStartsOnlyAfterTheServerAcceptedTheSwitch)
{
    show({{"status", "ongoing"}, {"live_sharing", false}}, {{"can_live_share", true}});
    EXPECT_EQ(safety.subtitle(), u"Atasan & peserta dapat melihat posisi Anda selama perjalanan"_s);

    // The message in the error body is what the user reads, so the toast below has to match it
    // word for word.
    backend.onJson("PUT", kTrip + u"/live-sharing"_s, 409,
                   {{"success", false}, {"error", {{"message", "Perjalanan belum berjalan."}}}});
    safety.toggle(true);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::pair(u"Perjalanan belum berjalan."_s, true));
    // Waited for separately, since the toast may come before the page is free again.
    EXPECT_EVENTUALLY_EQ(page.busy(), false);
    EXPECT_FALSE(sharer.tripId());
    EXPECT_EQ(posts(kTrip + u"/pings"_s), 0);

    // Same route, now accepted. The answer holds the trip with live_sharing on, which the page
    // takes over.
    backend.onJson("PUT", kTrip + u"/live-sharing"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"trip", {{"id", 7}, {"status", "ongoing"}, {"live_sharing", true}}},
                      {"capabilities", {{"can_live_share", true}}}}}});
    safety.toggle(true);
    // Seeing the ping means the list was fetched after the switch; by then the sharer has also
    // posted its own first position.
    ASSERT_EVENTUALLY_EQ(page.pings().size(), 1);
    EXPECT_EQ(toasts.back(), std::pair(u"Berbagi lokasi aktif"_s, false));
    EXPECT_TRUE(sharer.isSharing(u"7"_s));
    EXPECT_EQ(posts(kTrip + u"/pings"_s), 1);
    EXPECT_TRUE(safety.subtitle().startsWith(u"Perangkat ini mengirim lokasi · terakhir "_s));
    // This device already shares the trip, so there is nothing to offer.
    EXPECT_FALSE(safety.offerStart());
    ASSERT_EQ(safety.pings().size(), 1);
    EXPECT_EQ(safety.pings()[0].toMap().value(u"tooltip"_s), u"Lihat Budi Santoso di peta"_s);
    EXPECT_TRUE(safety.pings()[0].toMap().value(u"subtitle"_s).toString().endsWith(u" · ±14 m"_s));
}

// The trip's switch on the server and the sharer on this device are separate things: the sharer
// serves one trip at a time, here 12, and turning off trip 7 must not touch it.
TEST_F(TripSectionsTest, SwitchingOffLeavesAnotherTripsSharingRunning)
{
    backend.onJson("POST", u"/center/api/v1/hris/business-trips/12/pings"_s, 201,
                   {{"success", true}});
    // Has to run before trip 7 is shown, so that loading the page meets a device already bound to
    // another trip.
    await(sharer.start(u"12"_s));
    // Another participant shares this trip: this device is offered to join.
    show({{"status", "ongoing"}, {"live_sharing", true}}, {{"can_live_share", true}});
    EXPECT_EQ(safety.subtitle(), u"Aktif untuk perjalanan ini"_s);
    // Sharing is on for trip 7 but this device does not take part, so the user is invited to join.
    EXPECT_TRUE(safety.offerStart());
    EXPECT_TRUE(sharer.isSharing(u"12"_s)); // the stored trip is 12: no resume for 7

    backend.onJson("PUT", kTrip + u"/live-sharing"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"trip", {{"id", 7}, {"status", "ongoing"}, {"live_sharing", false}}},
                      {"capabilities", {{"can_live_share", true}}}}}});
    safety.toggle(false);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::pair(u"Berbagi lokasi dimatikan"_s, false));
    EXPECT_TRUE(sharer.isSharing(u"12"_s));
}

// Loading a trip compares its live_sharing flag with the trip id stored on the device: a match
// resumes sharing, and a flag switched off ends it.
TEST_F(TripSectionsTest, ALoadedTripBringsThisDevicesSharerInStep)
{
    // Stands for sharing begun in an earlier run; it must be stored before show(), because the
    // load is what reads it.
    env.prefs->setText(u"travel.live.trip"_s, u"7"_s);
    show({{"status", "ongoing"}, {"live_sharing", true}}, {{"can_live_share", true}});
    // Resuming is asynchronous, hence the wait.
    ASSERT_EVENTUALLY_EQ(sharer.isSharing(u"7"_s), true);
    // The server switched it off elsewhere: the next load stops this device.
    show({{"status", "ongoing"}, {"live_sharing", false}}, {{"can_live_share", true}});
    EXPECT_FALSE(sharer.tripId());
    // The stored id must go too, or a later load could resume the sharing that was just stopped.
    EXPECT_FALSE(env.prefs->text(u"travel.live.trip"_s));
}

// The input starts with the latest day. Sorting puts the entry without a date first, then 2 March
// at 07:00 and 08:00, then 3 March.
TEST(TripPlanRules, ItineraryIsSortedByDayAndTime)
{
    const Json items = {{{"date", "2025-03-03"}, {"title", "c"}},
                        {{"date", "2025-03-02"}, {"time", "07:00"}, {"title", "a"}},
                        {{"date", "2025-03-02"}, {"time", "08:00"}, {"title", "b"}},
                        {{"title", "undated"}}};
    const Json sorted = TripPlanState::sortedItinerary(items);
    std::vector<std::string> titles;
    for (const Json &item : sorted)
        titles.push_back(item["title"]);
    EXPECT_EQ(titles, (std::vector<std::string>{"undated", "a", "b", "c"}));
}

// An edit sends the complete list, not just the changed entry, so the entries already there must
// survive it and the new one must land in its sorted place.
TEST_F(TripSectionsTest, ItineraryEditsSendTheWholeSortedList)
{
    show({{"status", "submitted"},
          {"start_date", "2025-03-02"},
          {"end_date", "2025-03-03"},
          {"itinerary",
           {{{"date", "2025-03-02"}, {"time", "07:00"}, {"title", "Berangkat"}},
            {{"date", "2025-03-03"}, {"title", "Pulang"}},
            "bukan kegiatan"}}},
         {{"can_edit_itinerary", true}});
    EXPECT_TRUE(plan.canEditItinerary());
    EXPECT_FALSE(plan.canTick()); // submitted: edited by tapping, never ticked
    // The list has three elements, but the last is a bare string and not an object, so it is left
    // out here and from what is sent later.
    EXPECT_EQ(plan.items().size(), 2);
    EXPECT_EQ(plan.itineraryRange(),
              (QVariantMap{{u"first"_s, u"2025-03-02"_s}, {u"last"_s, u"2025-03-03"_s}}));

    // The trip is not tickable and index 5 is beyond the two items, so this must send nothing; the
    // single PUT counted below proves it.
    plan.toggleDone(5, true);
    backend.onJson("PUT", kTrip + u"/itinerary"_s, 200,
                   {{"success", true}, {"data", {{"trip", {{"id", 7}}}}}});
    // Index -1 adds a new entry, where an existing index would replace one.
    plan.saveItem(-1, {{u"date"_s, u"2025-03-02"_s},
                       {u"time"_s, u"08:00"_s},
                       {u"title"_s, u"Rapat"_s},
                       {u"done"_s, false}});
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::pair(u"Itinerary diperbarui"_s, false));
    EXPECT_EQ(backend.count("PUT", kTrip + u"/itinerary"_s), 1);
    const Json sent = backend.requests().back().json()["itinerary"];
    // Two kept entries plus the new one. At 08:00 on 2 March it falls between the 07:00 departure
    // and the 3 March return, hence position 1.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1]["title"], "Rapat");
    EXPECT_EQ(sent[1]["done"], false);
}

// Spending of 1,200,000 lies between the approved 1,000,000 and the estimated 1,500,000, so "over"
// can be true only when measured against the approved figure. The ratio would be 1.2, and progress
// is capped at 1.0.
TEST_F(TripSectionsTest, BudgetFiguresAndRows)
{
    show({{"approved_budget", 1000000},
          {"estimated_budget", 1500000},
          {"expense_total", 1200000},
          {"budget_items",
           {{{"category", "akomodasi"},
             {"description", "Hotel"},
             {"quantity", 3},
             {"subtotal", 450000}},
            {{"category", "konsumsi"}, {"quantity", 1}, {"subtotal", 450000}},
            {{"description", "Lain"}, {"amount", 450000}}}}});
    EXPECT_TRUE(plan.figures().value(u"over"_s).toBool());
    EXPECT_EQ(plan.figures().value(u"approved"_s), u"Rp1.000.000"_s);
    EXPECT_EQ(plan.progress(), 1.0);
    const QVariantList rows = plan.budgetRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value(u"label"_s), u"Akomodasi · Hotel"_s);
    EXPECT_EQ(rows[0].toMap().value(u"amount"_s), u"3× Rp450.000"_s);
    // A quantity of 1 gets no "1×" in front.
    EXPECT_EQ(rows[1].toMap().value(u"amount"_s), u"Rp450.000"_s);
    // Without a category the description stands alone, with no separator.
    EXPECT_EQ(rows[2].toMap().value(u"label"_s), u"Lain"_s);

    // Without any budget: no bar, and spending is never "over".
    show({{"expense_total", 50000}});
    // The -1 marks the lack of a budget and stays distinct from 0, which would mean nothing spent
    // yet.
    EXPECT_EQ(plan.progress(), -1.0);
    EXPECT_FALSE(plan.figures().value(u"over"_s).toBool());
    EXPECT_EQ(plan.figures().value(u"approved"_s), QString());
}

// The four expenses cover own and foreign, claimed and unclaimed. Ids come both as the number 101
// and as the string "101", and both must count as the signed-in user.
TEST_F(TripSectionsTest, ExpenseChipsAndActionsFollowOwnerAndReimbursement)
{
    const Json expenses = {
        {{"id", "ex-1"},
         {"user_id", 101},
         {"user_name", "Dewi"},
         {"category", "akomodasi"},
         {"amount", 850000},
         {"expense_date", "2026-03-03"},
         {"reimbursement_id", "rb-1"},
         {"reimbursement_status", "paid"},
         {"receipt_count", 2}},
        {{"id", "ex-2"},
         {"user_id", "102"},
         {"user_name", "Budi"},
         {"category", "konsumsi"},
         {"amount", 90000},
         {"reimbursement_id", "rb-2"},
         {"reimbursement_status", "x"}},
        {{"id", "ex-3"}, {"user_id", "102"}, {"category", "konsumsi"}, {"amount", 1}},
        {{"id", "ex-4"},
         {"user_id", "101"},
         {"category", "lainnya"},
         {"amount", 1},
         {"description", "Parkir"}}};
    show({{"status", "ongoing"}}, {{"can_reimburse", true}}, {{"expenses", expenses}});
    const QVariantList rows = plan.expenses();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap().value(u"chip"_s), u"Dibayar · 2 struk"_s);
    EXPECT_EQ(rows[0].toMap().value(u"tone"_s), u"ok"_s);
    EXPECT_EQ(rows[0].toMap().value(u"title"_s), u"Akomodasi · Rp850.000"_s);
    // The status "x" is unknown, so the chip falls back to the general word.
    EXPECT_EQ(rows[1].toMap().value(u"chip"_s), u"Reimbursement"_s);
    // No reimbursement_id means the expense has not been claimed.
    EXPECT_EQ(rows[2].toMap().value(u"chip"_s), u"Belum diklaim"_s);
    EXPECT_TRUE(rows[3].toMap().value(u"subtitle"_s).toString().endsWith(u" · Parkir"_s));

    // Reduces a row's menu to its action ids, so the order of the actions is compared as well.
    const auto actions = [this](int index) {
        return velto::test::memberTexts(plan.expenseMenu(index).value(u"rows"_s).toList(), u"id"_s);
    };
    // Own and claimed: the claim can be opened and receipts added, but it cannot be claimed again.
    EXPECT_EQ(actions(0), (QStringList{u"open"_s, u"receipts"_s, u"delete"_s}));
    // Somebody else's claim can be looked at and nothing more.
    EXPECT_EQ(actions(1), QStringList{u"open"_s});
    // Foreign and unclaimed leaves no action, so the menu is empty.
    EXPECT_EQ(actions(2), QStringList());
    // Own and unclaimed: this is the case that offers the claim, with can_reimburse granted in the
    // bundle.
    EXPECT_EQ(actions(3), (QStringList{u"reimburse"_s, u"delete"_s}));
    EXPECT_EQ(plan.expenseMenu(0).value(u"title"_s), u"Akomodasi · Rp850.000"_s);
}

// The upload and the reload after it are two steps. Once the receipts are stored the user must
// hear of it, even if reading the trip again fails.
TEST_F(TripSectionsTest, StoredReceiptsAreReportedEvenWhenTheReloadFails)
{
    show({{"status", "ongoing"}}, Json::object(),
         {{"expenses", {{{"id", "ex-1"}, {"user_id", 101}, {"reimbursement_id", "rb-1"}}}}});
    // The receipt goes to the claim rb-1, not to the expense ex-1.
    backend.onJson("POST", u"/center/api/v1/hris/reimbursements/rb-1/attachments"_s, 201,
                   {{"success", true}});
    // Registered after show(), so the first load succeeded and just the reload gets the 500.
    backend.onJson("GET", kTrip, 500, {{"success", false}});
    QFile file(env.path(u"struk.jpg"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8");
    // Closing flushes the bytes to disk before the upload opens the file by its path.
    file.close();
    plan.uploadReceipts(0, {file.fileName()});
    // One read came from show(); the second is the reload that follows the upload.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", kTrip), 2);
    EXPECT_EVENTUALLY_EQ(page.busy(), false);
    // Exactly one toast: the failed reload must not add an error beside the success.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], std::pair(u"Struk diunggah"_s, false));
    // The trip loaded earlier stays on the page.
    EXPECT_TRUE(page.loaded());
}

} // namespace
} // namespace velto::travel
