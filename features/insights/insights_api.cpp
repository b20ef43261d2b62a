/*
 * Turns calls from the Insights screens into requests, and the JSON replies into objects, rows or
 * counts. Methods build a path, clean or pass on the body, and hand both to one of two clients
 * held by reference: the Center client, or the main API through mainGet, mainPost and longPost.
 * Coroutines take their arguments by value and use only locals after suspending, so neither a
 * caller's temporary nor the facade is read on resumption. longPost alone detaches its request and
 * bounds the wait. The free functions at the end read loosely typed JSON values, for the methods
 * here as well as for callers.
 */
#include "features/insights/insights_api.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"
#include "features/insights/insights_answer.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

#include <qcorosignal.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_LOGGING_CATEGORY(lcInsights, "velto.insights")

namespace velto::insights {

namespace {

// Borrowed, not owned: whoever sets it must keep it alive until it is replaced or cleared.
InsightsApi *g_override = nullptr;

// The slash is added here, so paths are joined from pieces without separators, as in
// "/insights/tenders" + seg(id) + "/link".
QString seg(const QString &id)
{
    return u"/"_s + core::pathSegment(id);
}

// Converts a reply already at hand. The obj method of CenterApi is a different thing: it takes a
// path and sends a request.
Json obj(const Json &value)
{
    return center::CenterApi::map(value);
}

// Carries the late answer of a long request to whoever still waits for it.
class LongAnswer final : public QObject
{
    Q_OBJECT
public:
    // Exactly one of value and error is set by the time finished is emitted; while both are empty
    // the request is still running.
    std::optional<Json> value;
    std::exception_ptr error;
Q_SIGNALS:
    void finished();
};

} // namespace

// Keeps references only, so both clients must outlive the facade and the requests it starts.
InsightsApi::InsightsApi(center::CenterApi &center, core::VovOda &oda)
    : m_center(center), m_oda(oda)
{}

// The override is checked on every call, and the process facade is built by the first call that
// finds none. A test that sets its override early enough therefore never constructs the process
// facade.
InsightsApi &InsightsApi::instance()
{
    if (g_override)
        return *g_override;
    static InsightsApi api(center::CenterApi::instance(), center::CenterApi::instance().oda());
    return api;
}

void InsightsApi::setInstance(InsightsApi *api)
{
    g_override = api;
}

// Looks at top-level members only. False, 0, empty arrays and nested blanks stay, and a kept text
// keeps its outer spaces: {"a": " ", "b": 0, "c": null, "d": " x "} becomes {"b": 0, "d": " x "}.
// A body that is not an object gives an empty object.
Json InsightsApi::clean(const Json &body)
{
    Json out = Json::object();
    if (!body.is_object())
        return out;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it->is_null())
            continue;
        if (it->is_string() && QString::fromStdString(it->get<std::string>()).trimmed().isEmpty())
            continue;
        out[it.key()] = *it;
    }
    return out;
}

// --- Main road

QCoro::Task<Json> InsightsApi::mainGet(QString path)
{
    core::VovOda &oda = m_oda;
    Json reply = co_await oda.get(std::move(path));
    // A null reply becomes an empty object, so callers can look up members without testing for
    // null first.
    co_return reply.is_null() ? Json::object() : reply;
}

QCoro::Task<Json> InsightsApi::mainPost(QString path, Json body)
{
    core::VovOda &oda = m_oda;
    Json reply = co_await oda.post(std::move(path), std::move(body));
    co_return reply.is_null() ? Json::object() : reply;
}

