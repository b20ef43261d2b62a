#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::maps {

// A geocoded place.
struct GeoPlace
{
    QString id;
    QString name;
    QString address;
    double lat = 0;
    double lng = 0;
    QString kind = QStringLiteral("place");
    std::optional<QString> city;
    std::optional<QString> province;

    // One search result; throws std::invalid_argument when "lat" or "lng" is not a number.
    [[nodiscard]] static GeoPlace fromJson(const core::Json &json);
};

// The back-end's geo services under "/geo": reverse geocoding, place search and the map
// configuration. Failures of the API client reach the caller unchanged.
class GeoApi final
{
public:
    explicit GeoApi(core::VovOda &api) : m_api(api) {}

    // The process facade (or the one setInstance() installed).
    static GeoApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(GeoApi *api);

    // The place at a point, or none when the server knows none.
    QCoro::Task<std::optional<GeoPlace>> reverse(double lat, double lng);
    // Up to 8 places matching q, nearest to the point first when one is given.
    QCoro::Task<std::vector<GeoPlace>> search(QString q, std::optional<double> lat = std::nullopt,
                                              std::optional<double> lng = std::nullopt);
    // The map configuration as the server sends it.
    QCoro::Task<core::Json> config();

private:
    core::VovOda &m_api;
};

// A distance as Indonesian text: "950 m", "1,5 km", "12 km".
[[nodiscard]] QString formatDistance(double meters);

// A value under a text key by its plain text form (the number 12 gives "12"); none when the key
// is missing or null.
[[nodiscard]] std::optional<QString> placeText(const core::Json &object, const char *key);

// A number as the shortest decimal text that reads back as the same number, with ".0" for a
// whole number.
[[nodiscard]] QString shortestDecimal(double value);

} // namespace velto::maps
