/*
 * Checks the Reminder value and the functions around it: reading and writing JSON, stepping a due
 * date, completing and undoing, and the labels, categories and amounts shown to the user. Changes
 * yield a new Reminder and leave the old one as it was, so tests compare the two or feed one
 * result into the next call. Times are stored as UTC text but stepped and labelled in local time,
 * which is why the zone is fixed for the whole fixture. No store is loaded; one test borrows just
 * its reading function.
 */
#include "features/reminders/reminder.h"
#include "features/reminders/reminders_store.h"
#include "tests/support/test_env.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::reminders::advanceDue;
using velto::reminders::Reminder;

namespace {

class ReminderTest : public velto::test::EnvTest
{
protected:
    // Now is Monday 2 March 2026, 15.00 in Jakarta.
    velto::test::ZoneGuard zone{"Asia/Jakarta"};

    static QDateTime local(int y, int m, int d, int h, int min, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    }
    static Reminder at(const QDateTime &due, const QString &repeat = u"none"_s)
    {
        Reminder r = Reminder::create(due, u"reminder"_s, u"Bayar"_s);
        r.repeat = repeat;
        return r;
    }
};

TEST_F(ReminderTest, JsonReadsDefaultsAndRefusesMistypedMembers)
{
    // The number 15.7 is cut to 15, and the text "true" does not count as true; neither stops the
    // reading. The zone offset, which is absent, comes from the current zone: 420 minutes, or
    // seven hours.
    const Reminder r = Reminder::fromJson(Json::parse(
        R"({"id": "rem_1", "remind_before": 15.7, "done": "true", "history": [{"due_at": "x"}]})"));
    EXPECT_EQ(r.kind, u"reminder"_s);
    EXPECT_EQ(r.repeat, u"none"_s);
    EXPECT_EQ(r.tzOffset, 420);
    EXPECT_EQ(r.remindBefore, 15);
    EXPECT_FALSE(r.done);
    EXPECT_FALSE(r.amount);
    // Comparing the text fixes the order of the members too. Missing times become the current one,
    // 15.00 in Jakarta or 08:00 UTC, and a history entry is kept as it came, even with an
    // unreadable date.
    EXPECT_EQ(r.toJson().dump(),
              R"({"id":"rem_1","kind":"reminder","title":"","note":"","category":"",)"
              R"("amount":null,"due_at":"2026-03-02T08:00:00.000Z","remind_before":15,)"
              R"("repeat":"none","tz_offset":420,"done":false,"done_at":null,)"
              R"("history":[{"due_at":"x"}],"created_at":"2026-03-02T08:00:00.000Z",)"
              R"("updated_at":"2026-03-02T08:00:00.000Z","deleted":false})");
    // Unlike the two lenient members above, these make the whole record unreadable, down to a
    // history whose entries are not objects.
    for (const char *bad : {R"({"title": 1})", R"({"amount": "5000"})", R"({"tz_offset": "7"})",
                            R"({"history": {}})", R"({"history": [1]})", R"({"due_at": 3})"})
        EXPECT_THROW((void)Reminder::fromJson(Json::parse(bad)), std::runtime_error) << bad;
}

// The store keeps a record that is already what reading and writing it again would give, and
// reads any other one anew: the two ways must agree.
TEST_F(ReminderTest, TheStoreKeepsOnlyAFullRecordAsItIs)
{
    // Has a value in the amount, the completion time and the history, which the plain record
    // beside it in the loop leaves null or empty. Both forms must count as complete.
    Reminder bill = at(local(2026, 3, 5, 9, 0), u"monthly"_s);
    bill.kind = u"bill"_s;
    bill.amount = 150000;
    bill.doneAt = u"2026-03-01T00:00:00.000Z"_s;
    bill.history.push_back({{"due_at", "2026-02-05T02:00:00.000Z"}});
    const auto fromStore = velto::reminders::RemindersStore::records().fromJson;
    for (const Json &full : {at(local(2026, 3, 5, 9, 0)).toJson(), bill.toJson()}) {
        EXPECT_TRUE(Reminder::isComplete(full)) << full.dump();
        EXPECT_EQ(fromStore(full), full);
    }
    const Json full = bill.toJson();
    // Replaces one value in a copy, so each variant differs from a full record in a single
    // respect.
    const auto changed = [&full](const char *key, const Json &value) {
        Json out = full;
        out[key] = value;
        return out;
    };
    // The same members back to front: the order in which a record is written is part of being
    // complete.
    Json reordered = Json::object();
    for (auto it = full.rbegin(); it != full.rend(); ++it)
        reordered[it.key()] = it.value();
    Json missing = full;
    missing.erase("history");
    Json extra = full;
    extra["server_only"] = 1;
    // The amount differs in type alone: 150000 is an integer here, while a written record holds
    // 150000.0. The unknown member in extra is lost on reading, so that record cannot be kept as
    // it is either.
    for (const Json &other :
         {changed("amount", 150000), changed("remind_before", 15.7), changed("done", "true"),
          changed("kind", nullptr), changed("done_at", 5), changed("history", Json::array({1})),
          changed("deleted", nullptr), reordered, missing, extra}) {
        EXPECT_FALSE(Reminder::isComplete(other)) << other.dump();
        // Some of these, such as the history holding a number, cannot be read at all. Then the
        // store's function throws, and reading the record directly has to throw as well.
        try {
            EXPECT_EQ(fromStore(other), Reminder::fromJson(other).toJson()) << other.dump();
        } catch (const std::runtime_error &) {
            EXPECT_THROW((void)Reminder::fromJson(other), std::runtime_error) << other.dump();
        }
    }
}

TEST_F(ReminderTest, CopyWithRefreshesOffsetAndTimeAndLetsClearsWin)
{
    Reminder r = at(local(2026, 3, 5, 9, 0));
    // A wrong offset on purpose: the copy must take the current one, 420, and not carry this over.
    r.tzOffset = 0;
    r.amount = 5000;
    r.doneAt = u"2026-03-01T00:00:00.000Z"_s;
    r.deleted = true;
    // Two seconds pass, so the copy's time of change can be told from the original's.
    env.clock.advance(std::chrono::milliseconds(2000));
    velto::reminders::ReminderChanges c;
    // A new value and a request to clear are given together, here and for the completion time;
    // clearing wins.
    c.amount = 9000;
    c.clearAmount = true;
    c.doneAt = u"2026-03-02T00:00:00.000Z"_s;
    c.clearDoneAt = true;
    c.due = local(2026, 3, 6, 10, 30, 45);
    const Reminder next = r.copyWith(c);
    EXPECT_FALSE(next.amount);
    EXPECT_FALSE(next.doneAt);
    EXPECT_EQ(next.dueAt, u"2026-03-06T03:30:45.000Z"_s);
    EXPECT_EQ(next.tzOffset, 420);
    EXPECT_EQ(next.updatedAt, u"2026-03-02T08:00:02.000Z"_s);
    // The original was marked deleted; changing it brings it back under the same id.
    EXPECT_FALSE(next.deleted);
    EXPECT_EQ(next.id, r.id);
}

TEST_F(ReminderTest, AdvanceDueStepsByCalendarFields)
{
    struct Case
    {
        QDateTime from;
        const char *repeat;
        QDateTime expected;
    };
    // A day the target month lacks becomes its last: 31 January gives 29 February in 2028 and 28
    // in 2027. A step also drops the seconds, as the daily case shows, while "none" and an unknown
    // repeat return the time untouched, seconds included.
    const Case cases[] = {
        {local(2028, 1, 31, 9, 30), "monthly", local(2028, 2, 29, 9, 30)},
        {local(2027, 1, 31, 9, 30), "monthly", local(2027, 2, 28, 9, 30)},
        {local(2028, 2, 29, 9, 30), "monthly", local(2028, 3, 29, 9, 30)},
        {local(2026, 12, 15, 8, 0), "monthly", local(2027, 1, 15, 8, 0)},
        {local(2028, 2, 29, 8, 0), "yearly", local(2029, 2, 28, 8, 0)},
        {local(2026, 12, 31, 23, 15, 45), "daily", local(2027, 1, 1, 23, 15)},
        {local(2026, 2, 26, 7, 0), "weekly", local(2026, 3, 5, 7, 0)},
        {local(2026, 2, 26, 7, 0, 12), "none", local(2026, 2, 26, 7, 0, 12)},
        {local(2026, 2, 26, 7, 0), "fortnightly", local(2026, 2, 26, 7, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(advanceDue(c.from, QString::fromLatin1(c.repeat)), c.expected)
            << c.repeat << " from " << c.from.toString(Qt::ISODate).toStdString();
}

TEST_F(ReminderTest, AMonthlyBillFromTheThirtyFirstStepsFromEachLimitedDay)
{
    // Marking done steps from the day it was due: once limited to February's end the series
    // goes on from that day number, not back to the 31st.
    Reminder bill = at(local(2028, 1, 31, 9, 30), u"monthly"_s);
    QStringList dues;
    // Feeds each result into the next call, so the limited day of one step is the start of the
    // following one.
    for (int i = 0; i < 3; ++i) {
        bill = velto::reminders::markedDone(bill);
        dues.append(bill.due().toString(u"yyyy-MM-dd HH:mm"_s));
    }
    EXPECT_EQ(dues,
              (QStringList{u"2028-02-29 09:30"_s, u"2028-03-29 09:30"_s, u"2028-04-29 09:30"_s}));
    // Undoing the last step goes back to the occurrence it came from.
    EXPECT_EQ(velto::reminders::undone(bill).due(), local(2028, 3, 29, 9, 30));
}

TEST_F(ReminderTest, DoneAndUndo)
{
    // 09.00 in Jakarta is 02:00 UTC, the due time the history entry must hold; the completion time
    // is now, 08:00 UTC.
    const Reminder once = at(local(2026, 3, 2, 9, 0));
    const Reminder done = velto::reminders::markedDone(once);
    EXPECT_TRUE(done.done);
    EXPECT_EQ(done.doneAt, u"2026-03-02T08:00:00.000Z"_s);
    ASSERT_EQ(done.history.size(), 1U);
    EXPECT_EQ(done.history[0].dump(),
              R"({"due_at":"2026-03-02T02:00:00.000Z","done_at":"2026-03-02T08:00:00.000Z",)"
              R"("amount":null})");
    const Reminder undone = velto::reminders::undone(done);
    EXPECT_FALSE(undone.done);
    EXPECT_FALSE(undone.doneAt);
    EXPECT_TRUE(undone.history.empty());

    // A full history keeps its last 60; the undo goes back to the occurrence completed.
    Reminder monthly = at(local(2026, 3, 10, 9, 0), u"monthly"_s);
    monthly.amount = 150000;
    // Fills the history to its limit, so completing once more pushes out old-0 and puts the new
    // entry in the last place.
    for (int i = 0; i < 60; ++i)
        monthly.history.push_back({{"due_at", "old-" + std::to_string(i)}});
    const Reminder moved = velto::reminders::markedDone(monthly);
    // A repeating reminder stays open when completed; only its due date moves.
    EXPECT_FALSE(moved.done);
    EXPECT_EQ(moved.due(), local(2026, 4, 10, 9, 0));
    ASSERT_EQ(moved.history.size(), 60U);
    EXPECT_EQ(moved.history[0]["due_at"], "old-1");
    EXPECT_EQ(moved.history[59]["amount"], 150000.0);
    const Reminder back = velto::reminders::undone(moved);
    EXPECT_EQ(back.due(), local(2026, 3, 10, 9, 0));
    // The undo takes off the entry it used, and old-0 does not return, so 59 remain.
    EXPECT_EQ(back.history.size(), 59U);

    // An unreadable last occurrence only drops the entry and reopens.
    Reminder broken = moved;
    // Set by hand, since completing a monthly reminder leaves it open and there would be nothing
    // to reopen. The due date stays at 10 April because the entry cannot say where to go back to.
    broken.done = true;
    broken.history.back()["due_at"] = "kemarin";
    const Reminder reopened = velto::reminders::undone(broken);
    EXPECT_FALSE(reopened.done);
    EXPECT_EQ(reopened.due(), moved.due());
    EXPECT_EQ(reopened.history.size(), 59U);
}

TEST_F(ReminderTest, DueLabels)
{
    struct Case
    {
        QDateTime due;
        bool done;
        const char *expected;
    };
    // The same past time loses its "Lewat" once done. Near days go by their weekday, also
    // backwards, as 27 February shows; a date further off is written out, and one in another year
    // carries the year in place of the weekday.
    const Case cases[] = {
        {local(2026, 3, 2, 9, 0), false, "Lewat · hari ini 09.00"},
        {local(2026, 3, 2, 9, 0), true, "Hari ini 09.00"},
        {local(2026, 3, 2, 20, 5), false, "Hari ini 20.05"},
        {local(2026, 3, 1, 10, 0), false, "Terlambat 1 hari"},
        {local(2026, 3, 3, 9, 0), false, "Besok 09.00"},
        {local(2026, 3, 5, 9, 0), false, "Kamis 09.00"},
        {local(2026, 2, 27, 9, 0), true, "Jumat 09.00"},
        {local(2026, 4, 1, 9, 0), false, "Rab, 1 Apr"},
        {local(2027, 1, 5, 9, 0), false, "5 Jan 2027"},
    };
    for (const Case &c : cases) {
        Reminder r = at(c.due);
        r.done = c.done;
        // The labels contain a middle dot, which is more than one byte, so they are read as UTF-8
        // and not as Latin-1.
        EXPECT_EQ(velto::reminders::dueLabel(r.toJson()), QString::fromUtf8(c.expected));
    }
}

TEST_F(ReminderTest, CategoriesAndMoney)
{
    Reminder bill = at(local(2026, 3, 5, 9, 0));
    bill.kind = u"bill"_s;
    bill.category = u"Air"_s;
    EXPECT_EQ(velto::reminders::categoryOf(bill.toJson()).glyph, u"water_drop"_s);
    bill.category = u"Pribadi"_s; // a reminder category, not a bill's
    // A category from the wrong kind falls back to the general one for bills, glyph included.
    EXPECT_EQ(velto::reminders::categoryOf(bill.toJson()).label, u"Lainnya"_s);
    EXPECT_EQ(velto::reminders::categoryOf(bill.toJson()).glyph, u"receipt_long"_s);
    const Reminder plain = at(local(2026, 3, 5, 9, 0));
    // With no category set, a plain reminder gets an empty label but still has a glyph and a
    // colour to draw.
    const auto unnamed = velto::reminders::categoryOf(plain.toJson());
    EXPECT_EQ(unnamed.label, QString());
    EXPECT_EQ(unnamed.glyph, u"alarm"_s);
    EXPECT_EQ(unnamed.light, QColor::fromRgba(0xFF8F5C0E));

    // No amount gives an empty text, not a zero.
    EXPECT_EQ(velto::reminders::rupiah(std::nullopt), QString());
    EXPECT_EQ(velto::reminders::rupiah(150000), u"Rp 150.000"_s);
    // Rounded to whole rupiah, the half going up, then grouped in threes with dots.
    EXPECT_EQ(velto::reminders::rupiah(1234567.5), u"Rp 1.234.568"_s);
    EXPECT_EQ(velto::reminders::rupiah(999), u"Rp 999"_s);
    EXPECT_EQ(velto::reminders::repeatName(u"monthly"_s), u"Bulanan"_s);
    EXPECT_EQ(velto::reminders::repeatName(u"hourly"_s), QString());
}

} // namespace
