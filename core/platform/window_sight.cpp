/*
 * Reduces the main window's visibility, minimised state, exposure and covering to one flag. Window
 * signals, expose events and the platform's cover watch each lead to update(), which emits
 * seenChanged() only when the combined result differs from the last one.
 */
#include "core/platform/window_sight.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QWindow>

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcSight, "velto.window.sight", QtInfoMsg)

} // namespace

WindowSight::WindowSight() = default;

WindowSight::~WindowSight() = default;

WindowSight &WindowSight::instance()
{
    static WindowSight sight;
    return sight;
}

void WindowSight::watch(QWindow *window)
{
    if (window == m_window)
        return;
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_coverWatch.reset();
    m_window = window;
    m_covered = false;
    if (window) {
        window->installEventFilter(this);
        connect(window, &QWindow::visibleChanged, this, &WindowSight::update);
        connect(window, &QWindow::windowStateChanged, this, &WindowSight::update);
        // Qt clears m_window before it emits destroyed(), so update() then finds no window and
        // reports it as seen.
        connect(window, &QObject::destroyed, this, &WindowSight::update);
        m_exposed = window->isExposed();
        m_coverWatch = makeWindowCoverWatch(window, *this);
        // A window without a platform handle is left for now; its first exposure makes the call in
        // eventFilter().
        if (m_coverWatch && window->handle())
            m_coverWatch->select();
    }
    update();
}

void WindowSight::setCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    update();
}

bool WindowSight::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Expose) {
        // Qt has set the window's exposure before it delivers the event.
        const bool exposed = m_window->isExposed();
        // Acts only on the change from unexposed to exposed, since expose events also arrive while
        // the window stays on screen.
        if (exposed && !m_exposed && m_coverWatch)
            m_coverWatch->select();
        m_exposed = exposed;
        update();
    }
    return QObject::eventFilter(watched, event);
}

void WindowSight::update()
{
    bool seen = true;
    if (m_window)
        seen = m_window->isVisible() && !m_window->windowStates().testFlag(Qt::WindowMinimized) &&
               m_exposed && !m_covered;
    if (seen == m_seen)
        return;
    m_seen = seen;
    qCDebug(lcSight) << "main window seen:" << seen << (m_covered ? "(covered)" : "");
    Q_EMIT seenChanged();
}

} // namespace velto::core

#include "moc_window_sight.cpp"
