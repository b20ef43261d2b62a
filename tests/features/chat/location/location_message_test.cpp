/*
 * Covers a location message from the position fix to the map: finding a position, looking up its
 * place, building the message, showing the bubble and opening a map program. The fixture swaps the
 * process-wide geolocation, live location and chat shell hooks for fakes, so toasts and opened
 * routes end up in lists the tests can compare. Further tests draw and fetch the static map tiles
 * with the fake back-end as tile server, and the last one replays recorded NMEA text through the
 * system geolocation. Environment variables and global hooks set by a test are put back at its
 * end, as later tests share the process.
 */
#include "features/chat/location/location_message.h"

#include "core/platform/geolocation.h"
#include "core/platform/launcher.h"
#include "core/router/route_table.h"
#include "features/chat/chat_shell.h"
#include "features/chat/location/live_location.h"
#include "features/chat/location/static_map.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/image_bytes.h"
#include "tests/support/nmea.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QCoroSignal>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::LocationBubbleState;
using velto::chat::Place;
using velto::core::Json;

namespace {

class LocationTest : public velto::chat::test::ChatFixture
{
protected:
    LocationTest()
    {
        // These globals hold plain pointers to objects of this fixture. The destructor body clears
        // them before the members and the base class are destroyed, so nothing is left pointing at
        // a dead object.
        velto::chat::setLocationClient(client.get());
        velto::core::Geolocation::setInstance(&geo);
        live = std::make_unique<velto::chat::LiveLocation>(*client);
        velto::chat::LiveLocation::setInstance(live.get());
        auto &shell = velto::chat::ChatShell::instance();
        shell.errorToast = [this](const QString &text) { errors << text; };
        shell.infoToast = [this](const QString &text) { infos << text; };
        shell.open = [this](const QString &location) { opened << location; };
    }
    ~LocationTest() override
    {
        auto &shell = velto::chat::ChatShell::instance();
        shell.errorToast = nullptr;
        shell.infoToast = nullptr;
        shell.open = nullptr;
        velto::chat::LiveLocation::setInstance(nullptr);
        velto::core::Geolocation::setInstance(nullptr);
        velto::chat::setLocationClient(nullptr);
    }
    [[nodiscard]] QString at(std::chrono::minutes from) const
    {
        // Gives a time in the form that live.until has in the metadata: UTC with milliseconds,
        // counted from the fixture clock.
        return env.clock.now().toUTC().addSecs(from.count() * 60).toString(Qt::ISODateWithMs);
    }

    velto::core::FakeGeolocation geo;
    std::unique_ptr<velto::chat::LiveLocation> live;
    QStringList errors;
    QStringList infos;
    QStringList opened;
};

// The name is taken from the project when there is one and from the place otherwise, while the
// address comes from the place in both cases. Name and address are optional, so a caller can tell
// a missing text from a found one.
TEST_F(LocationTest, ReverseLookUpPrefersTheProjectAndNeverFails)
{
    backend.onJson("GET", u"/recorder/places/reverse"_s, 200,
                   Json{{"project", {{"name", "Proyek Menara"}}},
                        {"place", {{"name", "Gedung A"}, {"address", "Jl. Sudirman 1"}}}});
    const Place place = velto::test::await(velto::chat::reversePlace(*client, -6.2, 106.816666666));
    EXPECT_EQ(place.name, u"Proyek Menara"_s);
    EXPECT_EQ(place.address, u"Jl. Sudirman 1"_s);
    const auto &request = backend.requests().last();
    EXPECT_EQ(request.query.queryItemValue(u"lat"_s), u"-6.200000"_s);
    // Coordinates go out with six decimals, so 106.816666666 is rounded to 106.816667, and -6.2 is
    // filled up with zeros.
    EXPECT_EQ(request.query.queryItemValue(u"lng"_s), u"106.816667"_s);

    // Empty texts count as none; an error status or another shape gives the empty place.
    backend.onJson("GET", u"/recorder/places/reverse"_s, 200,
                   Json{{"project", "x"}, {"place", {{"name", ""}, {"address", "Jl. B"}}}});
    const Place partial = velto::test::await(velto::chat::reversePlace(*client, 1, 2));
    // The project is a text here instead of an object, so it is skipped, and the empty place name
    // counts as missing. The address is still used: one bad field does not spoil the rest.
    EXPECT_FALSE(partial.name);
    EXPECT_EQ(partial.address, u"Jl. B"_s);
    backend.onJson("GET", u"/recorder/places/reverse"_s, 500, Json{{"error", "x"}});
    const Place none = velto::test::await(velto::chat::reversePlace(*client, 1, 2));
    EXPECT_FALSE(none.name || none.address);
}

// The message body is the place name when there is one. Without it the body is a fixed text that
// depends on whether the share is live, and that text is not written into the metadata as a label.
TEST_F(LocationTest, SharesCarryTheRoundedAccuracyPlaceAndLiveEnd)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    // Sent before the look-up answered: no label, no address.
    const auto once = velto::chat::locationShare(-6.2, 106.8, 12.5, Place{}, std::nullopt, now);
    EXPECT_EQ(once.body, u"Lokasi"_s);
    // Compared as raw text, which also fixes the order of the keys and shows that label, address
    // and live are left out rather than sent as null.
    EXPECT_EQ(once.metadataJson.toStdString(), R"({"lat":-6.2,"lng":106.8,"accuracy":13})");

