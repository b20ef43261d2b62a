/*
 * Turns leave and HR operations into requests on the Center client. A request method picks the
 * client through center() when it runs, builds its path, query or body, and awaits one request.
 * Answers to obj, page and list calls are returned as they come, while those of put and post go
 * through CenterApi::map first. Text parameters are taken by value because the coroutine may
 * outlive the caller's strings while it waits.
 */
#include "features/office/hr/office_hr_api.h"

#include "core/api_path.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

OfficeHrApi &OfficeHrApi::instance()
{
    static OfficeHrApi api;
    return api;
}

center::CenterApi &OfficeHrApi::center() const
{
    // A client given to the constructor wins. The instance() facade leaves m_fixed null and asks
    // again on each call, so it never holds on to a client that has since been replaced.
    return m_fixed ? *m_fixed : center::CenterApi::instance();
}

QCoro::Task<Json> OfficeHrApi::requestMeta()
{
    co_return co_await center().obj(u"/office/requests/meta"_s);
}

QCoro::Task<Json> OfficeHrApi::calendar(QString from, QString to, QString scope)
{
    center::CenterQuery query;
    // toStdString yields UTF-8, the encoding nlohmann JSON expects in its strings.
    query.emplace_back(u"from"_s, Json(from.toStdString()));
    query.emplace_back(u"to"_s, Json(to.toStdString()));
    query.emplace_back(u"scope"_s, Json(scope.toStdString()));
    co_return co_await center().obj(u"/office/leave/calendar"_s, std::move(query));
}

QCoro::Task<Json> OfficeHrApi::dashboard()
{
    co_return co_await center().obj(u"/office/leave/dashboard"_s);
}

QCoro::Task<center::CenterPage> OfficeHrApi::requests(QString scope, QString status, QString kind,
                                                      int page, int perPage)
{
    // Blank values are dropped by the Center client's query cleaning.
    center::CenterQuery query;
    query.emplace_back(u"scope"_s, Json(scope.toStdString()));
    query.emplace_back(u"status"_s, Json(status.toStdString()));
    query.emplace_back(u"kind"_s, Json(kind.toStdString()));
    query.emplace_back(u"page"_s, Json(page));
    query.emplace_back(u"per_page"_s, Json(perPage));
    co_return co_await center().page(u"/office/requests"_s, std::move(query));
}

QCoro::Task<std::vector<Json>> OfficeHrApi::balances(int year)
{
    center::CenterQuery query;
    query.emplace_back(u"year"_s, Json(year));
    co_return co_await center().list(u"/office/leave/balances"_s, std::move(query));
}

QCoro::Task<Json> OfficeHrApi::setBalance(QString employeeId, int year, Json values)
{
    // The query is joined on after apiPath has encoded the segments, so its question mark stays a
    // separator. Employee "7" and year 2025 give a path ending in balances/7?year=2025.
    const QString path = core::apiPath({u"office"_s, u"leave"_s, u"balances"_s, employeeId}) +
                         u"?year="_s + QString::number(year);
    co_return center::CenterApi::map(co_await center().put(path, std::move(values)));
}

QCoro::Task<Json> OfficeHrApi::carryOver(int year)
{
    Json body = Json::object();
    body["year"] = year;
    co_return center::CenterApi::map(
        co_await center().post(u"/office/leave/balances/carry-over"_s, std::move(body)));
}

QCoro::Task<Json> OfficeHrApi::policy()
{
    co_return co_await center().obj(u"/office/leave/policy"_s);
}

QCoro::Task<Json> OfficeHrApi::updatePolicy(Json policy)
{
    co_return center::CenterApi::map(
        co_await center().put(u"/office/leave/policy"_s, std::move(policy)));
}

QCoro::Task<std::vector<Json>> OfficeHrApi::holidays(int year)
{
    center::CenterQuery query;
    query.emplace_back(u"year"_s, Json(year));
    co_return co_await center().list(u"/office/leave/holidays"_s, std::move(query));
}

QCoro::Task<Json> OfficeHrApi::saveHoliday(QString date, QString name)
{
    Json body = Json::object();
    body["date"] = date.toStdString();
    body["name"] = name.toStdString();
    co_return center::CenterApi::map(
        co_await center().post(u"/office/leave/holidays"_s, std::move(body)));
}

QCoro::Task<> OfficeHrApi::deleteHoliday(QString id)
{
    const QString path = core::apiPath({u"office"_s, u"leave"_s, u"holidays"_s, id});
    // No value comes back; a failure shows only as an exception from the await.
    co_await center().del(path);
}

QCoro::Task<std::vector<Json>> OfficeHrApi::employees()
{
    co_return co_await center().list(u"/office/leave/employees"_s);
}

QCoro::Task<Json> OfficeHrApi::setSupervisor(QString employeeId,
                                             std::optional<QString> supervisorId)
{
    Json body = Json::object();
    // The key is sent in both cases: a default Json is null, which clears the supervisor. An
    // optional holding an empty string is not the same and goes out as "".
    body["supervisor_id"] = supervisorId ? Json(supervisorId->toStdString()) : Json();
    const QString path =
        core::apiPath({u"office"_s, u"leave"_s, u"employees"_s, employeeId, u"supervisor"_s});
    co_return center::CenterApi::map(co_await center().put(path, std::move(body)));
}

} // namespace velto::office
