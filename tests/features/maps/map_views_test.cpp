// The map screen and the location share sheet over the demo back-end's world, loaded offscreen.

#include "core/prefs.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/chat/chat_api.h"
#include "features/maps/geo_api.h"
#include "features/maps/map_common.h"
#include "features/maps/map_config.h"
#include "features/maps/map_screen_state.h"
#include "features/maps/share_location.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"
#include "tools/demo_backend/demo_geo.h"
#include "tools/demo_backend/demo_operations.h"
#include "widgets/velto_one_app_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;
using velto::test::Responder;

namespace velto::maps {
namespace {

// Sets up what the map screen reads through process-wide instances: the constructor registers this
// fixture's own members there and the destructor clears the pointers again. The members outlive
// the destructor's body, so no registered pointer is left behind when they go. Tests call load and
// work on the state object it returns.
class MapViewTest : public velto::test::ApiTest
{
protected:
    // The base class has already made the client and the back-end here. An instance has to be
    // registered before load, because the QML file creates its own state object and gets no API
    // passed in.
    MapViewTest() : center(*client), chat(*client)
    {
        allowSlowAnswers();
        signIn();
        center::CenterApi::setInstance(&center);
        ProjectLocationsMapRepo::setInstance(&repo);
        GeoApi::setInstance(&geoApi);
        MapConfig::setInstance(&config);
        ShareLocationSheetState::setChatApi(&chat);
        core::Geolocation::setInstance(&geo);
        // The signed-in user as the demo data has it. NoViewRightNoPinsAndNoError registers
        // another answer for this path to take rights away.
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        velto::demo::installDemoOperations(backend, velto::test::demoDataDir());
        velto::demo::installDemoGeo(backend, velto::test::demoDataDir());
    }
    ~MapViewTest() override
    {
        // qml is null until load has run, so the check is guarded. A QML warning fails the test
        // even when its own expectations held.
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        // The window goes first, while the instances its state object may use are still
        // registered. Clearing them earlier would leave a live screen without its back-end.
        qml.reset();
        // The theme is global, and one test switches it to dark. Setting it back here also covers
        // a test that stopped at a failed ASSERT.
        core::VeltoColors::use(false);
        core::Geolocation::setInstance(nullptr);
        ShareLocationSheetState::setChatApi(nullptr);
        MapConfig::setInstance(nullptr);
        GeoApi::setInstance(nullptr);
        ProjectLocationsMapRepo::setInstance(nullptr);
        center::CenterApi::setInstance(nullptr);
    }

    // The arguments reach the screen the way navigation passes them, inside a "route" property.
    // The result is null when the QML does not load or the named object is of another type, so
    // callers assert it first. The object belongs to the loaded window: resetting or replacing qml
    // leaves the pointer dangling.
    MapScreenState *load(const QVariantMap &args, QSize size = {1000, 760})
    {
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = size;
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, args}}}};
        if (!qml->load(QUrl(u"qrc:/qt/qml/Velto/Maps/MapScreen.qml"_s), options))
            return nullptr;
        return qobject_cast<MapScreenState *>(qml->find(u"mapScreenState"_s));
    }

    center::CenterApi center;
    chat::ChatApi chat;
    // Members are built in the order they are declared, and this one takes center, so it has to
    // stay below it.
    ProjectLocationsMapRepo repo{center};
    GeoApi geoApi{*client};
    MapConfig config;
    core::FakeGeolocation geo;
    std::unique_ptr<QmlSmoke> qml;
};

