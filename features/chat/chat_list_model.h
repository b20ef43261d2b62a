#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQmlIntegration>

#include <functional>
#include <optional>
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

    friend bool operator==(const ChatListRow &, const ChatListRow &) = default;
};

// The visible conversations of the chat list, in the server's order. A row is worked out only
// when the view first asks for it: a list of thousands of conversations shows its first screen
// after reading a dozen of them.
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

    // A visible conversation: its id and where its record sits in the owner's list.
    struct Source
    {
        QString id;
        size_t index = 0;
    };
    // Works out the row of the record at a source index; may throw on a malformed record.
    using Builder = std::function<ChatListRow(size_t index)>;

    using QAbstractListModel::QAbstractListModel;

    void setBuilder(Builder builder) { m_builder = std::move(builder); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces the rows. The same conversations in the same order keep their rows: only rows
    // the view has read and whose content changed are reported as changed.
    void setSources(std::vector<Source> sources);
    // Works out again the rows the view has read and reports those that changed.
    void refreshRead();
    // Works out again one row, when the view has read it.
    void refreshRow(int index);

    [[nodiscard]] QString idAt(int index) const;
    // Every row worked out now (tests); the view's rows stay as they are.
    [[nodiscard]] std::vector<ChatListRow> rows() const;

private:
    struct Entry
    {
        QString id;
        size_t index = 0;
        mutable std::optional<ChatListRow> row;
    };

    [[nodiscard]] ChatListRow build(const Entry &entry) const;
    void refresh(size_t index);

    Builder m_builder;
    std::vector<Entry> m_entries;
};

} // namespace velto::chat
