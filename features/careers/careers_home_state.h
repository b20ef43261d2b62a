#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::careers {

// The recruitment workspace's tabs: the overview (numbers, upcoming interviews, latest
// applications), the job list with its status filter and the agenda of sessions. Each tab loads
// when it is first shown and again on pull-to-refresh or after a page opened from it closes.
class CareersHomeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // {waiting, week, active} of the hero card.
    Q_PROPERTY(QVariantMap kpi READ kpi NOTIFY changed)
    // [{id, name, subtitle, joinUrl}]
    Q_PROPERTY(QVariantList upcoming READ upcoming NOTIFY changed)
    // Applicant tiles of the latest applications.
    Q_PROPERTY(QVariantList latest READ latest NOTIFY changed)
    Q_PROPERTY(bool summaryLoaded READ summaryLoaded NOTIFY changed)
    Q_PROPERTY(bool summaryLoading READ summaryLoading NOTIFY changed)
    Q_PROPERTY(QString summaryError READ summaryError NOTIFY changed)
    // [{value, label}] of the job status chips, and the filter.
    Q_PROPERTY(QVariantList jobChips READ jobChips NOTIFY changed)
    Q_PROPERTY(QString jobFilter READ jobFilter WRITE setJobFilter NOTIFY changed)
    // [{id, title, status, statusColor, poster, daysLeft, daysTone, meta, segments, footer}]
    Q_PROPERTY(QVariantList jobs READ jobs NOTIFY changed)
    Q_PROPERTY(bool jobsLoaded READ jobsLoaded NOTIFY changed)
    Q_PROPERTY(bool jobsLoading READ jobsLoading NOTIFY changed)
    Q_PROPERTY(QString jobsError READ jobsError NOTIFY changed)
    Q_PROPERTY(QString jobsEmptyTitle READ jobsEmptyTitle NOTIFY changed)
    // [{title, rows: [{applicantId, title, subtitle, glyph, tone, joinUrl}]}]
    Q_PROPERTY(QVariantList agenda READ agenda NOTIFY changed)
    Q_PROPERTY(bool agendaLoaded READ agendaLoaded NOTIFY changed)
    Q_PROPERTY(bool agendaLoading READ agendaLoading NOTIFY changed)
    Q_PROPERTY(QString agendaError READ agendaError NOTIFY changed)

public:
    explicit CareersHomeState(QObject *parent = nullptr);

    [[nodiscard]] bool canManage() const;
    [[nodiscard]] QVariantMap kpi() const;
    [[nodiscard]] QVariantList upcoming() const;
    [[nodiscard]] QVariantList latest() const;
    [[nodiscard]] bool summaryLoaded() const { return m_summary.has_value(); }
    [[nodiscard]] bool summaryLoading() const { return m_summaryLoading; }
    [[nodiscard]] QString summaryError() const { return m_summaryError; }
    [[nodiscard]] QVariantList jobChips() const;
    [[nodiscard]] QString jobFilter() const { return m_jobFilter; }
    void setJobFilter(const QString &filter);
    [[nodiscard]] QVariantList jobs() const;
    [[nodiscard]] bool jobsLoaded() const { return m_jobs.has_value(); }
    [[nodiscard]] bool jobsLoading() const { return m_jobsLoading; }
    [[nodiscard]] QString jobsError() const { return m_jobsError; }
    [[nodiscard]] QString jobsEmptyTitle() const;
    [[nodiscard]] QVariantList agenda() const;
    [[nodiscard]] bool agendaLoaded() const { return m_agenda.has_value(); }
    [[nodiscard]] bool agendaLoading() const { return m_agendaLoading; }
    [[nodiscard]] QString agendaError() const { return m_agendaError; }

    Q_INVOKABLE void loadSummary();
    Q_INVOKABLE void loadJobs();
    Q_INVOKABLE void loadAgenda();
    // The careers site's admin page in the browser.
    Q_INVOKABLE void openAdmin();
    // An online interview through the meeting screens.
    Q_INVOKABLE void join(const QString &url);

    // "<n> hari lagi" or "berakhir hari ini" of a published job, from now.
    [[nodiscard]] static QString daysLeft(const QDateTime &closes, const QDateTime &now);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetchSummary();
    QCoro::Task<> fetchJobs();
    QCoro::Task<> fetchAgenda();

    std::optional<core::Json> m_summary;
    std::optional<core::Json> m_jobs;
    std::optional<core::Json> m_agenda;
    bool m_summaryLoading = false;
    bool m_jobsLoading = false;
    bool m_agendaLoading = false;
    QString m_summaryError;
    QString m_jobsError;
    QString m_agendaError;
    QString m_jobFilter;
};

} // namespace velto::careers
