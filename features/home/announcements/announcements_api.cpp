/*
 * Sends the announcement requests through one shared client and holds the signal that tells
 * screens the list changed. Callers take instance() and await a task; a failed request is not
 * caught here, so it reaches the awaiting caller. The requests do not raise the signal themselves:
 * the caller does so after success.
 */
#include "features/home/announcements/announcements_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::announcements {

namespace {
// Borrowed, not owned: whoever sets it keeps the object alive until it is replaced or set back to
// nullptr.
AnnouncementsApi *g_announcementsApi = nullptr;
}

AnnouncementsApi &AnnouncementsApi::instance()
{
    if (g_announcementsApi)
        return *g_announcementsApi;
    static AnnouncementsApi api(core::VovOda::instance());
    return api;
}

void AnnouncementsApi::setInstance(AnnouncementsApi *api)
{
    g_announcementsApi = api;
}

QCoro::Task<core::Json> AnnouncementsApi::list()
{
    co_return co_await m_api.get(u"/announcements"_s);
}

QCoro::Task<> AnnouncementsApi::publish(core::Json body)
{
    co_await m_api.post(u"/announcements"_s, std::move(body));
}

QCoro::Task<> AnnouncementsApi::ack(QString id)
{
    const QString path = core::apiPath({u"announcements"_s, id, u"ack"_s});
    core::Json body = core::Json::object();
    co_await m_api.post(path, std::move(body));
}

QCoro::Task<> AnnouncementsApi::archive(QString id)
{
    const QString path = core::apiPath({u"announcements"_s, id, u"archive"_s});
    core::Json body = core::Json::object();
    co_await m_api.post(path, std::move(body));
}

QCoro::Task<core::Json> AnnouncementsApi::acks(QString id)
{
    const QString path = core::apiPath({u"announcements"_s, id, u"acks"_s});
    const core::Json answer = co_await m_api.get(path);
    const core::Json &list = core::memberOf(answer, "acks");
    // The result is a copy, so it does not refer to answer, which ends with this coroutine.
    co_return list.is_array() ? list : core::Json::array();
}

AnnouncementsEvents &AnnouncementsEvents::instance()
{
    static AnnouncementsEvents events;
    return events;
}

} // namespace velto::home::announcements

#include "moc_announcements_api.cpp"
