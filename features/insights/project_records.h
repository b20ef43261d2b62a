#pragma once

#include "core/json.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// How the project dashboards read and show their figures.
namespace velto::insights {

// Minutes as hours: "1,5 j"; none counts as 0.
[[nodiscard]] QString hoursLabel(std::optional<double> minutes);
// The range of a week as one line: "3–9 Mar 2025", "28 Apr – 4 Mei 2025", ...
[[nodiscard]] QString weekRangeLabel(const QString &from, const QString &to);
// The local day a text begins with ("yyyy-MM-dd..."); nothing otherwise.
[[nodiscard]] std::optional<QDate> parseDay(const QString &text);
// The share of the budget used, as a fraction. The server's "pct_used" is a percentage.
[[nodiscard]] std::optional<double> budgetShare(const core::Json &budget);
// One project of the list: {id, title, subtitle, meta, status, overdue}.
[[nodiscard]] QVariantMap projectTile(const core::Json &row);
// The tile of one risk: {id, title, line, statusLabel, statusTone, severityTone, closed}.
[[nodiscard]] QVariantMap riskTile(const core::Json &risk);
[[nodiscard]] QString riskStatusLabel(const QString &status);
// The stacked attendance columns of a week, scaled to the team (or the fullest day) over
// height pixels: [{count, weekday, tooltip, empty, segments: [{tone, height}]}], the segments
// top to bottom (alpha, leave, late, present).
[[nodiscard]] QVariantList attendanceColumns(const core::Json &days, qint64 teamSize,
                                             double height);
// The booked hours of a week, one column per day scaled to the fullest day over height pixels:
// [{hours ("7,5 j", empty for none), weekday, spoken, empty, height}].
[[nodiscard]] QVariantList minutesColumns(const core::Json &days, double height);

} // namespace velto::insights
