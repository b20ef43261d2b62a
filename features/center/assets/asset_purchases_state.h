#pragma once

#include "features/center/assets/loaded_list_state.h"

#include <QVariantList>

namespace velto::center::assets {

// The purchase history: searched on the device, with the count and total of what passes.
// Not final: QML derives from the types it creates.
class AssetPurchasesState : public velto::center::assets::LoadedListState
{
    Q_OBJECT
    QML_ELEMENT
    // The search, as typed (trimmed by the box).
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The purchases that pass: [{id, title, subtitle, meta, amount}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "<n> pembelian" and the total of the rows.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    // The empty note: {title, message}.
    Q_PROPERTY(QVariantMap emptyNote READ emptyNote NOTIFY changed)

public:
    explicit AssetPurchasesState(QObject *parent = nullptr);
    AssetPurchasesState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QVariantMap emptyNote() const;

    // The purchase sheet of the purchase with id: [{label, value}].
    Q_INVOKABLE QVariantList sheet(const QString &id) const;

    // A purchase's amount: "total_payment", else "subtotal", else 0.
    [[nodiscard]] static double amountOf(const core::Json &purchase);

protected:
    QCoro::Task<std::vector<core::Json>> fetch() override;

private:
    [[nodiscard]] std::vector<std::size_t> passing() const;

    QString m_query;
};

} // namespace velto::center::assets
