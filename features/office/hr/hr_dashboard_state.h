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

class OfficeHrApi;

// HR's overview of leave and administrative requests: the month's figures, warnings that need
// HR, requests by kind, who is away today and soon, the oldest waiting requests, low balances
// and the entries into the HR management screens. One answer of the server.
class HrDashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed" or "shown".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {value, label, tone, icon, target}; target empty: not tappable.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // {title, subtitle, target}.
    Q_PROPERTY(QVariantList alerts READ alerts NOTIFY changed)
    // {label, value, text} for the bar list.
    Q_PROPERTY(QVariantList byKind READ byKind NOTIFY changed)
    Q_PROPERTY(QString todayTitle READ todayTitle NOTIFY changed)
    // Calendar rows: {id, icon, tone, title, subtitle, meta}.
    Q_PROPERTY(QVariantList today READ today NOTIFY changed)
    Q_PROPERTY(QVariantList upcoming READ upcoming NOTIFY changed)
    // Request tiles (see hr::requestTile).
    Q_PROPERTY(QVariantList pending READ pending NOTIFY changed)
    // {title, subtitle, trailing}.
    Q_PROPERTY(QVariantList lowBalance READ lowBalance NOTIFY changed)
    // {title, subtitle, icon, target}.
    Q_PROPERTY(QVariantList manage READ manage NOTIFY changed)

public:
    explicit HrDashboardState(QObject *parent = nullptr);
    HrDashboardState(OfficeHrApi &api, QObject *parent = nullptr);

    Q_INVOKABLE void reload();
    Q_INVOKABLE static void go(const QString &location);
    // The detail page of a request.
    Q_INVOKABLE static void openRequest(const QString &id);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList alerts() const;
    [[nodiscard]] QVariantList byKind() const;
    [[nodiscard]] QString todayTitle() const;
    [[nodiscard]] QVariantList today() const;
    [[nodiscard]] QVariantList upcoming() const;
    [[nodiscard]] QVariantList pending() const;
    [[nodiscard]] QVariantList lowBalance() const;
    [[nodiscard]] QVariantList manage() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    [[nodiscard]] core::Json data() const;
    [[nodiscard]] bool canManage() const;

    OfficeHrApi &m_api;
    std::shared_ptr<const core::Json> m_data;
    QVariantMap m_failure;
    bool m_loading = false;
};

} // namespace velto::office
