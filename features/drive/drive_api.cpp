/*
 * Each method of the storage client turns its arguments into a path under /drive/api, a query or a
 * JSON body, awaits the answer and hands back JSON, or a plainer value where the answer is picked
 * apart here. Ordinary calls go through the shared API object. The AI questions, document
 * generation and the file probe use a network client of their own, through sendLong, because they
 * need their own time limits and direct access to status and headers. On that path the repeat
 * after a 401 is done here, by postLong and probe. The role and id methods answer from the user
 * record that loadMe stored, so loadMe has to finish before they say anything useful.
 */
#include "features/drive/drive_api.h"

#include "core/api/api_exception.h"
#include "core/api/bounded_read.h"
#include "core/api/low_delay.h"
#include "core/api/redirect_guard.h"
#include "core/api/send_request.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/random.h"

#include <nlohmann/json.hpp>

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::ApiException;
using core::Json;

namespace {

// Not owned: whoever installs an object keeps it alive for as long as it is installed.
DriveApi *g_installed = nullptr;

// nlohmann::json holds its strings as UTF-8, which is what toStdString yields from the UTF-16
// QString.
std::string s8(const QString &text)
{
    return text.toStdString();
}

Json textList(const QStringList &items)
{
    // Starting from an explicit array matters for empty input: a default Json would be null, while
    // this sends [].
    Json list = Json::array();
    for (const QString &item : items)
        list.push_back(s8(item));
    return list;
}

} // namespace

QString drivePathOf(const QStringList &segments)
{
    return u"/drive/api"_s + core::apiPath(segments);
}

// What the second client got back: the status (0 without an answer), whether the wait ran out,
// the headers read, and the body.
struct DriveApi::LongAnswer
{
    int status = 0;
    bool timedOut = false;
    bool ok = false;
    QByteArray body;
    QByteArray contentType;
    QByteArray disposition;
};

// m_me starts as an empty object, so until loadMe succeeds there is no stored role or id to
// report.
DriveApi::DriveApi(core::VovOda &api, QObject *parent)
    : QObject(parent), m_api(api), m_longClient(std::make_unique<QNetworkAccessManager>()),
      m_me(Json::object())
{}

DriveApi::~DriveApi() = default;

// An installed object wins over the built-in one. The built-in one is made only on the first call
// that finds nothing installed, and it then lives until the program ends.
DriveApi &DriveApi::instance()
{
    if (g_installed)
        return *g_installed;
    static auto *api = new DriveApi(core::VovOda::instance());
    return *api;
}

// Passing null goes back to the built-in object. The object installed before is not deleted, and
// references already taken from instance() still point to it.
void DriveApi::setInstance(DriveApi *api)
{
    g_installed = api;
}

// --- The storage user

QCoro::Task<> DriveApi::loadMe()
{
    const Json reply = co_await m_api.get(drivePath(u"auth"_s, u"me"_s));
    // Both shapes of answer are taken: {"user": {...}} and the bare user map. member and user
    // refer into reply or to what memberOf returned, so the record is copied into m_me while reply
    // is still alive.
    const Json &member = core::memberOf(reply, "user");
    const Json &user = member.is_null() ? reply : member;
    // Throwing before the assignment keeps the earlier user record when the answer is not a map.
    if (!user.is_object())
        throw ApiException(0, QString::fromUtf16(core::ApiText::kInvalidResponse));
    m_me = user;
}

// Falls back to the least powerful role: a value other than "admin" or "editor", such as "owner"
// or "Admin", is reported as "viewer". The comparison is case-sensitive.
QString DriveApi::role() const
{
    const QString value = core::stringMember(m_me, "role");
    return value == u"admin"_s || value == u"editor"_s ? value : u"viewer"_s;
}

// An admin may edit too. Both this and isAdmin go through role(), so a new role has to be let
// through there first or it will count as "viewer" here.
bool DriveApi::canEdit() const
{
    const QString r = role();
    return r == u"admin"_s || r == u"editor"_s;
}

bool DriveApi::isAdmin() const
{
    return role() == u"admin"_s;
}

std::optional<QString> DriveApi::myId() const
{
    return core::memberText(m_me, "id");
}

QHash<QString, QString> DriveApi::headers() const
{
    return m_api.authHeaders();
}

