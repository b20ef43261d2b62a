#include "core/api/limited_get.h"

#include "core/api/bounded_read.h"
#include "core/api/redirect_guard.h"
#include "core/api/vov_oda.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace velto::core::api {
namespace {

// The longest pause in an answer, and the whole of one: a server that trickles a picture byte
// by byte must not hold the request for ever.
constexpr std::chrono::milliseconds kReceiveTimeout{30'000};
constexpr std::chrono::milliseconds kTotalTimeout{120'000};

} // namespace

QCoro::Task<LimitedBody> getLimited(QPointer<VovOda> client, QUrl url, qint64 limit,
                                    std::function<void(QNetworkReply &)> onReply)
{
    // A server's address for a picture may name anything the network access can read (a
    // local file among them): only web addresses are fetched.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        throw std::runtime_error("not a web address");
    bool withToken = true;
    // Asked for again long after the first load (a scrolled-back photo), the token may have
    // expired: renewed once, as every other request of the client does.
    bool renewed = false;
    for (;;) {
        if (!client)
            throw std::runtime_error("the API client is gone");
        QNetworkRequest http(url);
        askBeforeRedirect(http);
        http.setTransferTimeout(static_cast<int>(kReceiveTimeout.count()));
        const bool own = withToken && client->isOwnAddress(url);
        if (own) {
            const auto headers = client->authHeaders();
            for (auto it = headers.begin(); it != headers.end(); ++it)
                http.setRawHeader(it.key().toLatin1(), it.value().toUtf8());
        }
        const OwnedReply reply = ownReply(client->network().get(http));
        guardRedirects(*reply, [client](const QUrl &target) {
            return client && client->isOwnAddress(target);
        });
        // The body is counted as it arrives and the network thread reads no further ahead than
        // its buffer: a flood is refused at the limit, not after it was buffered whole.
        BoundedRead read(*reply, limit);
        QTimer total;
        total.setSingleShot(true);
        QObject::connect(&total, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
        total.start(kTotalTimeout);
        if (onReply)
            onReply(*reply);

        co_await qCoro(reply.get()).waitForFinished();
        read.take();

        // Named, not a braced temporary: GCC 12 corrupted temporaries in co_return.
        LimitedBody result;
        if (read.tooLarge()) {
            result.tooLarge = true;
            co_return result;
        }
        if (const QUrl next = refusedRedirect(*reply); next.isValid() && withToken) {
            url = next;
            withToken = false;
            continue;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 401 && own && !renewed && client && client->hasSession()) {
            renewed = true;
            const bool refreshed = co_await client->refresh();
            if (refreshed)
                continue;
        }
        if (transportFailed(*reply) || status < 200 || status > 299)
            throw std::runtime_error("image not fetched: " + std::to_string(status));
        if (bodyCutShort(*reply, read.received()))
            throw std::runtime_error("image cut short");
        result.body = read.takeBody();
        co_return result;
    }
}

} // namespace velto::core::api
