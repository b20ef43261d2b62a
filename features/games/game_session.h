#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWebSocket;

namespace velto::core {
class ClockTimer;
} // namespace velto::core

namespace velto::games {

class GamesApi;

// A room request that failed: no reply in time ("timeout"), the connection was lost while it
// waited ("offline"), or the server answered "error" (its code and message, and the room when
// the answer carried one). The message is shown to the user as it stands.
class GameRequestError final : public std::exception
{
public:
    GameRequestError(QString code, QString message, std::shared_ptr<const core::Json> room = {});

    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }
    // The room the refusal came with; null when none.
    [[nodiscard]] const core::Json *room() const { return m_room.get(); }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_code;
    QString m_message;
    std::shared_ptr<const core::Json> m_room;
    std::string m_what;
};

// One player's connection to the game-room server: requests with ids answered by "re", the
// room the player is in, a heartbeat, and reconnecting with a growing delay that joins the same
// room again. Every server event reaches onEvent; the first request opens the connection.
class GameSession final : public QObject
{
    Q_OBJECT

public:
    using EventHandler = std::function<void(const QString &type, const core::Json &payload)>;

    static constexpr std::chrono::milliseconds kRequestTimeout{15000};
    static constexpr std::chrono::milliseconds kLeaveTimeout{5000};
    static constexpr std::chrono::milliseconds kOpenTimeout{12000};
    static constexpr std::chrono::milliseconds kPingInterval{25000};
    // Frames above this are refused by the socket itself.
    static constexpr qint64 kMaxIncomingBytes = 1024 * 1024;

    // api: the games facade (the process one when null).
    explicit GameSession(EventHandler onEvent, GamesApi *api = nullptr, QObject *parent = nullptr);
    ~GameSession() override;

    // Sends message (with "t" and its fields; the id is added) and yields the whole reply.
    QCoro::Task<core::Json> request(core::Json message,
                                    std::chrono::milliseconds timeout = kRequestTimeout);
    QCoro::Task<> ensureConnected();
    // Leaves the current room; never fails and keeps the connection.
    QCoro::Task<> leave();
    // Ends the session for good: no reconnect and no event after it.
    QCoro::Task<> dispose();

    [[nodiscard]] const std::optional<QString> &roomCode() const { return m_roomCode; }
    // The last room object the server sent; null when none.
    [[nodiscard]] const core::Json *room() const { return m_room.get(); }
    // "offline", "online" or "reconnecting".
    [[nodiscard]] const QString &status() const { return m_status; }
    [[nodiscard]] bool isConnected() const;

    // The reconnect delay before the random part, for the n-th scheduling since the last open.
    [[nodiscard]] static std::chrono::milliseconds baseDelay(int attempt);

    struct Waiter;

private:
    QCoro::Task<> open();
    void onData(const QString &text);
    void onClosed(QWebSocket *socket);
    void scheduleReconnect();
    QCoro::Task<> reconnect();
    void send(const core::Json &message);
    void setStatus(const QString &status);
    void failPending(const GameRequestError &error);

    EventHandler m_onEvent;
    GamesApi *m_api;
    QString m_status = QStringLiteral("offline");
    std::optional<QString> m_roomCode;
    std::shared_ptr<const core::Json> m_room;
    QPointer<QWebSocket> m_socket;
    std::unique_ptr<core::ClockTimer> m_pingTimer;
    std::unique_ptr<core::ClockTimer> m_reconnectTimer;
    std::shared_ptr<Waiter> m_connecting;
    QHash<qint64, std::shared_ptr<Waiter>> m_pending;
    qint64 m_sequence = 0;
    int m_attempts = 0;
    bool m_disposed = false;
};

} // namespace velto::games
