#include "features/scanner/scan_modes.h"

#include "features/pdf_tools/pdf_background.h"
#include "features/scanner/scan_detect.h"
#include "features/scanner/scan_pipeline.h"
#include "features/scanner/scan_render.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

namespace {

// How deep a dark band reaches in from one side: for every position along the side, the run of
// dark pixels that starts at the edge (print never touches the edge, a desk or a shadow does),
// with the lighter shade it fades through into the paper (a fold's shadow is a gradient),
// smoothed along the side so that a lone dark column counts for nothing; the deepest run. The
// corners count only for a thin line of at most cornerLine pixels: there the other sides' bands
// would count as this one's.
int darkDepth(int length, int skip, int band, int cornerLine,
              const std::function<double(int along, int in)> &luma, double dark, double shade)
{
    std::vector<int> runs(std::size_t(std::max(0, length)), 0);
    for (int i = 0; i < length; ++i) {
        const bool corner = i < skip || i >= length - skip;
        const int reach = corner ? std::min(band, cornerLine) : band;
        int d = 0;
        while (d < reach && luma(i, d) < dark)
            ++d;
        // The shade may reach as far again as the band.
        while (d > 0 && d < (corner ? reach : 2 * band) && luma(i, d) < shade)
            ++d;
        runs[std::size_t(i)] = d;
    }
    constexpr int kHalf = 4;
    int deepest = 0;
    std::vector<int> window;
    for (int i = 0; i < length; ++i) {
        window.assign(runs.begin() + std::max(0, i - kHalf),
                      runs.begin() + std::min(length, i + kHalf + 1));
        std::nth_element(window.begin(), window.begin() + window.size() / 2, window.end());
        deepest = std::max(deepest, window[window.size() / 2]);
    }
    return deepest;
}

double scanLuma(const ScanRgb &rgb, int x, int y)
{
    const std::uint8_t *p = rgb.bytes.data() + (std::size_t(y) * rgb.width + x) * 3;
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// One trim: each side's dark band cut away, the corners only for a line of cornerLine pixels.
ScanRgb trimOnce(const ScanRgb &rgb, double maxShare, double paper, int cornerLine)
{
    const int W = rgb.width, H = rgb.height;
    if (W < 20 || H < 20)
        return rgb;
    const double dark = 0.72 * paper, shade = 0.95 * paper;
    const int bandX = int(W * maxShare), bandY = int(H * maxShare);
    const auto depth = [&](int length, int skip, int band, auto &&at) {
        return darkDepth(length, skip, band, cornerLine, at, dark, shade);
    };
    const int left = depth(H, bandY, bandX, [&](int y, int d) { return scanLuma(rgb, d, y); });
    const int right =
        W - depth(H, bandY, bandX, [&](int y, int d) { return scanLuma(rgb, W - 1 - d, y); });
    const int top = depth(W, bandX, bandY, [&](int x, int d) { return scanLuma(rgb, x, d); });
    const int bottom =
        H - depth(W, bandX, bandY, [&](int x, int d) { return scanLuma(rgb, x, H - 1 - d); });
    if (left == 0 && right == W && top == 0 && bottom == H)
        return rgb;
    ScanRgb out{right - left, bottom - top, {}};
    out.bytes.resize(std::size_t(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(rgb.bytes.data() + (std::size_t(y + top) * W + left) * 3, out.width * 3,
                    out.bytes.data() + std::size_t(y) * out.width * 3);
    return out;
}

} // namespace

ScanRgb trimDarkEdges(const ScanRgb &rgb, double maxShare)
{
    const int W = rgb.width, H = rgb.height;
    if (W < 20 || H < 20)
        return rgb;
    // The paper's brightness: a bright share of the middle half, sampled, so that the print on a
    // dense page does not darken it.
    std::vector<double> samples;
    for (int y = H / 4; y < 3 * H / 4; y += 2) {
        for (int x = W / 4; x < 3 * W / 4; x += 2)
            samples.push_back(scanLuma(rgb, x, y));
    }
    const auto at = samples.begin() + std::ptrdiff_t(samples.size() * 8 / 10);
    std::nth_element(samples.begin(), at, samples.end());
    const double paper = *at;
    // Once the bands are gone, what is left of the desk at a corner is a thin line along the new
    // edge: a second trim takes it.
    return trimOnce(trimOnce(rgb, maxShare, paper, 0), maxShare, paper, 3);
}

std::pair<QByteArray, QByteArray> splitBookPages(const QByteArray &bytes, double gutter)
{
    const ScanRgb rgb = scanDecode(bytes);
    const int c = int(std::lround(rgb.width * std::clamp(gutter, 0.05, 0.95)));
    // The desk around the book and the fold's shadow leave dark lines at the halves' edges: a
    // page ends where its paper does.
    return {scanEncode(trimDarkEdges(scanCrop(rgb, 0, c), kBookEdgeShare), kScanModeJpeg),
            scanEncode(trimDarkEdges(scanCrop(rgb, c, rgb.width), kBookEdgeShare), kScanModeJpeg)};
}

namespace {

// A card photographed edge to edge keeps a line of the desk along a side where its corners were
// found a little outside: the outermost two rows or columns go when they are clearly darker than
// the card just inside them. Nothing deeper is cut, so a card's own coloured edge stays.
ScanRgb dropEdgeLines(const ScanRgb &card)
{
    const int W = card.width, H = card.height;
    if (W < 40 || H < 40)
        return card;
    // The mean brightness of a row (horizontal) or a column, over its middle.
    const auto line = [&](bool horizontal, int at) {
        double sum = 0;
        const int length = horizontal ? W : H;
        for (int i = length / 10; i < length - length / 10; ++i)
            sum += horizontal ? scanLuma(card, i, at) : scanLuma(card, at, i);
        return sum / (length - 2 * (length / 10));
    };
    const auto drop = [&](bool horizontal, int edge, int step) {
        const double inside = line(horizontal, edge + 4 * step);
        int n = 0;
        while (n < 2 && line(horizontal, edge + n * step) < 0.85 * inside)
            ++n;
        return n;
    };
    const int top = drop(true, 0, 1), bottom = drop(true, H - 1, -1);
    const int left = drop(false, 0, 1), right = drop(false, W - 1, -1);
    if (top + bottom + left + right == 0)
        return card;
    ScanRgb out{W - left - right, H - top - bottom, {}};
    out.bytes.resize(std::size_t(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(card.bytes.data() + (std::size_t(y + top) * W + left) * 3, out.width * 3,
                    out.bytes.data() + std::size_t(y) * out.width * 3);
    return out;
}

// How much of the sheet's pixel at (col, row) of the card's place the card covers: a card has
// rounded corners, and what a photo shows outside them is the desk, not the card.
double cardCover(int col, int row)
{
    const double r = kIdCardCornerRadius;
    const double x = col + 0.5, y = row + 0.5;
    const double cx = std::clamp(x, r, kIdCardWidth - r), cy = std::clamp(y, r, kIdCardHeight - r);
    const double outside = std::hypot(x - cx, y - cy) - r;
    return std::clamp(0.5 - outside, 0.0, 1.0);
}

} // namespace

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
        card = scanWarp(dropEdgeLines(card), Quad::whole(), kIdCardWidth, kIdCardHeight);
        for (int row = 0; row < kIdCardHeight; ++row) {
            for (int col = 0; col < kIdCardWidth; ++col) {
                const double cover = cardCover(col, row);
                const std::uint8_t *from =
                    card.bytes.data() + (std::size_t(row) * kIdCardWidth + col) * 3;
                std::uint8_t *to = sheet.bytes.data() +
                                   (std::size_t(y + row) * kIdSheetWidth + kIdCardLeft + col) * 3;
                for (int k = 0; k < 3; ++k)
                    to[k] = std::uint8_t(std::lround(cover * from[k] + (1 - cover) * 255));
            }
        }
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
