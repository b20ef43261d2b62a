/*
 * Keeps one WebSocket to the games server, matches replies to requests and passes room events to
 * the owner's handler. request() connects if needed, sends under a fresh number and waits until
 * onData() sees that number in "re", the time runs out or the connection is lost. A lost
 * connection fails the pending requests and starts reconnect rounds with growing pauses, which
 * also re-join the remembered room. Coroutines and signal handlers share the socket, the pending
 * table and the status, so code after a wait first checks that the session still exists.
 */
#include "features/games/game_session.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/random.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <coroutine>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::games {
namespace {

constexpr auto kTimeoutText = u"Server tidak menjawab. Coba lagi.";
constexpr auto kOfflineText = u"Koneksi terputus. Menyambung ulang…";
constexpr auto kFailedText = u"Permintaan gagal.";
constexpr std::chrono::milliseconds kMaxDelay{15000};

// Works on a copy, so the handler receives only the data while the caller keeps the full message.
// Erasing an absent key does nothing.
Json withoutTypeAndReply(const Json &message)
{
    Json payload = message;
    payload.erase("t");
    payload.erase("re");
    return payload;
}

GameRequestError errorFromReply(const Json &reply)
{
    const Json &room = core::memberOf(reply, "room");
    return GameRequestError(core::memberText(reply, "code", u"error"_s),
                            core::memberText(reply, "message", QString::fromUtf16(kFailedText)),
                            room.is_object() ? std::make_shared<const Json>(room) : nullptr);
}

} // namespace

// A one-shot completion: finished or failed once, waking every coroutine that waits for it on
// a later turn of the event loop (never inside the signal that completed it).
struct GameSession::Waiter
{
    bool done = false;
    Json value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> handles;
    std::unique_ptr<core::ClockTimer> timer;

    void finish(Json result)
    {
        // The first outcome wins. A failing socket may report both an error and a disconnect, and
        // the second must not replace the first result.
        if (done)
            return;
        value = std::move(result);
        settle();
    }
    void fail(std::exception_ptr failure)
    {
        if (done)
            return;
        error = std::move(failure);
        settle();
    }
    void settle()
    {
        // Set before the list is emptied: a coroutine that arrives from now on finds the waiter
        // done and does not suspend, so no handle is added that nobody would resume.
        done = true;
        if (timer)
            timer->stop();
        // Resuming directly would run the woken coroutine inside the caller, where it could delete
        // the session or socket whose signal is still being delivered. Taking the list out first
        // means a handle is resumed only once.
        for (const auto handle : std::exchange(handles, {}))
            QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
    }
};

namespace {

// Awaited only as a named object: GCC 12 destroys the braced temporary of `co_await Await{...}`
// twice, and with it the waiter it holds.
struct Await
{
    // Shared ownership keeps the result alive for the waiting coroutine after the session has
    // taken the waiter out of its own table.
    std::shared_ptr<GameSession::Waiter> waiter;
    [[nodiscard]] bool await_ready() const noexcept { return waiter->done; }
    void await_suspend(std::coroutine_handle<> handle) { waiter->handles.push_back(handle); }
    Json await_resume() const
    {
        if (waiter->error)
            std::rethrow_exception(waiter->error);
        // Returned as a copy, because several coroutines may wait for the same connection attempt.
        return waiter->value;
    }
};

} // namespace

// m_what is built from the member because the parameter has been moved from by then, which
// requires m_message to be declared before m_what.
GameRequestError::GameRequestError(QString code, QString message,
                                   std::shared_ptr<const core::Json> room)
    : m_code(std::move(code)), m_message(std::move(message)), m_room(std::move(room)),
      m_what(m_message.toStdString())
{}

