/*
 * Holds what the asset pages share: option tables, display texts, form fields, request bodies and
 * pickers. Records stay as raw Json and are mostly read through textOf(), so display code tests
 * for empty text. The form from assetFields() yields the values that assetBody() turns into a
 * request, which ties the two together by key. Location pickers filter the list kept by
 * LocationCache on the device, while the asset picker asks the server for each query.
 * LocationCache::reset() separates one user's data from the next, even while a request is under
 * way.
 */
#include "features/center/assets/asset_records.h"

#include "core/api_path.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::assets {
namespace {

// A date or date-time as its calendar day ("2024-03-05T00:00:00Z" -> "2024-03-05").
Json dayOrNull(const Json &value)
{
    const auto text = fmt::nn(value);
    if (!text)
        return Json();
    // Cuts by length, without parsing or a time zone shift, so "2024-03-05T23:00:00Z" stays on
    // 2024-03-05. Shorter text passes unchanged.
    return Json((text->size() >= 10 ? text->left(10) : *text).toStdString());
}

Json costOrNull(const Json &value)
{
    // A value that is already a number keeps its exact form and skips the text parsing.
    if (value.is_number())
        return value;
    bool ok = false;
    const QString text = fmt::s(value).trimmed();
    // Whole numbers are tried first so that they stay integers: "1500000" gives 1500000, "12.5"
    // fails here and becomes the double 12.5, and "abc" fails both and gives null.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return Json(whole);
    const double fraction = text.toDouble(&ok);
    return ok ? Json(fraction) : Json();
}

// A select field made here is required, so the form that uses it needs a starting choice or one
// from the user; newAssetDefaults() provides those for a new asset.
FF selectField(const QString &key, const QString &label, const Options &options)
{
    FF f = center::field(key, label, FT::Select);
    f.required = true;
    f.options = options;
    return f;
}

FF textField(const QString &key, const QString &label, FT type = FT::Text)
{
    return center::field(key, label, type);
}

} // namespace

QString textOf(const Json &record, const char *key)
{
    return fmt::s(core::memberOf(record, key));
}

// Gives null where fmt::nn finds no text, so a body can state a key as empty instead of leaving it
// out.
Json nnJson(const Json &value)
{
    const auto text = fmt::nn(value);
    return text ? Json(text->toStdString()) : Json();
}

const Options &categories()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The first text of each pair is the key stored in records, the second the label shown.
    static const Options table = {
        {u"laptop"_s, u"Laptop"_s},       {u"scanner"_s, u"Scanner"_s},
        {u"printer"_s, u"Printer"_s},     {u"mobile"_s, u"Perangkat mobile"_s},
        {u"vehicle"_s, u"Kendaraan"_s},   {u"atk"_s, u"ATK"_s},
        {u"network"_s, u"Jaringan"_s},    {u"storage"_s, u"Penyimpanan"_s},
        {u"equipment"_s, u"Peralatan"_s}, {u"furniture"_s, u"Furnitur"_s},
        {u"other"_s, u"Lainnya"_s},
    };
    return table;
}

const Options &trackingModes()
{
    static const Options table = {{u"asset"_s, u"Aset (per unit)"_s},
                                  {u"consumable"_s, u"Habis pakai (stok)"_s}};
    return table;
}

const Options &conditions()
{
    static const Options table = {
        {u"new"_s, u"Baru"_s},      {u"good"_s, u"Baik"_s},   {u"maintenance"_s, u"Perawatan"_s},
        {u"damaged"_s, u"Rusak"_s}, {u"lost"_s, u"Hilang"_s}, {u"retired"_s, u"Pensiun"_s}};
    return table;
}

const Options &statuses()
{
    static const Options table = {{u"available"_s, u"Tersedia"_s},
                                  {u"assigned"_s, u"Dipinjam"_s},
                                  {u"in_transit"_s, u"Dalam pengiriman"_s},
                                  {u"maintenance"_s, u"Perawatan"_s},
                                  {u"retired"_s, u"Pensiun"_s},
                                  {u"lost"_s, u"Hilang"_s}};
    return table;
}

const Options &locationTypes()
{
    static const Options table = {
        {u"office"_s, u"Kantor"_s},          {u"project_site"_s, u"Site proyek"_s},
        {u"client_site"_s, u"Site klien"_s}, {u"warehouse"_s, u"Gudang"_s},
        {u"vendor"_s, u"Vendor"_s},          {u"other"_s, u"Lainnya"_s}};
    return table;
}

