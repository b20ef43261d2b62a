/*
 * Checks which notifications a run of ReminderScheduler::syncAll leaves scheduled, at what times
 * and with what text. Records go in as JSON; the results are read from the pending list of a
 * ScheduledNotifications object, from the fake facility that stands for the screen, and from the
 * list of ids kept in the preferences. That stored list carries over from run to run, which is how
 * a later run or a sign-out finds what to cancel. The clock is the environment's, so tests move
 * time by hand.
 */
#include "core/platform/local_notifications.h"
#include "core/platform/scheduled_notifications.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminder_scheduler.h"
#include "tests/support/test_env.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::FakeLocalNotifications;
using velto::core::Json;
using velto::core::ScheduledNotifications;
using velto::reminders::Reminder;
using velto::reminders::ReminderScheduler;

namespace {

class ReminderSchedulerTest : public velto::test::EnvTest
{
protected:
    // syncAll is static and is handed nothing but records, so the scheduler and the facility have
    // to be installed as the current instances before a test calls it.
    ReminderSchedulerTest()
    {
        velto::core::LocalNotifications::setInstance(&facility);
        ScheduledNotifications::setInstance(&scheduler);
        scheduler.start();
    }
    // Both pointers lead to members of this fixture. They are cleared here because the members are
    // destroyed right after this body, and the instances would otherwise point at dead objects.
    ~ReminderSchedulerTest() override
    {
        ScheduledNotifications::setInstance(nullptr);
        velto::core::LocalNotifications::setInstance(nullptr);
    }

    static QDateTime local(int d, int h, int min) { return {QDate(2026, 3, d), QTime(h, min)}; }
    Reminder reminder(const QString &id, const QDateTime &due, const QString &repeat = u"none"_s)
    {
        Reminder r = Reminder::create(due, u"reminder"_s, u"Pengingat "_s + id);
        r.id = id;
        r.repeat = repeat;
        return r;
    }
    // Waits for the run to end, so that the checks after it see its final state.
    void run(const std::vector<Reminder> &reminders)
    {
        std::vector<Json> records;
        for (const Reminder &r : reminders)
            records.push_back(r.toJson());
        velto::test::await(ReminderScheduler::syncAll(records));
    }
    // A missing list reads as an empty one here. A test that must tell the two apart asks the
    // preferences directly, as the sign-out test does.
    QStringList storedIds() const
    {
        return env.prefs->stringList(u"reminders:scheduled_ids"_s).value_or(QStringList());
    }
    // Looks in the fixture's own scheduler, not in one a test creates for itself. Null means
    // nothing is scheduled for that reminder. Ask again after a run instead of keeping the
    // pointer, since a run changes the list.
    const ScheduledNotifications::Pending *pending(const QString &id) const
    {
        for (const auto &p : scheduler.pending())
            if (p.id == ReminderScheduler::idFor(id))
                return &p;
        return nullptr;
    }

