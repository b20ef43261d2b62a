/*
 * Keeps two lists of named hooks and runs them in registration order when a session starts or
 * ends. Signed-in hooks are started and left to run, while signed-out hooks are awaited one after
 * another. The name serves only the log, so adding the same name twice runs both hooks.
 */
#include "core/auth/session_hooks.h"

#include "core/async.h"
#include "core/logging.h"

#include <QLoggingCategory>

namespace velto::core {

SessionHooks &SessionHooks::instance()
{
    static SessionHooks hooks;
    return hooks;
}

void SessionHooks::addSignedIn(const QString &name, Hook hook)
{
    m_signedIn.emplace_back(name, std::move(hook));
}

void SessionHooks::addSignedOut(const QString &name, Hook hook)
{
    m_signedOut.emplace_back(name, std::move(hook));
}

void SessionHooks::runSignedIn()
{
    for (const auto &[name, hook] : m_signedIn) {
        try {
            // The catch below sees only what is thrown while the hook is called; a failure inside
            // its coroutine travels in the task given to detach().
            detach(hook(), lcAuth(), "sign-in hook");
        } catch (const std::exception &e) {
            qCWarning(lcAuth) << "sign-in hook failed:" << name << e.what();
        }
    }
}

QCoro::Task<> SessionHooks::runSignedOut()
{
    // A copy: a hook may register further hooks.
    const auto hooks = m_signedOut;
    for (const auto &[name, hook] : hooks) {
        try {
            co_await hook();
        } catch (const std::exception &e) {
            qCWarning(lcAuth) << "sign-out hook failed:" << name << e.what();
        } catch (...) {
            qCWarning(lcAuth) << "sign-out hook failed:" << name;
        }
    }
}

} // namespace velto::core
