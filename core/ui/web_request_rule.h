#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace velto::core {

// Whether a web view that may reach only origins may make a request to url: the page's own data
// (data:, blob:, about:) always, http(s) and its web sockets (ws, wss) only on an origin's own
// scheme, host and port; every other address and scheme never. Header-only: the web guard part
// (data/libvelto_web_guard.so) runs it without the application's code.
[[nodiscard]] inline bool webRequestAllowed(const QUrl &url, const QList<QUrl> &origins)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
        scheme == QLatin1String("about"))
        return true;
    const auto secure = [](const QString &name) {
        return name == QLatin1String("https") || name == QLatin1String("wss");
    };
    const auto web = [&secure](const QString &name) {
        return secure(name) || name == QLatin1String("http") || name == QLatin1String("ws");
    };
    if (!web(scheme) || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const int port = url.port(secure(scheme) ? 443 : 80);
    for (const QUrl &origin : origins) {
        const QString own = origin.scheme().toLower();
        if (!web(own) || secure(own) != secure(scheme) || origin.host().isEmpty())
            continue;
        if (origin.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
            origin.port(secure(own) ? 443 : 80) == port)
            return true;
    }
    return false;
}

} // namespace velto::core
