#pragma once

#include "core/json.h"
#include "features/center/core/center_labels.h"
#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

// What every asset screen shares: the option tables, how an asset reads in a row, the asset form
// with the body it sends, and the location field with its picker over the location cache.
namespace velto::center::assets {

// A member's text ("" when missing or empty).
[[nodiscard]] QString textOf(const core::Json &record, const char *key);
// The trimmed text of a value as JSON, null when it is blank or missing.
[[nodiscard]] core::Json nnJson(const core::Json &value);

[[nodiscard]] const Options &categories();
[[nodiscard]] const Options &trackingModes();
[[nodiscard]] const Options &conditions();
[[nodiscard]] const Options &statuses();
[[nodiscard]] const Options &locationTypes();

// The label of an event kind; an unknown kind with "_" read as blanks.
[[nodiscard]] QString eventLabel(const QString &kind);
// The icon name of a category; "inventory_2" for any other or none.
[[nodiscard]] QString categoryIcon(const QString &category);

// Held: "status" is "assigned" or someone is named as holder.
[[nodiscard]] bool isHeld(const core::Json &asset);
// "AST-1 · Merek X1 · Laptop", the empty parts left out.
[[nodiscard]] QString assetSubtitle(const core::Json &asset);
// "Pemegang: …", "Lokasi: …" and the stock of a consumable, joined by " · ".
[[nodiscard]] QString assetMeta(const core::Json &asset);
// What a view needs to draw an asset row or header: {id, name, code, subtitle, meta, status,
// icon, photo (stored-file path or "")}.
[[nodiscard]] QVariantMap assetCard(const core::Json &asset);

// The 20 fields of the asset form, in order.
[[nodiscard]] std::vector<FF> assetFields(CenterApi &api);
// The body of a create or update, keys in the order the server documents.
[[nodiscard]] core::Json assetBody(const core::Json &values);
// What a new asset starts with when nothing is given.
[[nodiscard]] core::Json newAssetDefaults();

// A pick field over the locations (clearing allowed).
[[nodiscard]] FF locationField(CenterApi &api, QString key = QStringLiteral("location_id"),
                               QString label = QStringLiteral("Lokasi"),
                               QString labelKey = QStringLiteral("location_name"));
// The picker "Pilih lokasi" over the location cache.
[[nodiscard]] std::shared_ptr<const PickerSpec> locationPicker(CenterApi &api, bool allowClear);
// A picker over the asset master (the first 30 that match the typed text); each row's second line
// is the asset code, with its status when withStatus, and the row carries the whole record.
[[nodiscard]] std::shared_ptr<const PickerSpec> assetSearchPicker(CenterApi &api, QString title,
                                                                  bool allowClear, bool withStatus);
// The picker rows for a query: active locations whose name or code holds it, in server order.
[[nodiscard]] std::vector<PickItem> locationItems(const std::vector<core::Json> &records,
                                                  const QString &query);

// The process-wide list of asset locations: fetched once (inactive ones included), filtered on
// the device for every query, and dropped with the user's session.
class LocationCache final
{
public:
    static LocationCache &instance();
    // The cached list, or a fresh one when there is none yet or refresh is asked.
    QCoro::Task<std::vector<core::Json>> locations(CenterApi &api, bool refresh = false);
    void reset();
    [[nodiscard]] bool filled() const { return m_records.has_value(); }

private:
    std::optional<std::vector<core::Json>> m_records;
    quint64 m_epoch = 0;
};

// A record the view handed back (a map of a row) as JSON again.
[[nodiscard]] core::Json jsonOf(const QVariantMap &record);

// "/assets/<id>" with the id as one encoded segment, and a further suffix ("/events").
[[nodiscard]] QString assetPath(const QString &id, const QString &suffix = {});

} // namespace velto::center::assets
