#pragma once

#include "core/json.h"
#include "features/insights/latest_load.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <optional>

namespace velto::center {
class FormPageState;
}

namespace velto::insights {

class InsightsApi;

// One project's week: figures, attendance, timesheet, tasks, budget, risks, deadlines and the
// weekly reports, with the week bar and the actions the server's rights allow.
// Not final: QML derives from the types it creates.
class ProjectDashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    // The route's week, unchanged (empty: the server chooses).
    Q_PROPERTY(QString week READ week WRITE setWeek NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool generating READ isGenerating NOTIFY changed)
    // The failure panel of the last load; empty when it succeeded.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // Everything the body draws, section by section.
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)

public:
    explicit ProjectDashboardState(QObject *parent = nullptr);
    ProjectDashboardState(InsightsApi &api, QObject *parent = nullptr);
    ~ProjectDashboardState() override;

    [[nodiscard]] QString projectId() const { return m_id; }
    void setProjectId(const QString &id);
    [[nodiscard]] QString week() const { return m_week.value_or(QString()); }
    void setWeek(const QString &week);
    [[nodiscard]] bool hasData() const { return m_data.has_value(); }
    [[nodiscard]] bool isLoading() const { return m_load.isLoading(); }
    [[nodiscard]] bool isGenerating() const { return m_generating; }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantMap view() const;

    // The Monday of the week shown.
    [[nodiscard]] QDate weekStart() const;
    void setToday(QDate today) { m_today = today; }

    Q_INVOKABLE void load();
    // One week back (-1) or on (1).
    Q_INVOKABLE void shift(int n);
    // A day picked in the week picker: its week is shown.
    Q_INVOKABLE void pickWeek(const QString &day);
    Q_INVOKABLE void generate();
    // The project's dashboard settings: loaded, shown as a form, and the week reloaded once
    // saved. Only for a user who may change the settings or the budget.
    Q_INVOKABLE void openSettings();
    // Opens the report's PDF, or says it is still being made.
    Q_INVOKABLE void openReport(int index);
    // The risk form: a new risk, or the one at index.
    Q_INVOKABLE void riskForm(int index = -1);
    // A risk's action: "mitigating", "closed", "open" or "delete" (after its confirmation).
    Q_INVOKABLE void riskAction(int index, const QString &action);
    // The entries of a risk's action sheet: [{id, label, icon, tone, danger}].
    Q_INVOKABLE QVariantList riskMenu(int index) const;
    // Where a task or deadline row leads ("" for nowhere).
    Q_INVOKABLE QString taskLocation(const QVariant &task) const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    // A report's PDF to download and offer: its Center path, file name and type.
    void downloadRequested(const QString &path, const QString &name, const QString &mime);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> generateTask();
    QCoro::Task<> settingsTask();
    QCoro::Task<> riskTask(QString riskId, QString action, QString label);
    [[nodiscard]] core::Json can() const;
    [[nodiscard]] core::Json riskAt(int index) const;
    [[nodiscard]] QVariantMap kpis() const;

    InsightsApi &m_api;
    QString m_id;
    std::optional<QString> m_week;
    std::optional<core::Json> m_data;
    LoadSlot m_load;
    bool m_generating = false;
    QDate m_today = QDate::currentDate();
    QPointer<center::FormPageState> m_form;
};

} // namespace velto::insights
