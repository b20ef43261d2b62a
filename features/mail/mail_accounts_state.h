#pragma once

#include "core/json.h"
#include "features/mail/mail_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::mail {

// What one mailbox card shows: {id, title, email, shared, owned, state, stateTone, kind,
// synced, error, syncing}.
[[nodiscard]] QVariantMap accountCard(const MailAccount &account, bool syncing);

// The user's connected mailboxes: their state, last sync and error, a sync now, and
// disconnecting the ones the user owns; the connect sheet opens from here.
class MailAccountsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "unavailable", "skeleton", "empty", "error" or "list".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The unavailable panel's message.
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    // The cards, in the server's order.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // The "defaults" map as the connect sheet reads it: {domains, imapHost, smtpHost}.
    Q_PROPERTY(QVariantMap defaults READ defaults NOTIFY changed)
    // The add button shows.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool changedFlag READ changedFlag NOTIFY changed)

public:
    explicit MailAccountsState(QObject *parent = nullptr);
    ~MailAccountsState() override;

    [[nodiscard]] QString view() const;
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] QString unavailableText() const;
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] QVariantMap defaults() const;
    [[nodiscard]] bool canAdd() const { return !m_unavailable && m_accounts.has_value(); }
    [[nodiscard]] bool changedFlag() const { return m_changed; }

    // Loads; with connect the connect sheet is asked for once after the first load.
    Q_INVOKABLE void start(bool connect);
    Q_INVOKABLE void load();
    Q_INVOKABLE void sync(const QString &id);
    // Asks first (askDisconnect), then disconnectAccount(id, true) does it.
    Q_INVOKABLE void disconnectAccount(const QString &id, bool confirmed = false);
    // The connect sheet returned a mailbox.
    Q_INVOKABLE void connected();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void openConnect();
    void askDisconnect(const QString &id, const QString &text);

private:
    static QCoro::Task<> runLoad(QPointer<MailAccountsState> self, bool connect);
    static QCoro::Task<> runSync(QPointer<MailAccountsState> self, QString id);
    static QCoro::Task<> runDisconnect(QPointer<MailAccountsState> self, QString id);

    std::optional<std::vector<MailAccount>> m_accounts;
    core::Json m_defaults;
    std::optional<QString> m_error;
    bool m_unavailable = false;
    QSet<QString> m_syncing;
    bool m_changed = false;
};

// The connect sheet: e-mail, mailbox password, label and optional server hosts; one submit tests
// both logins on the server and connects. The password only goes into that request and is
// cleared once it succeeded.
class MailConnectState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The accounts screen's defaults map.
    Q_PROPERTY(QVariantMap defaults READ defaults WRITE setDefaults NOTIFY changed)
    // "Gunakan email kantor (@a, @b)." or "Gunakan email kantor Anda."
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY fieldsChanged)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY fieldsChanged)
    Q_PROPERTY(QString imapHost MEMBER m_imap NOTIFY fieldsChanged)
    Q_PROPERTY(QString smtpHost MEMBER m_smtp NOTIFY fieldsChanged)
    Q_PROPERTY(bool advanced MEMBER m_advanced NOTIFY changed)
    // "idle", "testing", "ok" or "failed".
    Q_PROPERTY(QString testState READ testState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The success lines, the connected mailbox's e-mail first.
    Q_PROPERTY(QStringList okLines READ okLines NOTIFY changed)

public:
    explicit MailConnectState(QObject *parent = nullptr);

    enum class Test { Idle, Testing, Ok, Failed };

    [[nodiscard]] QVariantMap defaults() const;
    void setDefaults(const QVariantMap &defaults);
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QString testState() const;
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] QStringList okLines() const;
    [[nodiscard]] const std::optional<MailAccount> &account() const { return m_account; }
    [[nodiscard]] QString passwordText() const { return m_password; }

    Q_INVOKABLE void submit();

Q_SIGNALS:
    void changed();
    void fieldsChanged();

private:
    static QCoro::Task<> runConnect(QPointer<MailConnectState> self, QString email,
                                    QString password, QString label, std::optional<QString> imap,
                                    std::optional<QString> smtp);

    QVariantMap m_defaults;
    QString m_email;
    QString m_password;
    QString m_label;
    QString m_imap;
    QString m_smtp;
    bool m_advanced = false;
    Test m_test = Test::Idle;
    std::optional<QString> m_error;
    std::optional<MailAccount> m_account;
};

} // namespace velto::mail
