/*
 * Wraps the program's main QWindow: operations change the window, and what happens to it comes
 * back through one listener and lifecycleChanged. setWindow() hooks a window up; from then on its
 * signals and close events reach the lambdas there, onStateChanged(), updateLifecycle() and
 * eventFilter(). The window is held through a QPointer and the listener as a plain pointer,
 * neither of them owned. The test double at the end records calls and flags without touching a
 * window.
 */
#include "core/platform/desktop_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QtDesktopWindow::QtDesktopWindow(QObject *parent) : QObject(parent)
{
    // Needs the QGuiApplication to exist by now: without one the cast gives null, and only the
    // window's own signals drive updateLifecycle().
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &QtDesktopWindow::updateLifecycle);
}

void QtDesktopWindow::updateLifecycle()
{
    Qt::ApplicationState state = QGuiApplication::applicationState();
    // The window overrides the application: while the application is active, minimising gives
    // Hidden and restoring gives Active again.
    if (m_window && (!m_window->isVisible() || m_window->windowStates() & Qt::WindowMinimized))
        state = Qt::ApplicationHidden;
    if (state == m_lifecycle)
        return;
    // Stored before the signal, so a slot that reads lifecycle() gets the new value.
    m_lifecycle = state;
    Q_EMIT lifecycleChanged(state);
}

QtDesktopWindow::~QtDesktopWindow() = default;

QtDesktopWindow &QtDesktopWindow::instance()
{
    static QtDesktopWindow window;
    return window;
}

QWindow *QtDesktopWindow::window() const
{
    return m_window;
}

void QtDesktopWindow::setWindow(QWindow *window)
{
    // The old window is unhooked first, or its signals would keep reaching the listener with the
    // new window's state.
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (!window)
        return;
    // The baseline for onStateChanged(): a window already minimised when it is set raises no
    // onWindowMinimize.
    m_state = window->windowStates();
    window->installEventFilter(this);
    connect(window, &QWindow::activeChanged, this, [this] {
        if (!m_listener || !m_window)
            return;
        if (m_window->isActive())
            m_listener->onWindowFocus();
        else
            m_listener->onWindowBlur();
    });
    connect(window, &QWindow::windowStateChanged, this, [this] {
        // The listener hears of a minimise or restore before lifecycleChanged goes out.
        onStateChanged(m_window->windowStates());
        updateLifecycle();
    });
    connect(window, &QWindow::visibleChanged, this, &QtDesktopWindow::updateLifecycle);
}

void QtDesktopWindow::onStateChanged(Qt::WindowStates state)
{
    // Exchanged even without a listener, so one set later gets changes measured from the current
    // state.
    const Qt::WindowStates before = std::exchange(m_state, state);
    if (!m_listener)
        return;
    const bool wasMinimized = before.testFlag(Qt::WindowMinimized);
    const bool minimized = state.testFlag(Qt::WindowMinimized);
    if (!wasMinimized && minimized)
        m_listener->onWindowMinimize();
    else if (wasMinimized && !minimized)
        m_listener->onWindowRestore();
    // Judged apart from the minimise pair: going from FullScreen to FullScreen|Minimized raises
    // onWindowMinimize alone.
    const bool wasFull = before.testFlag(Qt::WindowFullScreen);
    const bool full = state.testFlag(Qt::WindowFullScreen);
    if (!wasFull && full)
        m_listener->onWindowEnterFullScreen();
    else if (wasFull && !full)
        m_listener->onWindowLeaveFullScreen();
}

bool QtDesktopWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && m_preventClose) {
        // Events start out accepted, so ignoring this one is what refuses the close; returning
        // true keeps the window from handling it. Both happen with no listener too.
        event->ignore();
        if (m_listener)
            m_listener->onWindowClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void QtDesktopWindow::hide()
{
    if (m_window)
        m_window->hide();
}

void QtDesktopWindow::show()
{
    // QWindow::show() applies the platform's default state, which could undo maximised or full
    // screen on a visible window.
    if (m_window && !m_window->isVisible())
        m_window->show();
}

void QtDesktopWindow::focus()
{
    if (!m_window)
        return;
    m_window->raise();
    m_window->requestActivate();
}

void QtDesktopWindow::restore()
{
    // Clears one flag only: Maximized|Minimized becomes Maximized, so the window comes back
    // maximised.
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
}

bool QtDesktopWindow::isMinimized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMinimized);
}

bool QtDesktopWindow::isMaximized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

void QtDesktopWindow::maximize()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() | Qt::WindowMaximized);
}

void QtDesktopWindow::unmaximize()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized);
}

bool QtDesktopWindow::isFullScreen() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

void QtDesktopWindow::setFullScreen(bool on)
{
    if (!m_window)
        return;
    const Qt::WindowStates states = m_window->windowStates();
    m_window->setWindowStates(on ? states | Qt::WindowFullScreen : states & ~Qt::WindowFullScreen);
}

void QtDesktopWindow::destroy()
{
    // Must precede close(), or eventFilter() would swallow the close event. Prevent-close then
    // stays off until it is set again.
    m_preventClose = false;
    if (m_window)
        m_window->close();
}

void FakeDesktopWindow::hide()
{
    calls.emplace_back(u"hide"_s);
    shown = false;
}

void FakeDesktopWindow::show()
{
    // Recorded even when already shown, where QtDesktopWindow skips the call.
    calls.emplace_back(u"show"_s);
    shown = true;
}

void FakeDesktopWindow::focus()
{
    calls.emplace_back(u"focus"_s);
}

void FakeDesktopWindow::restore()
{
    calls.emplace_back(u"restore"_s);
    minimized = false;
}

void FakeDesktopWindow::maximize()
{
    calls.emplace_back(u"maximize"_s);
    maximized = true;
}

void FakeDesktopWindow::unmaximize()
{
    calls.emplace_back(u"unmaximize"_s);
    maximized = false;
}

void FakeDesktopWindow::setFullScreen(bool on)
{
    calls.emplace_back(on ? u"fullscreen:on"_s : u"fullscreen:off"_s);
    fullScreen = on;
}

void FakeDesktopWindow::destroy()
{
    calls.emplace_back(u"destroy"_s);
    destroyed = true;
}

} // namespace velto::core

#include "moc_desktop_window.cpp"
