/*
 * Hands out one process-wide signal object, which is created at first use.
 */
#include "features/chat/chat_notification_feed.h"

namespace velto::chat {

ChatNotificationFeed &ChatNotificationFeed::instance()
{
    static ChatNotificationFeed feed;
    return feed;
}

} // namespace velto::chat

#include "moc_chat_notification_feed.cpp"
