/*
 * Holds the point of a map card as two QVariants and builds the GeoJSON collections of a mini map.
 * The card keeps only the raw values: the point test, text line and link are worked out anew on
 * each read through coordinate(), and both setters announce a change with the same signal. The
 * mini map half has no state; miniMapSources() puts its three collections together from
 * pointFeature(), collectionOf() and the circle of circleGeoJson().
 */
#include "features/maps/desktop_map_fallback.h"

#include "core/ui/external_links.h"
#include "features/maps/map_common.h"

#include <QMetaType>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::maps {

// Keeps trailing zeros, so -6.2 and 106.816666 give "-6.20000, 106.81667"; the decimal sign is a
// point in any locale.
QString cardCoords(double lat, double lng)
{
    return QString::number(lat, 'f', 5) + u", "_s + QString::number(lng, 'f', 5);
}

QString webMapSearchUrl(double lat, double lng)
{
    return u"https://www.google.com/maps/search/?api=1&query="_s + QString::number(lat, 'f', 6) +
           u","_s + QString::number(lng, 'f', 6);
}

std::optional<double> DesktopMapCard::coordinate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const double number = value.toDouble();
        // NaN and infinity can come out of script arithmetic; they count as no coordinate.
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void DesktopMapCard::setLat(const QVariant &lat)
{
    // QVariant finds an int 1 and a double 1.0 equal, so the types are compared as well.
    if (lat.typeId() == m_lat.typeId() && lat == m_lat)
        return;
    m_lat = lat;
    Q_EMIT changed();
}

void DesktopMapCard::setLng(const QVariant &lng)
{
    if (lng.typeId() == m_lng.typeId() && lng == m_lng)
        return;
    m_lng = lng;
    Q_EMIT changed();
}

bool DesktopMapCard::hasPoint() const
{
    // Tests whether the values are present, not what they are, so 0, 0 is a point.
    return coordinate(m_lat) && coordinate(m_lng);
}

QString DesktopMapCard::coordsLine() const
{
    return hasPoint() ? cardCoords(*coordinate(m_lat), *coordinate(m_lng)) : QString();
}

QString DesktopMapCard::searchUrl() const
{
    return hasPoint() ? webMapSearchUrl(*coordinate(m_lat), *coordinate(m_lng)) : QString();
}

void DesktopMapCard::open() const
{
    // Without a point the URL is empty, so nothing is opened.
    if (hasPoint())
        (void)core::openExternal(searchUrl());
}

core::Json emptyCollection()
{
    return collectionOf(core::Json::array());
}

core::Json collectionOf(core::Json features)
{
    core::Json collection = core::Json::object();
    collection["type"] = "FeatureCollection";
    collection["features"] = std::move(features);
    return collection;
}

core::Json pointFeature(const core::Json &id, double lat, double lng, core::Json properties)
{
    core::Json feature = core::Json::object();
    feature["type"] = "Feature";
    feature["id"] = id;
    // Anything but an object, null included, is replaced by {}.
    feature["properties"] = properties.is_object() ? std::move(properties) : core::Json::object();
    core::Json geometry = core::Json::object();
    geometry["type"] = "Point";
    // GeoJSON puts longitude first, the reverse of this function's parameters.
    geometry["coordinates"] = core::Json::array({lng, lat});
    feature["geometry"] = std::move(geometry);
    return feature;
}

MiniMapSources miniMapSources(double lat, double lng, std::optional<qint64> radiusMeters,
                              const std::vector<MiniMapMarker> &markers)
{
    MiniMapSources sources;
    // No radius, 0 or a negative one gives an empty collection, which is still valid GeoJSON.
    sources.radius = radiusMeters && *radiusMeters >= 1
                         ? circleGeoJson(lat, lng, double(*radiusMeters))
                         : emptyCollection();
    sources.dest =
        collectionOf(core::Json::array({pointFeature("dest", lat, lng, core::Json::object())}));
    core::Json points = core::Json::array();
    for (size_t i = 0; i < markers.size(); ++i) {
        const MiniMapMarker &marker = markers[i];
        core::Json properties = core::Json::object();
        // Alpha is dropped: red 255, green 69, blue 26 gives "#ff451a", and a marker without a
        // colour gives "#000000".
        properties["color"] = QString::asprintf("#%02x%02x%02x", marker.color.red(),
                                                marker.color.green(), marker.color.blue())
                                  .toStdString();
        // Ids follow the position in the list ("m0", "m1"), so they are unique here but move to
        // other markers when the order changes.
        points.push_back(
            pointFeature("m" + std::to_string(i), marker.lat, marker.lng, std::move(properties)));
    }
    sources.points = collectionOf(std::move(points));
    return sources;
}

} // namespace velto::maps

#include "moc_desktop_map_fallback.cpp"
