/*
 * Paints a two-tone checkerboard clipped to rounded corners; a new radius is stored, announced and
 * followed by a repaint.
 */
#include "features/chat/expression/sticker_checker.h"

#include <QPainter>
#include <QPainterPath>

namespace velto::chat {

StickerChecker::StickerChecker(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void StickerChecker::setRadius(qreal radius)
{
    // An equal radius returns early, so setting it again neither signals nor repaints.
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void StickerChecker::paint(QPainter *painter)
{
    constexpr int kCell = 14;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(shape);
    painter->fillRect(boundingRect(), QColor(0xF7, 0xF8, 0xFA));
    const QColor dark(0xE9, 0xEC, 0xF1);
    // Cells start at the top left, which stays light. At width 30 the columns start at 0, 14 and
    // 28, and the clip cuts the overhang of the last.
    for (int row = 0; row * kCell < height(); ++row)
        for (int column = 0; column * kCell < width(); ++column)
            if ((row + column) % 2 == 1)
                painter->fillRect(column * kCell, row * kCell, kCell, kCell, dark);
}

} // namespace velto::chat

#include "moc_sticker_checker.cpp"
