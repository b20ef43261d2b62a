#pragma once

#include <QColor>
#include <QDateTime>
#include <QSet>
#include <QString>

#include "core/json.h"

#include <optional>

namespace velto::chat {

class Conversation;

// The short time of a conversation's last activity in the chat list ("09:41", "Kemarin", "Sen",
// "2/3/26"); time is local.
[[nodiscard]] QString chatTime(const QDateTime &time);
// chatTime against a given local now (a list computes it once for all its rows).
[[nodiscard]] QString chatTime(const QDateTime &time, const QDateTime &now);
// The separator between messages of different days; time is local.
[[nodiscard]] QString dayLabel(const QDateTime &time);
// The last-seen line of a conversation header; empty when there is nothing to say.
[[nodiscard]] QString lastSeenLabel(const std::optional<QString> &isoTime);
// The colour of a message sender's name.
[[nodiscard]] QColor senderColor(const QString &userId);
// The one-line text of a quoted message given as its JSON map.
[[nodiscard]] QString replyPreview(const core::Json &message);
// Up to two upper-case initials of a display name.
[[nodiscard]] QString initials(const QString &name);
// Whether the other party of a direct conversation is online.
[[nodiscard]] bool isOnline(const Conversation &conversation, const QSet<QString> &onlineIds);
// The delivery mark of the user's own last message in the chat list (1 sent, 2 delivered,
// 3 read).
[[nodiscard]] int conversationTick(const Conversation &conversation);

} // namespace velto::chat
