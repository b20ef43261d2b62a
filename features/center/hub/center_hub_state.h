#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

namespace velto::center {

class CenterApi;
class CenterSession;

// The Center hub: loads the user's Center session, greets with the user's roles, offers quick
// actions, lists what needs the user's attention and the Center's functions the user may use.
// Not final: QML derives from the types it creates.
class CenterHubState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the body shows: the first load, the failure panel, or the hub.
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    // A reload (pull-to-refresh, retry) runs; the block shown before stays.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)
    // The hero's headline and the line of roles under it.
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString roleLine READ roleLine NOTIFY changed)
    // Up to four shortcuts: {key, label, icon, accent, count}.
    Q_PROPERTY(QVariantList quickActions READ quickActions NOTIFY changed)
    // The "Perlu tindakan" cards: {key, title, subtitle, icon, accent}.
    Q_PROPERTY(QVariantList actionCards READ actionCards NOTIFY changed)
    // The sections the user may use: {title, subtitle, entries: [{key, title, subtitle, icon,
    // tint, badge}]}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // Unread Center notifications (the bell's badge).
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed)
    // The failure panel: {kind, title, message, button, retry}.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Ready };
    Q_ENUM(Phase)

    explicit CenterHubState(QObject *parent = nullptr);
    CenterHubState(CenterApi &api, QObject *parent = nullptr);
    ~CenterHubState() override;

    // Loads the session again (pull-to-refresh, retry).
    Q_INVOKABLE void reload();
    // Runs a quick action, a card or an entry by its key.
    Q_INVOKABLE void open(const QString &key);
    // The hub is on top again after a page it opened closed.
    Q_INVOKABLE void returned();

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    [[nodiscard]] QString headline() const;
    [[nodiscard]] QString roleLine() const;
    [[nodiscard]] QVariantList quickActions() const;
    [[nodiscard]] QVariantList actionCards() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] int unreadCount() const { return m_unread; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] int pendingReimbursements() const { return m_pendingReimbursements; }
    [[nodiscard]] int lettersToSign() const { return m_lettersToSign; }

Q_SIGNALS:
    void changed();
    // A screen without a route of its own is to be shown as a page of the hub.
    void pageRequested(const QString &screen);
    // The signals finished loading (tests, the view's refresh indicator).
    void signalsLoaded();

private:
    struct Target
    {
        QString location;
        QString screen;
    };

    QCoro::Task<> load();
    QCoro::Task<> loadSignals(std::shared_ptr<const CenterSession> session);
    void go(const Target &target);
    bool can(const QString &permission) const;

    CenterApi &m_api;
    Phase m_phase = Phase::Loading;
    bool m_refreshing = false;
    std::shared_ptr<const CenterSession> m_session;
    QVariantMap m_failure;
    int m_unread = 0;
    int m_pendingReimbursements = 0;
    int m_lettersToSign = 0;
    std::vector<core::Json> m_alerts;
    QHash<QString, Target> m_targets;
    bool m_reloadOnReturn = false;
};

} // namespace velto::center
