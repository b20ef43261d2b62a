/*
 * Keeps named callbacks in one process-wide list and runs them in turn; the list survives a run,
 * so a later reset() calls them again.
 */
#include "core/session_scope.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcSession, "velto.session")

namespace velto::core {

SessionScope &SessionScope::instance()
{
    static SessionScope scope;
    return scope;
}

void SessionScope::add(const QString &name, Reset reset)
{
    m_resets.emplace_back(name, std::move(reset));
}

void SessionScope::reset()
{
    // A callback must not call add(): growing the vector would invalidate this loop's iterators.
    for (const auto &[name, reset] : m_resets) {
        try {
            reset();
        } catch (const std::exception &e) {
            qCWarning(lcSession) << "reset failed:" << name << e.what();
        } catch (...) {
            qCWarning(lcSession) << "reset failed:" << name;
        }
    }
}

} // namespace velto::core
