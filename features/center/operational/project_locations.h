#pragma once

#include "core/json.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace velto::center::operational {

// A number as it is: a JSON number, or a text in the standard floating-point syntax (white space
// around it allowed, no grouping); nothing otherwise.
[[nodiscard]] std::optional<double> locationNumber(const core::Json &value);
// The location's point (latitude, longitude); nothing unless both are numbers.
[[nodiscard]] std::optional<std::pair<double, double>> locationCoords(const core::Json &location);
// City and province, the non-empty ones joined by ", ".
[[nodiscard]] QString locationPlace(const core::Json &location);
// Only the boolean false marks a location inactive.
[[nodiscard]] bool locationActive(const core::Json &location);
// The shortest decimal text that reads back as the same number (-6.2088).
[[nodiscard]] QString shortestNumber(double value);
// "lat,lng" of the point, or the name, address and place joined by ", ".
[[nodiscard]] QString mapQuery(const core::Json &location);
// The web map's search page for a query text, or its directions page to it.
[[nodiscard]] QUrl webMapUrl(const QString &query, bool navigate);
// The point with exactly 6 decimals: "-6.208800, 106.845600".
[[nodiscard]] QString coordText(double latitude, double longitude);
// What the list card shows: id, name, institution, place, projects, projectsTone, point,
// gpsText, inactive.
[[nodiscard]] QVariantMap locationCard(const core::Json &location);

// A typed coordinate: trimmed, "," read as "."; nothing when it does not parse.
[[nodiscard]] std::optional<double> parseCoord(const QString &text);
// The coordinate as the form shows it: 7 decimals without trailing zeros ("" for none).
[[nodiscard]] QString formCoord(const core::Json &value);

} // namespace velto::center::operational
