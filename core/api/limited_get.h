#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkReply;

namespace velto::core {
class VovOda;
} // namespace velto::core

namespace velto::core::api {

// What one limited GET brought: the body, or that it outgrew the limit (then empty).
struct LimitedBody
{
    QByteArray body;
    bool tooLarge = false;
};

// One GET of a web address (a picture, a sticker) through the client's network access, its body
// read no further than limit bytes. The bearer token goes to the program's own origins only; a
// redirect away from one is followed once more without the token, and an expired token is
// renewed once. At most 30 s of silence and 120 s in all. onReply is told of each request as it
// is made (to abort it); it runs on the client's thread, as this must. A failed answer (no
// connection, not 2xx, cut short) and an address that is not http(s) with a host throw
// std::runtime_error.
QCoro::Task<LimitedBody> getLimited(QPointer<VovOda> client, QUrl url, qint64 limit,
                                    std::function<void(QNetworkReply &)> onReply = {});

} // namespace velto::core::api