// --- Listing and upload

QCoro::Task<Json> DriveApi::files(DriveFilesQuery query)
{
    QUrlQuery q;
    if (!query.q.isEmpty())
        q.addQueryItem(u"q"_s, query.q);
    // folder is tested for presence and not for emptiness: a folder that is set but empty still
    // goes out as a parameter, whereas the empty texts below are left out.
    if (query.folder)
        q.addQueryItem(u"folder"_s, *query.folder);
    // Flags are sent as "1" or not at all; "0" is never sent.
    if (query.recursive)
        q.addQueryItem(u"recursive"_s, u"1"_s);
    const auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            q.addQueryItem(QString::fromLatin1(key), value);
    };
    add("category", query.category);
    add("ext", query.ext);
    add("dateFrom", query.dateFrom);
    add("dateTo", query.dateTo);
    if (query.trash)
        q.addQueryItem(u"trash"_s, u"1"_s);
    if (query.isPrivate)
        q.addQueryItem(u"private"_s, u"1"_s);
    // The page is always stated, even at offset 0, so the size of a page does not depend on a
    // default of the server.
    q.addQueryItem(u"limit"_s, QString::number(query.limit));
    q.addQueryItem(u"offset"_s, QString::number(query.offset));
    co_return co_await m_api.get(drivePath(u"files"_s), q);
}

QCoro::Task<std::vector<Json>> DriveApi::folders(bool isPrivate)
{
    QUrlQuery q;
    if (isPrivate)
        q.addQueryItem(u"private"_s, u"1"_s);
    const Json reply = co_await m_api.get(drivePath(u"folders"_s), q);
    co_return rows(core::memberOf(reply, "folders"));
}

QCoro::Task<Json> DriveApi::upload(QString path, QString filename, QString folder,
                                   QString uploadToken, QString visibility,
                                   std::function<void(double)> onProgress)
{
    // The token travels as an ordinary form field beside the folder and visibility. It is passed
    // in rather than made here, so a caller can use the same token when it repeats an upload.
    core::ApiUploadOptions options;
    options.field = u"file"_s;
    options.fields = {
        {u"folder"_s, folder}, {u"visibility"_s, visibility}, {u"uploadToken"_s, uploadToken}};
    options.filename = filename;
    options.onProgress = std::move(onProgress);
    co_return co_await m_api.upload(drivePath(u"files"_s), path, std::move(options));
}

// Builds "one_", the time in microseconds, "_" and a random number in base 36. With the program's
// clock at 5 ms and system microseconds ending in 567, the time part is 5 * 1000 + 567 = 5567.
QString DriveApi::newUploadToken()
{
    // The program's clock counts milliseconds; the microseconds within the current one come from
    // the system, so tokens made in one millisecond still differ in their time part.
    const auto systemMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    const qint64 micros =
        core::Clock::instance().now().toMSecsSinceEpoch() * 1000 + systemMicros % 1000;
    const QByteArray bytes = core::Random::instance().secureBytes(4);
    // Stays 0 unless exactly four bytes came back, so the copy below cannot read past a shorter
    // array. Four bytes give at most seven base-36 digits.
    quint32 value = 0;
    if (bytes.size() == 4)
        std::memcpy(&value, bytes.constData(), 4);
    return u"one_"_s + QString::number(micros) + u"_"_s + QString::number(value, 36);
}

// Only builds the address: no request is sent and the file is not checked for existence. The same
// holds for the two methods below.
QString DriveApi::downloadUrl(const QString &id) const
{
    return m_api.url(drivePath(u"files"_s, id, u"download"_s));
}

QString DriveApi::thumbnailUrl(const QString &id) const
{
    return m_api.url(drivePath(u"files"_s, id, u"thumbnail"_s));
}

QString DriveApi::previewUrl(const QString &id) const
{
    return m_api.url(drivePath(u"files"_s, id, u"preview"_s));
}

// --- The second client

