#pragma once

#include "core/json.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The week, hour and status rules every timesheet screen shares.
namespace velto::office {

// The Monday of the date's week.
[[nodiscard]] QDate mondayOf(const QDate &date);
// The ISO 8601 week number of the date's week.
[[nodiscard]] int isoWeek(const QDate &date);
// Two "yyyy-MM-dd" texts as one Indonesian range: "2–8 Jun 2025", "30 Jun – 6 Jul 2025",
// "29 Des 2025 – 4 Jan 2026"; "—" when from is not a day.
[[nodiscard]] QString rangeLabel(const QString &from, const QString &to);
// "EEE, d MMM" in Indonesian; "—" when the text is not a day.
[[nodiscard]] QString shortDay(const QString &text);
// Whole minutes as "1 j 30 m", "45 m", "2 j", "0 j"; compact: "1:30", "2", "–".
[[nodiscard]] QString minutesLabel(std::optional<double> minutes, bool compact = false);
// Minutes as hours with at most one decimal, Indonesian digits: 90 "1,5", 60000 "1.000".
[[nodiscard]] QString hoursDecimal(std::optional<double> minutes);
// Seconds as hours, minutes and seconds: 3661 "01:01:01".
[[nodiscard]] QString clockText(qint64 seconds);
// The label of a week status: "Diajukan", "Disetujui", "Perlu revisi", else "Draf".
[[nodiscard]] QString weekStatusLabel(const QString &status);
// The palette role of a week status: "warn", "ok", "bad", else "muted".
[[nodiscard]] QString weekStatusTone(const QString &status);

// The entries of a week answer as list rows, latest day first: {type "empty"}, or day headers
// {type "header", title, total} each followed by its entries {type "entry", icon, tone, title,
// subtitle, meta, trailing, entry (the entry as JSON text)}.
[[nodiscard]] QVariantList entryRows(const core::Json &week);
// The week grid of a week answer: {days [{key, weekday, day, today, future}], rows [{title,
// subtitle, cells [{text, label, shade}], total, project_id, project_name, task_id, task_title}],
// totals [{text, over}], total, empty}. Day keys come from "days" (else the week of
// fallbackMonday).
[[nodiscard]] QVariantMap weekGrid(const core::Json &week, const QDate &fallbackMonday,
                                   const QDateTime &now);
// Readers of a server map's members, loose about types as the server is.
namespace ts {
// The member as text (center::fmt::s), or fallback.
[[nodiscard]] QString text(const core::Json &map, const char *key, const QString &fallback = {});
// The member as trimmed text, nothing when blank or missing (center::fmt::nn).
[[nodiscard]] std::optional<QString> nn(const core::Json &map, const char *key);
// The member as a number; nothing for anything else.
[[nodiscard]] std::optional<double> number(const core::Json &map, const char *key);
// The member truncated to a whole number; 0 when it is not a number.
[[nodiscard]] qint64 whole(const core::Json &map, const char *key);
} // namespace ts

// The seven day keys of a week answer when it lists exactly seven, else those from monday on.
[[nodiscard]] QStringList weekDays(const core::Json &week, const QDate &monday);

} // namespace velto::office
