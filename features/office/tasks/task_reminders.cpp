/*
 * Turns a list of tasks into the notifications the system scheduler holds. sync() passes the list
 * to runSync(), which keeps the open personal tasks whose reminder lies ahead, schedules the
 * earliest of them and cancels what the previous run had scheduled and this one did not. The runs
 * are linked by the id list kept in the preferences under kIdsKey, and by idFor(), which both
 * scheduling and cancelling use. Reminder times are placed in one zone that stays fixed for the
 * process.
 */
#include "features/office/tasks/task_reminders.h"

#include "core/clock.h"
#include "core/json_text.h"
#include "core/notifications/notifs.h"
#include "core/platform/scheduled_notifications.h"
#include "core/prefs.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QSet>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcOffice)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// A member as text; null and missing read as "".
QString text(const Json &task, const char *key)
{
    const Json &value = core::memberOf(task, key);
    return value.is_null() ? QString() : core::textOf(value);
}

const QTimeZone &localZone()
{
    // Once per process, also when it fell back.
    static const QTimeZone zone = TaskReminders::zoneFor(QTimeZone::systemTimeZoneId());
    return zone;
}

// The reminder time in the local zone: an offset or "Z" is converted, a bare time is local.
std::optional<QDateTime> remindAt(const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    // A text without an offset keeps its clock digits and only gets the zone; one with an offset
    // keeps its instant. With Asia/Jakarta, 09:00 stays 09:00 and 02:00Z becomes 09:00.
    if (at.timeSpec() == Qt::LocalTime)
        at = QDateTime(at.date(), at.time(), localZone());
    else
        at = at.toTimeZone(localZone());
    return at;
}

// Runs from start to end without waiting, so two syncs never interleave and the last call's
// list is what stays pending.
void runSync(std::vector<Json> tasks)
{
    const QDateTime now = core::Clock::instance().now().toTimeZone(localZone());
    struct Candidate
    {
        QDateTime at;
        Json task;
    };
    std::vector<Candidate> candidates;
    for (Json &task : tasks) {
        if (text(task, "source") != u"personal"_s || text(task, "status") != u"open"_s)
            continue;
        const auto at = remindAt(text(task, "remind_at"));
        // A reminder due right now counts as past. The task is moved only here, after its members
        // were read.
        if (at && *at > now)
            candidates.push_back({*at, std::move(task)});
    }
    // Sorted so that the cut at kLimit drops the latest ones: of 50 candidates the first 40 stay.
    // Equal times keep the order of the list.
    std::ranges::stable_sort(candidates, {}, &Candidate::at);

    auto &prefs = core::Prefs::instance();
    const QString key = QString::fromUtf16(TaskReminders::kIdsKey);
    QSet<int> old;
    for (const QString &entry : prefs.stringList(key).value_or(QStringList())) {
        bool ok = false;
        const int id = entry.toInt(&ok);
        if (ok)
            old.insert(id);
    }
    auto &scheduler = core::ScheduledNotifications::instance();
    QStringList stored;
    QSet<int> fresh;
    const auto count = std::min<std::size_t>(candidates.size(), TaskReminders::kLimit);
    for (std::size_t i = 0; i < count; ++i) {
        const Json &task = candidates[i].task;
        const QString id = text(task, "id");
        const int notification = TaskReminders::idFor(id);
        fresh.insert(notification);
        stored.append(QString::number(notification));
        const Json payload{{"type", "reminder"},
                           {"route", (u"/office/tasks?id="_s + id).toStdString()},
                           {"id", id.toStdString()}};
        scheduler.schedule({notification, text(task, "title"), TaskReminders::bodyFor(task),
                            candidates[i].at, QString::fromStdString(payload.dump())});
    }
    // Ids in both sets were just scheduled again and must survive. With old {1, 2} and fresh {2,
    // 3}, only 1 is cancelled.
    for (const int id : std::as_const(old)) {
        if (!fresh.contains(id))
            scheduler.cancel(id);
    }
    // Written last, so an exception on the way leaves the previous ids stored and the next sync
    // can still cancel them.
    prefs.setStringList(key, stored);
}

} // namespace

QTimeZone TaskReminders::zoneFor(const QByteArray &name)
{
    if (!name.isEmpty() && QTimeZone::isTimeZoneIdAvailable(name))
        return QTimeZone(name);
    return QTimeZone("Asia/Jakarta");
}

QString TaskReminders::bodyFor(const Json &task)
{
    QStringList parts;
    // A due time without a due date is left out.
    if (!core::memberOf(task, "due_date").is_null()) {
        QString due = u"Tenggat "_s + text(task, "due_date");
        if (!core::memberOf(task, "due_time").is_null())
            due += u" "_s + text(task, "due_time");
        parts.append(due);
    }
    const Json &total = core::memberOf(task, "checklist_total");
    if (total.is_number() && total.get<double>() > 0)
        parts.append(u"Checklist "_s + text(task, "checklist_done") + u"/"_s +
                     text(task, "checklist_total"));
    return parts.isEmpty() ? u"Pengingat tugas"_s : parts.join(u" · "_s);
}

// The prefix keeps task ids apart from other texts given to Notifs::idFor(). Changing it would
// leave cancel() unable to find reminders that are already pending.
int TaskReminders::idFor(const QString &taskId)
{
    return core::Notifs::idFor(u"office-task:"_s + taskId);
}

void TaskReminders::cancel(const QString &taskId)
{
    try {
        core::ScheduledNotifications::instance().cancel(idFor(taskId));
    } catch (const std::exception &e) {
        qCDebug(lcOffice) << "cancel reminder:" << e.what();
    }
}

QCoro::Task<> TaskReminders::sync(std::vector<Json> tasks)
{
    try {
        runSync(std::move(tasks));
    } catch (const std::exception &e) {
        qCWarning(lcOffice).noquote() << "[office] gagal menjadwalkan pengingat tugas:" << e.what();
    }
    co_return;
}

} // namespace velto::office
