#include "core/api/bounded_read.h"

#include "core/api/vov_oda_p.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace velto::core::api {

BoundedRead::BoundedRead(QNetworkReply &reply, qint64 limit) : m_reply(reply), m_limit(limit)
{
    m_reply.setReadBufferSize(kReadBufferBytes);
    m_readyRead =
        QObject::connect(&m_reply, &QNetworkReply::readyRead, &m_reply, [this] { take(); });
    m_progress = QObject::connect(&m_reply, &QNetworkReply::downloadProgress, &m_reply,
                                  [this](qint64 received, qint64 total) {
                                      if (received > m_limit || total > m_limit)
                                          refuse();
                                  });
    // A length announced in the headers is known before any progress is reported, which may not
    // come at all while the server sends nothing more.
    // The network thread drops a read buffer size that reaches it before it started the request,
    // as it does for a request with a body: asked again once it connects, once the request is
    // sent (a kept connection does not connect again) and once the answer's head came.
    const auto again = [this] { m_reply.setReadBufferSize(kReadBufferBytes); };
    m_connecting =
        QObject::connect(&m_reply, &QNetworkReply::socketStartedConnecting, &m_reply, again);
    m_sent = QObject::connect(&m_reply, &QNetworkReply::requestSent, &m_reply, again);
    m_head = QObject::connect(&m_reply, &QNetworkReply::metaDataChanged, &m_reply, [this, again] {
        again();
        if (m_reply.header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_limit)
            refuse();
    });
}

BoundedRead::~BoundedRead()
{
    QObject::disconnect(m_readyRead);
    QObject::disconnect(m_progress);
    QObject::disconnect(m_head);
    QObject::disconnect(m_connecting);
    QObject::disconnect(m_sent);
}

void BoundedRead::take()
{
    if (m_tooLarge || !m_reply.isOpen())
        return;
    const QByteArray piece = m_reply.readAll();
    m_received += piece.size();
    const int code = m_reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (code < 200 || code > 299)
        m_body += piece.first(std::min(piece.size(), kMaxErrorBodyBytes - m_body.size()));
    else if (m_received > m_limit)
        refuse();
    else
        m_body += piece;
}

void BoundedRead::refuse()
{
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    m_body.clear();
    m_reply.abort();
}

} // namespace velto::core::api
