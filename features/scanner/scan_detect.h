#pragma once

#include "features/scanner/scan_models.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace velto::scanner {

// The page outline on an encoded photo, in fractions; nothing when none is found or the bytes
// are no image.
[[nodiscard]] std::optional<Quad> detectQuadInImage(const QByteArray &bytes);
// The page outline on a luminance plane (rowStride bytes per row), in fractions, or nothing.
[[nodiscard]] std::optional<Quad> detectDocumentQuad(const std::vector<std::uint8_t> &gray,
                                                     int width, int height, int rowStride = 0);

// Shared grey-image steps, also used by the book and card modes.
[[nodiscard]] int scanOtsu(const std::vector<std::uint32_t> &histogram);
[[nodiscard]] std::vector<std::uint8_t> scanBlur121(const std::vector<std::uint8_t> &gray, int w,
                                                    int h);
[[nodiscard]] std::vector<std::uint8_t> scanBoxDownGray(const std::vector<std::uint8_t> &gray,
                                                        int w, int h, int stride, int d);
// The reduction factor of a w × h plane before detection.
[[nodiscard]] int scanDetectFactor(int w, int h);

// One detection on a reduced grey image: an edge-line and a bright-region candidate, the
// better-scoring outline wins. Exposed for tests.
class ScanDetector final
{
public:
    ScanDetector(std::vector<std::uint8_t> gray, int width, int height);
    // Pixels of the reduced image, or nothing; runs once.
    [[nodiscard]] std::optional<Quad> run();
    [[nodiscard]] double score(const Quad &quad) const;
    [[nodiscard]] std::optional<Quad> regionQuad(const std::vector<std::uint8_t> &blurred) const;

private:
    struct Line
    {
        double cos = 0, sin = 0, rho = 0, degrees = 0;
    };
    [[nodiscard]] std::optional<Quad> houghQuad() const;
    [[nodiscard]] double support(ScanPoint a, ScanPoint b) const;
    [[nodiscard]] static std::optional<ScanPoint> cross(const Line &l1, const Line &l2);

    std::vector<std::uint8_t> m_gray;
    int m_w = 0;
    int m_h = 0;
    std::vector<float> m_gx, m_gy, m_mag;
    double m_edgeThreshold = 0;
    bool m_ran = false;
};

} // namespace velto::scanner
