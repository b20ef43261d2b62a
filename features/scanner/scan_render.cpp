/*
 * Turns an encoded photo into a finished page JPEG in memory: decode, optional block reduction,
 * perspective warp of the quad into a rectangle, quarter turns, filter, encode. renderScan runs
 * that path; processScan and previewScan differ only in the size and quality they pass to it.
 * Between the stages an image is a packed RGB buffer without row padding, so a pixel sits at (y *
 * width + x) * 3. Where a filter flattens the lighting, that comes first, so that the levels or
 * the ink mask see an even background. No state is kept between calls, and a failed decode, a
 * degenerate quad or a failed encode leaves as an exception.
 */
#include "features/scanner/scan_render.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {

int scanRenderRound(double v)
{
    return static_cast<int>(std::lround(v)); // halves away from zero
}

// Clamps before narrowing, because a bare cast would wrap: 260 would become 4 and -3 would become
// 253.
std::uint8_t scanClampByte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

ScanRgb scanDecode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Has to be set before read(). Width and height below are then those of the upright picture,
    // and that is what the quad's fractions are applied to.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("Gambar tidak dapat dibaca");
    // Whatever the file held (palette, grey, alpha), this leaves exactly three bytes per pixel,
    // which the copy below counts on.
    image = image.convertToFormat(QImage::Format_RGB888);
    ScanRgb out;
    out.width = image.width();
    out.height = image.height();
    out.bytes.resize(std::size_t(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        // QImage pads its scan lines to a multiple of four bytes, so rows are copied one at a
        // time: a row of 5 pixels takes 16 bytes in the image and 15 in the packed buffer.
        std::copy_n(image.constScanLine(y), out.width * 3,
                    out.bytes.data() + std::size_t(y) * out.width * 3);
    }
    return out;
}

QByteArray scanEncode(const ScanRgb &rgb, int quality)
{
    // Wraps the pixels without copying them, so rgb must stay alive as long as image. The stride
    // has to be given, since QImage would otherwise expect rows padded to four bytes.
    const QImage image(rgb.bytes.data(), rgb.width, rgb.height, rgb.width * 3,
                       QImage::Format_RGB888);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 1, 100));
    if (!writer.write(image))
        throw std::runtime_error("JPEG encoding failed");
    return out;
}

QByteArray scanEncodeRgba(const QByteArray &rgba, int width, int height, int quality)
{
    // Widening to qsizetype first keeps width * height * 4 from overflowing an int. A buffer
    // longer than needed is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < qsizetype(width) * height * 4)
        throw std::runtime_error("RGBA buffer too small");
    const QImage image(reinterpret_cast<const uchar *>(rgba.constData()), width, height, width * 4,
                       QImage::Format_RGBA8888);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 1, 100));
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        throw std::runtime_error("JPEG encoding failed");
    return out;
}

QByteArray processScan(const ScanProcessRequest &request)
{
    return renderScan(request, request.maxSide, request.jpegQuality);
}

QByteArray previewScan(const ScanProcessRequest &request)
{
    // The quality is capped, not fixed: a request of 95 gives 80, a request of 60 stays 60.
    return renderScan(request, 360, std::min(request.jpegQuality, 80));
}

