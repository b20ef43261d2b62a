/*
 * Sends the assessment requests through one shared client, m_api, and turns the JSON answers into
 * model values. A typical method builds its path, awaits the request and hands the answer, or one
 * member of it, to a fromJson function. Nothing here catches an exception, so a failed request
 * surfaces where the caller awaits the task. The certificate download differs: two pure string
 * helpers give the file name and the request path, and the result is a file on disk.
 */
#include "features/assessment/assessment_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::assessment {

namespace {

// Not owned: setInstance() stores the bare pointer and nothing here deletes it, so the object must
// stay alive until the override is replaced or reset.
AssessmentApi *g_assessmentOverride = nullptr;

// "/assessment/<segment>/<id>[/<tail>]" with the id as one encoded segment.
QString idPath(const QString &collection, const QString &id, const QString &tail = {})
{
    // Only the id is encoded. The collection and the tail go in unchanged, so callers pass fixed
    // words or digits there: "attempts", "a1" and "answers/3" give
    // "/assessment/attempts/a1/answers/3".
    QString path = u"/assessment/"_s + collection + u'/' + core::pathSegment(id);
    if (!tail.isEmpty())
        path += u'/' + tail;
    return path;
}

} // namespace

AssessmentApi::AssessmentApi(core::VovOda &api) : m_api(api) {}

AssessmentApi &AssessmentApi::instance()
{
    if (g_assessmentOverride)
        return *g_assessmentOverride;
    // Built on the first call that finds no override, so an override set beforehand keeps this
    // function from touching the process client.
    static AssessmentApi process(core::VovOda::instance());
    return process;
}

void AssessmentApi::setInstance(AssessmentApi *api)
{
    g_assessmentOverride = api;
}

QCoro::Task<AssessmentHub> AssessmentApi::hub()
{
    const Json answer = co_await m_api.get(u"/assessment/hub"_s);
    co_return AssessmentHub::fromJson(answer);
}

QCoro::Task<Curriculum> AssessmentApi::curriculum()
{
    const Json answer = co_await m_api.get(u"/assessment/curriculum"_s);
    co_return Curriculum::fromJson(answer);
}

// The id is taken by value, as in the other coroutines here: the coroutine frame keeps its own
// copy, where a reference could dangle once the task has been suspended and the caller's string is
// gone.
QCoro::Task<BlueprintCard> AssessmentApi::blueprint(QString id)
{
    QString path = idPath(u"blueprints"_s, id);
    const Json answer = co_await m_api.get(std::move(path));
    co_return BlueprintCard::fromJson(core::memberOf(answer, "blueprint"));
}

QCoro::Task<AttemptView> AssessmentApi::start(QString blueprintId)
{
    Json body = Json::object();
    body["blueprintId"] = core::utf8(blueprintId);
    QString path = u"/assessment/attempts"_s;
    const Json answer = co_await m_api.post(std::move(path), std::move(body));
    co_return AttemptView::fromJson(answer);
}

QCoro::Task<std::optional<AttemptSummary>> AssessmentApi::active()
{
    const Json answer = co_await m_api.get(u"/assessment/attempts/active"_s);
    co_return optRecord<AttemptSummary>(core::memberOf(answer, "active"));
}

QCoro::Task<QList<AttemptSummary>> AssessmentApi::history()
{
    const Json answer = co_await m_api.get(u"/assessment/attempts"_s);
    QList<AttemptSummary> out;
    const Json &list = core::memberOf(answer, "attempts");
    // An answer without an array gives an empty list, and entries that are not objects are
    // skipped, so neither case raises an error here.
    if (list.is_array())
        for (const Json &entry : list)
            if (entry.is_object())
                out.append(AttemptSummary::fromJson(entry));
    co_return out;
}

QCoro::Task<AttemptLookup> AssessmentApi::attempt(QString id)
{
    QString path = idPath(u"attempts"_s, id);
    const Json answer = co_await m_api.get(std::move(path));
    const Json &finished = core::memberOf(answer, "finished");
    // The type check must come first, because get<bool>() throws on a value that is not a boolean.
    // A missing "finished" or the text "true" therefore counts as not over.
    const bool over = finished.is_boolean() && finished.get<bool>();
    // Both conditions are needed for a view: {"finished": true} gives none even with items, and so
    // does an unfinished answer whose "items" is not an array.
    if (!over && core::memberOf(answer, "items").is_array())
        co_return AttemptLookup{AttemptView::fromJson(answer)};
    co_return AttemptLookup{};
}

QCoro::Task<SaveResult> AssessmentApi::saveAnswer(QString id, qint64 pos, Json answer, bool flagged)
{
    Json body = Json::object();
    body["answer"] = std::move(answer);
    body["flagged"] = flagged;
    // The position is part of the path here, so question 3 of attempt "a1" is put to
    // "/assessment/attempts/a1/answers/3". saveBatch() posts to ".../answers" instead and carries
    // the position in each row.
    QString path = idPath(u"attempts"_s, id, u"answers/"_s + QString::number(pos));
    const Json reply = co_await m_api.put(std::move(path), std::move(body));
    co_return SaveResult::fromJson(reply);
}

