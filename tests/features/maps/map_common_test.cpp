/*
 * Tests the parts around the location map: pins read from center records, the cached repository
 * that loads them, the drawing, link and GeoJSON helpers, and the lookup of the current position.
 * PinsTest runs the repository over a CenterApi and a fake back-end, and moves the test clock by
 * hand so that the age of the cache is exact. PositionTest installs a fake location service and
 * changes its state step by step, so its checks depend on their order. The other tests call the
 * code directly with fixed input.
 */
#include "features/center/core/center_api.h"
#include "features/maps/desktop_map_fallback.h"
#include "features/maps/map_common.h"
#include "tests/core/api/api_fixture.h"

#include <QImage>

#include <numbers>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;

namespace velto::maps {
namespace {

TEST(LocationPin, ReadsTheRecordsOfTheCenter)
{
    struct Case
    {
        const char *record;
        bool placed;
        QString status;
        qint64 radius;
    };
    // Coordinates may come as text, so "-6.2" places a pin, but "" does not. A given status wins;
    // otherwise is_active false gives "inactive" even with 3 projects, a project count gives
    // "active", and no count gives "empty". The radius is cut, not rounded: 250.7 gives 250, and a
    // missing one gives 100.
    const Case cases[] = {
        {R"({"latitude": "-6.2", "longitude": 106.8, "status": "on_hold"})", true, u"on_hold"_s,
         100},
        {R"({"latitude": "", "longitude": 106.8})", false, u"empty"_s, 100},
        {R"({"latitude": 1, "longitude": 2, "is_active": false, "project_count": 3})", true,
         u"inactive"_s, 100},
        {R"({"latitude": 1, "longitude": 2, "project_count": 2.9, "radius_meters": 250.7})", true,
         u"active"_s, 250},
    };
    for (const Case &c : cases) {
        const LocationPin pin(Json::parse(c.record));
        EXPECT_EQ(pin.lat() && pin.lng(), c.placed) << c.record;
        EXPECT_EQ(pin.status(), c.status) << c.record;
        EXPECT_EQ(pin.radius(), c.radius) << c.record;
    }
    // A city of one space counts as blank and is left out, so no stray comma appears between
    // street and province.
    const LocationPin pin(
        Json::parse(R"({"id": 7, "address": "Jl. A", "city": " ", "province": "DKI"})"));
    EXPECT_EQ(pin.id(), u"7"_s);
    EXPECT_EQ(pin.fullAddress(), u"Jl. A, DKI"_s);
}

class PinsTest : public velto::test::ApiTest
{
protected:
    PinsTest() { signIn(); }

    // The order of these members matters: repo is built from center, so center must be constructed
    // first and destroyed last.
    center::CenterApi center{*client};
    ProjectLocationsMapRepo repo{center};
};

TEST_F(PinsTest, CachedForThreeMinutesUnlessForced)
{
    int asked = 0;
    backend.on("GET", u"/center/api/v1/operational/project-locations/map"_s,
               [&asked](const auto &, Responder r) {
                   ++asked;
                   r.json(200, Json::parse(R"({"success": true, "data": [
                       {"id": "a", "latitude": -6.2, "longitude": 106.8},
                       {"id": "b", "latitude": null, "longitude": 106.8}]})"));
               });
    // Record b has a null latitude and is dropped, so two records give one pin.
    EXPECT_EQ(await(repo.pins()).size(), 1u);
    // At 179 s the cached list still answers; further down, exactly 180 s after the forced fetch,
    // it no longer does. Fresh therefore means strictly less than 180 s old.
    env.clock.advance(std::chrono::seconds(179));
    (void)await(repo.pins());
    EXPECT_EQ(asked, 1);
    (void)await(repo.pins(true));
    EXPECT_EQ(asked, 2);
    env.clock.advance(std::chrono::seconds(180));
    (void)await(repo.pins());
    EXPECT_EQ(asked, 3);
}

TEST_F(PinsTest, ACenterWithoutTheMapListAnswersFromThePlainList)
{
    backend.onJson("GET", u"/center/api/v1/operational/project-locations/map"_s, 404,
                   Json{{"message", "Not found"}});
    // After the 404 the repository turns to this list and filters it the same way: y has no
    // position and is dropped.
    backend.onJson("GET", u"/center/api/v1/operational/project-locations"_s, 200,
                   Json::parse(R"({"data": [{"id": "x", "latitude": 1, "longitude": 2},
                                            {"id": "y"}], "meta": {"total": 2}})"));
    const auto pins = await(repo.pins());
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0].id(), u"x"_s);
    EXPECT_EQ(backend.requests().back().query.toString(), u"page=1&per_page=200"_s);

    // A 500 does not lead to the plain list, although that is still being served; the error
    // reaches the caller. The call has to be forced, or the cache would answer it.
    backend.onJson("GET", u"/center/api/v1/operational/project-locations/map"_s, 500,
                   Json{{"message", "Rusak"}});
    EXPECT_THROW(await(repo.pins(true)), center::CenterError);
    EXPECT_EQ(await(repo.pins()).size(), 1u); // the cache stays as it was
}