QCoro::Task<DriveApi::LongAnswer> DriveApi::sendLong(QByteArray method, QString path,
                                                     QByteArray body,
                                                     QHash<QByteArray, QByteArray> extraHeaders,
                                                     std::chrono::milliseconds receive)
{
    QNetworkRequest request(QUrl(m_api.url(path)));
    // Asked for anew at each call, so an attempt made after a refresh carries the headers that
    // m_api holds by then.
    const auto auth = m_api.authHeaders();
    for (auto it = auth.cbegin(); it != auth.cend(); ++it)
        request.setRawHeader(it.key().toLatin1(), it.value().toUtf8());
    // Set after the sign-in headers, so an extra header of the same name replaces the earlier
    // value.
    for (auto it = extraHeaders.cbegin(); it != extraHeaders.cend(); ++it)
        request.setRawHeader(it.key(), it.value());
    // The longest pause in either direction: sending may pause up to its own limit.
    request.setTransferTimeout(
        static_cast<int>(std::max(receive, method == "POST" ? m_timeouts.send : receive).count()));
    // The sign-in token goes to the API's own host alone: a redirect elsewhere is refused.
    core::api::askBeforeRedirect(request);
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    // The wait ends from within a signal of the reply itself, so the reply must not be deleted on
    // the spot; deleteLater leaves that to the event loop. Holding it in a unique_ptr also covers
    // the exit by exception below.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        core::api::sendRequest(*m_longClient, request, method, body),
        [](QNetworkReply *r) { r->deleteLater(); });
    QNetworkReply *raw = reply.get();
    // Connected before control returns to the event loop, so that no redirect can be reported
    // before someone listens for it.
    core::api::guardRedirects(*raw,
                              [this](const QUrl &target) { return m_api.isOwnAddress(target); });
    core::api::sendBodyWithoutDelay(*raw);
    // A host that never takes the connection is given up after the connect time-out, not after
    // the long wait for an answer; the time-out ends once the request is on its way.
    QTimer connecting;
    connecting.setSingleShot(true);
    // Tells this abort apart from a transfer time-out, as both end the reply with
    // OperationCanceledError. With it set, timedOut stays false and the status is 0, so postLong
    // reports a missing connection rather than a slow server.
    bool neverConnected = false;
    QPointer<QNetworkReply> guard(raw);
    connect(&connecting, &QTimer::timeout, raw, [guard, &neverConnected] {
        neverConnected = true;
        if (guard)
            guard->abort();
    });
    // Any one of these signals proves that the connection was made, and which comes first depends
    // on the request. Stopping a timer that has already stopped does no harm, so they need no
    // order among themselves.
    for (const auto moved : {&QNetworkReply::requestSent, &QNetworkReply::metaDataChanged})
        connect(raw, moved, &connecting, &QTimer::stop);
    connect(raw, &QNetworkReply::uploadProgress, &connecting, &QTimer::stop);
    connect(raw, &QNetworkReply::downloadProgress, &connecting, &QTimer::stop);
    connecting.start(m_timeouts.connect);
    // Read as it arrives and counted there, so that an endless answer is refused at the limit
    // rather than after it was buffered whole.
    core::api::BoundedRead read(*raw, kMaxLongAnswer);
    co_await qCoro(raw).waitForFinished();
    // A reply can also finish without any of the signals above, for example when the host refuses
    // the connection, and the timer would then still be running.
    connecting.stop();
    read.take();
    LongAnswer answer;
    // Without an HTTP answer the attribute is an invalid QVariant, which toInt turns into 0; the
    // callers rely on 0 meaning no status.
    answer.status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto error = raw->error();
    // A refused redirect aborts the reply too, and is no time-out; nor is a connection that was
    // never made (the host cannot be reached).
    answer.timedOut =
        !neverConnected && !read.tooLarge() && !core::api::refusedRedirect(*raw).isValid() &&
        (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError);
    // Checked before the body is used, so a cut-off body never reaches a parser. The exception
    // also passes by the 401 handling of the callers.
    if (read.tooLarge())
        throw ApiException(answer.status, QString::fromUtf16(core::ApiText::kTooLarge));
    answer.body = read.takeBody();
    answer.contentType = raw->rawHeader("content-type");
    answer.disposition = raw->rawHeader("content-disposition");
    answer.ok = answer.status >= 200 && answer.status < 300;
    co_return answer;
}

