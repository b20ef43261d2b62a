/*
 * Shows the purchase history as searchable rows, with a count, a total and a detail sheet. The
 * rows and both figures go through passing() over the loaded records, so they agree for the same
 * query and records without a stored filter result to keep in step. setQuery() therefore only
 * stores the text and signals the change. sheet() finds its purchase by id and ignores the search.
 */
#include "features/center/assets/asset_purchases_state.h"

#include "core/json_text.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::assets {
AssetPurchasesState::AssetPurchasesState(QObject *parent)
    : AssetPurchasesState(CenterApi::instance(), parent)
{}

AssetPurchasesState::AssetPurchasesState(CenterApi &api, QObject *parent)
    : LoadedListState(api, parent)
{}

QCoro::Task<std::vector<Json>> AssetPurchasesState::fetch()
{
    co_return co_await api().list(u"/assets/purchases"_s);
}

void AssetPurchasesState::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT changed();
}

double AssetPurchasesState::amountOf(const Json &purchase)
{
    // The test is whether a number is present, not whether it is above zero: a total_payment of 0
    // stays 0 even with a subtotal of 500.
    if (const auto total = fmt::number(core::memberOf(purchase, "total_payment")))
        return *total;
    return fmt::number(core::memberOf(purchase, "subtotal")).value_or(0);
}

// Returns positions in records(), in their order. They hold only until the next load replaces the
// records, so callers use them at once and don't keep them.
std::vector<std::size_t> AssetPurchasesState::passing() const
{
    const QString needle = m_query.toLower();
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < records().size(); ++i) {
        const Json &p = records()[i];
        const QString hay = (textOf(p, "item_name") + u' ' + textOf(p, "supplier") + u' ' +
                             textOf(p, "invoice_number"))
                                .toLower();
        if (needle.isEmpty() || hay.contains(needle))
            out.push_back(i);
    }
    return out;
}

QVariantList AssetPurchasesState::rows() const
{
    QVariantList out;
    for (const std::size_t i : passing()) {
        const Json &p = records()[i];
        QStringList sub;
        // Empty parts are left out before joining, so a purchase with only an invoice number gets
        // no stray separator.
        for (const char *key : {"supplier", "invoice_number"})
            if (!textOf(p, key).isEmpty())
                sub.append(textOf(p, key));
        const QString quantity = fmt::s(core::memberOf(p, "quantity"), u"-"_s);
        // The amount is what amountOf() finds, not quantity times unit price: 2 × 500 with a
        // total_payment of 1100 shows 1100. A missing unit price counts as 0 here.
        out.append(QVariantMap{
            {u"id"_s, textOf(p, "id")},
            {u"title"_s, textOf(p, "item_name")},
            {u"subtitle"_s, sub.join(u" · "_s)},
            {u"meta"_s, fmt::fmtDay(textOf(p, "purchase_date")) + u" · "_s + quantity + u" × "_s +
                            fmt::idr(fmt::number(core::memberOf(p, "unit_price")).value_or(0))},
            {u"amount"_s, fmt::idr(amountOf(p))}});
    }
    return out;
}

QString AssetPurchasesState::countText() const
{
    return QString::number(passing().size()) + u" pembelian"_s;
}

QString AssetPurchasesState::totalText() const
{
    // Adds the raw numbers and formats once at the end. A double holds whole amounts exactly up to
    // 2^53.
    double total = 0;
    for (const std::size_t i : passing())
        total += amountOf(records()[i]);
    return fmt::idr(total);
}

QVariantMap AssetPurchasesState::emptyNote() const
{
    // Looks at the query alone, not at whether rows exist, so it is meaningful only when the list
    // is known to be empty.
    if (!m_query.isEmpty())
        return {{u"title"_s, u"Tidak ditemukan"_s}, {u"message"_s, u"Coba kata kunci lain."_s}};
    return {{u"title"_s, u"Belum ada pembelian"_s},
            {u"message"_s, u"Riwayat pembelian aset dari Velto Center tampil di sini."_s}};
}

QVariantList AssetPurchasesState::sheet(const QString &id) const
{
    const Json *found = recordById(id);
    // A reload may have dropped the purchase since the tap; the sheet is then an empty list.
    if (!found)
        return {};
    const Json &p = *found;
    // Hands a missing number on to fmt::idr as such, where rows() puts in 0 for the unit price.
    const auto money = [&p](const char *key) {
        return fmt::idr(fmt::number(core::memberOf(p, key)));
    };
    const auto row = [](const char *label, const QString &value) {
        return QVariantMap{{u"label"_s, QString::fromUtf8(label)}, {u"value"_s, value}};
    };
    // Rows with an empty value stay in, so the sheet has the same eleven rows in the same order
    // for each purchase found.
    return {row("Barang", textOf(p, "item_name")),
            row("Deskripsi", textOf(p, "description")),
            row("Supplier", textOf(p, "supplier")),
            row("Invoice", textOf(p, "invoice_number")),
            row("Tanggal", fmt::fmtDay(textOf(p, "purchase_date"))),
            row("Jumlah", fmt::s(core::memberOf(p, "quantity"), u"-"_s)),
            row("Harga satuan", money("unit_price")),
            row("Subtotal", money("subtotal")),
            row("Pajak & ongkir", money("tax_shipping")),
            row("Total bayar", money("total_payment")),
            row("Catatan", textOf(p, "notes"))};
}

} // namespace velto::center::assets

#include "moc_asset_purchases_state.cpp"
