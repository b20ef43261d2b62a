// The tile pictures' geometry and decoding, apart from the cache and the network that bring them.
#include "features/chat/location/static_map.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::chat {

namespace {

// The raster formats tile servers send, told by their first bytes. Nothing else reaches a
// decoder: left to guess, the reader would hand the bytes to every image plugin in turn, a
// document or vector renderer among them, whose cost no pixel size announces.
QByteArray tileFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "webp";
    return {};
}

} // namespace

std::vector<MapTile> mapTiles(double latitude, double longitude, int zoom, double width,
                              double height)
{
    std::vector<MapTile> out;
    const double tile = MapTileCache::kTilePixels;
    const long long n = 1LL << zoom;
    // The coordinates come from another user's message, where any finite number may stand: the
    // place is taken round the globe and within the map's reach first, as a longitude far out
    // would have the columns counted to it one by one, without end.
    constexpr double kMercatorLimit = 85.05112878;
    const double phi =
        std::clamp(latitude, -kMercatorLimit, kMercatorLimit) * std::numbers::pi / 180.0;
    const double x = (std::remainder(longitude, 360.0) + 180.0) / 360.0 * double(n) * tile;
    const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) /
                     2.0 * double(n) * tile;
    const double left = x - width / 2.0;
    const double top = y - height / 2.0;
    for (long long c = static_cast<long long>(std::floor(left / tile));
         double(c) * tile < left + width; ++c) {
        for (long long r = static_cast<long long>(std::floor(top / tile));
             double(r) * tile < top + height; ++r) {
            if (r < 0 || r >= n)
                continue;
            MapTile t;
            t.zoom = zoom;
            t.column = static_cast<int>(((c % n) + n) % n);
            t.row = static_cast<int>(r);
            t.x = double(c) * tile - left;
            t.y = double(r) * tile - top;
            out.push_back(t);
        }
    }
    return out;
}

QImage MapTileCache::decodeTile(const QByteArray &bytes)
{
    const QByteArray format = tileFormat(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    if (format.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The size in the header is all that is read here: a small answer can announce a picture
    // of gigabytes, which is refused without a pixel decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxTileSide || size.height() > kMaxTileSide)
        return {};
    QImage image;
    if (!reader.read(&image) || image.width() > kMaxTileSide || image.height() > kMaxTileSide)
        return {};
    // High-density tiles are kept at the served size: the box is drawn at 128 logical pixels,
    // so nothing is lost even at twice the pixel density.
    if (image.width() > kServedTilePixels || image.height() > kServedTilePixels)
        image = image.scaled(kServedTilePixels, kServedTilePixels, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}

} // namespace velto::chat
