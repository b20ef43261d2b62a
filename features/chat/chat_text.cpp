/*
 * Hands the views' call for initials to the free function of the same name.
 */
#include "features/chat/chat_text.h"

#include "features/chat/chat_labels.h"

namespace velto::chat {

QString ChatText::initials(const QString &name)
{
    return velto::chat::initials(name);
}

} // namespace velto::chat

#include "moc_chat_text.cpp"
