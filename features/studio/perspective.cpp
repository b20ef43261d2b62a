/*
 * Builds the transform that straightens a photo and corrects its keystones, and paints with it.
 * perspectiveCore() distorts about the origin, perspectiveFillScale() measures how far the result
 * must be enlarged to leave no empty corner, and perspectiveMatrix() joins both around the
 * picture's centre for paintPerspective(). The helpers work in row-major order with column
 * vectors; only perspectiveMatrix() returns column-major.
 */
#include "features/studio/perspective.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace velto::studio {
namespace {

Matrix4 identityPersp()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4 translatePersp(double x, double y)
{
    Matrix4 m = identityPersp();
    m[3] = x;
    m[7] = y;
    return m;
}

Matrix4 scalePersp(double s)
{
    Matrix4 m = identityPersp();
    m[0] = s;
    m[5] = s;
    return m;
}

Matrix4 rotatePersp(double a)
{
    Matrix4 m = identityPersp();
    m[0] = std::cos(a);
    m[1] = -std::sin(a);
    m[4] = std::sin(a);
    m[5] = std::cos(a);
    return m;
}

// Points are column vectors, so the product applies b first and a second; swapping the arguments
// changes the result.
Matrix4 mulPersp(const Matrix4 &a, const Matrix4 &b)
{
    Matrix4 out{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += a[i * 4 + k] * b[k * 4 + j];
            out[i * 4 + j] = v;
        }
    }
    return out;
}

} // namespace

bool PerspectiveParams::isIdentity() const
{
    return std::abs(rotation) < 0.01 && std::abs(vertical) < 0.001 && std::abs(horizontal) < 0.001;
}

Matrix4 perspectiveCore(const QSizeF &size, const PerspectiveParams &params)
{
    Matrix4 p = identityPersp();
    // The divisor becomes w = 1 + 0.6 · horizontal · x / width, so the effect does not depend on
    // pixel size. For horizontal = 1 and width 1000, w is 1.3 at the right edge (500 moves to 385)
    // and 0.7 at the left (−500 moves to −714). Both sides of size must be above zero.
    p[12] = params.horizontal * 0.6 / size.width();
    p[13] = params.vertical * 0.6 / size.height();
    return mulPersp(rotatePersp(params.rotation * std::numbers::pi / 180.0), p);
}

QPointF perspectiveApply(const Matrix4 &m, QPointF point)
{
    // The division by w makes the keystone. m must be row-major, so a result of
    // perspectiveMatrix() does not fit here.
    const double w = m[12] * point.x() + m[13] * point.y() + m[15];
    return {(m[0] * point.x() + m[1] * point.y() + m[3]) / w,
            (m[4] * point.x() + m[5] * point.y() + m[7]) / w};
}

bool insideConvex(const std::vector<QPointF> &polygon, QPointF p)
{
    int sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        // The sign of the cross product tells on which side of the edge p lies. A point inside is
        // on the same side of every edge, whichever way the corners run; values near zero are on
        // the edge and do not count.
        const double c = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        if (std::abs(c) < 1e-9)
            continue;
        const int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

double perspectiveFillScale(const QSizeF &size, const PerspectiveParams &params)
{
    if (params.isIdentity())
        return 1;
    const Matrix4 c = perspectiveCore(size, params);
    const double h = size.width() / 2;
    const double k = size.height() / 2;
    const std::vector<QPointF> quad{perspectiveApply(c, {-h, -k}), perspectiveApply(c, {h, -k}),
                                    perspectiveApply(c, {h, k}), perspectiveApply(c, {-h, k})};
    // Tests whether the frame shrunk to f lies within the distorted photo. The photo is convex, so
    // the four corners are enough.
    auto fits = [&](double f) {
        return insideConvex(quad, {-h * f, -k * f}) && insideConvex(quad, {h * f, -k * f}) &&
               insideConvex(quad, {h * f, k * f}) && insideConvex(quad, {-h * f, k * f});
    };
    if (!fits(0.02))
        return 1;
    double lo = 0.02;
    double hi = 1.5;
    // Halving finds the largest f that fits, and enlarging by 1 / f then covers the frame. A
    // square turned by 30° gives f = 0.732 and a zoom of 1.366. lo has passed the test at every
    // step, so the answer errs towards covering.
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return 1 / lo;
}

Matrix4 perspectiveMatrix(const QSizeF &size, const PerspectiveParams &params)
{
    const double s = perspectiveFillScale(size, params);
    // Read from the right: centre to the origin, distort and rotate, enlarge, and back to the
    // centre.
    const Matrix4 m = mulPersp(
        mulPersp(mulPersp(translatePersp(size.width() / 2, size.height() / 2), scalePersp(s)),
                 perspectiveCore(size, params)),
        translatePersp(-size.width() / 2, -size.height() / 2));
    Matrix4 out{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            out[i + 4 * j] = m[i * 4 + j];
    }
    return out;
}

void paintPerspective(QPainter &painter, const QSizeF &size, const QImage &image,
                      const PerspectiveParams &params, bool smooth)
{
    const Matrix4 m = perspectiveMatrix(size, params); // column-major
    // z is always 0, so the 4 × 4 transform reduces to the 3 × 3 of rows and columns 0, 1, 3.
    const QTransform transform(m[0], m[1], m[3], m[4], m[5], m[7], m[12], m[13], m[15]);
    painter.save();
    // The clip is set before the transform, so it stays the upright frame and cuts off what the
    // zoom pushes outside.
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // Combined with the painter's own transform, so scaling set by the caller stays in force.
    painter.setTransform(transform, true);
    painter.drawImage(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    painter.restore();
}

} // namespace velto::studio
