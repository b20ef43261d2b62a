// The mobility screens loaded offscreen over the fake back-end: the start of a trip, a live trip
// recorded here, a finished one and the expense sheet each load without a QML warning and show
// what a person looks for first. Pictures land in VELTO_SCREENSHOT_DIR, dark with
// VELTO_SHOT_DARK=1 and VELTO_SHOT_WIDTH wide.
#include "core/platform/geolocation.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/maps/geo_api.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tests/support/qml_smoke.h"
#include "widgets/velto_one_app_state.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::mobility {
namespace {

// Opens one screen per test against scripted answers. The screens reach their back-end, maps and
// position through process-wide instances, so the fixture points those at its own members and has
// to take them back before the members are destroyed.
class MobilityViewTest : public velto::test::ApiTest
{
protected:
    MobilityViewTest() : api(*client), geoApi(*client)
    {
        allowSlowAnswers();
        (void)core::loadBundledFonts();
        signIn();
        // The palette is shared by the whole process too, which is why the destructor switches it
        // back to light whatever was chosen here.
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        MobilityApi::setInstance(&api);
        maps::GeoApi::setInstance(&geoApi);
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        // The store asks this function who is signed in. The destructor puts in one that returns
        // an empty name, so that the next test does not inherit this user.
        TripStore::instance().currentUser = [] { return u"u-ani"_s; };
        // The handler reads trip when the request arrives, not when it is registered. A test
        // therefore fills trip in before it calls open(), and needs no handler of its own.
        backend.on("GET", u"/mobility/trips/t1"_s, [this](const auto &, auto r) {
            r.json(200, {{"trip", trip}});
        });
        // Opening a live trip can set the tracker recording, and the points it sends for t1 need
        // an answer.
        backend.onJson("POST", u"/mobility/trips/t1/points"_s, 200, {{"ok", true}});
    }
    ~MobilityViewTest() override
    {
        // Checked at the very end, so that a warning raised by any step of the test counts and not
        // just those from loading. The guard covers a test that ended before it opened a screen.
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        // The screen goes first, while the instances its bindings and state objects read are still
        // set.
        qml.reset();
        // The tracker outlives the test. A trip it still holds is let go here, and awaited, before
        // the store is cleared and the API and position instances are taken away.
        TripTracker &tracker = TripTracker::instance();
        if (tracker.id())
            test::await(tracker.resumeFrom(nullptr));
        TripStore::instance().clear();
        TripStore::instance().currentUser = [] { return QString(); };
        core::Geolocation::setInstance(nullptr);
        maps::GeoApi::setInstance(nullptr);
        MobilityApi::setInstance(nullptr);
        core::VeltoColors::use(false);
    }

    // Loads a QML file of the Mobility module by its file name, with the properties set before the
    // first binding runs. It returns void because ASSERT_TRUE needs that; a failed load ends this
    // function and marks the test as failed.
    void open(const QString &view, const QVariantMap &properties)
    {
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = QSize(1280, 1000);
        // An unset or non-numeric variable reads as 0, which leaves the width at 1280.
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            options.windowSize.setWidth(width);
        options.initialProperties = properties;
        ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Mobility/"_s + view), options));
    }
    // Waits until the named item is visible and, when a text is given, shows exactly that text.
    // The item is looked up again on each poll, so one that a loader creates later is found as
    // well. The result is false when the wait runs out.
    [[nodiscard]] bool shows(const QString &name, const QString &text = {})
    {
        return qml->waitFor([&] {
            QQuickItem *found = qml->item(name);
            return found && found->isVisible() &&
                   (text.isEmpty() || found->property("text").toString() == text);
        });
    }
    // The app bar's title as the screen sets it.
    [[nodiscard]] QString title() const
    {
        // Read from the map the root item exposes as view. A missing key gives an empty string, so
        // a wrong title shows up as a failed comparison.
        return qml->root()->property("view").toMap().value(u"title"_s).toString();
    }

