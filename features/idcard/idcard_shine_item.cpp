/*
 * Paints the sheen from four numbers. Each setter goes through set(), which stores a real change,
 * announces it and asks for a repaint; paint() then works out the band's place and angle afresh.
 */
#include "features/idcard/idcard_shine_item.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::idcard {

IdCardShineItem::IdCardShineItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void IdCardShineItem::set(qreal &field, qreal value)
{
    // qFuzzyCompare() compares relative to the values' size and is of no use against 0, where
    // these fields start; adding 1 to both sides avoids that.
    if (qFuzzyCompare(field + 1, value + 1))
        return;
    field = value;
    Q_EMIT changed();
    update();
}

void IdCardShineItem::setDx(qreal dx)
{
    set(m_dx, dx);
}

void IdCardShineItem::setDy(qreal dy)
{
    set(m_dy, dy);
}

void IdCardShineItem::setPhase(qreal phase)
{
    set(m_phase, phase);
}

void IdCardShineItem::setRadius(qreal radius)
{
    set(m_radius, radius);
}

void IdCardShineItem::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    // With dx 1, dy 0 and phase 0, v is 0.5: on a card 200 wide the band runs from x 50 at the top
    // to x 250 at the bottom.
    const qreal v = std::clamp(0.5 * m_dx + 0.3 * m_dy + m_phase, -1.5, 1.5);
    // Relative coordinates run from -1 at the left and top edges to 1 at the right and bottom.
    const auto toItem = [w, h](qreal x, qreal y) {
        return QPointF((x + 1) / 2 * w, (y + 1) / 2 * h);
    };
    QLinearGradient band(toItem(v - 1, -1), toItem(v + 1, 1));
    // The outer stops are fully transparent and the gradient continues them outward, so only the
    // middle of the band tints the card.
    band.setColorAt(0.3, QColor::fromRgba(0x00FFFFFF));
    band.setColorAt(0.42, QColor::fromRgba(0x14FFD6C8));
    band.setColorAt(0.5, QColor::fromRgba(0x22C8F0FF));
    band.setColorAt(0.58, QColor::fromRgba(0x18E6D2FF));
    band.setColorAt(0.7, QColor::fromRgba(0x00FFFFFF));
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, w, h), m_radius, m_radius);
    // Set before the rotation, so the clip stays aligned with the card while the band turns.
    painter->setClipPath(clip);
    painter->translate(w / 2, h / 2);
    // Turns about the card's centre, roughly 12.9 degrees for dx 1.
    painter->rotate(m_dx * 180.0 / 14.0);
    painter->translate(-w / 2, -h / 2);
    // The turned band still covers the whole card.
    painter->fillRect(QRectF(-w, -h, 3 * w, 3 * h), band);
}

} // namespace velto::idcard

#include "moc_idcard_shine_item.cpp"
