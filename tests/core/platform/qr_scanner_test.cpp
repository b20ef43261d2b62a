/*
 * Checks the reading of codes from images and the rules by which a scanner reports them. Labels
 * are drawn in memory with the ZXing writer and read back, so no picture files or camera are
 * needed. Reporting is tested with a scripted scanner that is told what it sees, while a signal
 * spy counts what comes out. The last test swaps the factory behind QrScanner::create() and puts
 * it back.
 */
#include "core/platform/qr_scanner.h"
#include "core/platform/qr_scanner_scripted.h"
#include "core/scan/barcode_reader.h"

#include <QImage>
#include <QSignalSpy>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::QrScanner;
using velto::core::ScriptedQrScanner;

namespace {

QImage qrScanLabel(const std::string &text, ZXing::BarcodeFormat format, int width, int height)
{
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
    // Sized from the matrix rather than from the requested width and height, so the loops below
    // cover exactly the modules the writer produced. A set bit becomes black on a white ground.
    QImage image(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

TEST(QrScannerReading, ReadsQrCodesAndNoOtherFormat)
{
    const QImage qr = qrScanLabel("https://app.example/engage/checkin?e=ev1&c=AB12",
                                  ZXing::BarcodeFormat::QRCode, 240, 240);
    EXPECT_EQ(velto::core::readQrCodes(qr),
              QStringList{u"https://app.example/engage/checkin?e=ev1&c=AB12"_s});
    const QImage barcode = qrScanLabel("AST-0002", ZXing::BarcodeFormat::Code128, 400, 120);
    // Proves the label is readable at all, so the empty result on the next line comes from the
    // format and not from a bad image.
    EXPECT_EQ(velto::core::readBarcodes(barcode), QStringList{u"AST-0002"_s});
    EXPECT_TRUE(velto::core::readQrCodes(barcode).isEmpty());
    // Each code comes with its format, so a screen can label it.
    const auto qrCodes = velto::core::readCodes(qr, {}, 0, false);
    ASSERT_EQ(qrCodes.size(), 1u);
    EXPECT_EQ(qrCodes[0].format, u"qr"_s);
    const auto labels = velto::core::readCodes(barcode, {}, 0, false);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, u"AST-0002"_s);
    EXPECT_EQ(labels[0].format, u"code128"_s);
}

TEST(QrScannerReports, OncePerSetOnlyWhileRunningAndAgainAfterARestart)
{
    ScriptedQrScanner scanner;
    QSignalSpy seen(&scanner, &QrScanner::detected);
    scanner.show({u"a"_s});
    EXPECT_EQ(seen.size(), 0); // not started
    scanner.start();
    scanner.show({u"a"_s});
    scanner.show({u"a"_s});
    scanner.show({u"b"_s});
    scanner.show({});
    // Of the four calls since start(), the first "a" and the "b" were reported; the repeated "a"
    // and the empty set were not.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].first().toStringList(), QStringList{u"b"_s});
    scanner.stop();
    scanner.show({u"c"_s});
    EXPECT_EQ(seen.size(), 2);
    scanner.start();
    // "b" was also the last set reported before the stop, so a third signal shows that a restart
    // forgets what was seen.
    scanner.show({u"b"_s});
    EXPECT_EQ(seen.size(), 3);
    EXPECT_EQ(scanner.starts(), 2);

    scanner.setFailure(u"permissionDenied"_s);
    EXPECT_EQ(scanner.failureText(),
              u"Izin kamera ditolak. Aktifkan izin kamera untuk Velto Duz di Pengaturan."_s);
    scanner.setFailure(u"noCamera"_s);
    EXPECT_EQ(scanner.failureText(), u"Kamera tidak dapat dibuka (tidak ada kamera)."_s);
}

TEST(QrScannerFactory, TestsReplaceTheCamera)
{
    QrScanner::setFactory([] { return std::make_unique<ScriptedQrScanner>(); });
    EXPECT_NE(qobject_cast<ScriptedQrScanner *>(QrScanner::create().get()), nullptr);
    // An empty factory brings the camera scanner back, which also keeps the replacement from
    // leaking into later tests.
    QrScanner::setFactory({});
    EXPECT_NE(qobject_cast<velto::core::CameraQrScanner *>(QrScanner::create().get()), nullptr);
}

} // namespace