// The page size comes from the quad's mean edge lengths in pixels. The whole of a 4000 x 3000
// photo at maxSide 2200 gives s = 0.55 and a page of 2200 x 1650; a document that covers 900 x 600
// pixels of it keeps s = 1 and comes out at 900 x 600.
QByteArray renderScan(const ScanProcessRequest &request, int maxSide, int quality)
{
    ScanRgb rgb = scanDecode(request.bytes);
    const double W = rgb.width;
    const double H = rgb.height;
    // Edge lengths must be measured in pixels; measured in fractions, a non-square photo would
    // distort the page's proportions.
    const auto px = [&](ScanPoint p) { return ScanPoint{p.x * W, p.y * H}; };
    const ScanPoint tl = px(request.quad.topLeft), tr = px(request.quad.topRight),
                    br = px(request.quad.bottomRight), bl = px(request.quad.bottomLeft);
    const auto len = [](ScanPoint a, ScanPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const double wE = (len(tl, tr) + len(bl, br)) / 2;
    const double hE = (len(tl, bl) + len(tr, br)) / 2;
    // The negated comparison also rejects NaN, for which each comparison is false, and isfinite
    // adds infinity. Past this point the division by the longer edge is well defined.
    if (!(wE >= 2) || !(hE >= 2) || !std::isfinite(wE) || !std::isfinite(hE))
        throw std::invalid_argument("Sudut dokumen tidak valid");
    // Capped at 1, so a small document is never enlarged; a maxSide under 16 counts as 16.
    const double s = std::min(1.0, std::max(maxSide, 16) / std::max(wE, hE));
    // Corners far outside the photo can ask for more reduction than the photo has pixels; the
    // warp clamps them onto its border anyway, so one pixel per side is always kept.
    const int f =
        static_cast<int>(std::min(std::floor(1 / s), double(std::min(rgb.width, rgb.height))));
    // The warp reads just four pixels per sample and would skip detail in a strong reduction, so
    // whole blocks are averaged first. For 4000 x 3000 at maxSide 360, 1 / s is 11.1 and f is 11:
    // the warp then draws a 360 x 270 page from a 363 x 272 image.
    if (f > 1)
        rgb = scanBoxDownRgb(rgb, f);
    // A narrow strip can round to 0 after scaling (2 pixels at s = 0.09 give 0.18), hence the
    // minimum of 1.
    const int outW = std::max(1, scanRenderRound(wE * s));
    const int outH = std::max(1, scanRenderRound(hE * s));
    // The quad is passed unchanged even if rgb has shrunk, because its fractions fit any size.
    ScanRgb page = scanWarp(rgb, request.quad, outW, outH);
    // Frees the photo's pixels before rotation and filters allocate their own buffers.
    rgb = {};
    page = scanRotate(page, request.turns);
    scanApplyFilter(page, request.filter);
    return scanEncode(page, quality);
}

// Walks the output pixels and looks up the place each comes from, so none is left unfilled. The
// coefficients map the unit square onto the quad: (0, 0) is the top left corner, (1, 0) top right,
// (1, 1) bottom right, (0, 1) bottom left. The photo must hold at least one pixel.
ScanRgb scanWarp(const ScanRgb &rgb, const Quad &quad, int outW, int outH)
{
    const int W = rgb.width, H = rgb.height;
    const double x0 = quad.topLeft.x * W, y0 = quad.topLeft.y * H;
    const double x1 = quad.topRight.x * W, y1 = quad.topRight.y * H;
    const double x2 = quad.bottomRight.x * W, y2 = quad.bottomRight.y * H;
    const double x3 = quad.bottomLeft.x * W, y3 = quad.bottomLeft.y * H;
    // Both are 0 when the quad is a parallelogram; g and h then stay 0 and the mapping is plain
    // affine.
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    double g = 0, h = 0;
    // A den near 0 means the bottom right corner lies in line with its two neighbours, and
    // dividing by it would blow up.
    if ((std::abs(sx) > 1e-9 || std::abs(sy) > 1e-9) && std::abs(den) > 1e-12) {
        g = (sx * dy2 - dx2 * sy) / den;
        h = (dx1 * sy - sx * dy1) / den;
    }
    // Check with u = 1, v = 0: (a + x0) / (g + 1) = x1 * (1 + g) / (1 + g) = x1, the top right
    // corner.
    const double a = x1 - x0 + g * x1, b = x3 - x0 + h * x3;
    const double d = y1 - y0 + g * y1, e = y3 - y0 + h * y3;
    ScanRgb out;
    out.width = outW;
    out.height = outH;
    out.bytes.resize(std::size_t(outW) * outH * 3);
    const std::uint8_t *src = rgb.bytes.data();
    std::uint8_t *dst = out.bytes.data();
    for (int Y = 0; Y < outH; ++Y) {
        // Samples at pixel centres: 4 rows sit at 0.125, 0.375, 0.625 and 0.875. The - 0.5 below
        // turns the position back into a pixel index, so a whole-photo quad at equal size maps
        // each pixel onto itself.
        const double v = (Y + 0.5) / outH;
        for (int X = 0; X < outW; ++X) {
            const double u = (X + 0.5) / outW;
            const double z = g * u + h * v + 1;
            double px = (a * u + b * v + x0) / z - 0.5;
            double py = (d * u + e * v + y0) / z - 0.5;
            // Places outside the photo repeat its border. NaN, from 0 / 0, is caught separately
            // because clamp would pass it through to the int cast.
            px = std::isnan(px) ? 0 : std::clamp(px, 0.0, double(W - 1));
            py = std::isnan(py) ? 0 : std::clamp(py, 0.0, double(H - 1));
            const int ix = static_cast<int>(px), iy = static_cast<int>(py);
            const double fx = px - ix, fy = py - iy;
            // In the last column or row the neighbour is the pixel itself, which keeps the reads
            // inside the buffer.
            const int ix1 = ix >= W - 1 ? ix : ix + 1;
            const int iy1 = iy >= H - 1 ? iy : iy + 1;
            const std::uint8_t *p00 = src + (std::size_t(iy) * W + ix) * 3;
            const std::uint8_t *p10 = src + (std::size_t(iy) * W + ix1) * 3;
            const std::uint8_t *p01 = src + (std::size_t(iy1) * W + ix) * 3;
            const std::uint8_t *p11 = src + (std::size_t(iy1) * W + ix1) * 3;
            // Blends two horizontal pairs, then those results vertically. Adding 0.5 makes the
            // truncation round to nearest, and a blend of bytes cannot leave 0 to 255, so no clamp
            // is needed.
            for (int c = 0; c < 3; ++c) {
                const double top = p00[c] + (p10[c] - p00[c]) * fx;
                const double bottom = p01[c] + (p11[c] - p01[c]) * fx;
                *dst++ =
                    static_cast<std::uint8_t>(static_cast<int>(top + (bottom - top) * fy + 0.5));
            }
        }
    }
    return out;
}

// One turn is 90 degrees clockwise: pixel (0, 0) moves to (H - 1, 0), the top right corner.
ScanRgb scanRotate(const ScanRgb &rgb, int turns)
{
    // Negative counts work too: -1 becomes 3 and 5 becomes 1.
    const int t = turns & 3;
    if (t == 0)
        return rgb;
    const int W = rgb.width, H = rgb.height;
    ScanRgb out;
    out.width = t == 2 ? W : H;
    out.height = t == 2 ? H : W;
    out.bytes.resize(rgb.bytes.size());
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            int nx = 0, ny = 0;
            if (t == 1) {
                nx = H - 1 - y;
                ny = x;
            } else if (t == 2) {
                nx = W - 1 - x;
                ny = H - 1 - y;
            } else {
                nx = y;
                ny = W - 1 - x;
            }
            std::copy_n(rgb.bytes.data() + (std::size_t(y) * W + x) * 3, 3,
                        out.bytes.data() + (std::size_t(ny) * out.width + nx) * 3);
        }
    }
    return out;
}