TEST_F(MapViewTest, ThePointOfTheRouteOnTheCardAndThePinsBeside)
{
    MapScreenState *screen =
        load({{u"lat"_s, -6.2}, {u"lng"_s, 106.816666}, {u"label"_s, u"Titik temu"_s}});
    ASSERT_TRUE(screen);
    EXPECT_EQ(qml->text(u"mapCardTitle"_s), u"Titik temu"_s);
    // The card shows five decimals: -6.2 is padded to -6.20000 and 106.816666 is rounded up to
    // 106.81667.
    EXPECT_EQ(qml->text(u"mapCardCoords"_s), u"-6.20000, 106.81667"_s);
    EXPECT_TRUE(qml->property(u"mapCardOpen"_s, "visible").toBool());
    // The demo's four locations with a point, in its order.
    ASSERT_EVENTUALLY_EQ(screen->pinRows().size(), 4);
    EXPECT_EQ(screen->pinRows().first().toMap().value(u"name"_s), u"Kantor Pusat Jakarta"_s);
    EXPECT_TRUE(screen->errorText().isEmpty());
    // The configuration's own style server answers with a style document.
    ASSERT_EVENTUALLY_TRUE(
        config.styleUrl(MapLayerStyle::Standard).endsWith(u"/styles/standard.json"_s));
    qml->keepScreenshot(u"map-screen"_s);

    // Selecting a pin replaces the route's point on the card, both its title and its coordinates.
    screen->selectPin(u"loc-2"_s);
    EXPECT_EQ(screen->cardTitle(), u"Gudang Cikarang"_s);
    EXPECT_EQ(qml->text(u"mapCardCoords"_s), u"-6.29860, 107.15690"_s);
    // A closed polygon ring repeats its first position at the end, so 65 positions describe a
    // circle of 64 corners.
    EXPECT_EQ(
        screen->radiusSource(std::nullopt)["features"][0]["geometry"]["coordinates"][0].size(),
        65u);
    // The card has the pin's own data at once, while the detail arrives later and is waited for.
    ASSERT_EVENTUALLY_TRUE(screen->detail().has_value());
}

TEST_F(MapViewTest, WithoutAQueryTheCardHasNoPointAndNoButton)
{
    // Without arguments there is no point to show, open or share. The pins do not depend on the
    // route and still load, as the wait below shows.
    MapScreenState *screen = load({}, {420, 760});
    ASSERT_TRUE(screen);
    EXPECT_FALSE(qml->property(u"mapCardCoords"_s, "visible").toBool());
    EXPECT_FALSE(qml->property(u"mapCardOpen"_s, "visible").toBool());
    EXPECT_FALSE(screen->canShare());
    ASSERT_EVENTUALLY_EQ(screen->pinRows().size(), 4);
    qml->keepScreenshot(u"map-screen-narrow"_s);
}

TEST_F(MapViewTest, TheRoutesLocationIsSelectedOnce)
{
    // The location is given by id alone, so its name can be shown only after the pins have
    // arrived.
    MapScreenState *screen = load({{u"locationId"_s, u"loc-4"_s}});
    ASSERT_TRUE(screen);
    ASSERT_EVENTUALLY_EQ(screen->cardTitle(), u"Site Klien Bandung"_s);
    screen->selectPin(u"loc-1"_s);
    // A reload brings the same pins again. If the route's id were applied each time, loc-4 would
    // take the card back from the pin chosen since.
    screen->reload();
    ASSERT_EVENTUALLY_TRUE(!screen->loadingPins());
    EXPECT_EQ(screen->cardTitle(), u"Kantor Pusat Jakarta"_s);
}

TEST_F(MapViewTest, NoViewRightNoPinsAndNoError)
{
    // Has to be replaced before load. The user keeps a right on projects, which shows that this
    // right alone does not open the map.
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                   Json::parse(R"({"success": true, "data": {"user": {"id": "u1"},
                                  "permissions": ["operational:project:view"]}})"));
    MapScreenState *screen = load({});
    ASSERT_TRUE(screen);
    ASSERT_EVENTUALLY_TRUE(!screen->loadingPins());
    EXPECT_FALSE(screen->canView());
    EXPECT_TRUE(screen->pinRows().isEmpty());
    EXPECT_TRUE(screen->errorText().isEmpty());
    // Without the right the request is not sent at all, which is why no error can come back to be
    // shown.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/project-locations/map"_s), 0);
}

TEST_F(MapViewTest, TheStyleFollowsTheThemeUnlessOneWasChosen)
{
    MapScreenState *screen = load({});
    ASSERT_TRUE(screen);
    // No style is stored yet, so the light theme gives "standard" and the switch to dark changes
    // it at once.
    EXPECT_EQ(screen->styleText(), u"standard"_s);
    core::VeltoColors::use(true);
    EXPECT_EQ(screen->styleText(), u"dark"_s);
    // Frees the first window before the preference changes. The assignment in load would build the
    // new harness before it destroyed the old one.
    qml.reset();

    // The key is stored as UTF-16 characters, hence the conversion before it can name a
    // preference.
    core::Prefs::instance().setText(QString::fromUtf16(MapScreenState::kStyleKey), u"bright"_s);
    screen = load({});
    ASSERT_TRUE(screen);
    ASSERT_EVENTUALLY_EQ(screen->styleText(), u"bright"_s);
    // A stored choice outranks the theme, so going back to light no longer changes the style.
    core::VeltoColors::use(false);
    EXPECT_EQ(screen->styleText(), u"bright"_s);
}

