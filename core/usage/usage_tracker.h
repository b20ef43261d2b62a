#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace velto::core {

class SafeGoRouter;

// How the program is used: sessions, screens and flow steps for the usage statistics. This
// build holds the session's error mark, which the error reporter sets for crash-like failures,
// and follows the router to know the screen a signed-in user is on.
class UsageTracker final : public QObject
{
    Q_OBJECT
public:
    // The signed-in user's id ("sub"), or nothing.
    using UserId = std::function<std::optional<QString>()>;
    using SignedIn = std::function<bool()>;

    static UsageTracker &instance();

    // Marks the current usage session as errored, once per session.
    void markErrored();
    [[nodiscard]] bool isErrored() const { return m_errored; }
    // A new session starts with the mark clear.
    void startSession();

    // Follows router's locations; userId and signedIn tell whose screens they are. A later call
    // replaces the earlier router.
    void attachRouter(SafeGoRouter &router, UserId userId, SignedIn signedIn);
    // The path of the screen the signed-in user is on; empty while no one is signed in.
    [[nodiscard]] const QString &currentScreen() const { return m_screen; }
    // Whose screen currentScreen() is.
    [[nodiscard]] const std::optional<QString> &currentUser() const { return m_user; }

Q_SIGNALS:
    // The current session was marked errored for the first time; its record is due now.
    void sessionErrored();
    void screenChanged();

private:
    void followLocation();

    bool m_errored = false;
    QPointer<SafeGoRouter> m_router;
    UserId m_userId;
    SignedIn m_signedIn;
    QString m_screen;
    std::optional<QString> m_user;
};

} // namespace velto::core
