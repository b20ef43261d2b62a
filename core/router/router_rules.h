#pragma once

#include "core/auth/auth_state.h"
#include "core/features/feature_set.h"

#include <QObject>
#include <QString>
#include <QUrl>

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
    // feature registry, gives the error reporter the current route, and opens "/".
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
    void setCallHandledCheck(std::function<bool(const QString &)> isHandled)
    {
        m_isCallHandled = std::move(isHandled);
    }
    // Whether the window is in front (resumed); unknown counts as in front.
    void setAppActive(bool active) { m_appActive = active; }
    [[nodiscard]] const std::optional<PendingCall> &pendingCall() const { return m_pendingCall; }
    // Takes the waiting call (it is gone afterwards).
    [[nodiscard]] std::optional<PendingCall> takePendingCall();

private:
    void onException(const QString &location, const QString &error);

    std::unique_ptr<SafeGoRouter> m_router;
    AuthStatus m_status = AuthStatus::Loading;
    FeatureSet m_features;
    Reporter m_reporter;
    std::function<bool(const QString &)> m_isCallHandled;
    bool m_appActive = true;
    std::optional<PendingCall> m_pendingCall;
};

} // namespace velto::core
