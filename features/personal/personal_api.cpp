/*
 * Turns the personal-data operations into calls on the shared API client, and the answers into
 * records, JSON or file paths. The operations are coroutines that build a path with a body or
 * query, wait for the client and decode what came back. Their parameters are taken by value and so
 * live in the coroutine frame across the waits, while the object itself has to outlive its running
 * calls. No exception is caught here, so a failed wait ends the operation and reaches its caller.
 * Downloads share one saving step, and their file names start with the prefixes that the clean-up
 * searches for.
 */
#include "features/personal/personal_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

namespace {
// Not owned here: whoever installs an object keeps it alive until another one or nullptr replaces
// it.
PersonalApi *g_instance = nullptr;

// Paths are built outside the coroutines: a braced list inside one trips GCC 12.
QString hrPath(const QString &kind, const QString &id, const QString &action = {})
{
    QStringList segments{u"personal"_s, u"hr"_s, kind, id};
    // Without an action the path ends at the id: "requests" and "7" give the segments personal,
    // hr, requests, 7, and the action "approve" adds a fifth.
    if (!action.isEmpty())
        segments << action;
    return core::apiPath(segments);
}

QString meDocumentPath(const QString &id, bool hr)
{
    return core::apiPath({u"personal"_s, hr ? u"hr"_s : u"me"_s, u"documents"_s, id, u"content"_s});
}

QString documentId(const core::Json &answer)
{
    const core::Json &document = core::memberOf(answer, "document");
    return core::memberText(document, "id", QString());
}

// name with "-n" before its extension.
QString numbered(const QString &name, int n)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString tail = u'-' + QString::number(n);
    // The last dot counts, so "a.tar.gz" with 1 becomes "a.tar-1.gz". With no dot (-1) or just a
    // leading one (0) the number goes at the end: "scan" becomes "scan-1".
    return dot <= 0 ? name + tail : name.left(dot) + tail + name.mid(dot);
}

// The reason goes out as it came, untrimmed, unlike the note in changeBody(); trimming is up to
// the caller.
core::Json reasonBody(const QString &reason)
{
    core::Json body = core::Json::object();
    body["reason"] = core::utf8(reason);
    return body;
}
} // namespace

PersonalApi &PersonalApi::instance()
{
    // Checked at every call, so a change through setInstance() counts from the next call on. A
    // reference handed out earlier still points to the earlier object. The static below is built
    // at the first call that finds nothing installed.
    if (g_instance)
        return *g_instance;
    static PersonalApi api(core::VovOda::instance());
    return api;
}

void PersonalApi::setInstance(PersonalApi *api)
{
    g_instance = api;
}

core::Json PersonalApi::changeBody(const Changes &changes,
                                   const std::optional<QString> &evidenceDocumentId,
                                   const QString &note, bool hr)
{
    core::Json list = core::Json::array();
    // Keeps the caller's order, and a key given twice is sent twice.
    for (const auto &[key, value] : changes) {
        core::Json change = core::Json::object();
        change["field"] = core::utf8(key);
        change["value"] = core::utf8(value);
        list.push_back(std::move(change));
    }
    core::Json body = core::Json::object();
    body["changes"] = std::move(list);
    // An absent id leaves the key out, but an id that is set and empty is still sent as "".
    if (evidenceDocumentId)
        body["evidenceDocumentId"] = core::utf8(*evidenceDocumentId);
    const QString trimmed = note.trimmed();
    // A note of blanks counts as none for the employee and the key is left out; for HR it is sent
    // as "".
    if (hr || !trimmed.isEmpty())
        body["note"] = core::utf8(trimmed);
    return body;
}

QString PersonalApi::revealResult(const core::Json &answer)
{
    // The test is for null, not for empty text: an empty "display" is returned as it is, while
    // {"display": null, "value": "12"} gives "12".
    if (const core::Json &display = core::memberOf(answer, "display"); !display.is_null())
        return core::textOf(display);
    if (const core::Json &value = core::memberOf(answer, "value"); !value.is_null())
        return core::textOf(value);
    return {};
}

QString PersonalApi::downloadName(const QString &name, qint64 nowMs)
{
    QString cleaned = name;
    // Slashes are replaced too, so the name cannot lead into another folder: "CV: a/b.pdf" at 1000
    // ms gives "dp-1000-CV_ a_b.pdf".
    for (const QChar c : u"\\/:*?\"<>|"_s)
        cleaned.replace(c, u'_');
    // This prefix has to stay equal to the one in personalTempPrefixes(), or the clean-up passes
    // these files over.
    return u"dp-"_s + QString::number(nowMs) + u'-' + cleaned;
}

QString PersonalApi::exportAddress(const QString &reason)
{
    // The space is left unencoded here so that the next step can turn it into "+". A plus typed in
    // the reason is "%2B" by then, so the two stay distinct: "a b+c" gives "a+b%2Bc".
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(reason, " "));
    encoded.replace(u' ', u'+');
    return u"/personal/hr/export.csv?reason="_s + encoded;
}

