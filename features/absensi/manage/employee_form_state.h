#pragma once

#include "core/json.h"
#include "features/absensi/optional_json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi::manage {

// The employee form: adds an employee to the attendance system or changes one, checks the
// entries on the device and saves them with one POST to "/absensi/manage/employee".
class EmployeeFormState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The employees tab and the detail screen open the form")
    // Add mode (no employee given) or edit mode.
    Q_PROPERTY(bool addMode READ addMode CONSTANT)
    Q_PROPERTY(QString kode MEMBER m_kode NOTIFY changed)
    Q_PROPERTY(QString nama MEMBER m_nama NOTIFY changed)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY changed)
    Q_PROPERTY(QString hp MEMBER m_hp NOTIFY changed)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    // The chosen role, position and schedule ids ("" for none shown).
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(QString jabatan READ jabatan WRITE setJabatan NOTIFY changed)
    Q_PROPERTY(QString jadwal READ jadwal WRITE setJadwal NOTIFY changed)
    // The choices of the three drop-downs: [{value, label}] in the server's order.
    Q_PROPERTY(QVariantList roleOptions READ roleOptions CONSTANT)
    Q_PROPERTY(QVariantList jabatanOptions READ jabatanOptions CONSTANT)
    Q_PROPERTY(QVariantList jadwalOptions READ jadwalOptions CONSTANT)
    // The projects the picker offers (the meta's list).
    Q_PROPERTY(QVariantList projects READ projects CONSTANT)
    // What the project field reads: "Pilih projek", a name, or "Projek #<id>".
    Q_PROPERTY(QString projectLabel READ projectLabel NOTIFY changed)
    // What the entry-date field reads, and the days its picker offers ("yyyy-MM-dd").
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
    Q_PROPERTY(QString pickerStart READ pickerStart NOTIFY changed)
    Q_PROPERTY(QString pickerFirst READ pickerFirst CONSTANT)
    Q_PROPERTY(QString pickerLast READ pickerLast CONSTANT)
    // The messages under the fields after a save was tried: kode, nama, email, password, role,
    // jabatan, proyek, jadwal ("" or absent when the field is fine).
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    // meta: the access meta's answer; employee: the record, or null for a new employee.
    EmployeeFormState(core::Json meta, core::Json employee, QObject *parent = nullptr);
    ~EmployeeFormState() override;

    [[nodiscard]] bool addMode() const { return m_add; }
    [[nodiscard]] QString role() const;
    [[nodiscard]] QString jabatan() const;
    [[nodiscard]] QString jadwal() const;
    void setRole(const QString &id);
    void setJabatan(const QString &id);
    void setJadwal(const QString &id);
    [[nodiscard]] QVariantList roleOptions() const { return m_roleOptions; }
    [[nodiscard]] QVariantList jabatanOptions() const { return m_jabatanOptions; }
    [[nodiscard]] QVariantList jadwalOptions() const { return m_jadwalOptions; }
    [[nodiscard]] QVariantList projects() const { return m_projects; }
    [[nodiscard]] QString projectLabel() const;
    [[nodiscard]] QString dateLabel() const;
    [[nodiscard]] QString pickerStart() const;
    [[nodiscard]] QString pickerFirst() const;
    [[nodiscard]] QString pickerLast() const;
    [[nodiscard]] QVariantMap errors() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }

    // A project chosen in the picker.
    Q_INVOKABLE void setProject(const QString &id);
    // A day chosen in the entry-date picker ("yyyy-MM-dd").
    Q_INVOKABLE void setEntryDate(const QString &day);
    // "Tambah pegawai" / "Simpan perubahan": checks, then saves.
    Q_INVOKABLE void save();

    // The body that save() sends for the current entries.
    [[nodiscard]] core::Json body() const;

Q_SIGNALS:
    void changed();
    // A short message for the screen's toast; bad: a failure.
    void toast(const QString &message, bool bad);
    // The save succeeded: the form closes with the employee's code.
    void saved(const QString &code);

private:
    QCoro::Task<> send(core::Json body, QString code);
    [[nodiscard]] static bool offers(const QVariantList &options, const QString &id);
    [[nodiscard]] QDate today() const;

    OptionalJson m_employee;
    bool m_add;
    QString m_kode;
    QString m_nama;
    QString m_email;
    QString m_hp;
    QString m_password;
    QString m_tglMasuk;
    QString m_role;
    QString m_jabatan;
    QString m_proyek;
    QString m_jadwal;
    QVariantList m_roleOptions;
    QVariantList m_jabatanOptions;
    QVariantList m_jadwalOptions;
    QVariantList m_projects;
    bool m_checked = false;
    bool m_saving = false;
};

} // namespace velto::absensi::manage
