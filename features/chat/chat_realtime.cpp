/*
 * Keeps one WebSocket to the chat server open while the app is in the foreground or a call is
 * active, and emits timed "poll" events while it has to do without. connectSocket() asks the API
 * for a ticket and opens the address in it; on failure failed() chooses between the backoff ladder
 * and a slow polling-only mode. Incoming frames pass through handleFrame(), which updates the
 * online set and emits eventReceived. stop() and pause() raise m_generation, by which a connect
 * suspended in a wait learns on resuming that it is out of date.
 */
#include "features/chat/chat_realtime.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/network_status.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_realtime_frame.h"

#include <QHostAddress>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <coroutine>
#include <exception>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

constexpr auto kUnavailable = u"Realtime belum tersedia.";

// Read by isAcceptableAddress(); even when set, it opens plain sockets to loopback addresses
// alone.
bool g_plainSocketsAllowed = false;

// Wakes the connecting coroutine once, from the event loop, when the handshake completes,
// fails, or takes too long.
class HandshakeWaiter final : public QObject
{
public:
    explicit HandshakeWaiter(QWebSocket *socket) : m_timer(core::Clock::instance().createTimer())
    {
        connect(socket, &QWebSocket::connected, this, [this] { finish(true); });
        connect(socket, &QWebSocket::disconnected, this, [this] { finish(false); });
        connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [this] { finish(false); });
        connect(socket, &QObject::destroyed, this, [this] { finish(false); });
        connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { finish(false); });
        m_timer->start(ChatRealtime::kHandshakeTimeout);
    }

    auto operator co_await()
    {
        struct Awaiter
        {
            HandshakeWaiter &waiter;
            // An outcome that came before the co_await is taken without suspending, since finish()
            // had no handle to resume then.
            bool await_ready() const noexcept { return waiter.m_done; }
            void await_suspend(std::coroutine_handle<> handle) noexcept
            {
                waiter.m_handle = handle;
            }
            bool await_resume() const noexcept { return waiter.m_ok; }
        };
        return Awaiter{*this};
    }

private:
    // The first outcome wins, so an error followed by a disconnect resumes the coroutine once. The
    // resume goes through the event loop because the waiter lives in the coroutine's frame:
    // resumed inside the signal, the coroutine would destroy it while the socket is still
    // emitting.
    void finish(bool ok)
    {
        if (m_done)
            return;
        m_done = true;
        m_ok = ok;
        m_timer->stop();
        if (m_handle) {
            QTimer::singleShot(0, this, [handle = m_handle] { handle.resume(); });
        }
    }

    std::unique_ptr<core::ClockTimer> m_timer;
    std::coroutine_handle<> m_handle;
    bool m_done = false;
    bool m_ok = false;
};

} // namespace

ChatRealtime::ChatRealtime(ChatApi &api, QObject *parent) : QObject(parent), m_api(api) {}

ChatRealtime::~ChatRealtime()
{
    dropSocket();
}

ChatRealtime &ChatRealtime::instance()
{
    static ChatRealtime realtime(ChatApi::instance());
    return realtime;
}

void ChatRealtime::setPlainSocketsAllowed(bool allowed)
{
    g_plainSocketsAllowed = allowed;
}

bool ChatRealtime::isAcceptableAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"wss"_s)
        return true;
    if (url.scheme() != u"ws"_s)
        return false;
    const bool allowed =
        g_plainSocketsAllowed || qEnvironmentVariable("VELTO_CHAT_PLAIN_WS") == u"1"_s;
    return allowed && QHostAddress(url.host()).isLoopback();
}

void ChatRealtime::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    Q_EMIT connectedChanged();
}

void ChatRealtime::setPolling(bool polling)
{
    if (m_polling == polling)
        return;
    m_polling = polling;
    Q_EMIT pollingChanged();
}

