/*
 * Finds a page's outline on a photo and returns its corners as fractions of the picture. Encoded
 * bytes are decoded, thinned to a grey plane and passed to detectDocumentQuad, which averages
 * larger planes down to roughly 200 pixels on the long side and hands the result to a
 * ScanDetector. There run() computes gradients and an edge threshold, which the line search and
 * the scoring then share. One candidate comes from crossing straight edge lines, the other from
 * the largest bright area, and score() judges both alike. Coordinates stay in reduced pixels until
 * the very end.
 */
#include "features/scanner/scan_detect.h"

#include "features/scanner/scan_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace velto::scanner {

namespace {

// Rounds to the nearest integer, halves away from zero. A bare cast would pull negative values
// towards zero, which matters for negative line distances and for points left of or above the
// image.
int scanDetectRound(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

int scanDetectFactor(int w, int h)
{
    // An 800 × 600 plane gives 800 / 200 = 4 and so becomes 200 × 150. Planes under 300 pixels on
    // the long side round to 1 and keep their size.
    return std::max(1, scanDetectRound(std::max(w, h) / 200.0));
}

std::optional<Quad> detectQuadInImage(const QByteArray &bytes)
{
    ScanRgb rgb;
    try {
        rgb = scanDecode(bytes);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    // Integer division picks the thinning step: a 4000 × 3000 photo gives 5 and an 800 × 600
    // plane, while anything under 1600 keeps every pixel. The corners come back as fractions, so
    // this step needs no undoing.
    const int a = std::max(1, std::max(rgb.width, rgb.height) / 800);
    const int w = rgb.width / a, h = rgb.height / a;
    std::vector<std::uint8_t> grey(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t *p = rgb.bytes.data() + (std::size_t(a * y) * rgb.width + a * x) * 3;
            // The weights add up to 256, so the shift by 8 brings the sum back into 0..255 without
            // overflow.
            grey[std::size_t(y) * w + x] =
                static_cast<std::uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2]) >> 8);
        }
    }
    return detectDocumentQuad(grey, w, h);
}

std::optional<Quad> detectDocumentQuad(const std::vector<std::uint8_t> &gray, int w, int h,
                                       int rowStride)
{
    if (rowStride <= 0)
        rowStride = w;
    // The last row needs just w bytes, not a full stride, so a plane without padding after its
    // final row is accepted. Planes under 32 pixels on either side are refused, which also covers
    // zero and negative sizes.
    if (w < 32 || h < 32 || rowStride < w ||
        gray.size() < std::size_t(w) + std::size_t(rowStride) * (h - 1))
        return std::nullopt;
    const int d = scanDetectFactor(w, h);
    std::vector<std::uint8_t> reduced = scanBoxDownGray(gray, w, h, rowStride, d);
    ScanDetector detector(std::move(reduced), w / d, h / d);
    const std::optional<Quad> found = detector.run();
    if (!found)
        return std::nullopt;
    const auto frac = [&](ScanPoint p) {
        // The half pixel moves from a reduced pixel's corner to its centre before scaling back.
        // With d = 4 and w = 800, column 10 becomes 10.5 * 4 / 800 = 0.0525. The clamp keeps the
        // fraction within 0..1.
        return ScanPoint{std::clamp((p.x + 0.5) * d / w, 0.0, 1.0),
                         std::clamp((p.y + 0.5) * d / h, 0.0, 1.0)};
    };
    return Quad{frac(found->topLeft), frac(found->topRight), frac(found->bottomRight),
                frac(found->bottomLeft)};
}

// Averages each d × d block into one pixel, cutting off the fraction. Columns and rows that don't
// fill a block are dropped: 803 columns with d = 4 give 200, and the last 3 are not read. d must
// be at least 1.
std::vector<std::uint8_t> scanBoxDownGray(const std::vector<std::uint8_t> &gray, int w, int h,
                                          int stride, int d)
{
    const int ow = w / d, oh = h / d;
    std::vector<std::uint8_t> out(std::size_t(ow) * oh);
    const int area = d * d;
    for (int Y = 0; Y < oh; ++Y) {
        for (int X = 0; X < ow; ++X) {
            int sum = 0;
            for (int dy = 0; dy < d; ++dy)
                for (int dx = 0; dx < d; ++dx)
                    sum += gray[std::size_t(Y * d + dy) * stride + X * d + dx];
            out[std::size_t(Y) * ow + X] = static_cast<std::uint8_t>(sum / area);
        }
    }
    return out;
}

