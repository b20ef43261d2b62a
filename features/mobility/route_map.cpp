/*
 * Converts route values from QML into points, keeps them in the object and builds GeoJSON from
 * points. A setter stores the value as given, for its getter, beside the parsed points, then emits
 * changed(), which covers the card position too. The card reads the parsed points; sources() is
 * static and works on its arguments alone.
 */
#include "features/mobility/route_map.h"

#include "core/json_variant.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

std::vector<RoutePoint> routePointsOf(const QVariant &value)
{
    return RouteMapState::coords(core::fromVariant(value));
}

// A GeoJSON LineString needs at least two positions, so 0 or 1 points give a collection with an
// empty feature list.
core::Json lineCollection(const std::vector<RoutePoint> &points)
{
    core::Json features = core::Json::array();
    if (points.size() >= 2) {
        core::Json coordinates = core::Json::array();
        for (const RoutePoint &p : points)
            coordinates.push_back(core::Json::array({p[0], p[1]}));
        features.push_back({{"type", "Feature"},
                            {"properties", core::Json::object()},
                            {"geometry", {{"type", "LineString"}, {"coordinates", coordinates}}}});
    }
    return {{"type", "FeatureCollection"}, {"features", features}};
}

core::Json mark(const std::string &id, const RoutePoint &p, const char *color, double radius)
{
    return {{"type", "Feature"},
            {"id", id},
            {"properties", {{"color", color}, {"r", radius}}},
            {"geometry", {{"type", "Point"}, {"coordinates", core::Json::array({p[0], p[1]})}}}};
}

} // namespace

std::vector<RoutePoint> RouteMapState::coords(const core::Json &json)
{
    std::vector<RoutePoint> points;
    if (!json.is_array())
        return points;
    for (const core::Json &entry : json) {
        // An entry that fails the test is skipped without ending the loop: [[1,2],["a",3],[4,5,6]]
        // gives (1,2) and (4,5).
        if (entry.is_array() && entry.size() >= 2 && entry[0].is_number() && entry[1].is_number())
            points.push_back({entry[0].get<double>(), entry[1].get<double>()});
    }
    return points;
}

RouteMapState::Sources RouteMapState::sources(const std::vector<RoutePoint> &track,
                                              const std::vector<RoutePoint> &matched,
                                              const std::optional<RoutePoint> &current,
                                              const std::vector<RoutePoint> &stops,
                                              const std::vector<RoutePoint> &pauses)
{
    Sources out;
    out.track = lineCollection(track);
    out.matched = lineCollection(matched);
    // The threshold of 2 matches lineCollection(): the start and end marks sit on the matched line
    // when there is one, else on the track. A single matched point falls back to the track.
    const std::vector<RoutePoint> &reference = matched.size() >= 2 ? matched : track;
    core::Json features = core::Json::array();
    // The index keeps the ids distinct within the collection: s0, s1 for stops and p0, p1 for
    // pauses.
    for (size_t i = 0; i < stops.size(); ++i)
        features.push_back(mark("s" + std::to_string(i), stops[i], "#C9A227", 5));
    // This colour equals kPauseTone in trip_screen.cpp; change both together.
    for (size_t i = 0; i < pauses.size(); ++i)
        features.push_back(mark("p" + std::to_string(i), pauses[i], "#6B3FA0", 6.5));
    if (!reference.empty())
        features.push_back(mark("start", reference.front(), "#1F9D6B", 7));
    // While recording the route has no end yet.
    if (reference.size() > 1 && !current)
        features.push_back(mark("end", reference.back(), "#C0392B", 7));
    if (current)
        features.push_back(mark("cur", *current, "#2456A5", 8));
    out.points = {{"type", "FeatureCollection"}, {"features", features}};
    return out;
}

void RouteMapState::setTrack(const QVariant &value)
{
    m_trackValue = value;
    m_track = routePointsOf(value);
    Q_EMIT changed();
}

void RouteMapState::setMatched(const QVariant &value)
{
    m_matchedValue = value;
    m_matched = routePointsOf(value);
    Q_EMIT changed();
}

void RouteMapState::setCurrent(const QVariant &value)
{
    m_currentValue = value;
    // The single pair is wrapped in a list so that the same parser checks it; a value that is not
    // a pair leaves m_current empty.
    const std::vector<RoutePoint> one = routePointsOf(QVariantList{value});
    m_current = one.empty() ? std::nullopt : std::optional(one.front());
    Q_EMIT changed();
}

void RouteMapState::setStops(const QVariant &value)
{
    m_stopsValue = value;
    m_stops = routePointsOf(value);
    Q_EMIT changed();
}

void RouteMapState::setPauses(const QVariant &value)
{
    m_pausesValue = value;
    m_pauses = routePointsOf(value);
    Q_EMIT changed();
}

std::optional<RoutePoint> RouteMapState::firstPoint() const
{
    // One matched point is enough here, unlike in sources(), which asks for two.
    if (!m_matched.empty())
        return m_matched.front();
    if (!m_track.empty())
        return m_track.front();
    return m_current;
}

QVariant RouteMapState::cardLat() const
{
    // Points are [longitude, latitude], so the latitude is index 1.
    const auto first = firstPoint();
    return first ? QVariant((*first)[1]) : QVariant();
}

QVariant RouteMapState::cardLng() const
{
    const auto first = firstPoint();
    return first ? QVariant((*first)[0]) : QVariant();
}

} // namespace velto::mobility

#include "moc_route_map.cpp"