QString eventLabel(const QString &kind)
{
    static const Options table = {{u"created"_s, u"Aset dibuat"_s},
                                  {u"updated"_s, u"Data diperbarui"_s},
                                  {u"photo_uploaded"_s, u"Foto diunggah"_s},
                                  {u"assigned"_s, u"Dipinjamkan"_s},
                                  {u"returned"_s, u"Dikembalikan"_s},
                                  {u"delivery_order"_s, u"Surat jalan"_s},
                                  {u"imported"_s, u"Diimpor"_s}};
    const QString label = labelFor(table, kind);
    // labelFor() returns the key itself when the table lacks it. A kind unknown here is thus made
    // readable: "stock_moved" becomes "stock moved".
    return label == kind ? QString(kind).replace(u'_', u' ') : label;
}

QString categoryIcon(const QString &category)
{
    // "other" has no entry and takes the same fallback icon as an unknown category.
    static const Options icons = {
        {u"laptop"_s, u"laptop_mac"_s},      {u"scanner"_s, u"document_scanner"_s},
        {u"printer"_s, u"print"_s},          {u"mobile"_s, u"smartphone"_s},
        {u"vehicle"_s, u"directions_car"_s}, {u"atk"_s, u"edit_note"_s},
        {u"network"_s, u"router"_s},         {u"storage"_s, u"storage"_s},
        {u"equipment"_s, u"handyman"_s},     {u"furniture"_s, u"chair"_s}};
    return labelOr(icons, category, u"inventory_2"_s);
}

bool isHeld(const Json &asset)
{
    // Either sign is enough: an asset whose status is "available" but which names a holder counts
    // as held, and so does an assigned one without a name.
    return textOf(asset, "status") == u"assigned"_s || !textOf(asset, "assigned_to_name").isEmpty();
}

QString assetSubtitle(const Json &asset)
{
    QStringList make;
    // Brand and model form one part, joined by a space, and empty parts vanish at both levels:
    // code "A-1", no brand, model "M2" and category "laptop" give "A-1 · M2 · Laptop".
    for (const char *key : {"brand", "model"})
        if (const QString part = textOf(asset, key); !part.isEmpty())
            make.append(part);
    const QString category = textOf(asset, "category");
    QStringList parts;
    for (const QString &part : {textOf(asset, "asset_code"), make.join(u' '),
                                category.isEmpty() ? QString() : labelFor(categories(), category)})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(u" · "_s);
}

QString assetMeta(const Json &asset)
{
    QStringList parts;
    if (const QString holder = textOf(asset, "assigned_to_name"); !holder.isEmpty())
        parts.append(u"Pemegang: "_s + holder);
    if (const QString place = textOf(asset, "location_name"); !place.isEmpty())
        parts.append(u"Lokasi: "_s + place);
    const Json &stock = core::memberOf(asset, "stock_quantity");
    // Stock is shown for consumables only. A quantity of 0 still appears, since it tells the
    // reader that the stock is used up; only null hides it.
    if (textOf(asset, "tracking_mode") == u"consumable"_s && !stock.is_null())
        parts.append(u"Stok "_s + fmt::s(stock, u"0"_s) + u' ' + textOf(asset, "stock_unit"));
    return parts.join(u" · "_s);
}

QVariantMap assetCard(const Json &asset)
{
    return {{u"id"_s, textOf(asset, "id")},
            {u"name"_s, textOf(asset, "name")},
            {u"code"_s, textOf(asset, "asset_code")},
            {u"subtitle"_s, assetSubtitle(asset)},
            {u"meta"_s, assetMeta(asset)},
            {u"status"_s, textOf(asset, "status")},
            {u"icon"_s, categoryIcon(textOf(asset, "category"))},
            {u"photo"_s, textOf(asset, "photo_url")}};
}

