/*
 * Checks how a list of tasks is turned into scheduled reminders and how these survive a restart.
 * sync() takes the current tasks, schedules the reminders that qualify, cancels what is no longer
 * wanted and stores the ids it scheduled; the scheduler then shows a reminder when the test clock
 * reaches its time. The facility, the preferences and the clock are shared between these steps, so
 * a second scheduler built on them stands for the next program start.
 */
#include "core/notifications/notifs.h"
#include "core/platform/local_notifications.h"
#include "core/platform/scheduled_notifications.h"
#include "features/office/tasks/task_reminders.h"
#include "tests/support/test_env.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::FakeLocalNotifications;
using velto::core::Json;
using velto::core::ScheduledNotifications;
using velto::office::TaskReminders;

namespace {

// Registers a started scheduler before each test. It is held by pointer so that a test can destroy
// it midway, as closing the program would.
class TaskRemindersTest : public velto::test::EnvTest
{
protected:
    TaskRemindersTest()
    {
        velto::core::LocalNotifications::setInstance(&facility);
        ScheduledNotifications::setInstance(scheduler.get());
        scheduler->start();
    }
    ~TaskRemindersTest() override
    {
        ScheduledNotifications::setInstance(nullptr);
        velto::core::LocalNotifications::setInstance(nullptr);
    }

    // An open personal task reminding at now + minutes.
    Json task(const QString &id, int minutes) const
    {
        // Negative minutes give a reminder already in the past. The time is written in UTC, so its
        // text does not depend on the local zone.
        const QDateTime at = env.clock.now().addSecs(minutes * 60LL);
        return {{"id", id.toStdString()},
                {"title", (u"Tugas "_s + id).toStdString()},
                {"source", "personal"},
                {"status", "open"},
                {"remind_at", at.toUTC().toString(Qt::ISODate).toStdString()},
                {"due_date", nullptr},
                {"checklist_total", 0}};
    }
    void sync(std::vector<Json> tasks)
    {
        velto::test::await(TaskReminders::sync(std::move(tasks)));
    }
    QStringList stored() const
    {
        // A missing key reads as an empty list, so the tests cannot tell "nothing stored" from "an
        // empty list stored".
        return env.prefs->stringList(QString::fromUtf16(TaskReminders::kIdsKey))
            .value_or(QStringList());
    }
    std::vector<int> pendingIds() const
    {
        std::vector<int> ids;
        for (const auto &p : scheduler->pending())
            ids.push_back(p.id);
        return ids;
    }

