#pragma once

#include "core/json.h"
#include "features/chat/chat_models.h"
#include "features/chat/chat_rich_text.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velto::chat {

// The loaded history of one conversation, kept sorted oldest first, and the one place where
// history pages, polls, socket events, the send queue and local sends meet: a message is one
// row whatever mix of them delivers it, matched by id and else by the client id a message sent
// from this device carries. Rows reach the view newest first (row 0 is the newest message), for
// a list drawn from the bottom up.
class ConversationMessageModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the conversation screen")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        // The row's whole look: see rowData().
        RowRole,
    };

    explicit ConversationMessageModel(QObject *parent = nullptr);
    ~ConversationMessageModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Who "mine" is, whether the sender names show (a group), and the search text to mark.
    void setMyId(const QString &myId);
    void setGroup(bool group);
    void setHighlight(const QString &query, const QString &messageId);
    // Whether own and other bubbles are drawn dark: links and mentions take a light colour there.
    void setBubbleDark(bool mineDark, bool otherDark);

    // --- The history, oldest first
    [[nodiscard]] int size() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] bool isEmpty() const { return m_items.empty(); }
    [[nodiscard]] const ChatMessage &at(int index) const { return m_items[index].message; }
    [[nodiscard]] int indexOfId(const QString &id) const;
    [[nodiscard]] int indexOfClientId(const QString &clientId) const;
    [[nodiscard]] const ChatMessage *byId(const QString &id) const;
    [[nodiscard]] bool hasQueued() const;
    [[nodiscard]] int countFrom(const QString &senderId) const;

    // The first page: the page plus the stored messages it lacks; local messages go.
    void resetWith(const std::vector<ChatMessage> &page);
    // Inserts or replaces one message (by id, else by client id).
    void upsert(const ChatMessage &message);
    // A poll of the newest page: new messages join, changed ones replace their row, equal ones
    // change nothing. Returns whether anything changed.
    bool mergeLatest(const std::vector<ChatMessage> &page);
    // An older page: the messages not yet present join.
    void prependOlder(const std::vector<ChatMessage> &page);
    // The reactions of one message after a reaction event.
    void applyReaction(const QString &messageId, const QString &userId, const QString &emoji,
                       bool removed);
    // Counters, reactions, edits and withdrawals from a states answer.
    void applyStates(const std::vector<core::Json> &states);
    // Local edits of one row.
    void setLocalState(const QString &id, const std::optional<QString> &state,
                       std::optional<double> progress = {});
    void setUploadProgress(const QString &id, double progress);
    void setFields(const QString &id, const core::Json &fields);
    void removeId(const QString &id);
    void append(const ChatMessage &message) { upsert(message); }

    // A message new to the conversation (it arrived, or was sent from here) plays its entrance
    // once; the row tells by its key ("enterKey": the client id, else the id) that it has.
    void markEntered(const QString &key) { m_entering.remove(key); }

    // The data of one history index as the view's delegate reads it.
    [[nodiscard]] QVariantMap rowData(int index) const;
    // The row of the view (newest first) for a history index, and back.
    [[nodiscard]] int rowOf(int index) const { return size() - 1 - index; }

private:
    struct Item
    {
        ChatMessage message;
        qint64 createdMs = 0;
        // The body as the bubble draws it, for the body, search text and shade it was made for.
        mutable std::shared_ptr<const RichBody> rich;
        mutable QString richSource;
        mutable QString richQuery;
        mutable bool richDark = false;
    };

    [[nodiscard]] const RichBody &richOf(const Item &item, bool dark) const;

    static Item itemOf(const ChatMessage &message);
    void sortAndReindex();
    void reindex() const;
    // The first n rows were put in front of the rest.
    void shiftIndex(int n);
    void insertSorted(Item item);
    void changedAt(int index);
    void changedAll();

    std::vector<Item> m_items;
    mutable QHash<QString, int> m_byId;
    mutable QHash<QString, int> m_byClientId;
    mutable bool m_indexDirty = false;
    QString m_myId;
    bool m_group = false;
    QString m_query;
    QString m_highlightId;
    // The keys of the new messages whose rows have not played their entrance yet.
    QSet<QString> m_entering;
    bool m_mineDark = true;
    bool m_otherDark = false;
};

} // namespace velto::chat
