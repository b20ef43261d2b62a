// A map tile's answer decoded as the tile cache decodes it (the size in the header read first),
// and the tiles of a map picture around a point whose coordinates another user's message gives.
#include "features/chat/location/static_map.h"
#include "tests/fuzz/fuzz_target.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using velto::chat::MapTileCache;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QImage tile = MapTileCache::decodeTile(bytes);
    if (tile.width() > MapTileCache::kServedTilePixels ||
        tile.height() > MapTileCache::kServedTilePixels)
        std::abort();
    // The first bytes as the place's latitude and longitude, and the zoom of the view.
    double point[2];
    if (size < sizeof point + 1)
        return 0;
    std::memcpy(point, data, sizeof point);
    // The location reader passes on finite numbers only.
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]))
        return 0;
    const int zoom = data[sizeof point] % 20;
    const auto tiles = velto::chat::mapTiles(point[0], point[1], zoom, 240, 160);
    // A 240 × 160 picture touches at most 3 × 3 tiles of 128 pixels.
    if (tiles.size() > 9)
        std::abort();
    return 0;
}
