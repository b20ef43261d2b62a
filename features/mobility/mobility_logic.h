#pragma once

namespace velto::mobility {

// The great-circle distance in metres between two points given in degrees.
[[nodiscard]] double haversine(double lat1, double lng1, double lat2, double lng2);

} // namespace velto::mobility
