#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace velto::core {

// The one way features follow the signed-in session without core depending on them: at start-up
// each feature registers what it starts once a user is signed in and what it stops and forgets
// when the session ends. The sign-in controller runs them; per-user data itself is reset through
// SessionScope.
class SessionHooks final
{
public:
    using Hook = std::function<QCoro::Task<>()>;

    static SessionHooks &instance();

    // Started in registration order, not awaited, whenever a user becomes signed in.
    void addSignedIn(const QString &name, Hook hook);
    // Awaited in registration order when the session ends (sign-out, or the server ended it),
    // before the state becomes signed out.
    void addSignedOut(const QString &name, Hook hook);

    // Starts every signed-in hook; failures are logged.
    void runSignedIn();
    // Runs every signed-out hook; a failing hook is logged and the next one still runs.
    QCoro::Task<> runSignedOut();

private:
    std::vector<std::pair<QString, Hook>> m_signedIn;
    std::vector<std::pair<QString, Hook>> m_signedOut;
};

} // namespace velto::core
