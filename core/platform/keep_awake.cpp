/*
 * Asks the desktop over D-Bus to hold off its screen saver, behind one process-wide object that
 * tests can swap; on Windows the built-in object does nothing. The Linux side keeps the wanted
 * state apart from the state the service has confirmed. setOn records the wish and sends a message
 * only if no reply is outstanding, and the reply handler settles any difference once the cookie is
 * known.
 */
#include "core/platform/keep_awake.h"

#include <QCoreApplication>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#include <atomic>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

#ifndef Q_OS_WIN
// org.freedesktop.ScreenSaver on the session bus. The cookie of an inhibition arrives
// asynchronously; a release asked for before it arrived is carried out when it does.
class ScreenSaverKeepAwake final : public KeepAwake
{
public:
    void setOn(bool on) override
    {
        if (on == m_wanted)
            return;
        m_wanted = on;
        // While a reply is outstanding neither branch runs, since there is no cookie yet. On, off,
        // on in quick succession therefore sends a single Inhibit, and the handler keeps its
        // cookie because m_wanted is true again by then.
        if (on && !m_pending && !m_cookie)
            inhibit();
        else if (!on && m_cookie)
            uninhibit();
    }

private:
    static QDBusMessage message(const QString &method)
    {
        return QDBusMessage::createMethodCall(u"org.freedesktop.ScreenSaver"_s,
                                              u"/org/freedesktop/ScreenSaver"_s,
                                              u"org.freedesktop.ScreenSaver"_s, method);
    }

    void inhibit()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusMessage call = message(u"Inhibit"_s);
        call << QCoreApplication::applicationName() << u"Panggilan sedang berlangsung"_s;
        m_pending = true;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [this](QDBusPendingCallWatcher *w) {
                             // The watcher has no parent, so the handler has to free it, and not
                             // at once because it is still emitting finished.
                             w->deleteLater();
                             m_pending = false;
                             const QDBusPendingReply<uint> reply = *w;
                             // An error leaves m_cookie empty: a later off sends nothing, and the
                             // on after that asks again.
                             if (reply.isError())
                                 return; // no screen saver service: nothing to keep awake
                             m_cookie = reply.value();
                             if (!m_wanted)
                                 uninhibit();
                         });
    }

    void uninhibit()
    {
        QDBusMessage call = message(u"UnInhibit"_s);
        call << *m_cookie;
        // Cleared without waiting for the reply, so that a following setOn(true) finds no cookie
        // and requests a new one.
        m_cookie.reset();
        QDBusConnection::sessionBus().asyncCall(call);
    }

    bool m_wanted = false;
    bool m_pending = false;
    std::optional<uint> m_cookie;
};
#else
class NoKeepAwake final : public KeepAwake
{
public:
    void setOn(bool) override {}
};
#endif

// Borrowed, never deleted here. Whoever installs an object clears the pointer before destroying
// it.
std::atomic<KeepAwake *> g_keepAwakeOverride{nullptr};

} // namespace

KeepAwake &KeepAwake::instance()
{
    if (KeepAwake *over = g_keepAwakeOverride.load())
        return *over;
#ifndef Q_OS_WIN
    // Built by the first call that finds no override; building it does not touch the bus.
    static ScreenSaverKeepAwake system;
#else
    static NoKeepAwake system;
#endif
    return system;
}

void KeepAwake::setInstance(KeepAwake *keepAwake)
{
    g_keepAwakeOverride.store(keepAwake);
}

} // namespace velto::core
