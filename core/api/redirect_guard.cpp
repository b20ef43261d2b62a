#include "core/api/redirect_guard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::api {
namespace {

constexpr char kRefusedProperty[] = "velto.refusedRedirect";

} // namespace

OwnedReply ownReply(QNetworkReply *reply)
{
    return {reply, [](QNetworkReply *r) {
                if (r)
                    r->deleteLater();
            }};
}

void askBeforeRedirect(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
}

void guardRedirects(QNetworkReply &reply, OriginCheck isOwn)
{
    QObject::connect(&reply, &QNetworkReply::redirected, &reply,
                     [r = &reply, isOwn = std::move(isOwn)](const QUrl &target) {
                         const QUrl from = r->url();
                         if (from.scheme() == u"https"_s && target.scheme() != u"https"_s) {
                             r->abort();
                             return;
                         }
                         // The token, and any body (which may hold a refresh token or a
                         // password), stay with the origins of the program.
                         const bool sensitive =
                             r->request().hasRawHeader("authorization") ||
                             r->operation() != QNetworkAccessManager::GetOperation;
                         if (sensitive && !isOwn(target)) {
                             r->setProperty(kRefusedProperty, target);
                             r->abort();
                             return;
                         }
                         Q_EMIT r->redirectAllowed();
                     });
}

QUrl refusedRedirect(const QNetworkReply &reply)
{
    return reply.property(kRefusedProperty).toUrl();
}

bool transportFailed(const QNetworkReply &reply)
{
    const auto error = reply.error();
    // Codes 1-199 are connection, proxy and time-out failures; the protocol failures below are
    // raised for answers the transport could not complete, and a request whose connection
    // closed before an answer, and which was not to be sent twice, fails as one that could not
    // be sent again. Every other code names an HTTP status that did arrive whole.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure || error == QNetworkReply::ContentReSendError;
}

bool bodyCutShort(const QNetworkReply &reply, qint64 received)
{
    // A compressed answer is unpacked on the way in, so its length says nothing about the bytes
    // that arrive here.
    if (reply.hasRawHeader("content-encoding"))
        return false;
    bool ok = false;
    const qint64 announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    return ok && received < announced;
}

} // namespace velto::core::api
