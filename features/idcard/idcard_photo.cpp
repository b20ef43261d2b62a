/*
 * Downloads one image over HTTP without blocking the caller and decodes it. The address is checked
 * first, login headers are added only for the API's own address, and the size is limited both
 * during and after the transfer. The api object is held by reference, so it must outlive the task.
 */
#include "features/idcard/idcard_photo.h"

#include "core/api/vov_oda.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <QCoroNetworkReply>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {
namespace {

constexpr qint64 kMaxPhotoBytes = 16 * 1024 * 1024;
constexpr int kPhotoTimeoutMs = 30'000;

} // namespace

QCoro::Task<QImage> loadIdPhoto(core::VovOda &api, QString url)
{
    const QUrl address(url);
    // Other schemes, such as file, are refused before any request is made.
    if (!address.isValid() || (address.scheme() != u"https"_s && address.scheme() != u"http"_s))
        co_return QImage();
    QNetworkRequest request(address);
    request.setTransferTimeout(kPhotoTimeoutMs);
    // A redirect could carry the token elsewhere: none is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (api.isOwnAddress(address)) {
        const QHash<QString, QString> headers = api.authHeaders();
        for (auto it = headers.cbegin(); it != headers.cend(); ++it)
            request.setRawHeader(it.key().toLatin1(), it.value().toLatin1());
    }
    QPointer<QNetworkReply> reply = api.network().get(request);
    // The coroutine may resume inside one of the reply's own signals, so the reply is deleted
    // later, not at once.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
        reply.data(), [](QNetworkReply *r) { r->deleteLater(); });
    QObject::connect(reply.data(), &QNetworkReply::downloadProgress, reply.data(),
                     [r = reply.data()](qint64 received, qint64) {
                         // Aborting ends the wait below with an error, so an oversized answer is
                         // not downloaded to its end.
                         if (received > kMaxPhotoBytes)
                             r->abort();
                     });
    co_await qCoro(reply.data()).waitForFinished();
    if (!reply || reply->error() != QNetworkReply::NoError)
        co_return QImage();
    const QByteArray bytes = reply->readAll();
    if (bytes.size() > kMaxPhotoBytes)
        co_return QImage();
    // Bytes that are not a readable image, such as a redirect's body, give a null image.
    co_return QImage::fromData(bytes);
}

} // namespace velto::idcard
