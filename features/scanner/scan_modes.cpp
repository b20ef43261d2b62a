#include "features/scanner/scan_modes.h"

#include "features/pdf_tools/pdf_background.h"
#include "features/scanner/scan_detect.h"
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scan_render.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

double detectBookGutter(const QByteArray &bytes)
{
    ScanRgb rgb;
    try {
        rgb = scanDecode(bytes);
    } catch (const std::exception &) {
        return 0.5;
    }
    const int W = rgb.width, H = rgb.height;
    const int f = std::max(1, W / 320);
    const int gw = W / f, gh = H / f;
    if (gw <= 19 || gh <= 9)
        return 0.5;
    const std::vector<std::uint8_t> small = scanBoxDownGray(scanGray(rgb), W, H, W, f);
    std::vector<double> columns(std::size_t(gw), 0.0);
    const int top = int(std::lround(0.1 * gh)), bottom = int(std::lround(0.9 * gh));
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < gw; ++x)
            columns[std::size_t(x)] += small[std::size_t(y) * gw + x];
    const int from = int(std::floor(0.35 * gw)), to = int(std::ceil(0.65 * gw));
    double best = std::numeric_limits<double>::max(), sum = 0;
    int bestColumn = -1, count = 0;
    for (int j = from; j <= to; ++j) {
        double band = 0;
        for (int k = j - 2; k <= j + 2; ++k)
            band += columns[std::size_t(std::clamp(k, 0, gw - 1))];
        if (band < best) {
            best = band;
            bestColumn = j;
        }
        sum += band;
        ++count;
    }
    if (count == 0 || best > 0.92 * (sum / count))
        return 0.5;
    return (bestColumn + 0.5) * f / W;
}

std::pair<QByteArray, QByteArray> splitBookPages(const QByteArray &bytes, double gutter)
{
    const ScanRgb rgb = scanDecode(bytes);
    const int c = int(std::lround(rgb.width * std::clamp(gutter, 0.05, 0.95)));
    return {scanEncode(scanCrop(rgb, 0, c), kScanModeJpeg),
            scanEncode(scanCrop(rgb, c, rgb.width), kScanModeJpeg)};
}

QByteArray composeIdCard(const QByteArray &front, const QByteArray &back)
{
    ScanRgb sheet{kIdSheetWidth, kIdSheetHeight,
                  std::vector<std::uint8_t>(std::size_t(kIdSheetWidth) * kIdSheetHeight * 3, 255)};
    int y = kIdCardTop;
    for (const QByteArray *side : {&front, &back}) {
        if (side->isEmpty())
            continue;
        ScanRgb card = scanDecode(*side);
        if (card.height > card.width)
            card = scanRotate(card, 1);
        const double r =
            std::min(double(card.width) / kIdCardWidth, double(card.height) / kIdCardHeight);
        if (r > 1)
            card = scanBoxDownRgb(card, int(std::floor(r)));
        card = scanWarp(card, Quad::whole(), kIdCardWidth, kIdCardHeight);
        for (int row = 0; row < kIdCardHeight; ++row)
            std::copy_n(card.bytes.data() + std::size_t(row) * kIdCardWidth * 3, kIdCardWidth * 3,
                        sheet.bytes.data() +
                            (std::size_t(y + row) * kIdSheetWidth + kIdCardLeft) * 3);
        y += kIdCardHeight + kIdCardGap;
    }
    return scanEncode(sheet, kScanModeJpeg);
}

namespace {

QCoro::Task<std::unique_ptr<ScanPage>> scanModesNewPage(QString prefix, QByteArray jpeg)
{
    const QString suffix = u".jpg"_s;
    const QString path = co_await scanOutputPath(prefix, suffix);
    co_await writeScanFile(path, jpeg);
    co_return std::make_unique<ScanPage>(
        path, ScanPageOptions{Quad::whole(), ScanFilter::original, true});
}

} // namespace

QCoro::Task<std::vector<std::unique_ptr<ScanPage>>> splitBookPage(ScanPage *page)
{
    if (!page->processed)
        co_await processPage(page, ScanQuality::balanced);
    if (!page->processed)
        throw std::runtime_error("Halaman buku tidak dapat disiapkan.");
    const QByteArray processed = *page->processed;
    auto split = [processed] { return splitBookPages(processed, detectBookGutter(processed)); };
    auto halves = co_await pdf_tools::runInBackground(std::move(split));
    std::vector<std::unique_ptr<ScanPage>> out;
    const QString prefix = u"buku-"_s;
    out.push_back(co_await scanModesNewPage(prefix, halves.first));
    out.push_back(co_await scanModesNewPage(prefix, halves.second));
    co_return out;
}

QCoro::Task<std::unique_ptr<ScanPage>> composeIdPage(ScanPage *front, ScanPage *back)
{
    co_await processPage(front, ScanQuality::balanced);
    co_await processPage(back, ScanQuality::balanced);
    if (!front->processed || !back->processed)
        throw std::runtime_error("Sisi kartu tidak dapat disiapkan.");
    const QByteArray a = *front->processed, b = *back->processed;
    auto compose = [a, b] { return composeIdCard(a, b); };
    QByteArray sheet = co_await pdf_tools::runInBackground(std::move(compose));
    const QString prefix = u"ktp-"_s;
    auto page = co_await scanModesNewPage(prefix, sheet);
    co_return page;
}

} // namespace velto::scanner
