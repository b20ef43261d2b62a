#include "features/chat/chat_emoji.h"

#include "core/qml_singleton.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

ChatEmoji::ChatEmoji()
{
    QFile file(u":/qt/qml/Velto/Chat/chat_emoji.txt"_s);
    if (file.open(QIODevice::ReadOnly))
        m_common = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

ChatEmoji &ChatEmoji::instance()
{
    static ChatEmoji emoji;
    return emoji;
}

ChatEmoji *ChatEmoji::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<ChatEmoji>();
}

} // namespace velto::chat
