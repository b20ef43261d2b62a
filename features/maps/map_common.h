#pragma once

#include "core/json.h"
#include "core/platform/geolocation.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

namespace velto::maps {

// The pin statuses the maps know, in this order.
inline constexpr const char16_t *kPinStatuses[] = {u"active",    u"on_hold", u"draft",
                                                   u"completed", u"empty",   u"inactive"};
[[nodiscard]] bool isKnownPinStatus(const QString &status);
// The Indonesian label of a pin status; an unknown one as it came.
[[nodiscard]] QString pinStatusLabel(const QString &status);

// One project location as the Center sends it, read by getters.
class LocationPin final
{
public:
    explicit LocationPin(core::Json record);

    [[nodiscard]] const core::Json &record() const { return m_record; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString address() const;
    [[nodiscard]] QString city() const;
    [[nodiscard]] QString province() const;
    // Address, city and province that are not blank, joined by ", ".
    [[nodiscard]] QString fullAddress() const;
    [[nodiscard]] std::optional<double> lat() const;
    [[nodiscard]] std::optional<double> lng() const;
    // The geofence radius in metres (100 when the record has none).
    [[nodiscard]] qint64 radius() const;
    [[nodiscard]] bool active() const;
    [[nodiscard]] qint64 projectCount() const;
    [[nodiscard]] QString status() const;

private:
    core::Json m_record;
};

// The project locations of the map, fetched from the Center and kept for 180 seconds, and one
// location's detail.
class ProjectLocationsMapRepo final
{
public:
    static constexpr qint64 kCacheMs = 180'000;

    explicit ProjectLocationsMapRepo(center::CenterApi &api) : m_api(api) {}

    static ProjectLocationsMapRepo &instance();
    // Replaces what instance() returns (tests); nullptr restores the process repository.
    static void setInstance(ProjectLocationsMapRepo *repo);

    // The pins with a position, in the server's order; a Center without the map list answers
    // from the first 200 of the plain list. Failures are CenterError.
    QCoro::Task<std::vector<LocationPin>> pins(bool force = false);
    QCoro::Task<core::Json> detail(QString id);

private:
    center::CenterApi &m_api;
    std::optional<std::vector<LocationPin>> m_cached;
    qint64 m_fetchedAt = 0;
};

// The radius circle as a GeoJSON feature collection: a ring of 65 [longitude, latitude] points.
[[nodiscard]] core::Json circleGeoJson(double lat, double lng, double radiusMeters);

// The glyph drawn in a pin's head instead of the white disc.
struct PinIcon
{
    QString family;
    char32_t codePoint = 0;
};

// One pin image, size × 1.25·size pixels, as PNG.
[[nodiscard]] QByteArray renderPinPng(const QColor &color, double size,
                                      const std::optional<PinIcon> &icon = std::nullopt);
// The pin colour of a status in the palette in use.
[[nodiscard]] QColor pinColor(const QString &status);

// A position failure, its message ready to be shown.
class LocationError final : public std::exception
{
public:
    explicit LocationError(QString message);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// The device position, asking for permission when needed; a slow or failed fix gives the last
// known one. Fails with LocationError.
QCoro::Task<core::GeoPosition>
currentPosition(std::chrono::milliseconds timeLimit = std::chrono::seconds(20));
// Whether location access is granted, without asking.
[[nodiscard]] bool hasLocationPermission();

// The "/maps" location of a place: lat and lng with 7 decimals, label, locationId, radius.
[[nodiscard]] QString mapLocation(const QString &label, std::optional<double> lat,
                                  std::optional<double> lng,
                                  const std::optional<QString> &locationId = std::nullopt,
                                  std::optional<qint64> radius = std::nullopt);
// Pushes the map screen of a place, so that back returns to the caller.
void openMap(const QString &label, std::optional<double> lat, std::optional<double> lng,
             const std::optional<QString> &locationId = std::nullopt,
             std::optional<qint64> radius = std::nullopt);
// The point on the OpenStreetMap web map.
[[nodiscard]] QString osmLink(double lat, double lng);
// "lat, lng" with 6 decimals each.
[[nodiscard]] QString coordsText(double lat, double lng);
// Puts coordsText on the clipboard.
void copyCoords(double lat, double lng);

} // namespace velto::maps
