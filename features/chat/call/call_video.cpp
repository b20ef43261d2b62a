/*
 * Keeps the latest picture of a video track and paints it in a Qt Quick item. A new picture raises
 * a serial number and emits frameChanged, which schedules an update of the view. At the next sync
 * updatePaintNode() compares that number with the one it last drew and uploads a texture only when
 * they differ or, with rounded corners, when the item's size has changed. Setters whose change
 * makes the texture unusable reset the drawn number to 0, which no stored picture carries.
 */
#include "features/chat/call/call_video.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>

namespace velto::chat {

void CallVideoRenderer::setFrame(QImage frame)
{
    if (frame.isNull())
        return;
    // Read before the new picture is stored, so that sourceChanged goes out only on the step from
    // no picture to one.
    const bool had = hasSource();
    m_frame = std::move(frame);
    ++m_serial;
    if (!had)
        Q_EMIT sourceChanged();
    Q_EMIT frameChanged();
}

void CallVideoRenderer::clear()
{
    if (m_frame.isNull())
        return;
    m_frame = QImage();
    ++m_serial;
    Q_EMIT sourceChanged();
    Q_EMIT frameChanged();
}

CallVideoView::CallVideoView(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

QObject *CallVideoView::renderer() const
{
    return m_renderer.data();
}

void CallVideoView::setRenderer(QObject *renderer)
{
    auto *typed = qobject_cast<CallVideoRenderer *>(renderer);
    if (typed == m_renderer)
        return;
    if (m_renderer)
        disconnect(m_renderer, nullptr, this, nullptr);
    m_renderer = typed;
    if (typed)
        connect(typed, &CallVideoRenderer::frameChanged, this, &QQuickItem::update);
    // The serials of two renderers can coincide, say both at 5, so the old number must not vouch
    // for the new renderer's picture.
    m_drawnSerial = 0;
    Q_EMIT rendererChanged();
    update();
}

void CallVideoView::setMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    m_drawnSerial = 0;
    Q_EMIT mirroredChanged();
    update();
}

void CallVideoView::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    m_drawnSerial = 0;
    Q_EMIT radiusChanged();
    update();
}

QRectF CallVideoView::coverCrop(QSizeF source, QSizeF target)
{
    if (source.isEmpty() || target.isEmpty())
        return {QPointF(), source};
    // The larger ratio makes the picture fill both sides. For 640x480 on 300x300 the ratios are
    // about 0.47 and 0.625; with 0.625 the visible part is 480x480 and starts at x = 80, y = 0.
    const qreal scale =
        std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2),
            shown};
}

QSGNode *CallVideoView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (!m_renderer || !m_renderer->hasSource() || width() <= 0 || height() <= 0) {
        delete node;
        m_drawnSerial = 0;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its texture when another is set or when it goes itself, so the uploads
        // below need no clean-up.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_drawnSerial = 0;
    }
    const QImage &frame = m_renderer->frame();
    if (m_radius > 0) {
        // Small and rounded: the picture is cut to shape here, at the item's pixel size, as the
        // scene graph clips only to rectangles.
        if (m_drawnSerial != m_renderer->serial() || node->rect() != boundingRect()) {
            const qreal ratio = window()->effectiveDevicePixelRatio();
            QImage shaped((size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            shaped.fill(Qt::transparent);
            QPainter painter(&shaped);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(ratio, ratio);
            QPainterPath shape;
            shape.addRoundedRect(boundingRect(), m_radius, m_radius);
            painter.setClipPath(shape);
            if (m_mirrored) {
                // Together these two map x to width - x: in an item 120 wide, 30 lands on 90.
                painter.translate(width(), 0);
                painter.scale(-1, 1);
            }
            painter.drawImage(boundingRect(), frame, coverCrop(frame.size(), size()));
            painter.end();
            node->setTexture(window()->createTextureFromImage(shaped));
            m_drawnSerial = m_renderer->serial();
        }
        node->setTextureCoordinatesTransform(QSGImageNode::NoTransform);
        node->setRect(boundingRect());
        node->setSourceRect(QRectF(QPointF(), node->texture()->textureSize()));
        return node;
    }
    // Here the texture holds the whole picture, so a resize changes only the rectangles below and
    // needs no upload.
    if (m_drawnSerial != m_renderer->serial()) {
        node->setTexture(window()->createTextureFromImage(frame));
        m_drawnSerial = m_renderer->serial();
    }
    node->setTextureCoordinatesTransform(m_mirrored ? QSGImageNode::MirrorHorizontally
                                                    : QSGImageNode::NoTransform);
    node->setRect(boundingRect());
    node->setSourceRect(coverCrop(frame.size(), size()));
    return node;
}

} // namespace velto::chat

#include "moc_call_video.cpp"