// Opens nothing by itself; the first request() does. A null api means the shared instance, looked
// up at each connection attempt, and a given one must live as long as the session uses it.
GameSession::GameSession(EventHandler onEvent, GamesApi *api, QObject *parent)
    : QObject(parent), m_onEvent(std::move(onEvent)), m_api(api),
      m_pingTimer(core::Clock::instance().createTimer()),
      m_reconnectTimer(core::Clock::instance().createTimer())
{
    connect(m_pingTimer.get(), &core::ClockTimer::timeout, this, [this] {
        send(Json{{"t", "ping"}});
    });
    connect(m_reconnectTimer.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(reconnect(), lcGames(), "room reconnect"); });
}

GameSession::~GameSession()
{
    m_disposed = true;
    if (m_socket) {
        // Detached before the abort, so that the resulting disconnect does not run onClosed() on a
        // half-destroyed session.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

bool GameSession::isConnected() const
{
    // m_socket is set only after the handshake, so a connection still being opened does not count.
    return !m_socket.isNull();
}

std::chrono::milliseconds GameSession::baseDelay(int attempt)
{
    // Attempts 0 to 4 give 800, 1600, 3200, 6400 and 12800 ms; the next doubling would be 25600,
    // above the cap. Returning early also keeps a large attempt count from shifting too far.
    if (attempt >= 5)
        return kMaxDelay;
    return std::min(kMaxDelay, std::chrono::milliseconds(800LL << std::max(attempt, 0)));
}

QCoro::Task<Json> GameSession::request(Json message, std::chrono::milliseconds timeout)
{
    const QPointer<GameSession> self(this);
    co_await ensureConnected();
    if (!self)
        throw GameRequestError(u"offline"_s, QString::fromUtf16(kOfflineText));
    // Numbers are not reused within a session, so a late reply cannot be taken for the answer to a
    // newer request.
    const qint64 id = ++m_sequence;
    auto waiter = std::make_shared<Waiter>();
    m_pending.insert(id, waiter);
    waiter->timer = core::Clock::instance().createTimer();
    // The waiter owns the timer, so a strong pointer in the handler would keep both alive forever.
    // The timer is its own receiver, which lets the timeout still reach the waiting coroutine when
    // the session is gone.
    connect(waiter->timer.get(), &core::ClockTimer::timeout, waiter->timer.get(),
            [self, id, weak = std::weak_ptr<Waiter>(waiter)] {
                const auto pending = weak.lock();
                if (!pending || pending->done)
                    return;
                if (self)
                    self->m_pending.remove(id);
                pending->fail(std::make_exception_ptr(
                    GameRequestError(u"timeout"_s, QString::fromUtf16(kTimeoutText))));
            });
    // The time starts after the connection is up, so connecting does not use it up. It runs before
    // the send, and a message that could not be written therefore still ends in a timeout.
    waiter->timer->start(timeout);
    message["id"] = id;
    send(message);
    Await reply{waiter};
    co_return co_await reply;
}

QCoro::Task<> GameSession::ensureConnected()
{
    if (m_socket && m_status == u"online")
        co_return;
    // Callers that arrive during an attempt share its outcome, so only one socket is opened at a
    // time.
    if (m_connecting) {
        Await attempt{m_connecting};
        co_await attempt;
        co_return;
    }
    const auto attempt = std::make_shared<Waiter>();
    m_connecting = attempt;
    const QPointer<GameSession> self(this);
    std::exception_ptr failure;
    try {
        co_await open();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared on success and failure alike. A finished waiter left here would hand its old result
    // to later callers, and no new attempt would start.
    if (self && self->m_connecting == attempt)
        self->m_connecting.reset();
    if (failure) {
        attempt->fail(failure);
        std::rethrow_exception(failure);
    }
    attempt->finish(Json());
}

QCoro::Task<> GameSession::open()
{
    const QPointer<GameSession> self(this);
    GamesApi &api = m_api ? *m_api : GamesApi::instance();
    const QUrl address = co_await api.wsUrl();
    if (!self || m_disposed)
        co_return;
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // Both limits are needed, since a message may arrive in many frames that are each small
    // enough.
    socket->setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
    socket->setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
    const QPointer<QWebSocket> guard(socket);
    const auto handshake = std::make_shared<Waiter>();
    const auto refused = [handshake] {
        handshake->fail(std::make_exception_ptr(
            core::ApiException(0, QString::fromUtf16(core::ApiText::kNoConnection))));
    };
    connect(socket, &QWebSocket::connected, socket, [handshake] { handshake->finish(Json()); });
    connect(socket, &QWebSocket::disconnected, socket, refused);
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket, refused);
    handshake->timer = core::Clock::instance().createTimer();
    connect(handshake->timer.get(), &core::ClockTimer::timeout, handshake->timer.get(), refused);
    handshake->timer->start(kOpenTimeout);
    // Any other scheme is refused without contacting the address. It fails through the same
    // handshake, so the cleanup below also disposes of the unused socket.
    if (address.scheme() == u"ws" || address.scheme() == u"wss")
        socket->open(address);
    else
        refused();
    std::exception_ptr failure;
    try {
        Await opened{handshake};
        co_await opened;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return; // the socket was this session's child and is gone with it
    // The handshake handlers have the socket itself as receiver, so this one call removes them
    // before the lasting handlers are connected.
    if (guard)
        guard->disconnect(socket);
    // A session disposed during the handshake discards the new socket and ends quietly; a failure
    // is passed on only while the session is still in use.
    if (m_disposed || failure) {
        if (guard) {
            guard->abort();
            guard->deleteLater();
        }
        if (failure && !m_disposed)
            std::rethrow_exception(failure);
        co_return;
    }
    if (!guard)
        throw core::ApiException(0, QString::fromUtf16(core::ApiText::kNoConnection));
    m_socket = socket;
    // The next loss starts again with the shortest pause.
    m_attempts = 0;
    connect(socket, &QWebSocket::textMessageReceived, this, &GameSession::onData);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { onClosed(socket); });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, socket] { onClosed(socket); });
    m_pingTimer->start(kPingInterval, true);
    // Comes last because the handler may call request() at once, and ensureConnected() then looks
    // for both the socket and the "online" status.
    setStatus(u"online"_s);
}

