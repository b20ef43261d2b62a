#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

// The program's one chat realtime connection: started when a user is signed in, stopped at
// sign-out and when the session ends. Every server event goes out on eventReceived.
class ChatRealtime final : public QObject
{
    Q_OBJECT
    // Whether the socket is open.
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
    // Whether the 4-second poll tick runs in place of the socket.
    Q_PROPERTY(bool polling READ isPolling NOTIFY pollingChanged)

public:
    ChatRealtime();
    ~ChatRealtime() override;

    static ChatRealtime &instance();

    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] bool isPolling() const { return m_polling; }

    // Starts the connection; does nothing when already started.
    QCoro::Task<> start();
    // Cancels the pause, reconnect and poll timers, drops the socket and clears the flags.
    // Never throws.
    QCoro::Task<> stop();

Q_SIGNALS:
    void connectedChanged();
    void pollingChanged();
    void eventReceived(const velto::core::Json &event);

private:
    void setConnected(bool connected);
    void setPolling(bool polling);

    bool m_started = false;
    bool m_paused = false;
    bool m_connected = false;
    bool m_polling = false;
    // Made when first armed, on the clock of that moment.
    std::unique_ptr<core::ClockTimer> m_reconnectTimer;
    std::unique_ptr<core::ClockTimer> m_pollTimer;
    std::unique_ptr<core::ClockTimer> m_pauseTimer;
};

} // namespace velto::chat
