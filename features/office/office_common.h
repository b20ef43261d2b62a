#pragma once

#include "core/json.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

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

// --- Requests: kinds, statuses and the texts every request screen shows.

// The look of one request kind: its label, its icon's glyph name and its palette role.
struct KindStyle
{
    QString label;
    QString icon;
    QString tone;
};

// The nine kinds in the order the kind chooser offers them.
[[nodiscard]] std::vector<std::pair<QString, KindStyle>> kindStyles();
// The kind's style; "Pengajuan" with the assignment icon in the info role for any other kind.
[[nodiscard]] KindStyle kindStyle(const QString &kind);
// "Menunggu atasan" / "Menunggu HR" while pending, "Disetujui", "Ditolak", "Dibatalkan", else
// the status text itself.
[[nodiscard]] QString requestStatusLabel(const core::Json &request);
// The palette role of a status: "ok", "bad", "muted", else "warn".
[[nodiscard]] QString requestStatusTone(const QString &status);
// Dates, payslip periods, hours and days of a request joined with " · ".
[[nodiscard]] QString requestSummary(const core::Json &request);

// A payslip month "yyyy-MM" (trimmed) as its first day; nothing for any other text.
[[nodiscard]] std::optional<QDate> parsePeriod(const QString &text);
// The period key of the date's month: "2026-03".
[[nodiscard]] QString periodKey(const QDate &date);
// "Maret 2025" for "2025-03"; any other text unchanged.
[[nodiscard]] QString periodLabel(const QString &text);
// "Januari 2025 – Maret 2025", or the first month alone; empty when from is no period.
[[nodiscard]] QString periodRangeLabel(const std::optional<QString> &from,
                                       const std::optional<QString> &to);
// Days with a comma decimal when not whole: "2 hari", "1,5 hari".
[[nodiscard]] QString daysLabel(std::optional<double> days);
// A JSON number as a double; nothing for anything else.
[[nodiscard]] std::optional<double> numberOf(const core::Json &value);
// A number from the server as a whole count, cut towards zero. A value no 64-bit integer holds
// is held at a bound far inside that range (sums of two stay exact), and one that is no finite
// number counts 0: converting either straight to an integer is undefined.
[[nodiscard]] qint64 wholeOf(double value);
// wholeOf() held within int, for counts shown on badges and tabs.
[[nodiscard]] int countOf(double value);
// A whole number written out in full, however large: "12", "100000000000000000000".
[[nodiscard]] QString wholeText(double value);

// One step of a request's approval: its label and state (2 done, 1 in progress, -1 refused,
// 0 not yet).
struct RequestStep
{
    QString label;
    int state = 0;
};
// "Diajukan", "Atasan" (when the request has a supervisor), "HR", "Selesai".
[[nodiscard]] std::vector<RequestStep> requestSteps(const core::Json &request);
// "Tahap: Diajukan selesai, Atasan sedang diproses, ..."
[[nodiscard]] QString requestStepsLabel(const std::vector<RequestStep> &steps);

} // namespace velto::office