// Smooths with the weights 1-2-1, first along rows, then along columns. The row pass keeps its
// sums undivided, so rounding happens once at the end. Rows must be packed without padding.
std::vector<std::uint8_t> scanBlur121(const std::vector<std::uint8_t> &gray, int w, int h)
{
    std::vector<std::uint16_t> horizontal(gray.size());
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *row = gray.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const int c = row[x];
            // At a border the pixel itself stands in for the missing neighbour, so a flat area
            // keeps its value right up to the edge.
            const int l = x > 0 ? row[x - 1] : c;
            const int r = x < w - 1 ? row[x + 1] : c;
            horizontal[std::size_t(y) * w + x] = static_cast<std::uint16_t>(l + 2 * c + r);
        }
    }
    std::vector<std::uint8_t> out(gray.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = horizontal[std::size_t(y) * w + x];
            const int u = y > 0 ? horizontal[std::size_t(y - 1) * w + x] : c;
            const int dn = y < h - 1 ? horizontal[std::size_t(y + 1) * w + x] : c;
            // Both passes together weigh 16, hence the shift by 4, with 8 added to round. The
            // largest case is (4080 + 8) >> 4 = 255, which still fits a byte.
            out[std::size_t(y) * w + x] = static_cast<std::uint8_t>((u + 2 * c + dn + 8) >> 4);
        }
    }
    return out;
}

// Tries each split of a 256-bin histogram and returns the one with the largest variance between
// the two classes. The returned value belongs to the lower class, so callers must test with
// "greater than". With equal counts at 50 and 200 the result is 50, as later ties don't replace
// the first. An empty or single-valued histogram gives 0.
int scanOtsu(const std::vector<std::uint32_t> &hist)
{
    double total = 0, sum = 0;
    for (int i = 0; i < 256; ++i) {
        total += hist[i];
        sum += double(i) * hist[i];
    }
    double wB = 0, sB = 0, best = -1;
    int bestT = 0;
    for (int t = 0; t < 256; ++t) {
        wB += hist[t];
        sB += double(t) * hist[t];
        if (wB == 0)
            continue;
        // From here on the upper class is empty, and its mean would divide by zero.
        if (wB == total)
            break;
        const double mB = sB / wB;
        const double mF = (sum - sB) / (total - wB);
        const double between = (total - wB) * wB * (mB - mF) * (mB - mF);
        if (between > best) {
            best = between;
            bestT = t;
        }
    }
    return bestT;
}

ScanDetector::ScanDetector(std::vector<std::uint8_t> gray, int width, int height)
    : m_gray(std::move(gray)), m_w(width), m_h(height)
{}

