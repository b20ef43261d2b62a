#include "core/memory_trim.h"

#include "core/clock.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRunnable>
#include <QWindow>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velto::core {

namespace {

Q_LOGGING_CATEGORY(lcTrim, "velto.memory", QtInfoMsg)

void returnHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

MemoryTrim::MemoryTrim(QWindow *window, std::chrono::milliseconds idleDelay,
                       std::function<void()> trim, std::function<void()> release)
    : m_window(window), m_idleDelay(idleDelay), m_trim(trim ? std::move(trim) : returnHeap),
      m_release(std::move(release)), m_timer(Clock::instance().createTimer()),
      m_settle(Clock::instance().createTimer())
{
    if (!m_release)
        m_release = [this] { releaseCaches(); };
    connect(m_timer.get(), &ClockTimer::timeout, this, &MemoryTrim::check);
    connect(m_settle.get(), &ClockTimer::timeout, this, [this] { m_trim(); });
    if (window) {
        window->installEventFilter(this);
        // Emitted on the render thread with a threaded render loop: queued to this object.
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            connect(quick, &QQuickWindow::frameSwapped, this, &MemoryTrim::noteFrame);
    }
    noteInput();
}

MemoryTrim::~MemoryTrim() = default;

void MemoryTrim::attach(QWindow *window)
{
    if (!window || !supported())
        return;
#if defined(__GLIBC__)
    // Setting the bound also stops glibc from moving it (and the trim bound with it).
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    // The window owns it, so that it goes with the window.
    (new MemoryTrim(window))->setParent(window);
}

bool MemoryTrim::supported()
{
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

bool MemoryTrim::eventFilter(QObject *watched, QEvent *event)
{
    if (isInput(event->type()))
        noteInput();
    return QObject::eventFilter(watched, event);
}

void MemoryTrim::noteInput()
{
    m_lastInputMs = Clock::instance().monotonicMs();
    // A late trim still due belongs to the rest that has just ended.
    if (m_trims != 0)
        m_timer->stop();
    m_trims = 0;
    arm();
}

void MemoryTrim::noteFrame()
{
    m_lastFrameMs = Clock::instance().monotonicMs();
    if (m_trims == 0)
        arm();
}

void MemoryTrim::arm()
{
    // The timer is not restarted on every event: when it fires early it waits out the rest.
    if (!m_timer->isActive())
        m_timer->start(m_idleDelay);
}

void MemoryTrim::check()
{
    const qint64 now = Clock::instance().monotonicMs();
    const qint64 quiet = std::min(kFrameQuiet, m_idleDelay).count();
    const qint64 lateRest = std::max(kLateDelay, m_idleDelay).count();
    const qint64 rest = m_trims == 0 ? m_idleDelay.count() : lateRest;
    const qint64 wait = std::max(rest - (now - m_lastInputMs), quiet - (now - m_lastFrameMs));
    if (wait > 0) {
        m_timer->start(std::chrono::milliseconds(wait));
        return;
    }
    if (++m_trims == 1) {
        // Said in the log: the release draws a frame of its own, which a count of what a page
        // draws must tell apart.
        qCDebug(lcTrim) << "caches released";
        m_release();
        m_settle->start(kReleaseSettle);
        // The late trim comes after the rest's own has returned the heap.
        m_timer->start(std::chrono::milliseconds(
            std::max(lateRest - (now - m_lastInputMs), kReleaseSettle.count() + quiet)));
    } else {
        // The caches went at the rest's trim: what has been freed since is heap alone.
        m_trim();
    }
}

void MemoryTrim::releaseCaches()
{
    auto *quick = qobject_cast<QQuickWindow *>(m_window.data());
    if (!quick)
        return;
    if (QQmlEngine *engine = qmlEngine(quick)) {
        engine->collectGarbage();
        engine->trimComponentCache();
    }
    // The scene graph's cached resources and the pictures that no image shows any more.
    quick->releaseResources();
    // The scene graph's renderer keeps every batch it has drawn, with its vertex and index
    // buffers, for reuse until it is destroyed: the largest screen of the day keeps its share
    // after it has closed (about 7 MB in the software GL driver after a conversation with photos).
    // It goes after one more frame has been shown, on the render thread; the next change makes a
    // new one from the scene that shows then, and the window stays as it was drawn meanwhile.
    if (quick->isSceneGraphInitialized() && quick->isExposed()) {
        const QPointer<QQuickWindow> target(quick);
        quick->scheduleRenderJob(QRunnable::create([target] {
                                     if (target)
                                         QMetaObject::invokeMethod(target, "cleanupSceneGraph",
                                                                   Qt::DirectConnection);
                                 }),
                                 QQuickWindow::AfterSwapStage);
        quick->update();
    }
}

} // namespace velto::core
