#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace velto::engage {

struct EngageContext;

// The poll form: the question, two to twelve options with an optional free answer, the voting
// rules, when results show, the deadline with its reminder and the audience (a chat's, or
// chosen here).
class PollFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error" or "data".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The poll goes to the chat it was opened from.
    Q_PROPERTY(bool chatMode READ chatMode NOTIFY changed)
    Q_PROPERTY(QString question MEMBER m_question NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    // The option fields' texts, in order.
    Q_PROPERTY(QStringList options READ options NOTIFY optionsChanged)
    // {multi, anonymous, allowOther, allowChange, campaign, resultsVisibility, remindHours}.
    Q_PROPERTY(QVariantMap rules READ rules NOTIFY changed)
    // The deadline row: {set, title, subtitle}.
    Q_PROPERTY(QVariantMap deadlineRow READ deadlineRow NOTIFY changed)
    // The audience {type, ref, label, icon} (empty: none), the audiences offered, whether the
    // important switch is offered.
    Q_PROPERTY(QVariantMap audience READ audience NOTIFY changed)
    Q_PROPERTY(QVariantList audiences READ audiences NOTIFY changed)
    Q_PROPERTY(bool canPublishCompany READ canPublishCompany NOTIFY changed)
    // The chosen people as person maps, and the chip that leads to them.
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    Q_PROPERTY(QString peopleChip READ peopleChip NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
public:
    static constexpr int kMinOptions = 2;
    static constexpr int kMaxOptions = 12;

    explicit PollFormState(QObject *parent = nullptr);
    ~PollFormState() override;

    [[nodiscard]] QString view() const;
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool chatMode() const { return m_conversation.has_value(); }
    [[nodiscard]] QStringList options() const { return m_options; }
    [[nodiscard]] QVariantMap rules() const;
    [[nodiscard]] QVariantMap deadlineRow() const;
    [[nodiscard]] QVariantMap audience() const;
    [[nodiscard]] QVariantList audiences() const;
    [[nodiscard]] bool canPublishCompany() const;
    [[nodiscard]] QVariantList people() const { return m_people; }
    [[nodiscard]] QString peopleChip() const;
    [[nodiscard]] bool saving() const { return m_saving; }

    // Starts with the chat of the route (empty texts are none) and loads the context.
    Q_INVOKABLE void start(const QString &conversation, const QString &name);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void setOption(int position, const QString &text);
    Q_INVOKABLE void addOption();
    Q_INVOKABLE void removeOption(int position);
    // One of the rules by its key.
    Q_INVOKABLE void setRule(const QString &key, const QVariant &value);
    // The deadline picked (local time), or cleared; where the picker starts.
    Q_INVOKABLE void setDeadline(const QDateTime &deadline);
    Q_INVOKABLE void clearDeadline();
    [[nodiscard]] Q_INVOKABLE QDateTime deadlineStart() const;
    // An audience chosen in the picker.
    Q_INVOKABLE void chooseAudience(const QVariantMap &audience);
    // "Orang tertentu…": the picker with nobody chosen, else the chosen people as the audience.
    Q_INVOKABLE void choosePeople();
    // Opens the person picker ("Tambah").
    Q_INVOKABLE void askPerson();
    Q_INVOKABLE void addPerson(const QVariantMap &person);
    Q_INVOKABLE void removePerson(const QString &sub);
    Q_INVOKABLE void save();

    // The body the form sends, built from what is entered (after the checks).
    [[nodiscard]] core::Json body() const;
    // The first check that fails, or empty.
    [[nodiscard]] QString check() const;

Q_SIGNALS:
    void changed();
    void optionsChanged();
    void toast(const QString &message, bool bad);
    void pickPerson(const QStringList &excluded, const QString &title);
    // Created: the poll's location to open, or empty to close the form.
    void created(const QString &location);

private:
    void load();
    QCoro::Task<> lookUpName(QString id);
    QCoro::Task<> send();
    [[nodiscard]] QStringList cleanOptions() const;
    void fallBackAudience();
    void setPeopleAudience();

    std::optional<QString> m_conversation;
    std::unique_ptr<EngageContext> m_context;
    QString m_error;
    QString m_question;
    QString m_description;
    QStringList m_options{QString(), QString()};
    bool m_multi = false;
    bool m_anonymous = false;
    bool m_allowOther = false;
    bool m_allowChange = true;
    bool m_campaign = false;
    QString m_resultsVisibility = QStringLiteral("after_vote");
    int m_remindHours = 0;
    QDateTime m_deadline;
    QVariantMap m_audience;
    QVariantList m_people;
    bool m_saving = false;
};

} // namespace velto::engage