    // 480 minutes after 08:00 UTC is 16:00 UTC. The start is passed in local time on purpose: the
    // end must come out in UTC whatever zone the caller's time has.
    const auto eight = velto::chat::locationShare(-6.2, 106.8, 4.4, Place{u"Kantor"_s, u"Jl. A"_s},
                                                  480, now.toLocalTime());
    EXPECT_EQ(eight.body, u"Kantor"_s);
    EXPECT_EQ(Json::parse(eight.metadataJson.toStdString()),
              Json::parse(R"({"lat":-6.2,"lng":106.8,"label":"Kantor","address":"Jl. A",
                              "accuracy":4,"live":{"minutes":480,
                              "until":"2026-03-02T16:00:00.000Z"}})"));
    EXPECT_EQ(velto::chat::locationShare(0, 0, 0, Place{}, 15, now).body, u"Lokasi terkini"_s);
}

// The checks run in a fixed order: location services, then permission, then a current fix, then
// the last known one. The first that fails gives the toast, so a user with the services off is not
// told about permission.
TEST_F(LocationTest, PositionToShareSaysWhyThereIsNone)
{
    struct Case
    {
        const char *name;
        bool enabled;
        velto::core::Geolocation::Permission state, afterRequest;
        std::optional<velto::core::GeoPosition> current, last;
        QString toast;
        bool fix;
    };
    using P = velto::core::Geolocation::Permission;
    const velto::core::GeoPosition here{-6.2, 106.8, 5, -1};
    // In the "refused for good" row the fake would grant the permission if asked, so the expected
    // refusal shows that a permanent denial is not followed by another request. The "services off"
    // row has permission and both fixes, which leaves the switched-off service as the only cause.
    const std::vector<Case> cases = {
        {"services off", false, P::Granted, P::Granted, here, here,
         u"Aktifkan layanan lokasi (GPS) terlebih dahulu."_s, false},
        {"refused", true, P::Denied, P::Denied, here, here,
         u"Izin lokasi diperlukan untuk berbagi lokasi."_s, false},
        {"refused for good", true, P::DeniedForever, P::Granted, here, here,
         u"Izin lokasi diperlukan untuk berbagi lokasi."_s, false},
        {"granted on asking", true, P::Denied, P::Granted, here, std::nullopt, {}, true},
        {"no fix, a last one", true, P::Granted, P::Granted, std::nullopt, here, {}, true},
        {"no fix at all", true, P::Granted, P::Granted, std::nullopt, std::nullopt,
         u"Lokasi belum didapat. Coba lagi di tempat terbuka."_s, false},
    };
    for (const Case &c : cases) {
        errors.clear();
        geo.enabled = c.enabled;
        geo.state = c.state;
        geo.afterRequest = c.afterRequest;
        geo.current = c.current;
        geo.last = c.last;
        const auto fix = velto::test::await(velto::chat::positionToShare());
        EXPECT_EQ(fix.has_value(), c.fix) << c.name;
        EXPECT_EQ(errors, c.toast.isEmpty() ? QStringList() : QStringList{c.toast}) << c.name;
    }
}

