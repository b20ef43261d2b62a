/*
 * Serves the chat list to the view from light entries, each holding an id, an index into the
 * owner's list and a row that is cached once worked out. data() fills the cache through the
 * builder; setSources() and the refresh methods then compare new rows with cached ones and report
 * only real differences. The owner's records must match the indexes given whenever the builder can
 * be called.
 */
#include "features/chat/chat_list_model.h"

#include "features/chat/chat_log.h"

#include <algorithm>
#include <exception>

namespace velto::chat {

int ChatListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

// Without a builder, or when it throws, the row carries just the id and default values. data()
// caches such a row like any other, so the builder is tried again only on a refresh or after a
// reset.
ChatListRow ChatListModel::build(const Entry &entry) const
{
    if (m_builder) {
        try {
            return m_builder(entry.index);
        } catch (const std::exception &e) {
            // One malformed entry must not take the whole list down: it shows as a bare row.
            qCWarning(lcChat) << "chat list: a conversation could not be read:" << e.what();
        }
    }
    ChatListRow row;
    row.id = entry.id;
    return row;
}

QVariant ChatListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Entry &entry = m_entries[static_cast<size_t>(index.row())];
    // Answered from the entry itself, so reading ids does not work out any row.
    if (role == IdRole)
        return entry.id;
    // The cache is mutable because the view reads through this const method; later roles of the
    // same row reuse it.
    if (!entry.row)
        entry.row = build(entry);
    const ChatListRow &row = *entry.row;
    switch (role) {
    case NameRole:
        return row.name;
    case InitialsRole:
        return row.initials;
    case PreviewRole:
        return row.preview;
    case TimeRole:
        return row.time;
    case TypingRole:
        return row.typingText;
    case AvatarRole:
        return row.avatarUrl;
    case UnreadRole:
        return row.unread;
    case UnreadTextRole:
        return row.unreadText;
    case TickRole:
        return row.tick;
    case MineRole:
        return row.mine;
    case MutedRole:
        return row.muted;
    case PinnedRole:
        return row.pinned;
    case OnlineRole:
        return row.online;
    case GroupRole:
        return row.group;
    case AiRole:
        return row.ai;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatListModel::roleNames() const
{
    return {{IdRole, "conversationId"},
            {NameRole, "name"},
            {InitialsRole, "initials"},
            {PreviewRole, "preview"},
            {TimeRole, "time"},
            {TypingRole, "typingText"},
            {AvatarRole, "avatarUrl"},
            {UnreadRole, "unread"},
            {UnreadTextRole, "unreadText"},
            {TickRole, "tick"},
            {MineRole, "mine"},
            {MutedRole, "muted"},
            {PinnedRole, "pinned"},
            {OnlineRole, "online"},
            {GroupRole, "isGroup"},
            {AiRole, "ai"}};
}

void ChatListModel::setSources(std::vector<Source> sources)
{
    // Order counts as well: ids A, B against B, A is a different list and leads to a reset. The
    // size test comes first because std::equal walks the entries only as far as the sources go.
    const bool sameIds = sources.size() == m_entries.size() &&
                         std::equal(sources.begin(), sources.end(), m_entries.begin(),
                                    [](const Source &a, const Entry &b) { return a.id == b.id; });
    if (!sameIds) {
        beginResetModel();
        m_entries.clear();
        m_entries.reserve(sources.size());
        // Moving the ids out is possible only here, after the comparison above has read them.
        for (Source &source : sources)
            m_entries.push_back(Entry{std::move(source.id), source.index, std::nullopt});
        endResetModel();
        return;
    }
    // Same conversations in the same order: a realtime update does not rebuild the whole list.
    for (size_t i = 0; i < sources.size(); ++i)
        m_entries[i].index = sources[i].index;
    // The builder runs at once for rows already read, so the owner's list must be up to date
    // before setSources() is called, and the new indexes must be stored first.
    refreshRead();
}

// Takes a position in this model, not the index into the owner's list that the builder receives.
void ChatListModel::refresh(size_t index)
{
    Entry &entry = m_entries[index];
    if (!entry.row)
        return; // never shown: worked out when the view asks
    ChatListRow row = build(entry);
    if (row == *entry.row)
        return;
    // Stored before the signal, since the view may call data() from within it. No roles are named,
    // which tells the view that any of them may have changed.
    entry.row = std::move(row);
    const QModelIndex at = this->index(static_cast<int>(index));
    Q_EMIT dataChanged(at, at);
}

void ChatListModel::refreshRead()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        refresh(i);
}

// Out-of-range positions, such as -1, are ignored.
void ChatListModel::refreshRow(int index)
{
    if (index >= 0 && index < rowCount())
        refresh(static_cast<size_t>(index));
}

QString ChatListModel::idAt(int index) const
{
    return index >= 0 && index < rowCount() ? m_entries[static_cast<size_t>(index)].id : QString();
}

// Bypasses the cache in both directions: it neither reads nor fills it, and the builder runs for
// each entry.
std::vector<ChatListRow> ChatListModel::rows() const
{
    std::vector<ChatListRow> rows;
    rows.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        rows.push_back(build(entry));
    return rows;
}

} // namespace velto::chat

#include "moc_chat_list_model.cpp"
