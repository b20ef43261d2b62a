#include "core/platform/connectivity.h"

namespace velto::core {

QCoro::Task<QStringList> FakeConnectivity::check()
{
    if (m_unavailable)
        throw ConnectivityUnavailable("unavailable");
    co_return m_kinds;
}

void FakeConnectivity::setKinds(const QStringList &kinds)
{
    m_kinds = kinds;
    Q_EMIT changed(kinds);
}

} // namespace velto::core

#include "moc_connectivity.cpp"