// Starts the POST as a detached task, then waits for its signal for at most m_longLimit. Failures
// of the request and the timeout both reach the caller as exceptions, so it looks like any other
// awaited call.
QCoro::Task<Json> InsightsApi::longPost(QString path)
{
    // The request runs on by itself: when the wait is given up, its late answer lands in an
    // object nobody listens to any more.
    auto answer = std::make_shared<LongAnswer>();
    core::VovOda &oda = m_oda;
    // The lambda must capture nothing: the closure dies with this frame, while the coroutine may
    // run on after a timeout. Parameters are copied into the coroutine's own frame, and the shared
    // pointer there keeps the answer alive. The client is still passed by reference and has to
    // outlive the request.
    const auto run = [](core::VovOda &oda, QString path,
                        std::shared_ptr<LongAnswer> answer) -> QCoro::Task<> {
        try {
            core::ApiStreamOptions options;
            options.method = "POST";
            options.data = std::make_shared<const Json>(Json::object());
            options.headers = {{"accept", "application/json"}};
            std::unique_ptr<core::StreamResponse> response =
                co_await oda.stream(std::move(path), std::move(options));
            // The bound handed to the reader is 8 * 1024 * 1024 = 8,388,608 bytes.
            const QByteArray bytes = co_await response->readAll(8 * 1024 * 1024);
            std::optional<Json> decoded = readLongAnswer(bytes);
            // Thrown inside the try on purpose: the handler below stores it, so an unreadable
            // reply takes the same way to the waiter as a failed request.
            if (!decoded)
                throw core::ApiException(0, u"Respons server tidak valid. Coba lagi."_s);
            answer->value = std::move(*decoded);
        } catch (...) {
            // Nobody awaits the detached task, so an exception leaving it would not reach the
            // caller of longPost. It is kept here and rethrown on the waiting side.
            answer->error = std::current_exception();
        }
        // Emitted after the try block, so success and failure both wake the waiter. The result
        // must be stored before this line, because the waiter reads it as soon as it resumes.
        Q_EMIT answer->finished();
    };
    core::detach(run(oda, std::move(path), answer), lcInsights(), "long post");
    // A QCoro task starts running at once and may finish before detach returns. The signal would
    // then have fired with no listener, and waiting for it now would last until the timeout.
    if (!answer->value && !answer->error) {
        // Read before the wait, so a later setLongPostLimit affects only later requests.
        const std::chrono::milliseconds limit = m_longLimit;
        const auto done = co_await qCoro(answer.get(), &LongAnswer::finished, limit);
        // An empty result means the limit passed first. The answer is looked at again, so one that
        // landed just as the time ran out is used and not reported as a timeout.
        if (!done && !answer->value && !answer->error)
            throw core::ApiException(
                0, u"Analisis memakan waktu terlalu lama. Coba lagi beberapa saat lagi."_s);
    }
    if (answer->error)
        std::rethrow_exception(answer->error);
    // Reached only with a value: no error was stored and the timeout case has thrown.
    co_return *answer->value;
}

// --- Compliance

QCoro::Task<Json> InsightsApi::complianceSummary()
{
    // Not a coroutine: the client's task is returned as it is. Methods become coroutines here only
    // where something is left to do with the reply.
    return m_center.obj(u"/insights/compliance/summary"_s);
}

QCoro::Task<Json> InsightsApi::complianceItems(QString category, int page, QString q,
                                               QString status)
{
    // Empty texts are put into the query as they are; this method filters nothing. The page size
    // is fixed at 30.
    center::CenterQuery query{{u"status"_s, core::utf8(status)},
                              {u"category"_s, core::utf8(category)},
                              {u"q"_s, core::utf8(q)},
                              {u"page"_s, page},
                              {u"per_page"_s, 30}};
    return m_center.obj(u"/insights/compliance/items"_s, std::move(query));
}

QCoro::Task<Json> InsightsApi::complianceItem(QString id)
{
    return m_center.obj(u"/insights/compliance/items"_s + seg(id));
}

QCoro::Task<Json> InsightsApi::createCompliance(Json body)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/compliance/items"_s;
    // Blank form fields are left out of a new item, while updateCompliance sends its body
    // unchanged.
    Json payload = clean(body);
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

