#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {

class CenterApi;
class FormPageState;

// The departments of the HR records: the list, and the form that adds one.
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

Q_SIGNALS:
    void changed();
    // The page pushes the form; when it closes with a result the list reloads.
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load();

    CenterApi &m_api;
    Phase m_phase = Phase::Loading;
    QVariantList m_rows;
    QVariantMap m_failure;
    bool m_loading = false;
    QPointer<FormPageState> m_form;
};

} // namespace velto::center
