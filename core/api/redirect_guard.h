#pragma once

#include <QUrl>

#include <functional>
#include <memory>

class QNetworkReply;
class QNetworkRequest;

namespace velto::core::api {

// Whether a URL is one of the program's own origins (scheme, host and port equal).
using OriginCheck = std::function<bool(const QUrl &)>;

// A reply owned by the code that awaits it, deleted once control is back in the event loop: an
// abort (a refused redirect, a time limit) ends the reply and resumes its awaiter while the reply
// is still running its own code, and a reply deleted there at once was used after its deletion.
using OwnedReply = std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)>;
[[nodiscard]] OwnedReply ownReply(QNetworkReply *reply);

// Makes request ask before following a redirect; guardRedirects() then answers for it.
void askBeforeRedirect(QNetworkRequest &request);

// Follows the redirects of reply only while they stay safe: never from https to plain http, and
// never away from an own origin while the request carries the bearer token or a body. A refused
// redirect aborts the reply; refusedRedirect() then tells where it was going, so a caller can
// repeat a GET without the token there (or report the refusal).
void guardRedirects(QNetworkReply &reply, OriginCheck isOwn);

// The address reply was about to follow when guardRedirects() refused it for leaving the own
// origins, or an empty URL.
[[nodiscard]] QUrl refusedRedirect(const QNetworkReply &reply);

// Whether reply failed in transport (refused, reset, cut short, timed out, aborted) rather than
// with an HTTP error status; such an answer is a failure whatever status arrived.
[[nodiscard]] bool transportFailed(const QNetworkReply &reply);

// Whether the body that arrived is shorter than the Content-Length the server announced.
[[nodiscard]] bool bodyCutShort(const QNetworkReply &reply, qint64 received);

} // namespace velto::core::api
