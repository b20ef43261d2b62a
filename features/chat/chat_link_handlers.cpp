/*
 * Keeps one process-wide list of link claims and asks them in turn until one returns a location.
 */
#include "features/chat/chat_link_handlers.h"

#include <vector>

namespace velto::chat {
namespace {

std::vector<ChatLinkHandler> &chatLinkClaims()
{
    // Created on first use, so a claim can be added even during static initialisation.
    static std::vector<ChatLinkHandler> claims;
    return claims;
}

} // namespace

void addChatLinkHandler(ChatLinkHandler handler)
{
    if (handler)
        chatLinkClaims().push_back(std::move(handler));
}

std::optional<QString> claimChatLink(const QString &link)
{
    // A claim must not add another while it runs: growing the vector would invalidate this loop.
    for (const ChatLinkHandler &claim : chatLinkClaims())
        if (auto location = claim(link))
            return location;
    return std::nullopt;
}

} // namespace velto::chat