    // Now is Monday 2 March 2026, 15.00 in Jakarta.
    velto::test::ZoneGuard zone{"Asia/Jakarta"};
    // Declared before the scheduler, which is constructed with it: members are built in this order
    // and destroyed in reverse.
    FakeLocalNotifications facility;
    ScheduledNotifications scheduler{facility, *env.prefs, env.clock};
};

TEST_F(ReminderSchedulerTest, NextTimesOfOneOffAndRepeatingReminders)
{
    // Due daily at 07.00 since 27 February. Today's occurrence has passed, so the next is 3 March,
    // and ten minutes ahead of it gives 06.50.
    Reminder early = reminder(u"harian"_s, local(2, 7, 0).addDays(-3), u"daily"_s);
    early.remindBefore = 10;
    Reminder done = reminder(u"selesai"_s, local(3, 9, 0));
    done.done = true;
    // lama needs 401 daily steps to reach 16.00 today, one more than the limit, and is dropped.
    // mingguan gets there in ten weekly steps and is kept. lewat is past and does not repeat, so
    // it has no next time.
    run({reminder(u"lewat"_s, local(2, 14, 0)), early, done,
         reminder(u"lama"_s, local(2, 16, 0).addDays(-401), u"daily"_s),
         reminder(u"mingguan"_s, local(2, 16, 0).addDays(-70), u"weekly"_s),
         reminder(u"nanti"_s, local(2, 15, 1))});
    EXPECT_FALSE(pending(u"lewat"_s));
    EXPECT_FALSE(pending(u"selesai"_s));
    EXPECT_FALSE(pending(u"lama"_s)) << "more than 400 occurrences behind";
    ASSERT_TRUE(pending(u"harian"_s));
    EXPECT_EQ(pending(u"harian"_s)->at, local(3, 6, 50));
    ASSERT_TRUE(pending(u"mingguan"_s));
    EXPECT_EQ(pending(u"mingguan"_s)->at, local(2, 16, 0));
    ASSERT_TRUE(pending(u"nanti"_s));
    // Nearest first; the stored list is what was scheduled, in that order.
    EXPECT_EQ(storedIds(), (QStringList{QString::number(ReminderScheduler::idFor(u"nanti"_s)),
                                        QString::number(ReminderScheduler::idFor(u"mingguan"_s)),
                                        QString::number(ReminderScheduler::idFor(u"harian"_s))}));
}

// A notification ahead of a due time just after midnight falls on the evening before; a repeating
// one that is behind moves on by whole occurrences until its notification time is ahead.
TEST_F(ReminderSchedulerTest, TimesAcrossMidnight)
{
    const struct
    {
        const char *id;
        QDateTime due;
        const char *repeat;
        int before;
        // Left invalid where no notification is expected.
        QDateTime at;
    } cases[] = {
        {"besok", local(3, 0, 10), "none", 60, local(2, 23, 10)},
        {"harian", local(27, 0, 30).addMonths(-1), "daily", 60, local(2, 23, 30)},
        {"mingguan", local(2, 23, 50).addDays(-7), "weekly", 1440, local(8, 23, 50)},
        {"tengah", local(3, 0, 0), "none", 4320, QDateTime()},
    };
    std::vector<Reminder> reminders;
    for (const auto &c : cases) {
        Reminder r = reminder(QString::fromLatin1(c.id), c.due, QString::fromLatin1(c.repeat));
        r.remindBefore = c.before;
        reminders.push_back(r);
    }
    run(reminders);
    for (const auto &c : cases) {
        const auto *shown = pending(QString::fromLatin1(c.id));
        if (!c.at.isValid()) {
            EXPECT_FALSE(shown) << c.id << ": its notification time has passed";
            continue;
        }
        ASSERT_TRUE(shown) << c.id;
        EXPECT_EQ(shown->at, c.at) << c.id;
    }
}

TEST_F(ReminderSchedulerTest, OnlyTheNearestSixtyAndStaleOnesAreCancelled)
{
    std::vector<Reminder> many;
    // The list runs from latest to earliest: r0 is due at 01.09 and r69 at 00.00. Taking the first
    // sixty as given would therefore pick the wrong ones; the nearest are r69 down to r10.
    for (int i = 0; i < 70; ++i)
        many.push_back(reminder(u"r%1"_s.arg(i), local(3, 0, 0).addSecs((69 - i) * 60)));
    run(many);
    ASSERT_EQ(scheduler.pending().size(), 60U);
    EXPECT_EQ(storedIds().size(), 60);
    EXPECT_FALSE(pending(u"r9"_s)) << "the latest ten are left for a later run";
    EXPECT_TRUE(pending(u"r69"_s));

    // Completing one and deleting another cancels both on the next run.
    many.erase(many.begin() + 69);
    // After the erase this is the last element, r68. The 68 still open are r67 to r0, so the
    // nearest sixty now reach down to r8, which had no place in the first run.
    many[68].done = true;
    run(many);
    EXPECT_FALSE(pending(u"r69"_s));
    EXPECT_FALSE(pending(u"r68"_s));
    EXPECT_TRUE(pending(u"r8"_s));
    EXPECT_EQ(storedIds().size(), 60);
    EXPECT_FALSE(storedIds().contains(QString::number(ReminderScheduler::idFor(u"r69"_s))));
}

TEST_F(ReminderSchedulerTest, TitlesBodiesAndPayloads)
{
    Reminder bill = reminder(u"rem_listrik"_s, local(5, 9, 0));
    bill.kind = u"bill"_s;
    bill.title = u"Listrik"_s;
    bill.amount = 150000;
    bill.note = u"token PLN"_s;
    bill.remindBefore = 60;
    Reminder plainBill = reminder(u"b2"_s, local(5, 9, 0));
    plainBill.kind = u"bill"_s;
    run({bill, plainBill, reminder(u"r1"_s, local(5, 9, 0))});
    const auto *shown = pending(u"rem_listrik"_s);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, u"Tagihan: Listrik"_s);
    // The body joins amount, due time and note. It names the due time, 09.00, although the
    // notification itself comes an hour earlier.
    EXPECT_EQ(shown->body, u"Rp 150.000 · jatuh tempo kamis 09.00 · token PLN"_s);
    EXPECT_EQ(shown->at, local(5, 8, 0));
    // Compared as text, so the order of the members counts as well.
    EXPECT_EQ(shown->payload,
              uR"({"type":"reminder","route":"/reminders?id=rem_listrik","id":"rem_listrik"})"_s);
    // With neither amount nor note a fixed sentence is used, one for bills and another for plain
    // reminders.
    EXPECT_EQ(pending(u"b2"_s)->body, u"Saatnya bayar tagihan."_s);
    EXPECT_EQ(pending(u"r1"_s)->body, u"Waktunya sekarang."_s);
    EXPECT_EQ(pending(u"r1"_s)->title, u"Pengingat r1"_s);
}

