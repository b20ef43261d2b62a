#pragma once

#include "core/json.h"
#include "features/absensi/optional_json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi::manage {

class ManageMeta;
class EmployeeFormState;

// One employee for a manager: the profile, this month's counts, the latest records, and for
// writers the actions (edit, access and role, termination, reactivation).
class EmployeeDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/absensi/manage/manage_meta.h")
    Q_MOC_INCLUDE("features/absensi/manage/employee_form_state.h")
    Q_PROPERTY(velto::absensi::manage::ManageMeta *meta READ meta WRITE setMeta NOTIFY changed)
    // The employee's code; setting it loads.
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY changed)
    // Whether a detail arrived (the profile is shown).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The text of the last load failure ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The profile view's content (as the attendance profile shows it).
    Q_PROPERTY(QVariantMap profile READ profile NOTIFY changed)
    // "Kehadiran bulan ini": [{label, value, tone}].
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    // "Diradiv terakhir": record rows (empty: no section).
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
    // The action menu: [{value, label, glyph, tone}]; empty: no menu.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    // The employee's name ("nama_kary").
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // "<nama> · <kode>" and "<nama> · login dengan <email or phone or ->".
    Q_PROPERTY(QString phkLine READ phkLine NOTIFY changed)
    Q_PROPERTY(QString accessLine READ accessLine NOTIFY changed)
    // The access sheet's roles: [{id, name, description}], and the role it starts on.
    Q_PROPERTY(QVariantList roleRows READ roleRows NOTIFY changed)
    Q_PROPERTY(QString currentRole READ currentRole NOTIFY changed)
    // The days the stop-date picker offers ("yyyy-MM-dd"); it starts on today.
    Q_PROPERTY(QString stopFirst READ stopFirst CONSTANT)
    Q_PROPERTY(QString stopLast READ stopLast NOTIFY changed)
    Q_PROPERTY(QString today READ today NOTIFY changed)
    // Something was changed here; the screen closes with it.
    Q_PROPERTY(bool dirty READ isDirty NOTIFY changed)
    // An action's request is on its way.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit EmployeeDetailState(QObject *parent = nullptr);
    ~EmployeeDetailState() override;

    [[nodiscard]] ManageMeta *meta() const { return m_meta; }
    void setMeta(ManageMeta *meta);
    [[nodiscard]] QString target() const { return m_target; }
    void setTarget(const QString &target);
    [[nodiscard]] bool isLoaded() const { return m_data.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantMap profile() const;
    [[nodiscard]] QVariantList stats() const;
    [[nodiscard]] QVariantList recent() const;
    [[nodiscard]] QVariantList actions() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString phkLine() const;
    [[nodiscard]] QString accessLine() const;
    [[nodiscard]] QVariantList roleRows() const;
    [[nodiscard]] QString currentRole() const;
    [[nodiscard]] QString stopFirst() const;
    [[nodiscard]] QString stopLast() const;
    [[nodiscard]] QString today() const;
    [[nodiscard]] bool isDirty() const { return m_dirty; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The role's description in the access sheet.
    [[nodiscard]] static QString roleDescription(const QString &roleId);
    // A day as the stop-date field shows it ("Kamis, 17 Desember 2026").
    Q_INVOKABLE static QString stopLabel(const QString &day);

    // Pull-to-refresh and the retry.
    Q_INVOKABLE void load();
    // "Aktifkan kembali" after the question was confirmed.
    Q_INVOKABLE void reactivate();
    // "Proses PHK": the stop day ("yyyy-MM-dd") and the reason.
    Q_INVOKABLE void terminate(const QString &day, const QString &reason);
    // "Simpan akses": the chosen role and the new password ("" for none).
    Q_INVOKABLE void saveAccess(const QString &roleId, const QString &password);
    // The edit form over the loaded record; formSaved() after it saved.
    Q_INVOKABLE velto::absensi::manage::EmployeeFormState *editForm();
    Q_INVOKABLE void formSaved();

Q_SIGNALS:
    void changed();
    // A short message for the screen's toast; bad: a failure.
    void toast(const QString &message, bool bad);
    // An action succeeded: its sheet closes ("phk", "access", "aktifkan").
    void actionDone(const QString &action);

private:
    QCoro::Task<> fetch(int generation);
    QCoro::Task<> post(QString action, QString path, core::Json body, QString fallback);
    [[nodiscard]] const core::Json &employee() const;
    [[nodiscard]] QDate todayDate() const;

    QPointer<ManageMeta> m_meta;
    QString m_target;
    OptionalJson m_data;
    QString m_error;
    bool m_dirty = false;
    bool m_busy = false;
    int m_generation = 0;
};

} // namespace velto::absensi::manage
