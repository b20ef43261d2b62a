#include "core/api/vov_oda.h"

#include "core/api/bounded_read.h"
#include "core/api/low_delay.h"
#include "core/api/redirect_guard.h"
#include "core/api/send_request.h"
#include "core/api/vov_oda_p.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/prefs.h"
#include "core/work_pool.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <algorithm>
#include <array>
#include <memory>

// Request lines are debug output, off unless asked for (QT_LOGGING_RULES="velto.api.debug=true").
Q_LOGGING_CATEGORY(lcApi, "velto.api", QtInfoMsg)

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// The compiled-in address of the company's main API.
constexpr auto kDefaultBaseUrl = u"https://api.veltoduz.internal/v1";

std::function<void(const QString &)> g_featureDisabledHook;

// Paths whose answers take long to produce (AI, PDF tools, mail, minutes, generation,
// recordings, posters, exports).
struct SlowRule
{
    bool prefix;
    const char16_t *text;
};
constexpr std::array<SlowRule, 9> kSlowRules{{
    {true, u"/ai/"},
    {false, u"/ai/"},
    {true, u"/pdf/"},
    {true, u"/mail/"},
    {false, u"/minutes"},
    {false, u"/generate"},
    {false, u"/recorder"},
    {false, u"/poster"},
    {false, u"/export"},
}};

// The ten paths whose last answer is kept for offline display.
constexpr std::array<const char16_t *, 10> kCachedPaths{u"/home",
                                                        u"/me",
                                                        u"/catalog",
                                                        u"/announcements",
                                                        u"/center/payslips",
                                                        u"/meet/meetings",
                                                        u"/chat/conversations",
                                                        u"/drive/files",
                                                        u"/absensi/status",
                                                        u"/ai/threads"};

QString cacheKey(const QString &path, const QUrlQuery &query)
{
    if (!query.isEmpty())
        return {};
    const bool cached = std::any_of(kCachedPaths.begin(), kCachedPaths.end(),
                                    [&](const char16_t *p) { return path == QStringView(p); });
    return cached ? u"cache:"_s + path : QString();
}

QNetworkAccessManager *makeNetwork()
{
    auto *network = new QNetworkAccessManager;
    network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return network;
}

} // namespace

namespace api {

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

std::optional<Json> decodeAnswer(const QByteArray &body)
{
    if (body.isEmpty())
        return Json(nullptr);
    // The parser checks the UTF-8 of every string itself, so a body that parses is valid text;
    // only a body that does not parse needs the separate check.
    // JSON nested too deeply is refused, not passed on as text.
    bool tooDeep = false;
    Json parsed = parseJson(body, &tooDeep);
    if (!parsed.is_discarded())
        return parsed;
    if (tooDeep || !isValidUtf8(body))
        return std::nullopt;
    return Json(body.toStdString());
}

QCoro::Task<std::optional<Json>> decodeAnswerAsync(QByteArray body)
{
    if (body.size() <= kDecodeInBackground)
        co_return decodeAnswer(body);
    // The answer travels in a shared box: awaiting a future copies its result, and a large
    // answer's copy (and the later destruction of the one left in the future) cost as much as
    // the parse itself.
    using Box = std::shared_ptr<std::optional<Json>>;
    auto promise = std::make_shared<QPromise<Box>>();
    QFuture<Box> future = promise->future();
    promise->start();
    workPool().start([promise, body = std::move(body)] {
        promise->addResult(std::make_shared<std::optional<Json>>(decodeAnswer(body)));
        promise->finish();
    });
    const Box box = co_await future;
    co_return std::move(*box);
}

namespace {

// What is left of budget after weighing json (each value and key by about the length of its
// text); stops at 0. A body nested deeper than any the program builds is taken as large.
qsizetype weigh(const Json &json, qsizetype budget, int depth)
{
    if (depth > 64)
        return 0;
    switch (json.type()) {
    case Json::value_t::object:
        budget -= 2;
        for (auto it = json.begin(); budget > 0 && it != json.end(); ++it)
            budget =
                weigh(it.value(), budget - static_cast<qsizetype>(it.key().size()) - 4, depth + 1);
        return budget;
    case Json::value_t::array:
        budget -= 2;
        for (auto it = json.begin(); budget > 0 && it != json.end(); ++it)
            budget = weigh(*it, budget - 1, depth + 1);
        return budget;
    case Json::value_t::string:
        return budget - static_cast<qsizetype>(json.get_ref<const std::string &>().size()) - 2;
    case Json::value_t::binary:
        return budget - static_cast<qsizetype>(json.get_binary().size()) * 4;
    default:
        return budget - 8;
    }
}

} // namespace

bool isLargeBody(const Json &body)
{
    return weigh(body, kEncodeInBackground, 0) <= 0;
}

std::shared_ptr<const Json> shareBody(Json body)
{
    if (!isLargeBody(body))
        return std::make_shared<const Json>(std::move(body));
    // Taking a large value apart costs about as much as building it: the last owner, usually
    // the window's thread once the answer is in, hands that to the worker pool.
    return {new Json(std::move(body)),
            [](const Json *json) { workPool().start([json] { delete json; }); }};
}

QString loggable(const QString &path)
{
    QStringList parts = path.split(u'/');
    for (auto &part : parts) {
        if (part.size() > 24)
            part = u"…"_s;
    }
    return parts.join(u'/');
}

} // namespace api

