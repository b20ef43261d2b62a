#pragma once

#include "features/personal/personal_load.h"
#include "features/personal/personal_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

Q_MOC_INCLUDE("features/personal/personal_update_state.h")

namespace velto::personal {

class PersonalUpdateState;

// A list the HR tabs load: its placeholder only until the first answer; later the last rows
// (or the last error) stay until the next answer replaces them.
struct HrList : LoadState
{
    QVariantList rows;
};

// HR's console: the review queue, the people with the completeness of their data, the audit
// trail and the summary above them.
class PersonalHrState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    Q_PROPERTY(QString queueTabLabel READ queueTabLabel NOTIFY changed)
    // {pending, complete, imports, keysMissing}
    Q_PROPERTY(QVariantMap tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool queueLoading READ queueLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap queueFailure READ queueFailure NOTIFY changed)
    Q_PROPERTY(QVariantList queue READ queue NOTIFY changed)
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(bool peopleLoading READ peopleLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap peopleFailure READ peopleFailure NOTIFY changed)
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    Q_PROPERTY(bool auditLoading READ auditLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap auditFailure READ auditFailure NOTIFY changed)
    Q_PROPERTY(QVariantList audit READ audit NOTIFY changed)

public:
    explicit PersonalHrState(QObject *parent = nullptr);

    [[nodiscard]] bool hasSummary() const { return m_summary.has_value(); }
    [[nodiscard]] QString queueTabLabel() const;
    [[nodiscard]] QVariantMap tiles() const;
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] bool queueLoading() const { return m_queue.loading; }
    [[nodiscard]] QVariantMap queueFailure() const { return m_queue.failure; }
    [[nodiscard]] QVariantList queue() const { return m_queue.rows; }
    [[nodiscard]] QString filter() const { return m_filter; }
    [[nodiscard]] bool peopleLoading() const { return m_people.loading; }
    [[nodiscard]] QVariantMap peopleFailure() const { return m_people.failure; }
    [[nodiscard]] QVariantList people() const { return m_people.rows; }
    [[nodiscard]] bool auditLoading() const { return m_audit.loading; }
    [[nodiscard]] QVariantMap auditFailure() const { return m_audit.failure; }
    [[nodiscard]] QVariantList audit() const { return m_audit.rows; }

    Q_INVOKABLE void loadSummary();
    // A tab shown for the first time starts its list (0 queue, 1 people, 2 audit).
    Q_INVOKABLE void show(int tab);
    Q_INVOKABLE void setStatus(const QString &status);
    Q_INVOKABLE void reloadQueue();
    // Enter in the search field: the trimmed text becomes the search.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void setFilter(const QString &filter);
    Q_INVOKABLE void reloadPeople();
    Q_INVOKABLE void reloadAudit();
    // A review came back with a decision: the queue and the summary load again, and so do the
    // people list and the audit trail once they have been shown.
    Q_INVOKABLE void decided();

    // Rows as the tabs show them (tests).
    [[nodiscard]] static QVariantMap queueRow(const ChangeRequest &request);
    [[nodiscard]] static QVariantMap personRow(const core::Json &person);
    [[nodiscard]] static QVariantMap auditRow(const core::Json &entry);
    [[nodiscard]] static QString actionLabel(const QString &action);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetchSummary();
    // One list's request: only the newest answer of that list fills it, a failure keeps its rows.
    template <typename Answer, typename MakeRow>
    QCoro::Task<> fill(HrList &list, QCoro::Task<Answer> request, MakeRow makeRow);

    std::optional<core::Json> m_summary;
    QString m_status = QStringLiteral("pending");
    QString m_filter = QStringLiteral("all");
    QString m_q;
    HrList m_queue;
    HrList m_people;
    HrList m_audit;
    bool m_peopleStarted = false;
    bool m_auditStarted = false;
};

// HR's review of one change request.
class PersonalReviewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString requestId READ requestId WRITE setRequestId NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    Q_PROPERTY(QString submittedLine READ submittedLine NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // [{label, before, after, beforeVersionId, versionId, sensitive, warnings}]
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // {} or {id, name, mime, icon, text}
    Q_PROPERTY(QVariantMap evidence READ evidence NOTIFY changed)
    // "" when there is no sync section.
    Q_PROPERTY(QString syncLabel READ syncLabel NOTIFY changed)
    Q_PROPERTY(bool pending READ isPending NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit PersonalReviewState(QObject *parent = nullptr);

    [[nodiscard]] QString requestId() const { return m_id; }
    void setRequestId(const QString &id);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool isLoaded() const { return m_request.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList pills() const;
    [[nodiscard]] QString submittedLine() const;
    [[nodiscard]] QString note() const;
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] QVariantMap evidence() const;
    [[nodiscard]] QString syncLabel() const;
    [[nodiscard]] bool isPending() const { return m_request && m_request->status == u"pending"; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    Q_INVOKABLE void reload();
    // After the view's confirmation: approve and synchronise.
    Q_INVOKABLE void approve();
    Q_INVOKABLE void reject(const QString &reason);
    Q_INVOKABLE void resync();

    // "Status sinkron" label of a sync status; "" for none and "ok".
    [[nodiscard]] static QString syncLabelOf(const std::optional<QString> &status);
    // The failed targets of a decision's answer.
    [[nodiscard]] static QStringList failedTargets(const core::Json &answer);

Q_SIGNALS:
    void changed();
    // A decision was made: the page closes and the queue reloads.
    void decided();

private:
    QCoro::Task<> decide(bool approve, QString reason);
    QCoro::Task<> sendResync();

    QString m_id;
    LoadState m_load{false};
    std::optional<ChangeRequest> m_request;
    bool m_busy = false;
};

// HR's view of one person's data, documents and history.
class PersonalHrPersonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sub READ sub WRITE setSub NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    Q_PROPERTY(int verified READ verified NOTIFY changed)
    Q_PROPERTY(bool consent READ consent NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QVariantList documents READ documents NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    // Something of the person was changed here (archived, cancelled, corrected): the console's
    // people list shows the completeness and the pending count from before.
    Q_PROPERTY(bool edited READ isEdited NOTIFY changed)

public:
    explicit PersonalHrPersonState(QObject *parent = nullptr);

    [[nodiscard]] QString sub() const { return m_sub; }
    void setSub(const QString &sub);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QVariantMap failure() const { return m_load.failure; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] int percent() const { return m_completeness.percent; }
    [[nodiscard]] int verified() const { return m_completeness.verified; }
    [[nodiscard]] bool consent() const { return m_consent; }
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QVariantList documents() const;
    [[nodiscard]] QVariantList history() const;
    [[nodiscard]] bool isEdited() const { return m_edited; }

    Q_INVOKABLE void reload();
    // HR's correction was saved: the data loads again.
    Q_INVOKABLE void corrected();
    Q_INVOKABLE void cancelVersion(const QString &entryId, const QString &reason);
    Q_INVOKABLE void archive(const QString &documentId, const QString &reason);
    Q_INVOKABLE void beginUpdate(int sectionIndex,
                                 velto::personal::PersonalUpdateState *form) const;

    [[nodiscard]] static QString sourceLabel(const QString &source);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> act(bool archive, QString id, QString reason);

    QString m_sub;
    QString m_name;
    LoadState m_load{false};
    bool m_loaded = false;
    std::vector<PersonalSection> m_sections;
    Completeness m_completeness;
    PersonalDocuments m_documents;
    std::vector<HistoryEntry> m_history;
    bool m_consent = false;
    bool m_edited = false;
};

} // namespace velto::personal
