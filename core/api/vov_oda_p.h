#pragma once

// Internals shared by the translation units of VovOda; not for other code.

#include "core/api/multipart_form.h"
#include "core/api/vov_oda.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>
#include <QUrl>

#include <memory>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcApi)

namespace velto::core {

struct VovOda::Request
{
    enum class Answer { Json, Bytes };
    Request(QByteArray m, QString p, std::shared_ptr<const Json> body = nullptr, QUrlQuery q = {})
        : method(std::move(m)), path(std::move(p)), json(std::move(body)), query(std::move(q))
    {}
    QByteArray method;
    QString path; // under the base address
    std::shared_ptr<const Json> json;
    QByteArray jsonText; // a body already encoded, in place of json
    std::shared_ptr<const MultipartForm> form;
    QUrlQuery query;
    Answer answer = Answer::Json;
    Progress onSend;
    bool retry = true;
};

struct VovOda::Response
{
    int status = 0; // 0: no answer arrived, or it broke off
    QByteArray body;
    // A redirect away from the API's origin that was not followed (the status is the
    // redirect's).
    QUrl refusedRedirect;
    bool tooLarge = false; // the answer outgrew its limit and was dropped
    [[nodiscard]] bool ok() const { return status >= 200 && status <= 299; }
};

// Requests of one client go out in the order they were made. A request whose body is encoded
// on the worker pool takes its place at once and holds back every later request until it is on
// its way, so that a short request made after a large one cannot overtake it.
class VovOda::SendOrder
{
public:
    // One request's place; given up by done() or when it is destroyed, whatever happened.
    class Turn
    {
    public:
        Turn(QFuture<void> before, std::shared_ptr<QPromise<void>> mine)
            : m_before(std::move(before)), m_mine(std::move(mine))
        {}
        Turn(Turn &&) = default;
        Turn &operator=(Turn &&) = delete;
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        ~Turn() { done(); }

        // Whether every earlier request is on its way; else before() finishes when it is.
        [[nodiscard]] bool reached() const { return m_before.isFinished(); }
        [[nodiscard]] QFuture<void> before() const { return m_before; }
        void done()
        {
            if (m_mine) {
                m_mine->finish();
                m_mine.reset();
            }
        }

    private:
        QFuture<void> m_before;
        std::shared_ptr<QPromise<void>> m_mine;
    };

    [[nodiscard]] Turn take()
    {
        auto mine = std::make_shared<QPromise<void>>();
        mine->start();
        QFuture<void> before = std::exchange(m_last, mine->future());
        return Turn(std::move(before), std::move(mine));
    }

private:
    QFuture<void> m_last = QtFuture::makeReadyFuture();
};

namespace api {

// The most of an error body that is kept (the rest is read and dropped): enough for any message
// a server sends, and a huge error answer costs no memory.
inline constexpr qsizetype kMaxErrorBodyBytes = 64 * 1024;
// The read buffer each reply asks the network thread to keep to. It is set once the reply has
// started, which the network thread may not honour at once: the limits themselves are counted
// as the answer arrives.
inline constexpr qint64 kReadBufferBytes = 1024 * 1024;

// Whether bytes are well-formed UTF-8.
[[nodiscard]] bool isValidUtf8(const QByteArray &bytes);
// A JSON answer as the client sees it: nothing for an empty body, the parsed value when it is
// JSON, otherwise the text itself. Returns nothing-with-invalid when the text is not UTF-8.
[[nodiscard]] std::optional<Json> decodeAnswer(const QByteArray &body);
// decodeAnswer() off the calling thread for bodies above kDecodeInBackground bytes, so that a
// large answer does not hold up the window.
inline constexpr qsizetype kDecodeInBackground = 1024 * 1024;
[[nodiscard]] QCoro::Task<std::optional<Json>> decodeAnswerAsync(QByteArray body);
// Whether encoding body may hold the thread for longer than a frame (roughly more than
// kEncodeInBackground bytes of text). The body is weighed only up to that bound, so weighing a
// huge body costs no more than weighing a small one.
inline constexpr qsizetype kEncodeInBackground = 256 * 1024;
[[nodiscard]] bool isLargeBody(const Json &body);
// A request's body to share between its attempts; a large one is freed on the worker pool.
[[nodiscard]] std::shared_ptr<const Json> shareBody(Json body);
// A path for a log line: long segments (which may be tokens) are hidden.
[[nodiscard]] QString loggable(const QString &path);

} // namespace api
} // namespace velto::core