ScanRgb scanCrop(const ScanRgb &rgb, int fromX, int toX)
{
    fromX = std::clamp(fromX, 0, rgb.width);
    // The lower bound is the clamped fromX, so the width cannot turn negative: 60 to 40 yields an
    // empty cut at 60.
    toX = std::clamp(toX, fromX, rgb.width);
    ScanRgb out;
    out.width = toX - fromX;
    out.height = rgb.height;
    out.bytes.resize(std::size_t(out.width) * out.height * 3);
    for (int y = 0; y < rgb.height; ++y) {
        std::copy_n(rgb.bytes.data() + (std::size_t(y) * rgb.width + fromX) * 3, out.width * 3,
                    out.bytes.data() + std::size_t(y) * out.width * 3);
    }
    return out;
}

// Averages f x f blocks. Columns and rows that do not fill a block are dropped: 4000 / 11 gives
// 363 columns and leaves 7 unused. An f above a side would give an empty image, which is why
// renderScan caps it at the shorter one.
ScanRgb scanBoxDownRgb(const ScanRgb &rgb, int f)
{
    if (f <= 1)
        return rgb;
    ScanRgb out;
    out.width = rgb.width / f;
    out.height = rgb.height / f;
    out.bytes.assign(std::size_t(out.width) * out.height * 3, 0);
    // One output row of sums, cleared for each Y. A block's total reaches 255 * f * f, 30855 for f
    // = 11, far beyond a byte.
    std::vector<std::uint32_t> row(std::size_t(out.width) * 3);
    const std::uint32_t area = std::uint32_t(f) * f;
    for (int Y = 0; Y < out.height; ++Y) {
        std::fill(row.begin(), row.end(), 0);
        for (int dy = 0; dy < f; ++dy) {
            const std::uint8_t *src = rgb.bytes.data() + std::size_t(Y * f + dy) * rgb.width * 3;
            for (int X = 0; X < out.width; ++X) {
                for (int dx = 0; dx < f; ++dx) {
                    const std::uint8_t *p = src + std::size_t(X * f + dx) * 3;
                    row[X * 3] += p[0];
                    row[X * 3 + 1] += p[1];
                    row[X * 3 + 2] += p[2];
                }
            }
        }
        std::uint8_t *dst = out.bytes.data() + std::size_t(Y) * out.width * 3;
        for (std::size_t i = 0; i < row.size(); ++i)
            dst[i] = static_cast<std::uint8_t>(row[i] / area);
    }
    return out;
}

