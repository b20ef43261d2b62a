#include "core/platform/connectivity.h"

namespace velto::core {

QCoro::Task<QStringList> FakeConnectivity::check()
{
    if (m_unavailable)
        throw ConnectivityUnavailable("unavailable");
    // A copy: the task library moves from a non-const value handed to co_return, which would empty
    // the cache.
    co_return QStringList(m_kinds);
}

void FakeConnectivity::setKinds(const QStringList &kinds)
{
    m_kinds = kinds;
    Q_EMIT changed(kinds);
}

} // namespace velto::core

#include "moc_connectivity.cpp"
