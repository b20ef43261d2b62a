#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::meet {

// The invitation text of every share channel but the chat.
[[nodiscard]] QString meetInviteCaption(const core::Json &meeting, const QString &pin);
// The link without its "http://" or "https://".
[[nodiscard]] QString meetShortLink(const QString &url);
// The address a share channel opens: "whatsapp", "telegram" or "email".
[[nodiscard]] QString meetShareAddress(const QString &channel, const core::Json &meeting,
                                       const QString &pin);

// The invite sheet: the meeting link and PIN, the share channels and, for moderators, e-mail
// invitations sent by the server.
class MeetInviteSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString link READ link NOTIFY changed)
    Q_PROPERTY(QString pin READ pin NOTIFY changed)
    Q_PROPERTY(bool isModerator READ isModerator NOTIFY changed)
    // The e-mail section's description.
    Q_PROPERTY(QString emailLine READ emailLine NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool noticeBad READ noticeBad NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    // The meeting as a map, for the chat invitation sheet.
    Q_PROPERTY(QVariantMap meeting READ meeting NOTIFY changed)
public:
    explicit MeetInviteSheetState(QObject *parent = nullptr);
    ~MeetInviteSheetState() override;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString link() const;
    [[nodiscard]] QString pin() const { return m_pin; }
    [[nodiscard]] bool isModerator() const { return m_moderator; }
    [[nodiscard]] QString emailLine() const;
    [[nodiscard]] QString notice() const { return m_notice; }
    [[nodiscard]] bool noticeBad() const { return m_noticeBad; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] QVariantMap meeting() const;
    [[nodiscard]] QString caption() const;

    // Fills the sheet for a meeting; notice shows at once as a success.
    Q_INVOKABLE void setup(const QVariantMap &meeting, bool isModerator, const QString &pin,
                           const QString &notice);
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void copyCaption();
    // Opens a share channel: "whatsapp", "telegram" or "email".
    Q_INVOKABLE void share(const QString &channel);
    // "Lainnya": the invitation text, under the meeting's title, handed to the system the way
    // the program shares everything else.
    Q_INVOKABLE void shareElsewhere();
    // Sends e-mail invitations to the addresses typed; the field is cleared (clearAddresses)
    // only after the server accepted them.
    Q_INVOKABLE void send(const QString &addresses);

Q_SIGNALS:
    void changed();
    void clearAddresses();

private:
    QCoro::Task<> sendInvites(QStringList emails);
    QCoro::Task<> shareText(QString text, QString subject);
    void setNotice(const QString &text, bool bad);

    std::unique_ptr<core::Json> m_meeting;
    QString m_pin;
    bool m_moderator = false;
    QString m_notice;
    bool m_noticeBad = false;
    bool m_sending = false;
};

} // namespace velto::meet