// The first ten characters of the ISO text are the day as yyyy-MM-dd. As with downloadName(), the
// leading text has to match its entry in personalTempPrefixes().
QString PersonalApi::exportName(const QDateTime &localNow)
{
    // The day names the file; the moment keeps two exports of one day apart.
    return u"data-pribadi-payroll-"_s + localNow.toString(Qt::ISODate).left(10) + u'-' +
           QString::number(localNow.toMSecsSinceEpoch()) + u".csv"_s;
}

QCoro::Task<PersonalMe> PersonalApi::me()
{
    const core::Json answer = co_await m_api.get(u"/personal/me"_s);
    co_return PersonalMe::fromJson(answer);
}

QCoro::Task<QString> PersonalApi::reveal(QString fieldKey, QString method)
{
    core::Json body = core::Json::object();
    body["field"] = core::utf8(fieldKey);
    body["method"] = core::utf8(method);
    const core::Json answer = co_await m_api.post(u"/personal/me/reveal"_s, std::move(body));
    co_return revealResult(answer);
}

QCoro::Task<std::vector<HistoryEntry>> PersonalApi::history(std::optional<QString> field)
{
    QUrlQuery query;
    // Without a field the query stays empty and the request names no field.
    if (field)
        query.addQueryItem(u"field"_s, *field);
    const core::Json answer = co_await m_api.get(u"/personal/me/history"_s, query);
    co_return recordList<HistoryEntry>(answer, "history");
}

QCoro::Task<core::Json> PersonalApi::submit(Changes changes,
                                            std::optional<QString> evidenceDocumentId, QString note)
{
    // With false, a blank note is left out of the body.
    core::Json body = changeBody(changes, evidenceDocumentId, note, false);
    co_return co_await m_api.post(u"/personal/me/changes"_s, std::move(body));
}

QCoro::Task<core::Json> PersonalApi::consent(QString version)
{
    core::Json body = core::Json::object();
    body["accept"] = true;
    body["version"] = core::utf8(version);
    co_return co_await m_api.post(u"/personal/me/consent"_s, std::move(body));
}

// The shared step of uploadDocument() and hrUploadDocument(), which differ in the address and in
// whether a label can be given.
QCoro::Task<QString> PersonalApi::upload(QString address, QString path, QString docType,
                                         QString fileName, QString label,
                                         std::function<void(double)> onProgress)
{
    core::VovOda::UploadOptions options;
    options.fields.emplace_back(u"docType"_s, docType);
    if (!label.isEmpty())
        options.fields.emplace_back(u"label"_s, label);
    // An empty fileName falls back to the last part of the local path.
    options.filename = fileName.isEmpty() ? core::AppFiles::basename(path) : fileName;
    options.onProgress = std::move(onProgress);
    const core::Json answer = co_await m_api.upload(address, path, std::move(options));
    co_return documentId(answer);
}

QCoro::Task<QString> PersonalApi::uploadDocument(QString path, QString docType, QString fileName,
                                                 QString label,
                                                 std::function<void(double)> onProgress)
{
    co_return co_await upload(u"/personal/me/documents"_s, std::move(path), std::move(docType),
                              std::move(fileName), std::move(label), std::move(onProgress));
}

