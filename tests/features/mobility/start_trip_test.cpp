/*
 * Drives the state objects behind the start of a trip directly, without QML: place search, the
 * start form, the colleague sheet and the project picker. A test scripts the back-end, acts on the
 * state as the screen would, and then reads the request that went out or the signal that came
 * back. The API, position and trip store instances belong to the whole process, so the fixture
 * sets them first and takes them back afterwards. The search delay runs on a clock the test moves
 * by hand, while answers are awaited through the event loop.
 */
#include "features/center/core/center_api.h"
#include "features/center/search/search_picker_state.h"
#include "features/maps/geo_api.h"
#include "features/mobility/colleague_sheet.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/place_search.h"
#include "features/mobility/trip_screen.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"

#include "core/platform/geolocation.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/nmea.h"
#include "tests/support/wait.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

// Gives the tests a signed-in user, a granted position that they fill in themselves, and a place
// search that echoes what was asked.
class StartTripTest : public velto::test::ApiTest
{
protected:
    StartTripTest() : mobility(*client), geoApi(*client)
    {
        signIn();
        MobilityApi::setInstance(&mobility);
        maps::GeoApi::setInstance(&geoApi);
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        TripStore::instance().currentUser = [] { return u"u-ani"_s; };
        // The query is recorded before the outcome is chosen, so failed searches count as well.
        // failSearch is read at each request and can be switched in the middle of a test.
        backend.on("GET", u"/geo/search"_s, [this](const auto &request, auto r) {
            searches.push_back(request.query);
            if (failSearch) {
                r.json(500, {{"error", "down"}});
                return;
            }
            // The name is built from the query, which ties a result to its search: Monas gives
            // "Monas Plaza".
            const std::string q = request.query.queryItemValue(u"q"_s).toStdString();
            r.json(200, {{"results",
                          {{{"id", "p1"},
                            {"name", q + " Plaza"},
                            {"address", "Jl. Sudirman 1"},
                            {"lat", -6.21},
                            {"lng", 106.82}}}}});
        });
    }
    ~StartTripTest() override
    {
        // A trip started by submit stays with the tracker after the test. It is let go while the
        // API and position instances are still set, and before the store is cleared.
        TripTracker &tracker = TripTracker::instance();
        if (tracker.id())
            await(tracker.resumeFrom(nullptr));
        TripStore::instance().clear();
        TripStore::instance().currentUser = [] { return QString(); };
        core::Geolocation::setInstance(nullptr);
        maps::GeoApi::setInstance(nullptr);
        MobilityApi::setInstance(nullptr);
    }

    MobilityApi mobility;
    maps::GeoApi geoApi;
    core::FakeGeolocation geo;
    // The queries of the place searches that reached the back-end, in order of arrival.
    std::vector<QUrlQuery> searches;
    bool failSearch = false;
};

TEST_F(StartTripTest, PlaceSearchWaitsForTheLastKeyAndThreeCharacters)
{
    PlaceSearchState places;
    places.setNear(-6.2, 106.8);
    places.search(u" Mo "_s); // two characters once trimmed
    env.clock.advance(400ms);
    EXPECT_TRUE(searches.empty());

    // Typing quickly: one search, for the text standing 400 ms after the last change.
    places.search(u"Mon"_s);
    // Monas comes 300 ms into the wait for Mon and starts it afresh. After another 399 ms, 699
    // since Mon, nothing has gone out; the last millisecond sends one search.
    env.clock.advance(300ms);
    places.search(u"Monas"_s);
    env.clock.advance(399ms);
    EXPECT_TRUE(searches.empty());
    env.clock.advance(1ms);
    // Moving the clock sends the request, but the answer still arrives through the event loop, so
    // it is awaited.
    ASSERT_EVENTUALLY_EQ(places.results().size(), 1);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].queryItemValue(u"q"_s), u"Monas"_s);
    EXPECT_EQ(searches[0].queryItemValue(u"lat"_s), u"-6.2"_s);
    EXPECT_EQ(searches[0].queryItemValue(u"lng"_s), u"106.8"_s);
    const QVariantMap place = places.results().constFirst().toMap();
    EXPECT_EQ(place.value(u"name"_s), u"Monas Plaza"_s);
    EXPECT_EQ(place.value(u"address"_s), u"Jl. Sudirman 1"_s);
    EXPECT_FALSE(places.searching());

    // Cleared below three characters: the results stay.
    places.search(u"M"_s);
    env.clock.advance(400ms);
    EXPECT_EQ(searches.size(), 1u);
    EXPECT_EQ(places.results().size(), 1);

    // Without a position, no point; a failure empties the list.
    places.clearNear();
    failSearch = true;
    places.search(u"Kota"_s);
    env.clock.advance(400ms);
    // The request is recorded before its answer is handled, so the query can be checked now while
    // the emptied list needs a wait of its own.
    ASSERT_EVENTUALLY_EQ(searches.size(), 2u);
    EXPECT_FALSE(searches[1].hasQueryItem(u"lat"_s));
    EXPECT_FALSE(searches[1].hasQueryItem(u"lng"_s));
    EXPECT_EVENTUALLY_TRUE(places.results().isEmpty());

    // Closing the sheet: the pending search never starts.
    places.search(u"Bandara"_s);
    // The timer has been running since the search above. One second is more than twice the delay,
    // so a search that was still pending would have gone out by then.
    places.cancel();
    env.clock.advance(1s);
    EXPECT_EQ(searches.size(), 2u);
}

