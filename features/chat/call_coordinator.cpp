#include "features/chat/call_coordinator.h"

namespace velto::chat {

CallCoordinator &CallCoordinator::instance()
{
    static CallCoordinator coordinator;
    return coordinator;
}

void CallCoordinator::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

void CallCoordinator::enter(const std::optional<QString> &callId)
{
    m_activeId = callId;
    setActive(true);
}

void CallCoordinator::leave(const std::optional<QString> &callId)
{
    if (m_activeId == callId)
        m_activeId.reset();
    setActive(m_activeId.has_value());
}

bool CallCoordinator::markAccepted(const QString &callId)
{
    m_accepted.insert(callId);
    if (m_activeId && *m_activeId == callId) {
        Q_EMIT acceptRequested(callId);
        return true;
    }
    return false;
}

} // namespace velto::chat

#include "moc_call_coordinator.cpp"
