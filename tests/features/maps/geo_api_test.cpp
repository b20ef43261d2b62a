/*
 * Checks place search, reverse lookup, distance text and map configuration. The network tests
 * register canned replies with a fake back-end, await a call, then look at the result, at the
 * requests the back-end recorded, or at the copy kept in Prefs. The fixtures build on each other:
 * GeoApiTest signs in and installs its own GeoApi as the shared instance, and MapConfigTest adds a
 * MapConfig with short time limits and helpers that serve replies. Registering a path again
 * changes its next reply, which lets one test walk through several cases.
 */
#include "core/prefs.h"
#include "features/maps/geo_api.h"
#include "features/maps/map_config.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;

namespace velto::maps {
namespace {

class GeoApiTest : public velto::test::ApiTest
{
protected:
    GeoApiTest()
    {
        signIn();
        GeoApi::setInstance(&api);
    }
    // This body runs before the member api is destroyed, so the shared instance is cleared while
    // the object it points to still exists.
    ~GeoApiTest() override { GeoApi::setInstance(nullptr); }

    GeoApi api{*client};
};

TEST_F(GeoApiTest, SearchSendsOnlyWhatIsGivenAndReadsPlaces)
{
    // The bare "x" is not an object and is skipped, so three entries give two places. The numeric
    // id 12 becomes text, a missing kind reads as "place", and a missing province stays unset.
    backend.onJson("GET", u"/geo/search"_s, 200, Json::parse(R"({"results": [
                       {"id": 12, "name": "Monas", "lat": -6.17, "lng": 106.82, "city": "Jakarta"},
                       "x",
                       {"name": "Kota Tua", "lat": -6.13, "lng": 106.81, "kind": "poi"}]})"));
    const auto places = await(api.search(u"mon as"_s));
    EXPECT_EQ(backend.requests().back().query.toString(QUrl::FullyDecoded), u"q=mon as&limit=8"_s);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].id, u"12"_s);
    EXPECT_EQ(places[0].kind, u"place"_s);
    EXPECT_EQ(places[0].city, u"Jakarta"_s);
    EXPECT_FALSE(places[0].province);
    EXPECT_EQ(places[1].kind, u"poi"_s);

    (void)await(api.search(u"x"_s, -6.2, 106.8));
    EXPECT_EQ(backend.requests().back().query.toString(), u"q=x&limit=8&lat=-6.2&lng=106.8"_s);

    // A reply without a results key counts as an empty list, not as an error.
    backend.onJson("GET", u"/geo/search"_s, 200, Json::object());
    EXPECT_TRUE(await(api.search(u"x"_s)).empty());

    // One result without a numeric position fails the whole search.
    backend.onJson("GET", u"/geo/search"_s, 200,
                   Json::parse(R"({"results": [{"lat": -6.1, "lng": 106.8},
                                               {"lat": "-6.1", "lng": 106.8}]})"));
    // The quoted "-6.1" is text and is not converted, so it throws, unlike a non-object entry,
    // which is merely skipped.
    EXPECT_THROW(await(api.search(u"x"_s)), std::invalid_argument);
}

TEST_F(GeoApiTest, ReverseNamesThePointAndGivesNoneWithoutAPlace)
{
    // The reply carries neither id nor position, so both come from the question: -6.2 and 107.0
    // give "rev:-6.2,107.0". The whole number keeps its ".0" in the query and in the id.
    backend.onJson("GET", u"/geo/reverse"_s, 200,
                   Json::parse(R"({"place": {"address": "Jl. Thamrin", "city": "Jakarta"}})"));
    const auto place = await(api.reverse(-6.2, 107.0));
    EXPECT_EQ(backend.requests().back().query.toString(), u"lat=-6.2&lng=107.0"_s);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->id, u"rev:-6.2,107.0"_s);
    EXPECT_EQ(place->name, u""_s);
    EXPECT_EQ(place->address, u"Jl. Thamrin"_s);
    EXPECT_EQ(place->kind, u"address"_s);
    EXPECT_EQ(place->lng, 107.0);

    backend.onJson("GET", u"/geo/reverse"_s, 200, Json::parse(R"({"place": null})"));
    EXPECT_FALSE(await(api.reverse(1, 2)));
    // A server error stays distinct from "no place here": the null reply gave an empty optional,
    // while status 500 fails the call.
    backend.onJson("GET", u"/geo/reverse"_s, 500, Json::object());
    EXPECT_TRUE(failureOf(api.reverse(1, 2)));
}