// The weights add up to 256, so the shift by 8 keeps white at 255.
std::vector<std::uint8_t> scanGray(const ScanRgb &rgb)
{
    std::vector<std::uint8_t> grey(std::size_t(rgb.width) * rgb.height);
    const std::uint8_t *p = rgb.bytes.data();
    for (std::size_t i = 0; i < grey.size(); ++i, p += 3)
        grey[i] = static_cast<std::uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2]) >> 8);
    return grey;
}

std::vector<std::uint8_t> scanGrayToRgb(const std::vector<std::uint8_t> &grey)
{
    std::vector<std::uint8_t> out(grey.size() * 3);
    for (std::size_t i = 0; i < grey.size(); ++i)
        out[i * 3] = out[i * 3 + 1] = out[i * 3 + 2] = grey[i];
    return out;
}

// Each cell becomes the maximum or mean of its 3 x 3 neighbourhood. Cells outside the grid are
// left out of the count instead of read as 0, which would darken the edges. The maximum starts
// from 0 and so expects values that are not negative.
void scanGridFilter(std::vector<float> &grid, int gw, int gh, bool takeMax)
{
    // Filtering in place would feed finished cells into their neighbours.
    const std::vector<float> copy = grid;
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            float acc = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= gw || ny >= gh)
                        continue;
                    const float v = copy[std::size_t(ny) * gw + nx];
                    acc = takeMax ? std::max(acc, v) : acc + v;
                    ++n;
                }
            }
            grid[std::size_t(y) * gw + x] = takeMax ? acc : acc / float(n);
        }
    }
}

