#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::hris {

// The compensation tab of an employee: the salary history with the current net salary and the
// bonuses with their approval, each half only with its right; every change reloads the tab.
// Not final: QML derives from the types it creates.
class CompensationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The employee's id; setting it loads the tab.
    Q_PROPERTY(QString employeeId READ employeeId WRITE setEmployeeId NOTIFY changed)
    // The first load runs: the tab shows its skeleton.
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool showSalaries READ showSalaries CONSTANT)
    Q_PROPERTY(bool showBonuses READ showBonuses CONSTANT)
    Q_PROPERTY(bool canAddSalary READ canAddSalary CONSTANT)
    Q_PROPERTY(bool canAddBonus READ canAddBonus CONSTANT)
    // The hero: {net, line} ("—" and "" without a salary row).
    Q_PROPERTY(QVariantMap current READ current NOTIFY changed)
    // One card per salary row: [{title, lines: [{label, value}], net}].
    Q_PROPERTY(QVariantList salaries READ salaries NOTIFY changed)
    // One card per bonus: [{title, subtitle, meta, status, tone}].
    Q_PROPERTY(QVariantList bonuses READ bonuses NOTIFY changed)

public:
    explicit CompensationState(QObject *parent = nullptr);
    CompensationState(CenterApi &api, QDate today, QObject *parent = nullptr);
    ~CompensationState() override;

    [[nodiscard]] QString employeeId() const { return m_id; }
    void setEmployeeId(const QString &id);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool showSalaries() const;
    [[nodiscard]] bool showBonuses() const;
    [[nodiscard]] bool canAddSalary() const;
    [[nodiscard]] bool canAddBonus() const;
    [[nodiscard]] QVariantMap current() const;
    [[nodiscard]] QVariantList salaries() const;
    [[nodiscard]] QVariantList bonuses() const;

    Q_INVOKABLE void reload();
    // The bonus sheet's title ("Bonus <amount>") and its permitted rows [{id, label, icon,
    // danger, tone}].
    Q_INVOKABLE QString bonusTitle(int index) const;
    Q_INVOKABLE QVariantList bonusActions(int index) const;
    // A chosen row of the bonus with that id: "approve", "reject", "delete" (confirmed before)
    // or "edit" (the form). Named by id, as the list may have reloaded since the sheet opened; a
    // bonus whose action is still on its way takes no second one.
    Q_INVOKABLE void bonusAction(const QString &bonusId, const QString &action);
    // The reason of a bonus: the message of its delete confirmation.
    Q_INVOKABLE QString bonusReason(int index) const;
    Q_INVOKABLE void addSalary();
    Q_INVOKABLE void addBonus();

Q_SIGNALS:
    void changed();
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> runTask(QString method, QString path, QString success, QString bonusId);
    void openBonusForm(std::optional<core::Json> bonus);
    void showForm(FormPageState *form);

    CenterApi &m_api;
    QDate m_today;
    QString m_id;
    bool m_loading = false;
    quint64 m_generation = 0;
    std::vector<core::Json> m_salaries;
    std::vector<core::Json> m_bonuses;
    QPointer<FormPageState> m_form;
    // Bonuses whose approval, rejection or deletion is on its way.
    QSet<QString> m_running;
};

} // namespace velto::center::hris
