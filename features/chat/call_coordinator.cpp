/*
 * Tracks the calls held by call screens as a list in order of entry, from which the active flag
 * follows. Screens pair enter() with leave(), and an accept from elsewhere reaches them through a
 * signal.
 */
#include "features/chat/call_coordinator.h"

#include <algorithm>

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

std::optional<QString> CallCoordinator::activeId() const
{
    return m_calls.empty() ? std::nullopt : m_calls.back();
}

bool CallCoordinator::holds(const QString &callId) const
{
    return std::find(m_calls.begin(), m_calls.end(), callId) != m_calls.end();
}

void CallCoordinator::enter(const std::optional<QString> &callId)
{
    if (callId && holds(*callId))
        return;
    const auto unnamed = std::find(m_calls.rbegin(), m_calls.rend(), std::nullopt);
    if (callId && unnamed != m_calls.rend())
        *unnamed = callId;
    else
        m_calls.push_back(callId);
    setActive(true);
}

void CallCoordinator::leave(const std::optional<QString> &callId)
{
    const auto held = std::find(m_calls.rbegin(), m_calls.rend(), callId);
    // A reverse iterator's base() points one element further on. With [A, B, C] and held at B,
    // std::next(held) is at A and its base() is B, the element to erase.
    if (held != m_calls.rend())
        m_calls.erase(std::next(held).base());
    setActive(!m_calls.empty());
}

bool CallCoordinator::markAccepted(const QString &callId)
{
    // Recorded before the signal, so a slot that asks isAccepted() already gets true.
    m_accepted.insert(callId);
    if (holds(callId)) {
        Q_EMIT acceptRequested(callId);
        return true;
    }
    return false;
}

} // namespace velto::chat

#include "moc_call_coordinator.cpp"
