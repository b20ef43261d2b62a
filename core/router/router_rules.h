#pragma once

#include "core/auth/auth_state.h"
#include "core/features/feature_set.h"
#include "core/json.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {

class AuthController;
class FeaturesController;
class SafeGoRouter;

// A call that waits until the user is signed in and the window is in front.
struct PendingCall
{
    QString callId;
    QString conversationId;
    QString type;
};

// What the router needs of the chat's calls; every member may stay empty (no chat built in).
struct CallHooks
{
    // The call was accepted already, or it is the active call.
    std::function<bool(const QString &callId)> isHandled;
    // A one-to-one call is active.
    std::function<bool()> hasActiveCall;
    // The server's status of a call ("ringing" while it rings); throws when it cannot be read.
    std::function<QCoro::Task<std::optional<QString>>(QString callId)> callStatus;
    // The incoming-call watcher must not raise this call again.
    std::function<void(const QString &callId)> markHandled;
    // Tells the open call screen that its call was accepted; false when none shows it.
    std::function<bool(const QString &callId)> markAccepted;
    // Continues a call accepted from outside the program (nothing on the desktop).
    std::function<QCoro::Task<>()> resumeAcceptedCall;
    // A pushed message of type "call" reached the running program: the call rings.
    std::function<void(const Json &message)> raiseFromPush;
};

// The rules every navigation passes through: the sign-in and switched-off-feature redirect, the
// handling of a location that matches no route, the re-check when the feature set changes, and
// the routing of incoming calls. Owns the one router.
class RouterRules final : public QObject
{
    Q_OBJECT
public:
    // Reports a location that could not be opened (error text, the location's path).
    using Reporter = std::function<void(const QString &error, const QString &uri)>;

    explicit RouterRules(QObject *parent = nullptr);
    ~RouterRules() override;

    [[nodiscard]] SafeGoRouter &router() { return *m_router; }

    // Follows the sign-in controller and the feature set, registers the route table with the
    // feature registry, gives the error reporter the current route and the recent pages of the
    // root stack, and opens "/".
    void wire(AuthController &auth, FeaturesController &features);

    [[nodiscard]] AuthStatus status() const { return m_status; }
    // A new sign-in state: the redirect runs again for the current location.
    void setStatus(AuthStatus status);
    // A new feature set: when signed in and it switches something off, a user on a switched-off
    // screen is moved to "/feature-off".
    void setFeatureSet(FeatureSet set);
    // Replaces ErrorReporter (tests).
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }

    // The top-level redirect for location, or nothing.
    [[nodiscard]] std::optional<QString> redirect(const QUrl &location) const;
    // "/feature-off" with key and from as percent-encoded query values.
    [[nodiscard]] static QString featureOffLocation(const QString &key, const QString &from);

    // The call screen's location with every value encoded; nothing when an id is empty or
    // unsafe, or the type is not "audio" or "video".
    [[nodiscard]] static std::optional<QString> callLocation(const QString &conversationId,
                                                             const QString &callId,
                                                             const QString &type,
                                                             bool accepted = false);
    // Opens the call screen of an incoming call, or keeps the call for later while the user is
    // signed out or the window is not in front. isHandled tells calls already open or answered.
    void openIncomingCall(const QString &conversationId, const QString &callId,
                          const QString &type);
    void setCallHooks(CallHooks hooks) { m_calls = std::move(hooks); }
    [[nodiscard]] const CallHooks &callHooks() const { return m_calls; }
    // Opens the waiting call when the user is signed in and it still rings; a failed check drops
    // it.
    QCoro::Task<> flushPendingCalls();
    // The user accepted a call from a notification: queues its call screen, answered, with the
    // outside opens; once per call.
    void openAcceptedCall(const QString &conversationId, const QString &callId,
                          const QString &type);
    // Whether the window is in front (resumed); unknown counts as in front. Becoming active
    // flushes the waiting call.
    void setAppActive(bool active);
    [[nodiscard]] const std::optional<PendingCall> &pendingCall() const { return m_pendingCall; }
    // Takes the waiting call (it is gone afterwards).
    [[nodiscard]] std::optional<PendingCall> takePendingCall();

private:
    void onException(const QString &location, const QString &error);

    std::unique_ptr<SafeGoRouter> m_router;
    AuthStatus m_status = AuthStatus::Loading;
    FeatureSet m_features;
    Reporter m_reporter;
    [[nodiscard]] bool isCallHandled(const QString &callId) const;
    [[nodiscard]] bool canShowCall() const;

    CallHooks m_calls;
    // Pages on the root stack, as the error reporter's navigation list last saw them.
    int m_rootDepth = 0;
    bool m_appActive = true;
    std::optional<PendingCall> m_pendingCall;
    // Calls already handed to the queue of outside opens as accepted.
    QSet<QString> m_acceptedIds;
};

} // namespace velto::core
