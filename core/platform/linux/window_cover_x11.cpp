// The covering of a window under X11: the server sends VisibilityNotify to the clients that select
// VisibilityChangeMask on the window, and Qt's X11 platform selects it only on windows that let
// input pass through, so the program selects it on its own window too. Without a compositor the
// server reports a window wholly covered by others (or by the screen locker's) as FullyObscured;
// under a compositor every window counts as unobscured and the word never comes.
#include "core/platform/window_sight.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace velto::core {
namespace {

class X11CoverWatch final : public WindowCoverWatch, public QAbstractNativeEventFilter
{
public:
    X11CoverWatch(xcb_connection_t *connection, QWindow *window, WindowSight &sight)
        : m_connection(connection), m_window(window), m_sight(sight)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11CoverWatch() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    void select() override
    {
        if (!m_window || !m_window->handle())
            return;
        const auto id = static_cast<xcb_window_t>(m_window->winId());
        // The event mask is one per client and window: Qt's events stay selected beside ours.
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, id), nullptr);
        if (!attributes)
            return;
        const uint32_t mask = attributes->your_event_mask;
        std::free(attributes);
        if (mask & XCB_EVENT_MASK_VISIBILITY_CHANGE)
            return;
        const uint32_t selected = mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
        xcb_change_window_attributes(m_connection, id, XCB_CW_EVENT_MASK, &selected);
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !m_window)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_VISIBILITY_NOTIFY)
            return false;
        const auto *visibility = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
        if (!m_window->handle() ||
            visibility->window != static_cast<xcb_window_t>(m_window->winId()))
            return false;
        m_sight.setCovered(visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
        return false;
    }

private:
    xcb_connection_t *m_connection;
    QPointer<QWindow> m_window;
    WindowSight &m_sight;
};

} // namespace

std::unique_ptr<WindowCoverWatch> makeWindowCoverWatch(QWindow *window, WindowSight &sight)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection())
        return nullptr;
    return std::make_unique<X11CoverWatch>(x11->connection(), window, sight);
}

} // namespace velto::core
