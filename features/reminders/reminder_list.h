#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace velto::reminders {

// The reminders list's content: the non-empty urgency sections ("Terlambat", "Hari ini",
// "7 hari ke depan", "Nanti") in that order, each {title, danger, count, tiles}; the reminders
// keep the order given.
[[nodiscard]] QVariantList groupedSections(const std::vector<core::Json> &reminders,
                                           const QDateTime &now);
// One section of the given reminders, or nothing when there are none.
[[nodiscard]] QVariantList section(const QString &title, const std::vector<core::Json> &reminders,
                                   bool danger, const QDateTime &now);
// What a row shows of a reminder: title, status text, repeat, amount, category badge and the
// done control's texts.
[[nodiscard]] QVariantMap reminderTile(const core::Json &reminder, const QDateTime &now);
// The bills summary over the open reminders shown: this month's unpaid total and count, and the
// overdue, today and 7-day figures.
[[nodiscard]] QVariantMap billsSummary(const std::vector<core::Json> &open, const QDateTime &now);
// The toast after marking a reminder done.
[[nodiscard]] QString doneToast(const core::Json &reminder);

} // namespace velto::reminders
