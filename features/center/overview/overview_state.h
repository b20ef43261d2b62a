#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <memory>

namespace velto::center {

class CenterApi;

// One of the Center's overview dashboards (operations, HR and finance, marketing): loads the
// area's summary and turns it into tiles, charts and short lists. A reload keeps what is shown.
// Not final: QML derives from the types it creates.
class OverviewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The dashboard: "OperationalOverviewScreen", "HrisOverviewScreen" or
    // "MarketingOverviewScreen"; setting it starts the first load.
    Q_PROPERTY(QString screen READ screen WRITE setScreen NOTIFY changed)
    // The page's title.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Loading with nothing to show yet (the skeleton).
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // A summary is shown.
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    // The failure panel while nothing is shown: {kind, title, message, button, retry}.
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // Tiles: {value, label, icon, color}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // Blocks under the tiles, in order: {type: "bars"|"hbars"|"header"|"empty"|"row", ...}.
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)

public:
    explicit OverviewState(QObject *parent = nullptr);
    OverviewState(CenterApi &api, QObject *parent = nullptr);
    ~OverviewState() override;

    [[nodiscard]] QString screen() const { return m_screen; }
    void setScreen(const QString &screen);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isLoading() const { return m_loading && !m_data; }
    [[nodiscard]] bool hasData() const { return m_data != nullptr; }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList blocks() const;

    // Loads the summary again; completes when the load is over.
    QCoro::Task<> reload();
    Q_INVOKABLE void refresh();
    // A tap on a row that leads to a record.
    Q_INVOKABLE void openRow(const QString &key);

    // The dashboards' own number texts: ROAS "3.25x" ("—" when missing) and "120 · 12.5%".
    [[nodiscard]] static QString roasText(const core::Json &value);
    [[nodiscard]] static QString leadsText(const core::Json &leads, const core::Json &rate);

Q_SIGNALS:
    void changed();
    // A screen without a route of its own is to be shown, with its record's id.
    void pageRequested(const QString &screen, const QString &id);

private:
    [[nodiscard]] QString path() const;
    [[nodiscard]] QVariantList operational() const;
    [[nodiscard]] QVariantList hris() const;
    [[nodiscard]] QVariantList marketing() const;

    CenterApi &m_api;
    QString m_screen;
    bool m_loading = false;
    std::shared_ptr<const core::Json> m_data;
    std::exception_ptr m_error;
};

} // namespace velto::center
