#pragma once

#include <QNetworkReply>
#include <QObject>

namespace velto::core {

// Wakes a coroutine on whichever of a reply's signals comes first (headers, data or the end),
// which a single awaited signal cannot do.
class ReplyWaiter final : public QObject
{
    Q_OBJECT
public:
    explicit ReplyWaiter(QNetworkReply *reply)
    {
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWaiter::woke);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyWaiter::woke);
        connect(reply, &QNetworkReply::finished, this, &ReplyWaiter::woke);
        connect(reply, &QObject::destroyed, this, &ReplyWaiter::woke);
    }

Q_SIGNALS:
    void woke();
};

} // namespace velto::core