TEST_F(StartTripTest, TheStartBodyCarriesTheOriginAndTheDestination)
{
    // The ids arrive as numbers and are kept as text: 7 becomes "7" in the selection and in the
    // request body. The vehicle marked as the user's own is selected without any choice being
    // made.
    backend.onJson("GET", u"/mobility/vehicles"_s, 200,
                   {{"vehicles",
                     {{{"id", 7}, {"mine", true}, {"plate", "B 1 AA"}, {"label", "Vario"}},
                      {{"id", 9}, {"ownership", "kantor"}, {"plate", "B 2 BB"}}}}});
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", true}}}});
    // An origin without a name goes out under its address.
    backend.onJson("GET", u"/geo/reverse"_s, 200,
                   {{"place", {{"name", ""}, {"address", "Jl. Thamrin 2"}}}});
    Json body;
    backend.on("POST", u"/mobility/trips"_s, [&](const auto &request, auto r) {
        body = request.json();
        r.json(200, {{"trip", {{"id", "t9"}, {"status", "active"}}}});
    });
    core::GeoPosition fix;
    fix.latitude = -6.2;
    fix.longitude = 106.8;
    fix.accuracy = 8;
    // A time unlike the present one, so that start_point's t can be recognised as the time of the
    // fix and not of the submit.
    fix.timestampMs = 1'700'000'000'123;
    geo.current = fix;

    StartTripState state;
    // The spy is attached before anything runs, so no signal is missed.
    QSignalSpy done(&state, &StartTripState::done);
    state.load();
    ASSERT_EVENTUALLY_EQ(state.originAddress(), QString());
    // Once the name is there, the position and its lookup are both in. Submitting earlier could
    // send a body without the origin.
    ASSERT_EVENTUALLY_EQ(state.originText(), u"Jl. Thamrin 2"_s);
    EXPECT_EQ(state.selectedId(), u"7"_s);
    EXPECT_EQ(state.destinationText(), u"Tujuan (opsional)"_s);
    EXPECT_EQ(state.destinationLine(), u"Dipakai sebagai cadangan jarak bila GPS terputus"_s);
    // The fix also serves as the point near which places are searched.
    EXPECT_EQ(state.near().toMap().value(u"lat"_s).toDouble(), -6.2);

    // The same keys a place search result carries. Only the name and the position go into the
    // request; the id and the address stay here for display.
    state.setDestination({{u"id"_s, u"p1"_s},
                          {u"name"_s, u"Monas"_s},
                          {u"address"_s, u"Gambir"_s},
                          {u"lat"_s, -6.17},
                          {u"lng"_s, 106.83}});
    EXPECT_EQ(state.destinationText(), u"Monas"_s);
    EXPECT_EQ(state.destinationLine(), u"Gambir"_s);
    state.setProperty("purpose", u"  Survei arsip "_s);
    state.submit();
    ASSERT_EVENTUALLY_EQ(done.size(), 1);
    EXPECT_EQ(done[0][0].toString(), u"t9"_s);
    EXPECT_EQ(body["purpose"], "Survei arsip");
    EXPECT_EQ(body["vehicle_id"], "7");
    // Whole objects are compared, so an additional key would fail the test too.
    EXPECT_EQ(body["from"], (Json{{"label", "Jl. Thamrin 2"}, {"lat", -6.2}, {"lng", 106.8}}));
    EXPECT_EQ(body["to"], (Json{{"label", "Monas"}, {"lat", -6.17}, {"lng", 106.83}}));
    EXPECT_EQ(body["start_point"]["t"], 1'700'000'000'123);
    // Without passengers the list is still sent, as an empty one.
    EXPECT_EQ(body["passengers"], Json::array());
}