TEST_F(MapViewTest, UnknownPinStatusesAreSentAsEmpty)
{
    // Two pins at the same place that differ in id and status, so a difference in the result can
    // come only from those.
    backend.onJson("GET", u"/center/api/v1/operational/project-locations/map"_s, 200,
                   Json::parse(R"({"success": true, "data": [
                       {"id": "a", "latitude": 1, "longitude": 2, "status": "archived"},
                       {"id": "b", "latitude": 1, "longitude": 2, "status": "draft"}]})"));
    MapScreenState *screen = load({});
    ASSERT_TRUE(screen);
    ASSERT_EVENTUALLY_EQ(screen->pinRows().size(), 2);
    const Json pins = screen->pinsSource();
    // "archived" is not a status the map knows and goes out as "empty", while "draft" passes
    // unchanged. The features keep the order of the reply.
    EXPECT_EQ(pins["features"][0]["properties"]["status"], "empty");
    EXPECT_EQ(pins["features"][1]["properties"]["status"], "draft");
    // With a status given, only the matching pins are left: one of the two.
    EXPECT_EQ(screen->pinsSource(u"draft"_s)["features"].size(), 1u);
}

// The share sheet over the demo's conversations, with the AI conversation among them.
class ShareSheetTest : public MapViewTest
{
protected:
    // Runs after the base constructor, so this list is registered on top of the demo answers. The
    // AI conversation has "Gudang" in its name just like the group, so a search for that word
    // would show it if it were not left out.
    ShareSheetTest()
    {
        backend.onJson("GET", u"/chat/api/conversations"_s, 200, Json::parse(R"({"conversations": [
            {"id": "ai", "type": "direct", "name": "Asisten AI Gudang", "otherUserId": "usr_ai_velto"},
            {"id": "g1", "type": "group", "name": "Tim Proyek Gudang", "memberCount": 5},
            {"id": "d1", "type": "direct", "name": "Hadi Wijaya"}]})"));
    }

    // The map screen of the place and its "Bagikan lokasi", as a person opens the sheet.
    ShareLocationSheetState *open(const QString &label)
    {
        if (!load({{u"lat"_s, -6.2}, {u"lng"_s, 106.8}, {u"label"_s, label}}))
            return nullptr;
        QQuickItem *button = qml->item(u"mapShare"_s);
        if (!button)
            return nullptr;
        // Emits the button's signal directly, so the test does not depend on where the button lies
        // in the window.
        QMetaObject::invokeMethod(button, "clicked");
        QObject *popup = nullptr;
        // The sheet may not exist yet when the signal returns. The lambda keeps each lookup in
        // popup, which therefore stays null if the wait runs out.
        qml->waitFor([&] { return (popup = qml->find(u"shareLocationSheet"_s)) != nullptr; });
        return popup ? qobject_cast<ShareLocationSheetState *>(
                           popup->property("sheet").value<QObject *>())
                     : nullptr;
    }
};

TEST_F(ShareSheetTest, APlaceWithoutNameOrAddress)
{
    const SharedLocation place{-6.2, 106.8, {}, {}};
    // The text has a fixed word in place of the missing name and writes six decimals. The
    // coordinates stand in the link twice, for the marker and for the map's position.
    EXPECT_EQ(place.fallbackText(),
              u"📍 Lokasi\nhttps://www.openstreetmap.org/?mlat=-6.200000&mlon=106.800000"
              u"#map=17/-6.200000/106.800000"_s);
    ShareLocationSheetState *state = open({});
    ASSERT_TRUE(state);
    EXPECT_EQ(state->title(), u"Bagikan lokasi"_s);
    // With neither name nor address the sheet falls back to the coordinates, with six decimals
    // where the map card has five.
    EXPECT_EQ(state->subtitle(), u"-6.200000, 106.800000"_s);
    ASSERT_EVENTUALLY_TRUE(!state->isLoading());
    qml->keepScreenshot(u"share-location-sheet"_s);

    state->send(u"d1"_s);
    // The flag is set before send returns. That is what makes the second call below a call without
    // effect, rather than a race between two requests.
    EXPECT_TRUE(state->isSending());
    state->send(u"g1"_s); // one send at a time
    ASSERT_EVENTUALLY_EQ(backend.count("POST", u"/chat/api/conversations/d1/messages"_s), 1);
    EXPECT_EQ(backend.count("POST", u"/chat/api/conversations/g1/messages"_s), 0);
    const Json body = backend.requests().back().json();
    EXPECT_EQ(body["body"], "Lokasi");
    EXPECT_EQ(body["type"], "location");
    // The text is compared as a whole, key order included. Missing names are sent as empty strings
    // and not left out.
    EXPECT_EQ(body["metadata"].dump(), R"({"lat":-6.2,"lng":106.8,"label":"","address":""})");
    EXPECT_TRUE(QString::fromStdString(body["clientId"]).startsWith(u"loc-"_s));
    // 28 characters: the four of "loc-" and 24 after them.
    EXPECT_EQ(QString::fromStdString(body["clientId"]).size(), 28);
}