// The body is not cleaned, so null and blank members reach the server and an edit can carry an
// emptied field.
QCoro::Task<Json> InsightsApi::updateCompliance(QString id, Json body)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/compliance/items"_s + seg(id);
    Json reply = co_await center.put(path, std::move(body));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::confirmCompliance(QString id, std::optional<Json> body)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/compliance/items"_s + seg(id) + u"/confirm"_s;
    // Without a body an empty object is posted. A given body is passed on uncleaned.
    Json payload = body ? *body : Json::object();
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::doneCompliance(QString id, QString note)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/compliance/items"_s + seg(id) + u"/done"_s;
    // A blank note drops out, which leaves {} as the payload.
    Json payload = clean(Json{{"note", core::utf8(note)}});
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::renewCompliance(QString id, QString newDueDate, QString note,
                                               QString referenceNumber)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/compliance/items"_s + seg(id) + u"/renew"_s;
    Json body = Json::object();
    body["new_due_date"] = core::utf8(newDueDate);
    body["reference_number"] = core::utf8(referenceNumber);
    body["note"] = core::utf8(note);
    // The required-looking date gets no special treatment: a blank new_due_date is left out just
    // like a blank note or reference number.
    Json payload = clean(body);
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::dismissCompliance(QString id, QString reason)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/compliance/items"_s + seg(id) + u"/dismiss"_s;
    Json payload = clean(Json{{"reason", core::utf8(reason)}});
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

// Posts all ids in one request, in the given order and with duplicates kept; an empty list is
// still sent. The result is the server's "updated" count, or 0 when that is missing or unreadable.
QCoro::Task<qint64> InsightsApi::bulkReview(QStringList ids, QString action)
{
    center::CenterApi &center = m_center;
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(core::utf8(id));
    Json body = Json::object();
    body["ids"] = std::move(list);
    body["action"] = core::utf8(action);
    const QString path = u"/insights/compliance/review/bulk"_s;
    const Json reply = co_await center.post(path, std::move(body));
    co_return intOf(core::memberOf(reply, "updated")).value_or(0);
}

QCoro::Task<std::vector<Json>> InsightsApi::complianceCalendar(QString from, QString to)
{
    center::CenterApi &center = m_center;
    center::CenterQuery query{{u"from"_s, core::utf8(from)}, {u"to"_s, core::utf8(to)}};
    const QString path = u"/insights/compliance/calendar"_s;
    const Json reply = co_await center.obj(path, std::move(query));
    co_return center::CenterApi::rows(core::memberOf(reply, "items"));
}

QCoro::Task<Json> InsightsApi::renewals()
{
    // The value of days is fixed at 90; callers cannot choose another.
    return m_center.obj(u"/insights/compliance/renewals"_s, {{u"days"_s, 90}});
}

QCoro::Task<Json> InsightsApi::complianceScanStatus()
{
    return mainGet(u"/insights/compliance/scan"_s);
}

QCoro::Task<Json> InsightsApi::startComplianceScan(bool dryRun, std::optional<int> limit, bool llm)
{
    Json body = Json::object();
    body["dry_run"] = dryRun;
    body["llm"] = llm;
    // Without a limit the key is absent, not null.
    if (limit)
        body["limit"] = *limit;
    return mainPost(u"/insights/compliance/scan"_s, std::move(body));
}

// --- Tenders

center::CenterQuery InsightsApi::tenderQuery(const TenderQuery &t)
{
    // The list sets the order of the keys, so entries without a value still hold their place as
    // null. A minScore below 1 counts as unset: 0 gives null, 60 gives 60. The empty "source" is a
    // slot that a filter can fill.
    center::CenterQuery query{
        {u"status"_s, core::utf8(t.status)},
        {u"min_score"_s, t.minScore && *t.minScore >= 1 ? Json(*t.minScore) : Json()},
        {u"q"_s, core::utf8(t.q)},
        {u"source"_s, ""},
        {u"assigned"_s, t.mine ? Json("me") : Json()},
        {u"active"_s, Json()},
        {u"sort"_s, core::utf8(t.sort)},
        {u"opportunity"_s, t.opportunity.isEmpty() ? Json() : Json(core::utf8(t.opportunity))},
        {u"method_class"_s, Json()},
        {u"view"_s, t.view.isEmpty() ? Json() : Json(core::utf8(t.view))}};
    // Filters override the entries above in place, and unknown keys are appended. With status
    // "baru" and the filters source=x, region=y and an empty status, source becomes x in its old
    // position, region=y follows view, and status stays "baru". If a key comes twice, the later
    // non-empty value wins.
    for (const auto &[key, value] : t.filters) {
        if (value.isEmpty())
            continue;
        auto it = std::find_if(query.begin(), query.end(),
                               [&key](const auto &entry) { return entry.first == key; });
        if (it != query.end())
            it->second = core::utf8(value);
        else
            query.emplace_back(key, core::utf8(value));
    }
    // Added after the filters, so paging follows any appended filter key.
    query.emplace_back(u"page"_s, t.page);
    query.emplace_back(u"per_page"_s, t.perPage);
    return query;
}

