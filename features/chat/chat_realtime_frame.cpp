/*
 * Parses one frame and derives from its event, where it applies, a presence change or a ready
 * acknowledgement. It holds no state and sends nothing; the caller acts on the result.
 */
#include "features/chat/chat_realtime_frame.h"

#include "core/json_parse.h"

#include <nlohmann/json.hpp>

#include <string>

namespace velto::chat {

using core::Json;

std::optional<RealtimeFrame> readRealtimeFrame(QByteArrayView utf8)
{
    RealtimeFrame frame;
    frame.event = core::parseJson(utf8);
    const Json &event = frame.event;
    if (!event.is_object())
        return std::nullopt;
    const auto kind = event.find("event");
    const std::string name =
        kind != event.end() && kind->is_string() ? kind->get<std::string>() : std::string();
    if (name == "presence") {
        const auto online = event.find("online");
        const auto user = event.find("userId");
        // A missing or non-boolean online counts as offline: with a userId the user is reported
        // offline, without one the event passes on with no presence.
        const bool isOnline = online != event.end() && online->is_boolean() && online->get<bool>();
        const bool hasUser = user != event.end() && user->is_string();
        if (isOnline && !hasUser)
            return std::nullopt;
        if (hasUser)
            frame.presence.emplace(QString::fromStdString(user->get<std::string>()), isOnline);
    } else if (name == "message") {
        const auto message = event.find("message");
        if (message != event.end() && message->is_object()) {
            // The id is echoed as it came, whatever its JSON type; a message without one is
            // acknowledged with a null messageId.
            const auto id = message->find("id");
            frame.delivered =
                Json{{"type", "delivered"}, {"messageId", id != message->end() ? *id : Json()}};
        }
    }
    return frame;
}

} // namespace velto::chat
