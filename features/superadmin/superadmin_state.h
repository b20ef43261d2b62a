#pragma once

#include "core/json.h"
#include "core/load_slot.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::superadmin {

// The flags of a "flags" load as the server sent them, shared by the load and the flags tab's
// model: a flag becomes the map QML reads only once a row shows it, so a long list builds (and
// later frees) no maps for the rows never seen.
struct FlagRecords
{
    std::shared_ptr<const std::vector<core::Json>> rows;
};

// One load of a console screen, chosen by kind: "flags" (data: FlagRecords), "options", "audit",
// "preview" (arg: the user id; data {preview, flags}), "users" (arg: the search), "roles", "role"
// (arg: the role id; data {detail, descriptions, members}), "approvals", "whatsapp", "modules" and
// "candidates" (arg: the search). An answer that arrives after a newer load, or after the screen
// went, is dropped. search() runs the pickers' debounced search.
class SuperadminLoad : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY changed)
    Q_PROPERTY(QString arg MEMBER m_arg NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The failed call's HTTP status (0 when none came).
    Q_PROPERTY(int status READ status NOTIFY changed)
    Q_PROPERTY(QVariant data READ data NOTIFY changed)

public:
    explicit SuperadminLoad(QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] QString error() const
    {
        return m_load.failure.value(QStringLiteral("message")).toString();
    }
    [[nodiscard]] int status() const
    {
        return m_load.failure.value(QStringLiteral("status")).toInt();
    }
    [[nodiscard]] const QVariant &data() const { return m_data; }

    Q_INVOKABLE void load();
    // Quiet: a failure keeps what is shown and sets no error once something was loaded.
    Q_INVOKABLE void reload(bool quiet);
    // The pickers' search: 280 ms after the last call, load with the trimmed text. For
    // "candidates" a text shorter than two characters clears the list at once and asks nothing.
    Q_INVOKABLE void search(const QString &text);
    // Drops a pending search and any answer still on its way.
    Q_INVOKABLE void cancel();

    static constexpr int kSearchDelayMs = 280;

Q_SIGNALS:
    void changed();
    // A new answer is in data (emitted before changed).
    void answered();

private:
    QCoro::Task<QVariant> fetch(QString kind, QString arg);
    void start(bool quiet);

    QString m_kind;
    QString m_arg;
    QVariant m_data;
    bool m_loaded = false;
    core::LoadSlot m_load{false};
    QTimer m_searchTimer;
};

// The console's changes: saving a flag (with the server's demand for a confirmation), the
// WhatsApp gateway's actions, and assigning or withdrawing a Center role. Each emits its outcome;
// the screen shows it.
class SuperadminActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // The gateway action in progress ("" when none).
    Q_PROPERTY(QString action READ action NOTIFY busyChanged)

public:
    explicit SuperadminActions(QObject *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] const QString &action() const { return m_action; }

    // Sends body for key. Emits saved() on success; confirmRequired(message, body with confirm
    // true) when the server answers 409 "confirm_required"; failed(message) otherwise.
    Q_INVOKABLE void saveFlag(const QString &key, const QVariantMap &body);
    // POST "/superadmin/whatsapp/<action>" (connect, reset-pairing, logout): gatewayChanged(state)
    // or failed(message).
    Q_INVOKABLE void gateway(const QString &action);
    // Gives the user the role in one module: roleChanged("<name> kini memegang peran <role>.").
    Q_INVOKABLE void assignRole(const QVariantMap &member, const QString &moduleId,
                                const QString &roleId, const QString &roleName);
    // Takes the role from the user in every module given: roleChanged("Peran dicabut dari ...").
    Q_INVOKABLE void withdrawRole(const QVariantMap &member, const QStringList &modules,
                                  const QString &name);

    // The message of a failed Center role call.
    [[nodiscard]] static QString roleError(const std::exception_ptr &failure);

Q_SIGNALS:
    void busyChanged();
    void saved();
    void confirmRequired(const QString &message, const QVariantMap &body);
    void failed(const QString &message);
    void gatewayChanged(const QVariantMap &state);
    void roleChanged(const QString &message);

private:
    QCoro::Task<> runSave(QString key, QVariantMap body);
    QCoro::Task<> runGateway(QString action);
    QCoro::Task<> runRoles(QString userId, QVariantList moduleRoles, QString done);
    void setBusy(bool busy, const QString &action = {});

    bool m_busy = false;
    QString m_action;
};

} // namespace velto::superadmin

Q_DECLARE_METATYPE(velto::superadmin::FlagRecords)
