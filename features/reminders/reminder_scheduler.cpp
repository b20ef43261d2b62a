#include "features/reminders/reminder_scheduler.h"

#include "core/clock.h"
#include "core/notifications/notifs.h"
#include "core/platform/scheduled_notifications.h"
#include "core/prefs.h"
#include "features/reminders/reminder.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

Q_LOGGING_CATEGORY(lcReminders, "velto.reminders")

using namespace Qt::Literals::StringLiterals;

namespace velto::reminders {
namespace {

const QTimeZone &planningZone()
{
    // Prepared once per process, also when it fell back.
    static const QTimeZone zone = ReminderScheduler::zoneFor(QTimeZone::systemTimeZoneId());
    return zone;
}

QList<int> storedIds()
{
    QList<int> ids;
    const auto list =
        core::Prefs::instance().stringList(QString::fromUtf16(ReminderScheduler::kIdsKey));
    for (const QString &entry : list.value_or(QStringList())) {
        bool ok = false;
        const int id = entry.toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QStringList idTexts(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts;
}

QDateTime nextAfter(const Reminder &reminder, const QDateTime &dueUtc, const QDateTime &now,
                    const QDateTime &nowUtc);

// A time planned for the record at that place of the run's list.
struct Planned
{
    QDateTime at;
    std::size_t record = 0;
};

// The records of the last runs as read, by id: a run reads again only the records that differ
// from the copy read before, since most runs follow one change among many unchanged records.
struct ParsedRecord
{
    core::Json record;
    Reminder reminder;
    // Its due time read once, for the many runs that find it unchanged.
    QDateTime dueUtc;
    quint64 run = 0;
};

struct ParsedCache
{
    QHash<QString, ParsedRecord> byId;
    quint64 run = 0;
};

ParsedCache &parsedCache()
{
    static ParsedCache cache;
    return cache;
}

// The record read, with its due time in UTC; kept for the next runs when it has an id and a due
// time (a record without its due time reads it as now, which must not be kept).
std::pair<Reminder, QDateTime> readRecord(const core::Json &record)
{
    Reminder reminder = Reminder::fromJson(record);
    QDateTime due = reminder.dueUtc();
    return {std::move(reminder), std::move(due)};
}

const ParsedRecord *parsed(const core::Json &record, ParsedRecord &uncached)
{
    ParsedCache &cache = parsedCache();
    const auto idIt = record.find("id");
    const auto dueIt = record.find("due_at");
    if (!record.is_object() || idIt == record.end() || !idIt->is_string() ||
        dueIt == record.end() || !dueIt->is_string()) {
        std::tie(uncached.reminder, uncached.dueUtc) = readRecord(record);
        return &uncached;
    }
    const QString id = QString::fromStdString(idIt->get<std::string>());
    ParsedRecord &entry = cache.byId[id];
    if (entry.run == 0 || entry.record != record) {
        std::tie(entry.reminder, entry.dueUtc) = readRecord(record);
        entry.record = record;
    }
    entry.run = cache.run;
    return &entry;
}

// Forgets the records that the last run no longer had.
void dropUnseen()
{
    ParsedCache &cache = parsedCache();
    for (auto it = cache.byId.begin(); it != cache.byId.end();)
        it = it->run == cache.run ? std::next(it) : cache.byId.erase(it);
}

void runOnce(const std::vector<core::Json> &records)
{
    // The notification service itself is initialised by the program's start-up, which also
    // routes a tap to the payload's route.
    const QTimeZone &zone = planningZone();
    const QDateTime now = core::Clock::instance().now().toLocalTime();

    // Only times and places are gathered and sorted; the few reminders kept are read again
    // after, instead of copying every record's reminder around.
    const QDateTime nowUtc = now.toUTC();
    std::vector<Planned> planned;
    planned.reserve(records.size());
    ++parsedCache().run;
    ParsedRecord uncached;
    // Open reminders whose time has passed: their notification was shown (maybe at this start,
    // for one that fell due while the program was closed) and stays on screen until the
    // reminder is completed or deleted.
    QSet<int> passed;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ParsedRecord *entry = parsed(records[i], uncached);
        if (entry->reminder.done || entry->reminder.deleted)
            continue;
        const QDateTime at = nextAfter(entry->reminder, entry->dueUtc, now, nowUtc);
        if (at.isValid())
            planned.push_back({at, i});
        else
            passed.insert(ReminderScheduler::idFor(entry->reminder.id));
    }
    dropUnseen();
    const auto kept = std::min<std::size_t>(planned.size(), ReminderScheduler::kLimit);
    std::partial_sort(planned.begin(), planned.begin() + static_cast<std::ptrdiff_t>(kept),
                      planned.end(),
                      [](const Planned &a, const Planned &b) { return a.at < b.at; });
    planned.resize(kept);
    std::vector<Reminder> chosen;
    chosen.reserve(kept);
    for (const Planned &p : planned)
        chosen.push_back(parsed(records[p.record], uncached)->reminder);

    auto &prefs = core::Prefs::instance();
    const QString key = QString::fromUtf16(ReminderScheduler::kIdsKey);
    const QList<int> old = storedIds();
    QList<int> fresh;
    for (const Reminder &r : chosen)
        fresh.append(ReminderScheduler::idFor(r.id));
    // Every id about to be scheduled is on record before the first is, so a run that fails
    // half-way leaves nothing that signing out cannot cancel.
    QList<int> onRecord = old;
    for (const int id : std::as_const(fresh)) {
        if (!onRecord.contains(id))
            onRecord.append(id);
    }
    if (onRecord != old)
        prefs.setStringList(key, idTexts(onRecord));

    // One stored write for the whole run, not one a notification.
    auto &scheduler = core::ScheduledNotifications::instance();
    std::vector<core::ScheduledNotifications::Pending> batch;
    batch.reserve(planned.size());
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const Reminder &r = chosen[i];
        const QString title = r.isBill() ? u"Tagihan: "_s + r.title : r.title;
        batch.push_back({fresh[static_cast<qsizetype>(i)], title, ReminderScheduler::bodyFor(r),
                         planned[i].at.toTimeZone(zone), ReminderScheduler::payloadFor(r.id)});
    }
    scheduler.schedule(batch);
    const QSet<int> wanted(fresh.cbegin(), fresh.cend());
    std::vector<int> stale;
    for (const int id : old) {
        if (!wanted.contains(id) && !passed.contains(id))
            stale.push_back(id);
    }
    scheduler.cancel(stale);
    // A passed one stays on record, so that completing or deleting it, or signing out, takes
    // its notification off the screen.
    QList<int> onRecordNow = fresh;
    for (const int id : old) {
        if (passed.contains(id) && !onRecordNow.contains(id))
            onRecordNow.append(id);
    }
    if (onRecordNow != old)
        prefs.setStringList(key, idTexts(onRecordNow));
}

struct RunState
{
    bool running = false;
    std::optional<std::vector<core::Json>> next;
};

RunState &runState()
{
    static RunState state;
    return state;
}

} // namespace

QTimeZone ReminderScheduler::zoneFor(const QByteArray &name)
{
    if (!name.isEmpty() && QTimeZone::isTimeZoneIdAvailable(name))
        return QTimeZone(name);
    return QTimeZone("Asia/Jakarta");
}

int ReminderScheduler::idFor(const QString &reminderId)
{
    return core::Notifs::idFor(u"general:"_s + reminderId);
}

QString ReminderScheduler::payloadFor(const QString &reminderId)
{
    const core::Json payload{{"type", "reminder"},
                             {"route", (u"/reminders?id="_s + reminderId).toStdString()},
                             {"id", reminderId.toStdString()}};
    return QString::fromStdString(payload.dump());
}

QString ReminderScheduler::bodyFor(const Reminder &reminder)
{
    QStringList parts;
    if (reminder.isBill() && reminder.amount)
        parts.append(rupiah(reminder.amount));
    if (reminder.remindBefore > 0)
        parts.append(u"jatuh tempo "_s + dueLabel(reminder.toJson()).toLower());
    if (!reminder.note.isEmpty())
        parts.append(reminder.note);
    if (parts.isEmpty())
        return reminder.isBill() ? u"Saatnya bayar tagihan."_s : u"Waktunya sekarang."_s;
    return parts.join(u" · "_s);
}

QDateTime ReminderScheduler::nextNotification(const Reminder &reminder, const QDateTime &now)
{
    return nextAfter(reminder, reminder.dueUtc(), now, now.toUTC());
}

namespace {

QDateTime nextAfter(const Reminder &reminder, const QDateTime &dueUtc, const QDateTime &now,
                    const QDateTime &nowUtc)
{
    using S = ReminderScheduler;
    const qint64 before = qint64(reminder.remindBefore) * 60;
    // A time still ahead is told in UTC: local-time conversions are costly and only repeats need
    // the local calendar.
    const QDateTime ahead = dueUtc.addSecs(-before);
    if (ahead > nowUtc)
        return ahead;
    if (reminder.repeat == u"none"_s)
        return {};
    QDateTime due = reminder.due();
    QDateTime at = due.addSecs(-before);
    int steps = 0;
    // Daily and weekly steps are whole calendar days: the long way back is skipped in one go,
    // landing just short of now, and counted as the steps it stands for.
    const int span = reminder.repeat == u"daily"_s ? 1 : reminder.repeat == u"weekly"_s ? 7 : 0;
    if (span > 0) {
        const qint64 behind = at.date().daysTo(now.date()) / span - 1;
        if (behind > 0) {
            if (behind >= S::kMaxAdvances)
                return {};
            const QDateTime skipped = advanceDue(due, reminder.repeat);
            const QDate day = skipped.date().addDays((behind - 1) * span);
            due = skipped.timeSpec() == Qt::TimeZone
                      ? QDateTime(day, skipped.time(), skipped.timeZone())
                      : QDateTime(day, skipped.time());
            steps = static_cast<int>(behind);
            at = due.addSecs(-before);
        }
    }
    while (at.toUTC() <= nowUtc) {
        if (steps >= S::kMaxAdvances)
            return {};
        due = advanceDue(due, reminder.repeat);
        at = due.addSecs(-before);
        ++steps;
    }
    return at;
}

} // namespace

QCoro::Task<> ReminderScheduler::syncAll(std::vector<core::Json> reminders)
{
    RunState &state = runState();
    if (state.running) {
        state.next = std::move(reminders);
        co_return;
    }
    state.running = true;
    std::optional<std::vector<core::Json>> batch = std::move(reminders);
    while (batch) {
        try {
            runOnce(*batch);
        } catch (const std::exception &e) {
            qCWarning(lcReminders).noquote()
                << u"[reminders] gagal menjadwalkan notifikasi: "_s + QString::fromUtf8(e.what());
        }
        batch = std::exchange(state.next, std::nullopt);
    }
    state.running = false;
    co_return;
}

QCoro::Task<> ReminderScheduler::cancelAll()
{
    const QString key = QString::fromUtf16(kIdsKey);
    const QStringList ids = core::Prefs::instance().stringList(key).value_or(QStringList());
    for (const QString &entry : ids) {
        bool ok = false;
        const int id = entry.toInt(&ok);
        if (ok)
            core::ScheduledNotifications::instance().cancel(id);
    }
    core::Prefs::instance().remove(key);
    // The signed-out user's records go with their notifications.
    parsedCache().byId.clear();
    co_return;
}

} // namespace velto::reminders
