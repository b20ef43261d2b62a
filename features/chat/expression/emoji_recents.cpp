#include "features/chat/expression/emoji_recents.h"

#include "core/prefs.h"
#include "features/chat/chat_log.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// Pickers open side by side (the message menu's and the composer's); a pick in one shows in the
// others at once.
class RecentsHub final : public QObject
{
    Q_OBJECT

public:
    static RecentsHub &instance()
    {
        static RecentsHub hub;
        return hub;
    }

Q_SIGNALS:
    void picked(const QString &user);
};

} // namespace

EmojiRecents::EmojiRecents(QObject *parent) : QObject(parent)
{
    connect(&RecentsHub::instance(), &RecentsHub::picked, this, [this](const QString &user) {
        if (user == m_user)
            reload();
    });
    reload();
}

void EmojiRecents::setUser(const QString &user)
{
    if (user == m_user)
        return;
    m_user = user;
    Q_EMIT userChanged();
    reload();
}

QString EmojiRecents::prefsKey(const QString &user)
{
    return u"chat.emojiRecent."_s + user;
}

QStringList EmojiRecents::withPicked(QStringList list, const QString &emoji)
{
    if (emoji.isEmpty())
        return list;
    list.removeAll(emoji);
    list.prepend(emoji);
    while (list.size() > kMax)
        list.removeLast();
    return list;
}

void EmojiRecents::remember(const QString &emoji)
{
    // Before the chat user is known there is no one to keep them for.
    if (m_user.isEmpty())
        return;
    try {
        core::Prefs::instance().setStringList(prefsKey(m_user), withPicked(m_items, emoji));
    } catch (const core::PrefsError &e) {
        // A full or locked store costs only the list's next start: this run still shows it.
        qCWarning(lcChat) << "recent emoji not stored" << e.what();
        m_items = withPicked(m_items, emoji);
        Q_EMIT itemsChanged();
        return;
    }
    Q_EMIT RecentsHub::instance().picked(m_user);
}

void EmojiRecents::reload()
{
    QStringList next;
    if (!m_user.isEmpty())
        next = core::Prefs::instance().stringList(prefsKey(m_user)).value_or(QStringList());
    while (next.size() > kMax)
        next.removeLast();
    if (next == m_items)
        return;
    m_items = next;
    Q_EMIT itemsChanged();
}

} // namespace velto::chat

#include "emoji_recents.moc"
