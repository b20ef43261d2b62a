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

    // Before a user is known, the picks of this run.
    QStringList guest;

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
    const QStringList next = withPicked(m_items, emoji);
    if (m_user.isEmpty()) {
        RecentsHub::instance().guest = next;
    } else {
        try {
            core::Prefs::instance().setStringList(prefsKey(m_user), next);
        } catch (const core::PrefsError &e) {
            // A full or locked store only costs the list its next start.
            qCWarning(lcChat) << "recent emoji not stored" << e.what();
            m_items = next;
            Q_EMIT itemsChanged();
            return;
        }
    }
    Q_EMIT RecentsHub::instance().picked(m_user);
}

void EmojiRecents::reload()
{
    QStringList next =
        m_user.isEmpty()
            ? RecentsHub::instance().guest
            : core::Prefs::instance().stringList(prefsKey(m_user)).value_or(QStringList());
    while (next.size() > kMax)
        next.removeLast();
    if (next == m_items)
        return;
    m_items = next;
    Q_EMIT itemsChanged();
}

} // namespace velto::chat

#include "emoji_recents.moc"