TEST_F(PinsTest, TheDetailIdStaysOnePathSegment)
{
    // Unescaped, the slash would split the id into two segments and the question mark would start
    // a query. The result is the inner data object, without the envelope around it.
    backend.onJson("GET", u"/center/api/v1/operational/project-locations/a%2F..%3Fx"_s, 200,
                   Json{{"success", true}, {"data", {{"id", "a/..?x"}}}});
    EXPECT_EQ(await(repo.detail(u"a/..?x"_s))["id"], "a/..?x");
}

TEST(MapHelpers, CircleIsAClosedRingOfTheRadius)
{
    const Json circle = circleGeoJson(0, 0, 100);
    const Json &ring = circle["features"][0]["geometry"]["coordinates"][0];
    // 64 distinct points plus the first one again, since GeoJSON requires a polygon ring to be
    // closed.
    ASSERT_EQ(ring.size(), 65u);
    EXPECT_EQ(circle["features"][0]["id"], "radius");
    // First point due east (longitude first), 100 m away on the equatorial radius; the last one
    // closes the ring.
    EXPECT_NEAR(ring[0][1].get<double>(), 0, 1e-12);
    // 100 m over a radius of 6378137 m is about 0.0000157 radians, or 0.000898 degrees.
    EXPECT_NEAR(ring[0][0].get<double>(), 100.0 / 6378137 * 180 / std::numbers::pi, 1e-15);
    EXPECT_NEAR(ring[64][0].get<double>(), ring[0][0].get<double>(), 1e-12);
    EXPECT_NEAR(ring[64][1].get<double>(), ring[0][1].get<double>(), 1e-12);
}

TEST(MapHelpers, PinImageHasTheSizeAndColour)
{
    const QImage image = QImage::fromData(renderPinPng(QColor(0xFF1B744C), 56), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(56, 70));
    // The body below the head is filled; the corners are clear.
    EXPECT_EQ(QColor(image.pixel(28, 45)).rgb(), QColor(0xFF1B744C).rgb());
    // A QColor built from a pixel value ignores its alpha, so the colour checks say nothing about
    // opacity; this one reads the alpha itself.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // Without an icon the head carries a white disc.
    EXPECT_EQ(QColor(image.pixel(28, 28)).rgb(), QColor(Qt::white).rgb());
    // An unknown status such as "whatever" still gets a colour, the default one.
    EXPECT_EQ(pinColor(u"completed"_s), QColor::fromRgba(0xFF6B7785));
    EXPECT_EQ(pinColor(u"whatever"_s), QColor::fromRgba(0xFFFF451A));
}

