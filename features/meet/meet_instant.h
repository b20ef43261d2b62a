#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class ClockTimer;
} // namespace velto::core

namespace velto::chat {
class ChatApi;
class Conversation;
} // namespace velto::chat

namespace velto::meet {

// The two-line chat invitation to a meeting, from the inviter's name when known.
[[nodiscard]] QString meetChatInviteText(const core::Json &meeting, const QString &from = {});
// The client id of an invitation posted from the invitation sheet, at most 100 characters.
[[nodiscard]] QString meetInviteClientId(const QString &slug, const QString &conversationId);

// The instant meeting page: creates the meeting, invites the chat it came from, then the room.
class MeetInstantScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "waiting", "error" or "room".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QString slug READ slug NOTIFY changed)
    // The line the invite sheet shows once the room is open.
    Q_PROPERTY(QString inviteNotice READ inviteNotice NOTIFY changed)
    Q_PROPERTY(QVariantMap meeting READ meeting NOTIFY changed)
public:
    explicit MeetInstantScreenState(QObject *parent = nullptr);
    ~MeetInstantScreenState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString waitingText() const;
    [[nodiscard]] QString failureText() const { return m_failure.value_or(QString()); }
    [[nodiscard]] QString slug() const;
    [[nodiscard]] QString inviteNotice() const;
    [[nodiscard]] QVariantMap meeting() const;

    // Starts with the route's {"conversation", "name"}.
    Q_INVOKABLE void start(const QVariantMap &args);
    // "Coba lagi".
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> create();

    bool m_started = false;
    bool m_creating = false;
    QString m_conversationId;
    QString m_conversationName;
    std::unique_ptr<core::Json> m_meeting; // null until created
    std::optional<QString> m_failure;
    std::optional<QString> m_invited;
};

// The chat invitation sheet: up to 40 conversations and a people search, each ticked one gets
// the meeting's link once.
class MeetChatInviteState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    // [{id, name, line, avatar, group, chosen}] filtered by the query
    Q_PROPERTY(QVariantList conversations READ conversations NOTIFY changed)
    // [{id, name, line, avatar, chosen}]
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
public:
    explicit MeetChatInviteState(QObject *parent = nullptr);
    ~MeetChatInviteState() override;

    static constexpr int kSearchPauseMs = 300;
    static constexpr int kMaxConversations = 40;

    // The chat facade this sheet talks through (tests); nullptr restores the process one.
    static void useChatApi(chat::ChatApi *api);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] QString failure() const { return m_failure; }
    [[nodiscard]] QVariantList conversations() const;
    [[nodiscard]] QVariantList people() const;
    [[nodiscard]] int chosenCount() const
    {
        return int(m_chosenConversations.size() + m_chosenPeople.size());
    }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;

    // Opens the sheet for a meeting and loads the conversations.
    Q_INVOKABLE void open(const QVariantMap &meeting);
    Q_INVOKABLE void retry();
    // The search field changed.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void toggleConversation(const QString &id, const QString &name);
    Q_INVOKABLE void togglePerson(const QString &id, const QString &name);
    Q_INVOKABLE void send();

Q_SIGNALS:
    void changed();
    // Everything went out (or partly): the sheet closes with this toast.
    void done(const QString &message);

private:
    [[nodiscard]] chat::ChatApi &api() const;
    QCoro::Task<> load();
    QCoro::Task<> findPeople(QString query);
    QCoro::Task<> runSend();

    std::unique_ptr<core::Json> m_meeting;
    bool m_loading = true;
    bool m_sending = false;
    QString m_failure;
    QString m_query;
    std::vector<core::Json> m_conversations; // raw conversation maps
    std::vector<core::Json> m_people;        // raw user maps
    std::vector<std::pair<QString, QString>> m_chosenConversations;
    std::vector<std::pair<QString, QString>> m_chosenPeople;
    std::unique_ptr<core::ClockTimer> m_searchTimer;
};

} // namespace velto::meet
