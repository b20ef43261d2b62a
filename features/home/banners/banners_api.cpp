/*
 * Each banner operation becomes one request on the shared client, and the answer goes back to the
 * awaiting caller as the JSON it came as. Failures reach that caller as exceptions; only a 404 on
 * the home list is turned into an answer. BannersEvents stands apart from the requests: none of
 * them emits its signal, so announcing a change is left to the code that awaited it.
 */
#include "features/home/banners/banners_api.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::banners {

namespace {
BannersApi *g_bannersApi = nullptr;
}

BannersApi &BannersApi::instance()
{
    // The replacement is borrowed, not owned: it has to outlive every use, or be reset to nullptr
    // first.
    if (g_bannersApi)
        return *g_bannersApi;
    static BannersApi api(core::VovOda::instance());
    return api;
}

void BannersApi::setInstance(BannersApi *api)
{
    g_bannersApi = api;
}

QCoro::Task<core::Json> BannersApi::home()
{
    bool missing = false;
    core::Json answer;
    try {
        answer = co_await m_api.get(u"/banners"_s);
    } catch (const core::ApiException &e) {
        // Any other status is rethrown, so that a failing server is not mistaken for an empty
        // banner list.
        if (e.status() != 404)
            throw;
        missing = true;
    }
    if (missing) {
        // No banner service: nothing to show and nothing to manage.
        answer = core::Json::object();
        answer["banners"] = core::Json::array();
        answer["canManage"] = false;
    }
    co_return answer;
}

QCoro::Task<core::Json> BannersApi::adminList()
{
    co_return co_await m_api.get(u"/banners/admin"_s);
}

// The ids are taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the request suspends.
QCoro::Task<> BannersApi::reorder(QStringList ids)
{
    core::Json list = core::Json::array();
    for (const QString &id : ids)
        list.push_back(core::utf8(id));
    core::Json body = core::Json::object();
    body["ids"] = std::move(list);
    co_await m_api.post(u"/banners/admin/reorder"_s, std::move(body));
}

QCoro::Task<> BannersApi::setActive(QString id, bool active)
{
    const QString path = core::apiPath({u"banners"_s, u"admin"_s, id});
    core::Json body = core::Json::object();
    body["active"] = active;
    co_await m_api.patch(path, std::move(body));
}

QCoro::Task<> BannersApi::create(core::Json body)
{
    co_await m_api.post(u"/banners/admin"_s, std::move(body));
}

QCoro::Task<> BannersApi::update(QString id, core::Json body)
{
    const QString path = core::apiPath({u"banners"_s, u"admin"_s, id});
    co_await m_api.patch(path, std::move(body));
}

QCoro::Task<> BannersApi::remove(QString id)
{
    const QString path = core::apiPath({u"banners"_s, u"admin"_s, id});
    co_await m_api.del(path);
}

BannersEvents &BannersEvents::instance()
{
    static BannersEvents events;
    return events;
}

} // namespace velto::home::banners

#include "moc_banners_api.cpp"
