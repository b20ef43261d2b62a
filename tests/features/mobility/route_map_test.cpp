/*
 * Checks how RouteMapState reads coordinates, picks the card's point and builds the map's sources,
 * all without a window, then loads the view once for the card's text. Points go longitude first,
 * as in GeoJSON, while the card prints latitude first.
 */
#include "features/mobility/route_map.h"
#include "tests/support/qml_smoke.h"

#include <QVariantList>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::mobility;
using velto::core::Json;

namespace {

TEST(RouteMap, CoordsKeepOnlyNumericPairs)
{
    // Of the four entries, [1] is too short and "x" is no array. [1, 2, 3] stays with its first
    // two numbers.
    const auto points =
        RouteMapState::coords(Json::parse(R"([[106.8, -6.2], [1], "x", [1, 2, 3]])"));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (RoutePoint{106.8, -6.2}));
    EXPECT_EQ(points[1], (RoutePoint{1.0, 2.0}));
    EXPECT_TRUE(RouteMapState::coords(Json::object()).empty());
    EXPECT_TRUE(RouteMapState::coords(Json()).empty());
}

TEST(RouteMap, TheCardShowsTheFirstMatchedThenTrackThenCurrentPoint)
{
    RouteMapState route;
    EXPECT_FALSE(route.cardLat().isValid());
    // Set from the weakest source to the strongest, so each step has to displace the point before
    // it.
    route.setCurrent(QVariantList{107.0, -6.9});
    EXPECT_EQ(route.cardLat().toDouble(), -6.9);
    route.setTrack(QVariantList{QVariantList{106.8, -6.2}, QVariantList{106.9, -6.3}});
    EXPECT_EQ(route.cardLat().toDouble(), -6.2);
    EXPECT_EQ(route.cardLng().toDouble(), 106.8);
    route.setMatched(QVariantList{QVariantList{106.81, -6.21}});
    EXPECT_EQ(route.cardLng().toDouble(), 106.81);
}

TEST(RouteMap, SourcesDrawNoEndWhileRecordingAndMarksFromTheTrackForAShortMatch)
{
    const std::vector<RoutePoint> track{{1, 1}, {2, 2}, {3, 3}};
    // The match has a single point, so start and end come from the track. The stop's mark precedes
    // them.
    const auto done = RouteMapState::sources(track, {{9, 9}}, std::nullopt, {{4, 4}}, {});
    EXPECT_TRUE(done.matched["features"].empty()); // one point is no line
    EXPECT_EQ(done.track["features"][0]["geometry"]["coordinates"].size(), 3u);
    const Json &marks = done.points["features"];
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0]["id"], "s0");
    EXPECT_EQ(marks[1]["id"], "start");
    EXPECT_EQ(marks[1]["geometry"]["coordinates"], (Json{1.0, 1.0}));
    EXPECT_EQ(marks[2]["id"], "end");
    EXPECT_EQ(marks[2]["properties"], (Json{{"color", "#C0392B"}, {"r", 7.0}}));

    // A current point means the trip is still running: cur takes the place of the end mark.
    const auto live = RouteMapState::sources(track, {}, RoutePoint{3, 3}, {}, {{2, 2}});
    const Json &liveMarks = live.points["features"];
    ASSERT_EQ(liveMarks.size(), 3u);
    EXPECT_EQ(liveMarks[0]["id"], "p0");
    EXPECT_EQ(liveMarks[2]["id"], "cur");
}

TEST(RouteMap, TheViewShowsTheCard)
{
    velto::test::QmlSmoke qml;
    velto::test::QmlSmoke::Options options;
    options.windowSize = {420, 240};
    options.initialProperties = {
        {u"track"_s, QVariantList{QVariantList{106.816666, -6.2}, QVariantList{106.9, -6.3}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Mobility/RouteMap.qml"_s), options));
    EXPECT_EQ(qml.text(u"mapCardTitle"_s), u"Rute perjalanan"_s);
    // Five decimals, rounded: 106.816666 becomes 106.81667.
    EXPECT_EQ(qml.text(u"mapCardCoords"_s), u"-6.20000, 106.81667"_s);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
