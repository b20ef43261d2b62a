#include "core/api/low_delay.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkReply>
#include <QUrl>

#include <memory>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace velto::core::api {

int lowDelayConnectionsTo(const QUrl &address)
{
    int switched = 0;
#ifdef Q_OS_LINUX
    const int port = address.port(address.scheme() == u"https"_s ? 443 : 80);
    const QHostAddress host(address.host());
    // The network thread owns the sockets: they are found among the open descriptors by their
    // peer. A descriptor closed and reused between the check and the switch is at worst another
    // TCP connection, which loses nothing by it, or no TCP socket, which refuses the option.
    const QStringList descriptors =
        QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : descriptors) {
        bool number = false;
        const int fd = name.toInt(&number);
        if (!number)
            continue;
        int type = 0;
        socklen_t typeSize = sizeof type;
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeSize) != 0 || type != SOCK_STREAM)
            continue;
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0 ||
            (peer.ss_family != AF_INET && peer.ss_family != AF_INET6))
            continue;
        QHostAddress peerAddress;
        quint16 peerPort = 0;
        if (peer.ss_family == AF_INET) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(&peer);
            peerAddress.setAddress(ntohl(in->sin_addr.s_addr));
            peerPort = ntohs(in->sin_port);
        } else {
            const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&peer);
            peerAddress.setAddress(in6->sin6_addr.s6_addr);
            peerPort = ntohs(in6->sin6_port);
        }
        if (peerPort != port ||
            (!host.isNull() && !host.isEqual(peerAddress, QHostAddress::TolerantConversion)))
            continue;
        const int on = 1;
        if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0)
            ++switched;
    }
#else
    Q_UNUSED(address)
#endif
    return switched;
}

void sendBodyWithoutDelay(QNetworkReply &reply)
{
    // Only a body still being written can be held back; one that went out whole in the first
    // write needs nothing.
    auto asked = std::make_shared<bool>(false);
    QObject::connect(&reply, &QNetworkReply::uploadProgress, &reply,
                     [asked, r = &reply](qint64 sent, qint64 total) {
                         if (*asked || sent <= 0)
                             return;
                         *asked = true;
                         if (sent < total)
                             lowDelayConnectionsTo(r->url());
                     });
}

} // namespace velto::core::api
