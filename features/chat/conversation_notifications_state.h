#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::chat {

class ChatApi;
class Conversation;

// How the signed-in user is alerted about one conversation: push, the digest e-mail and muting.
// Every change is saved at once and shown at once; a refused save puts the values back.
class ConversationNotificationsState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the chat screens")
    // Device notifications for new messages.
    Q_PROPERTY(bool push READ push NOTIFY valuesChanged)
    // The digest e-mail for unread messages.
    Q_PROPERTY(bool email READ email NOTIFY valuesChanged)
    // A mute end is set (the pill and the unmute chip show).
    Q_PROPERTY(bool muted READ isMuted NOTIFY valuesChanged)
    // The pill: "Dibisukan selamanya" or "Hingga <date and time>"; empty while not muted.
    Q_PROPERTY(QString muteLabel READ muteLabel NOTIFY valuesChanged)

public:
    // record: the conversation as its opener had it, or null (push on, e-mail off, not muted).
    ConversationNotificationsState(ChatApi &api, QString conversationId, const Conversation *record,
                                   QObject *parent = nullptr);

    [[nodiscard]] bool push() const { return m_values.push; }
    [[nodiscard]] bool email() const { return m_values.email; }
    [[nodiscard]] bool isMuted() const { return m_values.muteEnd.has_value(); }
    [[nodiscard]] QString muteLabel() const;
    // At least one change was saved.
    [[nodiscard]] bool saved() const { return m_saved; }
    // Makes the record match what was saved, so its holder needs no reload.
    void writeBack(Conversation &record) const;
    [[nodiscard]] const QString &conversationId() const { return m_id; }

    Q_INVOKABLE void setPush(bool on);
    Q_INVOKABLE void setEmail(bool on);
    // "8 jam" (8), "1 minggu" (168), "Selalu" (8760).
    Q_INVOKABLE void mute(int hours);
    // "Aktifkan notifikasi".
    Q_INVOKABLE void unmute();

Q_SIGNALS:
    void valuesChanged();

private:
    struct Values
    {
        bool push = true;
        bool email = false;
        std::optional<QString> muteEnd;
    };
    struct Change
    {
        std::optional<int> muteHours;
        std::optional<bool> push;
        std::optional<bool> email;
    };
    void apply(Change change);
    QCoro::Task<> save(Values before, Change change, QVariantMap fields);

    ChatApi &m_api;
    QString m_id;
    Values m_values;
    bool m_saved = false;
};

} // namespace velto::chat