// The demo's recorded route standing in for a receiver, after another screen has already asked
// for one fix: the trip finds its start, and its start point and its recorded route are both
// simulated and on the replay's one time line, near now.
TEST_F(StartTripTest, ATripOnAReplayedRouteStartsAndRecordsAsSimulated)
{
    QTemporaryDir dir;
    QByteArray log;
    // Forty fixes one second apart, heading south. The last four digits of the latitude grow by
    // 60, or 0.006 minutes, which is about 11 m a second. The seconds are padded to two digits and
    // the fraction to four because NMEA fields have a fixed width.
    for (int i = 0; i < 40; ++i) {
        const QByteArray time = "0800" + QByteArray::number(i).rightJustified(2, '0') + ".00";
        const QByteArray lat = "0612." + QByteArray::number(5280 + 60 * i).rightJustified(4, '0');
        log += velto::test::nmeaSentence("GPRMC," + time + ",A," + lat +
                                         ",S,10650.8260,E,0.4,180.0,021226,,,A");
        log += velto::test::nmeaSentence("GPGGA," + time + "," + lat +
                                         ",S,10650.8260,E,1,09,1.2,12.0,M,0.0,M,,");
    }
    QFile file(dir.filePath(u"route.nmea"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(log);
    file.close();
    // The variable is needed only while the source is created and is removed at once, so that
    // nothing made later replays the route.
    qputenv("VELTO_NMEA_FILE", file.fileName().toUtf8());
    const std::unique_ptr<core::Geolocation> replay = core::Geolocation::createSystem();
    qunsetenv("VELTO_NMEA_FILE");
    core::Geolocation::setInstance(replay.get());
    // Declared after replay and therefore destroyed before it, also when an assertion leaves the
    // test early. The tracker lets go of its trip and the fake is put back while the replay still
    // exists; the fixture's destructor would come too late for that.
    struct Restore
    {
        core::FakeGeolocation &fake;
        ~Restore()
        {
            TripTracker &tracker = TripTracker::instance();
            if (tracker.id())
                await(tracker.resumeFrom(nullptr));
            core::Geolocation::setInstance(&fake);
        }
    } restore{geo};

    backend.onJson("GET", u"/mobility/vehicles"_s, 200,
                   {{"vehicles", {{{"id", 7}, {"mine", true}, {"plate", "B 1 AA"}}}}});
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", true}}}});
    backend.onJson("GET", u"/geo/reverse"_s, 200,
                   {{"place", {{"name", "Bundaran HI"}, {"address", "Jl. Thamrin"}}}});
    Json body;
    backend.on("POST", u"/mobility/trips"_s, [&](const auto &request, auto r) {
        body = request.json();
        r.json(200, {{"trip", {{"id", "t9"}, {"status", "active"}}}});
    });
    backend.onJson("POST", u"/mobility/trips/t9/points"_s, 200, {{"ok", true}});

    // Home or the attendance screen located the user first.
    ASSERT_TRUE(await(replay->currentPosition(10s)));
    // Taken before the form loads, as the lower bound for the start point's time.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    StartTripState state;
    QSignalSpy done(&state, &StartTripState::done);
    state.load();
    // The replay runs in real time and not on the test's clock, hence the longer limit.
    ASSERT_EVENTUALLY_EQ_WITHIN(state.originText(), u"Bundaran HI"_s, 15s);
    state.setProperty("purpose", u"Survei"_s);
    state.submit();
    ASSERT_EVENTUALLY_EQ(done.size(), 1);
    ASSERT_TRUE(body.contains("start_point"));
    EXPECT_EQ(body["start_point"]["mock"], true);
    // The log has its own fixed times. The start point has to lie between 5 s before the form was
    // loaded and 2 s after now, which holds only if the replay is shifted to the present.
    const qint64 start = body["start_point"]["t"].get<qint64>();
    EXPECT_GE(start, before - 5000);
    EXPECT_LE(start, QDateTime::currentMSecsSinceEpoch() + 2000);

    const TripTracker &tracker = TripTracker::instance();
    ASSERT_EVENTUALLY_TRUE_WITHIN(tracker.lastPoint().has_value(), 15s);
    EXPECT_TRUE(tracker.lastPoint()->mock);
    // The recorded point must not precede the start point and may follow it by at most 30 s. Two
    // separate shifts of the log could break either bound.
    EXPECT_GE(tracker.lastPoint()->t, start);
    EXPECT_LE(tracker.lastPoint()->t - start, 30'000);
}

TEST_F(StartTripTest, PassengersOnceEachAndARideAlong)
{
    backend.onJson("GET", u"/mobility/vehicles"_s, 200,
                   {{"vehicles", {{{"id", 7}, {"mine", true}, {"plate", "B 1 AA"}}}}});
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", true}}}});
    Json body;
    backend.on("POST", u"/mobility/trips"_s, [&](const auto &request, auto r) {
        body = request.json();
        r.json(200, {{"trip", {{"id", "t9"}, {"status", "active"}}}});
    });
    Json ride;
    // The trip id is a number here, and done still has to carry it as the text "41".
    backend.on("POST", u"/mobility/rides/request"_s, [&](const auto &request, auto r) {
        ride = request.json();
        r.json(200, {{"status", "joined"}, {"tripId", 41}});
    });
    // No fix at all: the trip starts without "from" and "start_point".
    StartTripState state;
    QSignalSpy done(&state, &StartTripState::done);
    QSignalSpy toasts(&state, &StartTripState::toast);
    state.load();
    // This text tells that the search for a position has ended without one, so the submits below
    // run with the origin settled as missing.
    ASSERT_EVENTUALLY_EQ(state.originText(), u"Lokasi belum didapat. Coba di area terbuka."_s);

    // A passenger is known by the id. The second s1 is ignored although its name differs, and the
    // first name stands, as the request body shows at the end.
    state.addPassenger(u"s1"_s, u"Budi"_s);
    state.addPassenger(u"s2"_s, u"Citra"_s);
    state.addPassenger(u"s1"_s, u"Budi lagi"_s);
    ASSERT_EQ(state.passengers().size(), 2);
    state.removePassenger(u"s2"_s);

    // A ride along needs its driver first.
    state.setMode(u"ride"_s);
    // Without a driver, submit stops with a toast. The same call goes through once one is set.
    state.submit();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Pilih rekan yang Anda tumpangi."_s);
    state.setDriver(u"s7"_s, u"Dewi"_s);
    state.submit();
    ASSERT_EVENTUALLY_EQ(done.size(), 1);
    EXPECT_EQ(ride, (Json{{"driver_sub", "s7"}}));
    EXPECT_EQ(toasts.last()[0].toString(), u"Anda sudah tercatat menumpang."_s);
    EXPECT_EQ(done[0][0].toString(), u"41"_s);

    // Back in the first mode on the same state: the passenger added before the ride is still
    // there, and done goes from one signal to two.
    state.setMode(u"own"_s);
    state.setProperty("purpose", u"Rapat"_s);
    state.submit();
    ASSERT_EVENTUALLY_EQ(done.size(), 2);
    EXPECT_EQ(body["passengers"], (Json{{{"sub", "s1"}, {"name", "Budi"}}}));
    EXPECT_FALSE(body.contains("from"));
    EXPECT_FALSE(body.contains("start_point"));
}

TEST_F(StartTripTest, TheColleagueSheetShowsAtMostSixtyMatches)
{
    Json people = Json::array();
    // Someone without an id cannot be chosen and is left out. As the first entry here, he would
    // otherwise take row 0, which is checked below to be a colleague with a position and a
    // department.
    people.push_back({{"sub", ""}, {"name", "Tanpa id"}});
    for (int i = 0; i < 70; ++i)
        people.push_back({{"sub", "s" + std::to_string(i)},
                          {"name", "Rekan " + std::to_string(i)},
                          {"position", i == 5 ? "Juru ukur" : "Staf"},
                          {"department", "Operasional"}});
    backend.onJson("GET", u"/people"_s, 200, {{"people", people}});
    ColleagueSheetState sheet;
    QSignalSpy ready(&sheet, &ColleagueSheetState::ready);
    sheet.load();
    ASSERT_EVENTUALLY_EQ(ready.size(), 1);
    EXPECT_EQ(sheet.rows().size(), 60);
    EXPECT_EQ(sheet.rows()[0].toMap().value(u"line"_s), u"Staf · Operasional"_s);
    // The query also looks at the position and ignores case: only number 5 is "Juru ukur", while
    // none of the names contains the word.
    sheet.setQuery(u"juru"_s);
    ASSERT_EQ(sheet.rows().size(), 1);
    EXPECT_EQ(sheet.rows()[0].toMap().value(u"sub"_s), u"s5"_s);
    EXPECT_EQ(sheet.rows()[0].toMap().value(u"initial"_s), u"R"_s);

    // The same sheet loads again, now with a server error, and reports it through failed.
    backend.onJson("GET", u"/people"_s, 500, {{"error", "Server sibuk"}});
    QSignalSpy failed(&sheet, &ColleagueSheetState::failed);
    sheet.load();
    ASSERT_EVENTUALLY_EQ(failed.size(), 1);
}

TEST_F(StartTripTest, TheProjectIsPickedFromTheCentersProjectsOrTypedByHand)
{
    backend.onJson("GET", u"/mobility/vehicles"_s, 200,
                   {{"vehicles", {{{"id", 7}, {"mine", true}, {"plate", "B 1 AA"}}}}});
    backend.onJson("GET", u"/mobility/overview"_s, 200, {{"consent", {{"accepted", true}}}});
    QString asked;
    backend.on("GET", u"/center/api/v1/operational/projects"_s, [&](const auto &request, auto r) {
        asked = request.query.toString();
        r.json(200, {{"data", {{{"id", 41}, {"name", "Gedung Arsip"}}}}, {"total", 1}});
    });
    std::vector<Json> bodies;
    backend.on("POST", u"/mobility/trips"_s, [&](const auto &request, auto r) {
        bodies.push_back(request.json());
        // Refusing the trip keeps the form open, so one state can submit three times with
        // different projects.
        r.json(409, {{"error", "Coba lagi"}});
    });
    center::CenterApi centerApi(*client);
    center::CenterApi::setInstance(&centerApi);
    StartTripState state;
    state.load();
    ASSERT_EVENTUALLY_EQ(state.selectedId(), u"7"_s);
    state.setProperty("purpose", u"Survei arsip"_s);

    center::SearchPickerState *picker = state.projectPicker();
    EXPECT_EQ(picker->title(), u"Projek"_s);
    EXPECT_TRUE(picker->allowClear());
    picker->search(u"arsip"_s);
    ASSERT_EVENTUALLY_EQ(picker->items().size(), 1);
    // The complete query is compared, so the paging is pinned down along with the search text.
    EXPECT_EQ(asked, u"search=arsip&page=1&per_page=30"_s);
    // The picked item brings its id along, turned from the number 41 into text.
    state.pickProject(picker->itemAt(0));
    EXPECT_EQ(state.projectName(), u"Gedung Arsip"_s);
    state.submit();
    ASSERT_EVENTUALLY_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["project_id"], "41");
    EXPECT_EQ(bodies[0]["project_name"], "Gedung Arsip");

    // Typed by hand it goes without an id; the picker's clear choice sends no project.
    state.typeProject(u"  Renovasi lobi "_s);
    // The body is recorded when the request arrives, before the refusal gets back to the state.
    // Until then the state is busy, so the next submit waits for that to end.
    ASSERT_EVENTUALLY_TRUE(!state.busy());
    state.submit();
    ASSERT_EVENTUALLY_EQ(bodies.size(), 2u);
    // A typed project sends an empty id beside its name, whereas a cleared one leaves both keys
    // out of the body.
    EXPECT_EQ(bodies[1]["project_id"], "");
    EXPECT_EQ(bodies[1]["project_name"], "Renovasi lobi");
    state.pickProject(center::SearchPickerState::clearItem());
    EXPECT_EQ(state.projectName(), QString());
    ASSERT_EVENTUALLY_TRUE(!state.busy());
    state.submit();
    ASSERT_EVENTUALLY_EQ(bodies.size(), 3u);
    EXPECT_FALSE(bodies[2].contains("project_id"));
    EXPECT_FALSE(bodies[2].contains("project_name"));
    // The instance points at a local object and is taken back before that is destroyed.
    center::CenterApi::setInstance(nullptr);
}

} // namespace
} // namespace velto::mobility
