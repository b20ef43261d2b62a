// Draws the QR code of an asset label as a picture, as a phone photographs a printed label: the
// walks hand it to the scanner through the file dialog, so the picture comes from the text it
// carries instead of a stored file.
// Usage: velto-label-picture <text> <picture.png>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: velto-label-picture <text> <picture.png>\n");
        return 2;
    }
    const QGuiApplication app(argc, argv);
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                      .setMargin(4)
                                      .encode(std::string(argv[1]), 360, 360);
    QImage code(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            code.setPixel(x, y, bits.get(x, y) ? qRgb(24, 24, 28) : qRgb(250, 250, 246));
    // The label on a grey desk, a little off centre, as a photo frames it.
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(qRgb(176, 172, 164));
    QPainter painter(&photo);
    painter.drawImage(QPoint(150, 70), code);
    painter.end();
    if (!photo.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "velto-label-picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