VovOda::VovOda(QString baseUrl, QObject *parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl)), m_network(makeNetwork()),
      m_order(std::make_unique<SendOrder>())
{}

VovOda::~VovOda() = default;

VovOda &VovOda::instance()
{
    static VovOda client(defaultBaseUrl());
    return client;
}

QString VovOda::defaultBaseUrl()
{
    const QString fromEnv = qEnvironmentVariable("VELTO_API_BASE");
    return fromEnv.isEmpty() ? QString::fromUtf16(kDefaultBaseUrl) : fromEnv;
}

void VovOda::setFeatureDisabledHook(std::function<void(const QString &)> hook)
{
    g_featureDisabledHook = std::move(hook);
}

void VovOda::setSessionEndedCallback(std::function<void()> callback)
{
    m_sessionEnded = std::move(callback);
}

QNetworkAccessManager &VovOda::network() const
{
    return *m_network;
}

bool VovOda::hasSession() const
{
    return m_refresh && !m_refresh->isEmpty();
}

QHash<QString, QString> VovOda::authHeaders() const
{
    if (!m_access)
        return {};
    return {{u"authorization"_s, u"Bearer "_s + *m_access}};
}

bool VovOda::isOwnAddress(const QString &address) const
{
    return isOwnAddress(QUrl(address));
}

bool VovOda::isOwnAddress(const QUrl &other) const
{
    const QUrl base(m_baseUrl);
    return other.isValid() && other.scheme() == base.scheme() && other.host() == base.host() &&
           other.port(other.scheme() == u"https"_s ? 443 : 80) ==
               base.port(base.scheme() == u"https"_s ? 443 : 80);
}

QString VovOda::url(const QString &path) const
{
    return m_baseUrl + path;
}

bool VovOda::isSlowPath(const QString &path)
{
    return std::any_of(kSlowRules.begin(), kSlowRules.end(), [&](const SlowRule &rule) {
        const QStringView text(rule.text);
        return rule.prefix ? path.startsWith(text) : path.contains(text);
    });
}

QCoro::Task<VovOda::Response> VovOda::send(Request request, bool withAuth)
{
    QUrl address(url(request.path));
    if (!request.query.isEmpty())
        address.setQuery(request.query);
    // The place in the order is taken before anything is awaited: it is the order of the calls.
    SendOrder::Turn turn = m_order->take();
    QByteArray payload = request.jsonText;
    if (request.json) {
        // A large body (a long track, a big document) takes a good part of a second to encode:
        // that is done on the worker pool while the window goes on drawing.
        if (api::isLargeBody(*request.json)) {
            auto encoding = runInWorkPool(
                [json = request.json] { return QByteArray::fromStdString(json->dump()); });
            payload = co_await std::move(encoding);
        } else {
            payload = QByteArray::fromStdString(request.json->dump());
        }
    }
    if (!turn.reached())
        co_await turn.before();
    Response response =
        co_await sendOnce(request, payload, address, withAuth, [&turn] { turn.done(); });
    // A GET that a redirect takes to another origin is asked there once more, without the
    // token; any other request is not followed there at all.
    if (response.refusedRedirect.isValid() && request.method == "GET") {
        const QUrl elsewhere = response.refusedRedirect;
        response = co_await sendOnce(request, payload, elsewhere, false);
    }
    co_return response;
}

