#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>
#include <vector>

namespace velto::meet {

// One follow-up task being prepared, edited in place by the sheet.
struct FollowupDraft
{
    QString id;
    QString task;
    std::optional<QString> ownerIdentity;
    QString ownerText;
    bool matched = true;
    std::optional<QString> due; // "yyyy-MM-dd"
    QString notes;
    bool selected = true;
    QString status = QStringLiteral("pending");
    std::optional<QString> error;

    [[nodiscard]] bool done() const { return status == QStringLiteral("created"); }
    // A draft from one action item of meeting minutes.
    [[nodiscard]] static FollowupDraft fromMeet(const core::Json &item);
};

// A person who can own a task.
struct FollowupPerson
{
    QString identity;
    QString name;
    QString email;
};

// What a create callback reports.
struct FollowupOutcome
{
    struct Result
    {
        std::optional<QString> error;
        bool ok = false;
    };
    QHash<QString, Result> results;
    QString message;
    bool anyFailed = false;
};

// The meeting's reply to creating tasks as the sheet reports it.
[[nodiscard]] FollowupOutcome meetFollowupOutcome(const core::Json &reply);
// The message after sending only the summary.
[[nodiscard]] QString meetSummaryMessage(const core::Json &reply);
// The request items of the selected drafts.
[[nodiscard]] core::Json meetFollowupItems(const std::vector<FollowupDraft> &drafts);

// The follow-up sheet: drafts from the minutes with owner, due date, text and notes, a project,
// the summary switch, and the requests that create the tasks or send only the summary.
class FollowupsSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "sheet" or "closed" (nothing to show).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // [{task, notes, done, selected, failed, error, owner, matched, ownerTip, unmatchedLine, due}]
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // [{identity, name, email, initials, color}]
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    // [{id, name}] ; empty hides the drop-down
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    // "Tanpa projek" followed by the projects, for the drop-down.
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(bool showProject READ showProject NOTIFY changed)
    Q_PROPERTY(bool showSummaryToggle READ showSummaryToggle NOTIFY changed)
    Q_PROPERTY(bool sendSummary READ sendSummary WRITE setSendSummary NOTIFY changed)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY changed)
    Q_PROPERTY(bool canSummaryOnly READ canSummaryOnly NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool messageBad READ messageBad NOTIFY changed)
    Q_PROPERTY(bool createdAny READ createdAny NOTIFY changed)
public:
    using CreateCallback = std::function<QCoro::Task<FollowupOutcome>(
        std::vector<FollowupDraft>, std::optional<QString>, std::optional<QString>, bool)>;
    using SummaryCallback = std::function<QCoro::Task<QString>()>;

    struct Options
    {
        std::optional<QString> hostId;
        QString title;
        QString subtitle;
        bool showProject = false;
        QString initialProjectId;
        std::optional<QString> initialProjectName;
        bool showSummaryToggle = false;
        bool initialSendSummary = false;
        std::optional<QString> summarySentAt;
    };

    explicit FollowupsSheetState(QObject *parent = nullptr);
    ~FollowupsSheetState() override;

    // Shows drafts for people; onCreate makes the tasks, onSummaryOnly (optional) sends only the
    // summary.
    void show(std::vector<FollowupDraft> drafts, std::vector<FollowupPerson> people,
              CreateCallback onCreate, SummaryCallback onSummaryOnly, Options options);

    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] QString title() const { return m_options.title; }
    [[nodiscard]] QString subtitle() const { return m_options.subtitle; }
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] QVariantList people() const;
    [[nodiscard]] QVariantList projects() const { return m_projects; }
    [[nodiscard]] QVariantList projectChoices() const;
    [[nodiscard]] QString projectId() const { return m_projectId.value_or(QString()); }
    [[nodiscard]] QString projectName() const { return m_projectName.value_or(QString()); }
    [[nodiscard]] bool showProject() const { return m_options.showProject; }
    [[nodiscard]] bool showSummaryToggle() const { return m_options.showSummaryToggle; }
    [[nodiscard]] bool sendSummary() const { return m_sendSummary; }
    void setSendSummary(bool on);
    [[nodiscard]] QString summaryLine() const;
    [[nodiscard]] bool canSummaryOnly() const;
    [[nodiscard]] int selectedCount() const { return int(selected().size()); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool messageBad() const { return m_messageBad; }
    [[nodiscard]] bool createdAny() const { return m_createdAny; }
    [[nodiscard]] const std::vector<FollowupDraft> &drafts() const { return m_items; }

    // Loads a meeting's follow-ups and shows them.
    Q_INVOKABLE void openMeeting(const QString &slug, const QString &title);
    Q_INVOKABLE void setSelected(int index, bool on);
    Q_INVOKABLE void setOwner(int index, const QString &identity);
    // A picked date, or an invalid one for no due date.
    Q_INVOKABLE void setDue(int index, const QDate &date);
    Q_INVOKABLE QDate dueInitial(int index) const;
    Q_INVOKABLE void editTask(int index, const QString &task, const QString &notes);
    Q_INVOKABLE void chooseProject(const QString &id);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void summaryOnly();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The sheet closes by itself with this result.
    void closeWith(bool result);

private:
    [[nodiscard]] std::vector<std::size_t> selected() const;
    QCoro::Task<> loadMeeting(QString slug, QString title);
    QCoro::Task<> loadProjects();
    QCoro::Task<> runSubmit();
    QCoro::Task<> runSummary();

    QString m_phase = QStringLiteral("loading");
    std::vector<FollowupDraft> m_items;
    std::vector<FollowupPerson> m_people;
    CreateCallback m_onCreate;
    SummaryCallback m_onSummaryOnly;
    Options m_options;
    bool m_sendSummary = false;
    std::optional<QString> m_projectId;
    std::optional<QString> m_projectName;
    QVariantList m_projects;
    bool m_busy = false;
    QString m_message;
    bool m_messageBad = false;
    bool m_createdAny = false;
};

} // namespace velto::meet
