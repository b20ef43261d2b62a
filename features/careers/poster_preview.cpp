/*
 * Paints the studio's current poster into the item as a card, rendered afresh on each paint at the
 * item's width in device pixels. A repaint is asked for when the studio is swapped, when it emits
 * changed and when the item's width changes.
 */
#include "features/careers/poster_preview.h"

#include "features/careers/poster_studio_state.h"
#include "features/careers/poster_templates.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace velto::careers {

PosterPreview::PosterPreview(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
}

void PosterPreview::setStudio(PosterStudioState *studio)
{
    if (studio == m_studio)
        return;
    // Without this the former studio would go on triggering repaints. m_studio turns null by
    // itself when the studio is destroyed, and paint then draws nothing.
    if (m_studio)
        disconnect(m_studio, nullptr, this, nullptr);
    m_studio = studio;
    if (m_studio)
        connect(m_studio, &PosterStudioState::changed, this, [this] { update(); });
    update();
    Q_EMIT studioChanged();
}

void PosterPreview::paint(QPainter *painter)
{
    if (!m_studio || width() <= 0)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // A width of 180.4 at ratio 2 gives 361 pixels. Very narrow items can round to 0, hence the
    // minimum of 1 below.
    const int pixels = int(std::lround(width() * ratio));
    const QImage image =
        renderPoster(m_studio->data(), m_studio->templateId(), posterPalette(m_studio->paletteId()),
                     posterFormat(m_studio->formatId()), std::max(1, pixels));
    const QRectF box(0, 0, width(), height());
    // The preview sits on the page as a card: its corners are rounded, the poster itself is not.
    QPainterPath corners;
    corners.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(corners);
    painter->drawImage(box, image);
}

} // namespace velto::careers