// The keys must match those assetBody() reads, since it copies named keys only: a field added here
// alone would never reach the request. A section title sits just on the field that opens its
// group, so the order of the returned list matters.
std::vector<FF> assetFields(CenterApi &api)
{
    FF name = textField(u"name"_s, u"Nama aset"_s);
    name.required = true;
    name.maxLength = 180;
    name.section = u"Identitas"_s;
    FF code = textField(u"asset_code"_s, u"Kode aset"_s);
    code.hint = u"Otomatis bila kosong"_s;
    code.maxLength = 64;
    FF condition = selectField(u"condition"_s, u"Kondisi"_s, conditions());
    condition.section = u"Status"_s;
    FF bought = textField(u"purchase_date"_s, u"Tanggal beli"_s, FT::Date);
    bought.section = u"Pembelian & audit"_s;
    FF holder = textField(u"assigned_to_name"_s, u"Pemegang"_s);
    holder.section = u"Pemegang & proyek"_s;
    FF notes = textField(u"notes"_s, u"Catatan"_s, FT::Multiline);
    notes.section = u"Lainnya"_s;
    return {name,
            code,
            selectField(u"category"_s, u"Kategori"_s, categories()),
            selectField(u"tracking_mode"_s, u"Mode pelacakan"_s, trackingModes()),
            textField(u"brand"_s, u"Merek"_s),
            textField(u"model"_s, u"Model"_s),
            textField(u"serial_number"_s, u"Nomor seri"_s),
            condition,
            selectField(u"status"_s, u"Status"_s, statuses()),
            locationField(api),
            bought,
            textField(u"purchase_cost"_s, u"Harga beli"_s, FT::Money),
            textField(u"warranty_until"_s, u"Garansi hingga"_s, FT::Date),
            textField(u"next_audit_due_at"_s, u"Audit berikutnya"_s, FT::Date),
            holder,
            textField(u"assigned_to_email"_s, u"Email pemegang"_s, FT::Email),
            textField(u"assigned_to_phone"_s, u"Telepon pemegang"_s, FT::Phone),
            textField(u"project_name"_s, u"Nama proyek"_s),
            textField(u"project_location"_s, u"Lokasi proyek"_s),
            notes};
}

Json assetBody(const Json &values)
{
    // The explicit reference return type avoids copying the Json on each lookup; plain auto
    // deduction would return a copy.
    const auto value = [&values](const char *key) -> const Json & {
        return core::memberOf(values, key);
    };
    Json body = Json::object();
    // The code is the one key left out when empty, matching the form's hint that it is then made
    // automatically. The other optional values are sent as null.
    if (const auto code = fmt::nn(value("asset_code")))
        body["asset_code"] = code->toStdString();
    body["name"] = fmt::s(value("name")).trimmed().toStdString();
    body["category"] = value("category");
    // A null mode falls back to "asset", as in newAssetDefaults(); category, condition and status
    // have no such fallback and are passed on as they come.
    body["tracking_mode"] =
        value("tracking_mode").is_null() ? Json("asset") : value("tracking_mode");
    for (const char *key : {"brand", "model", "serial_number"})
        body[key] = nnJson(value(key));
    body["purchase_date"] = dayOrNull(value("purchase_date"));
    body["purchase_cost"] = costOrNull(value("purchase_cost"));
    body["condition"] = value("condition");
    body["status"] = value("status");
    body["location_id"] = nnJson(value("location_id"));
    for (const char *key : {"assigned_to_name", "assigned_to_email", "assigned_to_phone",
                            "project_name", "project_location"})
        body[key] = nnJson(value(key));
    body["next_audit_due_at"] = dayOrNull(value("next_audit_due_at"));
    body["warranty_until"] = dayOrNull(value("warranty_until"));
    body["notes"] = nnJson(value("notes"));
    return body;
}

Json newAssetDefaults()
{
    // Covers the four required select fields of assetFields(), with keys taken from their option
    // tables.
    return {{"category", "laptop"},
            {"tracking_mode", "asset"},
            {"condition", "good"},
            {"status", "available"}};
}

FF locationField(CenterApi &api, QString key, QString label, QString labelKey)
{
    FF f = center::field(std::move(key), std::move(label), FT::Pick);
    f.hint = u"Pilih lokasi"_s;
    // Clearing is allowed, so the asset form can go back to no location.
    f.onPick = locationPicker(api, true);
    f.labelKey = std::move(labelKey);
    return f;
}

std::shared_ptr<const PickerSpec> locationPicker(CenterApi &api, bool allowClear)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Pilih lokasi"_s;
    spec->allowClear = allowClear;
    // The picker spec is shared and may outlive the api object. The QPointer then reads as null
    // and the search uses the shared instance.
    QPointer<CenterApi> client(&api);
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &center = client ? *client : CenterApi::instance();
        // The whole list is loaded once and then filtered here, so further typing normally costs
        // no request. The local copy stays intact if the cache is reset or refreshed meanwhile.
        const std::vector<Json> records = co_await LocationCache::instance().locations(center);
        co_return locationItems(records, query);
    };
    return spec;
}

