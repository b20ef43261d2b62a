#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>

class QPainter;

namespace velto::ui {

// A painted item whose frames are painted away from the window's and the render thread: each
// frame is drawn into an image by a task of Qt's global pool (where the raster engine paints a
// large fill alone instead of splitting it and waiting for the pool), and the item only puts the
// finished image on screen. While one frame is being painted a new request is not queued behind
// it: the item paints the newest inputs once that frame is done, so at most one frame is in
// flight and the last one asked for is always shown. A finished frame goes on screen only once the
// window has shown the last one these items gave it: asked for while the render thread still
// renders, a frame would hold the window's thread until that one is done.
class PooledPaintItem : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Paints one frame of the given size in logical pixels; runs on a pool thread, so it owns
    // everything it draws from (capture by copy).
    using Frame = std::function<void(QPainter &, QSizeF)>;

    explicit PooledPaintItem(QQuickItem *parent = nullptr);
    ~PooledPaintItem() override;

    // Frames asked for and frames painted and shown so far (for tests and benchmarks).
    [[nodiscard]] int framesAsked() const { return m_framesAsked; }
    [[nodiscard]] int framesShown() const { return m_framesShown; }
    // Whether a frame is being painted now.
    [[nodiscard]] bool painting() const { return m_inFlight; }

protected:
    // The frame for the item's present inputs, or an empty function when there is nothing to draw.
    [[nodiscard]] virtual Frame frame() const = 0;
    // Asks for a new frame of the present inputs.
    void requestFrame();
    // With a clock of its own, the item shows a finished frame at its next tick (presentReady),
    // so that items that tick together reach the screen in one window frame; otherwise as soon
    // as the frame is done.
    void setPresentsOnTick(bool on) { m_presentsOnTick = on; }
    void presentReady();

    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void start();
    void finished(QImage image, quint64 generation);

    // Shared with the pool task, which outlives the item when the item goes first.
    struct Life;
    // One per window: whether the frame these items last asked of the window is still being
    // rendered, and the items whose frames wait for it.
    struct WindowGate;
    std::shared_ptr<Life> m_life;
    QImage m_ready;
    bool m_haveNew = false;
    bool m_waiting = false;
    bool m_presentsOnTick = false;
    bool m_inFlight = false;
    bool m_stale = false;
    quint64 m_generation = 0;
    int m_framesAsked = 0;
    int m_framesShown = 0;
};

} // namespace velto::ui
