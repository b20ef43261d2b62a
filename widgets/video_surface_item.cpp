/*
 * Shows a media player's video in a Qt Quick item by setting the player's output property to one
 * of two targets. Normally that is the output object handed in; in a window drawn in software it
 * is a frame sink whose images the item paints itself. A change of player, output or drawing mode
 * first lets go of the old target, then attaches the new one. Sink frames are stored and placed on
 * the GUI side, then become a texture when the scene graph asks for the paint node.
 */
#include "widgets/video_surface_item.h"

#include "core/media/media_part.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QVariant>

#include <memory>

namespace velto::ui {

namespace {

// The player's video output, read and written through its property: the kit does not link the
// media libraries, which load with the first video.
constexpr auto kVideoOutput = "videoOutput";

[[nodiscard]] QObject *outputOf(const QObject *player)
{
    return player->property(kVideoOutput).value<QObject *>();
}

[[nodiscard]] bool drawnInSoftware(const QQuickWindow *window)
{
    return window && window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

VideoSurfaceItem::VideoSurfaceItem(QQuickItem *parent) : QQuickItem(parent) {}

VideoSurfaceItem::~VideoSurfaceItem()
{
    // The output, the sink and the output's sink are children of this item, so they still stand
    // here: the frame the player hands over as it lets go lands in a live one.
    detach(m_player);
}

void VideoSurfaceItem::setPlayer(QObject *player)
{
    if (player == m_player)
        return;
    detach(m_player);
    m_player = player;
    attach();
    Q_EMIT playerChanged();
}

void VideoSurfaceItem::setOutput(QObject *output)
{
    if (output == m_output)
        return;
    detach(m_player);
    m_output = output;
    attach();
    Q_EMIT outputChanged();
}

void VideoSurfaceItem::setFillMode(int mode)
{
    if (mode == m_fillMode)
        return;
    m_fillMode = mode;
    placeFrame();
    Q_EMIT fillModeChanged();
}

// The sink is made on first need and then kept. Without a media part that can make one, the plain
// output serves even in software drawing.
QObject *VideoSurfaceItem::picture()
{
    if (!m_drawsFrames)
        return m_output;
    if (!m_sink) {
        const core::media::Part *media = core::media::part();
        if (!media || !media->frameSink)
            return m_output;
        m_sink = media->frameSink(this, [this](const QImage &frame) { takeFrame(frame); });
    }
    return m_sink;
}

void VideoSurfaceItem::attach()
{
    // An output is required even when frames go to the sink, so clearing it stops the attachment
    // in both modes.
    if (!m_player || !m_output)
        return;
    if (QObject *target = picture())
        m_player->setProperty(kVideoOutput, QVariant::fromValue<QObject *>(target));
}

void VideoSurfaceItem::detach(QObject *player)
{
    if (!player)
        return;
    const QObject *current = outputOf(player);
    // Clears the property only while it still names this item's output or sink; a player since
    // pointed elsewhere keeps its new target.
    if (current && (current == m_output || current == m_sink))
        player->setProperty(kVideoOutput, QVariant::fromValue<QObject *>(nullptr));
}

void VideoSurfaceItem::chooseDrawing()
{
    const bool software = drawnInSoftware(window());
    if (software == m_drawsFrames)
        return;
    detach(m_player);
    m_drawsFrames = software;
    setFlag(ItemHasContents, software);
    if (!software)
        takeFrame(QImage());
    // Must follow the change of m_drawsFrames, which decides the target picture() returns.
    attach();
    Q_EMIT drawsFramesChanged();
}

void VideoSurfaceItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange && value.window)
        chooseDrawing();
    QQuickItem::itemChange(change, value);
}

void VideoSurfaceItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        placeFrame();
}

void VideoSurfaceItem::takeFrame(const QImage &frame)
{
    m_frame = frame;
    m_frameChanged = true;
    placeFrame();
    // Needed besides placeFrame(), which returns early when a new frame has the same size as the
    // last.
    update();
}

// The target is in item coordinates, the source in frame pixels; an empty size gives two empty
// rectangles.
VideoSurfaceItem::Placement VideoSurfaceItem::place(QSizeF itemSize, QSizeF frameSize, int mode)
{
    if (frameSize.isEmpty() || itemSize.isEmpty())
        return {};
    const QRectF whole(QPointF(0, 0), itemSize);
    const QRectF frame(QPointF(0, 0), frameSize);
    switch (mode) {
    case PreserveAspectFit: {
        // A 1920x1080 frame in an 800x800 item becomes 800x450, placed at (0, 175).
        const QSizeF size = frameSize.scaled(itemSize, Qt::KeepAspectRatio);
        return {QRectF(QPointF((itemSize.width() - size.width()) / 2,
                               (itemSize.height() - size.height()) / 2),
                       size),
                frame};
    }
    case PreserveAspectCrop: {
        // The part of the frame with the item's shape, from the frame's middle.
        const QSizeF shown = itemSize.scaled(frameSize, Qt::KeepAspectRatio);
        // For the same sizes the source is 1080x1080 from x = 420, and it fills the whole item.
        return {whole, QRectF(QPointF((frameSize.width() - shown.width()) / 2,
                                      (frameSize.height() - shown.height()) / 2),
                              shown)};
    }
    default:
        return {whole, frame};
    }
}

void VideoSurfaceItem::placeFrame()
{
    const Placement placement = place(size(), m_frame.size(), m_fillMode);
    if (placement.target == m_frameRect && placement.source == m_frameSourceRect)
        return;
    m_frameRect = placement.target;
    m_frameSourceRect = placement.source;
    update();
    Q_EMIT frameGeometryChanged();
}

QSGNode *VideoSurfaceItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData * /*data*/)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (!m_drawsFrames || m_frame.isNull() || m_frameRect.isEmpty()) {
        delete node;
        // The texture went with the node, so the next node must get a new one even if no frame
        // arrives meanwhile.
        m_frameChanged = true;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_frameChanged = true;
    }
    // A mere resize keeps the texture and only moves the rectangles below.
    if (m_frameChanged) {
        // Setting the new texture releases the one before, which the node owns.
        node->setTexture(window()->createTextureFromImage(m_frame));
        m_frameChanged = false;
    }
    node->setRect(m_frameRect);
    node->setSourceRect(m_frameSourceRect);
    return node;
}

} // namespace velto::ui

#include "moc_video_surface_item.cpp"