// Must come before score() on a convex outline of sufficient size, because that reads the gradient
// arrays filled here. A second call throws.
std::optional<Quad> ScanDetector::run()
{
    if (m_ran)
        throw std::logic_error("detector already ran");
    m_ran = true;
    const int w = m_w, h = m_h;
    const std::vector<std::uint8_t> blurred = scanBlur121(scanBlur121(m_gray, w, h), w, h);
    const std::size_t n = std::size_t(w) * h;
    m_gx.assign(n, 0);
    m_gy.assign(n, 0);
    m_mag.assign(n, 0);
    std::vector<std::uint32_t> hist(256, 0);
    // The outermost pixels lack neighbours for the 3 × 3 gradient, so they keep a magnitude of 0.
    // Later steps skip them for that reason.
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const auto p = [&](int dx, int dy) {
                return int(blurred[std::size_t(y + dy) * w + x + dx]);
            };
            const int gx =
                (p(1, -1) + 2 * p(1, 0) + p(1, 1)) - (p(-1, -1) + 2 * p(-1, 0) + p(-1, 1));
            const int gy =
                (p(-1, 1) + 2 * p(0, 1) + p(1, 1)) - (p(-1, -1) + 2 * p(0, -1) + p(1, -1));
            const std::size_t i = std::size_t(y) * w + x;
            m_gx[i] = float(gx);
            m_gy[i] = float(gy);
            m_mag[i] = std::sqrt(float(gx * gx + gy * gy));
            // Magnitudes can exceed 1400, so they are counted in steps of 4 and the excess lands
            // in the last bin.
            ++hist[std::min(255, int(m_mag[i] / 4))];
        }
    }
    // Multiplying by 4 undoes the bin width: a split at bin 20 means a threshold of 80. The floor
    // of 36 keeps faint texture on a nearly even picture from counting as edges.
    m_edgeThreshold = std::max(36.0, 4.0 * scanOtsu(hist));
    const std::optional<Quad> hq = houghQuad();
    const std::optional<Quad> rq = regionQuad(blurred);
    const double sH = hq ? score(*hq) : -1;
    const double sR = rq ? score(*rq) : -1;
    if (sH < 0 && sR < 0)
        return std::nullopt;
    // A rejected or absent candidate carries -1, so the other one wins; on a tie the line-based
    // outline is taken.
    return sH >= sR ? hq : rq;
}

// Returns -1 for an unusable outline, otherwise the mean edge support of its sides plus a bonus
// for size. Supports of 0.9, 0.8, 0.7 and 0.5 with an area of 0.5 give 0.725 + 0.175 = 0.9. The
// bonus favours a whole page over a smaller frame inside it.
double ScanDetector::score(const Quad &quad) const
{
    const auto norm = [&](ScanPoint p) { return ScanPoint{p.x / m_w, p.y / m_h}; };
    const Quad normalised{norm(quad.topLeft), norm(quad.topRight), norm(quad.bottomRight),
                          norm(quad.bottomLeft)};
    if (!normalised.isConvex() || normalised.area() < 0.15)
        return -1;
    const auto pts = quad.points();
    double minS = 1, sum = 0;
    for (int i = 0; i < 4; ++i) {
        const double s = support(pts[i], pts[(i + 1) % 4]);
        minS = std::min(minS, s);
        sum += s;
    }
    const double meanS = sum / 4;
    // Both limits are needed: the mean alone would let three strong sides hide a fourth that has
    // no edge under it.
    if (minS >= 0.35 && meanS >= 0.6)
        return meanS + 0.35 * normalised.area();
    return -1;
}

// Returns the share of sample points along a side that have a matching edge nearby, from 0 to 1.
double ScanDetector::support(ScanPoint a, ScanPoint b) const
{
    const int w = m_w, h = m_h;
    const auto inBandX = [&](double x) { return x < 1.5 || x > w - 2.5; };
    const auto inBandY = [&](double y) { return y < 1.5 || y > h - 2.5; };
    // A side running along the picture's border has no usable gradient, so it gets a neutral 0.5.
    // Four such sides average 0.5 and fail the 0.6 limit in score(), so the bare picture frame is
    // not reported as a page. With three of them the fourth needs at least 0.9.
    if (inBandX(a.x) && inBandX(b.x) && std::abs(a.x - b.x) < 2)
        return 0.5;
    if (inBandY(a.y) && inBandY(b.y) && std::abs(a.y - b.y) < 2)
        return 0.5;
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    if (L < 4)
        return 0;
    const int n = std::max(8, scanDetectRound(L));
    const double nx = -(b.y - a.y) / L, ny = (b.x - a.x) / L;
    int hits = 0;
    for (int i = 0; i <= n; ++i) {
        // Samples run from 6 % to 94 % of the side, leaving out the corners, where two edges meet
        // and the gradient direction is unclear.
        const double t = 0.06 + 0.88 * i / n;
        const double qx = a.x + t * (b.x - a.x), qy = a.y + t * (b.y - a.y);
        for (int k = -2; k <= 2; ++k) {
            const int x = scanDetectRound(qx + k * nx), y = scanDetectRound(qy + k * ny);
            if (x <= 0 || y <= 0 || x >= w - 1 || y >= h - 1)
                continue;
            const std::size_t idx = std::size_t(y) * w + x;
            const double mag = m_mag[idx];
            // The gradient must lie within about 32 degrees of the side's normal, since cos 32° is
            // near 0.85. The absolute value accepts a page brighter or darker than its background.
            if (mag >= 0.7 * m_edgeThreshold &&
                std::abs(m_gx[idx] * nx + m_gy[idx] * ny) >= 0.85 * mag) {
                ++hits;
                // One match among the five probes across the side is enough; without leaving the
                // loop a thick edge would count several times and push the share above 1.
                break;
            }
        }
    }
    return double(hits) / (n + 1);
}

