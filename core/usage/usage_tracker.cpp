#include "core/usage/usage_tracker.h"

#include "core/router/safe_go_router.h"

#include <QUrl>

namespace velto::core {

UsageTracker &UsageTracker::instance()
{
    static UsageTracker tracker;
    return tracker;
}

void UsageTracker::markErrored()
{
    if (m_errored)
        return;
    m_errored = true;
    Q_EMIT sessionErrored();
}

void UsageTracker::startSession()
{
    m_errored = false;
}

void UsageTracker::attachRouter(SafeGoRouter &router, UserId userId, SignedIn signedIn)
{
    if (m_router)
        disconnect(m_router, nullptr, this, nullptr);
    m_router = &router;
    m_userId = std::move(userId);
    m_signedIn = std::move(signedIn);
    connect(&router, &SafeGoRouter::locationChanged, this, &UsageTracker::followLocation);
    followLocation();
}

void UsageTracker::followLocation()
{
    const bool signedIn = m_router && m_signedIn && m_signedIn();
    // Only the path: queries can carry search text.
    const QString screen = signedIn ? QUrl(m_router->topLocation()).path() : QString();
    const std::optional<QString> user = signedIn && m_userId ? m_userId() : std::nullopt;
    if (screen == m_screen && user == m_user)
        return;
    m_screen = screen;
    m_user = user;
    Q_EMIT screenChanged();
}

} // namespace velto::core

#include "moc_usage_tracker.cpp"
