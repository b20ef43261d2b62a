/*
 * Samples of a drag are collected into strokes whose width depends on speed, and one drawing
 * routine replays them on screen and into the exported image. A stroke opens with start, grows
 * with move and closes with end, which forgets the last position so that further moves are ignored
 * until the next start. Width is stored per point and ink per stroke, so a later pen change leaves
 * finished strokes as they are. The export measures the ink first, derives size and scale from
 * that box, then paints the same strokes through a matching transform.
 */
#include "features/center/letters/signature_pad.h"

#include "core/clock.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

namespace {

qint64 nowMs()
{
    return core::Clock::instance().now().toMSecsSinceEpoch();
}

} // namespace

SignaturePad::SignaturePad(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QVariantList SignaturePad::inks()
{
    return {QVariantMap{{u"name"_s, u"Hitam"_s}, {u"color"_s, QColor::fromRgba(0xFF111827)}},
            QVariantMap{{u"name"_s, u"Biru"_s}, {u"color"_s, QColor::fromRgba(0xFF1E3A8A)}}};
}

void SignaturePad::setPenWidth(double width)
{
    m_penWidth = std::clamp(width, 1.6, 6.5);
    Q_EMIT penChanged();
}

void SignaturePad::setInk(const QColor &ink)
{
    m_ink = ink;
    Q_EMIT penChanged();
}

void SignaturePad::start(double x, double y)
{
    const QPointF p(x, y);
    m_strokes.push_back({{{p, m_penWidth}}, m_ink});
    m_last = p;
    m_lastTime = nowMs();
    m_lastWidth = m_penWidth;
    Q_EMIT strokesChanged();
    update();
}

void SignaturePad::move(double x, double y)
{
    if (m_strokes.empty() || !m_last)
        return;
    const QPointF p(x, y);
    const qint64 now = nowMs();
    // Two moves can fall into the same millisecond, or the clock can step back; at least 1 ms
    // keeps the division below valid.
    const double dt = static_cast<double>(std::max<qint64>(now - m_lastTime, 1));
    const double d = std::hypot(p.x() - m_last->x(), p.y() - m_last->y());
    // Neither position nor time advances here, so a slow drag adds up over several calls until it
    // has covered 0.8 and becomes a point.
    if (d < 0.8)
        return;
    // Faster means thinner. 10 units in 10 ms is speed 1 and gives 1.17; below about 0.53 the
    // factor stays at 1.35, above about 2.76 at 0.5.
    const double factor = std::clamp(1.55 - (d / dt) * 0.38, 0.5, 1.35);
    // Mostly the previous width, so that it changes gradually: with pen and last width 3.2 and
    // factor 1.17 the result is about 3.35.
    const double w = m_lastWidth * 0.72 + m_penWidth * factor * 0.28;
    m_strokes.back().points.push_back({p, w});
    m_last = p;
    m_lastTime = now;
    m_lastWidth = w;
    update();
}

void SignaturePad::end()
{
    m_last.reset();
}

void SignaturePad::undo()
{
    if (m_strokes.empty())
        return;
    m_strokes.pop_back();
    // Undo can come in the middle of a touch. With the position kept, the next move would add its
    // points to the stroke before the removed one.
    m_last.reset();
    Q_EMIT strokesChanged();
    update();
}

void SignaturePad::clear()
{
    m_strokes.clear();
    m_last.reset();
    Q_EMIT strokesChanged();
    update();
}

void SignaturePad::paint(QPainter *painter)
{
    paintStrokes(*painter, m_strokes);
}

void SignaturePad::paintStrokes(QPainter &painter, const std::vector<PadStroke> &strokes)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PadStroke &stroke : strokes) {
        const auto &pts = stroke.points;
        if (pts.empty())
            continue;
        QPen pen(stroke.ink);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        const auto line = [&](const QPointF &a, const QPointF &b, double width) {
            pen.setWidthF(width);
            painter.setPen(pen);
            painter.drawLine(a, b);
        };
        // A tap without movement has no line to draw, so it becomes a filled dot of the pen's
        // width. The outline is off, as it would enlarge the dot.
        if (pts.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(stroke.ink);
            const double r = pts[0].width / 2;
            painter.drawEllipse(pts[0].at, r, r);
            painter.setBrush(Qt::NoBrush);
            continue;
        }
        if (pts.size() == 2) {
            line(pts[0].at, pts[1].at, (pts[0].width + pts[1].width) / 2);
            continue;
        }
        QPointF from = pts[0].at;
        painter.setBrush(Qt::NoBrush);
        // Inner points act as control points and the curves meet halfway between them, where both
        // have the same direction, so no corner shows. Points 0 to 3 give a curve from 0 to the
        // middle of 1 and 2, one to the middle of 2 and 3, then the straight rest to 3.
        for (size_t j = 1; j + 1 < pts.size(); ++j) {
            const QPointF mid = (pts[j].at + pts[j + 1].at) / 2;
            QPainterPath path(from);
            path.quadTo(pts[j].at, mid);
            pen.setWidthF((pts[j - 1].width + pts[j].width + pts[j + 1].width) / 3);
            painter.setPen(pen);
            painter.drawPath(path);
            from = mid;
        }
        line(from, pts.back().at, pts.back().width);
    }
}

std::optional<QRectF> SignaturePad::bounds(const std::vector<PadStroke> &strokes)
{
    std::optional<QRectF> box;
    for (const PadStroke &stroke : strokes)
        for (const PadPoint &p : stroke.points) {
            // Curves stay within the hull of their points, so boxing the points is enough to cover
            // the path.
            const QRectF r(p.at.x() - p.width, p.at.y() - p.width, 2 * p.width, 2 * p.width);
            box = box ? box->united(r) : r;
        }
    return box;
}

std::pair<QSize, double> SignaturePad::exportGeometry(const QRectF &inkBounds)
{
    const QRectF r = inkBounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    double scale = kScale;
    // A signature wider or taller than the image may be is shrunk as a whole, never cut.
    scale = std::min({scale, kMaxWidth / r.width(), kMaxHeight / r.height()});
    // Rounding up keeps the last partial pixel; the clamp catches a result that rounding pushes
    // past the limit. Bounds of 200 x 100 become 228 x 128 and give 684 x 384 at scale 3.
    const int width = std::clamp(static_cast<int>(std::ceil(r.width() * scale)), 1, kMaxWidth);
    const int height = std::clamp(static_cast<int>(std::ceil(r.height() * scale)), 1, kMaxHeight);
    return {QSize(width, height), scale};
}

bool SignaturePad::hasEnoughInk() const
{
    size_t points = 0;
    for (const PadStroke &stroke : m_strokes)
        points += stroke.points.size();
    return points >= kMinPoints;
}

QByteArray SignaturePad::exportPng() const
{
    const auto box = bounds(m_strokes);
    if (!box || !hasEnoughInk())
        return {};
    const auto [size, scale] = exportGeometry(*box);
    // Must be grown by the same margin as in exportGeometry, or the ink would sit off centre and
    // could be cut.
    const QRectF r = box->adjusted(-kMargin, -kMargin, kMargin, kMargin);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read for saving.
        QPainter painter(&image);
        // Scale comes before translate so that the shift counts in item units: the corner of r
        // lands on pixel 0, 0.
        painter.scale(scale, scale);
        painter.translate(-r.left(), -r.top());
        paintStrokes(painter, m_strokes);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace velto::center::letters
