/*
 * Wraps the colour, pen, path and gradient set-up that the painters repeat, so that a shape can be
 * written as one expression. The path helpers return a new path that goes straight into a fill or
 * stroke, and withStops and strokePen supply its paint. Nothing here keeps state, so the helpers
 * can be called in any order.
 */
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRgb>

#include <initializer_list>
#include <utility>

// Small drawing helpers shared by the avatar's painters.
namespace velto::assistant::paintkit {

// Keeps the alpha byte of value, so an opaque colour has to be written with 0xFF in front.
inline QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// The colour with its opacity replaced by a.
inline QColor alpha(QColor color, double a)
{
    color.setAlphaF(static_cast<float>(a));
    return color;
}

inline QPen strokePen(const QBrush &brush, double width, Qt::PenCapStyle cap = Qt::FlatCap)
{
    QPen pen(brush, width, Qt::SolidLine, cap, Qt::MiterJoin);
    return pen;
}

inline void strokePath(QPainter &p, const QPainterPath &path, const QPen &pen)
{
    p.strokePath(path, pen);
}

// Joins the points in the order given and closes the outline; an empty list gives an empty path.
inline QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

inline QPainterPath quadPath(QPointF from, QPointF control, QPointF to)
{
    QPainterPath path(from);
    path.quadTo(control, to);
    return path;
}

inline QPainterPath linePath(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

inline QPainterPath ovalPath(const QRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

inline QRectF centred(QPointF centre, double width, double height)
{
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

inline QPainterPath roundRectPath(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Takes the gradient by value and returns the same concrete type, so a temporary can be filled in
// and passed on as a brush.
template <typename Gradient>
Gradient withStops(Gradient g, std::initializer_list<std::pair<double, QColor>> stops)
{
    for (const auto &[at, color] : stops)
        g.setColorAt(at, color);
    return g;
}

} // namespace velto::assistant::paintkit
