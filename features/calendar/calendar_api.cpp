/*
 * Turns each calendar operation into one request to the server and its JSON answer into a model.
 * The methods are static coroutines that share only the client pointer: they build a path with a
 * query or body, await client(), and let the model's fromJson read the result. Errors thrown by
 * the client pass through to the awaiting caller. Arguments are taken by value, so they stay valid
 * while a request is suspended.
 */
#include "features/calendar/calendar_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::calendar {
namespace {

// Null selects the process-wide client.
core::VovOda *g_client = nullptr;

} // namespace

// Only the pointer is kept: the client must outlive its use here, and passing null returns to the
// process-wide one.
void CalendarApi::setClient(core::VovOda *client)
{
    g_client = client;
}

core::VovOda &CalendarApi::client()
{
    return g_client ? *g_client : core::VovOda::instance();
}

// Both dates travel as yyyy-MM-dd, independent of the user's locale.
QCoro::Task<CalendarRange> CalendarApi::events(QDate from, QDate to)
{
    QUrlQuery query;
    query.addQueryItem(u"from"_s, from.toString(u"yyyy-MM-dd"_s));
    query.addQueryItem(u"to"_s, to.toString(u"yyyy-MM-dd"_s));
    const Json answer = co_await client().get(u"/calendar/events"_s, std::move(query));
    co_return CalendarRange::fromJson(answer);
}

QCoro::Task<GoogleStatus> CalendarApi::googleStatus()
{
    const Json answer = co_await client().get(u"/calendar/google/status"_s);
    co_return GoogleStatus::fromJson(answer);
}

QCoro::Task<FeedList> CalendarApi::feeds()
{
    const Json answer = co_await client().get(u"/calendar/feeds"_s);
    co_return FeedList::fromJson(answer);
}

QCoro::Task<HolidayAdminData> CalendarApi::adminHolidays(int year)
{
    QUrlQuery query;
    query.addQueryItem(u"year"_s, QString::number(year));
    const Json answer = co_await client().get(u"/calendar/admin/holidays"_s, std::move(query));
    co_return HolidayAdminData::fromJson(answer);
}

QCoro::Task<CalendarFeed> CalendarApi::createFeed(QStringList categories)
{
    // Created explicitly as an array, so that no categories are sent as [] and not as null.
    Json list = Json::array();
    for (const QString &key : categories)
        list.push_back(key.toStdString());
    Json body{{"categories", std::move(list)}};
    const Json answer = co_await client().post(u"/calendar/feeds"_s, std::move(body));
    const Json &feed = core::memberOf(answer, "feed");
    // Without the link there is nothing to show the user: the creation failed.
    if (!feed.is_object())
        throw std::runtime_error("no feed in the answer");
    co_return CalendarFeed::fromJson(feed);
}

// The id is given to apiPath as a segment of its own instead of being joined into the path text.
QCoro::Task<> CalendarApi::revokeFeed(QString id)
{
    const QString path = core::apiPath({u"calendar"_s, u"feeds"_s, id});
    co_await client().del(path);
}

QCoro::Task<QString> CalendarApi::googleConnect(bool readGoogle)
{
    Json body{{"readGoogle", readGoogle}};
    const Json answer = co_await client().post(u"/calendar/google/connect"_s, std::move(body));
    co_return core::memberText(answer, "url", {});
}

QCoro::Task<> CalendarApi::googleDisconnect()
{
    co_await client().post(u"/calendar/google/disconnect"_s);
}

// Whether the result is empty is decided by HolidayLite::fromJson; the member is not tested here.
QCoro::Task<std::optional<HolidayLite>> CalendarApi::summary()
{
    const Json answer = co_await client().get(u"/calendar/summary"_s);
    co_return HolidayLite::fromJson(core::memberOf(answer, "nextHoliday"));
}

// The body goes out unchecked and the reply is dropped, so a caller that needs the stored holiday
// has to load the list again.
QCoro::Task<> CalendarApi::createHoliday(Json body)
{
    co_await client().post(u"/calendar/admin/holidays"_s, std::move(body));
}

QCoro::Task<> CalendarApi::updateHoliday(QString id, Json body)
{
    const QString path = core::apiPath({u"calendar"_s, u"admin"_s, u"holidays"_s, id});
    co_await client().patch(path, std::move(body));
}

QCoro::Task<> CalendarApi::deleteHoliday(QString id)
{
    const QString path = core::apiPath({u"calendar"_s, u"admin"_s, u"holidays"_s, id});
    co_await client().del(path);
}

// The decision is the last path segment and there is no body: id "7" with apply true posts to the
// segments calendar, admin, holidays, reviews, 7, apply.
QCoro::Task<> CalendarApi::decideReview(QString id, bool apply)
{
    const QString path = core::apiPath({u"calendar"_s, u"admin"_s, u"holidays"_s, u"reviews"_s, id,
                                        apply ? u"apply"_s : u"dismiss"_s});
    co_await client().post(path);
}

} // namespace velto::calendar
