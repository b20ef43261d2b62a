#pragma once

#include "core/json.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace velto::maps {

// "lat, lng" with 5 decimals each, as the map card writes a point.
[[nodiscard]] QString cardCoords(double lat, double lng);
// The web map's search page of a point (6 decimals each).
[[nodiscard]] QString webMapSearchUrl(double lat, double lng);

// The map card's point: every map of this desktop program is this card, which names the place,
// writes its coordinates and opens the point on a web map in the browser.
class DesktopMapCard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The point, each a number or undefined; the card has a point only with both.
    Q_PROPERTY(QVariant lat READ lat WRITE setLat NOTIFY changed)
    Q_PROPERTY(QVariant lng READ lng WRITE setLng NOTIFY changed)
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY changed)
    // The coordinates line, empty without a point.
    Q_PROPERTY(QString coordsLine READ coordsLine NOTIFY changed)
    // Where "Buka di peta peramban" goes, empty without a point.
    Q_PROPERTY(QString searchUrl READ searchUrl NOTIFY changed)
    // The card's location-pin icon colour.
    Q_PROPERTY(QColor pinTone READ pinTone CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] QVariant lat() const { return m_lat; }
    void setLat(const QVariant &lat);
    [[nodiscard]] QVariant lng() const { return m_lng; }
    void setLng(const QVariant &lng);
    [[nodiscard]] bool hasPoint() const;
    [[nodiscard]] QString coordsLine() const;
    [[nodiscard]] QString searchUrl() const;
    [[nodiscard]] static QColor pinTone() { return QColor::fromRgba(0xFFFF451A); }

    // "Buka di peta peramban": the point in the default browser.
    Q_INVOKABLE void open() const;

    // A QML number (or numeric value) as a coordinate; none for undefined, null and text.
    [[nodiscard]] static std::optional<double> coordinate(const QVariant &value);

Q_SIGNALS:
    void changed();

private:
    QVariant m_lat;
    QVariant m_lng;
};

// One extra point of the mini map.
struct MiniMapMarker
{
    double lat = 0;
    double lng = 0;
    QColor color;
};

// The GeoJSON a map view draws a mini map from: "mini-radius", "mini-dest", "mini-points".
struct MiniMapSources
{
    core::Json radius;
    core::Json dest;
    core::Json points;
};
[[nodiscard]] MiniMapSources miniMapSources(double lat, double lng,
                                            std::optional<qint64> radiusMeters,
                                            const std::vector<MiniMapMarker> &markers);

// {"type": "FeatureCollection", "features": []}
[[nodiscard]] core::Json emptyCollection();
// A feature with an id, empty properties unless given, and a Point at [lng, lat].
[[nodiscard]] core::Json pointFeature(const core::Json &id, double lat, double lng,
                                      core::Json properties);
[[nodiscard]] core::Json collectionOf(core::Json features);

} // namespace velto::maps
