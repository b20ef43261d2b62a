#pragma once

#include "core/json.h"
#include "features/mail/mail_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::mail {

// The cleanup sheet: moves what the filter classed as phishing or spam to the Spam folder and
// marks promotions and newsletters read, after counting them in a dry run.
class MailCleanupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The mailbox cleaned ("" for all).
    Q_PROPERTY(QString accountId MEMBER m_accountId NOTIFY changed)
    // [{key, title, subtitle, checked}] in the order shown; title carries the count or "…".
    Q_PROPERTY(QVariantList kinds READ kinds NOTIFY changed)
    // [{days, label, chosen}].
    Q_PROPERTY(QVariantList ages READ ages NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // The run button: {label, enabled}.
    Q_PROPERTY(QVariantMap button READ button NOTIFY changed)

public:
    explicit MailCleanupState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList kinds() const;
    [[nodiscard]] QVariantList ages() const;
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] QVariantMap button() const;
    [[nodiscard]] int count(const QString &kind) const;
    [[nodiscard]] int total() const;
    [[nodiscard]] QStringList chosenKinds() const { return m_kinds; }

    // The dry run.
    Q_INVOKABLE void preview();
    Q_INVOKABLE void toggleKind(const QString &key);
    Q_INVOKABLE void setDays(int days);
    Q_INVOKABLE void run();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The sheet closes; changed: mail was moved or marked.
    void finished(bool changed);

private:
    static QCoro::Task<> runPreview(QPointer<MailCleanupState> self, int serial);
    static QCoro::Task<> runClean(QPointer<MailCleanupState> self);
    [[nodiscard]] std::optional<QString> account() const;

    QString m_accountId;
    QStringList m_kinds{QStringLiteral("spam"), QStringLiteral("phishing"), QStringLiteral("promo"),
                        QStringLiteral("newsletter")};
    int m_days = 7;
    std::optional<core::Json> m_preview;
    std::optional<QString> m_error;
    bool m_running = false;
    int m_serial = 0;
};

// The rules sheet: what the server does with new mail after sorting it, per category and per
// sender or domain; every change is saved at once as the whole new list.
class MailRulesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The user's mailboxes as the inbox loaded them: [{id, email, label, kind}].
    Q_PROPERTY(QVariantList accounts READ accounts WRITE setAccounts NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // [{key, label, action}] with action "" for "Biarkan".
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    // [{index, icon, title, subtitle}] of the rules that are not global category rules.
    Q_PROPERTY(QVariantList others READ others NOTIFY changed)
    Q_PROPERTY(QString match MEMBER m_match NOTIFY changed)
    Q_PROPERTY(QString action MEMBER m_action NOTIFY changed)
    Q_PROPERTY(QString value MEMBER m_value NOTIFY changed)

public:
    explicit MailRulesState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList accounts() const { return m_accountList; }
    void setAccounts(const QVariantList &accounts);
    [[nodiscard]] QString intro() const;
    [[nodiscard]] bool loaded() const { return m_rules.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList others() const;
    [[nodiscard]] const std::optional<std::vector<MailTriageRule>> &rules() const
    {
        return m_rules;
    }

    Q_INVOKABLE void load();
    Q_INVOKABLE void setCategory(const QString &key, const QString &action);
    Q_INVOKABLE void add();
    // Deletes the rule at index of the stored list.
    Q_INVOKABLE void remove(int index);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> runLoad(QPointer<MailRulesState> self);
    static QCoro::Task<> runSave(QPointer<MailRulesState> self, std::vector<MailTriageRule> list);
    void save(std::vector<MailTriageRule> list);

    QVariantList m_accountList;
    std::optional<std::vector<MailTriageRule>> m_rules;
    std::optional<QString> m_error;
    bool m_saving = false;
    QString m_match = QStringLiteral("sender");
    QString m_action = QStringLiteral("move_spam");
    QString m_value;
    int m_serial = 0;
};

// The home card of the mails waiting for a reply: hidden until a probe succeeds, hidden on 403
// and 404, and for good (until mail answers elsewhere) when the user has no mail.
class MailHomeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The number waiting, -1 before the first probe.
    Q_PROPERTY(int waiting READ waiting NOTIFY changed)

public:
    explicit MailHomeState(QObject *parent = nullptr);

    [[nodiscard]] bool shown() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] int waiting() const { return m_waiting.value_or(-1); }

    Q_INVOKABLE void probe();
    // The card tapped: where it leads.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void changed();
    void openLocation(const QString &location);

private:
    static QCoro::Task<> runProbe(QPointer<MailHomeState> self);

    bool m_shown;
    std::optional<int> m_waiting;
    int m_mailboxes = 0;
    bool m_opened = false;
};

} // namespace velto::mail
