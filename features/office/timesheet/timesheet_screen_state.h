#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ClockTimer;
}

namespace velto::office {

class OfficeApi;

// The employee's week of timesheet: the week navigator, the running timer, the status, the grid
// of hours, the entries by day, and submitting and withdrawing the week.
class TimesheetScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The navigator: {title, range, status, statusLabel, statusTone, canNext, weekKey,
    // pickerFirst, pickerLast, pickerStart}.
    Q_PROPERTY(QVariantMap nav READ nav NOTIFY changed)
    // "loading" (skeleton), "failed" (error panel) or "shown".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // Entries can be logged and changed in the shown week.
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    // The timer card: {running, canStart, subtitle, work, description}.
    Q_PROPERTY(QVariantMap timer READ timer NOTIFY changed)
    // The running timer's face: "01:02:03" and its spoken form.
    Q_PROPERTY(QString clock READ clock NOTIFY ticked)
    Q_PROPERTY(QString clockSpoken READ clockSpoken NOTIFY ticked)
    // The status strip: {visible, icon, tone, text}.
    Q_PROPERTY(QVariantMap banner READ banner NOTIFY changed)
    Q_PROPERTY(QVariantMap grid READ grid NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // The submit button's label; empty while it is hidden.
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    // The helper line of the submit question.
    Q_PROPERTY(QString submitHelper READ submitHelper NOTIFY changed)
    Q_PROPERTY(bool canWithdraw READ canWithdraw NOTIFY changed)
    // Weeks waiting for the user's approval.
    Q_PROPERTY(int approvals READ approvals NOTIFY changed)

public:
    explicit TimesheetScreenState(QObject *parent = nullptr);
    TimesheetScreenState(OfficeApi &api, QObject *parent = nullptr);
    ~TimesheetScreenState() override;

    // The route's week: any day of it as "yyyy-MM-dd"; anything else shows this week.
    Q_INVOKABLE void open(const QString &weekText);
    Q_INVOKABLE void reload();
    // Pull to refresh: the week, then the approvals count.
    Q_INVOKABLE void refreshAll();
    Q_INVOKABLE void shiftWeek(int weeks);
    // A day chosen in the date picker: its week is shown.
    Q_INVOKABLE void pickWeek(const QString &day);
    // The approvals screen closed.
    Q_INVOKABLE void loadApprovals();
    // The submit question was answered with this note (possibly empty).
    Q_INVOKABLE void submit(const QString &note);
    Q_INVOKABLE void withdraw();
    Q_INVOKABLE void stopTimer(bool discard);
    // Opens the entry sheet: a new entry, one from a grid cell, or an existing one.
    Q_INVOKABLE void addEntry();
    Q_INVOKABLE void addFromCell(int row, int day);
    Q_INVOKABLE void editEntry(const QString &entryJson);

    [[nodiscard]] QVariantMap nav() const;
    [[nodiscard]] QString content() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool editable() const;
    [[nodiscard]] QVariantMap timer() const;
    [[nodiscard]] QString clock() const;
    [[nodiscard]] QString clockSpoken() const;
    [[nodiscard]] QVariantMap banner() const;
    [[nodiscard]] QVariantMap grid() const;
    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] QString submitLabel() const;
    [[nodiscard]] QString submitHelper() const;
    [[nodiscard]] bool canWithdraw() const;
    [[nodiscard]] int approvals() const { return m_approvals; }
    [[nodiscard]] QDate week() const { return m_week; }
    [[nodiscard]] qint64 elapsed() const { return m_elapsed; }
    [[nodiscard]] bool ticking() const;
    // The seven day keys the entry sheet offers.
    [[nodiscard]] QStringList days() const;

Q_SIGNALS:
    void changed();
    void ticked();
    // A toast: (message, bad).
    void toast(const QString &message, bool bad);
    // The entry sheet opens: {days, entry (JSON text or empty), date, projectId, projectName,
    // taskId, taskTitle}.
    void entrySheet(const QVariantMap &request);

private:
    QCoro::Task<> load();
    QCoro::Task<> loadApprovalsTask();
    QCoro::Task<> refreshAllTask();
    QCoro::Task<> submitTask(QString note);
    QCoro::Task<> withdrawTask(QString id);
    QCoro::Task<> stopTimerTask(bool discard);
    void syncTicker();
    void tick();
    void showWeek(const QDate &monday);
    [[nodiscard]] QString status() const;
    [[nodiscard]] const core::Json &member(const char *key) const;
    [[nodiscard]] bool isCurrentWeek() const;
    [[nodiscard]] QDateTime now() const;

    OfficeApi &m_api;
    QDate m_week;
    std::shared_ptr<const core::Json> m_response;
    QVariantMap m_failure;
    bool m_loading = true;
    int m_approvals = 0;
    std::unique_ptr<core::ClockTimer> m_ticker;
    QDateTime m_timerStart;
    qint64 m_elapsed = 0;
    // The local day of the last tick: when it turns, what hangs on today (this week's title,
    // the next-week arrow, the days that may take hours) is shown again.
    QDate m_tickDay;
    // Raised at every change of week: an answer for a week no longer shown is dropped.
    quint64 m_weekEpoch = 0;
    bool m_busy = false;
};

} // namespace velto::office