// Evens out shadows by dividing each pixel by the paper brightness around it: 100 on a background
// of 200 becomes 127. Each channel gets its own background, so a tint in the paper goes as well.
void scanFlatten(std::vector<std::uint8_t> &buffer, int w, int h, int channels)
{
    // A 2200 x 1650 page gets cells of 55 pixels in a 40 x 30 grid; the division below rounds up
    // so that partial cells at the edge are covered.
    const int a = std::max(8, std::max(w, h) / 40);
    const int gw = (w + a - 1) / a, gh = (h + a - 1) / a;
    std::vector<std::uint32_t> hist(std::size_t(gw) * gh * 32);
    std::vector<std::uint32_t> counts(std::size_t(gw) * gh);
    std::vector<float> grid(std::size_t(gw) * gh);
    std::vector<float> row(gw);
    for (int c = 0; c < channels; ++c) {
        std::fill(hist.begin(), hist.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        for (int y = 0; y < h; ++y) {
            const int cy = y / a;
            for (int x = 0; x < w; ++x) {
                const std::size_t cell = std::size_t(cy) * gw + x / a;
                // 32 bins of 8 levels each: 200 falls into bin 25.
                ++hist[cell * 32 + (buffer[(std::size_t(y) * w + x) * channels + c] >> 3)];
                ++counts[cell];
            }
        }
        for (std::size_t cell = 0; cell < grid.size(); ++cell) {
            const std::uint32_t *bins = hist.data() + cell * 32;
            const double n = counts[cell];
            // Looks for the level the brightest tenth of the cell reaches, so dark text does not
            // pull it down. Bin 31 (248 and up) is left out, as a few blown-out pixels should not
            // set the level, unless it fills more than half the cell and so is the paper itself.
            int start = 30;
            double target = 0.1 * (n - bins[31]);
            if (bins[31] > n / 2) {
                start = 31;
                target = 0.1 * n;
            }
            target = std::max(target, 1.0);
            int level = 4;
            double sum = 0;
            for (int bin = start; bin >= 1; --bin) {
                sum += bins[bin];
                if (sum >= target) {
                    // The middle of the bin, 204 for bin 25. If no bin reaches the target the
                    // level stays 4, the middle of bin 0, which the loop does not visit.
                    level = bin * 8 + 4;
                    break;
                }
            }
            grid[cell] = float(level);
        }
        // The maximum lets bright neighbours lift a cell covered by dark print; the mean then
        // softens the steps this leaves.
        scanGridFilter(grid, gw, gh, true);
        scanGridFilter(grid, gw, gh, false);
        for (int y = 0; y < h; ++y) {
            // A cell's value belongs to its centre: with a = 55, row 27 gives 27.5 / 55 - 0.5 = 0,
            // exactly the first grid row. The clamp extends the outer values to the edge.
            const double fy = std::clamp((y + 0.5) / a - 0.5, 0.0, double(gh - 1));
            const int gy0 = static_cast<int>(fy);
            const int gy1 = std::min(gy0 + 1, gh - 1);
            const float ty = float(fy - gy0);
            for (int gx = 0; gx < gw; ++gx) {
                const float top = grid[std::size_t(gy0) * gw + gx];
                const float bottom = grid[std::size_t(gy1) * gw + gx];
                row[gx] = top + (bottom - top) * ty;
            }
            for (int x = 0; x < w; ++x) {
                const double fx = std::clamp((x + 0.5) / a - 0.5, 0.0, double(gw - 1));
                const int gx0 = static_cast<int>(fx);
                const int gx1 = std::min(gx0 + 1, gw - 1);
                // The floor of 48 limits the gain to about 5.3, so dark areas are not blown up
                // into noise.
                const double bg = std::max(48.0, row[gx0] + (row[gx1] - row[gx0]) * (fx - gx0));
                std::uint8_t &v = buffer[(std::size_t(y) * w + x) * channels + c];
                v = static_cast<std::uint8_t>(std::min(255, static_cast<int>(v * 255.0 / bg)));
            }
        }
    }
}

// Stretches the values between two fractions of the sorted pixels to 0 and 255. With lo = 30 and
// hi = 230, 130 becomes 128. One table serves all channels.
void scanLevels(std::vector<std::uint8_t> &buffer, double low, double high)
{
    std::array<std::uint64_t, 256> hist{};
    for (std::uint8_t v : buffer)
        ++hist[v];
    const double n = double(buffer.size());
    int lo = 255, hi = 255;
    bool haveLo = false, haveHi = false;
    std::uint64_t run = 0;
    for (int v = 0; v < 256; ++v) {
        run += hist[v];
        if (!haveLo && run >= low * n) {
            lo = v;
            haveLo = true;
        }
        if (!haveHi && run >= high * n) {
            hi = v;
            haveHi = true;
        }
    }
    // A span under 40 is a nearly even image whose noise would be stretched; this also covers an
    // empty buffer and hi == lo, which would divide by zero.
    if (hi - lo < 40)
        return;
    std::array<std::uint8_t, 256> table{};
    for (int k = 0; k < 256; ++k)
        table[k] = scanClampByte(scanRenderRound((k - lo) * 255.0 / (hi - lo)));
    for (std::uint8_t &v : buffer)
        v = table[v];
}

// Pushes each channel away from the pixel's grey in 8-bit fixed point. A factor of 1.18 gives s =
// 302, so a channel of 200 over grey 150 moves to 208.
void scanSaturate(std::vector<std::uint8_t> &rgb, double factor)
{
    const int s = scanRenderRound(factor * 256);
    const std::size_t whole = rgb.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const int Y = (77 * rgb[i] + 150 * rgb[i + 1] + 29 * rgb[i + 2]) >> 8;
        for (int c = 0; c < 3; ++c)
            rgb[i + c] = scanClampByte(Y + ((s * (rgb[i + c] - Y)) >> 8));
    }
}

// Adds about 0.075 of the difference from the four neighbours: 100 among 140s drops to 87, while
// even areas stay as they are. Reading from the copy keeps sharpened pixels out of later sums, and
// the outermost pixels are left alone for lack of neighbours.
void scanSharpen(std::vector<std::uint8_t> &rgb, int w, int h)
{
    const std::vector<std::uint8_t> copy = rgb;
    const std::size_t stride = std::size_t(w) * 3;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const std::size_t i = y * stride + std::size_t(x) * 3;
            for (int c = 0; c < 3; ++c) {
                const int v = copy[i + c];
                const int lap = 4 * v - copy[i + c - 3] - copy[i + c + 3] - copy[i + c - stride] -
                                copy[i + c + stride];
                rgb[i + c] = scanClampByte(v + ((154 * lap) >> 11));
            }
        }
    }
}

