#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQmlIntegration>

#include <vector>

namespace velto::chat {

// One row of the chat list as the view draws it.
struct ChatListRow
{
    QString id;
    QString name;
    QString initials;
    QString preview;
    QString time;
    QString typingText; // "… sedang mengetik…" while someone types, else empty
    QString avatarUrl;  // the photo's address; empty: initials only
    QString unreadText; // "99+" from 100 on
    int unread = 0;
    int tick = 1; // of the user's own last message
    bool mine = false;
    bool muted = false;
    bool pinned = false;
    bool online = false;
    bool group = false;
    bool ai = false;
};

// The visible conversations of the chat list, in the server's order.
class ChatListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat list state owns its model.")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        InitialsRole,
        PreviewRole,
        TimeRole,
        TypingRole,
        AvatarRole,
        UnreadRole,
        UnreadTextRole,
        TickRole,
        MineRole,
        MutedRole,
        PinnedRole,
        OnlineRole,
        GroupRole,
        AiRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces the rows; rows whose content did not change are not reported as changed.
    void setRows(std::vector<ChatListRow> rows);
    // Replaces one row in place.
    void setRow(int index, ChatListRow row);
    [[nodiscard]] const std::vector<ChatListRow> &rows() const { return m_rows; }

private:
    std::vector<ChatListRow> m_rows;
};

} // namespace velto::chat
