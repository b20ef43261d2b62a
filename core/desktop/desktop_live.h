#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace velto::core {

class CancelToken;
class ClockTimer;
class VovOda;
struct SseEvent;

// The live notification stream of a signed-in user: holds "/notifications/stream" open,
// publishes the unread count, hands every pushed message on, and reconnects with back-off after
// a drop, a failure or a silent server.
class DesktopLive final : public QObject
{
    Q_OBJECT
    // The unread count the server last announced.
    Q_PROPERTY(int unread READ unread NOTIFY unreadChanged)
    // Whether a stream is open.
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)

public:
    using PushHandler = std::function<void(const Json &message)>;
    // Receives the stream's diagnostic lines (tag "live" and their fields).
    using LogSink = std::function<void(const QString &tag, const Json &fields)>;

    explicit DesktopLive(VovOda &api, QObject *parent = nullptr);
    ~DesktopLive() override;

    static DesktopLive &instance();

    [[nodiscard]] int unread() const { return m_unread; }
    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] int attempt() const { return m_attempt; }

    void setOnPush(PushHandler handler) { m_onPush = std::move(handler); }
    void setLogSink(LogSink sink) { m_log = std::move(sink); }

    // Starts holding the stream (when not already running).
    void start();
    // Stops and closes the stream.
    void stop();
    // While running: drops the current stream and connects again at once, with a fresh back-off.
    void kick();

Q_SIGNALS:
    void unreadChanged();
    // Every count a "hello" announces, also one equal to the last: the notification centre's
    // counter moves on its own (reads, deletions) and takes the server's word again.
    void unreadAnnounced(int unread);
    void connectedChanged();

private:
    void connectNow();
    QCoro::Task<> run(std::shared_ptr<CancelToken> token);
    void dispatch(const SseEvent &event);
    void schedule();
    void cancelCurrent();
    void watchdogTick();
    void setConnected(bool connected);
    void setUnread(int unread);
    void log(const Json &fields) const;

    VovOda &m_api;
    PushHandler m_onPush;
    LogSink m_log;
    int m_unread = 0;
    bool m_connected = false;
    bool m_running = false;
    int m_attempt = 0;
    qint64 m_lastEventMs = 0;
    std::shared_ptr<CancelToken> m_current;
    std::unique_ptr<ClockTimer> m_watchdog;
    std::unique_ptr<ClockTimer> m_retry;
};

} // namespace velto::core
