#pragma once

#include "core/json.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace velto::reminders {

// A category of reminders or bills: its label, its icon and its accent (light and dark).
struct ReminderCategory
{
    QString label;
    QString glyph;
    QColor light;
    QColor dark;
};

// Whether the record is a bill.
[[nodiscard]] bool isBill(const core::Json &reminder);
// The due time in local time; the current time when "due_at" does not parse.
[[nodiscard]] QDateTime dueOf(const core::Json &reminder);
// The record's amount, when it has a number there.
[[nodiscard]] std::optional<double> amountOf(const core::Json &reminder);
// The next occurrence of a repeating reminder after time (local calendar fields, seconds
// dropped); time itself for "none" or an unknown repeat.
[[nodiscard]] QDateTime advanceDue(const QDateTime &time, const QString &repeat);
// The Indonesian due text ("Hari ini 09.00", "Terlambat 2 hari", ...).
[[nodiscard]] QString dueLabel(const core::Json &reminder);
// "Rp 1.000": rounded to whole rupiah, dots between thousands; empty for none.
[[nodiscard]] QString rupiah(std::optional<double> amount);
// The reminder's category among the bill or reminder categories, matched by label.
[[nodiscard]] ReminderCategory categoryOf(const core::Json &reminder);

// The reminders of the store that are not done, sorted by due time (text order of "due_at").
[[nodiscard]] std::vector<core::Json> openReminders();
// Records a completion: a one-off reminder becomes done, a repeating one moves to its next due
// time. Stored and synced at once; returns when the record is stored.
void markDone(const core::Json &reminder);

} // namespace velto::reminders
