/*
 * Checks how reminder records turn into what the list page shows, and what pressing done or undo
 * does to the stored record. The first three tests pass hand-built JSON and a fixed time to free
 * functions and read the returned maps. The other three work on the shared RemindersStore: they
 * wait for it to load, put a record in, drive a RemindersListState and compare its signals with
 * what the store then holds. Storage failures are switched on through the test environment, so a
 * refused press takes the same calls as an accepted one.
 */
#include "features/reminders/reminder.h"
#include "features/reminders/reminder_list.h"
#include "features/reminders/reminders_list_state.h"
#include "features/reminders/reminders_store.h"
#include "tests/support/test_env.h"
#include "tests/support/zone_guard.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::reminders::Reminder;

namespace {

class ReminderListTest : public velto::test::EnvTest
{
protected:
    // The store is a singleton that outlives the test, so its records would show up in the next
    // one. This body runs before the base class is destroyed, while the environment still exists.
    ~ReminderListTest() override { velto::reminders::RemindersStore::instance().reset(); }

    // Now is Monday 2 March 2026, 15.00 in Jakarta.
    static QDateTime local(int m, int d, int h, int min)
    {
        return {QDate(2026, m, d), QTime(h, min)};
    }
    // The id is replaced after creation so that a test can find the record by a known name. The
    // title is built from the same id, which is why a later toast reads "Tagihan rem_listrik
    // ditandai lunas".
    static Json at(const QString &id, const QDateTime &due, const QString &kind = u"reminder"_s,
                   std::optional<double> amount = std::nullopt)
    {
        Reminder r = Reminder::create(due, kind, u"Tagihan "_s + id);
        r.id = id;
        r.amount = amount;
        return r.toJson();
    }
    // Flattens the sections to "title:count", so one comparison covers their order, names and
    // sizes.
    static QStringList titles(const QVariantList &sections)
    {
        QStringList out;
        for (const QVariant &s : sections)
            out.append(s.toMap()[u"title"_s].toString() + u":"_s +
                       QString::number(s.toMap()[u"count"_s].toInt()));
        return out;
    }

