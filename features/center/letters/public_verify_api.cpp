/*
 * Sends the public verification requests and turns each reply into the answer's "data" object or a
 * VerifyError. The three entry points differ only in path and file; send() does the transport for
 * them, with limits on time and size, and reduces the reply to a VerifyReply. answerOf() then
 * judges that value without any network, taking the user's sentence from failureText() when the
 * status is no success.
 */
#include "features/center/letters/public_verify_api.h"

#include "core/api/multipart_form.h"
#include "core/api/redirect_guard.h"
#include "core/api/send_request.h"
#include "core/api_path.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letters_common.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

constexpr std::chrono::milliseconds kConnectLimit{15000};
// Used as Qt's transfer timeout, which counts time without any bytes moving, so a slow but steady
// upload may take longer in total.
constexpr std::chrono::milliseconds kReceiveLimit{40000};
// A verification answer is a few KiB; anything far larger is not one.
constexpr qint64 kMaxAnswer = 2 * 1024 * 1024;

constexpr auto kUnknownAnswer = u"Respons verifikasi tidak dikenal";
constexpr auto kUnreadableFile = u"Berkas tidak dapat dibaca.";

// The client of every verification request, made on first use and kept for the process.
QNetworkAccessManager &network()
{
    // The application owns the manager. The QPointer turns null when it is destroyed, so a stale
    // pointer is not handed out.
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return *shared;
}

} // namespace

VerifyError::VerifyError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

QString PublicVerifyApi::baseUrl()
{
    QString web = centerWebUrl();
    // All trailing slashes go, as the path appended below starts with its own.
    while (web.endsWith(u'/'))
        web.chop(1);
    return web + u"/api/v1/public/letters"_s;
}

QCoro::Task<Json> PublicVerifyApi::verify(QString code)
{
    return send(u"/verify/"_s + core::pathSegment(code), std::nullopt);
}

QCoro::Task<Json> PublicVerifyApi::check(QString code, QString path)
{
    return send(u"/verify/"_s + core::pathSegment(code) + u"/check"_s, path);
}

QCoro::Task<Json> PublicVerifyApi::checkAny(QString path)
{
    return send(u"/verify-file"_s, path);
}

Json PublicVerifyApi::answerOf(const VerifyReply &reply)
{
    // The status is judged before the body: a missing one fails here too, and a "data" object in a
    // 404 reply is not used.
    if (!reply.status || *reply.status < 200 || *reply.status > 299)
        throw VerifyError(failureText(reply));
    const Json body = core::parseJson(reply.body);
    if (body.is_object()) {
        const auto data = body.find("data");
        // A successful status is not enough: a body whose "data" is missing, null or an array ends
        // in the unknown answer error.
        if (data != body.end() && data->is_object())
            return *data;
    }
    throw VerifyError(QString::fromUtf16(kUnknownAnswer));
}

QString PublicVerifyApi::failureText(const VerifyReply &reply)
{
    // The service's own message comes first, whatever the status. A 429 without an "error" object
    // gets the fixed sentence, and a 500 without one reads "Permintaan gagal (500)".
    const Json body = core::parseJson(reply.body);
    if (body.is_object()) {
        const auto error = body.find("error");
        if (error != body.end() && error->is_object()) {
            const auto message = error->find("message");
            // An error object without a message gives the short text, with no status number.
            if (message == error->end() || message->is_null())
                return u"Permintaan gagal"_s;
            // A message of another type is shown as its JSON text, such as 42 as "42".
            return message->is_string() ? QString::fromStdString(message->get<std::string>())
                                        : QString::fromStdString(message->dump());
        }
    }
    if (reply.status == 429)
        return u"Terlalu banyak permintaan verifikasi. Coba lagi sebentar."_s;
    if (!reply.status)
        return u"Tidak dapat terhubung ke server verifikasi. Periksa koneksi Anda."_s;
    return u"Permintaan gagal ("_s + QString::number(*reply.status) + u')';
}

QCoro::Task<Json> PublicVerifyApi::send(QString path, std::optional<QString> filePath)
{
    QNetworkRequest request(QUrl(baseUrl() + path));
    request.setRawHeader("X-Requested-With", "XMLHttpRequest");
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(static_cast<int>(kReceiveLimit.count()));
    // The owner starts empty because the reply comes from one of two calls below; from then on it
    // holds the reply on each way out, exceptions included.
    core::api::OwnedReply reply = core::api::ownReply(nullptr);
    if (filePath) {
        // A file that cannot be read fails with its own message before anything is sent.
        core::MultipartForm form;
        form.setFile(u"file"_s, *filePath, QFileInfo(*filePath).fileName(), u"application/pdf"_s);
        try {
            reply.reset(core::api::sendForm(network(), request, "POST", form));
        } catch (const std::runtime_error &) {
            // Only the building and sending of the form is covered by this catch; network failures
            // surface later through the reply.
            throw VerifyError(QString::fromUtf16(kUnreadableFile));
        }
    } else {
        reply.reset(network().get(request));
    }
    // The connection has its own limit until the first byte of the request is out.
    const std::unique_ptr<core::ClockTimer> connecting = core::Clock::instance().createTimer();
    QObject::connect(connecting.get(), &core::ClockTimer::timeout, reply.get(),
                     [r = reply.get()] { r->abort(); });
    const auto connected = [c = connecting.get()] { c->stop(); };
    // Either signal ends the connection limit. A GET has no body to upload, so for it the limit
    // runs until the response headers arrive.
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, connecting.get(), connected);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, connecting.get(), connected);
    connecting->start(kConnectLimit);
    QByteArray body;
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                     [&body, &tooLarge, r = reply.get()] {
                         // Reads at most one byte beyond the limit, enough to tell a body of
                         // exactly 2,097,152 bytes from a larger one without storing more.
                         body += r->read(kMaxAnswer + 1 - body.size());
                         if (body.size() > kMaxAnswer) {
                             tooLarge = true;
                             r->abort();
                         }
                     });
    co_await qCoro(reply.get()).waitForFinished();
    // Stopped here as well, for a request that finished without either signal.
    connecting->stop();
    // Fetches what is still buffered in the reply, within the same limit. After an abort for size
    // the body is already known to be unusable.
    if (!tooLarge)
        body += reply->read(kMaxAnswer + 1 - body.size());
    VerifyReply answer;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A request that got no HTTP answer leaves the status unset, which failureText() reports as a
    // connection problem unless the body holds an error.
    if (status.isValid() && status.toInt() > 0)
        answer.status = status.toInt();
    // Size is judged before status, so an oversized error page also reads as an unknown answer.
    if (tooLarge || body.size() > kMaxAnswer)
        throw VerifyError(QString::fromUtf16(kUnknownAnswer));
    // This only logs the technical reason; answerOf() below throws the error the user sees.
    if (!answer.status)
        qCWarning(lcLetters) << "verification service unanswered:" << reply->errorString();
    answer.body = std::move(body);
    co_return answerOf(answer);
}

} // namespace velto::center::letters