// The sheet stays closed when no position is found, and the same object can be started again
// afterwards. Sending passes on the text and the metadata through the chosen signal and closes the
// sheet.
TEST_F(LocationTest, SheetOpensOnlyWithAFixAndSendsWhatItShows)
{
    backend.onJson("GET", u"/recorder/places/reverse"_s, 200,
                   Json{{"place", {{"name", "Gedung A"}}}});
    velto::chat::LocationSheetState sheet;
    QSignalSpy chosen(&sheet, &velto::chat::LocationSheetState::chosen);
    geo.enabled = false;
    sheet.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isLocating(); }, 5000));
    EXPECT_FALSE(sheet.isOpen());

    geo.enabled = true;
    geo.state = velto::core::Geolocation::Permission::Granted;
    geo.current = velto::core::GeoPosition{-6.2, 106.8, 12.5, -1};
    sheet.start();
    ASSERT_TRUE(sheet.isOpen() || QTest::qWaitFor([&] { return sheet.isOpen(); }, 5000));
    EXPECT_EQ(sheet.accuracyText(), u"Akurasi ±13 m"_s);
    // Sending before the look-up has answered would give a message without the place name, so the
    // test waits for the name to be shown first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.placeLine() == u"Gedung A"_s; }, 5000));
    sheet.send(60);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), u"Gedung A"_s);
    const Json meta = Json::parse(chosen[0][1].toString().toStdString());
    EXPECT_EQ(meta["live"]["minutes"], 60);
    EXPECT_FALSE(sheet.isOpen());
}

TEST_F(LocationTest, BubbleReadsTheLiveStateAndKeepsItsOwnShareRunning)
{
    LocationBubbleState bubble;
    // Without a point: only the body.
    bubble.setMetadata({{u"lng"_s, 106.8}});
    EXPECT_FALSE(bubble.hasPoint());

    struct Case
    {
        const char *name;
        QVariantMap live;
        bool active;
        QString status;
    };
    const QString end = at(30min);
    const std::vector<Case> cases = {
        {"running",
         {{u"minutes"_s, 60}, {u"until"_s, end}},
         true,
         u"Lokasi terkini · hingga "_s +
             env.clock.now().addSecs(1800).toLocalTime().toString(u"HH:mm"_s)},
        {"unreadable end",
         {{u"until"_s, u"kemarin"_s}},
         false,
         u"Berbagi lokasi terkini berakhir"_s},
        {"stopped",
         {{u"until"_s, end}, {u"stopped"_s, true}},
         false,
         u"Berbagi lokasi terkini berakhir"_s},
    };
    bubble.setMine(true);
    for (const Case &c : cases) {
        // Each bubble is gone at the end of its round, yet the running share is still in the store
        // after the loop: a share belongs to the store and does not end when its bubble leaves the
        // screen.
        LocationBubbleState b;
        b.setMine(true);
        // The case name makes the message id unique, so the id found in the store tells which case
        // started a share.
        b.setMessageId(u"m-"_s + QString::fromLatin1(c.name));
        b.setMetadata({{u"lat"_s, -6.2}, {u"lng"_s, 106.8}, {u"live"_s, c.live}});
        EXPECT_EQ(b.isActive(), c.active) << c.name;
        EXPECT_EQ(b.statusText(), c.status) << c.name;
        EXPECT_EQ(b.showStop(), c.active) << c.name;
    }
    ASSERT_EQ(live->shares().size(), 1u) << "only the running share starts";
    EXPECT_EQ(live->shares()[0].first, u"m-running"_s);

    // The optimistic copy starts nothing; someone else's message neither.
    LocationBubbleState local;
    local.setMine(true);
    local.setMessageId(u"local_one_1"_s);
    local.setMetadata({{u"lat"_s, 1}, {u"lng"_s, 2}, {u"live"_s, cases[0].live}});
    LocationBubbleState theirs;
    theirs.setMessageId(u"x"_s);
    theirs.setMetadata({{u"lat"_s, 1}, {u"lng"_s, 2}, {u"live"_s, cases[0].live}});
    EXPECT_EQ(live->shares().size(), 1u);
    EXPECT_FALSE(theirs.showStop());

    // The end passes while shown: the next 30-second redraw shows it ended.
    LocationBubbleState shown;
    shown.setMine(true);
    shown.setMessageId(u"soon"_s);
    shown.setMetadata(
        {{u"lat"_s, 1}, {u"lng"_s, 2}, {u"live"_s, QVariantMap{{u"until"_s, at(1min)}}}});
    // Attached after the setters, so their own signals are not counted. Redraws at 30 and 60
    // seconds make two; more are allowed because other changes use the same signal.
    QSignalSpy redraws(&shown, &LocationBubbleState::changed);
    env.clock.advance(60s);
    EXPECT_GE(redraws.size(), 2);
    // The clock now stands exactly at the end, and that already counts as ended.
    EXPECT_FALSE(shown.showStop());
    EXPECT_EQ(shown.statusText(), u"Berbagi lokasi terkini berakhir"_s);
}

