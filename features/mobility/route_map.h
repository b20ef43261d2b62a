#pragma once

#include "core/json.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <vector>

namespace velto::mobility {

// A route point: [longitude, latitude].
using RoutePoint = std::array<double, 2>;

// The route of a vehicle trip or a sport activity: the recorded track, the road-matched route,
// the stops, the pauses and, while recording, the current position. On this desktop program it
// is the map card at the route's first point; the sources a map view would draw are built here.
class RouteMapState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each a list of [longitude, latitude] pairs (current: one pair or undefined).
    Q_PROPERTY(QVariant track READ track WRITE setTrack NOTIFY changed)
    Q_PROPERTY(QVariant matched READ matched WRITE setMatched NOTIFY changed)
    Q_PROPERTY(QVariant current READ current WRITE setCurrent NOTIFY changed)
    Q_PROPERTY(QVariant stops READ stops WRITE setStops NOTIFY changed)
    Q_PROPERTY(QVariant pauses READ pauses WRITE setPauses NOTIFY changed)
    // The card's point: the first of matched, track and current; undefined without any.
    Q_PROPERTY(QVariant cardLat READ cardLat NOTIFY changed)
    Q_PROPERTY(QVariant cardLng READ cardLng NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] QVariant track() const { return m_trackValue; }
    void setTrack(const QVariant &value);
    [[nodiscard]] QVariant matched() const { return m_matchedValue; }
    void setMatched(const QVariant &value);
    [[nodiscard]] QVariant current() const { return m_currentValue; }
    void setCurrent(const QVariant &value);
    [[nodiscard]] QVariant stops() const { return m_stopsValue; }
    void setStops(const QVariant &value);
    [[nodiscard]] QVariant pauses() const { return m_pausesValue; }
    void setPauses(const QVariant &value);
    [[nodiscard]] QVariant cardLat() const;
    [[nodiscard]] QVariant cardLng() const;

    // The route points of a JSON value: every element that is a list whose first two members
    // are numbers, in order; anything else gives none.
    [[nodiscard]] static std::vector<RoutePoint> coords(const core::Json &json);

    // The GeoJSON a map view draws: "rm-track", "rm-matched" and "rm-points".
    struct Sources
    {
        core::Json track;
        core::Json matched;
        core::Json points;
    };
    [[nodiscard]] static Sources sources(const std::vector<RoutePoint> &track,
                                         const std::vector<RoutePoint> &matched,
                                         const std::optional<RoutePoint> &current,
                                         const std::vector<RoutePoint> &stops,
                                         const std::vector<RoutePoint> &pauses);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] std::optional<RoutePoint> firstPoint() const;

    QVariant m_trackValue, m_matchedValue, m_currentValue, m_stopsValue, m_pausesValue;
    std::vector<RoutePoint> m_track, m_matched, m_stops, m_pauses;
    std::optional<RoutePoint> m_current;
};

} // namespace velto::mobility
