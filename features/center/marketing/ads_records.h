#pragma once

#include "core/json.h"
#include "features/center/core/center_labels.h"
#include "features/center/form/form_field.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
}

// The ads metric entries: the platforms, the entry form and body, and what rows, the detail
// sheet and the summary show.
namespace velto::center::marketing {

[[nodiscard]] const Options &adsPlatformOptions();
// "—" for no value, else the value with two decimals and the suffix.
[[nodiscard]] QString ratio(std::optional<double> value, const QString &suffix);

// The ten fields of an entry; the campaign is picked without "Kosongkan".
[[nodiscard]] std::vector<FF> adsFields(CenterApi &api);
[[nodiscard]] core::Json adsBody(const core::Json &values);
// A new entry's start: Instagram over the last seven days.
[[nodiscard]] core::Json adsInitial(const QDate &today);

// An entry as a list row: {id, color, title, subtitle, meta, roas}.
[[nodiscard]] QVariantMap adsRow(const core::Json &entry);
// An entry in the detail sheet: {title, subtitle, rows: [{label, value}]}.
[[nodiscard]] QVariantMap adsSheet(const core::Json &entry);
// An entry collected in the batch page: {color, title, subtitle}.
[[nodiscard]] QVariantMap batchRow(const core::Json &entry);

// The summary's four tiles, with the overall ROAS worked out here from the sums.
[[nodiscard]] QVariantList summaryTiles(const std::vector<core::Json> &items);
// The summary's lines for a grouping other than months: [{name, line, roas}].
[[nodiscard]] QVariantList summaryLines(const std::vector<core::Json> &items,
                                        const QString &groupBy);

} // namespace velto::center::marketing
