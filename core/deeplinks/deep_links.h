#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {

enum class DeepLinkKind { Route, CallTap, CallAccepted };

// "DeepLinkKind.route", "DeepLinkKind.callTap", "DeepLinkKind.callAccepted".
[[nodiscard]] QString deepLinkKindText(DeepLinkKind kind);

// One wish to open a screen from outside the user's own taps.
struct DeepLinkRequest
{
    DeepLinkKind kind = DeepLinkKind::Route;
    QString key;
    // Where it came from ("fcm", "local", "local_launch", "callkit", "app_link", ...), for logs.
    QString source;
    std::optional<QString> route;
    QString conversationId;
    QString callId;
    QString callType = QStringLiteral("audio");
    std::optional<QString> startedAt;
    QDateTime createdAt;

    // "DeepLinkRequest(<kind>, <route or call id>, <source>)".
    [[nodiscard]] QString toString() const;
};

// What the queue needs of the router and the rest of the window. Every hook may throw.
struct DeepLinkHost
{
    std::function<bool()> isSignedIn;
    // The router shows a real page other than "/login".
    std::function<bool()> isReady;
    // The app lock hides the window.
    std::function<bool()> isCovered;
    std::function<QString()> currentLocation;
    std::function<void(const QString &location)> go;
    std::function<void(const QString &location)> push;
    // The server's status of a call ("ringing", "missing" when it is gone), or nothing.
    std::function<QCoro::Task<std::optional<QString>>(QString callId)> callStatus;
    std::function<bool(const QString &callId)> isCallHandled;
    std::function<void(const QString &callId)> markCallHandled;
    std::function<void(const QString &text)> toast;
    // The navigator shows a matched page without error.
    std::function<bool()> isHealthy;
};

// The one queue of outside opens (tapped notifications, accepted calls, app and invite links):
// each request waits until someone is signed in, the router shows a page other than the login
// page and the app lock does not cover the window; then the most relevant one opens, once. A
// moment after opening, a check makes sure the user did not land on an empty page.
class DeepLinks final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHealthCheckDelay{1200};
    static constexpr std::chrono::minutes kRouteLifetime{30};
    static constexpr std::chrono::minutes kCallLifetime{2};
    static constexpr std::chrono::minutes kSeenWindow{30};
    static constexpr std::chrono::seconds kCallStatusTimeout{6};
    static constexpr std::chrono::seconds kStaleCall{50};
    static constexpr qsizetype kPersistedSeen = 40;
    static constexpr auto kSeenPref = "deeplink_seen";

    explicit DeepLinks(QObject *parent = nullptr);
    ~DeepLinks() override;
    static DeepLinks &instance();

    // Queues a location; the same route twice within one 1.5-second bucket counts once.
    void openRoute(const QString &route, const QString &source);
    // Queues what a tapped notification opens; a launch notification already opened in an
    // earlier run opens nothing.
    void openNotification(const Json &payload, const QString &source, bool launch = false);
    // Queues the call screen of a call accepted from a notification or toast.
    void openAcceptedCall(const QString &conversationId, const QString &callId,
                          const QString &callType);

    void attach(std::shared_ptr<DeepLinkHost> host);
    // Waiting requests stay queued for the next host.
    void detach();
    // Schedules a pass right after the current event (never inline).
    void kick();

    [[nodiscard]] const std::vector<DeepLinkRequest> &queue() const { return m_queue; }

Q_SIGNALS:
    // A pass finished with nothing left it could open now (tests wait on it).
    void idle();

private:
    void enqueue(DeepLinkRequest request);
    QCoro::Task<> flush();
    QCoro::Task<> open(std::shared_ptr<DeepLinkHost> host, DeepLinkRequest request);
    QCoro::Task<> openCallTap(std::shared_ptr<DeepLinkHost> host, DeepLinkRequest request);
    void navigate(DeepLinkHost &host, const QString &location);
    void healthCheckLater(const std::shared_ptr<DeepLinkHost> &host,
                          const DeepLinkRequest &request);
    static void recover(DeepLinkHost &host);
    [[nodiscard]] std::optional<std::size_t> pick() const;
    [[nodiscard]] static bool persistedSeen(const QString &key);
    static void rememberPersisted(const QString &key);

    std::shared_ptr<DeepLinkHost> m_host;
    std::vector<DeepLinkRequest> m_queue;
    QHash<QString, QDateTime> m_seen;
    bool m_running = false;
    bool m_again = false;
    bool m_scheduled = false;
};

} // namespace velto::core
