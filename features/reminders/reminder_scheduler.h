#pragma once

#include <QCoroTask>

namespace velto::reminders {

// Keeps the system's scheduled notifications in line with the reminders. For now what the end
// of a session needs: removing every notification it scheduled.
class ReminderScheduler final
{
public:
    // Cancels every notification whose id is listed under "reminders:scheduled_ids" (entries
    // that are not integers skipped), in stored order, then removes that preference.
    static QCoro::Task<> cancelAll();
};

} // namespace velto::reminders
