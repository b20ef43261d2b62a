#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class CenterApi;
}

namespace velto::center::assets {

// The inventory's dashboard tab: the counts, the breakdowns by category and location and the
// latest asset events.
// Not final: QML derives from the types it creates.
class AssetsDashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {total, figures: [{label, value}]}: "TOTAL ASET" and its three figures.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // The four tiles: [{label, value, icon, tone}].
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // The bars: [{label, value}].
    Q_PROPERTY(QVariantList byCategory READ byCategory NOTIFY changed)
    Q_PROPERTY(QVariantList byLocation READ byLocation NOTIFY changed)
    // "Aktivitas terbaru": [{assetId, title, subtitle, meta}].
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)

public:
    explicit AssetsDashboardState(QObject *parent = nullptr);
    AssetsDashboardState(CenterApi &api, QObject *parent = nullptr);
    ~AssetsDashboardState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList byCategory() const;
    [[nodiscard]] QVariantList byLocation() const;
    [[nodiscard]] QVariantList recent() const;

    Q_INVOKABLE void reload();
    // Shows a dashboard answer (tests, and each load).
    void show(const core::Json &answer);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    CenterApi &m_api;
    std::unique_ptr<core::Json> m_data;
    QVariantMap m_failure;
    bool m_loading = false;
};

} // namespace velto::center::assets
