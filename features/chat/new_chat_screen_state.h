#pragma once

#include "features/chat/chat_models.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;

// The screen for choosing chat users ("/chat/new"): start a direct chat, create a group
// ("group=1"), add members to a conversation ("add=<id>"), or pick one colleague whose card the
// conversation then shares (pick mode, opened as a page by "Bagikan kontak").
class NewChatScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Group-creation mode.
    Q_PROPERTY(bool group READ isGroup WRITE setGroup NOTIFY modeChanged)
    // The conversation members are added to; empty: not add mode.
    Q_PROPERTY(QString addTo READ addTo WRITE setAddTo NOTIFY modeChanged)
    // Pick-one-contact mode: a tap hands the user back instead of opening a chat.
    Q_PROPERTY(bool pick READ isPick WRITE setPick NOTIFY modeChanged)
    // Several users are chosen (group or add mode).
    Q_PROPERTY(bool multi READ isMulti NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged)
    // The app-bar button: "Buat" in group mode, else "Tambah".
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY modeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString groupName READ groupName WRITE setGroupName NOTIFY groupNameChanged)
    // The users found: [{id, name, initials, line, selected, avatarUrl}].
    Q_PROPERTY(QVariantList users READ users NOTIFY usersChanged)
    // The chosen users in the order of selection: [{id, name, firstName, initials, avatarUrl}].
    Q_PROPERTY(QVariantList selected READ selected NOTIFY usersChanged)
    // The first search has not answered yet.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // A create or add request is under way.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    static constexpr std::chrono::milliseconds kSearchDelay{300};

    explicit NewChatScreenState(QObject *parent = nullptr);
    NewChatScreenState(ChatApi &api, QObject *parent = nullptr);
    ~NewChatScreenState() override;
    // The facade that screens made by QML use (tests); null: the process one.
    static void setApi(ChatApi *api);

    [[nodiscard]] bool isGroup() const { return m_group; }
    void setGroup(bool group);
    [[nodiscard]] const QString &addTo() const { return m_addTo; }
    void setAddTo(const QString &conversationId);
    [[nodiscard]] bool isPick() const { return m_pick; }
    void setPick(bool pick);
    [[nodiscard]] bool isMulti() const { return !m_pick && (m_group || !m_addTo.isEmpty()); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString submitLabel() const;
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] const QString &groupName() const { return m_groupName; }
    void setGroupName(const QString &name);
    [[nodiscard]] QVariantList users() const;
    [[nodiscard]] QVariantList selected() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // Runs the first search (the server's default contacts).
    Q_INVOKABLE void start();
    // A tap on a user row: toggles the choice, or opens the direct chat.
    Q_INVOKABLE void choose(const QString &userId);
    // Removes a chosen user (a tap on the chip).
    Q_INVOKABLE void unselect(const QString &userId);
    // Creates the group or adds the members.
    Q_INVOKABLE void submit();
    // The "Grup baru" row of the direct mode.
    Q_INVOKABLE void openGroup();
    // Leaves the page for the one that opened it.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void modeChanged();
    void searchTextChanged();
    void groupNameChanged();
    void usersChanged();
    void loadingChanged();
    void busyChanged();
    // Members were added: the screen closes.
    void finished();
    // Pick mode: the chosen colleague as a contact card's body (the name) and metadata (JSON).
    void picked(const QString &body, const QString &metadata);
    // Pick mode: the page was left without a choice.
    void cancelled();

private:
    QCoro::Task<> search(QString text);
    QCoro::Task<> direct(QString userId);
    QCoro::Task<> create();
    void searchFired();
    void setBusy(bool busy);
    [[nodiscard]] QVariantMap describe(const ChatUser &user) const;

    ChatApi &m_api;
    bool m_group = false;
    bool m_pick = false;
    QString m_addTo;
    QString m_searchText;
    QString m_groupName;
    std::vector<ChatUser> m_users;
    std::vector<ChatUser> m_selected;
    bool m_loading = true;
    bool m_busy = false;
    std::unique_ptr<core::ClockTimer> m_searchTimer;
};

} // namespace velto::chat