// Creates the timer at first use. The method is connected at that moment alone, so a slot has to
// be passed with the same method each time.
core::ClockTimer &ChatRealtime::timer(std::unique_ptr<core::ClockTimer> &slot,
                                      void (ChatRealtime::*fire)())
{
    if (!slot) {
        slot = core::Clock::instance().createTimer();
        connect(slot.get(), &core::ClockTimer::timeout, this, fire);
    }
    return *slot;
}

bool ChatRealtime::shouldRun() const
{
    return core::AppForeground::instance().isForeground() || CallCoordinator::instance().isActive();
}

QCoro::Task<> ChatRealtime::start()
{
    if (m_started)
        co_return;
    m_started = true;
    // Bound before the test below: a client started in the background stays paused until
    // onVisibility() hears of a change and resumes it.
    bindLifecycle();
    if (!shouldRun()) {
        m_paused = true;
        co_return;
    }
    co_await connectSocket();
}

QCoro::Task<> ChatRealtime::stop()
{
    // A connect still waiting for its ticket or handshake is abandoned.
    ++m_generation;
    // The abandoned connect returns without touching this flag, so it is cleared here; left set,
    // it would keep the next start() from connecting.
    m_connecting = false;
    m_started = false;
    m_paused = false;
    m_oversizedCloses = 0;
    for (const auto *slot : {&m_pauseTimer, &m_reconnectTimer, &m_pollTimer}) {
        if (*slot)
            (*slot)->stop();
    }
    dropSocket();
    m_online.clear();
    setConnected(false);
    setPolling(false);
    co_return;
}

// The order matters: disconnecting before close() keeps the socket's closing signals from reaching
// onClosed() as a new drop. deleteLater() is needed because this can run inside a slot called by
// the socket itself.
void ChatRealtime::dropSocket()
{
    if (!m_socket)
        return;
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
}

QCoro::Task<> ChatRealtime::connectSocket()
{
    if (!m_started || m_paused || m_connecting || m_socket)
        co_return;
    if (!m_api.client().hasSession())
        co_return;
    if (m_pollingOnly) {
        startPolling();
        co_return;
    }
    m_connecting = true;
    // The ticket request and the handshake outlive a stop() and even this object: each wait is
    // followed by a check that the client still exists and was not stopped meanwhile, so a late
    // answer neither touches freed memory nor revives a stopped client.
    const QPointer<ChatRealtime> self(this);
    const quint64 generation = m_generation;
    // The handlers merely record the failure. Acting on it waits until the checks after the try
    // have shown that this object exists and the attempt is still current.
    std::optional<int> failure;
    QPointer<QWebSocket> socket;
    try {
        const Json ticket = co_await m_api.wsTicket();
        if (!self || generation != self->m_generation)
            co_return;
        const auto enabled = ticket.find("enabled");
        const auto url = ticket.find("url");
        if (enabled == ticket.end() || !enabled->is_boolean() || !enabled->get<bool>() ||
            url == ticket.end() || !url->is_string()) {
            // A reply without a usable "enabled" or "url" is treated like a 404, which failed()
            // turns into polling-only mode.
            throw core::ApiException(404, QString::fromUtf16(kUnavailable));
        }
        const QString address = QString::fromStdString(url->get<std::string>());
        if (!isAcceptableAddress(address)) {
            qCWarning(lcChat) << "realtime: the ticket's address is not a secure socket";
            throw core::ApiException(404, QString::fromUtf16(kUnavailable));
        }
        socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        socket->setMaxAllowedIncomingFrameSize(kMaxIncomingFrameBytes);
        socket->setMaxAllowedIncomingMessageSize(kMaxIncomingMessageBytes);
        // Built before open(), so that its connections and time limit are in place when the
        // handshake starts.
        HandshakeWaiter waiter(socket);
        socket->open(QUrl(address));
        const bool opened = co_await waiter;
        if (!opened)
            throw core::ApiException(0, QString::fromUtf16(core::ApiText::kNoConnection));
    } catch (const core::ApiException &e) {
        failure = e.status();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "realtime: connecting failed:" << e.what();
        failure = 0;
    }
    if (!self)
        co_return; // the socket was a child of this object and is gone with it
    // An outdated attempt cleans up its own socket and leaves the members alone, since
    // m_connecting may already belong to a newer attempt.
    if (generation != m_generation) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
        co_return;
    }
    m_connecting = false;
    if (failure) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
        if (m_started && !m_paused)
            failed(*failure);
        co_return;
    }
    if (!m_started || m_paused) {
        socket->abort();
        socket->deleteLater();
        co_return;
    }
    m_socket = socket;
    m_attempt = 0;
    setConnected(true);
    stopPolling();
    // The handlers pass this pointer on so that onClosed() can compare it with m_socket. One drop
    // can raise several of these signals; after the first, m_socket is null and the rest are
    // ignored.
    QWebSocket *const open = socket;
    connect(open, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { handleFrame(text.toUtf8()); });
    connect(open, &QWebSocket::binaryMessageReceived, this, &ChatRealtime::handleFrame);
    connect(open, &QWebSocket::disconnected, this, [this, open] { onClosed(open); });
    // A close the socket starts itself (a message over the limit) counts as a drop at once,
    // without waiting for the server to answer the close.
    connect(open, &QWebSocket::aboutToClose, this, [this, open] { onClosed(open); });
    connect(open, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, open] { onClosed(open); });
    m_online.clear();
    try {
        const QSet<QString> online = co_await m_api.presence();
        if (!self || generation != self->m_generation)
            co_return;
        // Merged instead of assigned, because presence frames handled during the request may
        // already have added users.
        m_online.unite(online);
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "realtime: presence failed:" << e.what();
    }
}

