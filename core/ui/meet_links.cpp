/*
 * Decides whether a link belongs to the meeting service by matching its scheme, host and port
 * against a host list that is read from the environment again on each check.
 */
#include "core/ui/meet_links.h"

#include <QHostAddress>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QStringList meetHosts()
{
    QStringList hosts;
    for (const QString &entry : qEnvironmentVariable("VELTO_MEET_HOST").split(u','))
        if (!entry.trimmed().isEmpty())
            hosts << entry.trimmed().toLower();
    if (hosts.isEmpty())
        hosts << u"meet.veltoduz.internal"_s;
    return hosts;
}

bool isMeetLink(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString host = url.host().toLower();
    const QString scheme = url.scheme().toLower();
    const bool loopback = host == u"localhost"_s || QHostAddress(host).isLoopback();
    if (scheme != u"https"_s && !(scheme == u"http"_s && loopback))
        return false;
    const int defaultPort = scheme == u"https"_s ? 443 : 80;
    for (const QString &entry : meetHosts()) {
        // The leading "//" makes QUrl read "host:8443" as host and port; without it the host would
        // be taken for a scheme.
        const QUrl allowed(u"//"_s + entry);
        if (allowed.host() != host)
            continue;
        // An entry "host:443" also takes an https link that names no port, as the default stands
        // in.
        if (allowed.port() < 0 || allowed.port() == url.port(defaultPort))
            return true;
    }
    return false;
}

} // namespace velto::core
