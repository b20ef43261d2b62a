/*
 * Sends Center requests through the main client and brings the server's answers into one shape:
 * JSON without its envelope, or a thrown CenterError. The verbs put the prefix before the path,
 * start the request and hand it to answer(), which unwraps the body or wraps the failure; page()
 * and download() catch for themselves, as one needs the raw body and the other writes a file. The
 * session and the assignable users are cached per user. reset() drops both and raises an epoch,
 * which a load compares after its await before it stores anything.
 */
#include "features/center/core/center_api.h"

#include "core/api/api_exception.h"
#include "core/api/multipart_form.h"
#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/session_scope.h"
#include "features/center/core/center_session.h"
#include "widgets/export_flow.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcCenter, "velto.center", QtInfoMsg)

using namespace Qt::Literals::StringLiterals;
using velto::core::ApiException;
using velto::core::Json;

namespace velto::center {
namespace {

// Not owned: whoever calls setInstance() keeps the object alive until it is replaced or set back
// to nullptr.
CenterApi *g_centerApiOverride = nullptr;

QString textForm(const Json &value)
{
    // A string is taken as it is, because dump() would put quotes around it; 12 becomes "12" and
    // true becomes "true".
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// The code and message of a structured error. The server sends it as an object under "error";
// the main client keeps the body, and in its text form such an error reads
// "{code: C, message: M, details: D}".
std::optional<CenterError> structuredError(const ApiException &e)
{
    static const QRegularExpression codePattern(u"code: ([A-Z0-9_]+)"_s);
    if (const Json *body = e.body();
        body && body->contains("error") && (*body)["error"].is_object()) {
        const Json &error = (*body)["error"];
        const auto m = error.find("message");
        // An error object without a message does not count as structured, and wrap() falls back to
        // the exception's own text.
        if (m == error.end())
            return std::nullopt;
        std::optional<QString> code = e.code();
        if (const auto c = error.find("code"); c != error.end() && !c->is_null()) {
            // The code goes through the same pattern as the text form. One that starts in lower
            // case does not match, and the exception's own code stays.
            const auto match = codePattern.match(u"code: "_s + textForm(*c));
            if (match.hasMatch())
                code = match.captured(1);
        }
        return CenterError(e.status(), textForm(*m).trimmed(), code);
    }
    const QString text = e.message();
    if (!text.startsWith(u'{') || !text.contains(u"message:"_s))
        return std::nullopt;
    // The lazy group ends before ", details: " when that part is there, else at the closing brace,
    // and the dot also matches line breaks. "{code: X_1, message: Too long, details: null}" gives
    // "Too long".
    static const QRegularExpression messagePattern(u"message: (.*?)(?:, details: .*)?\\}$"_s,
                                                   QRegularExpression::DotMatchesEverythingOption);
    const auto codeMatch = codePattern.match(text);
    const std::optional<QString> code =
        codeMatch.hasMatch() ? std::optional<QString>(codeMatch.captured(1)) : e.code();
    const auto messageMatch = messagePattern.match(text);
    return CenterError(e.status(),
                       messageMatch.hasMatch() ? messageMatch.captured(1).trimmed() : text, code);
}

// Percent-encodes as a form does: letters, digits and - _ . ! ~ * ' ( ) stay, a space is "+".
QString formEncode(const QString &text)
{
    // The space is kept out of the encoding so that the next step can turn it into "+". A plus in
    // the text is already "%2B" by then, so the two stay distinct: "a b+c" gives "a+b%2Bc".
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text, "-_.!~*'() ", {}));
    encoded.replace(u' ', u'+');
    return encoded;
}

} // namespace

QVariantMap exportFilterOf(const CenterQuery &query)
{
    QVariantMap filter;
    // Numbers, booleans and nulls are left out. insert() replaces, so the last of two pairs with
    // the same key wins.
    for (const auto &[key, value] : query)
        if (const QString text = core::textOf(value); value.is_string() && !text.isEmpty())
            filter.insert(key, text);
    return filter;
}

// m_what is built from m_message, not from the moved-from parameter, which relies on m_message
// being declared before it. what() can then return a pointer that lives as long as the error.
CenterError::CenterError(int status, QString message, std::optional<QString> code)
    : m_status(status), m_message(std::move(message)), m_code(std::move(code)),
      m_what(m_message.toUtf8())
{}

bool CenterError::isForbidden() const
{
    // An absent code compares as different, so a 403 without any code counts as forbidden.
    return m_status == 403 && m_code != u"ONE_USER_NOT_LINKED"_s;
}