// Stopping takes effect in the bubble as soon as the store has stopped the share, although the
// metadata it was given still has no stopped mark. The map opens through the shell's route hook
// when a view is registered for it.
TEST_F(LocationTest, BubbleStopsTheShareAndOpensTheMap)
{
    backend.onPrefix("PATCH", u"/chat/api/messages/"_s,
                     [](const velto::test::RecordedRequest &, velto::test::Responder respond) {
                         respond.json(200, Json{{"ok", true}});
                     });
    LocationBubbleState bubble;
    bubble.setMine(true);
    bubble.setMessageId(u"m1"_s);
    bubble.setMetadata({{u"lat"_s, -6.2},
                        {u"lng"_s, 106.8},
                        {u"label"_s, u"Kantor & Gudang"_s},
                        {u"live"_s, QVariantMap{{u"until"_s, at(30min)}}}});
    ASSERT_TRUE(bubble.showStop());
    bubble.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !infos.isEmpty(); }, 5000));
    EXPECT_EQ(infos, QStringList{u"Berbagi lokasi terkini dihentikan."_s});
    EXPECT_FALSE(bubble.showStop()) << "stopped here before the server's copy says so";
    EXPECT_TRUE(live->shares().empty());

    velto::core::RouteTable::registerView(u"MapScreen"_s, QUrl(u"qrc:/map.qml"_s));
    bubble.openMap();
    // The label has to be percent-encoded: a bare & in "Kantor & Gudang" would end the label and
    // start another query parameter.
    EXPECT_EQ(opened,
              QStringList{u"/maps?lat=-6.200000&lng=106.800000&label=Kantor%20%26%20Gudang"_s});
}

// On the user's own dark-green bubble the live texts take the bubble's ink; on a light bubble
// they keep the palette's information and error colours.
TEST_F(LocationTest, OwnLiveBubbleTextsReadOnTheDarkGreen)
{
    const QColor ownInk(u"#F5F3EF"_s);
    // The map tiles come from the fake back-end (unanswered), never from the internet.
    qputenv("VELTO_MAP_TILES", backend.address(u"/tiles"_s).toUtf8());
    for (const bool mine : {true, false}) {
        // A new QML set-up for each round, so colours and warnings of the first bubble cannot leak
        // into the second.
        velto::test::QmlSmoke qml;
        const QColor ink = mine ? ownInk : QColor(u"#242424"_s);
        const QVariantMap metadata{{u"lat"_s, -6.2},
                                   {u"lng"_s, 106.8},
                                   {u"label"_s, u"Kantor"_s},
                                   {u"live"_s, QVariantMap{{u"until"_s, at(30min)}}}};
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Chat/location/LocationBubble.qml"_s),
                             {QSize(300, 320),
                              {{u"messageId"_s, u"m1"_s},
                               {u"metadata"_s, metadata},
                               {u"body"_s, u"Kantor"_s},
                               {u"mine"_s, mine},
                               {u"ink"_s, ink}}}));
        const QColor status = qml.item(u"locationStatus"_s)->property("color").value<QColor>();
        if (mine) {
            EXPECT_EQ(status, ownInk);
            EXPECT_TRUE(qml.item(u"locationStop"_s)->isVisible());
            qml.keepScreenshot(u"location-own-live"_s);
        } else {
            // The expected colour is worked out from the same ink the bubble was given, so the
            // test follows the palette instead of fixing a second colour value.
            EXPECT_EQ(status, LocationBubbleState::infoColour(ink));
        }
        EXPECT_TRUE(qml.noWarnings());
    }
    qunsetenv("VELTO_MAP_TILES");
}

