#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QTimeZone>

#include <vector>

namespace velto::office {

// Keeps, on this computer, exactly the upcoming reminders of the user's open personal tasks
// pending as scheduled notifications; a reminder's tap opens its task.
class TaskReminders final
{
public:
    TaskReminders() = delete;

    // The most reminders pending at once: the earliest ones.
    static constexpr int kLimit = 40;
    // The ids the last sync scheduled, as decimal texts.
    static constexpr char16_t kIdsKey[] = u"office:task_reminder_ids";

    // Makes the pending reminders match tasks; the last call's list wins. Never throws; a
    // failure is logged.
    static QCoro::Task<> sync(std::vector<core::Json> tasks);
    // Cancels the task's pending reminder; failures are ignored.
    static void cancel(const QString &taskId);
    [[nodiscard]] static int idFor(const QString &taskId);

    // The zone reminder times are placed in: the named zone, or "Asia/Jakarta" when the name
    // is empty or unknown to the time-zone database.
    [[nodiscard]] static QTimeZone zoneFor(const QByteArray &name);
    // The body under a reminder's title.
    [[nodiscard]] static QString bodyFor(const core::Json &task);
};

} // namespace velto::office