TEST_F(ReminderSchedulerTest, ADueNotificationIsShownWithItsRoute)
{
    run({reminder(u"rem_a"_s, local(2, 15, 1))});
    env.clock.advance(std::chrono::minutes(1));
    const auto *shown = facility.onScreen(ReminderScheduler::idFor(u"rem_a"_s));
    ASSERT_TRUE(shown);
    EXPECT_EQ(Json::parse(shown->payload.toStdString())["route"], "/reminders?id=rem_a");
}

// A reminder that fell due while the program was closed is shown at the next start, whether the
// first run after the start comes before or after the missed ones are shown, and that run leaves
// it on screen: only completing or deleting the reminder takes it away.
TEST_F(ReminderSchedulerTest, AReminderDueWhileTheProgramWasClosedStaysOnScreen)
{
    for (const bool runFirst : {false, true}) {
        SCOPED_TRACE(runFirst ? "run before the start" : "run after the start");
        // The second pass starts at 16.00, where the first left the clock, so its reminder is due
        // a day later. The shift below takes the first pass from 15.00 to 16.00 and the second to
        // 17.00 on 3 March, past the due time in both.
        const Reminder missed = reminder(u"rem_tutup"_s, local(2, 15, 1).addDays(runFirst ? 1 : 0));
        ScheduledNotifications::setInstance(&scheduler);
        run({missed});
        ASSERT_TRUE(pending(u"rem_tutup"_s));

        // Closed across the due time: a fresh scheduler reads what was stored.
        env.clock.shiftWallClock(std::chrono::hours(runFirst ? 25 : 1));
        FakeLocalNotifications screen;
        // Shares the preferences with the first scheduler but has a screen of its own, so what
        // appears there can only come from the stored data or from the runs after the restart.
        ScheduledNotifications restarted{screen, *env.prefs, env.clock};
        ScheduledNotifications::setInstance(&restarted);
        const int id = ReminderScheduler::idFor(missed.id);
        if (runFirst)
            run({missed});
        restarted.start();
        if (!runFirst)
            run({missed});
        ASSERT_TRUE(screen.onScreen(id));
        EXPECT_TRUE(std::ranges::none_of(restarted.pending(), [&](const auto &p) {
            return p.id == id;
        })) << "nothing of it is scheduled any more";

        Reminder done = missed;
        done.done = true;
        run({done});
        EXPECT_FALSE(screen.onScreen(id)) << "completed: its notification goes";
        EXPECT_TRUE(storedIds().isEmpty());
        // The restarted scheduler ends with this pass, so the instance has to point back at the
        // fixture's one.
        ScheduledNotifications::setInstance(&scheduler);
    }
}