void GameSession::onData(const QString &text)
{
    const Json message = core::parseJsonText(text);
    if (!message.is_object())
        return;
    const QString type = core::stringMember(message, "t");
    if (type == u"room") {
        const Json &room = core::memberOf(message, "room");
        if (room.is_object()) {
            // The room is stored before the reply is completed and the handler runs, so both find
            // the new state. The code kept with it is what reconnect() re-joins with.
            m_room = std::make_shared<const Json>(room);
            m_roomCode = core::memberText(room, "code");
        }
    } else if (type == u"closed") {
        // Forgetting the code also keeps a later reconnect from joining a room that has ended.
        m_room.reset();
        m_roomCode.reset();
    }
    const Json &re = core::memberOf(message, "re");
    if (re.is_number_integer()) {
        // take() removes the entry and gives null for an unknown number, so a reply that comes
        // after its timeout wakes nobody.
        const auto pending = m_pending.take(re.get<qint64>());
        if (pending) {
            if (type == u"error")
                pending->fail(std::make_exception_ptr(errorFromReply(message)));
            else
                pending->finish(message);
        }
    }
    // A message can answer a request and be an event too, such as a "room" with "re". The handler
    // runs first, as the requester is resumed on a later turn.
    if (!m_onEvent)
        return;
    if (type == u"room")
        m_onEvent(type, core::memberOf(message, "room"));
    else if (type == u"state" || type == u"relay" || type == u"presence" || type == u"closed")
        m_onEvent(type, withoutTypeAndReply(message));
    else if (type == u"error" && re.is_null())
        m_onEvent(type, Json{{"code", core::memberOf(message, "code")},
                             {"message", core::memberOf(message, "message")}});
}

