#pragma once

#include <QByteArray>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace velto::core {
class MultipartForm;
}

namespace velto::core::api {

// Whether the HTTP layer may send a request of this method a second time on its own, when the
// connection closes before any answer arrived. Qt's HTTP/1 layer does that for every method;
// only a request that changes nothing when repeated may be sent twice: GET, HEAD, OPTIONS and
// PUT (which replaces a whole record with the same one).
[[nodiscard]] bool mayResend(const QByteArray &method);

// Sends method with body through network, the one way the program sends a request. A request of
// any other method than mayResend() allows goes out once: when its connection closes before an
// answer, the reply fails (QNetworkReply::ContentReSendError, no status) instead of the body
// being sent again. A body is still sent again where the server answered and asked for it (a
// 307 or 308 redirect). The reply belongs to the caller.
[[nodiscard]] QNetworkReply *sendRequest(QNetworkAccessManager &network,
                                         const QNetworkRequest &request, const QByteArray &method,
                                         const QByteArray &body = {});

// The same for a multipart form; the form's files are opened here and closed with the reply.
// Throws std::runtime_error when a file part cannot be opened (nothing is sent then).
[[nodiscard]] QNetworkReply *sendForm(QNetworkAccessManager &network,
                                      const QNetworkRequest &request, const QByteArray &method,
                                      const MultipartForm &form);

} // namespace velto::core::api
