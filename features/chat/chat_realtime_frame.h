#pragma once

#include "core/json.h"

#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace velto::chat {

// What one frame of the chat socket says, read apart from the socket that brought it.
struct RealtimeFrame
{
    // The server's event: always an object.
    core::Json event;
    // A presence event's user and whether they are online now.
    std::optional<std::pair<QString, bool>> presence;
    // The acknowledgement a message event is answered with at once.
    std::optional<core::Json> delivered;
};

// The frame as the socket delivers it (text, or UTF-8 bytes); nothing for a frame that is
// dropped: invalid UTF-8, malformed JSON, JSON nested too deeply, anything but an object, or a
// presence event that says someone is online without saying who.
[[nodiscard]] std::optional<RealtimeFrame> readRealtimeFrame(QByteArrayView utf8);

} // namespace velto::chat
