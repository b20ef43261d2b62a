#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

class Connectivity;

// Waiting time before reconnect attempt number attempt (negative counts as 0, above 5 as 5):
// 1, 2, 5, 10, 20 or 30 s times a random factor in [0.75, 1.25), in whole milliseconds.
[[nodiscard]] std::chrono::milliseconds backoffDelay(int attempt);
// A random wait of 0 to 1,199 ms after a resume, so that clients do not reconnect in step.
[[nodiscard]] std::chrono::milliseconds resumeJitter();

// Whether the device has a network connection; when the connection comes back (or the program
// resumes), runs the sync hooks so that offline queues and streams try again.
class NetworkStatus final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Whether the device has a network connection; true until the system says otherwise.
    Q_PROPERTY(bool online READ isOnline NOTIFY onlineChanged)

public:
    using SyncHook = std::function<QCoro::Task<>()>;

    // A status over the given facility (tests); the process one uses the system's.
    explicit NetworkStatus(std::unique_ptr<Connectivity> connectivity);
    ~NetworkStatus() override;

    static NetworkStatus &instance();
    static NetworkStatus *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool isOnline() const { return m_online; }

    // Appends a hook; hooks are never removed.
    void addSyncHook(SyncHook hook);
    // Checks the connection once and then follows its changes; effective once per process.
    QCoro::Task<> start();
    // Runs the sync hooks in order, at most once per 5 s; never throws.
    QCoro::Task<> kick();

Q_SIGNALS:
    void onlineChanged();

private:
    void apply(const QStringList &kinds, bool initial);

    std::unique_ptr<Connectivity> m_connectivity;
    std::vector<SyncHook> m_hooks;
    bool m_online = true;
    bool m_started = false;
    std::optional<qint64> m_lastKickMs;
};

// Whether the program is in the foreground (shown, possibly without focus); polling and
// animations pause while it is hidden.
class AppForeground final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool foreground READ isForeground NOTIFY foregroundChanged)

public:
    static AppForeground &instance();

    [[nodiscard]] bool isForeground() const { return m_foreground; }
    // Follows the application's state from now on; effective once.
    void install();
    // Sets the state directly (the application-state handler, and tests).
    void setForeground(bool foreground);

Q_SIGNALS:
    void foregroundChanged();

private:
    bool m_foreground = true;
    bool m_installed = false;
};

} // namespace velto::core
