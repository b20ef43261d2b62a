/*
 * Translates Qt's network information into lists of connection kinds. The constructor tries to
 * obtain a backend, check answers on request and changed reports later updates, both by way of
 * kinds. With no backend the object still exists, but check throws and no signal is ever emitted.
 */
#include "core/platform/connectivity.h"

#include <QNetworkInformation>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Kinds from Qt's network information; an unknown reachability is reported as unavailable.
class SystemConnectivity final : public Connectivity
{
public:
    SystemConnectivity()
    {
        // The second attempt accepts whichever backend can report reachability. If both fail,
        // m_info stays null.
        if (QNetworkInformation::loadDefaultBackend() ||
            QNetworkInformation::loadBackendByFeatures(
                QNetworkInformation::Feature::Reachability)) {
            m_info = QNetworkInformation::instance();
        }
        if (m_info) {
            connect(m_info, &QNetworkInformation::reachabilityChanged, this, [this] {
                // An unknown state is not announced, as a list of kinds could not express it;
                // check throws for it instead.
                if (m_info->reachability() != QNetworkInformation::Reachability::Unknown)
                    Q_EMIT changed(kinds());
            });
        }
    }

    QCoro::Task<QStringList> check() override
    {
        if (!m_info)
            throw ConnectivityUnavailable("no network information backend");
        if (m_info->reachability() == QNetworkInformation::Reachability::Unknown)
            throw ConnectivityUnavailable("network reachability unknown");
        co_return kinds();
    }

private:
    // Callers make sure that m_info is set. The list holds one kind, and being disconnected is
    // tested first, so an unplugged Ethernet machine yields "none" and not "ethernet".
    QStringList kinds() const
    {
        if (m_info->reachability() == QNetworkInformation::Reachability::Disconnected)
            return {u"none"_s};
        switch (m_info->transportMedium()) {
        case QNetworkInformation::TransportMedium::Ethernet:
            return {u"ethernet"_s};
        case QNetworkInformation::TransportMedium::WiFi:
            return {u"wifi"_s};
        case QNetworkInformation::TransportMedium::Cellular:
            return {u"mobile"_s};
        // Covers an unknown medium as well: the machine is not disconnected, so it must not be
        // reported as "none".
        default:
            return {u"other"_s};
        }
    }

    QNetworkInformation *m_info = nullptr;
};

} // namespace

std::unique_ptr<Connectivity> Connectivity::createSystem()
{
    return std::make_unique<SystemConnectivity>();
}

} // namespace velto::core
