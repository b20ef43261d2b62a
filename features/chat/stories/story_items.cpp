/*
 * Draws the story backdrop and the avatar ring for QML and offers the views their shared geometry.
 * The backdrop keeps the background as text and parses it again on each paint, so its setters just
 * store, signal and ask for a repaint. The parsed StoryPaint yields a plain colour or, for the
 * item's size, a gradient line, which paintStoryBackground converts to pixels. The ring gets its
 * arcs from storyRingSegments and strokes them one by one.
 */
#include "features/chat/stories/story_items.h"

#include "features/chat/stories/story_paint.h"
#include "features/chat/stories/story_style.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace velto::chat {

void paintStoryBackground(QPainter &painter, const StoryPaint &paint, const QSizeF &size)
{
    const QRectF box(QPointF(0, 0), size);
    const auto gradient = paint.gradientFor(size);
    if (!gradient) {
        painter.fillRect(box, paint.color);
        return;
    }
    // Gradient points run from -1 to 1 with 0 at the centre: on a box 200 wide, x = -1 maps to 0,
    // 0 to 100 and 1 to 200.
    const auto toPixels = [&size](QPointF p) {
        return QPointF((p.x() + 1) / 2 * size.width(), (p.y() + 1) / 2 * size.height());
    };
    QLinearGradient linear(toPixels(gradient->begin), toPixels(gradient->end));
    const std::size_t n = gradient->colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Without stops the colours are spread evenly, so three land at 0, 0.5 and 1. The division
        // needs at least two colours; gradientPaint returns a plain paint for fewer.
        const double at = gradient->stops.empty() ? double(i) / double(n - 1) : gradient->stops[i];
        linear.setColorAt(at, gradient->colors[i]);
    }
    linear.setSpread(gradient->repeat ? QGradient::RepeatSpread : QGradient::PadSpread);
    painter.fillRect(box, linear);
}

StoryBackdrop::StoryBackdrop(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void StoryBackdrop::setBackground(const QString &background)
{
    if (background == m_background)
        return;
    m_background = background;
    Q_EMIT backgroundChanged();
    update();
}

void StoryBackdrop::setCircle(bool circle)
{
    if (circle == m_circle)
        return;
    m_circle = circle;
    Q_EMIT circleChanged();
    update();
}

void StoryBackdrop::setRadius(qreal radius)
{
    // qFuzzyCompare matches 0 with nothing but 0, so switching the rounding on or off is always
    // noticed.
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void StoryBackdrop::paint(QPainter *painter)
{
    const QSizeF size(width() > 0 ? width() : 100, height() > 0 ? height() : 100);
    // The clip must be in place before the fill; a circle takes precedence over the radius.
    if (m_circle || m_radius > 0) {
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath round;
        if (m_circle)
            round.addEllipse(QRectF(QPointF(0, 0), size));
        else
            round.addRoundedRect(QRectF(QPointF(0, 0), size), m_radius, m_radius);
        painter->setClipPath(round);
    }
    paintStoryBackground(*painter, parseStoryBackground(m_background), size);
}

StoryRing::StoryRing(QQuickItem *parent) : QQuickPaintedItem(parent), m_accent(0xFFB8864E)
{
    setAntialiasing(true);
}

QVariantList StoryRing::seen() const
{
    QVariantList out;
    for (const bool flag : m_seen)
        out << flag;
    return out;
}

void StoryRing::setSeen(const QVariantList &seen)
{
    std::vector<bool> flags;
    for (const QVariant &flag : seen)
        flags.push_back(flag.toBool());
    // Same flags: no repaint.
    if (flags == m_seen)
        return;
    m_seen = std::move(flags);
    Q_EMIT seenChanged();
    update();
}

void StoryRing::setAccent(const QColor &accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    // The accent property shares this signal with the flags.
    Q_EMIT seenChanged();
    update();
}

void StoryRing::paint(QPainter *painter)
{
    const std::vector<StoryRingSegment> segments = storyRingSegments(m_seen);
    if (segments.empty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Half the widest pen (2.6 / 2), which keeps the stroke inside the item.
    const double inset = 1.3;
    const QRectF box(inset, inset, width() - 2 * inset, height() - 2 * inset);
    // Clockwise from 12 o'clock: Qt's conical gradient turns the other way from 3 o'clock.
    QConicalGradient sweep(box.center(), 90);
    // Both ends carry the same colour, so no seam shows at 12 o'clock; the accent falls at 6
    // o'clock.
    sweep.setColorAt(0, QColor::fromRgba(0xFFFF451A));
    sweep.setColorAt(0.5, m_accent);
    sweep.setColorAt(1, QColor::fromRgba(0xFFFF451A));
    const Qt::PenCapStyle cap = segments.size() > 1 ? Qt::RoundCap : Qt::FlatCap;
    // drawArc counts sixteenths of a degree, counter-clockwise from 3 o'clock, so a clockwise
    // quarter turn of π/2 becomes -1440.
    const auto toQt = [](double radians) { return -radians * 180 / std::numbers::pi * 16; };
    for (const StoryRingSegment &segment : segments) {
        QPen pen =
            segment.seen ? QPen(QColor::fromRgba(0xFFC5CBD3), 2.08) : QPen(QBrush(sweep), 2.6);
        pen.setCapStyle(cap);
        painter->setPen(pen);
        if (segments.size() == 1)
            painter->drawEllipse(box);
        else
            painter->drawArc(box, int(toQt(segment.start)), int(toQt(segment.span)));
    }
}

QRectF StoryGeometry::frame(double width, double height) const
{
    return storyFrame({width, height});
}

double StoryGeometry::elasticOut(double t) const
{
    // Starts at 0, swings past the target (1.25 at t = 0.2) and settles to within a thousandth of
    // 1 at t = 1.
    const double period = 0.4;
    const double s = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period) + 1;
}

} // namespace velto::chat

#include "moc_story_items.cpp"
