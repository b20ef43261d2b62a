#pragma once

#include <QByteArray>
#include <QMetaObject>

#include <utility>

class QNetworkReply;

namespace velto::core::api {

// Takes the body of a reply in as it arrives, so that what the server sends costs no more memory
// than the limit: the network thread is asked to read no further ahead than its buffer, the bytes
// are counted on readyRead, and the reply is aborted as soon as a successful answer (2xx) outgrows
// limit, by its announced length or by what came. Of an error answer only the first
// kMaxErrorBodyBytes are kept; the rest is read and dropped. Lives as long as the wait for the
// reply (on the waiting coroutine's frame); call take() once more after the reply finished.
class BoundedRead final
{
public:
    BoundedRead(QNetworkReply &reply, qint64 limit);
    ~BoundedRead();
    BoundedRead(const BoundedRead &) = delete;
    BoundedRead &operator=(const BoundedRead &) = delete;

    // Reads what has arrived.
    void take();
    // Whether the answer outgrew the limit (the reply was aborted and the body dropped).
    [[nodiscard]] bool tooLarge() const { return m_tooLarge; }
    // The bytes that arrived, kept or not.
    [[nodiscard]] qint64 received() const { return m_received; }
    // The bytes kept so far.
    [[nodiscard]] const QByteArray &body() const { return m_body; }
    [[nodiscard]] QByteArray takeBody() { return std::exchange(m_body, {}); }

private:
    void refuse();

    QNetworkReply &m_reply;
    qint64 m_limit;
    qint64 m_received = 0;
    bool m_tooLarge = false;
    QByteArray m_body;
    QMetaObject::Connection m_readyRead;
    QMetaObject::Connection m_progress;
    QMetaObject::Connection m_head;
    QMetaObject::Connection m_connecting;
    QMetaObject::Connection m_sent;
};

} // namespace velto::core::api