    // The process-wide instances hold the addresses of these three, not copies. They stay valid
    // through the destructor's body, which clears those pointers.
    MobilityApi api;
    maps::GeoApi geoApi;
    core::FakeGeolocation geo;
    // What the back-end answers for trip t1. It is JSON null until a test assigns it.
    Json trip;
    std::unique_ptr<QmlSmoke> qml;
};

// Covers the start screen with one vehicle and a known position, then the way round a project list
// that fails to load.
TEST_F(MobilityViewTest, TheStartOffersTheVehiclesTheProjectAndTheDestination)
{
    backend.onJson("GET", u"/mobility/vehicles"_s, 200,
                   {{"vehicles",
                     {{{"id", "v1"},
                       {"mine", true},
                       {"plate", "B 4821 KJT"},
                       {"label", "Honda Vario 125"},
                       {"fuel", "pertalite"},
                       {"fuelLabel", "Pertalite"},
                       {"efficiency", {{"kml", 45}}}}}}});
    // With the consent already accepted, the privacy sheet stays out of this test.
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", true}}}});
    backend.onJson("GET", u"/geo/reverse"_s, 200, {{"label", "Kantor Pusat"}});
    // The position is in place before the screen opens, because the screen looks for it while
    // loading.
    geo.current = core::GeoPosition{-6.2, 106.8, 8};
    open(u"StartTripScreen.qml"_s, {});
    QObject *state = qml->find(u"startTripState"_s);
    ASSERT_NE(state, nullptr);
    // The choices are filled from the vehicles answer, so reading them before loading ends could
    // find an empty list.
    ASSERT_TRUE(qml->waitFor([&] { return !state->property("loading").toBool(); }));
    EXPECT_EQ(state->property("choices").toList().size(), 1);
    EXPECT_EQ(state->property("projectName").toString(), QString());
    // The Center's projects cannot be listed: the project's name is asked for instead.
    backend.onJson("GET", u"/center/api/v1/operational/projects"_s, 500, {{"error", "Gagal"}});
    // Set up after the screen has loaded, since the Center is first needed when the project row is
    // tapped.
    center::CenterApi centerApi(*client);
    center::CenterApi::setInstance(&centerApi);
    // Emits the row's signal directly, which stands for a tap without depending on where the row
    // lies in the window.
    QMetaObject::invokeMethod(qml->item(u"projectRow"_s), "clicked");
    QObject *prompt = qml->find(u"projectPrompt"_s);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(qml->waitFor([&] { return prompt->property("visible").toBool(); }));
    QMetaObject::invokeMethod(prompt, "close");
    // The instance points at a local object, so it is taken back before that goes out of scope.
    center::CenterApi::setInstance(nullptr);
    // Hands the name over as the prompt would. The two spaces on either side are trimmed away.
    QMetaObject::invokeMethod(state, "typeProject", Q_ARG(QString, u"  Gedung Arsip  "_s));
    EXPECT_EQ(state->property("projectName").toString(), u"Gedung Arsip"_s);
    // The condition never holds, so this simply keeps the event loop running for 300 ms and lets
    // the closing prompt and pending drawing settle before the picture.
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    qml->keepScreenshot(u"mobility-start"_s);
}

// No vehicle to drive: the note offers to register one, and back from that form the vehicles
// load again so that the new one can be chosen.
TEST_F(MobilityViewTest, TheStartWithoutVehiclesOffersOneAndLoadsThemAgainAfterwards)
{
    backend.onJson("GET", u"/mobility/vehicles"_s, 200, {{"vehicles", Json::array()}});
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", true}}}});
    backend.onJson("GET", u"/geo/reverse"_s, 200, {{"label", "Kantor Pusat"}});
    geo.current = core::GeoPosition{-6.2, 106.8, 8};
    open(u"StartTripScreen.qml"_s, {});
    ASSERT_TRUE(shows(u"startTripAddVehicle"_s, u"Tambah kendaraan"_s));
    // The starting point for the count below: one request from loading the screen.
    EXPECT_EQ(backend.count("GET", u"/mobility/vehicles"_s), 1);
    qml->keepScreenshot(u"mobility-start-no-vehicle"_s);

    QQuickItem *screen = qml->item(u"startTripScreen"_s);
    ASSERT_NE(screen, nullptr);
    // Hidden and shown again without the form in between: nothing is asked.
    screen->setVisible(false);
    screen->setVisible(true);
    // Stands for having gone to the vehicle form, without opening it. With the flag set, showing
    // the screen again loads the vehicles a second time, which takes the count from 1 to 2.
    screen->setProperty("addingVehicle", true);
    screen->setVisible(false);
    screen->setVisible(true);
    ASSERT_TRUE(qml->waitFor([&] { return backend.count("GET", u"/mobility/vehicles"_s) == 2; }));
    // The flag is used up by the reload; left set, it would make the next return to the screen
    // load again.
    EXPECT_FALSE(screen->property("addingVehicle").toBool());
}

TEST_F(MobilityViewTest, TheStartAsksWithTheServersNoticeAndStoresItsVersion)
{
    backend.onJson("GET", u"/mobility/vehicles"_s, 200, {{"vehicles", Json::array()}});
    // Without consent, submit opens the privacy sheet before it checks the form.
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", false}}}});
    backend.onJson("GET", u"/mobility/privacy"_s, 200,
                   {{"notice",
                     {{"title", "Privasi lokasi perjalanan"},
                      {"points", {"Lokasi direkam hanya selama perjalanan."}},
                      {"version", "v3"}}},
                    {"accepted", false}});
    backend.onJson("POST", u"/mobility/privacy/accept"_s, 200, {{"ok", true}});
    geo.current = core::GeoPosition{-6.2, 106.8, 8};
    open(u"StartTripScreen.qml"_s, {});
    QStringList toasts;
    // Toasts go through the application's state and not through the screen, so they are gathered
    // there for the whole test.
    QObject::connect(&core::VeltoOneAppState::instance(), &core::VeltoOneAppState::toastRequested,
                     qml->window(), [&](const QString &text) { toasts << text; });
    QObject *state = qml->find(u"startTripState"_s);
    QObject *sheet = qml->find(u"startTripPrivacy"_s);
    ASSERT_TRUE(state && sheet);
    ASSERT_TRUE(qml->waitFor([&] { return !state->property("loading").toBool(); }));
    const auto accepts = [&] { return backend.count("POST", u"/mobility/privacy/accept"_s); };

    // Closed without accepting: nothing is sent and nothing is said.
    QMetaObject::invokeMethod(state, "submit");
    ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(sheet->property("title").toString(), u"Privasi lokasi perjalanan"_s);
    qml->keepScreenshot(u"mobility-start-privacy"_s);
    QMetaObject::invokeMethod(sheet, "close");
    // Waits for the sheet to be gone, so that the quiet period below starts after closing has
    // finished.
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    // Something that must not happen cannot be waited for. The event loop gets 200 ms in which a
    // wrongly sent request or toast would turn up.
    qml->waitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(accepts(), 0);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();

    // Accepted: stored with the notice's own version, and the start goes on (to its first check).
    QMetaObject::invokeMethod(state, "submit");
    ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
    // Closing with true is the accepting answer, where the plain close above gave none.
    QMetaObject::invokeMethod(sheet, "closeWith", Q_ARG(QVariant, true));
    // The purpose was left blank, so this toast comes from the form's own check. Its arrival
    // proves that submit carried on after the sheet instead of stopping there.
    ASSERT_TRUE(qml->waitFor([&] { return toasts.contains(u"Isi keperluan perjalanan."_s); }));
    ASSERT_EQ(accepts(), 1);
    for (const auto &request : backend.requests()) {
        // The list holds the screen's other requests too. A body without a version gives an empty
        // string here, which fails the comparison instead of throwing.
        if (request.path == u"/mobility/privacy/accept"_s) {
            EXPECT_EQ(request.json().value("version", ""), "v3");
        }
    }
    EXPECT_TRUE(state->property("consentAccepted").toBool());
    // Asked once per screen: the next start does not ask again.
    QMetaObject::invokeMethod(state, "submit");
    qml->waitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(sheet->property("visible").toBool());
    EXPECT_EQ(accepts(), 1);
}

// A trip still under way takes its distance from the live block: 25000 m is shown as 25,00 km,
// with a decimal comma and two places.
TEST_F(MobilityViewTest, ALiveTripShowsTheRecordingAndItsControls)
{
    trip = {
        {"id", "t1"},
        {"status", "active"},
        {"viewerRole", "owner"},
        {"canEdit", true},
        {"purpose", "Survei gudang Bekasi"},
        {"geometry", {{106.8, -6.2}, {106.81, -6.21}}},
        {"live", {{"distanceM", 25000}, {"efficiency", 12.5}, {"price", 10000}}},
        {"passengers",
         {{{"sub", "s1"}, {"name", "Budi Santoso"}, {"status", "requested"}},
          {{"sub", "s2"}, {"name", "Citra Lestari"}, {"status", "joined"}}}},
        {"expenses", {{{"id", "e1"}, {"kind", "tol"}, {"amount", 15000}, {"has_receipt", true}}}}};
    open(u"TripScreen.qml"_s, {{u"tripId"_s, u"t1"_s}});
    ASSERT_TRUE(shows(u"tripDistance"_s, u"25,00 km"_s));
    EXPECT_EQ(title(), u"Perjalanan berlangsung"_s);
    EXPECT_TRUE(shows(u"tripRouteMap"_s));
    EXPECT_TRUE(shows(u"tripMenuButton"_s));
    // The menu is read from the state instead of being opened; cancelling has to be its first
    // entry.
    const QVariantList entries = qml->find(u"tripScreenState"_s)->property("menuEntries").toList();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toMap().value(u"label"_s), u"Batalkan perjalanan (hapus rute)"_s);
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    qml->keepScreenshot(u"mobility-trip-live"_s);