// Marks with 1 the pixels darker than the mean around them by more than the share k. The integral
// table yields any window's sum from four reads, whatever its size.
std::vector<std::uint8_t> scanInkMask(const std::vector<std::uint8_t> &grey, int w, int h, double k)
{
    // The extra row and column of zeros spare windows at the top and left edge a special case.
    const std::size_t iw = std::size_t(w) + 1;
    std::vector<std::uint32_t> integral(iw * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
        std::uint32_t rowSum = 0;
        for (int x = 0; x < w; ++x) {
            rowSum += grey[std::size_t(y) * w + x];
            integral[(y + 1) * iw + x + 1] = integral[y * iw + x + 1] + rowSum;
        }
    }
    // At w = 2200 the window reaches 68 pixels each way. It is cut off at the edges, and A counts
    // what remains.
    const int r = std::max(7, w / 32);
    std::vector<std::uint8_t> mask(grey.size(), 0);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
        for (int x = 0; x < w; ++x) {
            const int v = grey[std::size_t(y) * w + x];
            if (v >= 235)
                continue;
            const int x0 = std::max(0, x - r), x1 = std::min(w - 1, x + r);
            const double A = double(x1 - x0 + 1) * (y1 - y0 + 1);
            const double S = double(integral[(y1 + 1) * iw + x1 + 1]) - integral[y0 * iw + x1 + 1] -
                             integral[(y1 + 1) * iw + x0] + integral[y0 * iw + x0];
            // The same as v < mean * (1 - k) without a division: at k = 0.15 and a mean of 240,
            // ink lies below 204.
            if (v * A < S * (1 - k))
                mask[std::size_t(y) * w + x] = 1;
        }
    }
    // Removes specks with fewer than two ink neighbours. Counting in mask while clearing in
    // cleaned keeps the result independent of the scan order.
    std::vector<std::uint8_t> cleaned = mask;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            if (!mask[i])
                continue;
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && mask[(y + dy) * std::size_t(w) + x + dx])
                        ++around;
            if (around < 2)
                cleaned[i] = 0;
        }
    }
    return cleaned;
}

void scanApplyFilter(ScanRgb &rgb, ScanFilter filter)
{
    const int w = rgb.width, h = rgb.height;
    switch (filter) {
    case ScanFilter::original:
        return;
    case ScanFilter::magic:
        scanFlatten(rgb.bytes, w, h, 3);
        scanLevels(rgb.bytes, 0.01, 0.97);
        scanSaturate(rgb.bytes, 1.18);
        scanSharpen(rgb.bytes, w, h);
        return;
    // Not flattened, as that would wipe out the picture's own light and shade.
    case ScanFilter::photo:
        scanLevels(rgb.bytes, 0.005, 0.995);
        scanSaturate(rgb.bytes, 1.12);
        return;
    case ScanFilter::grayscale: {
        std::vector<std::uint8_t> grey = scanGray(rgb);
        scanFlatten(grey, w, h, 1);
        scanLevels(grey, 0.01, 0.99);
        rgb.bytes = scanGrayToRgb(grey);
        return;
    }
    case ScanFilter::bw:
    case ScanFilter::inkSaver: {
        std::vector<std::uint8_t> grey = scanGray(rgb);
        scanFlatten(grey, w, h, 1);
        const bool saver = filter == ScanFilter::inkSaver;
        // The ink saver demands a stronger contrast, so faint marks drop out.
        const std::vector<std::uint8_t> mask = scanInkMask(grey, w, h, saver ? 0.22 : 0.15);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                if (!mask[i]) {
                    grey[i] = 255;
                } else if (!saver) {
                    grey[i] = 0;
                } else {
                    // Ink with ink on all four sides is drawn light, while outlines stay dark
                    // enough to read. Testing the position first keeps the neighbour reads inside
                    // the mask, so border pixels count as outline.
                    const bool inner = x > 0 && y > 0 && x < w - 1 && y < h - 1 && mask[i - 1] &&
                                       mask[i + 1] && mask[i - w] && mask[i + w];
                    grey[i] = inner ? 160 : 64;
                }
            }
        }
        rgb.bytes = scanGrayToRgb(grey);
        return;
    }
    }
}

} // namespace velto::scanner