QCoro::Task<SaveResult> AssessmentApi::saveBatch(QString id, QList<BatchAnswer> answers)
{
    // Rows keep the order of the list. An empty list is still sent, as an empty "answers" array.
    Json list = Json::array();
    for (const BatchAnswer &entry : answers) {
        Json row = Json::object();
        row["pos"] = entry.pos;
        row["answer"] = entry.answer;
        row["flagged"] = entry.flagged;
        list.push_back(std::move(row));
    }
    Json body = Json::object();
    body["answers"] = std::move(list);
    QString path = idPath(u"attempts"_s, id, u"answers"_s);
    const Json reply = co_await m_api.post(std::move(path), std::move(body));
    co_return SaveResult::fromJson(reply);
}

QCoro::Task<IntegrityResponse> AssessmentApi::integrity(QString id, QList<IntegrityEvent> events)
{
    Json list = Json::array();
    for (const IntegrityEvent &event : events)
        list.push_back(event.toJson());
    Json body = Json::object();
    body["events"] = std::move(list);
    QString path = idPath(u"attempts"_s, id, u"integrity"_s);
    const Json reply = co_await m_api.post(std::move(path), std::move(body));
    co_return IntegrityResponse::fromJson(reply);
}

QCoro::Task<ResultView> AssessmentApi::submit(QString id)
{
    QString path = idPath(u"attempts"_s, id, u"submit"_s);
    // The path already names the attempt, so the body is just an empty object.
    const Json reply = co_await m_api.post(std::move(path), Json::object());
    co_return ResultView::fromJson(reply);
}

QCoro::Task<ResultView> AssessmentApi::result(QString id)
{
    QString path = idPath(u"attempts"_s, id, u"result"_s);
    const Json reply = co_await m_api.get(std::move(path));
    co_return ResultView::fromJson(reply);
}

QCoro::Task<UnitPage> AssessmentApi::unit(QString id)
{
    QString path = idPath(u"units"_s, id);
    const Json answer = co_await m_api.get(std::move(path));
    co_return UnitPage::fromJson(answer);
}

QCoro::Task<ReadMark> AssessmentApi::markRead(QString id, bool read)
{
    Json body = Json::object();
    body["read"] = read;
    QString path = idPath(u"units"_s, id, u"read"_s);
    const Json reply = co_await m_api.post(std::move(path), std::move(body));
    const Json &sent = core::memberOf(reply, "read");
    ReadMark mark;
    // The service's own value wins when it is a boolean; otherwise the requested one is taken as
    // done. markRead(id, true) answered with {} gives read = true and no readAt.
    mark.read = sent.is_boolean() ? sent.get<bool>() : read;
    // An empty text is treated like a missing one, so a readAt that is set holds some text.
    if (const std::optional<QString> at = core::memberText(reply, "readAt"); at && !at->isEmpty())
        mark.readAt = at;
    co_return mark;
}

QCoro::Task<QList<AsmBadge>> AssessmentApi::badges()
{
    const Json answer = co_await m_api.get(u"/assessment/badges"_s);
    co_return AsmBadge::list(core::memberOf(answer, "badges"));
}

QCoro::Task<QList<CertSummary>> AssessmentApi::certificates()
{
    const Json answer = co_await m_api.get(u"/assessment/certificates"_s);
    QList<CertSummary> certificates;
    const Json &list = core::memberOf(answer, "certificates");
    if (list.is_array())
        for (const Json &entry : list)
            if (entry.is_object())
                certificates.append(CertSummary::fromJson(entry));
    co_return certificates;
}

QCoro::Task<> AssessmentApi::badgesSeen(QStringList ids)
{
    if (ids.isEmpty())
        co_return;
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(core::utf8(id));
    Json body = Json::object();
    body["ids"] = std::move(list);
    QString path = u"/assessment/badges/seen"_s;
    co_await m_api.post(std::move(path), std::move(body));
}

QString AssessmentApi::certificateFileName(const QString &code)
{
    QString safe = code;
    // Works on UTF-16 units, so "AB/12 x" becomes "AB_12_x" and a character stored as a surrogate
    // pair becomes two underscores. The explicit ranges keep accented and other non-ASCII letters
    // out, which QChar's letter test would let through.
    for (QChar &c : safe) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (!keep)
            c = u'_';
    }
    return u"Sertifikat-VELTO-"_s + safe + u".pdf"_s;
}

QString AssessmentApi::certificateDownloadPath(const QString &pdfPath)
{
    QString path = pdfPath;
    // Cutting three characters drops "/v1" and keeps the slash after it: "/v1/c/7.pdf" becomes
    // "/c/7.pdf?download=1". A relative path gains a slash, and an existing query is extended:
    // "c/7.pdf?x=1" becomes "/c/7.pdf?x=1&download=1".
    if (path.startsWith(u"/v1/"_s))
        path = path.mid(3);
    else if (!path.startsWith(u'/'))
        path.prepend(u'/');
    path += path.contains(u'?') ? u"&download=1"_s : u"?download=1"_s;
    return path;
}

QCoro::Task<QString> AssessmentApi::certificatePdf(CertSummary cert,
                                                   std::function<void(double)> onProgress)
{
    QString file = co_await core::AppFiles::tempPath(certificateFileName(cert.code));
    QString address = certificateDownloadPath(cert.pdfPath);
    // The file path is returned only after the download has completed; an exception from either
    // await skips the return, so the caller gets no path to a failed download.
    co_await m_api.download(std::move(address), file, std::move(onProgress));
    co_return file;
}

} // namespace velto::assessment