std::vector<PickItem> locationItems(const std::vector<Json> &records, const QString &query)
{
    const QString needle = query.toLower();
    std::vector<PickItem> items;
    for (const Json &record : records) {
        // The cache holds inactive locations too, because the locations page lists them. They are
        // dropped here so that they can't be picked; a missing flag counts as active.
        const Json &active = core::memberOf(record, "is_active");
        if (active.is_boolean() && !active.get<bool>())
            continue;
        // A match in either name or code is enough, without regard to case; an empty query lets
        // all active locations through.
        if (!needle.isEmpty() && !textOf(record, "name").toLower().contains(needle) &&
            !textOf(record, "code").toLower().contains(needle))
            continue;
        const QString type = textOf(record, "type");
        PickItem item;
        item.id = textOf(record, "id");
        item.name = textOf(record, "name");
        item.subtitle = textOf(record, "code") + u" · "_s +
                        (type.isEmpty() ? QString() : labelFor(locationTypes(), type));
        // Carries the full record along, so whoever handles the pick can read members beyond the
        // id, name and subtitle.
        item.raw = core::toVariant(record).toMap();
        items.push_back(std::move(item));
    }
    return items;
}

LocationCache &LocationCache::instance()
{
    // One cache serves the whole process, which is how a save on the locations page reaches the
    // pickers of other forms.
    static LocationCache cache;
    return cache;
}

QCoro::Task<std::vector<Json>> LocationCache::locations(CenterApi &api, bool refresh)
{
    if (m_records && !refresh)
        // A copy: the task library moves from a non-const value handed to co_return, which would
        // empty the cache.
        co_return std::vector<Json>(*m_records);
    // Read before the wait, to be compared after it. If the epoch is 3 here and reset() runs
    // meanwhile, it is 4 when the answer lands, and the list isn't stored.
    const quint64 epoch = m_epoch;
    CenterQuery query;
    // Inactive locations are asked for as well, since the page and the pickers share this one list
    // and each treats the flag in its own way.
    query.emplace_back(u"include_inactive"_s, Json("true"));
    std::vector<Json> fresh = co_await api.list(u"/assets/locations"_s, std::move(query));
    // A list asked for by the previous user never fills the next user's cache.
    if (epoch == m_epoch)
        m_records = fresh;
    // The caller gets its list even when the epoch check kept it out of the cache.
    co_return fresh;
}

void LocationCache::reset()
{
    // Both steps are needed: clearing alone would let a request already under way fill the cache
    // again with the old list.
    m_records.reset();
    ++m_epoch;
}

Json jsonOf(const QVariantMap &record)
{
    return core::fromVariant(record);
}

QString assetPath(const QString &id, const QString &suffix)
{
    // Only the id goes through pathSegment(). The suffix is added as it stands, so it must bring
    // its own slash and be ready for use in a path.
    return u"/assets/"_s + core::pathSegment(id) + suffix;
}

std::shared_ptr<const PickerSpec> assetSearchPicker(CenterApi &api, QString title, bool allowClear,
                                                    bool withStatus)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = std::move(title);
    spec->allowClear = allowClear;
    QPointer<CenterApi> client(&api);
    spec->search = [client, withStatus](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &center = client ? *client : CenterApi::instance();
        CenterQuery q;
        q.emplace_back(u"search"_s, Json(query.toStdString()));
        q.emplace_back(u"page"_s, Json(1));
        // One page of at most 30 rows is requested and no further page follows, so a longer result
        // is reached by typing a narrower search.
        q.emplace_back(u"per_page"_s, Json(30));
        const CenterPage page = co_await center.page(u"/assets"_s, std::move(q));
        std::vector<PickItem> items;
        for (const Json &row : page.rows) {
            QString subtitle = textOf(row, "asset_code");
            // The status is added only on request, for pickers where the choice depends on it.
            if (withStatus)
                subtitle += u" · "_s + fmt::statusLabel(textOf(row, "status"));
            items.push_back(PickItem{textOf(row, "id"), textOf(row, "name"), subtitle,
                                     core::toVariant(row).toMap()});
        }
        co_return items;
    };
    return spec;
}

} // namespace velto::center::assets
