#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::ui {

// The base of VideoSurface: the picture a media player draws into, which takes itself off the
// player before it goes. Qt 6.4.2's video output destroys its sink after its own destructor has
// run; destroying the sink detaches it from the player, GStreamer stops the sink and hands it one
// more frame, and the output's frame handler (connected without a context object) writes that
// frame into the destroyed output: heap corruption whenever a page closed with its video still
// attached, paused or playing. Detaching the player while the output still stands makes that last
// frame harmless. Not final: VideoSurface.qml derives from it.
//
// Qt 6.4's video output draws nothing where Qt Quick draws in software (machines without a
// graphics card). In such a window the surface draws the frames itself: the player's output is
// then a frame sink of the media part, a child of the surface, taken off the player the same way.
class VideoSurfaceItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The media player that draws here; the surface makes its picture the player's video output.
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)
    // The video output item inside the surface (set by VideoSurface.qml).
    Q_PROPERTY(QObject *output READ output WRITE setOutput NOTIFY outputChanged)
    // How the picture fills the surface, as the video output's fill mode (stretch, fit, crop).
    Q_PROPERTY(int fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    // Whether the surface draws the frames itself rather than through the output.
    Q_PROPERTY(bool drawsFrames READ drawsFrames NOTIFY drawsFramesChanged)
    // Where the frames it draws lie in the surface, and the part of the frame they show (empty
    // before the first frame).
    Q_PROPERTY(QRectF frameRect READ frameRect NOTIFY frameGeometryChanged)
    Q_PROPERTY(QRectF frameSourceRect READ frameSourceRect NOTIFY frameGeometryChanged)

public:
    // The video output's fill modes.
    enum FillMode { Stretch = 0, PreserveAspectFit = 1, PreserveAspectCrop = 2 };

    explicit VideoSurfaceItem(QQuickItem *parent = nullptr);
    ~VideoSurfaceItem() override;
    VideoSurfaceItem(const VideoSurfaceItem &) = delete;
    VideoSurfaceItem &operator=(const VideoSurfaceItem &) = delete;

    [[nodiscard]] QObject *player() const { return m_player; }
    void setPlayer(QObject *player);
    [[nodiscard]] QObject *output() const { return m_output; }
    void setOutput(QObject *output);
    [[nodiscard]] int fillMode() const { return m_fillMode; }
    void setFillMode(int mode);
    [[nodiscard]] bool drawsFrames() const { return m_drawsFrames; }
    [[nodiscard]] QRectF frameRect() const { return m_frameRect; }
    [[nodiscard]] QRectF frameSourceRect() const { return m_frameSourceRect; }

    // Where a frame of frameSize lies in an item of itemSize under mode, and the part of the frame
    // shown there, as the video output places it.
    struct Placement
    {
        QRectF target;
        QRectF source;
    };
    [[nodiscard]] static Placement place(QSizeF itemSize, QSizeF frameSize, int mode);

Q_SIGNALS:
    void playerChanged();
    void outputChanged();
    void fillModeChanged();
    void drawsFramesChanged();
    void frameGeometryChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void attach();
    // Takes the picture off the player, when the player still draws into it.
    void detach(QObject *player);
    // What the player draws into: the frame sink in a window drawn in software, else the output.
    [[nodiscard]] QObject *picture();
    // Follows the window's way of drawing as the surface enters one.
    void chooseDrawing();
    void takeFrame(const QImage &frame);
    void placeFrame();

    QPointer<QObject> m_player;
    QPointer<QObject> m_output;
    QPointer<QObject> m_sink;
    int m_fillMode = PreserveAspectFit;
    bool m_drawsFrames = false;
    QImage m_frame;
    bool m_frameChanged = false;
    QRectF m_frameRect;
    QRectF m_frameSourceRect;
};

} // namespace velto::ui
