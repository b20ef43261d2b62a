/*
 * Turns calls about applicants, interviews, jobs and posters into requests on the careers paths of
 * the server and hands back its JSON answers. Static helpers build the paths, the applicant query,
 * the bulk body and the CV file name; the coroutines combine them with the shared m_api client and
 * await one request. Most answers pass through untouched, while the job list is checked for its
 * shape and a CV is written to a temporary file whose path is returned. Nothing is caught here, so
 * a failure thrown while awaiting reaches whoever awaits the task.
 */
#include "features/careers/careers_api.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"
#include "features/careers/careers_log.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {
// The replacement set by setInstance, not owned here; null means the built-in instance is used.
CareersAdminApi *g_careersApi = nullptr;

// Only letters and digits stay in a file name part, so no id or name can leave the folder.
QString careersSafePart(const QString &text)
{
    // The + takes a whole run of other characters as one match, so "Budi, S." becomes "Budi-S-".
    // Accented letters count as others too, and an empty text stays empty.
    static const QRegularExpression others(u"[^A-Za-z0-9]+"_s);
    QString part = text;
    part.replace(others, u"-"_s);
    return part;
}
} // namespace

CareersAdminApi &CareersAdminApi::instance()
{
    // Looked up on every call, so a replacement also takes effect after the built-in instance
    // exists. References handed out earlier still point to the previous object.
    if (g_careersApi)
        return *g_careersApi;
    // Built on the first call that finds no replacement, so a replacement set early enough keeps
    // VovOda::instance() from being called here.
    static CareersAdminApi api(core::VovOda::instance());
    return api;
}

void CareersAdminApi::setInstance(CareersAdminApi *api)
{
    // The caller keeps ownership: the object must stay alive until another one, or null, is set.
    g_careersApi = api;
}

QString CareersAdminApi::adminPath(const QString &kind, const QString &id, const QString &action)
{
    QStringList segments{u"careers"_s, u"admin"_s, kind};
    // Tests for null, not for empty: a default QString() drops the segment, while an empty but
    // non-null id is still added.
    if (!id.isNull())
        segments << id;
    if (!action.isEmpty())
        segments << action;
    return core::apiPath(segments);
}

QUrlQuery CareersAdminApi::applicantsQuery(const ApplicantQuery &query)
{
    QUrlQuery out;
    // An empty filter is left out of the query rather than sent as an empty value; the same holds
    // for the fields below.
    if (!query.jobId.isEmpty())
        out.addQueryItem(u"job_id"_s, query.jobId);
    if (!query.stage.isEmpty())
        out.addQueryItem(u"stage"_s, query.stage);
    if (!query.q.isEmpty())
        out.addQueryItem(u"q"_s, query.q);
    if (!query.sort.isEmpty())
        out.addQueryItem(u"sort"_s, query.sort);
    return out;
}

core::Json CareersAdminApi::bulkBody(const QStringList &ids, const QString &action,
                                     std::optional<bool> notify,
                                     const std::optional<QString> &reason,
                                     const std::optional<QString> &stage)
{
    core::Json list = core::Json::array();
    for (const QString &id : ids)
        list.push_back(core::utf8(id));
    core::Json body = core::Json::object();
    body["ids"] = std::move(list);
    body["action"] = core::utf8(action);
    // Here the optional decides, not the text: an absent value leaves its key out, while a present
    // empty string is sent. With notify false and no stage or reason, the body holds ids, action
    // and "notify": false.
    if (stage)
        body["stage"] = core::utf8(*stage);
    if (reason)
        body["reason"] = core::utf8(*reason);
    if (notify)
        body["notify"] = *notify;
    return body;
}

QString CareersAdminApi::cvFileName(const QString &id, const QString &name)
{
    // For id "a_7" and name "Budi S." this gives "cv-a-7-Budi-S-.pdf".
    return u"cv-"_s + careersSafePart(id) + u'-' + careersSafePart(name) + u".pdf"_s;
}

QString CareersAdminApi::posterUrl(const QString &id, const QString &v) const
{
    QString address = m_api.url(adminPath(u"jobs"_s, id, u"poster"_s));
    // Encoded because v may hold characters with a meaning in an address: "a&b" goes out as
    // "a%26b" and stays one value.
    if (!v.isEmpty())
        address += u"?v="_s + QString::fromLatin1(QUrl::toPercentEncoding(v));
    return address;
}

QCoro::Task<core::Json> CareersAdminApi::summary()
{
    co_return co_await m_api.get(u"/careers/summary"_s);
}

QCoro::Task<core::Json> CareersAdminApi::applicants(ApplicantQuery query)
{
    const QUrlQuery items = applicantsQuery(query);
    // The coroutine took query by value and keeps items as a local, so both outlive the suspension
    // whatever the caller does with its own copy.
    co_return co_await m_api.get(u"/careers/admin/applicants"_s, items);
}

QCoro::Task<core::Json> CareersAdminApi::applicant(QString id)
{
    const QString path = adminPath(u"applicants"_s, id);
    co_return co_await m_api.get(path);
}

