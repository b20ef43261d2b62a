#include "features/chat/chat_realtime.h"

#include "core/clock.h"

#include <nlohmann/json.hpp>

namespace velto::chat {

ChatRealtime::ChatRealtime() = default;

ChatRealtime::~ChatRealtime() = default;

ChatRealtime &ChatRealtime::instance()
{
    static ChatRealtime realtime;
    return realtime;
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

QCoro::Task<> ChatRealtime::start()
{
    if (m_started)
        co_return;
    m_started = true;
    // The socket itself (ticket, handshake, frames, polling fallback, pausing in the
    // background) is built on this lifecycle by the chat's own work.
    co_return;
}

QCoro::Task<> ChatRealtime::stop()
{
    m_started = false;
    m_paused = false;
    for (const auto *timer : {&m_pauseTimer, &m_reconnectTimer, &m_pollTimer}) {
        if (*timer)
            (*timer)->stop();
    }
    setConnected(false);
    setPolling(false);
    co_return;
}

} // namespace velto::chat

#include "moc_chat_realtime.cpp"
