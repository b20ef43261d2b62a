#include "features/chat/chat_list_model.h"

#include <algorithm>

namespace velto::chat {
namespace {

bool sameRow(const ChatListRow &a, const ChatListRow &b)
{
    return a.id == b.id && a.name == b.name && a.preview == b.preview && a.time == b.time &&
           a.typingText == b.typingText && a.avatarUrl == b.avatarUrl && a.unread == b.unread &&
           a.tick == b.tick && a.mine == b.mine && a.muted == b.muted && a.pinned == b.pinned &&
           a.online == b.online && a.group == b.group && a.ai == b.ai;
}

} // namespace

int ChatListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ChatListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ChatListRow &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case IdRole:
        return row.id;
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

void ChatListModel::setRows(std::vector<ChatListRow> rows)
{
    const bool sameIds =
        rows.size() == m_rows.size() &&
        std::equal(rows.begin(), rows.end(), m_rows.begin(),
                   [](const ChatListRow &a, const ChatListRow &b) { return a.id == b.id; });
    if (!sameIds) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // Same conversations in the same order: report only the rows that changed, so that a
    // realtime update does not rebuild the whole list.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (sameRow(rows[i], m_rows[i]))
            continue;
        m_rows[i] = std::move(rows[i]);
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at);
    }
}

void ChatListModel::setRow(int index, ChatListRow row)
{
    if (index < 0 || index >= rowCount())
        return;
    auto &slot = m_rows[static_cast<size_t>(index)];
    if (sameRow(slot, row))
        return;
    slot = std::move(row);
    const QModelIndex at = this->index(index);
    Q_EMIT dataChanged(at, at);
}

} // namespace velto::chat

#include "moc_chat_list_model.cpp"