TEST(GeoFormat, Distances)
{
    // The format is chosen before rounding. 999.6 is below 1000, so it stays in metres and prints
    // as "1000 m"; 9999 is below 10000, so it keeps one decimal and prints as "10,0 km". From
    // 10000 on the decimal is dropped.
    const std::pair<double, QString> cases[] = {
        {0, u"0 m"_s},       {950, u"950 m"_s},    {999.6, u"1000 m"_s}, {1000, u"1,0 km"_s},
        {1500, u"1,5 km"_s}, {9999, u"10,0 km"_s}, {10000, u"10 km"_s},  {12345, u"12 km"_s},
    };
    for (const auto &[meters, want] : cases)
        EXPECT_EQ(formatDistance(meters), want) << meters;
}

// The map configuration against the fake back-end, with a style server of its own on the same
// loopback address.
class MapConfigTest : public GeoApiTest
{
protected:
    MapConfigTest()
    {
        // Must stay below the 700 ms delay of the time-out test, or that reply would arrive in
        // time and nothing would be retried.
        config.fetchLimit = std::chrono::milliseconds(400);
        config.probeLimit = std::chrono::milliseconds(2000);
    }

    void serveStyle(const QString &path, QByteArray body, int status = 200)
    {
        // Body and status are captured by value because the handler runs after this function has
        // returned.
        backend.onRaw("GET", path, [body, status](const auto &, Responder r) {
            r.bytes(status, body, "application/json");
        });
    }

    void serveConfig(const Json &reply)
    {
        backend.on("GET", u"/geo/config"_s, [this, reply](const auto &, Responder r) {
            ++fetches;
            r.json(200, reply);
        });
    }

    [[nodiscard]] Json stored() const
    {
        // With nothing stored the result is a null Json, and no parse is tried.
        const auto text = core::Prefs::instance().text(QString::fromUtf16(MapConfig::kStoreKey));
        return text ? Json::parse(text->toStdString()) : Json();
    }

    MapConfig config;
    int fetches = 0;
};

TEST_F(MapConfigTest, ReachableStylesWinAndAreStored)
{
    serveStyle(u"/style/std"_s, R"({"version": 8, "layers": []})");
    const QString address = backend.address(u"/style/std"_s);
    // The styles are settled one by one. The standard address serves a layers list and beats its
    // fallback; the ftp address is refused and, having no fallback, gives way to the built-in one.
    serveConfig(Json{{"styles", {{"standard", address.toStdString()}, {"dark", "ftp://x"}}},
                     {"fallbackStyles", {{"standard", "https://fallback.example/std"}}},
                     {"attribution", "© Peta"},
                     {"profiles", {"driving", ""}}});
    await(config.ensureLoaded());
    EXPECT_EQ(config.styleUrl(MapLayerStyle::Standard), address);
    EXPECT_EQ(config.styleUrl(MapLayerStyle::Dark), builtInStyleUrl(MapLayerStyle::Dark));
    EXPECT_EQ(config.attribution(), u"© Peta"_s);
    EXPECT_EQ(config.profiles(), QStringList{u"driving"_s});
    // The style server saw no token.
    for (const auto &request : backend.requests()) {
        if (!request.path.endsWith(u"/style/std"))
            continue;
        for (const auto &header : request.headers)
            EXPECT_NE(header.first, "authorization");
    }
    const Json copy = stored();
    // Only the accepted address is saved; the refused dark entry is left out.
    EXPECT_EQ(copy["styles"], (Json{{"standard", address.toStdString()}}));
    EXPECT_EQ(copy["profiles"], (Json{"driving", ""})); // stored as received

    // A later load in the same process does not fetch again.
    await(config.ensureLoaded());
    EXPECT_EQ(fetches, 1);
}

