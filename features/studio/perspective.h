#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <vector>

class QPainter;

namespace velto::studio {

// Straightening in degrees and the two keystones (−1 to 1).
struct PerspectiveParams
{
    double rotation = 0;
    double vertical = 0;
    double horizontal = 0;

    [[nodiscard]] bool isIdentity() const;
};

using Matrix4 = std::array<double, 16>;

// The zoom that makes the distorted photo cover the whole frame.
[[nodiscard]] double perspectiveFillScale(const QSizeF &size, const PerspectiveParams &params);
// The whole transform, column-major (row i, column j at i + 4j).
[[nodiscard]] Matrix4 perspectiveMatrix(const QSizeF &size, const PerspectiveParams &params);
// Row-major: the keystone about the centre, then the rotation.
[[nodiscard]] Matrix4 perspectiveCore(const QSizeF &size, const PerspectiveParams &params);
[[nodiscard]] QPointF perspectiveApply(const Matrix4 &rowMajor, QPointF point);
// Inside or on the boundary of a convex polygon listed either way round.
[[nodiscard]] bool insideConvex(const std::vector<QPointF> &polygon, QPointF point);
// Paints the corrected image into (0, 0, size).
void paintPerspective(QPainter &painter, const QSizeF &size, const QImage &image,
                      const PerspectiveParams &params, bool smooth = true);

} // namespace velto::studio