TEST_F(ReminderSchedulerTest, AFailedRunKeepsEveryIdOnRecordAndSignOutCancelsThem)
{
    run({reminder(u"a"_s, local(3, 9, 0))});
    const QString a = QString::number(ReminderScheduler::idFor(u"a"_s));
    Json broken = reminder(u"b"_s, local(3, 9, 0)).toJson();
    broken["title"] = 5; // unreadable: the run stops
    // The readable c comes before the broken record: a run that recorded ids as it went would
    // already have listed it.
    velto::test::await(
        ReminderScheduler::syncAll({reminder(u"c"_s, local(3, 9, 0)).toJson(), broken}));
    EXPECT_EQ(storedIds(), QStringList{a}) << "a failed run leaves the list as it was";
    EXPECT_TRUE(pending(u"a"_s));

    velto::test::await(ReminderScheduler::cancelAll());
    EXPECT_FALSE(pending(u"a"_s));
    // The entry itself is gone, not merely empty.
    EXPECT_FALSE(env.prefs->stringList(u"reminders:scheduled_ids"_s));
    // One cancellation in the whole test also shows that the failed run cancelled nothing.
    EXPECT_EQ(facility.cancelled, std::vector<int>{ReminderScheduler::idFor(u"a"_s)});
}

TEST(ReminderSchedulerZone, AnUnknownZoneFallsBackToJakarta)
{
    EXPECT_EQ(ReminderScheduler::zoneFor("Mars/Olympus"), QTimeZone("Asia/Jakarta"));
    EXPECT_EQ(ReminderScheduler::zoneFor(""), QTimeZone("Asia/Jakarta"));
    EXPECT_EQ(ReminderScheduler::zoneFor("Europe/Berlin"), QTimeZone("Europe/Berlin"));
}

class ReminderSchedulerDstTest : public ReminderSchedulerTest
{
protected:
    // Built after the base fixture's Jakarta guard and destroyed before it, so the two zone
    // changes are undone in reverse order.
    velto::test::ZoneGuard berlin{"Europe/Berlin"};
};

TEST_F(ReminderSchedulerDstTest, ADailyReminderKeepsItsClockTimeAcrossTheChange)
{
    // Now is 2 March, 09.00 in Berlin; the clocks go forward on 29 March.
    Reminder daily = reminder(u"d"_s, QDateTime(QDate(2026, 3, 28), QTime(8, 0)), u"daily"_s);
    // Moves the time to 28 March, 09.00 in Berlin, an hour after that day's occurrence, so the
    // next one lies beyond the change.
    env.clock.shiftWallClock(std::chrono::hours(24 * 26));
    run({daily});
    ASSERT_TRUE(pending(u"d"_s));
    EXPECT_EQ(pending(u"d"_s)->at, QDateTime(QDate(2026, 3, 29), QTime(8, 0)));
    // 08.00 is 07:00 UTC before the change and 06:00 after it. A step of 24 hours would give 07:00
    // UTC, which is 09.00 on the clock.
    EXPECT_EQ(pending(u"d"_s)->at.toUTC().time(), QTime(6, 0));
}

} // namespace
