/*
 * Implements the timesheet calls of OfficeApi: each method turns its arguments into a query or a
 * JSON body, awaits one request on m_center and returns the answer. Fixed paths are plain
 * literals, while paths with an id are built from segments by core::apiPath. Nothing is caught
 * here, so a failed request surfaces as an exception in the coroutine that awaits the method.
 */
#include "core/api_path.h"
#include "features/center/core/center_api.h"
#include "features/office/office_api.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

// Arguments are taken by value, here and below, because the coroutine frame must own them while
// the request is suspended.
QCoro::Task<Json> OfficeApi::week(QString weekStart)
{
    center::CenterQuery query;
    // An empty week start is passed as null, not as an empty string, and the parameter stays in
    // the query.
    query.emplace_back(u"week_start"_s,
                       weekStart.isEmpty() ? Json(nullptr) : Json(weekStart.toStdString()));
    co_return co_await m_center.obj(u"/office/timesheet/week"_s, std::move(query));
}

QCoro::Task<std::vector<Json>> OfficeApi::timesheetApprovals(QString status)
{
    center::CenterQuery query;
    query.emplace_back(u"status"_s, Json(status.toStdString()));
    co_return co_await m_center.list(u"/office/timesheet/approvals"_s, std::move(query));
}

QCoro::Task<Json> OfficeApi::createEntry(Json body)
{
    co_return center::CenterApi::map(
        co_await m_center.post(u"/office/timesheet/entries"_s, std::move(body)));
}

QCoro::Task<Json> OfficeApi::updateEntry(QString id, Json body)
{
    // The id is a segment of its own, so that joining it into the path is left to apiPath alone.
    const QStringList segments{u"office"_s, u"timesheet"_s, u"entries"_s, id};
    co_return center::CenterApi::map(
        co_await m_center.put(core::apiPath(segments), std::move(body)));
}

QCoro::Task<> OfficeApi::deleteEntry(QString id)
{
    const QStringList segments{u"office"_s, u"timesheet"_s, u"entries"_s, id};
    co_await m_center.del(core::apiPath(segments));
}

QCoro::Task<Json> OfficeApi::startTimer(Json body)
{
    co_return center::CenterApi::map(
        co_await m_center.post(u"/office/timesheet/timer/start"_s, std::move(body)));
}

QCoro::Task<Json> OfficeApi::stopTimer(bool discard)
{
    Json body = Json::object();
    // Sent in both cases, so false is stated and not implied by a missing key.
    body["discard"] = discard;
    co_return center::CenterApi::map(
        co_await m_center.post(u"/office/timesheet/timer/stop"_s, std::move(body)));
}

QCoro::Task<Json> OfficeApi::submitWeek(QString weekStart, QString note)
{
    Json body = Json::object();
    body["week_start"] = weekStart.toStdString();
    // An empty note is left out of the body altogether, here and in reviewWeek.
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    co_return center::CenterApi::map(
        co_await m_center.post(u"/office/timesheet/weeks/submit"_s, std::move(body)));
}

QCoro::Task<Json> OfficeApi::withdrawWeek(QString id)
{
    const QStringList segments{u"office"_s, u"timesheet"_s, u"weeks"_s, id, u"withdraw"_s};
    // There is nothing to send, but the body is still an empty object and not null.
    co_return center::CenterApi::map(
        co_await m_center.post(core::apiPath(segments), Json::object()));
}

QCoro::Task<Json> OfficeApi::reviewWeek(QString id, bool approve, QString note)
{
    Json body = Json::object();
    // The flag becomes a word: true sends "approve", false sends "reject".
    body["decision"] = approve ? "approve" : "reject";
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    const QStringList segments{u"office"_s, u"timesheet"_s, u"weeks"_s, id, u"review"_s};
    co_return center::CenterApi::map(
        co_await m_center.post(core::apiPath(segments), std::move(body)));
}

QCoro::Task<Json> OfficeApi::weekById(QString id)
{
    const QStringList segments{u"office"_s, u"timesheet"_s, u"weeks"_s, id};
    co_return co_await m_center.obj(core::apiPath(segments));
}

QCoro::Task<Json> OfficeApi::timesheetSummary(QString from, QString to, QString groupBy)
{
    // All three parameters are sent as text even when empty; unlike week(), nothing is turned into
    // null.
    center::CenterQuery query;
    query.emplace_back(u"from"_s, Json(from.toStdString()));
    query.emplace_back(u"to"_s, Json(to.toStdString()));
    query.emplace_back(u"group_by"_s, Json(groupBy.toStdString()));
    co_return co_await m_center.obj(u"/office/timesheet/summary"_s, std::move(query));
}

} // namespace velto::office
