#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace velto::chat {

// Where the content of a sticker lands on its 512 × 512 canvas: scaled so that its longer side
// is 480 pixels (each side at least 1), centred.
struct StickerPlacement
{
    QSize size;
    QPoint at;
    // The content is enlarged (bicubic) rather than shrunk (area averaging).
    bool enlarged = false;
};
[[nodiscard]] StickerPlacement stickerPlacement(QSize content);

// The image as 8-bit RGBA with its stored orientation applied; throws "Gambar tidak dapat
// dibaca." when no decoder reads the bytes.
[[nodiscard]] QImage stickerRgba(const QByteArray &bytes);
// The image cut to its pixels whose alpha is not 0; unchanged when it has none or they fill it.
[[nodiscard]] QImage trimTransparent(const QImage &rgba);
// Resizing with bicubic interpolation (enlarging) and with area averaging (shrinking), on
// straight (not premultiplied) RGBA.
[[nodiscard]] QImage resizeBicubic(const QImage &rgba, QSize size);
[[nodiscard]] QImage resizeArea(const QImage &rgba, QSize size);
// The PNG of the 512 × 512 sticker picture made of any image; throws as stickerRgba.
[[nodiscard]] QByteArray composeStickerPng(const QByteArray &bytes);

// The bytes a sticker file takes: the first WebP rendition (qualities 80, 65, 50, 35) of at
// most 300 KiB, else the quality-35 one, as long as it is within maxBytes; else the PNG. A
// rendition that fails (nothing) leaves the PNG. Throws "Ukuran stiker melebihi <limit>." when
// what is taken is above maxBytes.
struct StickerBytes
{
    QByteArray bytes;
    bool webp = false;
};
using StickerWebp = std::function<std::optional<QByteArray>(const QByteArray &png, int quality)>;
[[nodiscard]] StickerBytes chooseStickerBytes(const QByteArray &png, qint64 maxBytes,
                                              const StickerWebp &webp);
// The WebP rendition of a picture at a quality, alpha kept; nothing when it cannot be made.
[[nodiscard]] std::optional<QByteArray> stickerWebp(const QByteArray &png, int quality);

// The photo editor's result as the studio keeps it: at most 1024 × 1024 (aspect kept) and its
// PNG at compression level 4; nothing when the file is no readable picture.
[[nodiscard]] std::optional<std::pair<QImage, QByteArray>> stickerEditorPng(const QString &path);

// Composes, encodes and writes the sticker file ("stiker-<ms>.webp" or ".png" in the cache
// folder) off the window's thread; its path. Throws with the user's message.
QCoro::Task<QString> encodeSticker(QByteArray bytes, qint64 maxBytes);

} // namespace velto::chat
