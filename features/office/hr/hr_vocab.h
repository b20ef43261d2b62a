#pragma once

#include "core/json.h"
#include "features/office/office_common.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The request vocabulary the leave and HR screens share: kinds, statuses and day figures.
namespace velto::office::hr {

// The request kinds, statuses and summaries every request screen shares.
using office::daysLabel;
using office::KindStyle;
using office::kindStyle;
using office::requestStatusLabel;
using office::requestStatusTone;
using office::requestSummary;

// The nine request kinds in their order.
[[nodiscard]] const QStringList &kindKeys();
// A day figure as a plain number with a comma: "3", "2,5".
[[nodiscard]] QString dayNumber(double days);
// A request as a row of another person's list: {id, icon, tone, title, subtitle, meta,
// statusLabel, statusTone}.
[[nodiscard]] QVariantMap requestTile(const core::Json &request);

// A day figure typed into a form, comma or point as the decimal sign. Nothing when the text is
// not a number; blank text is nothing too (callers decide what blank means).
[[nodiscard]] std::optional<double> parseDays(const QString &text);

} // namespace velto::office::hr