QCoro::Task<VovOda::Response> VovOda::sendOnce(const Request &request, QByteArray payload,
                                               QUrl address, bool withAuth,
                                               std::function<void()> sent)
{
    QNetworkRequest http(address);
    api::askBeforeRedirect(http);
    if (withAuth && m_access)
        http.setRawHeader("authorization", "Bearer " + m_access->toUtf8());

    QNetworkReply *made = nullptr;
    if (request.form) {
        made = api::sendForm(*m_network, http, request.method, *request.form);
    } else {
        if (request.json || !request.jsonText.isEmpty())
            http.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        made = api::sendRequest(*m_network, http, request.method, payload);
    }
    payload.clear();
    if (sent)
        sent();
    const api::OwnedReply reply = api::ownReply(made);
    api::guardRedirects(*reply, [this](const QUrl &target) { return isOwnAddress(target); });
    api::sendBodyWithoutDelay(*reply);

    if (request.onSend) {
        connect(reply.get(), &QNetworkReply::uploadProgress, this,
                [onSend = request.onSend](qint64 done, qint64 total) {
                    if (total >= 1)
                        onSend(static_cast<double>(done) / static_cast<double>(total));
                });
    }

    // An answer is dropped as soon as it is known to outgrow its limit, before it fills memory.
    const qint64 limit = request.answer == Request::Answer::Json ? kMaxJsonBytes : kMaxByteAnswer;
    // The body is taken in as it arrives and counted there: an answer without a length is
    // refused at its limit, not after it was buffered whole. Of an error answer only the first
    // part is kept.
    api::BoundedRead read(*reply, limit);

    // One timer per request: the connect time-out until the request is on its way, then the
    // receive time-out, restarted whenever bytes move in either direction.
    const bool slow = isSlowPath(request.path);
    const auto receive = slow ? m_timeouts.slow : m_timeouts.receive;
    QTimer deadline;
    deadline.setSingleShot(true);
    QPointer<QNetworkReply> guard(reply.get());
    connect(&deadline, &QTimer::timeout, reply.get(), [guard] {
        if (guard)
            guard->abort();
    });
    const auto moving = [&deadline, receive] { deadline.start(receive); };
    connect(reply.get(), &QNetworkReply::requestSent, &deadline, moving);
    connect(reply.get(), &QNetworkReply::metaDataChanged, &deadline, moving);
    connect(reply.get(), &QNetworkReply::uploadProgress, &deadline, moving);
    connect(reply.get(), &QNetworkReply::downloadProgress, &deadline, moving);
    deadline.start(m_timeouts.connect);
    // And one limit for the whole answer, from the moment the request is on its way, so that a
    // server trickling a byte now and then cannot hold the request for ever.
    QTimer total;
    total.setSingleShot(true);
    connect(&total, &QTimer::timeout, reply.get(), [guard] {
        if (guard)
            guard->abort();
    });
    connect(reply.get(), &QNetworkReply::requestSent, &total,
            [&total, limit = slow ? m_timeouts.slowTotal : m_timeouts.total] {
                if (!total.isActive())
                    total.start(limit);
            });

    co_await qCoro(reply.get()).waitForFinished();
    read.take();

    Response response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.refusedRedirect = api::refusedRedirect(*reply);
    if (read.tooLarge()) {
        response.tooLarge = true;
    } else if (response.refusedRedirect.isValid()) {
        response.status = status.toInt();
    } else if (status.isValid() && !api::transportFailed(*reply)) {
        // An answer cut short is no answer, whatever its status said.
        if (!api::bodyCutShort(*reply, read.received())) {
            response.status = status.toInt();
            response.body = read.takeBody();
        }
    }
    qCDebug(lcApi).noquote() << QString::fromLatin1(request.method) << api::loggable(request.path)
                             << response.status;
    co_return response;
}

void VovOda::noteFeatureDisabled(int status, const Json &body) const
{
    if (status != 403 || !body.is_object() || !g_featureDisabledHook)
        return;
    if (memberText(body, "code") != u"feature_disabled"_s)
        return;
    try {
        g_featureDisabledHook(memberText(body, "feature").value_or(QString()));
    } catch (...) {
        // The hook only asks for a reload; its failure must not replace the request's own.
    }
}

ApiException VovOda::authFailure(const QString &errorText) const
{
    if (hasSession())
        return ApiException(0, QString::fromUtf16(ApiText::kNoConnection));
    return ApiException(401, errorText);
}

QCoro::Task<Json> VovOda::request(Request request)
{
    const Response response = co_await send(request, true);
    if (response.tooLarge)
        throw ApiException(0, QString::fromUtf16(ApiText::kTooLarge));
    if (response.ok()) {
        if (request.answer == Request::Answer::Bytes)
            co_return Json::binary_t(
                std::vector<std::uint8_t>(response.body.constBegin(), response.body.constEnd()));
        auto answer = co_await api::decodeAnswerAsync(response.body);
        if (!answer)
            throw ApiException(0, QString::fromUtf16(ApiText::kInvalidResponse));
        co_return std::move(*answer);
    }

    // The error body, as much of it as was kept.
    Json body;
    if (!response.body.isEmpty())
        body = api::decodeAnswer(response.body).value_or(Json());
    const QString errorText = memberText(body, "error").value_or(QString());

    if (request.retry && hasSession() && isExpiredSession(response.status, errorText)) {
        if (co_await refresh()) {
            request.retry = false;
            co_return co_await this->request(std::move(request));
        }
        throw authFailure(errorText);
    }

    QString message;
    if (const auto error = memberText(body, "error"))
        message = *error;
    else if (response.status != 0)
        message = u"Permintaan gagal (%1)"_s.arg(response.status);
    else
        message = QString::fromUtf16(ApiText::kNoConnection);
    noteFeatureDisabled(response.status, body);
    throw ApiException(response.status, message, memberText(body, "code"),
                       body.is_object() ? std::make_shared<const Json>(body) : nullptr);
}