QCoro::Task<Json> InsightsApi::tenders(TenderQuery query)
{
    return m_center.obj(u"/insights/tenders"_s, tenderQuery(query));
}

QCoro::Task<Json> InsightsApi::tender(QString id)
{
    return m_center.obj(u"/insights/tenders"_s + seg(id));
}

QCoro::Task<Json> InsightsApi::createTender(Json body)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders"_s;
    Json payload = clean(body);
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::tenderSettings()
{
    return m_center.obj(u"/insights/tenders/settings"_s);
}

// Sends only the parts that were given, so a part left out is absent from the body and not null.
// With no part given, an empty object is still put.
QCoro::Task<Json> InsightsApi::saveTenderSettings(std::optional<Json> notify,
                                                  std::optional<Json> presets,
                                                  std::optional<Json> team)
{
    center::CenterApi &center = m_center;
    Json body = Json::object();
    if (notify)
        body["notify"] = *notify;
    if (presets)
        body["presets"] = *presets;
    if (team)
        body["team"] = *team;
    const QString path = u"/insights/tenders/settings"_s;
    Json reply = co_await center.put(path, std::move(body));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::tenderProfile()
{
    return m_center.obj(u"/insights/tenders/profile"_s);
}

QCoro::Task<Json> InsightsApi::tenderSources()
{
    return m_center.obj(u"/insights/tenders/sources"_s);
}

QCoro::Task<Json> InsightsApi::tenderRunStatus()
{
    return mainGet(u"/insights/tenders/run"_s);
}

// Goes through longPost and so may take up to the long limit. Only the "decision" member of the
// reply is handed on.
QCoro::Task<Json> InsightsApi::tenderSummary(QString id)
{
    const QString path = u"/insights/tenders"_s + seg(id) + u"/summary"_s;
    const Json reply = co_await longPost(path);
    co_return obj(core::memberOf(reply, "decision"));
}

QCoro::Task<Json> InsightsApi::startTenderRun()
{
    // dry_run is always false here, unlike in startComplianceScan, where the caller chooses.
    return mainPost(u"/insights/tenders/run"_s, Json{{"dry_run", false}});
}

QCoro::Task<Json> InsightsApi::checkTenderSource(QString key)
{
    return mainPost(u"/insights/tenders/sources"_s + seg(key) + u"/check"_s, Json::object());
}

QCoro::Task<Json> InsightsApi::updateTenderSource(QString key, Json body)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders/sources"_s + seg(key);
    Json reply = co_await center.put(path, std::move(body));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::updateTender(QString id, Json body)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders"_s + seg(id);
    Json reply = co_await center.put(path, std::move(body));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::setTenderStatus(QString id, QString status, QString note)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders"_s + seg(id) + u"/status"_s;
    // status passes through clean along with the note, so a blank status would be left out as
    // well.
    Json payload = clean(Json{{"status", core::utf8(status)}, {"note", core::utf8(note)}});
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::assignTender(QString id, Json userId)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders"_s + seg(id) + u"/assign"_s;
    // Not cleaned, so a null userId is sent as an explicit null. The double braces make nlohmann
    // build an object, because the inner pair starts with a string.
    Json payload{{"user_id", std::move(userId)}};
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<std::vector<Json>> InsightsApi::tenderAssignees()
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders/assignees"_s;
    const Json reply = co_await center.obj(path);
    co_return center::CenterApi::rows(core::memberOf(reply, "users"));
}

