#pragma once

#include "core/json.h"
#include "features/idcard/idcard_faces.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

namespace velto::idcard {

// One face as a JPEG: its bytes and its size in pixels.
struct IdJpeg
{
    QByteArray bytes;
    int width = 0;
    int height = 0;
};

// Turns the card faces into files at 600 dpi: a PNG with both faces side by side, and a print
// PDF with both faces on an A4 sheet and each again on a card-sized page, every face with a
// 2 mm bleed and crop marks. The PDF is written here, byte for byte.
namespace IdCardExport {

// Pixels per card unit: 600 dots per inch at 10 units to the millimetre.
inline constexpr qreal kRatio = 600.0 / 254.0;

// The PNG of front and back (bleed 0, clipped corners, a transparent 60-unit gap).
[[nodiscard]] QByteArray pngBothSides(const IdCardData &card, const QImage &photo, const IdQr &qr);
// The print PDF; with a seal the back is the sealed back.
[[nodiscard]] QByteArray printPdf(const IdCardData &card, const QImage &photo, const IdQr &qr,
                                  const std::optional<IdSealCaption> &seal = std::nullopt);
// One face with a 2 mm bleed and square corners.
[[nodiscard]] QImage renderFace(const IdCardData &card, IdSide side, const QImage &photo,
                                const std::optional<IdQr> &qr,
                                const std::optional<IdSealCaption> &seal);
// The image over white, as a quality-95 JPEG.
[[nodiscard]] IdJpeg jpeg(const QImage &image);
// The PDF of the two face images, the validity note and the title.
[[nodiscard]] QByteArray buildPrintPdf(const IdJpeg &front, const IdJpeg &back,
                                       const QString &validityNote, const QString &title);
// Only printable ASCII stays; backslashes and parentheses are escaped for a PDF string.
[[nodiscard]] QString pdfText(const QString &text);
// Where the back-end places the stamp (and the signature, when chosen) on the print PDF.
[[nodiscard]] core::Json sealOverlays(bool withSignature);

// The same exports, painted and encoded on a worker thread; the result arrives on the caller's.
QCoro::Task<QByteArray> pngBothSidesAsync(IdCardData card, QImage photo, IdQr qr);
QCoro::Task<QByteArray> printPdfAsync(IdCardData card, QImage photo, IdQr qr,
                                      std::optional<IdSealCaption> seal = std::nullopt);

} // namespace IdCardExport
} // namespace velto::idcard
