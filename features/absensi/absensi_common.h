#pragma once

#include "core/json.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace velto::absensi {

// The label of an attendance status code ("hadir" → "Hadir"); "Belum absen" for anything else.
[[nodiscard]] QString absLabel(const core::Json &status);
// The palette role of a status code: "ok", "warn", "info", "bad" or "faint".
[[nodiscard]] QString absTone(const core::Json &status);
// Up to two upper-case initials; "?" for null.
[[nodiscard]] QString initials(const core::Json &name);
// A date or date-time text in Indonesian with a date pattern ("d MMM yyyy"; "EEEE" and "EEE"
// name the weekday); "—" when it does not read as a date. A UTC time stays in UTC.
[[nodiscard]] QString niceDate(const core::Json &value,
                               const QString &pattern = QStringLiteral("d MMM yyyy"));
// The day as "yyyy-MM-dd".
[[nodiscard]] QString ymd(const QDate &date);
// The calendar day of a "yyyy-MM-dd" or date-time text, if it reads as one.
[[nodiscard]] std::optional<QDate> dayOf(const core::Json &value);
// Indonesian text of date under a pattern with weekday letters as above.
[[nodiscard]] QString formatDay(const QDate &date, const QString &pattern);

// What a record row shows: day, month, title, inTime, outTime, timesLabel, remark, label, tone,
// badges (the exception chips). title: the caller's, or the weekday name of the day.
[[nodiscard]] QVariantMap tileOf(const core::Json &record, const std::optional<QString> &title,
                                 const QDate &today);

// A reporting period: both ends are calendar days, the end included.
struct DateRange
{
    QDate start;
    QDate end;
    friend bool operator==(const DateRange &, const DateRange &) = default;
};
// The period presets on a day, in the order offered.
[[nodiscard]] std::vector<std::pair<QString, DateRange>> rangePresets(const QDate &today);
// "1 Mei 2024", or "1 Mei 2024 – 31 Mei 2024".
[[nodiscard]] QString rangeLabel(const DateRange &range);

// Texts of the employee profile: trimmed, and "—" for an empty text, "-" or "0000-00-00".
[[nodiscard]] QString profileValue(const core::Json &map, const char *key);

// A JSON value as text ("" for null and absent), numbers without a trailing ".0".
[[nodiscard]] QString textOf(const core::Json &value);

} // namespace velto::absensi
