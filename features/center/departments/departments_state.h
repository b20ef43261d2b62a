#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include "core/json.h"

#include <optional>
#include <vector>

namespace velto::center {

class CenterApi;
class FormPageState;

// The departments of the HR records: the list (which refreshes the shared department list on
// every load), the actions of one department and the form that adds or changes one.
// Not final: QML derives from the types it creates.
class DepartmentsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the page shows.
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    // One card per department: {id, title, subtitle, meta}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The failure panel of the last load (empty when it did not fail).
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The user may add a department: the "Departemen" button shows.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Empty, Ready };
    Q_ENUM(Phase)

    explicit DepartmentsState(QObject *parent = nullptr);
    DepartmentsState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool canCreate() const;

    // Loads the list again (pull to refresh, retry, after a change).
    Q_INVOKABLE void reload();
    // Opens the form "Departemen baru".
    Q_INVOKABLE void create();
    // The rows of a department's action sheet: "Lihat anggota", then "Ubah" and "Hapus" as the
    // user's rights allow.
    Q_INVOKABLE QVariantList actions(int index) const;
    // The department's name: the sheet's title, the member page's title and filter.
    Q_INVOKABLE QString nameAt(int index) const;
    // Opens the form "Ubah departemen" on the department.
    Q_INVOKABLE void edit(int index);
    // Deletes the department (the page has asked for confirmation).
    Q_INVOKABLE void remove(int index);
    // The department's id; the confirmation holds it rather than the row, which a reload
    // meanwhile may give to another department.
    Q_INVOKABLE QString idAt(int index) const;
    // Deletes the department of that id; a second call while its delete runs sends nothing.
    Q_INVOKABLE void removeId(const QString &id);

Q_SIGNALS:
    void changed();
    // The page pushes the form; when it closes with a result the list reloads.
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> removeTask(QString id);
    void openForm(std::optional<core::Json> department);

    CenterApi &m_api;
    Phase m_phase = Phase::Loading;
    QVariantList m_rows;
    std::vector<core::Json> m_records;
    QVariantMap m_failure;
    bool m_loading = false;
    QPointer<FormPageState> m_form;
    QSet<QString> m_removing;
};

} // namespace velto::center
