#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velto::chat {

class ChatApi;
class Conversation;
class ConversationNotificationsState;

// The details of one conversation ("/chat/<id>/info"): a group's photo, description, members
// and their rights with the administrator's controls, or the other person's profile; the
// notification, appearance and pin settings of both.
class ConversationInfoScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY
                   conversationIdChanged)
    // A profile has been loaded (the content shows).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The text of the last load failure; shown only while nothing was loaded.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool group READ isGroup NOTIFY changed)
    // The signed-in user administers the group.
    Q_PROPERTY(bool admin READ isAdmin NOTIFY changed)
    // "Info grup", "Profil", or "Info" before anything was loaded.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The header: {name, avatarUrl, avatarSubtitle, line, status, otherUserId}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // A group's description as shown ("Belum ada deskripsi" when none) and as stored.
    Q_PROPERTY(QString about READ about NOTIFY changed)
    Q_PROPERTY(QString bio READ bio NOTIFY changed)
    Q_PROPERTY(QString groupName READ groupName NOTIFY changed)
    // The other person's lines: [{label, value}].
    Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY changed)
    Q_PROPERTY(QString notificationSubtitle READ notificationSubtitle NOTIFY changed)
    Q_PROPERTY(bool muted READ isMuted NOTIFY changed)
    Q_PROPERTY(bool pinned READ isPinned NOTIFY changed)
    Q_PROPERTY(QString ringtoneSubtitle READ ringtoneSubtitle NOTIFY changed)
    // "<n> anggota".
    Q_PROPERTY(QString memberTitle READ memberTitle NOTIFY changed)
    // [{id, name, title, line, admin, silenced, tappable, avatarUrl, position}].
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    // The open notification settings sheet; null while none is open.
    Q_PROPERTY(velto::chat::ConversationNotificationsState *notificationSheet READ notificationSheet
                   NOTIFY notificationSheetChanged)

public:
    explicit ConversationInfoScreenState(QObject *parent = nullptr);
    ConversationInfoScreenState(ChatApi &api, QObject *parent = nullptr);
    ~ConversationInfoScreenState() override;
    // The facade screens made by QML use (tests); null: the process one.
    static void setApi(ChatApi *api);

    [[nodiscard]] const QString &conversationId() const { return m_id; }
    void setConversationId(const QString &id);
    [[nodiscard]] bool isLoaded() const { return m_profile != nullptr; }
    [[nodiscard]] const QString &errorText() const { return m_error; }
    [[nodiscard]] bool isGroup() const;
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QString about() const;
    [[nodiscard]] QString bio() const;
    [[nodiscard]] QString groupName() const;
    [[nodiscard]] QVariantList infoRows() const;
    [[nodiscard]] QString notificationSubtitle() const;
    [[nodiscard]] bool isMuted() const;
    [[nodiscard]] bool isPinned() const;
    [[nodiscard]] QString ringtoneSubtitle() const;
    [[nodiscard]] QString memberTitle() const;
    [[nodiscard]] QVariantList members() const;
    [[nodiscard]] ConversationNotificationsState *notificationSheet() const
    {
        return m_notificationSheet;
    }

    // Loads the profile and this conversation's list entry (also pull-to-refresh).
    Q_INVOKABLE void load();
    // The error panel's retry: back to the skeleton, then load.
    Q_INVOKABLE void retry();
    // "Pesan" and the back button: back to the screen that opened this one.
    Q_INVOKABLE void close();
    // "Suara" or "Video": the call screen of this conversation.
    Q_INVOKABLE void call(const QString &type);
    // "Tambah": the new-chat screen adding members to this group.
    Q_INVOKABLE void addMembers();
    // The administrator's menu for a member: [{label, action, bad}].
    Q_INVOKABLE [[nodiscard]] QVariantList memberMenu(const QString &memberId) const;
    // "role" or "send" from the member menu.
    Q_INVOKABLE void memberAction(const QString &memberId, const QString &action);
    // "Keluarkan" confirmed.
    Q_INVOKABLE void removeMember(const QString &memberId);
    Q_INVOKABLE void rename(const QString &name);
    Q_INVOKABLE void editBio(const QString &bio);
    Q_INVOKABLE void setPinned(bool pinned);
    // The "Notifikasi" row: the notification settings sheet of this conversation.
    Q_INVOKABLE void openNotifications();
    // The sheet was closed; what it saved is loaded anew.
    Q_INVOKABLE void closeNotifications();
    // "Keluar" confirmed: leaves the group and goes to the chat list.
    Q_INVOKABLE void leave();
    // A picked picture as the group photo: scaled to at most 800 pixels wide and uploaded.
    Q_INVOKABLE void changeAvatar(const QString &picturePath);

Q_SIGNALS:
    void conversationIdChanged();
    void changed();
    void notificationSheetChanged();

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> runTask(std::function<QCoro::Task<>()> action, QString ok);
    void run(std::function<QCoro::Task<>()> action, QString ok = {});
    [[nodiscard]] const core::Json &conversationMap() const;
    [[nodiscard]] std::optional<core::Json> member(const QString &memberId) const;
    [[nodiscard]] QString displayName() const;

    ChatApi &m_api;
    QString m_id;
    std::shared_ptr<const core::Json> m_profile;
    std::shared_ptr<const Conversation> m_conversation;
    QString m_error;
    ConversationNotificationsState *m_notificationSheet = nullptr;
};

} // namespace velto::chat
