/*
 * Paints the crop viewport and asks for a repaint whenever something it draws from changes.
 * setCrop ties the state's geometry and image signals to update(), and paint() then reads offset,
 * size and image afresh, so no copy of the geometry is kept here. The colour setters share one
 * change signal and return early on an equal value.
 */
#include "features/profile/avatar_crop_view.h"

#include "features/profile/avatar_crop_state.h"

#include <QPainter>
#include <QPainterPath>

namespace velto::profile {

AvatarCropView::AvatarCropView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AvatarCropView::setCrop(AvatarCropState *crop)
{
    if (m_crop == crop)
        return;
    // Without this the old state would go on repainting the view after a swap.
    if (m_crop)
        disconnect(m_crop, nullptr, this, nullptr);
    m_crop = crop;
    if (m_crop) {
        connect(m_crop, &AvatarCropState::geometryChanged, this, [this] { update(); });
        connect(m_crop, &AvatarCropState::imageChanged, this, [this] { update(); });
    }
    Q_EMIT cropChanged();
    update();
}

void AvatarCropView::setScrimColor(const QColor &colour)
{
    if (m_scrim == colour)
        return;
    m_scrim = colour;
    Q_EMIT coloursChanged();
    update();
}

void AvatarCropView::setGuideColor(const QColor &colour)
{
    if (m_guide == colour)
        return;
    m_guide = colour;
    Q_EMIT coloursChanged();
    update();
}

void AvatarCropView::paint(QPainter *painter)
{
    if (!m_crop || !m_crop->hasImage())
        return;
    const QRectF whole(0, 0, width(), height());
    painter->save();
    painter->setClipRect(whole);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(
        QRectF(m_crop->offsetX(), m_crop->offsetY(), m_crop->drawnWidth(), m_crop->drawnHeight()),
        m_crop->image());

    // Only a guide: the photo that is kept is the whole square, not the circle.
    const QRectF circle = whole.adjusted(2, 2, -2, -2);
    QPainterPath outside;
    outside.addRect(whole);
    QPainterPath inside;
    inside.addEllipse(circle);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outside.subtracted(inside), m_scrim);
    // The pen reaches one unit to either side of the ellipse: at width 300 the circle runs from 2
    // to 298 and the stroke from 1 to 299, inside the clip.
    painter->setPen(QPen(m_guide, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
    painter->restore();
}

} // namespace velto::profile

#include "moc_avatar_crop_view.cpp"
