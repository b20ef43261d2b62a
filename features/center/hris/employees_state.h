#pragma once

#include "core/json.h"
#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::center {
class FormPageState;
class PagedListModel;
} // namespace velto::center

namespace velto::center::hris {

// The HR employee directory: a paged list with search, status and department filters, the
// count in the title, export and the form that adds an employee.
// Not final: QML derives from the types it creates.
class EmployeesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    // "Karyawan", or "Karyawan · <total>" once a first page reported employees.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString department READ department NOTIFY changed)
    // The status chips and the department chips as [{value, label}]; no department chips
    // without the right, while loading, after a failure or without departments.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    Q_PROPERTY(QVariantList departmentOptions READ departmentOptions NOTIFY changed)
    // The user may add an employee: the "Karyawan" button shows.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    // The export's query (the list's filters).
    Q_PROPERTY(QVariantMap exportFilter READ exportFilter NOTIFY changed)

public:
    explicit EmployeesState(QObject *parent = nullptr);
    explicit EmployeesState(CenterApi &api, QObject *parent = nullptr);
    ~EmployeesState() override;

    [[nodiscard]] PagedListModel *list() const { return m_list.get(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString department() const { return m_department; }
    [[nodiscard]] static QVariantList statusOptions();
    [[nodiscard]] QVariantList departmentOptions() const { return m_departments; }
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] QVariantMap exportFilter() const;
    [[nodiscard]] CenterQuery query() const;

    // The card of a loaded row: {id, title, subtitle, meta, badge, badgeColor, avatar,
    // initials}.
    Q_INVOKABLE QVariantMap card(int index) const;
    Q_INVOKABLE QVariantMap rowAt(int index) const;
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStatus(const QString &value);
    Q_INVOKABLE void setDepartment(const QString &value);
    Q_INVOKABLE void refresh();
    // Opens the form "Karyawan baru"; a saved employee opens its page.
    Q_INVOKABLE void create();

Q_SIGNALS:
    void changed();
    void formRequested(velto::center::FormPageState *form);
    // An employee's page is to open (after a create: the id alone).
    void openEmployee(const QString &id, const QVariantMap &row);

private:
    QCoro::Task<> loadDepartments();
    QCoro::Task<> createTask();

    CenterApi &m_api;
    QString m_search;
    QString m_status;
    QString m_department;
    qint64 m_total = 0;
    quint64 m_firstPages = 0;
    QVariantList m_departments;
    std::unique_ptr<PagedListModel> m_list;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::hris