    // The expense sheet over the live trip: its amount and note fields.
    QObject *sheet = qml->find(u"mobilityExpenseSheet"_s);
    ASSERT_NE(sheet, nullptr);
    // The QML function takes its argument as a QVariant, so the empty string is wrapped in one
    // before it is passed.
    QMetaObject::invokeMethod(sheet, "ask", Q_ARG(QVariant, QVariant(QString())));
    ASSERT_TRUE(shows(u"expenseAmount"_s));
    EXPECT_TRUE(shows(u"expenseNote"_s));
    qml->waitFor([] { return false; }, std::chrono::milliseconds(400));
    qml->keepScreenshot(u"mobility-expense"_s);
}

TEST_F(MobilityViewTest, AFinishedTripShowsItsCostsTheClaimAndAPurgedRoute)
{
    // The figures agree with one another: 23.4 km at 12.5 km per litre and 10000 a litre make
    // 18720 for fuel, and 15000 toll brings the total to 33720. The GPS distance differs from the
    // matched one on purpose, so the 23,40 km below shows which of them the screen uses.
    trip = {
        {"id", "t1"},
        {"status", "completed"},
        {"viewerRole", "owner"},
        {"canEdit", true},
        {"purpose", "Rapat klien Sudirman"},
        {"startedAt", "2026-03-02T01:30:00Z"},
        {"project", {{"name", "Gedung Arsip"}}},
        {"distanceM", 23400},
        {"distanceSource", "matched"},
        {"stats",
         {{"gpsDistanceM", 24000},
          {"matchedDistanceM", 23400},
          {"movingS", 3725},
          {"stoppedS", 300},
          {"pointsPurgedAt", "2026-03-04T12:00:00Z"}}},
        {"pricing",
         {{"efficiency", 12.5},
          {"unit", "L"},
          {"efficiencySource", "learned"},
          {"price", 10000},
          {"fuelLabel", "Pertalite"},
          {"source", "pertamina"},
          {"province", "DKI Jakarta"},
          {"effectiveDate", "2026-03-01"}}},
        {"cost",
         {{"fuel", 18720}, {"toll", 15000}, {"parking", 0}, {"other", 0}, {"total", 33720}}},
        {"vehicle", {{"plate", "B 1907 PKU"}, {"label", "Toyota Avanza"}}},
        {"claimId", nullptr},
        {"passengers", {{{"sub", "s2"}, {"name", "Citra Lestari"}, {"status", "joined"}}}},
        {"expenses", {{{"id", "e1"}, {"kind", "tol"}, {"amount", 15000}, {"has_receipt", true}}}}};
    open(u"TripScreen.qml"_s, {{u"tripId"_s, u"t1"_s}});
    ASSERT_TRUE(shows(u"tripDistance"_s, u"23,40 km"_s));
    EXPECT_EQ(title(), u"Rincian perjalanan"_s);
    // The points are gone: the note stands where the route would.
    EXPECT_FALSE(qml->item(u"tripRouteMap"_s)->isVisible());
    // The claim is on offer here: the trip is completed, the viewer owns it and its claimId is
    // null.
    const QVariantMap view = qml->root()->property("view").toMap();
    EXPECT_TRUE(view.value(u"canClaim"_s).toBool());
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    qml->keepScreenshot(u"mobility-finished"_s);
}