    velto::test::ZoneGuard zone{"Asia/Jakarta"};
};

TEST_F(ReminderListTest, SectionsByUrgencyAtTheirBoundaries)
{
    const QDateTime now = env.clock.now();
    // pagi is six hours past, sore three hours ahead on the same day. The week section takes in
    // besok, at the first minute of tomorrow, and hampir, at 23:59 on 8 March; minggu, one minute
    // after hampir, already belongs to the last section.
    const std::vector<Json> records{
        at(u"pagi"_s, local(3, 2, 9, 0)), at(u"sore"_s, local(3, 2, 18, 0)),
        at(u"besok"_s, local(3, 3, 0, 0)), at(u"minggu"_s, local(3, 9, 0, 0)),
        at(u"hampir"_s, local(3, 8, 23, 59))};
    const QVariantList sections = velto::reminders::groupedSections(records, now);
    EXPECT_EQ(titles(sections), (QStringList{u"Terlambat:1"_s, u"Hari ini:1"_s,
                                             u"7 hari ke depan:2"_s, u"Nanti:1"_s}));
    EXPECT_TRUE(sections[0].toMap()[u"danger"_s].toBool());
    EXPECT_EQ(sections[3].toMap()[u"tiles"_s].toList()[0].toMap()[u"id"_s], u"minggu"_s);
    // Without records there are no sections, rather than four with a count of zero.
    EXPECT_TRUE(velto::reminders::groupedSections({}, now).isEmpty());
}

TEST_F(ReminderListTest, TheSummaryCountsThisMonthsBillsAndLateOnes)
{
    const QDateTime now = env.clock.now();
    // A plain reminder due this month is not a bill, so the total stays at zero.
    const QVariantMap none = velto::reminders::billsSummary({at(u"r"_s, local(3, 5, 9, 0))}, now);
    EXPECT_EQ(none[u"heading"_s], u"TAGIHAN MARET"_s);
    EXPECT_EQ(none[u"total"_s], u"Rp 0"_s);
    EXPECT_EQ(none[u"countText"_s], u"Tidak ada tagihan tersisa bulan ini"_s);

    // lalu has been unpaid since February and still counts in March. nanti counts as a bill but
    // has no amount, so two bills add up to 100.000. april falls outside the month and hari is not
    // a bill.
    const QVariantMap bills = velto::reminders::billsSummary(
        {at(u"lalu"_s, local(2, 20, 9, 0), u"bill"_s, 100000),
         at(u"nanti"_s, local(3, 31, 9, 0), u"bill"_s),
         at(u"april"_s, local(4, 1, 9, 0), u"bill"_s, 5000), at(u"hari"_s, local(3, 2, 20, 0))},
        now);
    EXPECT_EQ(bills[u"total"_s], u"Rp 100.000"_s);
    EXPECT_EQ(bills[u"countText"_s], u"2 tagihan belum dibayar"_s);
    // These counters take plain reminders too: hari is the one due today. The week's 2 is lalu and
    // hari, as nanti and april lie beyond it, so a late one is included.
    EXPECT_EQ(bills[u"overdue"_s], 1);
    EXPECT_EQ(bills[u"today"_s], 1);
    EXPECT_EQ(bills[u"week"_s], 2);
}

TEST_F(ReminderListTest, TilesOfOpenDoneAndUnpricedReminders)
{
    const QDateTime now = env.clock.now();
    Reminder done = Reminder::fromJson(at(u"d"_s, local(3, 1, 9, 0)));
    done.done = true;
    // This is 13.00 in Jakarta, two hours before now. The status is checked by its first word
    // alone, which leaves the wording of the time free.
    done.doneAt = u"2026-03-02T06:00:00.000Z"_s;
    const QVariantMap doneTile = velto::reminders::reminderTile(done.toJson(), now);
    EXPECT_TRUE(doneTile[u"status"_s].toString().startsWith(u"Selesai "_s));
    EXPECT_TRUE(doneTile[u"done"_s].toBool());
    EXPECT_EQ(doneTile[u"doneLabel"_s], u"Selesai"_s);
    Json bill = at(u"b"_s, local(3, 1, 9, 0), u"bill"_s);
    bill["repeat"] = "monthly";
    const QVariantMap billTile = velto::reminders::reminderTile(bill, now);
    EXPECT_EQ(billTile[u"amount"_s], QString()) << "a bill without an amount shows none";
    EXPECT_TRUE(billTile[u"overdue"_s].toBool());
    EXPECT_EQ(billTile[u"repeat"_s], u"Bulanan"_s);
    EXPECT_EQ(billTile[u"doneTooltip"_s], u"Tandai lunas"_s);
}

TEST_F(ReminderListTest, DoneMovesAMonthlyBillAndUndoBringsItBack)
{
    auto &store = velto::reminders::RemindersStore::instance();
    velto::test::await(store.ensureLoaded(false));
    Json bill = at(u"rem_listrik"_s, local(3, 10, 9, 0), u"bill"_s, 250000);
    bill["repeat"] = "monthly";
    store.put(bill);
    velto::reminders::RemindersListState list;
    QSignalSpy toasts(&list, &velto::reminders::RemindersListState::doneShown);
    list.done(u"rem_listrik"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Tagihan rem_listrik ditandai lunas"_s);
    EXPECT_EQ(velto::reminders::dueOf(*store.byId(u"rem_listrik"_s)), local(4, 10, 9, 0));
    list.undo(u"rem_listrik"_s);
    EXPECT_EQ(velto::reminders::dueOf(*store.byId(u"rem_listrik"_s)), local(3, 10, 9, 0));
    // With the record gone, the undo must not bring it back from what the list remembers.
    store.remove(u"rem_listrik"_s);
    list.undo(u"rem_listrik"_s); // deleted meanwhile: nothing happens
    EXPECT_FALSE(store.byId(u"rem_listrik"_s));

    list.setSegment(3);
    EXPECT_TRUE(list.sections().isEmpty());
}

// A completion or an undo the device's storage refuses is said as an error, never as done.
TEST_F(ReminderListTest, DoneAndUndoTheDeviceRefusesAreSaid)
{
    auto &store = velto::reminders::RemindersStore::instance();
    velto::test::await(store.ensureLoaded(false));
    store.put(at(u"rem_air"_s, local(3, 10, 9, 0)));
    velto::reminders::RemindersListState list;
    QSignalSpy shown(&list, &velto::reminders::RemindersListState::doneShown);
    QSignalSpy failed(&list, &velto::reminders::RemindersListState::failed);
    list.done(u"rem_air"_s);
    // The first completion has to succeed: it gives the undo below something to take back, and
    // sets the count of 1 that the refused press must not raise.
    ASSERT_EQ(shown.size(), 1);
    env.refuseWrites();
    list.undo(u"rem_air"_s);
    list.done(u"rem_air"_s);
    EXPECT_EQ(shown.size(), 1) << "a refused completion offers no undo";
    ASSERT_EQ(failed.size(), 2);
    for (const QList<QVariant> &args : failed)
        EXPECT_EQ(args[0].toString(), u"Perubahan gagal disimpan di perangkat."_s);
    env.acceptWrites();
}

// A completion the device refused is not made, so the next press does what the first meant: two
// refused presses and one accepted move a monthly bill on by one month, not two or three.
TEST_F(ReminderListTest, ARefusedDoneLeavesTheBillAsStoredAndTheNextPressMovesItOnce)
{
    auto &store = velto::reminders::RemindersStore::instance();
    velto::test::await(store.ensureLoaded(false));
    Json bill = at(u"rem_pln"_s, local(3, 10, 9, 0), u"bill"_s, 250000);
    bill["repeat"] = "monthly";
    store.put(bill);
    // A copy of the whole record, so the comparison after the refused presses also covers the
    // history and the time of the last change.
    const Json before = *store.byId(u"rem_pln"_s);
    velto::reminders::RemindersListState list;
    QSignalSpy shown(&list, &velto::reminders::RemindersListState::doneShown);
    QSignalSpy failed(&list, &velto::reminders::RemindersListState::failed);

    env.refuseWrites();
    list.done(u"rem_pln"_s);
    list.done(u"rem_pln"_s);
    EXPECT_EQ(failed.size(), 2);
    EXPECT_EQ(*store.byId(u"rem_pln"_s), before) << "the list shows the bill as it is stored";
    env.acceptWrites();

    list.done(u"rem_pln"_s);
    ASSERT_EQ(shown.size(), 1);
    const Json after = *store.byId(u"rem_pln"_s);
    EXPECT_EQ(velto::reminders::dueOf(after), local(4, 10, 9, 0));
    EXPECT_EQ(after["history"].size(), 1U);
    // Reads the saved text itself, as the store's own copy would not show that the accepted write
    // reached the device.
    const Json onDisk =
        Json::parse(env.prefs->text(u"cache:store:reminders"_s).value_or(QString()).toStdString());
    EXPECT_EQ(onDisk["items"][0]["due_at"], after["due_at"]);
}

} // namespace
