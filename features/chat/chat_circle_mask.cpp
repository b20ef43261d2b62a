/*
 * Paints a crop guide in one pass: a rectangle and an ellipse share one path, and the odd-even
 * rule leaves the ellipse unfilled.
 */
#include "features/chat/chat_circle_mask.h"

#include <QPainter>
#include <QPainterPath>

namespace velto::chat {

ChatCircleMask::ChatCircleMask(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ChatCircleMask::paint(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    // The inset keeps the 1.5-wide outline, which is centred on the circle's edge, inside the
    // item.
    const QRectF circle = area.adjusted(2, 2, -2, -2);
    QPainterPath shade;
    shade.setFillRule(Qt::OddEvenFill);
    shade.addRect(area);
    shade.addEllipse(circle);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shade, QColor(0, 0, 0, qRound(255 * 0.55)));
    painter->setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0xB3), 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
}

} // namespace velto::chat

#include "moc_chat_circle_mask.cpp"
