#pragma once

#include "features/chat/conversation_list_state.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <utility>
#include <vector>

namespace velto::games {

// The sheet that brings colleagues into the room a game runs: the room's code and share link to
// copy or share, single colleagues invited by name, and the user's chat conversations to send the
// invitation into. Every invitation is the server's (the sheet writes no chat message), and only
// one invitation request runs at a time.
class GameInviteSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString gameId READ gameId WRITE setGameId NOTIFY fieldsChanged)
    Q_PROPERTY(QString gameName READ gameName WRITE setGameName NOTIFY fieldsChanged)
    Q_PROPERTY(bool isPrivate READ isPrivate WRITE setPrivate NOTIFY fieldsChanged)
    Q_PROPERTY(QString shareLink READ shareLink NOTIFY fieldsChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY fieldsChanged)
    // What a screen reader hears for the code box: the code's characters one by one.
    Q_PROPERTY(QString codeLabel READ codeLabel NOTIFY fieldsChanged)
    // The rows that pass the search: {id, name, subtitle, group, avatarUrl, initials, sent, busy}.
    Q_PROPERTY(QVariantList conversations READ conversations NOTIFY listChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY listChanged)
    Q_PROPERTY(QString error READ error NOTIFY listChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY listChanged)
    // Only group chats are listed (the conversation picker).
    Q_PROPERTY(bool groupsOnly READ groupsOnly WRITE setGroupsOnly NOTIFY listChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    // An invitation request is running (every control that starts one is disabled).
    Q_PROPERTY(bool busy READ isBusy NOTIFY progressChanged)
    Q_PROPERTY(QString invitedText READ invitedText NOTIFY progressChanged)
    Q_PROPERTY(QStringList invitedSubs READ invitedSubs NOTIFY progressChanged)
    Q_PROPERTY(int sentCount READ sentCount NOTIFY progressChanged)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY progressChanged)

public:
    explicit GameInviteSheetState(QObject *parent = nullptr);
    ~GameInviteSheetState() override;

    [[nodiscard]] const QString &code() const { return m_code; }
    void setCode(const QString &code);
    [[nodiscard]] const QString &gameId() const { return m_gameId; }
    void setGameId(const QString &id);
    [[nodiscard]] const QString &gameName() const { return m_gameName; }
    void setGameName(const QString &name);
    [[nodiscard]] bool isPrivate() const { return m_private; }
    void setPrivate(bool on);
    [[nodiscard]] QString shareLink() const;
    [[nodiscard]] QString intro() const;
    [[nodiscard]] QString codeLabel() const;
    [[nodiscard]] QVariantList conversations() const;
    [[nodiscard]] bool isLoading() const { return m_list.isLoading(); }
    [[nodiscard]] const QString &error() const { return m_list.error(); }
    [[nodiscard]] const QString &query() const { return m_list.query(); }
    void setQuery(const QString &query) { m_list.setQuery(query); }
    [[nodiscard]] bool groupsOnly() const { return m_list.groupsOnly(); }
    void setGroupsOnly(bool on) { m_list.setGroupsOnly(on); }
    [[nodiscard]] QString emptyTitle() const { return m_list.emptyTitle(); }
    [[nodiscard]] QString emptyText() const { return m_list.emptyText(); }
    [[nodiscard]] bool isBusy() const { return m_busy.has_value(); }
    [[nodiscard]] QString invitedText() const;
    [[nodiscard]] QStringList invitedSubs() const;
    [[nodiscard]] int sentCount() const;
    [[nodiscard]] QString closeLabel() const;

    // Loads the conversation list (once per sheet).
    Q_INVOKABLE void load();
    // The sheet opens anew: nothing sent yet, no search, and the conversations read again.
    Q_INVOKABLE void reset();
    // The sheet closed: a request still running finishes without a word or a mark.
    Q_INVOKABLE void forget();
    // Sends the invitation into the conversation.
    Q_INVOKABLE void send(const QString &conversationId);
    // Invites the colleague chosen in the person picker.
    Q_INVOKABLE void invitePerson(const QString &sub, const QString &name);
    Q_INVOKABLE void copyCode();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void share();

Q_SIGNALS:
    void fieldsChanged();
    void listChanged();
    void progressChanged();
    void toast(const QString &text, bool bad);

private:
    void runSend(QString conversationId);
    void runInvitePerson(QString sub, QString name);

    QString m_code;
    QString m_gameId;
    QString m_gameName;
    bool m_private = false;
    chat::ConversationListState m_list;
    QSet<QString> m_sent;
    std::vector<std::pair<QString, QString>> m_invited;
    std::optional<QString> m_busy;
    // Each opening of the sheet has its own number; results of an earlier one are dropped.
    int m_generation = 0;
};

} // namespace velto::games
