// Uploads, multipart posts, downloads to disk and streamed answers.
#include "core/api/vov_oda.h"

#include "core/api/low_delay.h"
#include "core/api/redirect_guard.h"
#include "core/api/reply_waiter.h"
#include "core/api/send_request.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda_p.h"
#include "core/app_paths.h"
#include "core/json_text.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

bool isFullAddress(const QString &address)
{
    return address.startsWith(u"http://"_s) || address.startsWith(u"https://"_s);
}

} // namespace

QCoro::Task<Json> VovOda::upload(QString path, QString filePath, UploadOptions options)
{
    MultipartForm form;
    for (const auto &[name, value] : options.fields)
        form.setField(name, value);
    form.setFile(options.field, filePath, options.filename);
    co_return co_await postForm(std::move(path), std::move(form), std::move(options.onProgress));
}

QCoro::Task<Json> VovOda::postForm(QString path, MultipartForm form, Progress onProgress)
{
    Request r("POST", path);
    r.form = std::make_shared<const MultipartForm>(std::move(form));
    r.onSend = std::move(onProgress);
    co_return asMap(co_await request(std::move(r)));
}

QCoro::Task<QByteArray> VovOda::postFormBytes(QString path, MultipartForm form)
{
    Request r("POST", path);
    r.form = std::make_shared<const MultipartForm>(std::move(form));
    r.answer = Request::Answer::Bytes;
    const Json answer = co_await request(std::move(r));
    const auto &bin = answer.get_binary();
    co_return QByteArray(reinterpret_cast<const char *>(bin.data()),
                         static_cast<qsizetype>(bin.size()));
}

QCoro::Task<> VovOda::download(QString address, QString filePath, Progress onProgress)
{
    int status = 0;
    try {
        co_await sendDownload(address, filePath, onProgress);
        co_return;
    } catch (const HttpError &e) {
        status = e.status();
    }
    if (status == 401 && hasSession() && co_await refresh()) {
        // The second attempt's failure reaches the caller as the HTTP layer raised it.
        co_await sendDownload(address, filePath, onProgress);
        co_return;
    }
    throw ApiException(status, status != 0 ? u"Unduhan gagal (%1)"_s.arg(status)
                                           : QString::fromUtf16(ApiText::kDownloadNoConnection));
}

QCoro::Task<> VovOda::sendDownload(QString address, QString filePath, Progress onProgress)
{
    const QString full = isFullAddress(address) ? address : url(address);
    // Written to a temporary file beside the target and renamed only when complete, so a
    // failed or interrupted download never leaves a partial file at the target path.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the downloaded file");
    QUrl elsewhere = co_await sendDownloadOnce(QUrl(full), true, file, onProgress);
    // A redirect to another origin is followed once more, without the token.
    if (elsewhere.isValid())
        elsewhere = co_await sendDownloadOnce(elsewhere, false, file, onProgress);
    if (elsewhere.isValid()) {
        file.cancelWriting();
        throw HttpError(0, {});
    }
    if (!file.commit())
        throw std::runtime_error("cannot write the downloaded file");
    AppPaths::keepPrivate(filePath);
}

QCoro::Task<QUrl> VovOda::sendDownloadOnce(QUrl address, bool withAuth, QSaveFile &file,
                                           Progress onProgress)
{
    QNetworkRequest http{address};
    api::askBeforeRedirect(http);
    http.setTransferTimeout(static_cast<int>(m_timeouts.receive.count()));
    // The bearer token goes to the program's own API host only, never to another address.
    if (withAuth && isOwnAddress(address)) {
        const auto headers = authHeaders();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            http.setRawHeader(it.key().toLatin1(), it.value().toUtf8());
    }

    const api::OwnedReply reply = api::ownReply(m_network->get(http));
    reply->setReadBufferSize(api::kReadBufferBytes);
    api::guardRedirects(*reply, [this](const QUrl &target) { return isOwnAddress(target); });
    // The whole transfer has a limit of its own, so a trickling server cannot hold it for ever.
    QTimer total;
    total.setSingleShot(true);
    connect(&total, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    total.start(m_timeouts.downloadTotal);

    QByteArray errorBody;
    // The first part of an error body is in: the rest is not waited for.
    bool errorBodyKept = false;
    bool writeFailed = false;
    qint64 received = 0;
    const auto statusOf = [](QNetworkReply *r) {
        return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    // The body goes to the file piece by piece as it arrives; only an error body is kept.
    const auto take = [&, r = reply.get()] {
        if (!r->isOpen())
            return; // aborted: nothing more to read
        const QByteArray piece = r->readAll();
        const int status = statusOf(r);
        if (status >= 200 && status <= 299) {
            received += piece.size();
            if (file.write(piece) != piece.size())
                writeFailed = true;
        } else if (!errorBodyKept) {
            errorBody += piece.left(api::kMaxErrorBodyBytes - errorBody.size());
            if (errorBody.size() >= api::kMaxErrorBodyBytes) {
                errorBodyKept = true;
                // Not from inside the reply's own signal, which the abort would end in turn.
                QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
            }
        }
    };
    connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    if (onProgress) {
        connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                [&, r = reply.get()](qint64 done, qint64 expected) {
                    // Without a Content-Length the size is not known, whatever total says.
                    const int status = statusOf(r);
                    if (expected > 0 && r->hasRawHeader("content-length") && status >= 200 &&
                        status <= 299)
                        onProgress(static_cast<double>(done) / static_cast<double>(expected));
                });
    }

    co_await qCoro(reply.get()).waitForFinished();

    if (const QUrl elsewhere = api::refusedRedirect(*reply); elsewhere.isValid())
        co_return elsewhere;
    take();
    const int status = statusOf(reply.get());
    const bool success = status >= 200 && status <= 299;
    // A broken transfer is no answer, whatever status came before the break (an error answer
    // cut short here after its first part is still that error).
    if (errorBodyKept && !success) {
        file.cancelWriting();
        throw HttpError(status, errorBody);
    }
    if (api::transportFailed(*reply) || (success && api::bodyCutShort(*reply, received))) {
        file.cancelWriting();
        throw HttpError(0, {});
    }
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        file.cancelWriting();
        throw HttpError(status, errorBody);
    }
    if (writeFailed)
        throw std::runtime_error("cannot write the downloaded file");
    co_return QUrl();
}

