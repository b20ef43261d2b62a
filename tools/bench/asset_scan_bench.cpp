// The asset scanner's decoding (run by hand: build/bin/asset_scan_bench): the scan window of a
// 1280x720 camera frame as a portrait phone screen and as the desktop's landscape window show it,
// and a 4000x3000 JPEG photo of a label read from disk and decoded.
#include "core/scan/barcode_reader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QImage label(int side)
{
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
            .setMargin(4)
            .encode("https://center.demo.invalid/assets/AST-0001", side, side);
    QImage image(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(20, 20, 24) : qRgb(236, 234, 228));
    return image;
}

// A camera-like picture: uneven grey noise with the label at the given place.
QImage scene(const QSize &size, const QRect &labelAt)
{
    QImage image(size, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int v = 90 + (x * 60 / size.width()) + int(random->bounded(40));
            line[x] = qRgb(v, v, v - 10);
        }
    }
    QPainter painter(&image);
    painter.drawImage(labelAt, label(labelAt.width()));
    return image;
}

void scanWindow(benchmark::State &state, const QSizeF &view)
{
    const QSize frameSize(1280, 720);
    const QRect window = velto::core::frameWindow(frameSize, view, velto::core::scanWindow(view));
    const QImage frame = scene(frameSize, QRect(window.center() - QPoint(90, 90), QSize(180, 180)));
    for (auto _ : state) {
        // As the camera reads a frame.
        const QStringList codes =
            velto::core::readBarcodes(frame, window, velto::core::kScanFrameSide);
        if (codes.isEmpty())
            state.SkipWithError("no code found");
        benchmark::DoNotOptimize(codes);
    }
    state.counters["window_px"] = double(window.width()) * window.height();
}

void BM_ScanWindowPortrait(benchmark::State &state)
{
    scanWindow(state, QSizeF(405, 720));
}
BENCHMARK(BM_ScanWindowPortrait)->Unit(benchmark::kMillisecond);

void BM_ScanWindowLandscape(benchmark::State &state)
{
    scanWindow(state, QSizeF(1280, 720));
}
BENCHMARK(BM_ScanWindowLandscape)->Unit(benchmark::kMillisecond);

void BM_PhotoReadAndDecoded(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"label.jpg"_s);
    scene(QSize(4000, 3000), QRect(1600, 1100, 800, 800)).save(path, "JPG", 90);
    for (auto _ : state) {
        const QStringList codes = velto::core::readBarcodeFile(path);
        if (codes.isEmpty())
            state.SkipWithError("no code found");
        benchmark::DoNotOptimize(codes);
    }
}
BENCHMARK(BM_PhotoReadAndDecoded)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
