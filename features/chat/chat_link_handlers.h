#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace velto::chat {

// A feature's claim on a link tapped in a conversation: the in-app location that opens it, or
// nothing when the link is not the feature's.
using ChatLinkHandler = std::function<std::optional<QString>(const QString &link)>;

// Adds a claim; features add theirs when they are installed, before any conversation opens.
void addChatLinkHandler(ChatLinkHandler handler);

// The location of the first claim on link, in the order the claims were added; nothing when no
// feature claims it (the link then goes to the outside-link policy).
[[nodiscard]] std::optional<QString> claimChatLink(const QString &link);

} // namespace velto::chat