Json VovOda::asMap(Json answer)
{
    if (answer.is_object())
        return answer;
    if (answer.is_null() || (answer.is_string() && answer.get_ref<const std::string &>().empty()))
        return Json::object();
    throw ApiException(0, QString::fromUtf16(ApiText::kInvalidResponse));
}

QCoro::Task<Json> VovOda::get(QString path, QUrlQuery query)
{
    if (QString key = cacheKey(path, query); !key.isEmpty())
        co_return co_await getCached(std::move(path), std::move(query), std::move(key));
    co_return asMap(co_await request(Request("GET", path, nullptr, query)));
}

QCoro::Task<Json> VovOda::getJson(QString path)
{
    co_return co_await request(Request("GET", path));
}

QCoro::Task<Json> VovOda::getList(QString path, QUrlQuery query)
{
    const Json answer = co_await request(Request("GET", path, nullptr, query));
    if (answer.is_array())
        co_return answer;
    if (answer.is_object()) {
        const auto items = answer.find("items");
        if (items != answer.end() && items->is_array())
            co_return *items;
    }
    co_return Json::array();
}

QCoro::Task<Json> VovOda::post(QString path)
{
    co_return co_await post(std::move(path), Json::object());
}

QCoro::Task<Json> VovOda::post(QString path, Json data)
{
    co_return asMap(co_await request(Request("POST", path, api::shareBody(std::move(data)))));
}

QCoro::Task<Json> VovOda::postJsonText(QString path, QByteArray json)
{
    Request r("POST", path);
    r.jsonText = std::move(json);
    co_return asMap(co_await request(std::move(r)));
}

QCoro::Task<Json> VovOda::put(QString path, Json body)
{
    co_return asMap(co_await request(Request("PUT", path, api::shareBody(std::move(body)))));
}

QCoro::Task<Json> VovOda::patch(QString path, Json body)
{
    co_return asMap(co_await request(Request("PATCH", path, api::shareBody(std::move(body)))));
}

QCoro::Task<Json> VovOda::del(QString path, QUrlQuery query)
{
    co_return asMap(co_await request(Request("DELETE", path, nullptr, std::move(query))));
}

QCoro::Task<QByteArray> VovOda::bytes(QString path)
{
    Request r("GET", path);
    r.answer = Request::Answer::Bytes;
    const Json answer = co_await request(std::move(r));
    const auto &bin = answer.get_binary();
    co_return QByteArray(reinterpret_cast<const char *>(bin.data()),
                         static_cast<qsizetype>(bin.size()));
}

// --- Offline cache

void VovOda::setCachedAnswer(bool cached)
{
    if (cached == m_cachedAnswer)
        return;
    m_cachedAnswer = cached;
    Q_EMIT cachedAnswerChanged();
}

QCoro::Task<Json> VovOda::getCached(QString path, QUrlQuery query, QString key)
{
    std::optional<ApiException> noAnswer;
    try {
        Json answer = asMap(co_await request(Request("GET", path, nullptr, query)));
        setCachedAnswer(false);
        try {
            Json record = Json::object();
            record["at"] = Clock::instance()
                               .now()
                               .toLocalTime()
                               .toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s)
                               .toStdString();
            record["data"] = answer;
            Prefs::instance().setText(key, QString::fromStdString(record.dump()));
        } catch (const std::exception &e) {
            // The answer is good; a copy that could not be kept must not turn it into a failure.
            qCWarning(lcApi) << "offline copy not written:" << e.what();
        }
        co_return answer;
    } catch (const ApiException &e) {
        if (e.status() != 0)
            throw;
        noAnswer = e;
    }

    const auto stored = Prefs::instance().text(key);
    if (!stored)
        throw *noAnswer;
    const Json record = parseJsonText(*stored);
    if (record.is_discarded() || !record.is_object() || !record.contains("data") ||
        !record["data"].is_object()) {
        try {
            Prefs::instance().remove(key);
        } catch (const std::exception &e) {
            qCWarning(lcApi) << "unreadable offline copy not removed:" << e.what();
        }
        throw *noAnswer;
    }
    Json data = record["data"];
    data["_offline"] = true;
    data["_cachedAt"] = record.contains("at") ? record["at"] : Json(nullptr);
    setCachedAnswer(true);
    co_return data;
}

} // namespace velto::core

#include "moc_vov_oda.cpp"
