#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::center {
class CenterApi;
}

namespace velto::center::assets {

// One delivery order: its header, goods and details, the status steps the user's right and the
// order's status allow, its printable letter and its public link.
// Not final: QML derives from the types it creates.
class DeliveryOrderDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The order's id; setting it loads.
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY changed)
    // "loading", "failed" (the failure panel) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {number, status, quietStatus, direction, title, route}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // "Barang · 3".
    Q_PROPERTY(QString itemsTitle READ itemsTitle NOTIFY changed)
    // [{icon, title, subtitle, trailing}].
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // The "Detail" rows: [{label, value}].
    Q_PROPERTY(QVariantList details READ details NOTIFY changed)
    // The status steps: [{action, label, tone}] ("success" for delivered, "danger" for cancel).
    Q_PROPERTY(QVariantList operations READ operations NOTIFY changed)
    // A link is being made.
    Q_PROPERTY(bool linkBusy READ linkBusy NOTIFY changed)

public:
    explicit DeliveryOrderDetailState(QObject *parent = nullptr);
    DeliveryOrderDetailState(CenterApi &api, QObject *parent = nullptr);
    ~DeliveryOrderDetailState() override;

    [[nodiscard]] QString orderId() const { return m_id; }
    void setOrderId(const QString &id);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QString itemsTitle() const;
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] QVariantList details() const;
    [[nodiscard]] QVariantList operations() const;
    [[nodiscard]] bool linkBusy() const { return m_linkBusy; }

    // Loads the order again (pull to refresh, retry).
    Q_INVOKABLE void reload();
    // The question before a status step: {title, message, confirmLabel, danger}.
    Q_INVOKABLE QVariantMap question(const QString &action) const;
    // Runs a confirmed status step; the order is loaded anew when it worked.
    Q_INVOKABLE void run(const QString &action);
    // The printable letter, for the download offer: {path, fileName, mime, query}.
    Q_INVOKABLE QVariantMap printRequest() const;
    // Asks the Center for the public link; linkReady() carries what the sheet shows.
    Q_INVOKABLE void publicLink();
    // The sheet's three entries, on the link last handed out.
    Q_INVOKABLE void shareLink();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void openLink();

    // The letter's file name: "surat-jalan-" and the number with every "/" as "-".
    [[nodiscard]] static QString printFileName(const QString &orderNumber);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The link is there, for the sheet that shares, copies or opens it.
    void linkReady(const QString &link);

private:
    QCoro::Task<> load();
    QCoro::Task<> runStep(QString action);
    QCoro::Task<> makeLink();
    QCoro::Task<> share(QString text, QString subject);

    CenterApi &m_api;
    QString m_id;
    std::unique_ptr<core::Json> m_order; // null until loaded
    QVariantMap m_failure;
    QString m_link;
    bool m_loading = false;
    bool m_linkBusy = false;
    quint64 m_generation = 0;
};

} // namespace velto::center::assets
