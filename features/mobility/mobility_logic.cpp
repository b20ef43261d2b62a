#include "features/mobility/mobility_logic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::mobility {

namespace {
// Twice the mean Earth radius of 6,371,008.8 m.
constexpr double kEarthDiameterM = 12742017.6;
constexpr double kRad = std::numbers::pi / 180.0;
} // namespace

double haversine(double lat1, double lng1, double lat2, double lng2)
{
    const double dLat = (lat2 - lat1) * kRad;
    const double dLng = (lng2 - lng1) * kRad;
    const double sLat = std::sin(dLat / 2);
    const double sLng = std::sin(dLng / 2);
    const double h = sLat * sLat + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * sLng * sLng;
    return kEarthDiameterM * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace velto::mobility
