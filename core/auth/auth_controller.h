#pragma once

#include "core/auth/auth_state.h"
#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace velto::core {

class VovOda;

// The sign-in state machine: restores the session at start, signs in by one-time code, password,
// WhatsApp verification or the browser with PKCE, loads the account from "/me", registers a
// passkey, signs out and turns the end of a session into the signed-out state. It shows nothing
// itself; the login screen shows its state and the texts its operations return.
class AuthController final : public QObject
{
    Q_OBJECT
public:
    explicit AuthController(VovOda &api, QObject *parent = nullptr);
    ~AuthController() override;

    // The process controller, over the process API client.
    static AuthController &instance();

    [[nodiscard]] const AuthState &state() const { return m_state; }
    [[nodiscard]] AuthStatus status() const { return m_state.status; }
    // The signed-in account, or nothing.
    [[nodiscard]] const std::optional<Me> &me() const { return m_state.me; }

    // Starts restoring the session without waiting (once per process).
    void build();
    // Restores the session: tokens, the link that launched the program, the account. Never
    // throws; a failure ends signed out.
    QCoro::Task<> restore();

    // Reloads "/me" and publishes the account; with cachedFirst, the stored copy first. Never
    // throws.
    QCoro::Task<> loadMe(bool cachedFirst = false);

    // Starts the browser sign-in (provider "google" or none).
    void signIn(std::optional<QString> provider = std::nullopt);
    // Ends a waiting sign-in, unless a code exchange runs.
    void cancelSignIn();
    // The program came back to the foreground: a sign-in still waiting 2 s later is given up.
    QCoro::Task<> onResumed();

    // Asks for a one-time code; the answer map holds "challengeId" and "message". Throws
    // ApiException.
    QCoro::Task<Json> requestOtp(QString identifier);
    // These return nothing on success, else the message to show.
    QCoro::Task<std::optional<QString>> verifyOtp(QString challengeId, QString code);
    QCoro::Task<std::optional<QString>> signInPassword(QString identifier, QString password);
    QCoro::Task<std::optional<QString>> finishWaLogin(Json result);
    QCoro::Task<std::optional<QString>> registerPasskey();

    // Signs out here and on the server and forgets everything of the user.
    QCoro::Task<> signOut();

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<> initInner();
    void subscribeLinks();
    QCoro::Task<> handleLink(QUrl link);
    [[nodiscard]] bool isSignInLink(const QUrl &link) const;
    QCoro::Task<> exchange(QString code);
    QCoro::Task<std::optional<QString>> completeSignIn(QCoro::Task<Json> tokens);
    QCoro::Task<> finishTokens(Json tokens);
    QCoro::Task<> publishSignedIn(Me me);
    QCoro::Task<> endSession(std::optional<QString> text, bool clearTokens);
    void sessionEnded();
    void setState(AuthState state);

    VovOda &m_api;
    AuthState m_state;
    bool m_built = false;
    bool m_linksSubscribed = false;
    bool m_exchanging = false;
    std::optional<QString> m_verifier;
    std::optional<QString> m_stateValue;
    // The account id whose data the process holds (per-user stores, chat); a different one
    // signing in resets them first.
    std::optional<QString> m_ownerSub;
    // Counts ended sessions, so that an answer of "/me" that arrives after a sign-out is dropped.
    quint64 m_generation = 0;
};

} // namespace velto::core