// The desktop has no share sheet for text: "Aplikasi lain" copies the place and the toast says so.
TEST_F(ShareSheetTest, OtherAppsCopiesThePlaceAndSaysSo)
{
    ShareLocationSheetState *state = open(u"Gudang Cikarang"_s);
    ASSERT_TRUE(state);
    // Other text is put on the clipboard first, so the last check cannot pass on something an
    // earlier test left there.
    QGuiApplication::clipboard()->setText(u"sebelumnya"_s);
    // The spy records only what is emitted after it is connected, so it has to come before the
    // call.
    QSignalSpy toasts(&velto::core::VeltoOneAppState::instance(),
                      &velto::core::VeltoOneAppState::toastRequested);
    QMetaObject::invokeMethod(state, "shareOther");
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Disalin ke papan klip — tempel di aplikasi lain."_s);
    EXPECT_FALSE(toasts.at(0).at(1).toBool());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              u"📍 Gudang Cikarang\nhttps://www.openstreetmap.org/?mlat=-6.200000&mlon=106.800000"
              u"#map=17/-6.200000/106.800000"_s);
}

TEST_F(ShareSheetTest, SearchIgnoresCaseAndTheAiConversationIsNeverListed)
{
    ShareLocationSheetState *state = open(u"Gudang"_s);
    ASSERT_TRUE(state);
    ASSERT_EVENTUALLY_TRUE(!state->isLoading());
    EXPECT_EQ(state->errorText(), u""_s);
    // Three conversations were served, and the AI one is missing even though nothing is searched
    // yet.
    ASSERT_EQ(state->rows().size(), 2);
    EXPECT_EQ(state->rows().at(0).toMap().value(u"subtitle"_s), u"Grup · 5 anggota"_s);
    EXPECT_EQ(state->rows().at(1).toMap().value(u"subtitle"_s), u"Pesan langsung"_s);
    // The search text is trimmed and compared without regard to case, so "  GUDANG " finds "Tim
    // Proyek Gudang". The AI conversation has the word too and still stays out.
    state->setSearch(u"  GUDANG "_s);
    ASSERT_EQ(state->rows().size(), 1);
    EXPECT_EQ(state->rows().at(0).toMap().value(u"id"_s), u"g1"_s);
    state->setSearch(u"zzz"_s);
    EXPECT_TRUE(state->rows().isEmpty());
    EXPECT_EQ(state->emptyTitle(), u"Tidak ditemukan"_s);
    EXPECT_EQ(state->emptyMessage(), u"Tidak ada percakapan dengan nama itu."_s);
}

TEST_F(ShareSheetTest, AFailedSendLeavesTheRowsEnabledAgain)
{
    // Refuses the message to the group, so the send ends on its failure path.
    backend.onJson("POST", u"/chat/api/conversations/g1/messages"_s, 403,
                   Json{{"message", "Anda bukan anggota grup ini."}});
    ShareLocationSheetState *state = open(u"Gudang"_s);
    ASSERT_TRUE(state);
    ASSERT_EVENTUALLY_TRUE(!state->isLoading());
    int finished = 0;
    QObject::connect(state, &ShareLocationSheetState::done, [&finished] { ++finished; });
    state->send(u"g1"_s);
    ASSERT_EVENTUALLY_TRUE(!state->isSending());
    // The done signal stays silent after a failure, while isSending has gone back to false, so the
    // person can try again.
    EXPECT_EQ(finished, 0);
    // A place with a name sends that name as the message body, where the nameless place above sent
    // "Lokasi".
    EXPECT_EQ(backend.requests().back().json()["body"], "Gudang");
}

} // namespace
} // namespace velto::maps