void GameSession::onClosed(QWebSocket *socket)
{
    // Signals of a socket that is no longer the current one are ignored, so one loss is handled
    // once.
    if (socket != m_socket)
        return;
    m_socket = nullptr;
    socket->disconnect(this);
    // Deleted later because this runs inside one of the socket's own signals.
    socket->deleteLater();
    m_pingTimer->stop();
    failPending(GameRequestError(u"offline"_s, QString::fromUtf16(kOfflineText)));
    if (m_disposed)
        return;
    setStatus(u"reconnecting"_s);
    scheduleReconnect();
}

void GameSession::failPending(const GameRequestError &error)
{
    const auto pending = std::exchange(m_pending, {});
    for (const auto &waiter : pending)
        waiter->fail(std::make_exception_ptr(error));
}

void GameSession::scheduleReconnect()
{
    m_reconnectTimer->stop();
    const int attempt = m_attempts;
    // Up to 399 ms are added so that clients cut off together do not all return at the same
    // moment; the clamp keeps the bound should the random value reach 1.
    const auto jitter =
        std::clamp(static_cast<int>(core::Random::instance().uniform() * 400), 0, 399);
    ++m_attempts;
    // The seventh round in a row without a connection reports "offline", but the timer below still
    // starts, so the attempts go on. The first pause is 800 to 1199 ms, and from the sixth on it
    // is 15000 to 15399 ms.
    if (m_attempts > 6)
        setStatus(u"offline"_s);
    m_reconnectTimer->start(baseDelay(attempt) + std::chrono::milliseconds(jitter));
}

QCoro::Task<> GameSession::reconnect()
{
    if (m_disposed)
        co_return;
    const QPointer<GameSession> self(this);
    bool failed = false;
    try {
        co_await ensureConnected();
        if (self && !self->m_disposed && self->m_roomCode) {
            Json join{{"t", "join"}, {"code", core::utf8(*self->m_roomCode)}};
            co_await request(std::move(join));
        }
    } catch (const std::exception &) {
        failed = true;
    }
    if (!self || m_disposed || !failed)
        co_return;
    // With the connection back, a re-join that was refused or not answered in time is left
    // there: the game has heard "online" and asks the room itself, and a late answer may still
    // have put the player back, so the room is not declared over here. A room that did end is
    // told by the server's own "closed".
    if (!m_socket)
        scheduleReconnect();
}

QCoro::Task<> GameSession::leave()
{
    // The code is dropped before the wait, so a reconnect that happens meanwhile does not join the
    // room again. With no room or no connection, nothing is sent.
    const auto code = std::exchange(m_roomCode, std::nullopt);
    m_room.reset();
    if (!code || !m_socket)
        co_return;
    try {
        Json message{{"t", "leave"}};
        co_await request(std::move(message), kLeaveTimeout);
    } catch (const std::exception &e) {
        qCDebug(lcGames) << "room: leaving was not answered:" << e.what();
    }
}

QCoro::Task<> GameSession::dispose()
{
    // Set first, so that a connection attempt still under way discards its socket when it resumes.
    // Requests still waiting are not failed here; they end with their own timeouts.
    m_disposed = true;
    m_reconnectTimer->stop();
    m_pingTimer->stop();
    if (QWebSocket *const socket = m_socket) {
        m_socket = nullptr;
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
    co_return;
}

void GameSession::send(const Json &message)
{
    if (!m_socket)
        return;
    try {
        // dump() throws on text that is not valid UTF-8. Such a message is logged and dropped, and
        // a request waiting on it runs into its timeout.
        m_socket->sendTextMessage(QString::fromStdString(message.dump()));
    } catch (const std::exception &e) {
        qCDebug(lcGames) << "room: a message could not be written:" << e.what();
    }
}

void GameSession::setStatus(const QString &status)
{
    if (m_status == status)
        return;
    // Stored before the handler is told, so a call it makes back into the session sees the new
    // status. A repeated status is not reported, and a disposed session reports none.
    m_status = status;
    if (m_onEvent && !m_disposed)
        m_onEvent(u"connection"_s, Json{{"status", core::utf8(status)}});
}

} // namespace velto::games
