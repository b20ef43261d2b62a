#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velto::meet {

// Who sent a room data message, as far as the room client vouches for it.
enum class MeetSender {
    Server,      // no sending participant
    Moderator,   // a participant whose server-set role is "host" or "moderator"
    Participant, // any other participant
};

// The sender class of a participant by its server-set metadata ("" for the server).
[[nodiscard]] MeetSender meetSenderOf(bool fromParticipant, const QString &role);

// The "role" of a participant's metadata JSON; "member" when absent or not an object.
[[nodiscard]] QString meetRoleOf(const QString &metadata);
[[nodiscard]] bool meetIsModeratorRole(const QString &role);

// The message as a JSON object with a text "kind", or nothing for anything else (not UTF-8, not
// JSON, not an object).
[[nodiscard]] std::optional<core::Json> meetParseRoomData(const QByteArray &payload);

// Whether a message of kind from sender is acted on. Kinds that steer other people's rooms
// (spotlight, recording, ending the meeting) come only from the server or a moderator; those that
// change this user's own role or devices only from the server; unknown kinds from nobody.
[[nodiscard]] bool meetAcceptsRoomData(const QString &kind, MeetSender sender);

// The encoded message the room sends: UTF-8 JSON with its members in the given order.
[[nodiscard]] QByteArray meetRoomDataBytes(const core::Json &message);

} // namespace velto::meet
