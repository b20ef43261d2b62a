#include "features/chat/chat_api.h"

#include "core/api_path.h"

#include "core/api/vov_oda.h"

#include <nlohmann/json.hpp>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

struct ChatApi::State
{
    Json me = Json::object();
    std::vector<Json> apps;
};

ChatApi::ChatApi(core::VovOda &api) : m_api(api), m_state(std::make_unique<State>()) {}

ChatApi::~ChatApi() = default;

ChatApi &ChatApi::instance()
{
    static ChatApi api(core::VovOda::instance());
    return api;
}

const Json &ChatApi::me() const
{
    return m_state->me;
}

QCoro::Task<Json> ChatApi::call(QString callId)
{
    const QString path = core::apiPath({u"chat"_s, u"api"_s, u"calls"_s, callId});
    co_return co_await m_api.get(path);
}

QCoro::Task<Json> ChatApi::loadMe()
{
    const Json answer = co_await m_api.get(u"/chat/api/me"_s);
    const auto user = answer.find("user");
    const Json me = user != answer.end() && user->is_object() ? *user : Json::object();
    const auto config = answer.find("config");
    const Json settings = config != answer.end() && config->is_object() ? *config : Json::object();

    m_state->me = me;
    const auto id = me.find("id");
    m_myId = id != me.end() && id->is_string()
                 ? std::optional<QString>(QString::fromStdString(id->get<std::string>()))
                 : std::nullopt;
    const auto internalFeatures = settings.find("internalFeatures");
    const auto userInternal = me.find("internal");
    m_internal =
        (internalFeatures != settings.end() && internalFeatures->is_boolean() &&
         internalFeatures->get<bool>()) ||
        (userInternal != me.end() && userInternal->is_boolean() && userInternal->get<bool>());
    m_state->apps.clear();
    if (const auto apps = settings.find("apps"); apps != settings.end() && apps->is_array()) {
        for (const auto &app : *apps) {
            if (app.is_object())
                m_state->apps.push_back(app);
        }
    }
    co_return me;
}

} // namespace velto::chat
