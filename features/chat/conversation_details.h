#pragma once

#include "core/json.h"
#include "features/chat/chat_models.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace velto::chat {

// Who has read an own message, as the receipts sheet shows it: {line, sections: [{title, rows:
// [{userId, name, line, tick}]}]}, read before delivered before not delivered, empty groups left
// out.
[[nodiscard]] QVariantMap conversationReceipts(const std::vector<core::Json> &entries);
// Who reacted with what, one row per emoji and user in the order they came: {userId, name,
// line, emoji, mine}. Names come from the conversation profile's members and its "user".
[[nodiscard]] QVariantList conversationReactions(const ReactionGroups &groups,
                                                 const core::Json &profile, const QString &myId);

} // namespace velto::chat
