#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// Our one way into the barcode decoder: the labels' formats (QR code, Code 39, Code 128, EAN-13,
// Data Matrix) read from a picture, the camera's frames or a picture file.
namespace velto::core {

// A label fills much of the scan window: a camera frame's window is read at most this many pixels
// on its longer side.
inline constexpr int kScanFrameSide = 480;

// The texts of the codes found inside window (the whole image when it is empty), in the order the
// decoder found them. With maxSide the window is first scaled down to at most that many pixels
// on its longer side: a camera frame is read again and again, so each reading is kept quick.
[[nodiscard]] QStringList readBarcodes(const QImage &image, const QRect &window = {},
                                       int maxSide = 0);
// The same for QR codes alone: a screen that reads only QR codes never takes a label's barcode
// for one, and the decoder tries one format instead of five.
[[nodiscard]] QStringList readQrCodes(const QImage &image, const QRect &window = {},
                                      int maxSide = 0);
// One code read and its format's name: "qr", "dataMatrix", "pdf417", "aztec", "ean13", "ean8",
// "code128", "code39" or "other".
struct ReadCode
{
    QString text;
    QString format;
};

// The codes inside window as readBarcodes() (or, qrOnly, readQrCodes()) finds them, each with
// its format.
[[nodiscard]] std::vector<ReadCode> readCodes(const QImage &image, const QRect &window, int maxSide,
                                              bool qrOnly);
// Every code of a picture file, in the order the decoder found them; empty when it holds none or
// cannot be read. A caller that acts on one code takes the first.
[[nodiscard]] QStringList readBarcodeFile(const QString &path);

// The scan window on a screen of this size: a square 70 % of its width, centred across, its
// centre at 38 % of its height.
[[nodiscard]] QRectF scanWindow(const QSizeF &screen);
// That window in the pixels of a camera frame that fills the view (cropped to fill, centred);
// empty when it does not meet the frame.
[[nodiscard]] QRect frameWindow(const QSize &frame, const QSizeF &view, const QRectF &window);

} // namespace velto::core
