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

class AssetActions;
class DeliveryOrderForms;
class ReminderForms;

// One asset: its photo, identity, the action strip the user's rights and its custody allow, who
// holds it, its data, its barcode and its history. A record in hand shows at once; the fresh copy
// replaces it when it arrives.
// Not final: QML derives from the types it creates.
class AssetDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The asset's id (the route's "id"); setting it loads.
    Q_PROPERTY(QString assetId READ assetId WRITE setAssetId NOTIFY changed)
    // The record the opener had in hand ({} for none), shown until the fresh one arrives.
    Q_PROPERTY(QVariantMap initial WRITE setInitial READ initial NOTIFY changed)
    // "loading", "failed" (the failure panel) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {id, name, code, subtitle, meta, status, icon, photo} and the chips' texts: condition
    // ("Kondisi baik") and tracking ("Aset (per unit)").
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)
    // The action strip: [{key, label, icon, tone}] in order.
    Q_PROPERTY(QVariantList actionTiles READ actionTiles NOTIFY changed)
    // The custody card: {held, name, initials, contact, since, project}.
    Q_PROPERTY(QVariantMap custody READ custody NOTIFY changed)
    // The "Data aset" rows: [{label, value, copyable}].
    Q_PROPERTY(QVariantList dataRows READ dataRows NOTIFY changed)
    // The barcode card: {svg (a data address, "" until loaded), label, qrLine, value}.
    Q_PROPERTY(QVariantMap barcode READ barcode NOTIFY changed)
    // The history: [{label, note, to, at, tone, last}].
    Q_PROPERTY(QVariantList events READ events NOTIFY changed)
    // The "Lainnya" menu's entries.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    Q_PROPERTY(velto::center::assets::AssetActions *actions READ actions CONSTANT)
    // The reminder form of "Pengingat".
    Q_PROPERTY(velto::center::assets::ReminderForms *reminders READ reminders CONSTANT)
    // The delivery-order flow of "Surat jalan", started with this asset.
    Q_PROPERTY(velto::center::assets::DeliveryOrderForms *orders READ orders CONSTANT)

public:
    explicit AssetDetailState(QObject *parent = nullptr);
    AssetDetailState(CenterApi &api, QObject *parent = nullptr);
    ~AssetDetailState() override;

    [[nodiscard]] QString assetId() const { return m_id; }
    void setAssetId(const QString &id);
    [[nodiscard]] QVariantMap initial() const { return {}; }
    void setInitial(const QVariantMap &record);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap card() const;
    [[nodiscard]] QVariantList actionTiles() const;
    [[nodiscard]] QVariantMap custody() const;
    [[nodiscard]] QVariantList dataRows() const;
    [[nodiscard]] QVariantMap barcode() const;
    [[nodiscard]] QVariantList events() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] AssetActions *actions() const { return m_actions; }
    [[nodiscard]] ReminderForms *reminders() const { return m_reminders; }
    [[nodiscard]] DeliveryOrderForms *orders() const { return m_orders; }
    [[nodiscard]] const core::Json &record() const { return *m_record; }

    // Loads the record, then its history and barcode (pull to refresh, retry).
    Q_INVOKABLE void reload();
    // A tile of the action strip or "Ubah data aset" ("edit") was pressed.
    Q_INVOKABLE void act(const QString &key);
    // The confirmation of "Hapus aset": {title, message}.
    Q_INVOKABLE QVariantMap deleteQuestion() const;
    // Deletes after the confirmation; the page closes when it worked.
    Q_INVOKABLE void remove();
    // The text and subject handed to the share facility.
    Q_INVOKABLE QString shareText() const;
    Q_INVOKABLE void share();
    Q_INVOKABLE void copyBarcode();
    // The label sheet of this asset, for the download offer: {path, fileName, mime, query}.
    Q_INVOKABLE QVariantMap labelsRequest() const;

    // A returned record merged over the current one, then a reload (nothing for none).
    void apply(const core::Json &returned);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The asset was deleted: the page closes, and message is said where the page it returns to
    // shows it (a toast of the page itself would close with it, unseen).
    void removed(const QString &message);
    // "Cetak label": the view downloads and offers the sheet.
    void labelsRequested(const QVariantMap &request);

private:
    QCoro::Task<> load();
    // Starts the load asked for while the last one ran; false when none was asked for.
    bool loadAgain();
    QCoro::Task<> loadExtras(QString id);
    QCoro::Task<> runDelete();

    CenterApi &m_api;
    QString m_id;
    std::unique_ptr<core::Json> m_record; // null until known
    std::unique_ptr<core::Json> m_events;
    QString m_svg;
    QVariantMap m_failure;
    bool m_loading = false;
    // A reload asked for while one runs: the answer on its way may predate the change that asked,
    // so the record is read once more when it lands.
    bool m_again = false;
    AssetActions *m_actions;
    ReminderForms *m_reminders;
    DeliveryOrderForms *m_orders;
};

} // namespace velto::center::assets