QCoro::Task<QString> PersonalApi::saveTo(QString address, QString name)
{
    // The plain name is tried first, then numbered ones. Each number is put on the original name
    // and not on the last try, so suffixes don't pile up: "dp-5-a.pdf", "dp-5-a-1.pdf",
    // "dp-5-a-2.pdf".
    QString path = co_await core::AppFiles::tempPath(name);
    // Each download gets a file of its own: never one that an earlier download or another
    // program left under the same name.
    for (int n = 1; QFile::exists(path); ++n)
        path = co_await core::AppFiles::tempPath(numbered(name, n));
    // If this throws, the caller gets the exception and no path.
    co_await m_api.download(address, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    co_return path;
}

QCoro::Task<QString> PersonalApi::downloadDocument(QString id, QString name, bool hr)
{
    const QString file = downloadName(name, core::Clock::instance().now().toMSecsSinceEpoch());
    co_return co_await saveTo(meDocumentPath(id, hr), file);
}

QCoro::Task<core::Json> PersonalApi::hrSummary()
{
    co_return co_await m_api.get(u"/personal/hr/summary"_s);
}

QCoro::Task<std::vector<ChangeRequest>> PersonalApi::hrQueue(QString status)
{
    QUrlQuery query;
    query.addQueryItem(u"status"_s, status);
    const core::Json answer = co_await m_api.get(u"/personal/hr/queue"_s, query);
    co_return recordList<ChangeRequest>(answer, "requests");
}

QCoro::Task<core::Json> PersonalApi::hrPeople(QString filter, QString q)
{
    QUrlQuery query;
    // An empty search text is left out, while the filter is sent even when it is empty.
    if (!q.isEmpty())
        query.addQueryItem(u"q"_s, q);
    query.addQueryItem(u"filter"_s, filter);
    const core::Json answer = co_await m_api.get(u"/personal/hr/people"_s, query);
    co_return objectList(answer, "people");
}

QCoro::Task<core::Json> PersonalApi::hrPerson(QString personId)
{
    co_return co_await m_api.get(hrPath(u"people"_s, personId));
}

QCoro::Task<std::pair<ChangeRequest, std::vector<PersonalSection>>>
PersonalApi::hrRequest(QString id)
{
    const core::Json answer = co_await m_api.get(hrPath(u"requests"_s, id));
    // This may refer into answer, so answer has to stay alive until the result is built.
    const core::Json &request = core::memberOf(answer, "request");
    // Stops before any decoding, so an answer without a request object reaches the caller as a
    // failure and not as an empty request.
    if (!request.is_object())
        throw PersonalTypeError("the answer holds no request");
    std::pair<ChangeRequest, std::vector<PersonalSection>> result{
        ChangeRequest::fromJson(request),
        recordList<PersonalSection>(core::memberOf(answer, "current"), "sections")};
    co_return result;
}

QCoro::Task<core::Json> PersonalApi::approve(QString requestId)
{
    co_return co_await m_api.post(hrPath(u"requests"_s, requestId, u"approve"_s),
                                  core::Json::object());
}

QCoro::Task<core::Json> PersonalApi::reject(QString requestId, QString reason)
{
    co_return co_await m_api.post(hrPath(u"requests"_s, requestId, u"reject"_s),
                                  reasonBody(reason));
}

QCoro::Task<core::Json> PersonalApi::resync(QString requestId)
{
    co_return co_await m_api.post(hrPath(u"requests"_s, requestId, u"resync"_s),
                                  core::Json::object());
}

QCoro::Task<core::Json> PersonalApi::hrSubmit(QString personId, Changes changes,
                                              std::optional<QString> evidenceDocumentId,
                                              QString note)
{
    // With true, the note is in the body even when it is empty.
    core::Json body = changeBody(changes, evidenceDocumentId, note, true);
    co_return co_await m_api.post(hrPath(u"people"_s, personId, u"changes"_s), std::move(body));
}

QCoro::Task<QString> PersonalApi::hrUploadDocument(QString personId, QString path, QString docType,
                                                   QString fileName,
                                                   std::function<void(double)> onProgress)
{
    // The empty label makes upload() leave that form field out.
    co_return co_await upload(hrPath(u"people"_s, personId, u"documents"_s), std::move(path),
                              std::move(docType), std::move(fileName), QString(),
                              std::move(onProgress));
}

QCoro::Task<core::Json> PersonalApi::hrArchive(QString documentId, QString reason)
{
    co_return co_await m_api.post(hrPath(u"documents"_s, documentId, u"archive"_s),
                                  reasonBody(reason));
}

QCoro::Task<core::Json> PersonalApi::cancelVersion(QString versionId, QString reason)
{
    co_return co_await m_api.post(hrPath(u"versions"_s, versionId, u"cancel"_s),
                                  reasonBody(reason));
}

// The version goes in the body, not in the path, and the method is fixed, whereas reveal() takes
// it from its caller. Both read the answer through revealResult().
QCoro::Task<QString> PersonalApi::hrReveal(QString versionId, QString reason)
{
    core::Json body = core::Json::object();
    body["versionId"] = core::utf8(versionId);
    body["reason"] = core::utf8(reason);
    body["method"] = "confirm-reason";
    const core::Json answer = co_await m_api.post(u"/personal/hr/reveal"_s, std::move(body));
    co_return revealResult(answer);
}

QCoro::Task<core::Json> PersonalApi::hrAudit()
{
    QUrlQuery query;
    // One request with a fixed limit; no further pages are asked for.
    query.addQueryItem(u"limit"_s, u"200"_s);
    const core::Json answer = co_await m_api.get(u"/personal/hr/audit"_s, query);
    co_return objectList(answer, "entries");
}

QCoro::Task<QString> PersonalApi::exportPayroll(QString reason)
{
    // The reason travels in the address because a download sends no body. The time is made local
    // first, so the file carries the user's own day.
    co_return co_await saveTo(exportAddress(reason),
                              exportName(core::Clock::instance().now().toLocalTime()));
}

QStringList personalTempPrefixes()
{
    // Tied to downloadName() and exportName(): a new kind of temporary file needs its prefix here
    // as well. The number that saveTo() may add comes later in the name and leaves the prefix
    // whole.
    return {u"dp-"_s, u"data-pribadi-payroll-"_s};
}

void removePersonalTempFiles()
{
    QDir dir(core::AppPaths::privateTempDir());
    for (const QString &prefix : personalTempPrefixes()) {
        // The names are collected before the first removal. Hidden files are included, and folders
        // are left alone even when their name matches.
        const QStringList names = dir.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            dir.remove(name);
    }
}

} // namespace velto::personal
