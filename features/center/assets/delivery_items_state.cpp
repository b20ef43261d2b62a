/*
 * Keeps the lines of a new delivery order as JSON objects and turns them into display rows. A line
 * starts as a preset asset, a scanned or searched asset, or an entry of the item form, and a later
 * change to the list emits changed() so that rows() and nextLabel() are read again. A line with an
 * asset_id is tied to an asset, which blocks duplicates in addAsset() and locks name and code in
 * editItem(). The page ends once, through finish() or cancel(), after which m_done swallows
 * further calls to either.
 */
#include "features/center/assets/delivery_items_state.h"

#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::assets {
namespace {

bool linked(const Json &item)
{
    return !textOf(item, "asset_id").trimmed().isEmpty();
}

// A quantity that is not a JSON integer counts as 1, so 2.5 or "3" shows as 1.
int quantityOf(const Json &item)
{
    const Json &q = core::memberOf(item, "quantity");
    return q.is_number_integer() ? q.get<int>() : 1;
}

} // namespace

Json itemFromAsset(const Json &asset)
{
    QString unit = u"Unit"_s;
    // A consumable with stock_unit "Box" starts as "1 Box" and one without as "1 Pcs"; for other
    // tracking modes stock_unit is not read.
    if (textOf(asset, "tracking_mode") == u"consumable"_s) {
        unit = textOf(asset, "stock_unit");
        if (unit.isEmpty())
            unit = u"Pcs"_s;
    }
    return {{"asset_id", textOf(asset, "id").toStdString()},
            {"item_name", textOf(asset, "name").toStdString()},
            {"asset_code_snapshot", textOf(asset, "asset_code").toStdString()},
            {"unit", unit.toStdString()},
            {"quantity", 1}};
}

DeliveryItemsState::DeliveryItemsState(CenterApi &api, const std::vector<Json> &preset,
                                       QObject *parent)
    : QObject(parent), m_api(api)
{
    for (const Json &asset : preset)
        m_items.push_back(itemFromAsset(asset));
}

DeliveryItemsState::~DeliveryItemsState() = default;

QVariantList DeliveryItemsState::rows() const
{
    QVariantList out;
    for (const Json &item : m_items) {
        QStringList sub;
        for (const char *key : {"asset_code_snapshot", "item_description"})
            if (!textOf(item, key).isEmpty())
                sub.append(textOf(item, key));
        out.append(QVariantMap{
            {u"linked"_s, linked(item)},
            {u"title"_s, textOf(item, "item_name")},
            {u"subtitle"_s, sub.join(u" · "_s)},
            {u"trailing"_s, QString::number(quantityOf(item)) + u' ' + textOf(item, "unit")}});
    }
    return out;
}

QString DeliveryItemsState::nextLabel() const
{
    return u"Lanjut · "_s + QString::number(m_items.size()) + u" barang"_s;
}

void DeliveryItemsState::addAsset(const QVariantMap &asset)
{
    addAsset(jsonOf(asset));
}

void DeliveryItemsState::addAsset(const Json &asset)
{
    const QString id = textOf(asset, "id");
    // The whole list is searched before anything is added. An empty id matches nothing, so assets
    // without an id are appended each time.
    for (const Json &item : m_items)
        if (!id.isEmpty() && textOf(item, "asset_id") == id) {
            Q_EMIT toast(textOf(asset, "asset_code") + u" sudah ada di daftar"_s, false);
            return;
        }
    m_items.push_back(itemFromAsset(asset));
    Q_EMIT changed();
}

SearchPickerState *DeliveryItemsState::search()
{
    // The former picker goes first, so at most one hangs under this object; deleting a null
    // pointer does nothing.
    delete m_picker;
    m_picker = new SearchPickerState(assetSearchPicker(m_api, u"Cari aset"_s, false, true), this);
    return m_picker;
}

void DeliveryItemsState::picked(const QVariantMap &item)
{
    const QVariantMap raw = item.value(u"raw"_s).toMap();
    if (!raw.isEmpty())
        addAsset(raw);
}

void DeliveryItemsState::editItem(int index)
{
    const bool isNew = index < 0 || index >= static_cast<int>(m_items.size());
    const Json item = isNew ? Json{{"unit", "Unit"}, {"quantity", 1}} : m_items[index];
    const bool fromAsset = linked(item);
    FF name = field(u"item_name"_s, u"Nama barang"_s, FT::Text);
    name.required = true;
    name.readOnly = fromAsset;
    FF code = field(u"asset_code_snapshot"_s, u"Kode"_s, FT::Text);
    code.readOnly = fromAsset;
    FF quantity = field(u"quantity"_s, u"Jumlah"_s, FT::Integer);
    quantity.required = true;
    FF unit = field(u"unit"_s, u"Satuan"_s, FT::Text);
    unit.hint = u"Unit, Pcs, Box"_s;
    FormPageState::Spec spec;
    spec.title = isNew ? u"Barang luar"_s : u"Ubah barang"_s;
    spec.fields = {name,
                   code,
                   quantity,
                   unit,
                   field(u"item_description"_s, u"Keterangan"_s, FT::Text),
                   field(u"item_notes"_s, u"Catatan"_s, FT::Text)};
    // Nothing is sent from here: the form hands its values straight back, and the finished handler
    // below merges them into the list.
    spec.onSubmit = [](Json values) -> QCoro::Task<Json> { co_return values; };
    delete m_form;
    auto *form = new FormPageState(std::move(spec), item, this);
    m_form = form;
    // The position is kept by value: a removal while the form is open must not shift it.
    const int at = isNew ? -1 : index;
    const Json before = item;
    connect(form, &FormPageState::finished, this, [this, at, before](const QVariant &result) {
        const Json values = jsonOf(result.toMap());
        // Merging into the old line keeps keys the form has no field for, above all asset_id,
        // without which the line would lose its tie to the asset.
        Json next = before;
        for (auto it = values.begin(); it != values.end(); ++it)
            next[it.key()] = it.value();
        const Json &q = core::memberOf(values, "quantity");
        next["quantity"] = q.is_number_integer() ? q.get<int>() : 1;
        if (at < 0)
            m_items.push_back(next);
        else if (at < static_cast<int>(m_items.size()) && m_items[at] == before)
            m_items[at] = next;
        else
            return;
        Q_EMIT changed();
    });
    Q_EMIT formRequested(form);
}

void DeliveryItemsState::remove(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    m_items.erase(m_items.begin() + index);
    Q_EMIT changed();
}

void DeliveryItemsState::finish()
{
    if (m_items.empty() || m_done)
        return;
    // Set before the signal, so a cancel() that follows from closing the page cannot report a
    // second result.
    m_done = true;
    Q_EMIT finished(true);
}

void DeliveryItemsState::cancel()
{
    if (m_done)
        return;
    m_done = true;
    Q_EMIT finished(false);
}

} // namespace velto::center::assets

#include "moc_delivery_items_state.cpp"
