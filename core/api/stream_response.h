#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>

class QNetworkReply;

namespace velto::core {

// Announces a cancel to the requests that share a token.
class CancelNotifier final : public QObject
{
    Q_OBJECT
public:
    bool cancelled = false;

Q_SIGNALS:
    void cancelRequested();
};

// Stops a running request from elsewhere (a screen that closes, a newer request). Copies share
// one state.
class CancelToken final
{
public:
    CancelToken();
    void cancel();
    [[nodiscard]] bool isCancelled() const;
    [[nodiscard]] CancelNotifier *notifier() const { return m_state.get(); }

private:
    std::shared_ptr<CancelNotifier> m_state;
};

// A successful streamed answer whose body is read while it arrives.
class StreamResponse final
{
public:
    // The most of the body that may wait unread: a reader that falls this far behind (or never
    // reads) ends the stream, rather than the network filling memory for it. The body is taken
    // off the transport as it arrives and counted there.
    static constexpr qint64 kMaxUnreadBytes = 32 * 1024 * 1024;

    StreamResponse(QNetworkReply *reply, CancelToken cancel);
    ~StreamResponse();
    StreamResponse(const StreamResponse &) = delete;
    StreamResponse &operator=(const StreamResponse &) = delete;

    [[nodiscard]] int status() const;
    [[nodiscard]] QByteArray header(const QByteArray &name) const;

    // The next piece of the body as it arrives; empty once the body has ended. Throws
    // RequestCancelled after a cancel, ApiException (status 0) when the connection fails or the
    // reader fell kMaxUnreadBytes behind.
    QCoro::Task<QByteArray> read();
    // Reads the rest of the body, which may be at most maxBytes long: past that the transfer
    // stops and ApiException (status 0, "Respons server terlalu besar.") is thrown.
    QCoro::Task<QByteArray> readAll(qint64 maxBytes);
    // Stops the transfer; read() then reports the end.
    void abort();

private:
    // Moves what the transport holds into the unread part, ending the stream when that outgrows
    // kMaxUnreadBytes.
    void take();

    QPointer<QNetworkReply> m_reply;
    CancelToken m_cancel;
    QByteArray m_unread;
    bool m_aborted = false;
    bool m_overflow = false;
    QMetaObject::Connection m_watch;
};

} // namespace velto::core
