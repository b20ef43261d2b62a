#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

class QWebSocket;

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;

// The program's one chat WebSocket: reached through a ticket, open while the program is in the
// foreground or a call runs, with a 4-second poll tick in its place while it is unavailable.
// It acknowledges delivered messages, keeps the set of online users and sends every server
// event (and the local {"event": "poll"} tick) out on eventReceived.
class ChatRealtime final : public QObject
{
    Q_OBJECT
    // Whether the socket is open.
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
    // Whether the 4-second poll tick runs in place of the socket.
    Q_PROPERTY(bool polling READ isPolling NOTIFY pollingChanged)

public:
    static constexpr std::chrono::seconds kPollInterval{4};
    static constexpr std::chrono::seconds kPollingOnlyRetry{120};
    static constexpr std::chrono::seconds kPauseDelay{15};
    static constexpr std::chrono::seconds kHandshakeTimeout{20};
    // The largest frame and message the socket takes in; a larger one closes the socket (1009)
    // before it is read, and the client reconnects as after any drop. Chat events are a few KiB.
    static constexpr quint64 kMaxIncomingFrameBytes = 1024 * 1024;
    static constexpr quint64 kMaxIncomingMessageBytes = 1024 * 1024;

    explicit ChatRealtime(ChatApi &api, QObject *parent = nullptr);
    ~ChatRealtime() override;

    static ChatRealtime &instance();

    // Plain ws:// addresses are refused unless they point at the loopback host and this is
    // allowed (tests, and the demo back-end through VELTO_CHAT_PLAIN_WS=1).
    static void setPlainSocketsAllowed(bool allowed);
    [[nodiscard]] static bool isAcceptableAddress(const QString &address);

    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    [[nodiscard]] bool isPollingOnly() const { return m_pollingOnly; }
    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] bool isPolling() const { return m_polling; }
    [[nodiscard]] int attempt() const { return m_attempt; }
    // Users the server reports online.
    [[nodiscard]] const QSet<QString> &online() const { return m_online; }

    // Starts the connection; does nothing when already started.
    QCoro::Task<> start();
    // Cancels the pause, reconnect and poll timers, drops the socket and clears the flags.
    // Never throws.
    QCoro::Task<> stop();

    // Writes the frame as JSON text; dropped silently without an open socket.
    void send(const core::Json &frame);
    void typing(const QString &conversationId, bool active);
    void callSignal(const QString &callId, const core::Json &signal);

    // Handles one frame as the socket delivers it (text, or UTF-8 bytes).
    void handleFrame(const QByteArray &utf8);

Q_SIGNALS:
    void connectedChanged();
    void pollingChanged();
    void eventReceived(const velto::core::Json &event);

private:
    [[nodiscard]] bool shouldRun() const;
    QCoro::Task<> connectSocket();
    QCoro::Task<bool> handshake(QWebSocket *socket);
    void failed(int status);
    void scheduleReconnect();
    void startPolling();
    void stopPolling();
    void onClosed(QWebSocket *socket);
    void bindLifecycle();
    void onVisibility();
    void pause();
    void resume();
    void dropSocket();
    void setConnected(bool connected);
    void setPolling(bool polling);
    core::ClockTimer &timer(std::unique_ptr<core::ClockTimer> &slot, void (ChatRealtime::*fire)());
    void reconnectFired();
    void pollFired();

    ChatApi &m_api;
    bool m_started = false;
    bool m_paused = false;
    bool m_pollingOnly = false;
    bool m_lifecycleBound = false;
    bool m_connecting = false;
    bool m_slowRetry = false; // the reconnect timer is polling-only mode's 120-second retry
    bool m_connected = false;
    bool m_polling = false;
    int m_attempt = 0;
    // Closes for too much data in a row, each after a connect that succeeded.
    int m_oversizedCloses = 0;
    // Moves on at every stop and pause; a connect begun under an older value drops its result.
    quint64 m_generation = 0;
    QSet<QString> m_online;
    QPointer<QWebSocket> m_socket;
    // Made when first armed, on the clock of that moment.
    std::unique_ptr<core::ClockTimer> m_reconnectTimer;
    std::unique_ptr<core::ClockTimer> m_pollTimer;
    std::unique_ptr<core::ClockTimer> m_pauseTimer;
};

} // namespace velto::chat
