#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <vector>

namespace velto::reminders {

class Reminder;

// Keeps the scheduled notifications in line with the reminders: the next notification time of
// every open reminder in the device's zone, the nearest ones scheduled, the ones no longer
// wanted cancelled. What it scheduled is remembered under "reminders:scheduled_ids".
class ReminderScheduler final
{
public:
    static constexpr int kLimit = 60;
    static constexpr int kMaxAdvances = 400;
    static constexpr char16_t kIdsKey[] = u"reminders:scheduled_ids";

    // Plans the notifications of these records. Runs one at a time: a call while a run is under
    // way is run after it, with the latest records. Never fails; a failure is logged.
    static QCoro::Task<> syncAll(std::vector<core::Json> reminders);
    // Cancels every notification whose id is listed under "reminders:scheduled_ids" (entries
    // that are not integers skipped), in stored order, then removes that preference.
    static QCoro::Task<> cancelAll();

    // The notification text of a reminder.
    [[nodiscard]] static QString bodyFor(const Reminder &reminder);
    // The notification id of a reminder.
    [[nodiscard]] static int idFor(const QString &reminderId);
    // The JSON text the notification carries: {"type", "route", "id"}.
    [[nodiscard]] static QString payloadFor(const QString &reminderId);
    // The next time to notify after now, or an invalid time when there is none (a past one-off
    // reminder, or a repeat more than kMaxAdvances occurrences behind).
    [[nodiscard]] static QDateTime nextNotification(const Reminder &reminder, const QDateTime &now);
    // The zone notifications are planned in: the named zone, or "Asia/Jakarta" when the database
    // does not know it.
    [[nodiscard]] static QTimeZone zoneFor(const QByteArray &name);
};

} // namespace velto::reminders