QCoro::Task<core::Json> CareersAdminApi::updateApplicant(QString id, core::Json body)
{
    const QString path = adminPath(u"applicants"_s, id);
    co_return co_await m_api.patch(path, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::bulk(QStringList ids, QString action,
                                              std::optional<bool> notify,
                                              std::optional<QString> reason,
                                              std::optional<QString> stage)
{
    core::Json body = bulkBody(ids, action, notify, reason, stage);
    co_return co_await m_api.post(u"/careers/admin/applicants/bulk"_s, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::notify(QString id, QString channel, QString templateKey)
{
    core::Json body = core::Json::object();
    // Channel comes before templateKey in the parameters and both are QString, so swapped
    // arguments would still compile.
    body["template"] = core::utf8(templateKey);
    body["channel"] = core::utf8(channel);
    const QString path = adminPath(u"applicants"_s, id, u"notify"_s);
    co_return co_await m_api.post(path, std::move(body));
}

QCoro::Task<QString> CareersAdminApi::downloadCv(QString id, QString name)
{
    const QString fileName = cvFileName(id, name);
    const QString path = adminPath(u"applicants"_s, id, u"cv"_s);
    // Fetch first: a failed download writes nothing.
    const QByteArray bytes = co_await m_api.bytes(path);
    const QString target = co_await core::AppFiles::tempPath(fileName);
    // The path is returned after this await, so the caller never receives it when writing throws.
    co_await core::AppFiles::write(target, bytes);
    qCDebug(lcCareers) << "CV saved" << bytes.size() << "bytes";
    co_return target;
}

QCoro::Task<core::Json> CareersAdminApi::accept(QString id, bool notify,
                                                std::optional<QString> startDate)
{
    core::Json body = core::Json::object();
    // Without a start date the key is absent, whereas notify is sent either way.
    if (startDate)
        body["start_date"] = core::utf8(*startDate);
    body["notify"] = notify;
    const QString path = adminPath(u"applicants"_s, id, u"accept"_s);
    co_return co_await m_api.post(path, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::schedule(QString id, core::Json body)
{
    const QString path = adminPath(u"applicants"_s, id, u"interviews"_s);
    co_return co_await m_api.post(path, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::updateInterview(QString id, core::Json body)
{
    const QString path = adminPath(u"interviews"_s, id);
    co_return co_await m_api.patch(path, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::screen(QString id)
{
    const QString path = adminPath(u"applicants"_s, id, u"screen"_s);
    co_return co_await m_api.post(path, core::Json::object());
}

QCoro::Task<core::Json> CareersAdminApi::jobs()
{
    const core::Json answer = co_await m_api.get(u"/careers/admin/jobs"_s);
    const core::Json &list = core::memberOf(answer, "jobs");
    // A null list counts as no jobs and becomes an empty array, so callers can loop over the
    // result without a null check.
    if (list.is_null())
        co_return core::Json::array();
    // Starting from is_array() rejects an object or a single value even though the loop below can
    // run over those too. An empty array passes; [{}, 3] fails on the 3.
    bool maps = list.is_array();
    for (const core::Json &item : list)
        maps = maps && item.is_object();
    if (!maps)
        throw core::ApiException(0, u"Respons server tidak valid. Periksa koneksi Anda."_s);
    // Returned as a copy, since list is a const reference and answer ends with this coroutine.
    co_return list;
}

QCoro::Task<core::Json> CareersAdminApi::job(QString id)
{
    const QString path = adminPath(u"jobs"_s, id);
    co_return co_await m_api.get(path);
}

QCoro::Task<core::Json> CareersAdminApi::createJob(core::Json body)
{
    co_return co_await m_api.post(u"/careers/admin/jobs"_s, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::updateJob(QString id, core::Json body)
{
    const QString path = adminPath(u"jobs"_s, id);
    co_return co_await m_api.patch(path, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::jobStatus(QString id, QString action,
                                                   std::optional<QString> closesAt)
{
    core::Json body = core::Json::object();
    body["action"] = core::utf8(action);
    // Sent just when the caller gives a closing date; otherwise the body holds the action alone.
    if (closesAt)
        body["closes_at"] = core::utf8(*closesAt);
    const QString path = adminPath(u"jobs"_s, id, u"status"_s);
    co_return co_await m_api.post(path, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::duplicateJob(QString id)
{
    const QString path = adminPath(u"jobs"_s, id, u"duplicate"_s);
    co_return co_await m_api.post(path, core::Json::object());
}

QCoro::Task<core::Json> CareersAdminApi::deleteJob(QString id)
{
    const QString path = adminPath(u"jobs"_s, id);
    co_return co_await m_api.del(path);
}

QCoro::Task<core::Json> CareersAdminApi::uploadPoster(QString id, QByteArray png,
                                                      PosterUpload poster)
{
    core::Json body = core::Json::object();
    // JSON text can't carry raw bytes, so the image travels as Base64, which turns 3 bytes into 4
    // characters: 300,000 bytes become 400,000.
    body["image"] = png.toBase64().toStdString();
    body["template"] = core::utf8(poster.templateKey);
    body["format"] = core::utf8(poster.format);
    body["variant"] = core::utf8(poster.variant);
    // Width and height are taken from the caller's description and aren't compared with the image.
    body["width"] = poster.width;
    body["height"] = poster.height;
    const QString path = adminPath(u"jobs"_s, id, u"poster"_s);
    co_return co_await m_api.post(path, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::meta()
{
    co_return co_await m_api.get(u"/careers/admin/meta"_s);
}

QCoro::Task<core::Json> CareersAdminApi::agenda()
{
    co_return co_await m_api.get(u"/careers/admin/agenda"_s);
}

QCoro::Task<core::Json> CareersAdminApi::aiJobCopy(core::Json body)
{
    co_return co_await m_api.post(u"/careers/admin/ai/job-copy"_s, std::move(body));
}

QCoro::Task<core::Json> CareersAdminApi::aiPosterCopy(core::Json body)
{
    co_return co_await m_api.post(u"/careers/admin/ai/poster-copy"_s, std::move(body));
}

} // namespace velto::careers