// These texts go into links, so they must be short and still give back exactly the same double. A
// whole number keeps one decimal, as in 107.0.
TEST(LocationLinks, CoordinatesAreTheShortestDecimalThatReadsBack)
{
    using velto::chat::shortestCoordinate;
    EXPECT_EQ(shortestCoordinate(-6.2), u"-6.2"_s);
    EXPECT_EQ(shortestCoordinate(-6.2000000000000002), u"-6.2"_s); // the same double
    EXPECT_EQ(shortestCoordinate(107.0), u"107.0"_s);
    // 0.1 + 0.2 is not the double nearest to 0.3, so all 17 significant digits are needed to read
    // the same value back.
    EXPECT_EQ(shortestCoordinate(0.1 + 0.2), u"0.30000000000000004"_s);
    // Small values are written out in full, because exponent notation such as 1e-7 is not a plain
    // decimal.
    EXPECT_EQ(shortestCoordinate(1e-7), u"0.0000001"_s);
    // The point appears twice: once as the position and once in q, where the label follows in
    // brackets. Comma, brackets and & are encoded inside q; without a label the brackets are left
    // out too.
    EXPECT_EQ(velto::chat::geoLink(-6.2, 106.8, u"Kantor & Gudang"_s).toString(QUrl::FullyEncoded),
              u"geo:-6.2,106.8?q=-6.2%2C106.8%28Kantor%20%26%20Gudang%29"_s);
    EXPECT_EQ(velto::chat::geoLink(1, 2, {}).toString(QUrl::FullyEncoded),
              u"geo:1.0,2.0?q=1.0%2C2.0"_s);
}

// The order is in-program map, geo program, web map. The answer of the handler check picks between
// the last two, and the web map also steps in when the geo program is chosen but does not start.
TEST_F(LocationTest, WithoutTheInProgramMapAGeoProgramComesBeforeTheWebMap)
{
    // No in-program map in this build.
    velto::core::RouteTable::registerView(
        u"MapScreen"_s, QUrl(QString::fromUtf16(velto::core::RouteTable::kUnavailableView)));
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    LocationBubbleState bubble;
    bubble.setMetadata({{u"lat"_s, -6.2000000000000002}, {u"lng"_s, 106.8}});
    for (const bool handler : {true, false}) {
        launcher.opened.clear();
        // This check finishes without waiting for anything, so openMap has already called the
        // launcher when it returns and the next line can count at once.
        velto::chat::setGeoHandlerCheck([handler]() -> QCoro::Task<bool> { co_return handler; });
        bubble.openMap();
        ASSERT_EQ(launcher.opened.size(), 1u);
        EXPECT_EQ(launcher.opened[0].toString(QUrl::FullyEncoded),
                  handler
                      ? u"geo:-6.2,106.8?q=-6.2%2C106.8"_s
                      : u"https://www.openstreetmap.org/?mlat=-6.2&mlon=106.8#map=17/-6.2/106.8"_s);
    }
    // A geo program that fails to start leaves the web map.
    launcher.opened.clear();
    launcher.result = false;
    velto::chat::setGeoHandlerCheck([]() -> QCoro::Task<bool> { co_return true; });
    bubble.openMap();
    // Two calls were recorded: the geo link that the launcher refused, then the web link.
    ASSERT_EQ(launcher.opened.size(), 2u);
    EXPECT_EQ(launcher.opened[1].scheme(), u"https"_s);
    // The check and the launcher are global and were set from objects of this test, so both are
    // taken back before the test ends.
    velto::chat::setGeoHandlerCheck({});
    velto::core::Launcher::setInstance(nullptr);
    // Nothing went through the shell: an unavailable map screen must not be opened as a route.
    EXPECT_TRUE(opened.isEmpty());
}

