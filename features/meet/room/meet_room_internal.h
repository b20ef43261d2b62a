#pragma once

// Shared by the files that make up the meeting room state: reading the service's answers, error
// texts, the messages it sends and the private maps behind its properties.
#include "features/meet/room/meet_room_screen_state.h"

#include "core/api/api_exception.h"
#include "core/clock.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace velto::meet::room_detail {

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

inline QString text(const Json &map, const char *key)
{
    if (!map.is_object())
        return {};
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

inline std::optional<QString> optionalText(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || map.at(key).is_null())
        return std::nullopt;
    return text(map, key);
}

inline bool isTrue(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key) && map.at(key).is_boolean() &&
           map.at(key).get<bool>();
}

inline QString msgOf(const std::exception &e)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&e))
        return api->message();
    QString text = QString::fromUtf8(e.what());
    const qsizetype at = text.indexOf(u"Exception: "_s);
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

// Messages are built outside the coroutines that send them (GCC 12 cannot build them in place).
inline Json kindOnly(const char *kind)
{
    return Json{{"kind", kind}};
}

inline qint64 nowMs()
{
    return core::Clock::instance().monotonicMs();
}

} // namespace velto::meet::room_detail

namespace velto::meet {

struct MeetRoomScreenState::Maps
{
    std::optional<core::Json> joinInfo;
    core::Json meeting = core::Json::object();
    std::optional<core::Json> newGuest;
    std::optional<core::Json> mediaRequest;
    std::vector<core::Json> chatMessages;
    std::vector<core::Json> waitingGuests;
    std::optional<core::Json> serverTx;
};

} // namespace velto::meet
