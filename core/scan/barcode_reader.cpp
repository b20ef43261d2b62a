#include "core/scan/barcode_reader.h"

#include <QImageReader>

// The decoder's text is UTF-8 with this set (its default is still a wide string in this version).
#define ZX_USE_UTF8 1
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>

namespace velto::core {
namespace {

// The longer side a picture file is first read at.
constexpr int kWorkingSide = 1600;

ZXing::DecodeHints hintsFor(ZXing::BarcodeFormats formats)
{
    ZXing::DecodeHints h;
    h.setFormats(formats);
    h.setTryHarder(true);
    h.setTryRotate(true);
    h.setTryDownscale(true);
    return h;
}

const ZXing::DecodeHints &hints()
{
    static const ZXing::DecodeHints value =
        hintsFor(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::Code39 |
                 ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::EAN13 |
                 ZXing::BarcodeFormat::DataMatrix);
    return value;
}

const ZXing::DecodeHints &qrHints()
{
    static const ZXing::DecodeHints value = hintsFor(ZXing::BarcodeFormat::QRCode);
    return value;
}

QString readCodeFormatName(ZXing::BarcodeFormat format)
{
    switch (format) {
    case ZXing::BarcodeFormat::QRCode:
    case ZXing::BarcodeFormat::MicroQRCode:
        return QStringLiteral("qr");
    case ZXing::BarcodeFormat::DataMatrix:
        return QStringLiteral("dataMatrix");
    case ZXing::BarcodeFormat::PDF417:
        return QStringLiteral("pdf417");
    case ZXing::BarcodeFormat::Aztec:
        return QStringLiteral("aztec");
    case ZXing::BarcodeFormat::EAN13:
        return QStringLiteral("ean13");
    case ZXing::BarcodeFormat::EAN8:
        return QStringLiteral("ean8");
    case ZXing::BarcodeFormat::Code128:
        return QStringLiteral("code128");
    case ZXing::BarcodeFormat::Code39:
        return QStringLiteral("code39");
    default:
        return QStringLiteral("other");
    }
}

std::vector<ReadCode> readWith(const QImage &image, const QRect &window, int maxSide,
                               const ZXing::DecodeHints &with)
{
    if (image.isNull())
        return {};
    const QRect area = window.isEmpty() ? image.rect() : window.intersected(image.rect());
    if (area.isEmpty())
        return {};
    // One byte of brightness a pixel: what the decoder reads, and the cheapest copy to make.
    QImage grey = image.copy(area).convertToFormat(QImage::Format_Grayscale8);
    if (maxSide > 0 && std::max(grey.width(), grey.height()) > maxSide)
        grey = grey.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    std::vector<ReadCode> codes;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, with))
        if (result.isValid() && !result.text().empty())
            codes.push_back(
                {QString::fromStdString(result.text()), readCodeFormatName(result.format())});
    return codes;
}

QStringList textsOf(const std::vector<ReadCode> &codes)
{
    QStringList texts;
    for (const ReadCode &code : codes)
        texts.append(code.text);
    return texts;
}

} // namespace

QStringList readBarcodes(const QImage &image, const QRect &window, int maxSide)
{
    return textsOf(readWith(image, window, maxSide, hints()));
}

QStringList readQrCodes(const QImage &image, const QRect &window, int maxSide)
{
    return textsOf(readWith(image, window, maxSide, qrHints()));
}

std::vector<ReadCode> readCodes(const QImage &image, const QRect &window, int maxSide, bool qrOnly)
{
    return readWith(image, window, maxSide, qrOnly ? qrHints() : hints());
}

QStringList readBarcodeFile(const QString &path)
{
    QImageReader reader(path);
    // A phone photo stores its turn apart from its pixels: the decoder gets the upright picture.
    reader.setAutoTransform(true);
    // A photo of a label is read at a working size first (a JPEG decodes straight to it); only
    // when that finds nothing is the full picture read, for a small code far away.
    const QSize full = reader.size();
    const bool large = full.isValid() && std::max(full.width(), full.height()) > kWorkingSide;
    if (large)
        reader.setScaledSize(full.scaled(kWorkingSide, kWorkingSide, Qt::KeepAspectRatio));
    QStringList texts = readBarcodes(reader.read());
    if (texts.isEmpty() && large) {
        QImageReader again(path);
        again.setAutoTransform(true);
        texts = readBarcodes(again.read());
    }
    return texts;
}

QRectF scanWindow(const QSizeF &screen)
{
    const qreal side = screen.width() * 0.7;
    return {(screen.width() - side) / 2, screen.height() * 0.38 - side / 2, side, side};
}

QRect frameWindow(const QSize &frame, const QSizeF &view, const QRectF &window)
{
    if (frame.isEmpty() || view.isEmpty())
        return {};
    const qreal scale = std::max(view.width() / frame.width(), view.height() / frame.height());
    const qreal dx = (view.width() - frame.width() * scale) / 2;
    const qreal dy = (view.height() - frame.height() * scale) / 2;
    const QRectF inFrame((window.x() - dx) / scale, (window.y() - dy) / scale,
                         window.width() / scale, window.height() / scale);
    return inFrame.toAlignedRect().intersected(QRect(QPoint(0, 0), frame));
}

} // namespace velto::core
