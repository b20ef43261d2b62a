#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::hris {

// Opens the Center's employee form for screens outside the Center (the people directory): a
// new employee, or the record of an employee id fetched first. The Center session is loaded
// when there is none yet. Not final: QML derives from the types it creates.
class EmployeeFormOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The session, the record or the department list is being fetched.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit EmployeeFormOpener(QObject *parent = nullptr);
    explicit EmployeeFormOpener(CenterApi &api, QObject *parent = nullptr);
    ~EmployeeFormOpener() override;

    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The form "Karyawan baru".
    Q_INVOKABLE void openNew();
    // The form "Ubah karyawan" over the Center record of the employee id.
    Q_INVOKABLE void openFor(const QString &employeeId);

Q_SIGNALS:
    void busyChanged();
    // The form is ready to be shown; it finishes with the saved record.
    void formReady(velto::center::FormPageState *form);
    // The form saved: the Center's record of the employee.
    void saved(const QVariant &record);
    // Fetching the record or opening the form failed: the sentence for the failure toast.
    void failed(const QString &message);

private:
    QCoro::Task<> open(QString employeeId);

    CenterApi *m_api = nullptr;
    QPointer<FormPageState> m_form;
    bool m_busy = false;
};

} // namespace velto::center::hris
