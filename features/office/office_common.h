#pragma once

#include <QColor>
#include <QDate>
#include <QString>

#include <optional>

// The day, label and colour rules the office task and timesheet screens share.
namespace velto::office {

// The colour of a task priority: urgent in the error colour, high in brand orange, low muted,
// anything else in the info colour.
[[nodiscard]] QColor priorityColor(const QString &priority);
// "Setiap hari" for "daily" and so on; "Tidak berulang" for anything unknown.
[[nodiscard]] QString recurrenceLabel(const QString &recurrence);
// "Mendesak", "Tinggi", "Rendah", else "Sedang".
[[nodiscard]] QString priorityLabel(const QString &priority);

// The calendar day a text beginning with "yyyy-MM-dd" names (out-of-range parts roll over as the
// calendar does); nothing for any other text.
[[nodiscard]] std::optional<QDate> parseDay(const QString &text);
[[nodiscard]] QString dayKey(const QDate &date);
// A day as "EEEE, d MMMM yyyy" in Indonesian; "—" when it does not parse.
[[nodiscard]] QString longDay(const QString &text);
// When a task is due, counted in calendar days from today: "Hari ini 14:00", "Besok",
// "Kemarin", "Terlambat 3 hari", a weekday name within the week, else "Sen, 3 Mar".
[[nodiscard]] QString dueLabel(const std::optional<QString> &day,
                               const std::optional<QString> &time, const QDate &today);
// dueLabel against today's date on the program's clock.
[[nodiscard]] QString dueLabel(const std::optional<QString> &day,
                               const std::optional<QString> &time);

} // namespace velto::office