bool CenterError::isNotLinked() const
{
    // The code counts at any status. A 403 that carries it is therefore "not linked" and not
    // forbidden; one error never satisfies both tests.
    return m_code == u"ONE_USER_NOT_LINKED"_s || m_status == 401;
}

CenterApi::CenterApi(core::VovOda &oda, QObject *parent) : QObject(parent), m_oda(oda) {}

CenterApi::~CenterApi() = default;

CenterApi &CenterApi::instance()
{
    // Tested first on each call, so an override set early enough keeps the process client from
    // being created at all.
    if (g_centerApiOverride)
        return *g_centerApiOverride;
    // Created once, on first use, without a parent and without a delete here, so the raw pointer
    // captured by the session callback stays valid.
    static CenterApi *api = [] {
        auto *created = new CenterApi(core::VovOda::instance());
        // The Center session and the people lists belong to the signed-in user.
        core::SessionScope::instance().add(u"center"_s, [created] { created->reset(); });
        return created;
    }();
    return *api;
}

void CenterApi::setInstance(CenterApi *api)
{
    g_centerApiOverride = api;
}

QString CenterApi::full(const QString &path)
{
    return QString::fromUtf16(kPrefix) + path;
}

Json CenterApi::map(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

std::vector<Json> CenterApi::rows(const Json &value)
{
    std::vector<Json> result;
    if (!value.is_array())
        return result;
    for (const auto &element : value) {
        // Other elements are dropped silently, so the result can be shorter than the array: [{},
        // 3, null] gives one row.
        if (element.is_object())
            result.push_back(element);
    }
    return result;
}

std::optional<std::vector<std::pair<QString, QString>>> CenterApi::clean(const CenterQuery &query)
{
    // Only a query without pairs gives nullopt; one whose values all drop out gives an empty list.
    // queryString() and urlQuery() treat the two alike.
    if (query.empty())
        return std::nullopt;
    std::vector<std::pair<QString, QString>> cleaned;
    for (const auto &[key, value] : query) {
        if (value.is_null())
            continue;
        if (value.is_string()) {
            const QString text = QString::fromStdString(value.get<std::string>());
            // Blankness is tested on the trimmed text, but the text goes out untrimmed, with its
            // outer spaces.
            if (text.trimmed().isEmpty())
                continue;
            cleaned.emplace_back(key, text);
            continue;
        }
        cleaned.emplace_back(key, textForm(value));
    }
    return cleaned;
}

QString CenterApi::queryString(const CenterQuery &query)
{
    const auto cleaned = clean(query);
    if (!cleaned || cleaned->empty())
        return {};
    // The pairs q = "a b", x = null and n = 2 give "?q=a+b&n=2".
    QStringList pairs;
    for (const auto &[key, value] : *cleaned)
        pairs.append(formEncode(key) + u'=' + formEncode(value));
    return u'?' + pairs.join(u'&');
}

Json CenterApi::unwrap(Json body)
{
    // The presence of both keys marks the envelope; the value of success is not looked at here, so
    // data is handed on even beside a false.
    if (body.is_object() && body.contains("success") && body.contains("data"))
        return std::move(body["data"]);
    if (!body.is_object())
        return body;
    // Success without data has nothing to hand on and becomes null, which obj() and list() turn
    // into an empty object or list. Any other object passes through whole.
    if (const auto success = body.find("success");
        success != body.end() && success->is_boolean() && success->get<bool>())
        return nullptr;
    return body;
}

CenterError CenterApi::wrap(const std::exception_ptr &error)
{
    // The pointer must not be null, as rethrow_exception() requires. CenterError is caught before
    // std::exception, its base, so an error that was already converted passes unchanged and keeps
    // its status and code.
    try {
        std::rethrow_exception(error);
    } catch (const CenterError &e) {
        return e;
    } catch (const ApiException &e) {
        if (auto structured = structuredError(e))
            return *structured;
        return CenterError(e.status(), e.message(), e.code());
    } catch (const std::exception &e) {
        return CenterError(0, QString::fromUtf8(e.what()));
    } catch (...) {
        return CenterError(0, u"Instance of unknown"_s);
    }
}

QString CenterApi::safeFileName(const QString &name)
{
    QString safe = name;
    // The loop over the literal also visits its closing null character, so a null inside the name
    // becomes "_" too. "a/b:c.pdf" gives "a_b_c.pdf".
    for (const QChar c : u"\\/:*?\"<>|") {
        safe.replace(c, u'_');
    }
    // A name of dots alone would name a folder, not a file in it.
    if (safe.isEmpty() || safe == u"."_s || safe == u".."_s)
        safe = u"berkas"_s;
    return safe;
}

QUrlQuery CenterApi::urlQuery(const CenterQuery &query)
{
    QUrlQuery result;
    if (const auto cleaned = clean(query)) {
        // QUrlQuery takes its input as already encoded: without this step "%41" in a value would
        // be read as "A", and "+" would stay a bare plus.
        for (const auto &[key, value] : *cleaned)
            result.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                                QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    return result;
}

QCoro::Task<Json> CenterApi::answer(QCoro::Task<Json> request)
{
    // A static coroutine: it touches no member after the await, so resuming does not depend on the
    // client still being there.
    std::exception_ptr failure;
    Json body;
    try {
        body = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw wrap(failure);
    co_return unwrap(std::move(body));
}

QCoro::Task<Json> CenterApi::get(QString path, CenterQuery query)
{
    auto request = m_oda.get(full(path), urlQuery(query));
    co_return co_await answer(std::move(request));
}

QCoro::Task<Json> CenterApi::obj(QString path, CenterQuery query)
{
    // An answer that is not an object, null included, becomes an empty object, so callers can look
    // up keys without a type test.
    co_return map(co_await get(std::move(path), std::move(query)));
}

QCoro::Task<std::vector<Json>> CenterApi::list(QString path, CenterQuery query)
{
    co_return rows(co_await get(std::move(path), std::move(query)));
}

QCoro::Task<CenterPage> CenterApi::page(QString path, CenterQuery query)
{
    // The total stands in "meta" beside "data", and unwrap() would drop it, so the raw body is
    // read here instead of going through get().
    std::exception_ptr failure;
    Json body;
    try {
        auto request = m_oda.get(full(path), urlQuery(query));
        body = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw wrap(failure);
    CenterPage page;
    // contains() is false for anything but an object, so a body that is a bare array gives no rows
    // and a total of 0.
    page.rows = rows(body.contains("data") ? body["data"] : Json());
    const Json meta = map(body.contains("meta") ? body["meta"] : Json());
    const auto total = meta.find("total");
    // Without a total, the number of rows kept on this page stands in for it.
    if (total == meta.end() || total->is_null()) {
        page.total = static_cast<qint64>(page.rows.size());
    } else if (total->is_number()) {
        // A total sent as a float loses its fraction: 12.0 and 12.9 both give 12.
        page.total = total->is_number_float()
                         ? static_cast<qint64>(std::trunc(total->get<double>()))
                         : total->get<qint64>();
    } else {
        // A total of another kind, such as the text "12", fails the whole call even though rows
        // arrived.
        throw CenterError(0, u"Respons server tidak valid. Periksa koneksi Anda."_s);
    }
    co_return page;
}

QCoro::Task<Json> CenterApi::post(QString path)
{
    co_return co_await post(std::move(path), Json::object());
}

QCoro::Task<Json> CenterApi::patch(QString path)
{
    co_return co_await patch(std::move(path), Json::object());
}

QCoro::Task<Json> CenterApi::post(QString path, Json body)
{
    if (body.is_null())
        body = Json::object();
    auto request = m_oda.post(full(path), std::move(body));
    co_return co_await answer(std::move(request));
}

QCoro::Task<Json> CenterApi::put(QString path, Json body)
{
    // Unlike in post() and patch(), a null body is passed on as null.
    auto request = m_oda.put(full(path), std::move(body));
    co_return co_await answer(std::move(request));
}

QCoro::Task<Json> CenterApi::patch(QString path, Json body)
{
    if (body.is_null())
        body = Json::object();
    auto request = m_oda.patch(full(path), std::move(body));
    co_return co_await answer(std::move(request));
}

QCoro::Task<Json> CenterApi::del(QString path)
{
    auto request = m_oda.del(full(path));
    co_return co_await answer(std::move(request));
}

QCoro::Task<Json> CenterApi::upload(QString path, std::vector<std::pair<QString, QString>> files,
                                    std::vector<std::pair<QString, QString>> fields)
{
    core::MultipartForm form;
    for (const auto &[name, value] : fields)
        form.setField(name, value);
    // The check throws outside answer(), so the caller gets a plain runtime_error here and not a
    // CenterError.
    for (const auto &[name, filePath] : files) {
        // A missing file fails here, before any request, with the file system's own error.
        if (!QFile::exists(filePath))
            throw std::runtime_error("cannot open " + QFile::encodeName(filePath).toStdString());
        // The name sent is taken from the path up to its first "?", while the file itself is named
        // by the full path.
        form.addFile(name, filePath, core::MultipartForm::baseName(filePath.section(u'?', 0, 0)));
    }
    auto request = m_oda.postForm(full(path), std::move(form));
    co_return co_await answer(std::move(request));
}

QCoro::Task<QString> CenterApi::download(QString path, QString fileName, CenterQuery query,
                                         Progress onProgress)
{
    std::exception_ptr failure;
    QString target;
    // Making the target path is inside the try as well, so a local failure there also reaches the
    // caller as a CenterError.
    try {
        // A fresh private folder per download: the file opened later is never a stale or
        // foreign one that shares its name.
        target = core::ExportFlow::exportTargetPath(safeFileName(fileName));
        co_await m_oda.download(full(path) + queryString(query), target, std::move(onProgress));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw wrap(failure);
    co_return target;
}

QCoro::Task<QString> CenterApi::text(QString path)
{
    const QString name =
        u"tmp-%1.txt"_s.arg(core::Clock::instance().now().toMSecsSinceEpoch() * 1000);
    const QString local = co_await download(std::move(path), name);
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the downloaded text");
    // Bytes that are not valid UTF-8 become replacement characters instead of failing the call.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString content = decoder(file.readAll());
    // Closed before the removal, because Windows refuses to delete a file that is still open this
    // way.
    file.close();
    QFile::remove(local);
    co_return content;
}

QString CenterApi::fileUrl(const QString &reference) const
{
    QString ref = reference.trimmed();
    ref.replace(u'\\', u'/');
    if (ref.startsWith(u"http"_s))
        return ref;
    // Such a reference already holds the rest of the prefix, so only "/center" goes before it.
    if (ref.startsWith(u"/api/v1/"_s))
        return m_oda.url(u"/center"_s + ref);
    // Other references are brought under "files/" once: "\a\b.png" becomes "files/a/b.png", and
    // "/files/a.png" becomes "files/a.png".
    while (ref.startsWith(u'/'))
        ref.remove(0, 1);
    if (!ref.startsWith(u"files/"_s))
        ref.prepend(u"files/"_s);
    return m_oda.url(QString::fromUtf16(kPrefix) + u'/' + ref);
}

QString CenterApi::filePath(const QString &reference)
{
    QString ref = reference.trimmed();
    ref.replace(u'\\', u'/');
    // "/api/v1" is seven characters, so the cut keeps the next slash and the result fits get() and
    // download(): "/api/v1/files/x.pdf" gives "/files/x.pdf".
    if (ref.startsWith(u"/api/v1/"_s))
        return ref.mid(7);
    while (ref.startsWith(u'/'))
        ref.remove(0, 1);
    if (!ref.startsWith(u"files/"_s))
        ref.prepend(u"files/"_s);
    return u'/' + ref;
}

bool CenterApi::can(const QString &permission) const
{
    // Until a session is loaded, every permission is refused.
    return m_session && m_session->can(permission);
}

bool CenterApi::canAny(const QStringList &permissions) const
{
    return m_session && m_session->canAny(permissions);
}

QCoro::Task<std::shared_ptr<const CenterSession>> CenterApi::loadSession()
{
    // Taken before the await, as either may change during it: the epoch tells of a reset(), the
    // guarded pointer of a deleted client. The pointer must be tested first, since m_epoch is read
    // through this.
    const quint64 epoch = m_epoch;
    QPointer<CenterApi> self(this);
    const Json answer = co_await obj(u"/auth/me"_s);
    auto session = std::make_shared<const CenterSession>(CenterSession::fromJson(answer));
    // A session that was asked for before a sign-out belongs to the previous user.
    if (self && epoch == m_epoch) {
        m_session = session;
        Q_EMIT sessionChanged();
    }
    // The caller gets the session even when it was not cached.
    co_return session;
}

void CenterApi::reset()
{
    // Raised before the signal, so a load that a slot starts in answer to it already belongs to
    // the new epoch.
    ++m_epoch;
    m_availableUsers.reset();
    if (m_session) {
        // Cleared before the signal, so slots that read session() see null.
        m_session.reset();
        Q_EMIT sessionChanged();
    }
}

QCoro::Task<std::vector<Json>> CenterApi::availableUsers()
{
    // The list belongs to the Center user it was loaded for; another user's session loads afresh.
    const QString owner = m_session ? m_session->id() : QString();
    // An empty list counts as not loaded and is asked for again on the next call.
    if (m_availableUsers && !m_availableUsers->empty() && m_availableUsersOwner == owner)
        // A copy: the task moves from whatever it returns.
        co_return std::vector<Json>(*m_availableUsers);
    const quint64 epoch = m_epoch;
    QPointer<CenterApi> self(this);
    std::vector<Json> users = co_await list(u"/operational/projects/available-users"_s);
    if (self && epoch == m_epoch) {
        m_availableUsers = users;
        m_availableUsersOwner = owner;
    }
    co_return users;
}

} // namespace velto::center

#include "moc_center_api.cpp"
