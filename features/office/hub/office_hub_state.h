#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::office {

class OfficeApi;
class OfficeHrApi;

// The start page of the office module: today's open tasks, this week's hours and a running
// timer, the leave balance, what waits for the user's approval and the shortcuts into every
// office screen. Four sources load in parallel; whatever arrived is shown.
class OfficeHubState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The first failure of the last load, or empty.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The task block failed: no agenda and a failure held.
    Q_PROPERTY(bool tasksFailed READ tasksFailed NOTIFY changed)
    Q_PROPERTY(QString todayTitle READ todayTitle NOTIFY changed)
    // The three hero statistics: {value, label, target}.
    Q_PROPERTY(QVariantList heroStats READ heroStats NOTIFY changed)
    // "Timer berjalan · …", empty when no timer runs.
    Q_PROPERTY(QString timerText READ timerText NOTIFY changed)
    // The shortcut tiles: {label, icon, tone, badge, target}; target "new-request" opens the
    // kind chooser.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    // Today's open tasks, at most four: {icon, tone, title, subtitle, overdue, target}.
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY changed)
    // The rows of "Menunggu Anda": {title, subtitle, icon, tone, target}.
    Q_PROPERTY(QVariantList waiting READ waiting NOTIFY changed)
    // The request kinds the chooser offers: {kind, label, icon, tone}.
    Q_PROPERTY(QVariantList requestKinds READ requestKinds NOTIFY changed)

public:
    explicit OfficeHubState(QObject *parent = nullptr);
    OfficeHubState(OfficeApi &office, OfficeHrApi &hr, QObject *parent = nullptr);

    Q_INVOKABLE void reload();
    // Opens an office location; the hub reloads when the user comes back to it.
    Q_INVOKABLE void go(const QString &location);
    // Opens the request form for a kind the chooser gave.
    Q_INVOKABLE void newRequest(const QString &kind);
    // The hub is shown again (the page above it closed).
    Q_INVOKABLE void returned();

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool tasksFailed() const;
    [[nodiscard]] QString todayTitle() const;
    [[nodiscard]] QVariantList heroStats() const;
    [[nodiscard]] QString timerText() const;
    [[nodiscard]] QVariantList actions() const;
    [[nodiscard]] QVariantList tasks() const;
    [[nodiscard]] QVariantList waiting() const;
    [[nodiscard]] QVariantList requestKinds() const;
    // Where "Persetujuan" leads.
    [[nodiscard]] QString approvalsTarget() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    [[nodiscard]] int pendingInbox() const;
    [[nodiscard]] bool hrAccess() const;

    OfficeApi &m_office;
    OfficeHrApi &m_hr;
    std::shared_ptr<const core::Json> m_agenda;
    std::shared_ptr<const core::Json> m_week;
    std::shared_ptr<const core::Json> m_meta;
    int m_approvals = 0;
    bool m_loaded = false;
    bool m_awaitingReturn = false;
    QVariantMap m_failure;
};

} // namespace velto::office