TEST_F(MapConfigTest, AStyleServerWithoutLayersLosesToTheFallback)
{
    // Status 200 and valid JSON are not enough: the body has "layerz" but no "layers", so this
    // server is passed over.
    serveStyle(u"/style/std"_s, R"({"version": 8, "sources": {}, "layerz": 1})");
    serveConfig(Json{{"styles", {{"standard", backend.address(u"/style/std"_s).toStdString()}}},
                     {"fallbackStyles", {{"standard", "https://fallback.example/std"}}},
                     {"attribution", "© Peta"}});
    await(config.ensureLoaded());
    EXPECT_EQ(config.styleUrl(MapLayerStyle::Standard), u"https://fallback.example/std"_s);
    // The reachable-style test kept this same text; here, with the style taken from the fallback,
    // it is dropped.
    EXPECT_FALSE(config.attribution());
    EXPECT_TRUE(stored()["attribution"].is_null());
}

TEST_F(MapConfigTest, NoUsableStylesKeepTheStoredOnesAndPlainHttpIsRefused)
{
    // Written after the fixture has built config, so the test relies on the stored copy being read
    // later than construction.
    core::Prefs::instance().setText(
        QString::fromUtf16(MapConfig::kStoreKey),
        uR"({"styles": {"standard": "https://stored.example/std"}, "attribution": ""})"_s);
    serveConfig(Json{{"styles", {{"standard", "http://tiles.example/std"}}},
                     {"fallbackStyles", Json::array()},
                     {"profiles", Json::array()}});
    await(config.ensureLoaded());
    EXPECT_EQ(config.styleUrl(MapLayerStyle::Standard), u"https://stored.example/std"_s);
    EXPECT_FALSE(config.attribution());
    // An empty list does not mean "no profiles": three defaults stand in for it.
    EXPECT_EQ(config.profiles().size(), 3);
    // The new reply replaces the saved copy even though it brought no usable style, so the old
    // address now survives only in config.
    EXPECT_FALSE(stored().contains("styles"));
}

TEST_F(MapConfigTest, CallersShareOneFetchAndATimeOutIsRetried)
{
    backend.on("GET", u"/geo/config"_s, [this](const auto &, Responder r) {
        ++fetches;
        // Longer than the fetch limit.
        r.after(std::chrono::milliseconds(700), [](Responder late) { late.json(200, {}); });
    });
    // Both calls are made before either is awaited, so the second can join the load of the first.
    // A time-out does not throw: both awaits return normally.
    auto first = config.ensureLoaded();
    auto second = config.ensureLoaded();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(fetches, 1);
    // A load that timed out does not count as loaded, so the next call fetches again and the count
    // goes to 2.
    serveConfig(Json::object());
    await(config.ensureLoaded());
    EXPECT_EQ(fetches, 2);
}

TEST(MapStyles, NamesAndBuiltInAddresses)
{
    EXPECT_EQ(styleNamed(u"bright"_s), MapLayerStyle::Bright);
    // Names match by exact case.
    EXPECT_FALSE(styleNamed(u"Bright"_s));
    for (const MapLayerStyle style : kMapLayerStyles)
        EXPECT_TRUE(builtInStyleUrl(style).startsWith(u"https://"_s));
    EXPECT_TRUE(builtInStyleUrl(MapLayerStyle::Standard).endsWith(u"/styles/liberty"_s));
}

} // namespace
} // namespace velto::maps
