/*
 * Draws a StudioPaintSource inside a Qt Quick item, fitted or covering, then enlarged about the
 * item's centre and shifted by the pan. pictureRect() works out the placement, and paint() moves
 * the painter there and lets the source draw itself at that size. A repaint signal from the source
 * schedules an update and announces the rectangle again, because the source's size may have
 * changed with it.
 */
#include "features/studio/studio_canvas.h"

#include "features/studio/photo_ops.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {

QRectF containRect(const QSizeF &content, const QSizeF &box)
{
    // Keeps the divisions below away from zero.
    if (content.width() <= 0 || content.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return {0, 0, box.width(), box.height()};
    // The smaller ratio lets both sides fit: 200 by 100 in a 100 by 100 box gives 0.5, so 100 by
    // 50 at (0, 25).
    const double s = std::min(box.width() / content.width(), box.height() / content.height());
    const QSizeF fitted(content.width() * s, content.height() * s);
    return {(box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

QString studioGuardText(const std::exception &error)
{
    // Only a format failure says what went wrong; anything else would show internals.
    if (const auto *format = dynamic_cast<const PhotoFormatError *>(&error))
        return (u"Gagal memproses foto. "_s + format->message()).trimmed();
    return u"Gagal memproses foto."_s;
}

StudioCanvas::StudioCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &StudioCanvas::pictureRectChanged);
    connect(this, &QQuickItem::heightChanged, this, &StudioCanvas::pictureRectChanged);
}

void StudioCanvas::setSource(StudioPaintSource *source)
{
    if (m_source == source)
        return;
    // Without this the former source would go on repainting the canvas.
    disconnect(m_link);
    m_source = source;
    if (source) {
        m_link = connect(source, &StudioPaintSource::repaint, this, [this] {
            update();
            Q_EMIT pictureRectChanged();
        });
    }
    update();
    Q_EMIT sourceChanged();
    Q_EMIT pictureRectChanged();
}

void StudioCanvas::setVariant(int variant)
{
    if (m_variant == variant)
        return;
    m_variant = variant;
    update();
    Q_EMIT variantChanged();
}

void StudioCanvas::setCover(bool cover)
{
    if (m_cover == cover)
        return;
    m_cover = cover;
    update();
    Q_EMIT variantChanged();
}

void StudioCanvas::setZoom(double zoom)
{
    zoom = std::clamp(zoom, 1.0, 5.0);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    // setPan() returns early when the pan is still within the limits, so the update and signal
    // below are needed as well.
    setPan(m_pan); // kept within the new size
    update();
    Q_EMIT pictureRectChanged();
}

void StudioCanvas::setPan(QPointF pan)
{
    // The enlarged picture never leaves a gap larger than its own margin at a side.
    const double rx = width() * (m_zoom - 1) / 2;
    // Each side moves out by half the growth: an item 400 wide at zoom 1.5 grows by 200, so pan.x
    // stays between -100 and 100. At zoom 1 only a zero pan is left.
    const double ry = height() * (m_zoom - 1) / 2;
    pan = {std::clamp(pan.x(), -rx, rx), std::clamp(pan.y(), -ry, ry)};
    if (pan == m_pan)
        return;
    m_pan = pan;
    update();
    Q_EMIT pictureRectChanged();
}

QRectF StudioCanvas::pictureRect() const
{
    if (!m_source)
        return {};
    const QSizeF content = m_source->paintSize(m_variant);
    if (content.isEmpty())
        return {};
    const QSizeF box(width(), height());
    QRectF rect;
    if (m_cover) {
        // The larger ratio fills the box and lets the other side overhang: 200 by 100 in a 100 by
        // 100 box stays that size at (-50, 0).
        const double k = std::max(box.width() / content.width(), box.height() / content.height());
        const QSizeF s(content.width() * k, content.height() * k);
        rect = {(box.width() - s.width()) / 2, (box.height() - s.height()) / 2, s.width(),
                s.height()};
    } else {
        rect = containRect(content, box);
    }
    if (m_zoom != 1.0 || !m_pan.isNull()) {
        const QPointF c = box.width() > 0 ? QPointF(box.width() / 2, box.height() / 2) : QPointF();
        rect = QRectF(c + (rect.topLeft() - c) * m_zoom + m_pan, rect.size() * m_zoom);
    }
    // On whole pixels: a picture edge through the middle of a pixel is drawn half covered, and
    // a tool that paints a checkerboard under the picture shows it there as a light seam.
    const double left = std::round(rect.left());
    const double top = std::round(rect.top());
    // The right and bottom edges are rounded, not the size, so that each edge lands on its nearest
    // pixel: left 10.4 with width 20.3 becomes 10 to 31, while a rounded width would end at 30.
    return {left, top, std::round(rect.right()) - left, std::round(rect.bottom()) - top};
}

void StudioCanvas::paint(QPainter *painter)
{
    const QRectF rect = pictureRect();
    if (!m_source || rect.isEmpty())
        return;
    painter->save();
    // A covering or enlarged picture reaches beyond the item and is cut here.
    painter->setClipRect(QRectF(0, 0, width(), height()));
    painter->translate(rect.topLeft());
    m_source->paintInto(*painter, rect.size(), m_variant);
    painter->restore();
}

} // namespace velto::studio
