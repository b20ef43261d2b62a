#include "core/usage/usage_tracker.h"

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

} // namespace velto::core

#include "moc_usage_tracker.cpp"