// For example, 404 leads to polling-only mode, while 0 (no connection) and 503 lead to the next
// step of the ladder.
void ChatRealtime::failed(int status)
{
    if (status == 404 || status == 502) {
        m_pollingOnly = true;
        startPolling();
    } else {
        scheduleReconnect();
    }
}

void ChatRealtime::scheduleReconnect()
{
    if (m_paused)
        return;
    m_slowRetry = false;
    timer(m_reconnectTimer, &ChatRealtime::reconnectFired).start(core::backoffDelay(m_attempt));
    ++m_attempt;
    startPolling();
}

// Can be called repeatedly: running timers are not restarted. In polling-only mode it also arms
// the slow retry, which is the way back to a socket, as connectSocket() asks for no ticket in that
// mode.
void ChatRealtime::startPolling()
{
    if (m_paused)
        return;
    if (m_pollingOnly && !(m_reconnectTimer && m_reconnectTimer->isActive())) {
        m_slowRetry = true;
        timer(m_reconnectTimer, &ChatRealtime::reconnectFired).start(kPollingOnlyRetry);
    }
    if (m_pollTimer && m_pollTimer->isActive())
        return;
    setPolling(true);
    timer(m_pollTimer, &ChatRealtime::pollFired).start(kPollInterval, true);
}

void ChatRealtime::stopPolling()
{
    if (m_pollTimer)
        m_pollTimer->stop();
    setPolling(false);
}

void ChatRealtime::reconnectFired()
{
    // Only the slow retry leaves polling-only mode: the next ticket may say yes.
    if (m_slowRetry)
        m_pollingOnly = false;
    m_slowRetry = false;
    core::detach(connectSocket(), lcChat(), "realtime connect");
}

void ChatRealtime::pollFired()
{
    Q_EMIT eventReceived(Json{{"event", "poll"}});
}