// Solves x·cos + y·sin = rho for two lines. The determinant is the sine of the angle between them,
// so nearly parallel lines yield nothing. A vertical line at 30 and a horizontal one at 40 meet at
// (30, 40).
std::optional<ScanPoint> ScanDetector::cross(const Line &l1, const Line &l2)
{
    const double det = l1.cos * l2.sin - l1.sin * l2.cos;
    if (std::abs(det) < 1e-6)
        return std::nullopt;
    return ScanPoint{(l2.sin * l1.rho - l1.sin * l2.rho) / det,
                     (l1.cos * l2.rho - l1.rho * l2.cos) / det};
}

// Thins the edges, lets them vote for lines, picks the strongest lines and tries pairs of
// horizontal and vertical ones, keeping the outline that scores best.
std::optional<Quad> ScanDetector::houghQuad() const
{
    const int w = m_w, h = m_h;
    struct Edge
    {
        int x, y;
    };
    std::vector<Edge> edges;
    for (int y = 2; y <= h - 3; ++y) {
        for (int x = 2; x <= w - 3; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const float mag = m_mag[i];
            if (mag < m_edgeThreshold)
                continue;
            const float ax = std::abs(m_gx[i]), ay = std::abs(m_gy[i]);
            int sx = 0, sy = 0;
            // 0.4142 is the tangent of 22.5 degrees, which sorts the gradient into horizontal,
            // diagonal or vertical so that the two neighbours across the edge can be compared.
            if (ay <= 0.4142f * ax) {
                sx = 1;
            } else if (ax > 0.4142f * ay) {
                sx = 1;
                sy = m_gx[i] * m_gy[i] > 0 ? 1 : -1;
            } else {
                sy = 1;
            }
            const float ahead = m_mag[std::size_t(y + sy) * w + x + sx];
            const float behind = m_mag[std::size_t(y - sy) * w + x - sx];
            // One comparison is strict and the other not, so of two equally strong neighbours
            // exactly one survives instead of both or neither.
            if (mag >= behind && mag > ahead)
                edges.push_back({x, y});
        }
    }
    if (edges.size() < 20)
        return std::nullopt;
    const int R = int(std::ceil(std::sqrt(double(w) * w + double(h) * h)));
    const int span = 2 * R + 1;
    std::vector<std::uint32_t> acc(std::size_t(90) * span, 0);
    std::array<double, 90> cosT{}, sinT{};
    for (int k = 0; k < 90; ++k) {
        cosT[k] = std::cos(k * std::numbers::pi / 90);
        sinT[k] = std::sin(k * std::numbers::pi / 90);
    }
    for (const Edge &e : edges) {
        const std::size_t i = std::size_t(e.y) * w + e.x;
        double phi = std::atan2(m_gy[i], m_gx[i]);
        if (phi < 0)
            phi += std::numbers::pi;
        // Angles are in steps of 2 degrees over half a turn. A gradient pointing left gives 90
        // here, which the modulo below wraps to 0, the same line direction as one pointing right.
        const int f = scanDetectRound(phi * 90 / std::numbers::pi);
        for (int j = -3; j <= 3; ++j) {
            const int k = ((f + j) % 90 + 90) % 90;
            const int rho = scanDetectRound(e.x * cosT[k] + e.y * sinT[k]);
            // rho can be negative, so R shifts it into the range 0..2R.
            ++acc[std::size_t(k) * span + rho + R];
        }
    }
    const std::uint32_t V = std::uint32_t(std::max(12, scanDetectRound(0.12 * std::min(w, h))));
    std::vector<Line> lines;
    for (int round = 0; round < 24; ++round) {
        std::uint32_t best = 0;
        int bk = 0, bi = 0;
        for (int k = 0; k < 90; ++k)
            for (int idx = 0; idx < span; ++idx)
                if (acc[std::size_t(k) * span + idx] > best) {
                    best = acc[std::size_t(k) * span + idx];
                    bk = k;
                    bi = idx;
                }
        if (best == 0 || best < V)
            break;
        lines.push_back({cosT[bk], sinT[bk], double(bi - R), 2.0 * bk});
        // Clears the surroundings of the peak, 8 degrees and 8 pixels either way, so the next
        // round finds another line and not the same one again.
        for (int dk = -4; dk <= 4; ++dk) {
            int k = bk + dk;
            int centre = bi;
            if (k < 0 || k >= 90) {
                k = ((k % 90) + 90) % 90;
                // Past either end of the angle range the same line appears with its distance
                // negated. With R = 250, index 300 (rho 50) mirrors to 200 (rho -50).
                centre = 2 * R - bi;
            }
            for (int dr = -8; dr <= 8; ++dr) {
                const int idx = centre + dr;
                if (idx >= 0 && idx < span)
                    acc[std::size_t(k) * span + idx] = 0;
            }
        }
    }
    std::vector<Line> horiz, vert;
    for (const Line &l : lines) {
        // The angle is that of the line's normal, so around 90 means a horizontal line. Lines
        // arrive strongest first, so the limit of 6 keeps the best ones; slants between the two
        // ranges are ignored.
        if (l.degrees >= 60 && l.degrees <= 120 && horiz.size() < 6)
            horiz.push_back(l);
        else if ((l.degrees <= 30 || l.degrees >= 150) && vert.size() < 6)
            vert.push_back(l);
    }
    if (horiz.size() < 2 || vert.size() < 2)
        return std::nullopt;
    std::optional<Quad> bestQuad;
    double bestScore = -1;
    const auto clampPt = [&](ScanPoint p) {
        return ScanPoint{std::clamp(p.x, 0.0, double(w - 1)), std::clamp(p.y, 0.0, double(h - 1))};
    };
    const auto inside = [&](ScanPoint p) {
        return p.x >= -0.05 * w && p.x <= 1.05 * w && p.y >= -0.05 * h && p.y <= 1.05 * h;
    };
    for (std::size_t i = 0; i < horiz.size(); ++i) {
        for (std::size_t j = i + 1; j < horiz.size(); ++j) {
            // Lines are ordered by their height at the middle column. The sine can't be zero here,
            // as these normals lie between 60 and 120 degrees.
            const auto yAt = [&](const Line &l) { return (l.rho - l.cos * w / 2) / l.sin; };
            Line top = horiz[i], bottom = horiz[j];
            if (yAt(top) > yAt(bottom))
                std::swap(top, bottom);
            if (yAt(bottom) - yAt(top) < 0.15 * h)
                continue;
            for (std::size_t p = 0; p < vert.size(); ++p) {
                for (std::size_t q = p + 1; q < vert.size(); ++q) {
                    const auto xAt = [&](const Line &l) { return (l.rho - l.sin * h / 2) / l.cos; };
                    Line left = vert[p], right = vert[q];
                    if (xAt(left) > xAt(right))
                        std::swap(left, right);
                    if (xAt(right) - xAt(left) < 0.15 * w)
                        continue;
                    const auto tl = cross(top, left), tr = cross(top, right);
                    const auto br = cross(bottom, right), bl = cross(bottom, left);
                    // Corners may lie up to 5 % outside the picture, which allows for a slightly
                    // cropped page; they are then pulled back to the border.
                    if (!tl || !tr || !br || !bl || !inside(*tl) || !inside(*tr) || !inside(*br) ||
                        !inside(*bl))
                        continue;
                    const Quad quad{clampPt(*tl), clampPt(*tr), clampPt(*br), clampPt(*bl)};
                    const double s = score(quad);
                    if (s > -1 && s > bestScore) {
                        bestScore = s;
                        bestQuad = quad;
                    }
                }
            }
        }
    }
    return bestQuad;
}