// The desktop is asked for its map program while the window goes on: the tap returns at once,
// and the map opens once the answer comes, even when the bubble has gone meanwhile.
TEST_F(LocationTest, TheDesktopIsAskedForItsMapProgramWithoutHoldingUpTheWindow)
{
    velto::core::RouteTable::registerView(
        u"MapScreen"_s, QUrl(QString::fromUtf16(velto::core::RouteTable::kUnavailableView)));
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    // Declared outside the block below because the waiting coroutine refers to it after the bubble
    // is gone.
    QTimer answer;
    answer.setSingleShot(true);
    velto::chat::setGeoHandlerCheck([&answer]() -> QCoro::Task<bool> {
        // Even a delay of zero needs a turn of the event loop, so the answer cannot arrive before
        // openMap has returned.
        answer.start(0);
        co_await qCoro(&answer, &QTimer::timeout);
        co_return false;
    });
    {
        LocationBubbleState bubble;
        bubble.setMetadata({{u"lat"_s, -6.2}, {u"lng"_s, 106.8}});
        bubble.openMap();
        EXPECT_TRUE(launcher.opened.empty()) << "the desktop has not answered yet";
    }
    // The bubble was destroyed at the end of the block, so the opening of the map must not depend
    // on it any more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.opened.size() == 1u; }, 5000));
    EXPECT_EQ(launcher.opened[0].toString(),
              u"https://www.openstreetmap.org/?mlat=-6.2&mlon=106.8#map=17/-6.2/106.8"_s);
    velto::chat::setGeoHandlerCheck({});
    velto::core::Launcher::setInstance(nullptr);
}

// At zoom 16 the globe is 65536 tiles wide, numbered 0 to 65535. The point 0, 0 lies on the corner
// between tiles 32767 and 32768 in both directions, so a box centred there needs both columns and
// both rows.
TEST(StaticMapTiles, CoverTheBoxAndWrapRoundTheGlobe)
{
    const auto centre = velto::chat::mapTiles(0, 0, 16, 250, 140);
    ASSERT_FALSE(centre.empty());
    EXPECT_LE(centre.size(), 9u);
    QSet<int> columns;
    QSet<int> rows;
    for (const auto &t : centre) {
        columns << t.column;
        rows << t.row;
    }
    EXPECT_TRUE(columns.contains(32768) && columns.contains(32767));
    EXPECT_TRUE(rows.contains(32768) && rows.contains(32767));

    // The point is 0.0001 degrees short of the date line. That is about 0.018 of a tile, or under
    // 5 pixels with tiles of 256, while half the box is 125 pixels wide, so the box reaches
    // across.
    const auto east = velto::chat::mapTiles(0, 179.9999, 16, 250, 140);
    QSet<int> eastColumns;
    for (const auto &t : east)
        eastColumns << t.column;
    EXPECT_TRUE(eastColumns.contains(65535));
    EXPECT_TRUE(eastColumns.contains(0)) << "the tiles east of the line wrap to column 0";
}

// Another user's message may carry any finite coordinates: a longitude far out once had the
// columns counted to it one by one, freezing the conversation without end.
TEST(StaticMapTiles, AnyFiniteCoordinateIsAPlaceOnTheGlobe)
{
    // Turns the tiles into tuples, which can be compared as a whole, pixel positions included.
    const auto tilesOf = [](double latitude, double longitude) {
        std::vector<std::tuple<int, int, double, double>> out;
        for (const auto &t : velto::chat::mapTiles(latitude, longitude, 16, 250, 140))
            out.emplace_back(t.column, t.row, t.x, t.y);
        return out;
    };
    // Two full turns east and one turn west land on the same place. The longitude is a multiple of
    // a quarter, so adding the turns is exact in a double and the results can be compared for
    // equality.
    EXPECT_EQ(tilesOf(-6.25, 106.75 + 720), tilesOf(-6.25, 106.75));
    EXPECT_EQ(tilesOf(-6.25, 106.75 - 360), tilesOf(-6.25, 106.75));
    // The square web map ends near 85.05 degrees, so 90 and 85.06 are both beyond its edge and are
    // brought back to the same row.
    EXPECT_EQ(tilesOf(90, 0), tilesOf(85.06, 0)) << "the poles show the map's last row";
    const int n = 1 << 16;
    for (const auto &[latitude, longitude] :
         {std::pair{0.0, 2e88}, std::pair{1e300, -1e300}, std::pair{-90.0, 5e15}}) {
        SCOPED_TRACE(longitude);
        const auto tiles = velto::chat::mapTiles(latitude, longitude, 16, 250, 140);
        EXPECT_FALSE(tiles.empty());
        EXPECT_LE(tiles.size(), 9u);
        for (const auto &t : tiles)
            EXPECT_TRUE(t.column >= 0 && t.column < n && t.row >= 0 && t.row < n);
    }
}