// The close code is read before dropSocket() lets go of the socket. A successful connect resets
// m_attempt to 0, so oversized closes have their own counter: three in a row give attempts 0, 1
// and 2, and a close for another reason sets the counter back to 0.
void ChatRealtime::onClosed(QWebSocket *socket)
{
    if (socket != m_socket)
        return;
    // A server that sends too much each time it is reached would otherwise be reconnected to
    // at the ladder's first step for ever: closes for too much data climb the ladder instead.
    if (socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        m_attempt = m_oversizedCloses++;
    else
        m_oversizedCloses = 0;
    dropSocket();
    setConnected(false);
    if (m_started && !m_paused)
        scheduleReconnect();
}

// Frames are not queued: without an open connection they are dropped.
void ChatRealtime::send(const Json &frame)
{
    if (!m_socket || !m_connected)
        return;
    m_socket->sendTextMessage(QString::fromStdString(frame.dump()));
}

void ChatRealtime::typing(const QString &conversationId, bool active)
{
    send(Json{
        {"type", "typing"}, {"conversationId", conversationId.toStdString()}, {"active", active}});
}

void ChatRealtime::callSignal(const QString &callId, const Json &signal)
{
    send(Json{{"type", "call-signal"}, {"callId", callId.toStdString()}, {"signal", signal}});
}

// The online set is updated before the event goes out, so a screen that reacts to it sees the new
// state. The delivery frame is also sent first, so an exception from a screen cannot hold it back.
void ChatRealtime::handleFrame(const QByteArray &utf8)
{
    const std::optional<RealtimeFrame> frame = readRealtimeFrame(utf8);
    if (!frame)
        return;
    if (frame->presence) {
        if (frame->presence->second)
            m_online.insert(frame->presence->first);
        else
            m_online.remove(frame->presence->first);
    }
    if (frame->delivered)
        send(*frame->delivered);
    // A screen that cannot read what the server sent (a member of another type than it takes)
    // ends with this frame: thrown on out of the socket's signal, it would end the program.
    try {
        Q_EMIT eventReceived(frame->event);
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "realtime: a frame a screen could not read was dropped:" << e.what();
    }
}

void ChatRealtime::bindLifecycle()
{
    // A second binding would call onVisibility() twice per change. The connections outlast stop(),
    // which is why onVisibility() tests m_started.
    if (m_lifecycleBound)
        return;
    m_lifecycleBound = true;
    auto &foreground = core::AppForeground::instance();
    foreground.install();
    connect(&foreground, &core::AppForeground::foregroundChanged, this,
            &ChatRealtime::onVisibility);
    connect(&CallCoordinator::instance(), &CallCoordinator::activeChanged, this,
            &ChatRealtime::onVisibility);
}

void ChatRealtime::onVisibility()
{
    if (!m_started)
        return;
    if (shouldRun()) {
        if (m_pauseTimer)
            m_pauseTimer->stop();
        if (m_paused)
            resume();
    } else if (!m_paused && !(m_pauseTimer && m_pauseTimer->isActive())) {
        // A pause already pending is not restarted, so further changes in the background do not
        // put it off. Returning before kPauseDelay has passed cancels it and keeps the socket.
        timer(m_pauseTimer, &ChatRealtime::pause).start(kPauseDelay);
    }
}

void ChatRealtime::pause()
{
    if (!m_started || shouldRun())
        return;
    // Makes a connect that is still waiting out of date, as in stop(), but m_started stays set so
    // that resume() can follow.
    ++m_generation;
    m_connecting = false;
    m_paused = true;
    if (m_reconnectTimer)
        m_reconnectTimer->stop();
    stopPolling();
    setConnected(false);
    m_online.clear();
    dropSocket();
}

// Connects through the reconnect timer after a short random wait, not directly. The "poll" event
// goes out at once, so screens need not wait for the socket to catch up. If polling-only mode was
// on, m_slowRetry being false keeps it on, and connectSocket() goes back to polling.
void ChatRealtime::resume()
{
    m_paused = false;
    m_attempt = 0;
    m_slowRetry = false;
    timer(m_reconnectTimer, &ChatRealtime::reconnectFired).start(core::resumeJitter());
    Q_EMIT eventReceived(Json{{"event", "poll"}});
}

} // namespace velto::chat

#include "moc_chat_realtime.cpp"
