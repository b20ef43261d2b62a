#include "features/chat/chat_emoji.h"

#include "core/qml_singleton.h"

#include <QFile>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

ChatEmoji::ChatEmoji()
{
    QFile file(u":/qt/qml/Velto/Chat/chat_emoji.txt"_s);
    if (file.open(QIODevice::ReadOnly))
        m_categories = parse(QString::fromUtf8(file.readAll()));
}

QVariantList ChatEmoji::parse(const QString &table)
{
    QVariantList out;
    QString name;
    QString icon;
    QStringList emoji;
    const auto flush = [&] {
        if (!emoji.isEmpty())
            out.append(QVariantMap{{u"name"_s, name}, {u"icon"_s, icon}, {u"emoji"_s, emoji}});
        emoji.clear();
    };
    for (const QString &raw : table.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u"# "_s)) {
            flush();
            const QStringList parts = line.mid(2).split(u'\t');
            name = parts.value(0).trimmed();
            icon = parts.value(1).trimmed();
        } else {
            emoji.append(line);
        }
    }
    flush();
    return out;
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