TEST_F(MobilityViewTest, AFailedLoadShowsTheErrorView)
{
    // Takes the place of the answer the constructor registered for the same path.
    backend.onJson("GET", u"/mobility/trips/t1"_s, 500, {{"error", "Server sedang sibuk"}});
    open(u"TripScreen.qml"_s, {{u"tripId"_s, u"t1"_s}});
    QObject *state = qml->find(u"tripScreenState"_s);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return !state->property("error").toString().isEmpty(); }));
    // With no trip loaded there is no status to go by, so the title is neither the live nor the
    // finished one.
    EXPECT_EQ(title(), u"Perjalanan"_s);
}

// Opened on the review tab, the hub stays on it once the review count arrives and its tab
// buttons are made again with the count.
TEST_F(MobilityViewTest, TheHubOpenedOnTheReviewTabStaysThereWhenItsCountArrives)
{
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", true}}}});
    backend.onJson("GET", u"/mobility/trips"_s, 200, {{"trips", Json::array()}});
    backend.onJson("GET", u"/mobility/vehicles"_s, 200, {{"vehicles", Json::array()}});
    backend.onJson("GET", u"/mobility/fuel-prices"_s, 200, Json::object());
    // One path serves both claim lists, told apart by the scope in the query. Only the review list
    // gets an entry, so a count can come from nowhere else.
    backend.on("GET", u"/mobility/claims"_s, [](const auto &request, auto r) {
        if (request.query.queryItemValue(u"scope"_s) != u"review"_s)
            return r.json(200, {{"claims", Json::array()}});
        r.json(200, {{"claims",
                      {{{"id", "c1"},
                        {"status", "submitted"},
                        {"user_name", "Budi"},
                        {"period", "2027-01"},
                        {"total_cost", 125000}}}}});
    });
    open(u"MobilityScreen.qml"_s, {{u"tab"_s, u"review"_s}});
    QQuickItem *tabs = qml->item(u"mobilityTabs"_s);
    ASSERT_NE(tabs, nullptr);
    // Review is the last of the four tabs, at index 3 counted from zero. Reading the index before
    // all four exist could find a state that is later replaced.
    ASSERT_TRUE(qml->waitFor([&] { return tabs->property("count").toInt() == 4; }));
    EXPECT_EQ(tabs->property("currentIndex").toInt(), 3);
    // The hub's state is checked beside the tab bar, because the two could part when the buttons
    // are made again.
    EXPECT_EQ(qml->root()->property("hub").value<QObject *>()->property("currentTab").toInt(), 3);
}

} // namespace
} // namespace velto::mobility