QCoro::Task<std::vector<Json>> InsightsApi::tenderLinkCandidates(QString id, QString q)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders"_s + seg(id) + u"/link-candidates"_s;
    center::CenterQuery query{{u"q"_s, core::utf8(q)}};
    const Json reply = co_await center.obj(path, std::move(query));
    co_return center::CenterApi::rows(core::memberOf(reply, "items"));
}

// otherId stays a Json value, so a numeric id is sent as a number and a text id as text.
QCoro::Task<Json> InsightsApi::linkTender(QString id, Json otherId)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders"_s + seg(id) + u"/link"_s;
    Json payload{{"tender_id", std::move(otherId)}};
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::unlinkTender(QString id, Json identity)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/tenders"_s + seg(id) + u"/unlink"_s;
    Json payload{{"identity", std::move(identity)}};
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

// --- Projects

QCoro::Task<Json> InsightsApi::projects(QString q, QString scope)
{
    return m_center.obj(u"/insights/projects"_s,
                        {{u"scope"_s, core::utf8(scope)}, {u"q"_s, core::utf8(q)}});
}

QCoro::Task<Json> InsightsApi::dashboard(QString id, QString week)
{
    return m_center.obj(u"/insights/projects"_s + seg(id) + u"/dashboard"_s,
                        {{u"week"_s, core::utf8(week)}});
}

QCoro::Task<std::vector<Json>> InsightsApi::costs(QString id)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/projects"_s + seg(id) + u"/costs"_s;
    // Uses get instead of obj, because the reply may be a bare array as well as an object with
    // "items"; the next line accepts both.
    const Json reply = co_await center.get(path);
    co_return center::CenterApi::rows(reply.is_array() ? reply : core::memberOf(reply, "items"));
}

QCoro::Task<Json> InsightsApi::addCost(QString id, Json body)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/projects"_s + seg(id) + u"/costs"_s;
    Json payload = clean(body);
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

QCoro::Task<Json> InsightsApi::deleteCost(QString id, QString costId)
{
    return m_center.del(u"/insights/projects"_s + seg(id) + u"/costs"_s + seg(costId));
}

QCoro::Task<Json> InsightsApi::generateReport(QString id, QString week)
{
    center::CenterApi &center = m_center;
    const QString path = u"/insights/projects"_s + seg(id) + u"/reports"_s;
    // A blank week drops out, so the request then names no week.
    Json payload = clean(Json{{"week", core::utf8(week)}});
    Json reply = co_await center.post(path, std::move(payload));
    co_return obj(reply);
}

// Builds the path without sending anything: ids "7" and "12" give
// "/insights/projects/7/reports/12/pdf".
QString InsightsApi::reportPdfPath(const QString &projectId, const QString &reportId)
{
    return u"/insights/projects"_s + seg(projectId) + u"/reports"_s + seg(reportId) + u"/pdf"_s;
}

QCoro::Task<Json> InsightsApi::createRisk(QString id, Json body)
{
    // The risk methods return the client's reply without passing it through the local obj.
    // Creation cleans the body; updateRisk sends it unchanged.
    return m_center.post(u"/insights/projects"_s + seg(id) + u"/risks"_s, clean(body));
}

QCoro::Task<Json> InsightsApi::updateRisk(QString id, QString riskId, Json body)
{
    return m_center.put(u"/insights/projects"_s + seg(id) + u"/risks"_s + seg(riskId),
                        std::move(body));
}

QCoro::Task<Json> InsightsApi::deleteRisk(QString id, QString riskId)
{
    return m_center.del(u"/insights/projects"_s + seg(id) + u"/risks"_s + seg(riskId));
}

QCoro::Task<Json> InsightsApi::projectSettings(QString id)
{
    return m_center.obj(u"/insights/projects"_s + seg(id) + u"/settings"_s);
}

