#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::hris {

// One HR employee's page: the profile with contact actions, the employment and personal cards,
// the record's menu (edit, photo, delete) and the export; the compensation tab is its own state.
// (Unrelated to the attendance administration's employee page.)
// Not final: QML derives from the types it creates.
class EmployeeProfileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The employee's id; setting it loads the record.
    Q_PROPERTY(QString employeeId READ employeeId WRITE setEmployeeId NOTIFY changed)
    // The record the opener had at hand, shown until the load answers.
    Q_PROPERTY(QVariantMap initialRecord READ initialRecord WRITE setInitialRecord NOTIFY changed)
    // "loading" (no record yet), "failed" (no record, the load failed) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The app bar's title: the full name, or "Karyawan" without a record.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The head of the profile: {avatar, initials, name, role, status}.
    Q_PROPERTY(QVariantMap head READ head NOTIFY changed)
    // The contact tiles: [{kind, label, glyph}].
    Q_PROPERTY(QVariantList contacts READ contacts NOTIFY changed)
    // The rows of the cards "Kepegawaian" and "Pribadi": [{label, value, copyable}].
    Q_PROPERTY(QVariantList workRows READ workRows NOTIFY changed)
    Q_PROPERTY(QVariantList personalRows READ personalRows NOTIFY changed)
    // The export of the employee's PDF sheet (with the salary right).
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(QString exportPath READ exportPath NOTIFY changed)
    Q_PROPERTY(QString exportBase READ exportBase NOTIFY changed)
    // The entries of the menu "Lainnya": [{id, label, icon, danger}]; empty hides it.
    Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)
    // The tab "Kompensasi" shows.
    Q_PROPERTY(bool canComp READ canComp NOTIFY changed)

public:
    explicit EmployeeProfileState(QObject *parent = nullptr);
    explicit EmployeeProfileState(CenterApi &api, QObject *parent = nullptr);
    ~EmployeeProfileState() override;

    [[nodiscard]] QString employeeId() const { return m_id; }
    void setEmployeeId(const QString &id);
    [[nodiscard]] QVariantMap initialRecord() const;
    void setInitialRecord(const QVariantMap &record);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantMap head() const;
    [[nodiscard]] QVariantList contacts() const;
    [[nodiscard]] QVariantList workRows() const;
    [[nodiscard]] QVariantList personalRows() const;
    [[nodiscard]] bool canExport() const;
    [[nodiscard]] QString exportPath() const;
    [[nodiscard]] QString exportBase() const;
    [[nodiscard]] QVariantList menu() const;
    [[nodiscard]] bool canComp() const;

    // Loads the record again (pull to refresh, retry).
    Q_INVOKABLE void load();
    // A contact tile: "email", "phone", "whatsapp" or "linkedin".
    Q_INVOKABLE void contact(const QString &kind);
    // The address a contact tile opens ("" for none).
    Q_INVOKABLE QString contactUrl(const QString &kind) const;
    // "Ubah data": the employee form on the record.
    Q_INVOKABLE void edit();
    // "Ganti foto" from "camera" or "gallery": one picture, at most 1000 px wide, uploaded.
    Q_INVOKABLE void changePhoto(const QString &source);
    // "Hapus", confirmed: the employee goes and the page closes.
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void changed();
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);
    // The employee was deleted.
    void closed();

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> editTask();
    QCoro::Task<> photoTask(QString source);
    QCoro::Task<> removeTask();
    [[nodiscard]] QString field(const char *key) const;

    CenterApi &m_api;
    QString m_id;
    std::optional<core::Json> m_record;
    QVariantMap m_failure;
    bool m_failed = false;
    bool m_loading = false;
    bool m_busy = false;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center::hris
