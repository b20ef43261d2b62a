/*
 * Hands a reply's body to a coroutine piece by piece. take() moves arriving bytes into m_unread,
 * called both by readyRead and by read(), which returns them or waits for the reply's next signal.
 * Cancel, overflow and abort are flags that read() checks before it hands out data.
 */
#include "core/api/stream_response.h"

#include "core/api/api_exception.h"
#include "core/api/reply_waiter.h"
#include "core/api/vov_oda_p.h"

#include <QCoroSignal>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace velto::core {

CancelToken::CancelToken() : m_state(std::make_shared<CancelNotifier>()) {}

void CancelToken::cancel()
{
    if (m_state->cancelled)
        return;
    // Set before the signal, so a listener already sees the cancel and a nested cancel() returns
    // at once.
    m_state->cancelled = true;
    Q_EMIT m_state->cancelRequested();
}

bool CancelToken::isCancelled() const
{
    return m_state->cancelled;
}

StreamResponse::StreamResponse(QNetworkReply *reply, CancelToken cancel)
    : m_reply(reply), m_cancel(std::move(cancel))
{
    reply->setReadBufferSize(api::kReadBufferBytes);
    m_watch = QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { take(); });
    // Fetches bytes that came in before the connection above was made.
    take();
}

void StreamResponse::take()
{
    if (!m_reply || m_overflow || !m_reply->isOpen())
        return;
    m_unread += m_reply->readAll();
    if (m_unread.size() > kMaxUnreadBytes) {
        // Set before abort(), whose signals may run other code at once; a nested take() then
        // returns early.
        m_overflow = true;
        m_unread.clear();
        m_reply->abort();
    }
}

StreamResponse::~StreamResponse()
{
    // The lambda holds this, so it must be cut off before abort() can emit anything.
    QObject::disconnect(m_watch);
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
}

int StreamResponse::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QByteArray StreamResponse::header(const QByteArray &name) const
{
    return m_reply ? m_reply->rawHeader(name) : QByteArray();
}

QCoro::Task<QByteArray> StreamResponse::read()
{
    for (;;) {
        if (m_cancel.isCancelled())
            throw RequestCancelled();
        take();
        if (m_overflow)
            throw ApiException(0, QString::fromUtf16(ApiText::kTooLarge));
        if (!m_reply || m_aborted)
            co_return {};
        // Comes before the error check, so bytes received ahead of a failure are still delivered.
        if (!m_unread.isEmpty())
            co_return std::exchange(m_unread, {});
        if (m_reply->isFinished()) {
            if (m_reply->error() != QNetworkReply::NoError)
                throw ApiException(0, QString::fromUtf16(ApiText::kNoConnection));
            co_return {};
        }
        ReplyWaiter waiter(m_reply);
        co_await waiter;
    }
}

QCoro::Task<QByteArray> StreamResponse::readAll(qint64 maxBytes)
{
    QByteArray all;
    for (;;) {
        const QByteArray piece = co_await read();
        if (piece.isEmpty())
            co_return all;
        // Exactly maxBytes passes: with a limit of 10 and 8 held, a piece of 3 throws.
        if (all.size() + piece.size() > maxBytes) {
            abort();
            throw ApiException(0, QString::fromUtf16(ApiText::kTooLarge));
        }
        all += piece;
    }
}

void StreamResponse::abort()
{
    // Lets read() report a plain end instead of the error that aborting leaves on the reply.
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
}

} // namespace velto::core

#include "moc_stream_response.cpp"