QCoro::Task<std::unique_ptr<StreamResponse>> VovOda::stream(QString path, StreamOptions options)
{
    QNetworkRequest http{QUrl(url(path))};
    std::vector<std::pair<QByteArray, QByteArray>> headers{{"accept", "text/event-stream"}};
    for (const auto &[name, value] : options.headers) {
        const QByteArray lower = name.toLower();
        std::erase_if(headers, [&](const auto &h) { return h.first == lower; });
        headers.emplace_back(lower, value);
    }
    if (m_access)
        headers.emplace_back("authorization", "Bearer " + m_access->toUtf8());
    for (const auto &[name, value] : headers)
        http.setRawHeader(name, value);
    http.setTransferTimeout(static_cast<int>(m_timeouts.stream.count()));
    api::askBeforeRedirect(http);

    QByteArray payload;
    if (options.data) {
        payload = QByteArray::fromStdString(options.data->dump());
        http.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    }

    CancelToken cancel = options.cancel ? *options.cancel : CancelToken();
    if (cancel.isCancelled())
        throw RequestCancelled();
    QPointer<QNetworkReply> reply = api::sendRequest(*m_network, http, options.method, payload);
    // Until the stream takes its body, the network thread reads no further ahead than this.
    reply->setReadBufferSize(api::kReadBufferBytes);
    connect(cancel.notifier(), &CancelNotifier::cancelRequested, reply, [reply] {
        if (reply)
            reply->abort();
    });
    api::guardRedirects(*reply, [this](const QUrl &target) { return isOwnAddress(target); });
    api::sendBodyWithoutDelay(*reply);
    // A connection that cannot be made is given up after the connect time-out; once the request
    // is on its way, the stream's own receive time-out applies.
    QTimer connectLimit;
    connectLimit.setSingleShot(true);
    connect(&connectLimit, &QTimer::timeout, reply, [reply] {
        if (reply)
            reply->abort();
    });
    connect(reply, &QNetworkReply::requestSent, &connectLimit, &QTimer::stop);
    connectLimit.start(m_timeouts.connect);
    ReplyWaiter waiter(reply);
    const auto statusOf = [&reply] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? status.toInt() : 0;
    };
    while (reply && !reply->isFinished() && statusOf() == 0 && !cancel.isCancelled())
        co_await waiter;

    if (cancel.isCancelled()) {
        if (reply)
            reply->deleteLater();
        throw RequestCancelled();
    }
    const int status = reply ? statusOf() : 0;
    if (status == 0) {
        if (reply)
            reply->deleteLater();
        throw ApiException(0, QString::fromUtf16(ApiText::kNoConnection));
    }
    if (status >= 200 && status <= 299)
        co_return std::make_unique<StreamResponse>(reply, cancel);

    // An error answer: report the server's own words, from the first part of its body; the rest
    // is not waited for.
    const api::OwnedReply owned = api::ownReply(reply);
    QByteArray raw;
    while (!owned->isFinished() && !cancel.isCancelled()) {
        raw += owned->read(api::kMaxErrorBodyBytes - raw.size());
        if (raw.size() >= api::kMaxErrorBodyBytes) {
            owned->abort();
            break;
        }
        co_await waiter;
    }
    if (cancel.isCancelled())
        throw RequestCancelled();
    if (raw.size() < api::kMaxErrorBodyBytes && owned->isOpen())
        raw += owned->read(api::kMaxErrorBodyBytes - raw.size());
    Json body;
    if (!raw.isEmpty()) {
        const Json decoded = api::decodeAnswer(raw).value_or(Json());
        if (decoded.is_object())
            body = decoded;
    }
    const QString errorText = memberText(body, "error").value_or(QString());
    if (options.retry && hasSession() && isExpiredSession(status, errorText)) {
        if (co_await refresh()) {
            options.retry = false;
            co_return co_await stream(std::move(path), std::move(options));
        }
    }

    const QString fallback = u"Permintaan gagal (%1)"_s.arg(status);
    QString message;
    const auto error = body.is_object() ? body.find("error") : body.end();
    if (!body.is_object() || error == body.end() || error->is_null())
        message = memberText(body, "message").value_or(fallback);
    else if (error->is_object())
        message = memberText(*error, "message").value_or(fallback);
    else
        message = errorText;
    noteFeatureDisabled(status, body);
    throw ApiException(status, message, memberText(body, "code"),
                       body.is_object() ? std::make_shared<const Json>(body) : nullptr);
}

} // namespace velto::core
