/*
 * Passes pushed messages to a single handler and derives the page a message opens from its map.
 * The two paths are independent: deliver() only hands over texts and map, while routeForPush()
 * reads nothing but its argument and needs no Push instance.
 */
#include "core/push.h"

#include "core/api_path.h"
#include "core/json_text.h"

#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

Push &Push::instance()
{
    static Push push;
    return push;
}

QCoro::Task<> Push::registerAfterLogin()
{
    // Not ready on the desktop: there is no token to register.
    co_return;
}

QCoro::Task<> Push::clear()
{
    // Not ready on the desktop: there is no token to drop (the sign-out clears notifications).
    co_return;
}

void Push::deliver(const Json &message) const
{
    // A message that finds no handler set, or that is not a map, is dropped here and not kept for
    // later.
    if (!m_onMessage || !message.is_object())
        return;
    m_onMessage(memberText(message, "title", u"Velto Duz"_s),
                memberText(message, "body", QString()), message);
}

std::optional<QString> routeForPush(const Json &message)
{
    if (!message.is_object())
        return std::nullopt;
    if (const auto route = memberText(message, "route"); route && route->startsWith(u'/'))
        return *route;
    // Missing texts read as empty from here on, so the types that need an id or a url can fall
    // back to a plain page.
    const QString type = memberText(message, "type", QString());
    const QString conversation = memberText(message, "conversationId", QString());
    if (type == u"chat")
        return conversation.isEmpty() ? u"/chat"_s : u"/chat/"_s + pathSegment(conversation);
    if (type == u"call") {
        const QString call = memberText(message, "callId", QString());
        if (conversation.isEmpty() || call.isEmpty())
            return u"/chat/calls"_s;
        // With conversation "c1", call "k9" and no callType this gives
        // "/chat/c1/call?type=audio&incoming=k9".
        return u"/chat/"_s + pathSegment(conversation) + u"/call?type="_s +
               uriComponent(memberText(message, "callType", u"audio"_s)) + u"&incoming="_s +
               uriComponent(call);
    }
    if (type == u"meet") {
        const QString url = memberText(message, "url", QString());
        if (url.isEmpty())
            return u"/meet"_s;
        return u"/meet/join?url="_s + uriComponent(url) + u"&slug="_s +
               uriComponent(memberText(message, "slug", QString()));
    }
    if (type == u"announcement")
        return u"/announcements"_s;
    if (type == u"absensi")
        return u"/absensi"_s;
    if (type == u"reminder")
        return u"/reminders"_s;
    return std::nullopt;
}

} // namespace velto::core
