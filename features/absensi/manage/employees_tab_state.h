#pragma once

#include "core/json.h"
#include "features/absensi/paged_load.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::absensi::manage {

class ManageMeta;
class EmployeeFormState;

// The employees of the attendance system, thirty at a time, filtered by employment status,
// project (admins) and a search text.
class EmployeesTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/absensi/manage/manage_meta.h")
    Q_MOC_INCLUDE("features/absensi/manage/employee_form_state.h")
    Q_PROPERTY(velto::absensi::manage::ManageMeta *meta READ meta WRITE setMeta NOTIFY metaChanged)
    // The status chips: [{value, label, selected}].
    Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY changed)
    // The project chip's text, and whether it is offered (admins).
    Q_PROPERTY(QString projectLabel READ projectLabel NOTIFY changed)
    Q_PROPERTY(bool canPickProject READ canPickProject NOTIFY metaChanged)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY metaChanged)
    // "<total> pegawai".
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY changed)
    // The rows loaded so far: kode, name, initials, sub, active, badge, badgeTone, photo.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The text of the last load failure ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // Whether the "Pegawai" button (add an employee) is offered.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY metaChanged)

public:
    explicit EmployeesTabState(QObject *parent = nullptr);
    ~EmployeesTabState() override;

    [[nodiscard]] ManageMeta *meta() const { return m_meta; }
    void setMeta(ManageMeta *meta);
    [[nodiscard]] QVariantList statusChips() const;
    [[nodiscard]] QString projectLabel() const;
    [[nodiscard]] bool canPickProject() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString totalLine() const;
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool isLoading() const { return m_paging.isLoading(); }
    [[nodiscard]] QString error() const { return m_paging.error(); }
    [[nodiscard]] bool canAdd() const;

    // A status chip (also the selected one): reloads.
    Q_INVOKABLE void selectStatus(const QString &status);
    // A project from the picker ("" for all projects): reloads.
    Q_INVOKABLE void selectProject(const QString &id);
    // Each change of the search text: reloads 400 ms after the last one.
    Q_INVOKABLE void setSearch(const QString &text);
    // The keyboard's search action: reloads at once.
    Q_INVOKABLE void submitSearch(const QString &text);
    // Pull-to-refresh, the error panel's retry, and after a change elsewhere.
    Q_INVOKABLE void reload();
    // The next page (the end of the list came near, or the note's retry).
    Q_INVOKABLE void loadMore();
    // The form for a new employee.
    Q_INVOKABLE velto::absensi::manage::EmployeeFormState *addForm();

    // The image source of an employee's profile photo.
    [[nodiscard]] static QString photoSource(const QString &kode);

Q_SIGNALS:
    void changed();
    void metaChanged();

private:
    QCoro::Task<> fetch();

    QPointer<ManageMeta> m_meta;
    QString m_status = QStringLiteral("aktif");
    QString m_project;
    QString m_search;
    QTimer m_debounce;
    QVariantList m_rows;
    QVariantMap m_counts;
    qint64 m_total = 0;
    PagedLoad m_paging{30};
};

} // namespace velto::absensi::manage
