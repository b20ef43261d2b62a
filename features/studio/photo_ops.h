#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class QPainter;

namespace velto::studio {

// The working cap of the studio in edit mode and of the collage (longer side, pixels).
inline constexpr int kPhotoEditMaxSide = 4096;

// A picture that the codecs could not read or write; message() is shown as it is.
class PhotoCodecError : public std::runtime_error
{
public:
    explicit PhotoCodecError(const QString &message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// Bytes that hold no picture the codecs read.
class PhotoFormatError : public PhotoCodecError
{
public:
    using PhotoCodecError::PhotoCodecError;
};

// Paints a picture of the given size on a fresh canvas.
using PhotoPainter = std::function<void(QPainter &, const QSizeF &)>;

// Decodes bytes; with maxSide the codec scales the longer side down to it while decoding (only
// a longer side strictly above maxSide is scaled). Throws PhotoCodecError when undecodable.
// Memory is bounded by the codecs' allocation limit (128 MB a picture in Qt 6.4): a header that
// announces 30000 × 30000 pixels fails here instead of taking gigabytes.
[[nodiscard]] QImage decodeImage(const QByteArray &bytes, std::optional<int> maxSide = {});
// The pixel size the bytes hold, read from the header alone. Throws when unreadable.
[[nodiscard]] QSizeF encodedSize(const QByteArray &bytes);
// More than 8 bytes starting with the first four of the PNG signature.
[[nodiscard]] bool looksPng(const QByteArray &bytes);
// The size fitted so that its longer side is at most maxSide; no side below 1.
[[nodiscard]] QSizeF fitMaxSide(const QSizeF &size, std::optional<int> maxSide);
// A new transparent picture of exactly width × height painted by painter.
[[nodiscard]] QImage renderImage(int width, int height, const PhotoPainter &painter);
// A copy blurred by a Gaussian of sigma with clamped edges; sigma ≤ 0 gives a sharp copy.
[[nodiscard]] QImage blurredCopy(const QImage &image, double sigma);
// Draws the whole image stretched into (0, 0, size) with the best resampling.
void drawScaled(QPainter &painter, const QImage &image, const QSizeF &size);
// PNG bytes; throws "Gambar tidak dapat disimpan." when nothing came out.
[[nodiscard]] QByteArray encodePng(const QImage &image);
// JPEG bytes encoded on a worker thread of its own; alpha is dropped.
[[nodiscard]] QCoro::Task<QByteArray> encodeJpeg(QImage image, int quality);
// The picture fitted to maxSide and encoded: PNG keeps transparency, JPEG lies on white.
[[nodiscard]] QCoro::Task<QByteArray>
exportImage(QImage image, int quality, std::optional<int> maxSide = {}, bool png = false);
// The bytes unchanged when they fit maxSide; else a downscaled PNG (PNG input) or a JPEG at
// quality 95 (anything else).
[[nodiscard]] QCoro::Task<QByteArray> prepareEditBytes(QByteArray bytes, int maxSide);

} // namespace velto::studio
