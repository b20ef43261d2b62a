#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::ui {

// The base of VideoSurface: the picture a media player draws into, which takes itself off the
// player before it goes. Qt 6.4.2's video output destroys its sink after its own destructor has
// run; destroying the sink detaches it from the player, GStreamer stops the sink and hands it one
// more frame, and the output's frame handler (connected without a context object) writes that
// frame into the destroyed output: heap corruption whenever a page closed with its video still
// attached, paused or playing. Detaching the player while the output still stands makes that last
// frame harmless. Not final: VideoSurface.qml derives from it.
class VideoSurfaceItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The media player that draws here; the surface makes its picture the player's video output.
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)
    // The video output item inside the surface (set by VideoSurface.qml).
    Q_PROPERTY(QObject *output READ output WRITE setOutput NOTIFY outputChanged)

public:
    explicit VideoSurfaceItem(QQuickItem *parent = nullptr);
    ~VideoSurfaceItem() override;
    VideoSurfaceItem(const VideoSurfaceItem &) = delete;
    VideoSurfaceItem &operator=(const VideoSurfaceItem &) = delete;

    [[nodiscard]] QObject *player() const { return m_player; }
    void setPlayer(QObject *player);
    [[nodiscard]] QObject *output() const { return m_output; }
    void setOutput(QObject *output);

Q_SIGNALS:
    void playerChanged();
    void outputChanged();

private:
    void attach();
    // Takes the output off the player, when the player still draws into it.
    void detach(QObject *player);

    QPointer<QObject> m_player;
    QPointer<QObject> m_output;
};

} // namespace velto::ui
