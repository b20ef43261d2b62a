/*
 * Maps task operations onto requests to the Center client in m_center. instance() hands out one
 * facade per client, and the coroutines build a path or body, await a single request and return
 * its answer, mostly passed through CenterApi::map. Ids go through core::apiPath as separate
 * segments, so they cannot change the shape of a path.
 */
#include "features/office/office_api.h"

#include "core/api_path.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {

OfficeApi &OfficeApi::instance()
{
    // A screen asks for the facade when it opens: it must reach the Center client of the user
    // signed in now, not the one seen first. Facades are tiny and screens may still hold an
    // older one, so none is ever dropped.
    static std::unordered_map<center::CenterApi *, std::unique_ptr<OfficeApi>> facades;
    center::CenterApi &current = center::CenterApi::instance();
    // The first lookup for a client creates an empty slot, filled just below. Callers get a
    // reference to the heap object, not to the slot, so it stays valid when the map grows.
    std::unique_ptr<OfficeApi> &facade = facades[&current];
    if (!facade)
        facade = std::make_unique<OfficeApi>(current);
    return *facade;
}

QCoro::Task<Json> OfficeApi::agenda(QString view, bool includeProject)
{
    center::CenterQuery query;
    query.emplace_back(u"view"_s, Json(view.toStdString()));
    // The flag travels as the text "1" or "0", not as a JSON boolean.
    query.emplace_back(u"include_project"_s, Json(includeProject ? "1" : "0"));
    co_return co_await m_center.obj(u"/office/tasks"_s, std::move(query));
}

QCoro::Task<Json> OfficeApi::quickTask(QString text)
{
    Json body = Json::object();
    body["text"] = text.toStdString();
    co_return center::CenterApi::map(co_await m_center.post(u"/office/tasks/quick"_s, body));
}

QCoro::Task<Json> OfficeApi::createTask(Json body)
{
    co_return center::CenterApi::map(co_await m_center.post(u"/office/tasks"_s, std::move(body)));
}

QCoro::Task<Json> OfficeApi::task(QString id)
{
    const QStringList segments{u"office"_s, u"tasks"_s, id};
    co_return center::CenterApi::map(co_await m_center.obj(core::apiPath(segments)));
}

QCoro::Task<Json> OfficeApi::updateTask(QString id, Json body)
{
    const QStringList segments{u"office"_s, u"tasks"_s, id};
    co_return center::CenterApi::map(
        co_await m_center.put(core::apiPath(segments), std::move(body)));
}

QCoro::Task<std::vector<Json>> OfficeApi::projectOptions()
{
    // The answer is an object with several possible lists; only the rows under "projects" are
    // passed on.
    const Json options = co_await m_center.obj(u"/office/timesheet/options"_s);
    co_return center::CenterApi::rows(core::memberOf(options, "projects"));
}

QCoro::Task<Json> OfficeApi::completeTask(QString id)
{
    const QStringList segments{u"office"_s, u"tasks"_s, id, u"complete"_s};
    // The action lies in the path alone, so the body is an empty object.
    co_return center::CenterApi::map(
        co_await m_center.post(core::apiPath(segments), Json::object()));
}

QCoro::Task<Json> OfficeApi::reopenTask(QString id)
{
    const QStringList segments{u"office"_s, u"tasks"_s, id, u"reopen"_s};
    co_return center::CenterApi::map(
        co_await m_center.post(core::apiPath(segments), Json::object()));
}

QCoro::Task<> OfficeApi::deleteTask(QString id)
{
    const QStringList segments{u"office"_s, u"tasks"_s, id};
    co_await m_center.del(core::apiPath(segments));
}

QCoro::Task<> OfficeApi::completeProjectTask(QString id)
{
    // The fixed "project" segment before the id sets this apart from completeTask: id 12 gives
    // tasks/project/12/complete here and tasks/12/complete there. The answer is dropped, so
    // callers learn only of failure.
    const QStringList segments{u"office"_s, u"tasks"_s, u"project"_s, id, u"complete"_s};
    co_await m_center.post(core::apiPath(segments), Json::object());
}

} // namespace velto::office