    FakeLocalNotifications facility;
    std::unique_ptr<ScheduledNotifications> scheduler =
        std::make_unique<ScheduledNotifications>(facility, *env.prefs, env.clock);
};

TEST_F(TaskRemindersTest, OnlyFutureRemindersOfOpenPersonalTasksStayPending)
{
    Json done = task(u"2"_s, 1);
    done["status"] = "done";
    Json project = task(u"3"_s, 1);
    project["source"] = "project";
    Json zoned = task(u"5"_s, 0);
    zoned["remind_at"] = "2026-03-02T15:30:00+07:00"; // 08:30 UTC: half an hour away
    // Tasks 2, 3 and 4 each break one condition: done, not personal, and one minute too late. That
    // leaves 1 and 5.
    sync({task(u"1"_s, 1), done, project, task(u"4"_s, -1), zoned});
    EXPECT_EQ(pendingIds(),
              (std::vector{TaskReminders::idFor(u"1"_s), TaskReminders::idFor(u"5"_s)}));
    EXPECT_EQ(scheduler->pending()[1].at, QDateTime(QDate(2026, 3, 2), QTime(8, 30), Qt::UTC));
    const Json payload = Json::parse(scheduler->pending()[0].payload.toStdString());
    EXPECT_EQ(payload, (Json{{"type", "reminder"}, {"route", "/office/tasks?id=1"}, {"id", "1"}}));

    // The task is done now: the next sync drops its reminder and the stored list follows.
    Json nowDone = task(u"1"_s, 1);
    nowDone["status"] = "done";
    // The list given to sync() is taken as complete: task 5 is absent from it, so its reminder
    // goes as well as that of the finished task 1.
    sync({nowDone});
    EXPECT_TRUE(scheduler->pending().empty());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(std::ranges::count(facility.cancelled, TaskReminders::idFor(u"1"_s)) > 0);
}

TEST_F(TaskRemindersTest, AtMostFortyOfTheEarliestAndTheStoredListFollows)
{
    // Leftovers of an earlier run: the entry that is no number must be skipped without stopping
    // the sync, and 77, which belongs to no current task, must be cancelled.
    env.prefs->setStringList(QString::fromUtf16(TaskReminders::kIdsKey),
                             {u"bukan-angka"_s, u"77"_s});
    std::vector<Json> tasks;
    // The tasks are passed latest first, so taking the first forty as they come would fail. Sorted
    // by time, minutes 1 to 40 stay and 41 to 45 are dropped.
    for (int i = 45; i >= 1; --i)
        tasks.push_back(task(QString::number(i), i));
    sync(tasks);
    ASSERT_EQ(scheduler->pending().size(), 40U);
    EXPECT_EQ(stored().size(), 40);
    EXPECT_EQ(stored().first(), QString::number(TaskReminders::idFor(u"1"_s)));
    EXPECT_FALSE(stored().contains(QString::number(TaskReminders::idFor(u"41"_s))));
    EXPECT_TRUE(std::ranges::count(facility.cancelled, 77) == 1);

    sync({});
    EXPECT_TRUE(scheduler->pending().empty());
    EXPECT_TRUE(stored().isEmpty());
}

// A task with neither due date nor checklist falls back to a general text; otherwise the parts
// that exist are joined with a dot. An empty or unknown zone name falls back to Asia/Jakarta.
TEST_F(TaskRemindersTest, BodiesAndIds)
{
    Json full = task(u"9"_s, 5);
    full["due_date"] = "2025-03-10";
    full["due_time"] = "14:00";
    full["checklist_total"] = 5;
    full["checklist_done"] = 2;
    EXPECT_EQ(TaskReminders::bodyFor(task(u"8"_s, 5)), u"Pengingat tugas"_s);
    EXPECT_EQ(TaskReminders::bodyFor(full), u"Tenggat 2025-03-10 14:00 · Checklist 2/5"_s);
    EXPECT_EQ(TaskReminders::idFor(u"9"_s), velto::core::Notifs::idFor(u"office-task:9"_s));
    EXPECT_EQ(TaskReminders::zoneFor("Europe/Berlin").id(), "Europe/Berlin");
    EXPECT_EQ(TaskReminders::zoneFor("").id(), "Asia/Jakarta");
    EXPECT_EQ(TaskReminders::zoneFor("Nowhere/Atlantis").id(), "Asia/Jakarta");
}

TEST_F(TaskRemindersTest, ARemindersTimeShowsItAndAMissedOneShowsAtTheNextStart)
{
    // Across a change of daylight-saving time the reminder still fires at its instant.
    velto::test::ZoneGuard zone("Europe/Berlin");
    // The second reminder is 60 × 24 × 30 minutes away, 30 days, which crosses the change to
    // summer time in Berlin at the end of March.
    sync({task(u"1"_s, 10), task(u"2"_s, 60 * 24 * 30)});
    EXPECT_TRUE(facility.shown.empty());
    env.clock.advance(10min);
    ASSERT_EQ(facility.shown.size(), 1U);
    EXPECT_EQ(facility.shown[0].id, TaskReminders::idFor(u"1"_s));
    EXPECT_EQ(facility.shown[0].title, u"Tugas 1"_s);
    EXPECT_EQ(scheduler->pending().size(), 1U);

    // The program closes; a month later it starts again and shows the missed reminder once.
    scheduler.reset();
    env.clock.advance(24h * 31);
    ScheduledNotifications restarted(facility, *env.prefs, env.clock);
    ScheduledNotifications::setInstance(&restarted);
    restarted.start();
    // Two in total: the missed reminder was added and the one shown earlier was not repeated.
    ASSERT_EQ(facility.shown.size(), 2U);
    EXPECT_EQ(facility.shown[1].id, TaskReminders::idFor(u"2"_s));
    EXPECT_TRUE(restarted.pending().empty());

    // A cleared scheduler (sign-out) keeps nothing for the next start.
    restarted.schedule({5, u"a"_s, u"b"_s, env.clock.now().addDays(1), {}});
    restarted.clear();
    ScheduledNotifications again(facility, *env.prefs, env.clock);
    EXPECT_TRUE(again.pending().empty());
    // restarted is a local object that dies before the fixture's destructor runs, so the global
    // pointer is cleared here.
    ScheduledNotifications::setInstance(nullptr);
}

} // namespace
