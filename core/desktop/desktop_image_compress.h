#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace velto::core {

// The bytes are not an image that can be decoded.
class UnsupportedImageError : public std::runtime_error
{
public:
    UnsupportedImageError();
    [[nodiscard]] static QString text();
};

// Shrinks and re-encodes photos (chat images, avatars, scanned pages) in a worker thread of its
// own per call: decode, stand upright by the EXIF orientation, scale down so that both sides stay
// at or above their minimum, rotate and encode. Nothing of it runs on the UI thread.
class DesktopImageCompress final
{
public:
    enum class Format { Jpeg, Png };

    DesktopImageCompress() = delete;

    // The compressed bytes; throws UnsupportedImageError when bytes are no decodable image.
    // rotate is in degrees, clockwise.
    static QCoro::Task<QByteArray> compressWithList(QByteArray bytes, int minWidth, int minHeight,
                                                    int quality, int rotate = 0,
                                                    Format format = Format::Jpeg);
    // The file compressed to JPEG, unrotated; nothing when it is no decodable image. Throws
    // std::runtime_error when the file cannot be read.
    static QCoro::Task<std::optional<QByteArray>> compressWithFile(QString path, int minWidth,
                                                                   int minHeight, int quality);
    // compressWithFile() written to target (replaced as a whole); returns target, or nothing
    // (and writes nothing) when the source is no decodable image.
    static QCoro::Task<std::optional<QString>>
    compressAndGetFile(QString source, QString target, int minWidth, int minHeight, int quality);

    // The factor that brings width × height down until one side reaches its minimum, never
    // below either minimum and never above 1.
    [[nodiscard]] static double compressScale(int width, int height, int minWidth, int minHeight);
};

} // namespace velto::core
