#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The latest picture of one video track (the camera's preview or the other side's video). The
// media engine hands frames in on the object's thread; the views that show it redraw on each.
class CallVideoRenderer final : public QObject
{
    Q_OBJECT
    // A frame has arrived since the renderer was created or last cleared.
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY sourceChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool hasSource() const { return !m_frame.isNull(); }
    [[nodiscard]] const QImage &frame() const { return m_frame; }
    // Counts the frames handed in, so a view knows when its texture is stale.
    [[nodiscard]] quint64 serial() const { return m_serial; }

    void setFrame(QImage frame);
    // Drops the picture: the view goes dark until the next frame.
    void clear();

Q_SIGNALS:
    void sourceChanged();
    void frameChanged();

private:
    QImage m_frame;
    quint64 m_serial = 0;
};

// Draws a renderer's picture over the whole item, cropped to cover it, mirrored when asked
// (the local camera, as in a mirror).
class CallVideoView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *renderer READ renderer WRITE setRenderer NOTIFY rendererChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged)
    // Rounded corners, for a small picture over the page.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit CallVideoView(QQuickItem *parent = nullptr);

    [[nodiscard]] QObject *renderer() const;
    void setRenderer(QObject *renderer);
    [[nodiscard]] bool mirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    // The part of a picture of size source that covers target when scaled (centred).
    [[nodiscard]] static QRectF coverCrop(QSizeF source, QSizeF target);

Q_SIGNALS:
    void rendererChanged();
    void mirroredChanged();
    void radiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    QPointer<CallVideoRenderer> m_renderer;
    bool m_mirrored = false;
    qreal m_radius = 0;
    quint64 m_drawnSerial = 0;
};

} // namespace velto::chat