QCoro::Task<Json> InsightsApi::saveProjectSettings(QString id, Json body)
{
    return m_center.put(u"/insights/projects"_s + seg(id) + u"/settings"_s, std::move(body));
}

// Takes the main API, so failures arrive as ApiException and not as CenterError.
QCoro::Task<std::vector<Json>> InsightsApi::absensiProjects()
{
    const QString path = u"/absensi/manage/meta"_s;
    const Json reply = co_await mainGet(path);
    co_return center::CenterApi::rows(core::memberOf(reply, "projects"));
}

// --- Conversions

bool flag(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    // The type test must come first, since get<bool> throws on any other type. The text "true" and
    // the number 1 both give false.
    return value.is_boolean() && value.get<bool>();
}

std::optional<double> numOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_null())
        return std::nullopt;
    const QString text = core::textOf(value).trimmed();
    bool ok = false;
    // Whole numbers are tried first; text that is not one, or overflows qint64, goes on to the
    // decimal pattern.
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return static_cast<double>(whole);
    static const QRegularExpression decimal(uR"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"_s);
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    const double d = text.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Numbers and texts differ on fractions: the number 3.9 gives 3 and -3.9 gives -3, but the text
// "3.9" gives nothing. Texts may be signed and hexadecimal, so "0x1F" gives 31 and "-12" gives
// -12.
std::optional<qint64> intOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number()) {
        const double d = std::trunc(value.get<double>());
        // Converting a double outside the range of qint64 is undefined behaviour, so the bound
        // stays just below its maximum of about 9.22e18.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    if (value.is_null())
        return std::nullopt;
    QString text = core::textOf(value).trimmed();
    bool negative = false;
    QString body = text;
    // The sign is split off first, so that it can also stand before a hexadecimal prefix: "-0x10"
    // gives -16.
    if (body.startsWith(u'-') || body.startsWith(u'+')) {
        negative = body.startsWith(u'-');
        body = body.mid(1);
    }
    bool ok = false;
    qint64 n = 0;
    if (body.startsWith(u"0x"_s, Qt::CaseInsensitive))
        n = body.mid(2).toLongLong(&ok, 16);
    else if (!body.isEmpty() && std::all_of(body.begin(), body.end(),
                                            [](QChar c) { return c.isDigit() && c < u'\x80'; }))
        n = body.toLongLong(&ok, 10);
    // Covers empty text, stray characters and overflow alike.
    if (!ok)
        return std::nullopt;
    return negative ? -n : n;
}

center::CenterPage pageOf(const Json &reply, int)
{
    center::CenterPage page;
    page.rows = center::CenterApi::rows(core::memberOf(reply, "items"));
    // intOf also reads a total sent as text, so "12" counts as 12.
    page.total =
        intOf(core::memberOf(reply, "total")).value_or(static_cast<qint64>(page.rows.size()));
    return page;
}

QString idrOrDash(const Json &value)
{
    // Tests for presence, not for a non-zero value, so 0 is shown as an amount and not as a dash.
    const std::optional<double> n = numOf(value);
    return n ? center::fmt::idr(*n) : u"—"_s;
}

// Searches in order, so the first of several equal keys wins.
QString optLabel(const std::vector<std::pair<QString, QString>> &options,
                 const std::optional<QString> &value)
{
    if (!value)
        return u"—"_s;
    for (const auto &[key, label] : options)
        if (key == *value)
            return label;
    return *value;
}

// Qt counts Monday as 1 and Sunday as 7: a Thursday goes back 4 - 1 = 3 days, a Sunday 6, and a
// Monday stays.
QDate mondayOfDate(QDate date)
{
    return date.addDays(-(date.dayOfWeek() - 1));
}

QString textAt(const Json &map, const char *key)
{
    return core::memberText(map, key, QString());
}

QString trimmedAt(const Json &map, const char *key)
{
    return textAt(map, key).trimmed();
}

// Null is handled here, so a record without an id gives empty text whatever textOf makes of null.
QString idText(const Json &value)
{
    return value.is_null() ? QString() : core::textOf(value);
}

} // namespace velto::insights

#include "insights_api.moc"
