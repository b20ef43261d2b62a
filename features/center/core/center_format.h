#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>

#include <optional>

// How every Center screen shows status keys, amounts, days, durations, names and colour codes,
// so that the same value reads the same everywhere.
namespace velto::center::fmt {

// The Indonesian label of a status key; "—" for none; an unknown key with "_" read as blanks.
[[nodiscard]] QString statusLabel(const QString &key);
// The colour group of a status key: "ok", "warn", "bad", "muted" or "info" (anything else).
[[nodiscard]] QString statusGroup(const QString &key);
// The group's colour in the palette in force.
[[nodiscard]] QColor statusColor(const QString &key);

// A date-time as "EEE, d MMM yyyy · HH:mm" in local time; "—" for none.
[[nodiscard]] QString fmtDateTime(const QString &value);
// A calendar day as "d MMM yyyy" without a time-zone shift for bare dates and midnights.
[[nodiscard]] QString fmtDay(const QString &value);

// The text form of a value, or fallback when it is missing or empty (not trimmed).
[[nodiscard]] QString s(const core::Json &value, const QString &fallback = {});
// Whether a notice or alert is still unread: its "is_read" is anything but true.
[[nodiscard]] bool isUnread(const core::Json &record);
// The trimmed text form, or nothing when it is blank or missing.
[[nodiscard]] std::optional<QString> nn(const core::Json &value);

// "#,##0" with "." grouping; nothing counts 0.
[[nodiscard]] QString numFmt(std::optional<double> n);
// "Rp" + numFmt.
[[nodiscard]] QString idr(std::optional<double> n);
// "Rp1.5 jt", "Rp2.0 M", "Rp13 rb", else idr.
[[nodiscard]] QString compactIdr(std::optional<double> n);
// idr for no currency or IDR; else "USD 1.234,5".
[[nodiscard]] QString money(std::optional<double> amount, const std::optional<QString> &currency);
// "1 j 2 m" or "5 m".
[[nodiscard]] QString duration(std::optional<double> seconds);
// Up to two initials, "?" for none.
[[nodiscard]] QString initialsOf(const QString &name);
// "#abc", "abcdef" as an opaque colour; fallback for anything else.
[[nodiscard]] QColor hexColor(const QString &code, const QColor &fallback);
// Near black on light backgrounds, white on dark ones.
[[nodiscard]] QColor onColor(const QColor &background);

// A named colour of the palette in force ("ok", "info", "accentCenter", ...), the call-to-action
// accent ("accent") or the rose accent ("rose"); info for an unknown name.
[[nodiscard]] QColor tone(const QString &name);

// value rounded at decimals digits (nearest, exact ties away from zero, judged on the exact
// binary value), "." as decimal point, no grouping: fixed(2.675, 2) is "2.67", fixed(0.125, 2)
// is "0.13".
[[nodiscard]] QString fixed(double value, int decimals);
// A JSON number as a double; nothing for anything else.
[[nodiscard]] std::optional<double> number(const core::Json &value);

} // namespace velto::center::fmt