// Sends the body, signs in again at most once on a 401, then either returns a map or throws. A
// second 401 is not retried but becomes the error, and when refresh() fails the first answer is
// the one reported.
QCoro::Task<Json> DriveApi::postLong(QString path, Json body)
{
    const QByteArray bytes = QByteArray::fromStdString(body.dump());
    // The object may be destroyed while the coroutine waits. self is therefore checked after a
    // wait before m_api or m_timeouts is touched again.
    QPointer<DriveApi> self(this);
    LongAnswer answer = co_await sendLong("POST", path, bytes, {}, m_timeouts.receive);
    if (!self)
        throw ApiException(0, QString::fromUtf16(core::ApiText::kNoConnection));
    if (!answer.ok && answer.status == 401 && m_api.hasSession()) {
        if (co_await m_api.refresh()) {
            if (!self)
                throw ApiException(0, QString::fromUtf16(core::ApiText::kNoConnection));
            answer = co_await sendLong("POST", path, bytes, {}, m_timeouts.receive);
        }
    }
    // The message is chosen in a fixed order: the server's own "error" text, then the time-out,
    // then the status, then no connection. A 503 whose body holds no usable "error" and that did
    // not time out gives "Permintaan gagal (503)".
    if (!answer.ok) {
        QString message;
        bool tooDeep = false;
        const Json error = answer.body.isEmpty() ? Json() : core::parseJson(answer.body, &tooDeep);
        if (error.is_object() && error.contains("error") && !error["error"].is_null())
            message = core::textOf(error["error"]);
        else if (answer.timedOut)
            message = u"Server terlalu lama merespons. Coba lagi."_s;
        else if (answer.status != 0)
            message = u"Permintaan gagal ("_s + QString::number(answer.status) + u")"_s;
        else
            message = QString::fromUtf16(core::ApiText::kNoConnection);
        throw ApiException(answer.status, message);
    }
    const Json parsed = core::parseJsonOrThrow(answer.body);
    // A successful status is not enough, since callers look up members in the result. A list or a
    // bare number throws a std::runtime_error here, not an ApiException as the failures above do.
    if (!parsed.is_object())
        throw std::runtime_error("long answer is not a map");
    co_return parsed;
}

