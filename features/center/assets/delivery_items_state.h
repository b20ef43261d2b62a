#pragma once

#include "core/json.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <vector>

namespace velto::center {
class CenterApi;
class FormPageState;
class SearchPickerState;
} // namespace velto::center

namespace velto::center::assets {

// An asset of the master as one line of a delivery order: consumables counted in their own unit
// ("Pcs" when they name none), everything else as one "Unit".
[[nodiscard]] core::Json itemFromAsset(const core::Json &asset);

// The goods of a new delivery order, collected from scanned labels, the asset search and typed
// free items; lives while its page is open and is handed over whole by "Lanjut".
class DeliveryItemsState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The delivery-order flow opens the items page")
    // [{linked, title, subtitle, trailing}] in list order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "Lanjut · 2 barang".
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)

public:
    DeliveryItemsState(CenterApi &api, const std::vector<core::Json> &preset,
                       QObject *parent = nullptr);
    ~DeliveryItemsState() override;

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString nextLabel() const;
    [[nodiscard]] const std::vector<core::Json> &items() const { return m_items; }

    // A scanned or found asset; one already on the list is refused with a toast.
    Q_INVOKABLE void addAsset(const QVariantMap &asset);
    // The "Cari aset" sheet over the asset master.
    Q_INVOKABLE velto::center::SearchPickerState *search();
    // A row of that sheet was picked ({id, name, subtitle, raw}).
    Q_INVOKABLE void picked(const QVariantMap &item);
    // The item form: a new free item for -1, else the item at index.
    Q_INVOKABLE void editItem(int index);
    // Swiped away: removed at once.
    Q_INVOKABLE void remove(int index);
    // "Lanjut": hands the list over (nothing happens without items).
    Q_INVOKABLE void finish();
    // The page was closed without "Lanjut".
    Q_INVOKABLE void cancel();

    void addAsset(const core::Json &asset);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void formRequested(velto::center::FormPageState *form);
    // The page closes: with the list (accepted) or without.
    void finished(bool accepted);

private:
    CenterApi &m_api;
    std::vector<core::Json> m_items;
    QPointer<FormPageState> m_form;
    QPointer<SearchPickerState> m_picker;
    bool m_done = false;
};

} // namespace velto::center::assets