// Splits the picture into dark and bright, finds the largest connected bright area and takes its
// four extreme pixels as corners. It gives nothing when the two classes differ by less than 40
// grey levels on average.
std::optional<Quad> ScanDetector::regionQuad(const std::vector<std::uint8_t> &blurred) const
{
    const int w = m_w, h = m_h;
    std::vector<std::uint32_t> hist(256, 0);
    for (std::uint8_t v : blurred)
        ++hist[v];
    const int T = scanOtsu(hist);
    double darkSum = 0, brightSum = 0, darkN = 0, brightN = 0;
    for (int v = 0; v < 256; ++v) {
        if (v > T) {
            brightSum += double(v) * hist[v];
            brightN += hist[v];
        } else {
            darkSum += double(v) * hist[v];
            darkN += hist[v];
        }
    }
    if (darkN == 0 || brightN == 0 || brightSum / brightN - darkSum / darkN < 40)
        return std::nullopt;
    const std::size_t n = std::size_t(w) * h;
    std::vector<std::uint8_t> visited(n, 0);
    std::vector<int> stack;
    stack.reserve(n);
    std::size_t bestSize = 0;
    std::array<int, 4> bestExt{};
    for (std::size_t seed = 0; seed < n; ++seed) {
        if (visited[seed] || blurred[seed] <= T)
            continue;
        // Pixels are marked when put on the stack, not when taken off, so none is queued twice and
        // the reserved n entries suffice.
        visited[seed] = 1;
        stack.assign(1, int(seed));
        std::size_t size = 0;
        // top-left, top-right, bottom-right, bottom-left pixel indices
        std::array<int, 4> ext{int(seed), int(seed), int(seed), int(seed)};
        const auto bright = [&](int idx) { return !visited[idx] && blurred[idx] > T; };
        while (!stack.empty()) {
            const int cur = stack.back();
            const int x = cur % w, y = cur / w;
            ++size;
            const auto xOf = [&](int i) { return i % w; };
            const auto yOf = [&](int i) { return i / w; };
            // The corners are extremes along the diagonals: the smallest x + y is top-left, the
            // largest x - y top-right. For a rectangle from (10, 5) to (90, 60), x - y peaks at 85
            // in (90, 5).
            if (x + y < xOf(ext[0]) + yOf(ext[0]))
                ext[0] = cur;
            if (x - y > xOf(ext[1]) - yOf(ext[1]))
                ext[1] = cur;
            if (x + y > xOf(ext[2]) + yOf(ext[2]))
                ext[2] = cur;
            if (x - y < xOf(ext[3]) - yOf(ext[3]))
                ext[3] = cur;
            if (x > 0 && bright(cur - 1)) {
                visited[cur - 1] = 1;
                // The left neighbour takes over the current pixel's slot, which is fine because
                // cur is already a copy.
                stack.back() = cur - 1;
            } else {
                stack.pop_back();
            }
            const int neighbours[3] = {x < w - 1 ? cur + 1 : -1, y > 0 ? cur - w : -1,
                                       y < h - 1 ? cur + w : -1};
            for (int nb : neighbours) {
                if (nb >= 0 && bright(nb)) {
                    visited[nb] = 1;
                    stack.push_back(nb);
                }
            }
        }
        if (size > bestSize) {
            bestSize = size;
            bestExt = ext;
        }
    }
    const double cover = double(bestSize) / double(n);
    // Below 15 % the area is too small for a page, and above 97 % it fills the picture and shows
    // no outline.
    if (cover < 0.15 || cover > 0.97)
        return std::nullopt;
    const auto pt = [&](int i) { return ScanPoint{double(i % w), double(i / w)}; };
    return Quad{pt(bestExt[0]), pt(bestExt[1]), pt(bestExt[2]), pt(bestExt[3])};
}

} // namespace velto::scanner
