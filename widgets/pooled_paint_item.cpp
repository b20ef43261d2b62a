/*
 * Paints an item's frames on Qt's global thread pool and hands the finished images to the scene
 * graph. requestFrame() leads to start(), whose task paints an image and queues finished() back to
 * the application's thread; presentReady() then schedules the update in which updatePaintNode()
 * uploads the image. The item's flags change on its own thread, and the pool task touches only its
 * captured copies. A gate shared by the items of a window holds finished images back while that
 * window's previous frame is still being rendered.
 */
#include "widgets/pooled_paint_item.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <vector>

#include <cmath>

namespace velto::ui {

// The pool task only carries this pointer along; it is read in the queued call and cleared by the
// destructor, both on the item's thread, so it needs no lock.
struct PooledPaintItem::Life
{
    QPointer<PooledPaintItem> item;
};

struct PooledPaintItem::WindowGate : QObject
{
    // A frame not shown by then (a window that stopped rendering) holds nothing back any longer.
    static constexpr int kLongestMs = 100;
    // The gate is a child of its window, found again by this name and deleted with the window.
    static inline const QString kName = QStringLiteral("velto-frame-gate");

    explicit WindowGate(QQuickWindow *window) : QObject(window)
    {
        setObjectName(kName);
        // Every frame given before the window starts its next frame goes into that frame; from
        // then on, until the render thread has shown it, frames wait.
        connect(window, &QQuickWindow::afterAnimating, this, [this] {
            // Only a frame that carries an image from these items makes the gate busy; other
            // window frames pass without holding anything back.
            if (m_asked) {
                m_asked = false;
                m_pending = true;
                m_since.start();
            }
        });
        // Emitted on the render thread; delivered to this object's thread, the window's.
        connect(window, &QQuickWindow::frameSwapped, this, [this] { release(); });
        m_flush.setSingleShot(true);
        m_flush.setInterval(kLongestMs);
        connect(&m_flush, &QTimer::timeout, this, [this] { release(); });
    }

    static WindowGate *of(QQuickWindow *window)
    {
        // A window that is not exposed may render nothing, so there would be no swap to wait for;
        // without a gate the caller presents at once.
        if (!window || !window->isExposed())
            return nullptr;
        // WindowGate has no Q_OBJECT macro, so the search is for a plain QObject and the type is
        // settled by dynamic_cast.
        auto *gate = dynamic_cast<WindowGate *>(
            window->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
        return gate ? gate : new WindowGate(window);
    }

    [[nodiscard]] bool busy() const { return m_pending && m_since.elapsed() < kLongestMs; }
    void asked() { m_asked = true; }
    void wait(PooledPaintItem *item)
    {
        if (std::find(m_waiting.begin(), m_waiting.end(), item) == m_waiting.end())
            m_waiting.emplace_back(item);
        // The timer covers the case where no swap arrives: the waiting items are then released
        // after 100 ms.
        if (!m_flush.isActive())
            m_flush.start();
    }
    void release()
    {
        m_pending = false;
        m_flush.stop();
        // The list is moved out first because presentReady() may call wait() and add to m_waiting
        // during the loop. Presenting sets only m_asked, not m_pending, so one waiting item does
        // not block the next and all can share a window frame.
        const std::vector<QPointer<PooledPaintItem>> waiting = std::move(m_waiting);
        m_waiting.clear();
        for (const QPointer<PooledPaintItem> &item : waiting) {
            if (item)
                item->presentReady();
        }
    }

private:
    bool m_asked = false;
    bool m_pending = false;
    QElapsedTimer m_since;
    QTimer m_flush;
    std::vector<QPointer<PooledPaintItem>> m_waiting;
};

PooledPaintItem::PooledPaintItem(QQuickItem *parent)
    : QQuickItem(parent), m_life(std::make_shared<Life>())
{
    m_life->item = this;
    setFlag(ItemHasContents);
}

PooledPaintItem::~PooledPaintItem()
{
    m_life->item = nullptr;
}

void PooledPaintItem::requestFrame()
{
    ++m_framesAsked;
    // Requests during painting collapse into one flag: if three arrive and the first is still
    // being painted, the other two lead to a single further frame, with the inputs of that later
    // moment.
    if (m_inFlight) {
        m_stale = true;
        return;
    }
    start();
}

void PooledPaintItem::start()
{
    m_stale = false;
    const QSizeF logical = size();
    const QQuickWindow *win = window();
    if (logical.isEmpty() || !win || !isVisible())
        return;
    // frame() runs here, on the item's thread, so it can read the item's inputs; only the function
    // it returns goes to the pool.
    Frame paint = frame();
    if (!paint) {
        // Nothing to draw: the last frame goes too.
        m_ready = QImage();
        m_haveNew = true;
        ++m_generation;
        update();
        return;
    }
    const double dpr = win->effectiveDevicePixelRatio();
    // Rounded up so the image covers the whole item: 100.5 by 40 at a ratio of 1.5 gives 151 by 60
    // pixels.
    const QSize pixels(static_cast<int>(std::ceil(logical.width() * dpr)),
                       static_cast<int>(std::ceil(logical.height() * dpr)));
    m_inFlight = true;
    const quint64 generation = ++m_generation;
    QThreadPool::globalInstance()->start(
        [life = m_life, paint = std::move(paint), logical, pixels, dpr, generation] {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            {
                // The inner block ends the painter before the image is moved away.
                QPainter p(&image);
                paint(p, logical);
            }
            // Queued to the item's thread; dropped there when the item is gone.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [life, image = std::move(image), generation]() mutable {
                    if (PooledPaintItem *item = life->item)
                        item->finished(std::move(image), generation);
                },
                Qt::QueuedConnection);
        });
}