TEST(MapHelpers, LinksAndTexts)
{
    EXPECT_EQ(mapLocation(u""_s, std::nullopt, std::nullopt), u"/maps"_s);
    // The & in the label must become %26; left bare, it would end the value and start a new
    // parameter.
    EXPECT_EQ(mapLocation(u"Kantor & Gudang"_s, -6.2, 106.8, u"L 1"_s, 250),
              u"/maps?lat=-6.2000000&lng=106.8000000&label=Kantor%20%26%20Gudang&locationId=L%201"
              u"&radius=250"_s);
    EXPECT_EQ(osmLink(-6.2, 106.816666),
              u"https://www.openstreetmap.org/?mlat=-6.200000&mlon=106.816666#map=17/-6.200000/"
              u"106.816666"_s);
    EXPECT_EQ(coordsText(-6.2, 106.816666), u"-6.200000, 106.816666"_s);
    // The card rounds to five decimals, so 106.816666 ends in 67, while osmLink and coordsText
    // keep six.
    EXPECT_EQ(cardCoords(-6.2, 106.816666), u"-6.20000, 106.81667"_s);
    EXPECT_TRUE(webMapSearchUrl(-6.2, 106.816666).endsWith(u"api=1&query=-6.200000,106.816666"_s));

    DesktopMapCard card;
    card.setLng(106.8);
    EXPECT_FALSE(card.hasPoint()); // a longitude alone is no point
    EXPECT_TRUE(card.searchUrl().isEmpty());
    // The card does not take text as a coordinate, although LocationPin reads the same "-6.2" from
    // a record.
    card.setLat(u"-6.2"_s);
    EXPECT_FALSE(card.hasPoint());
    card.setLat(-6.2);
    EXPECT_EQ(card.coordsLine(), u"-6.20000, 106.80000"_s);
}

TEST(MapHelpers, MiniMapSources)
{
    // A radius of 0 means no circle, but the source is still a collection, just an empty one. The
    // destination is filled in regardless, with longitude first although the arguments start with
    // latitude.
    const MiniMapSources none = miniMapSources(-6.2, 106.8, 0, {});
    EXPECT_EQ(none.radius, emptyCollection());
    EXPECT_EQ(none.dest["features"][0]["geometry"]["coordinates"], (Json{106.8, -6.2}));
    const MiniMapSources some =
        miniMapSources(-6.2, 106.8, 150, {{1, 2, QColor(10, 11, 12)}, {3, 4, Qt::white}});
    EXPECT_EQ(some.radius["features"][0]["geometry"]["coordinates"][0].size(), 65u);
    // Each channel is padded to two hex digits, so 10, 11, 12 become 0a, 0b, 0c. Ids count from
    // zero, which makes the second point m1.
    EXPECT_EQ(some.points["features"][0]["properties"]["color"], "#0a0b0c");
    EXPECT_EQ(some.points["features"][1]["id"], "m1");
}

class PositionTest : public velto::test::EnvTest
{
protected:
    PositionTest() { core::Geolocation::setInstance(&geo); }
    ~PositionTest() override { core::Geolocation::setInstance(nullptr); }

    // Gives the message of a LocationError, or an empty string when a position was found; other
    // exceptions pass through. The 10 ms limit keeps the wait for a missing fix short.
    QString failure()
    {
        try {
            (void)await(currentPosition(std::chrono::milliseconds(10)));
        } catch (const LocationError &error) {
            return error.message();
        }
        return {};
    }

    core::FakeGeolocation geo;
};

TEST_F(PositionTest, ServiceOffRefusalAndNoFixAreTold)
{
    geo.enabled = false;
    EXPECT_EQ(failure(), u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s);
    geo.enabled = true;
    EXPECT_FALSE(hasLocationPermission());
    EXPECT_EQ(failure(), u"Izin lokasi ditolak. Izinkan lokasi untuk Velto Duz di pengaturan."_s);
    // The count covers both calls so far, so they did not each ask. The switched-off service was
    // reported first, although permission was missing too.
    EXPECT_EQ(geo.requests, 1);
    // An earlier refusal is not final: the next call gets the permission and moves on to fail for
    // want of a fix.
    geo.afterRequest = core::Geolocation::Permission::Granted;
    EXPECT_EQ(failure(), u"Lokasi belum didapat. Coba di area terbuka."_s);
    EXPECT_TRUE(hasLocationPermission());
    core::GeoPosition last;
    last.latitude = -6.2;
    geo.last = last;
    EXPECT_EQ(await(currentPosition()).latitude, -6.2); // no fix in time: the last known one
    last.latitude = -6.3;
    // A current fix wins over the last known one, which still says -6.2.
    geo.current = last;
    EXPECT_EQ(await(currentPosition()).latitude, -6.3);
}

} // namespace
} // namespace velto::maps
