// The ID card's heavy paths (run by hand: build/bin/idcard_bench): both faces painted at 600 dpi
// and encoded as PNG, the print PDF (two faces with bleed, JPEG, the file), and a 1280x720 camera
// frame showing a card's QR read for codes, as the scanner reads each frame.
#include "core/scan/barcode_reader.h"
#include "core/theme/fonts.h"
#include "features/idcard/idcard_export.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
namespace idcard = velto::idcard;

namespace {

idcard::IdCardData benchCard()
{
    return idcard::IdCardData::fromJson({{"name", "Rina Kartika Sari"},
                                         {"code", "VD-2019-0142"},
                                         {"position", "HR Business Partner"},
                                         {"unit", "Sumber Daya Manusia"},
                                         {"validUntil", "2027-12-19"},
                                         {"active", true}});
}

idcard::IdQr benchQr()
{
    // The two adjacent literals join into one URL. Its length helps to decide how dense the QR
    // code is, so a shorter one could make the face cheaper to draw and the code easier to read.
    return idcard::IdQr::fromJson(
        {{"url", "https://id.veltoduz.internal/v/djF8cHxkZW1vLXVzZXItMDAwMXwxNzk4MDAwMDAwfGE5."
                 "a2V5c2lnbmF0dXJlX29mX3RoZV9kZW1v"}});
}

void BM_PngBothSides(benchmark::State &state)
{
    const idcard::IdCardData card = benchCard();
    const idcard::IdQr qr = benchQr();
    // The card and the QR data are parsed before the loop, so the time covers just the drawing and
    // the encoding.
    for (auto _ : state)
        benchmark::DoNotOptimize(idcard::IdCardExport::pngBothSides(card, {}, qr));
}
BENCHMARK(BM_PngBothSides)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintPdf(benchmark::State &state)
{
    const idcard::IdCardData card = benchCard();
    const idcard::IdQr qr = benchQr();
    for (auto _ : state)
        benchmark::DoNotOptimize(idcard::IdCardExport::printPdf(card, {}, qr));
}
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWithACardDecoded(benchmark::State &state)
{
    // The card's back held up in the middle of a camera frame.
    const QImage png =
        QImage::fromData(idcard::IdCardExport::pngBothSides(benchCard(), {}, benchQr()), "PNG");
    // The two faces share one PNG. The crop starts at 600 layout units and is 540 wide, scaled to
    // pixels by kRatio: at a ratio of 2 it would be x = 1200 and 1080 pixels wide.
    const QImage back = png.copy(QRect(int(600 * idcard::IdCardExport::kRatio), 0,
                                       int(540 * idcard::IdCardExport::kRatio), png.height()));
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(Qt::darkGray);
    {
        // The inner block ends the painter before the frame is read. Smooth scaling matters
        // because the face is reduced to 400 pixels wide, and plain sampling could drop parts of
        // the QR modules.
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(440, 60, 400, 634), back);
    }
    const QRect window = velto::core::frameWindow(frame.size(), QSizeF(1280, 720),
                                                  velto::core::scanWindow(QSizeF(1280, 720)));
    for (auto _ : state) {
        const QStringList codes =
            velto::core::readBarcodes(frame, window, velto::core::kScanFrameSide);
        // A frame without a code is reported as an error, so the time of a read that found nothing
        // does not pass for a decode.
        if (codes.isEmpty())
            state.SkipWithError("no code in the frame");
        benchmark::DoNotOptimize(codes);
    }
}
BENCHMARK(BM_FrameWithACardDecoded)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable must be
    // set first. The fonts are loaded after it because Qt's font database needs the application
    // object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    velto::core::loadBundledFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