// Learns a file's name and type from the headers of its preview. Every failure, exceptions
// included, ends as nullopt, so the caller cannot tell a missing file from a lost connection.
QCoro::Task<std::optional<DriveProbe>> DriveApi::probe(QString id)
{
    try {
        const QString path = drivePath(u"files"_s, id, u"preview"_s);
        // Asks for the first byte only, as the body is not used. A server that honours it answers
        // 206, which counts as ok like any status from 200 to 299.
        const QHash<QByteArray, QByteArray> range{{"range", "bytes=0-0"}};
        QPointer<DriveApi> self(this);
        LongAnswer answer = co_await sendLong("GET", path, {}, range, m_timeouts.probe);
        if (!self)
            co_return std::nullopt;
        if (answer.status == 401 && m_api.hasSession()) {
            // The order in the condition matters: refresh() is awaited first, and only then is
            // self looked at, because the object may have gone during that wait. After the second
            // sendLong no member is used, so no further check follows.
            if (!co_await m_api.refresh() || !self)
                co_return std::nullopt;
            answer = co_await sendLong("GET", path, {}, range, m_timeouts.probe);
        }
        if (!answer.ok)
            co_return std::nullopt;
        DriveProbe result;
        // Reads the extended form of the header: from filename*=UTF-8''Laporan%20Mei.pdf it
        // captures up to the next ";" and the name becomes "Laporan Mei.pdf". Without that form
        // the name stays unset and the probe still succeeds.
        static const QRegularExpression nameRule(u"filename\\*=UTF-8''([^;]+)"_s,
                                                 QRegularExpression::CaseInsensitiveOption);
        const auto match = nameRule.match(QString::fromLatin1(answer.disposition));
        if (match.hasMatch()) {
            const QByteArray encoded = match.captured(1).toLatin1();
            // A "%" not followed by two hex digits is a bad encoding: no probe.
            static const QRegularExpression badEscape(u"%(?![0-9A-Fa-f]{2})"_s);
            if (QString::fromLatin1(encoded).contains(badEscape))
                co_return std::nullopt;
            result.name = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
        }
        QString mime = QString::fromLatin1(answer.contentType);
        // Drops the parameters and the letter case: "Text/Plain; charset=utf-8" becomes
        // "text/plain".
        mime = mime.section(u';', 0, 0).trimmed().toLower();
        // application/octet-stream says nothing about the content, so it is reported as an empty
        // type, the same as a missing header.
        result.mime = mime == u"application/octet-stream"_s ? QString() : mime;
        co_return result;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Null counts as an empty list, but another wrong shape is refused as a whole: [{"id": 1}, 5]
// throws at the 5 instead of returning the first row. Callers can therefore rely on each row being
// an object.
std::vector<Json> DriveApi::rows(const Json &value)
{
    std::vector<Json> out;
    if (value.is_null())
        return out;
    if (!value.is_array())
        throw std::runtime_error("rows: not a list");
    for (const Json &item : value) {
        if (!item.is_object())
            throw std::runtime_error("rows: not a list of maps");
        out.push_back(item);
    }
    return out;
}

// The same rules for a value the caller gives up: the rows are moved out rather than copied. If a
// later item is refused, the rows already moved are lost with out.
std::vector<Json> DriveApi::rows(Json &&value)
{
    std::vector<Json> out;
    if (value.is_null())
        return out;
    if (!value.is_array())
        throw std::runtime_error("rows: not a list");
    out.reserve(value.size());
    for (Json &item : value) {
        if (!item.is_object())
            throw std::runtime_error("rows: not a list of maps");
        out.push_back(std::move(item));
    }
    return out;
}

// --- Files

QCoro::Task<Json> DriveApi::update(QString id, FileUpdate change)
{
    Json body = Json::object();
    if (change.name)
        body["name"] = s8(*change.name);
    if (change.folder)
        body["folder"] = s8(*change.folder);
    if (change.tags)
        body["tags"] = textList(*change.tags);
    co_return co_await m_api.patch(drivePath(u"files"_s, id), body);
}

// Differs from deletePermanent only in the path: the same kind of request with "permanent" at its
// end is the one that deletes for good.
QCoro::Task<Json> DriveApi::trash(QString id)
{
    co_return co_await m_api.del(drivePath(u"files"_s, id));
}

QCoro::Task<Json> DriveApi::restore(QString id)
{
    co_return co_await m_api.post(drivePath(u"files"_s, id, u"restore"_s), Json::object());
}

QCoro::Task<Json> DriveApi::deletePermanent(QString id)
{
    co_return co_await m_api.del(drivePath(u"files"_s, id, u"permanent"_s));
}

QCoro::Task<Json> DriveApi::reindex(QString id)
{
    co_return co_await m_api.post(drivePath(u"files"_s, id, u"reindex"_s), Json::object());
}

QCoro::Task<Json> DriveApi::indexText(QString id, QString extractedText, QStringList tags,
                                      QString summary, Json metadata)
{
    Json body = Json::object();
    body["extractedText"] = s8(extractedText);
    body["tags"] = textList(tags);
    body["summary"] = s8(summary);
    // Whatever is not a map, null included, is replaced by {}, so the member is always present and
    // always an object.
    body["metadata"] = metadata.is_object() ? metadata : Json::object();
    co_return co_await m_api.post(drivePath(u"files"_s, id, u"index"_s), body);
}

QCoro::Task<Json> DriveApi::insights(QString id)
{
    co_return co_await m_api.get(drivePath(u"files"_s, id, u"insights"_s));
}

QCoro::Task<Json> DriveApi::restoreVersion(QString id, QString versionId)
{
    co_return co_await m_api.post(drivePath(u"files"_s, id, u"versions"_s, versionId, u"restore"_s),
                                  Json::object());
}

// --- Folders

QCoro::Task<Json> DriveApi::createFolder(QString name, QString parentId, QString visibility)
{
    Json body = Json::object();
    body["name"] = s8(name);
    // "/" stands for the top level here and is not sent as an id: the member is left out instead.
    // ensureFolders follows the same rule.
    if (parentId != u"/"_s)
        body["parentId"] = s8(parentId);
    body["visibility"] = s8(visibility);
    co_return co_await m_api.post(drivePath(u"folders"_s), body);
}

// Sends all paths in one request and returns the answer's "folders" map with its values turned
// into text. A null map gives an empty result, so callers must be ready for a path that has no
// entry.
QCoro::Task<QHash<QString, QString>> DriveApi::ensureFolders(QStringList paths, QString parentId)
{
    Json body = Json::object();
    body["paths"] = textList(paths);
    if (parentId != u"/"_s)
        body["parentId"] = s8(parentId);
    const Json reply = co_await m_api.post(drivePath(u"folders"_s, u"ensure"_s), body);
    QHash<QString, QString> out;
    const Json &folders = core::memberOf(reply, "folders");
    if (folders.is_null())
        co_return out;
    if (!folders.is_object())
        throw std::runtime_error("ensureFolders: not a map");
    for (auto it = folders.begin(); it != folders.end(); ++it)
        out.insert(QString::fromStdString(it.key()), core::textOf(it.value()));
    co_return out;
}

QCoro::Task<Json> DriveApi::renameFolder(QString id, QString name)
{
    Json body = Json::object();
    body["name"] = s8(name);
    co_return co_await m_api.patch(drivePath(u"folders"_s, id), body);
}

QCoro::Task<Json> DriveApi::deleteFolder(QString id)
{
    co_return co_await m_api.del(drivePath(u"folders"_s, id));
}

// --- Share links and access

QCoro::Task<Json> DriveApi::share(QString kind, QString id, QString visibility, int expiresHours,
                                  QString pin, QString notifyEmail)
{
    Json body = Json::object();
    body["visibility"] = s8(visibility);
    body["expiresHours"] = expiresHours;
    if (!pin.isEmpty())
        body["pin"] = s8(pin);
    if (!notifyEmail.isEmpty())
        body["notifyEmail"] = s8(notifyEmail);
    co_return co_await m_api.post(drivePath(kind, id, u"share"_s), body);
}

QCoro::Task<Json> DriveApi::shareFile(QString id, QString visibility, int expiresHours, QString pin,
                                      QString notifyEmail)
{
    // Returns the task without being a coroutine itself. That works because share takes its
    // parameters by value and so keeps them in its own frame after this function has returned.
    return share(u"files"_s, std::move(id), std::move(visibility), expiresHours, std::move(pin),
                 std::move(notifyEmail));
}

QCoro::Task<Json> DriveApi::shareFolder(QString id, QString visibility, int expiresHours,
                                        QString pin, QString notifyEmail)
{
    return share(u"folders"_s, std::move(id), std::move(visibility), expiresHours, std::move(pin),
                 std::move(notifyEmail));
}

QCoro::Task<std::vector<Json>> DriveApi::shares(bool all)
{
    QUrlQuery q;
    if (all)
        q.addQueryItem(u"all"_s, u"1"_s);
    const Json reply = co_await m_api.get(drivePath(u"shares"_s), q);
    co_return rows(core::memberOf(reply, "shares"));
}

QCoro::Task<Json> DriveApi::revokeShare(QString id, bool folder)
{
    // Shares of folders have a path of their own, "folder-shares"; access and saveAccess choose
    // between "folders" and "files" instead.
    co_return co_await m_api.del(drivePath(folder ? u"folder-shares"_s : u"shares"_s, id));
}

QCoro::Task<Json> DriveApi::access(QString id, bool folder)
{
    co_return co_await m_api.get(drivePath(folder ? u"folders"_s : u"files"_s, id, u"access"_s));
}

QCoro::Task<Json> DriveApi::saveAccess(QString id, bool folder, std::vector<Json> members,
                                       QString visibility)
{
    // Each member is rebuilt with just two fields, so display data in the caller's rows is not
    // sent back. {"userId": 7, "name": "A"} becomes {"userId": 7, "permission": "viewer"}; userId
    // keeps its JSON type.
    Json list = Json::array();
    for (const Json &m : members) {
        const Json &permission = core::memberOf(m, "permission");
        Json member = Json::object();
        member["userId"] = core::memberOf(m, "userId");
        member["permission"] = permission.is_null() ? Json("viewer") : permission;
        list.push_back(member);
    }
    Json body = Json::object();
    body["visibility"] = s8(visibility);
    body["members"] = list;
    co_return co_await m_api.put(drivePath(folder ? u"folders"_s : u"files"_s, id, u"access"_s),
                                 body);
}

QCoro::Task<std::vector<Json>> DriveApi::accessUsers(QString q)
{
    QUrlQuery query;
    if (!q.isEmpty())
        query.addQueryItem(u"q"_s, q);
    const Json reply = co_await m_api.get(drivePath(u"access"_s, u"users"_s), query);
    co_return rows(core::memberOf(reply, "users"));
}

// --- Albums

QCoro::Task<std::vector<Json>> DriveApi::albums()
{
    const Json reply = co_await m_api.get(drivePath(u"galleries"_s));
    co_return rows(core::memberOf(reply, "galleries"));
}

QCoro::Task<Json> DriveApi::createAlbum(QString name, QString description)
{
    Json body = Json::object();
    body["name"] = s8(name);
    body["description"] = s8(description);
    const Json reply = co_await m_api.post(drivePath(u"galleries"_s), body);
    const Json &gallery = core::memberOf(reply, "gallery");
    // A null album is tolerated and gives an empty map, so a caller should check for the id before
    // using it.
    if (gallery.is_null())
        co_return Json::object();
    if (!gallery.is_object())
        throw std::runtime_error("createAlbum: not a map");
    co_return gallery;
}

QCoro::Task<Json> DriveApi::deleteAlbum(QString id)
{
    co_return co_await m_api.del(drivePath(u"galleries"_s, id));
}

QCoro::Task<Json> DriveApi::albumItems(QString id)
{
    co_return co_await m_api.get(drivePath(u"galleries"_s, id, u"items"_s));
}

QCoro::Task<int> DriveApi::addAlbumItems(QString id, QStringList fileIds)
{
    Json body = Json::object();
    body["fileIds"] = textList(fileIds);
    const Json reply = co_await m_api.post(drivePath(u"galleries"_s, id, u"items"_s), body);
    const Json &added = core::memberOf(reply, "added");
    // A null count is taken as 0, while a text such as "3" throws. Reading through double accepts
    // 3 and 3.0 alike and cuts off a fraction.
    if (added.is_null())
        co_return 0;
    if (!added.is_number())
        throw std::runtime_error("addAlbumItems: not a number");
    co_return static_cast<int>(added.get<double>());
}

QCoro::Task<Json> DriveApi::removeAlbumItem(QString albumId, QString fileId)
{
    co_return co_await m_api.del(drivePath(u"galleries"_s, albumId, u"items"_s, fileId));
}

QCoro::Task<std::vector<Json>> DriveApi::galleryMedia(int offset, int limit)
{
    QUrlQuery q;
    q.addQueryItem(u"limit"_s, QString::number(limit));
    q.addQueryItem(u"offset"_s, QString::number(offset));
    const Json reply = co_await m_api.get(drivePath(u"gallery"_s, u"media"_s), q);
    const Json &files = core::memberOf(reply, "files");
    // "media" is read only when "files" is null. An empty "files" list is a valid answer, the end
    // of the pages for instance, and does not fall back.
    co_return rows(files.is_null() ? core::memberOf(reply, "media") : files);
}

// --- Activity, overview, administration

QCoro::Task<std::vector<Json>> DriveApi::activity()
{
    QUrlQuery q;
    q.addQueryItem(u"limit"_s, u"200"_s);
    const Json reply = co_await m_api.get(drivePath(u"activity"_s), q);
    co_return rows(core::memberOf(reply, "activity"));
}

QCoro::Task<Json> DriveApi::dashboard()
{
    co_return co_await m_api.get(drivePath(u"dashboard"_s));
}

QCoro::Task<Json> DriveApi::adminUsers()
{
    co_return co_await m_api.get(drivePath(u"admin"_s, u"users"_s));
}

QCoro::Task<Json> DriveApi::updateUser(QString id, std::optional<QString> role,
                                       std::optional<QString> status)
{
    // Role and status can be changed separately: the one not given is absent from the body.
    Json body = Json::object();
    if (role)
        body["role"] = s8(*role);
    if (status)
        body["status"] = s8(*status);
    co_return co_await m_api.patch(drivePath(u"admin"_s, u"users"_s, id), body);
}

QCoro::Task<Json> DriveApi::invite(QString email, int expiresInDays, QString phone, QString role)
{
    Json body = Json::object();
    if (!email.isEmpty())
        body["email"] = s8(email);
    if (!phone.isEmpty())
        body["phone"] = s8(phone);
    body["role"] = s8(role);
    body["expiresInDays"] = expiresInDays;
    co_return co_await m_api.post(drivePath(u"admin"_s, u"invites"_s), body);
}

QCoro::Task<std::vector<Json>> DriveApi::apiKeys()
{
    const Json reply = co_await m_api.get(drivePath(u"api-keys"_s));
    co_return rows(core::memberOf(reply, "keys"));
}

QCoro::Task<Json> DriveApi::apiKeyScopes()
{
    co_return co_await m_api.get(drivePath(u"api-keys"_s, u"scopes"_s));
}

QCoro::Task<Json> DriveApi::createApiKey(QString name, QStringList scopes,
                                         std::optional<QString> expiresAt)
{
    Json body = Json::object();
    body["name"] = s8(name);
    body["scopes"] = textList(scopes);
    if (expiresAt)
        body["expires_at"] = s8(*expiresAt);
    co_return co_await m_api.post(drivePath(u"api-keys"_s), body);
}

QCoro::Task<Json> DriveApi::revokeApiKey(QString id)
{
    co_return co_await m_api.del(drivePath(u"api-keys"_s, id));
}

// nullopt means that the server named no limit, which is kept apart from a limit of 0. The value
// is read as "uploadMaxMb" here but written as "maxUploadMb" by setUploadLimitMb, on a different
// path.
QCoro::Task<std::optional<int>> DriveApi::uploadLimitMb()
{
    const Json reply = co_await m_api.get(drivePath(u"integrations"_s));
    const Json &mb = core::memberOf(reply, "uploadMaxMb");
    if (mb.is_null())
        co_return std::nullopt;
    if (!mb.is_number())
        throw std::runtime_error("uploadLimitMb: not a number");
    co_return static_cast<int>(mb.get<double>());
}

QCoro::Task<Json> DriveApi::setUploadLimitMb(int mb)
{
    Json body = Json::object();
    body["maxUploadMb"] = mb;
    co_return co_await m_api.put(drivePath(u"settings"_s, u"upload-limit"_s), body);
}

// --- AI over the storage

QCoro::Task<Json> DriveApi::aiChat(QString message, QStringList fileIds,
                                   std::optional<QString> sessionId)
{
    Json body = Json::object();
    body["message"] = s8(message);
    // Without a session id the member is left out, and so is an empty file list, which the AI page
    // uses for a question about all files.
    if (sessionId)
        body["sessionId"] = s8(*sessionId);
    if (!fileIds.isEmpty())
        body["fileIds"] = textList(fileIds);
    co_return co_await postLong(drivePath(u"ai"_s, u"chat"_s), body);
}

QCoro::Task<std::vector<Json>> DriveApi::aiSessions()
{
    const Json reply = co_await m_api.get(drivePath(u"ai"_s, u"sessions"_s));
    co_return rows(core::memberOf(reply, "sessions"));
}

QCoro::Task<Json> DriveApi::aiMessages(QString id)
{
    co_return co_await m_api.get(drivePath(u"ai"_s, u"sessions"_s, id, u"messages"_s));
}

QCoro::Task<Json> DriveApi::deleteAiSession(QString id)
{
    co_return co_await m_api.del(drivePath(u"ai"_s, u"sessions"_s, id));
}

QCoro::Task<Json> DriveApi::generateDocument(QString filename, QString instruction,
                                             std::optional<QString> templateFileId, QString type,
                                             bool webResearch)
{
    Json body = Json::object();
    body["instruction"] = s8(instruction);
    body["type"] = s8(type);
    if (!filename.isEmpty())
        body["filename"] = s8(filename);
    if (templateFileId)
        body["templateFileId"] = s8(*templateFileId);
    body["webResearch"] = webResearch;
    // Like aiChat this goes through postLong, so it waits up to the long receive limit and signs
    // in again once if needed. An empty filename is left out above, while webResearch is stated
    // even when false.
    co_return co_await postLong(drivePath(u"ai"_s, u"generate-document"_s), body);
}

} // namespace velto::drive