void PooledPaintItem::finished(QImage image, quint64 generation)
{
    m_inFlight = false;
    if (generation == m_generation) {
        m_ready = std::move(image);
        m_waiting = true;
        if (!m_presentsOnTick)
            presentReady();
    }
    // Inputs changed while this frame was painted, so the newest ones are painted now.
    if (m_stale)
        start();
}

void PooledPaintItem::presentReady()
{
    if (!m_waiting)
        return;
    WindowGate *gate = WindowGate::of(window());
    if (gate && gate->busy()) {
        gate->wait(this);
        return;
    }
    m_waiting = false;
    m_haveNew = true;
    ++m_framesShown;
    update();
    if (gate)
        gate->asked();
}

QSGNode *PooledPaintItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    // A null image with m_haveNew set means the item was cleared, so its node goes; a null image
    // without it means nothing has been painted yet.
    if (m_ready.isNull() && m_haveNew) {
        m_haveNew = false;
        delete node;
        return nullptr;
    }
    if (m_ready.isNull())
        return node;
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // Other updates reuse the texture. A newly created node has none, so it gets the last image
    // even when no new frame is ready.
    if (m_haveNew || !node->texture()) {
        m_haveNew = false;
        node->setTexture(window()->createTextureFromImage(m_ready));
    }
    const double dpr = m_ready.devicePixelRatio();
    // Sized from the image and not the item, so pixels are not stretched: 151 pixels at 1.5 span
    // about 100.67 units.
    node->setRect(QRectF(QPointF(0, 0), QSizeF(m_ready.size()) / dpr));
    return node;
}

void PooledPaintItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the image, which is drawn in the item's own coordinates.
    if (newGeometry.size() != oldGeometry.size())
        requestFrame();
}

void PooledPaintItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A frame asked for while hidden or off a window was not painted: paint it on showing.
    if ((change == ItemVisibleHasChanged && value.boolValue) ||
        (change == ItemSceneChange && value.window))
        requestFrame();
}

} // namespace velto::ui

#include "moc_pooled_paint_item.cpp"