// Asking the cache for a tile it does not have returns a null image and starts the fetch; the
// arrived signal then tells that a second call will find it. The request names the chat in its
// user agent and carries no authorization header.
TEST_F(LocationTest, TilesAreFetchedWithTheChatUserAgent)
{
    const QByteArray bytes = velto::test::solidImageBytes(256, 256, Qt::green);
    backend.onPrefix("GET", u"/tiles/"_s,
                     [bytes](const velto::test::RecordedRequest &, velto::test::Responder r) {
                         r.bytes(200, bytes, "image/png");
                     });
    qputenv("VELTO_MAP_TILES", (backend.baseUrl() + u"/tiles"_s).toUtf8());
    auto &cache = velto::chat::MapTileCache::instance();
    QSignalSpy arrived(&cache, &velto::chat::MapTileCache::arrived);
    const velto::chat::MapTile tile{16, 3, 4, 0, 0};
    EXPECT_TRUE(cache.tile(tile).isNull());
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(cache.tile(tile).size(), QSize(256, 256));
    const auto &request = backend.requests().last();
    // The path is built as zoom, column, row, which is how 16, 3 and 4 from the tile end up in it.
    EXPECT_EQ(request.path, u"/tiles/16/3/4.png"_s);
    EXPECT_TRUE(request.header("user-agent").startsWith("VeltoOne/1.0 (+"));
    EXPECT_TRUE(request.header("user-agent").endsWith("; chat location preview)"));
    EXPECT_TRUE(request.header("authorization").isEmpty());

    // The tiles are kept while a map shows and let go when the last map goes: shown again, the
    // tile is asked for again.
    auto map = std::make_unique<velto::chat::StaticMapImage>();
    EXPECT_FALSE(cache.tile(tile).isNull());
    map.reset();
    // Taken before the next call, as that call sends the new request.
    const auto asked = backend.requests().size();
    EXPECT_TRUE(cache.tile(tile).isNull());
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(backend.requests().size(), asked + 1);
    EXPECT_EQ(cache.tile(tile).size(), QSize(256, 256));
    qunsetenv("VELTO_MAP_TILES");
}

// A tile answer past the 2 MiB bound is cut off as it comes: one that announces 600 MiB, and
// one that streams without end.
TEST_F(LocationTest, TileAnswersAreCutOffAtTheirBound)
{
    std::vector<velto::test::Responder> open;
    backend.onPrefix("GET", u"/tiles/"_s,
                     [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                         // The two tiles of this test differ in column, and the path tells them
                         // apart: column 1 gets the announced size, column 2 the endless stream.
                         // Neither is the tile fetched in the test before, which the shared cache
                         // may still hold.
                         if (request.path.startsWith(u"/tiles/16/1/"_s)) {
                             r.cutShort(200, QByteArray(1024, 'x'), 600LL << 20, false);
                         } else {
                             r.startStream(200, "image/png");
                             // One MiB at once and two more after 20 ms make 3 MiB, which passes
                             // the 2 MiB bound while the answer is still unfinished.
                             r.write(QByteArray(1 << 20, 'x'));
                             r.after(std::chrono::milliseconds(20), [](velto::test::Responder r) {
                                 r.write(QByteArray(1 << 20, 'x'));
                                 r.write(QByteArray(1 << 20, 'x'));
                             });
                         }
                         // The responders are kept so that the test can see the connection close
                         // from the server's side.
                         open.push_back(r);
                     });
    qputenv("VELTO_MAP_TILES", (backend.baseUrl() + u"/tiles"_s).toUtf8());
    auto &cache = velto::chat::MapTileCache::instance();
    EXPECT_TRUE(cache.tile({16, 1, 1, 0, 0}).isNull());
    EXPECT_TRUE(cache.tile({16, 2, 2, 0, 0}).isNull());
    ASSERT_EVENTUALLY_TRUE(open.size() == 2);
    EXPECT_EVENTUALLY_TRUE(!open[0].isOpen());
    EXPECT_EVENTUALLY_TRUE(!open[1].isOpen());
    // What had arrived before the cut is not kept as a tile.
    EXPECT_TRUE(cache.tile({16, 1, 1, 0, 0}).isNull());
    qunsetenv("VELTO_MAP_TILES");
}

// The file is closed when the function returns, which writes out its buffer, so a reader that
// opens the path finds the full text. EXPECT is used because ASSERT can only stand in functions
// that return nothing.
QString writeLog(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// The system service on a recorded route: positions with and without a course, moves under
// 20 m held back, and no receiver at all.
TEST(SystemGeolocation, ReplaysAnNmeaRoute)
{
    QTemporaryDir dir;
    // Three fixes a second apart: a start with course 0, half a metre on, then 55 m south with
    // course 180.
    const QByteArray route =
        velto::test::nmeaSentence("GPRMC,080000.00,A,0612.0000,S,10648.0000,E,0.0,0.0,020326,,,A") +
        velto::test::nmeaSentence(
            "GPGGA,080000.00,0612.0000,S,10648.0000,E,1,08,1.0,10.0,M,0.0,M,,") +
        velto::test::nmeaSentence("GPRMC,080001.00,A,0612.0003,S,10648.0000,E,0.0,0.0,020326,,,A") +
        velto::test::nmeaSentence(
            "GPGGA,080001.00,0612.0003,S,10648.0000,E,1,08,1.0,10.0,M,0.0,M,,") +
        velto::test::nmeaSentence(
            "GPRMC,080002.00,A,0612.0300,S,10648.0000,E,3.0,180.0,020326,,,A") +
        velto::test::nmeaSentence(
            "GPGGA,080002.00,0612.0300,S,10648.0000,E,1,08,2.0,10.0,M,0.0,M,,");
    // Fixes without a course.
    const QByteArray still =
        velto::test::nmeaSentence("GPRMC,090000.00,A,0612.0000,S,10648.0000,E,,,020326,,,A") +
        velto::test::nmeaSentence(
            "GPGGA,090000.00,0612.0000,S,10648.0000,E,1,08,1.5,10.0,M,0.0,M,,") +
        velto::test::nmeaSentence("GPRMC,090001.00,A,0612.0000,S,10648.0000,E,,,020326,,,A") +
        velto::test::nmeaSentence(
            "GPGGA,090001.00,0612.0000,S,10648.0000,E,1,08,1.5,10.0,M,0.0,M,,");

    // The variable names the file that stands in for the receiver. It is set before each
    // createSystem call, and a new object is made for each recording.
    qputenv("VELTO_NMEA_FILE", writeLog(dir, u"route.nmea"_s, route).toUtf8());
    auto geo = velto::core::Geolocation::createSystem();
    ASSERT_TRUE(geo->servicesEnabled());
    QList<velto::core::GeoPosition> seen;
    QObject::connect(geo.get(), &velto::core::Geolocation::positionChanged,
                     [&](const velto::core::GeoPosition &p) { seen << p; });
    // The distance is in metres. The second fix is 0.0003 minutes of latitude from the first,
    // about 0.6 m, and the third is 0.03 minutes away, about 55 m.
    geo->startUpdates(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }, 10000));
    EXPECT_EQ(seen.size(), 2) << "the half-metre move was reported";
    // NMEA writes degrees and minutes together: 0612.0000 S is 6 degrees and 12 minutes, so -(6 +
    // 12/60) = -6.2, and 10648.0000 E is 106 + 48/60 = 106.8.
    EXPECT_NEAR(seen[0].latitude, -6.2, 1e-6);
    EXPECT_NEAR(seen[0].longitude, 106.8, 1e-6);
    EXPECT_EQ(seen[0].heading, 0);
    // A course of 180 also identifies the second report as the third fix, since the held-back one
    // has course 0.
    EXPECT_EQ(seen[1].heading, 180);
    geo->stopUpdates();

    qputenv("VELTO_NMEA_FILE", writeLog(dir, u"still.nmea"_s, still).toUtf8());
    auto plain = velto::core::Geolocation::createSystem();
    const auto fix = velto::test::await(plain->currentPosition(5000ms));
    ASSERT_TRUE(fix);
    // The course field is empty in this recording, and -1 stands for unknown. It must stay
    // distinct from 0, which is a real course due north.
    EXPECT_EQ(fix->heading, -1);
    EXPECT_GT(fix->accuracy, 0);

    // GPS off: no receiver to read.
    qputenv("VELTO_NMEA_FILE", dir.filePath(u"missing.nmea"_s).toUtf8());
    EXPECT_FALSE(velto::core::Geolocation::createSystem()->servicesEnabled());
    qunsetenv("VELTO_NMEA_FILE");
}

} // namespace
