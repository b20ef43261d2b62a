/*
 * Drives the reminder editor and the list's route handling against the real store singleton, with
 * Jakarta as the local zone. The fixture loads the store before a test body and resets it
 * afterwards, so items put by one test do not reach the next. Tests either seed a stored item with
 * put() and open it by id, or open the editor with an empty id for a new one. They then read
 * results from three places: the editor's getters, the text carried by its closed signal, and the
 * JSON held by the store.
 */
#include "features/reminders/reminder.h"
#include "features/reminders/reminder_editor_state.h"
#include "features/reminders/reminders_list_state.h"
#include "features/reminders/reminders_store.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"
#include "tests/support/zone_guard.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::reminders::Reminder;
using velto::reminders::ReminderEditorState;
using velto::reminders::RemindersStore;

namespace {

// Now is Monday 2 March 2026, 15.00 in Jakarta.
class ReminderEditorTest : public velto::test::EnvTest
{
protected:
    // The load is awaited here because the test bodies use the store straight away, through put()
    // or the editor.
    ReminderEditorTest() { velto::test::await(RemindersStore::instance().ensureLoaded(false)); }
    // The store is a singleton that outlives the fixture, so its items have to be dropped here;
    // checks such as items().empty() and size 1 count on a clean start.
    ~ReminderEditorTest() override { RemindersStore::instance().reset(); }

    static Json stored(const QString &id)
    {
        // An unknown id yields a null Json, so a lost item shows up as a failed comparison instead
        // of a read from an empty optional.
        return RemindersStore::instance().byId(id).value_or(Json());
    }
    static QStringList labels(const QVariantList &options)
    {
        QStringList out;
        for (const QVariant &o : options)
            out.append(o.toMap()[u"label"_s].toString());
        return out;
    }
    // Seeds the store directly, bypassing the editor's own checks, and hands back the id needed to
    // open or look up the item.
    static QString put(Reminder r)
    {
        RemindersStore::instance().put(r.toJson());
        return r.id;
    }

    // As a member, the guard is set up before the constructor body loads the store and is released
    // only after the destructor body has reset it, so both run in this zone.
    velto::test::ZoneGuard zone{"Asia/Jakarta"};
};

TEST(ReminderEditorRules, AmountFieldKeepsThirteenDigitsWithDots)
{
    // Non-digits are dropped first, then the leading 13 digits are grouped in threes from the
    // right: 123456789012345 loses its final 45 and becomes 1.234.567.890.123. Text without digits
    // becomes empty, not 0.
    const std::pair<QString, QString> cases[] = {
        {u"1.500.000x"_s, u"1.500.000"_s},
        {u"123456789012345"_s, u"1.234.567.890.123"_s},
        {u""_s, u""_s},
        {u"Rp ."_s, u""_s},
        {u"1000"_s, u"1.000"_s},
        {u"999"_s, u"999"_s},
    };
    for (const auto &[typed, shown] : cases)
        EXPECT_EQ(ReminderEditorState::thousands(typed), shown) << typed.toStdString();
    EXPECT_EQ(ReminderEditorState::amountValue(u"1.500.000"_s), 1500000.0);
    EXPECT_FALSE(ReminderEditorState::amountValue(u"Rp"_s));
}

TEST(ReminderEditorRules, DefaultDueIsTheNextWholeHour)
{
    // This test has no fixture, so it sets the zone itself; the QDateTime values below carry no
    // zone and are read as local time.
    velto::test::ZoneGuard zone{"Asia/Jakarta"};
    const auto due = [](int h, int m) {
        return ReminderEditorState::defaultDue(QDateTime(QDate(2026, 3, 2), QTime(h, m)));
    };
    // The result is strictly later than the input: 14.35 gives 15.00, 23.20 rolls over to midnight
    // of the next day, and an exact 9.00 moves on to 10.00.
    EXPECT_EQ(due(14, 35), QDateTime(QDate(2026, 3, 2), QTime(15, 0)));
    EXPECT_EQ(due(23, 20), QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    EXPECT_EQ(due(9, 0), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
}

TEST_F(ReminderEditorTest, NewItemsStartByKindAndTheKindSwitchFollowsItsRules)
{
    ReminderEditorState editor;
    editor.open({}, u"bill"_s);
    EXPECT_EQ(editor.header(), u"Tagihan baru"_s);
    EXPECT_EQ(editor.repeat(), u"monthly"_s);
    EXPECT_EQ(editor.before(), 1440);
    EXPECT_EQ(labels(editor.categories()).size(), 10);
    EXPECT_EQ(editor.dueTimeText(), u"16.00"_s);
    EXPECT_EQ(editor.saveLabel(), u"Simpan tagihan"_s);

    // Reopening the same editor must replace the bill defaults set above. An empty kind is treated
    // as a reminder.
    editor.open({}, {});
    EXPECT_EQ(editor.header(), u"Pengingat baru"_s);
    EXPECT_EQ(editor.repeat(), u"none"_s);
    EXPECT_EQ(editor.before(), 0);
    EXPECT_EQ(labels(editor.categories()),
              (QStringList{u"Pribadi"_s, u"Kerja"_s, u"Kesehatan"_s, u"Keluarga"_s, u"Lainnya"_s}));
    // Switching a new item to a bill moves repeat from none to monthly and clears the picked
    // category. Switching back does not undo the repeat, so it stays monthly.
    editor.pickCategory(u"Kerja"_s);
    editor.setKind(u"bill"_s);
    EXPECT_EQ(editor.repeat(), u"monthly"_s);
    EXPECT_EQ(editor.category(), QString());
    editor.setKind(u"reminder"_s);
    EXPECT_EQ(editor.repeat(), u"monthly"_s);

    // A stored one-off reminder keeps its repeat whatever the kind.
    const QString id = put(Reminder::create(QDateTime::currentDateTime(), u"reminder"_s, u"A"_s));
    editor.open(id);
    editor.setKind(u"bill"_s);
    EXPECT_EQ(editor.repeat(), u"none"_s);
    EXPECT_EQ(editor.header(), u"Ubah tagihan"_s);
}

TEST_F(ReminderEditorTest, SaveChecksTheTitleAndStoresAmountsOnlyForBills)
{
    ReminderEditorState editor;
    // The spy must exist before the first save, since it records only signals emitted after its
    // creation. The first signal argument is the message for the user.
    QSignalSpy closed(&editor, &ReminderEditorState::closed);
    editor.open({}, u"bill"_s);
    // A title of spaces counts as missing, and the error wording depends on the kind. Typing a new
    // title clears the error, and the outer spaces are trimmed when it is stored.
    editor.setTitle(u"   "_s);
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(editor.errorText(), u"Nama tagihan wajib diisi."_s);
    EXPECT_TRUE(RemindersStore::instance().items().empty());
    editor.setTitle(u" Listrik "_s);
    EXPECT_EQ(editor.errorText(), QString());
    ASSERT_TRUE(editor.save());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0][0].toString(), u"Tagihan dicatat"_s);
    ASSERT_EQ(RemindersStore::instance().items().size(), 1U);
    const Json bill = RemindersStore::instance().items().front();
    EXPECT_EQ(bill["title"], "Listrik");
    // Indexing a const Json cannot add a key, so an amount left blank has to be stored as an
    // explicit null.
    EXPECT_TRUE(bill["amount"].is_null());
    EXPECT_EQ(bill["repeat"], "monthly");
    EXPECT_EQ(bill["remind_before"], 1440);
    // The default due time is 16.00 in Jakarta, which is UTC+7, so it is stored as 09:00 UTC.
    EXPECT_EQ(bill["due_at"], "2026-03-02T09:00:00.000Z");

    // An amount typed while the kind was a bill is not kept for a reminder.
    editor.open({}, u"bill"_s);
    editor.setTitle(u"Laporan"_s);
    editor.setAmountText(u"50000"_s);
    editor.setKind(u"reminder"_s);
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(closed.back()[0].toString(), u"Pengingat dibuat"_s);
    for (const Json &r : RemindersStore::instance().items())
        if (r["title"] == "Laporan") {
            EXPECT_TRUE(r["amount"].is_null());
        }

    // Opening again also clears the title left from the previous item, which is why this save
    // fails.
    editor.open({}, {});
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(editor.errorText(), u"Judul pengingat wajib diisi."_s);
}

// The device's storage refusing a save keeps the sheet open with what was entered; "Simpan" again
// stores the one reminder, not a second copy.
TEST_F(ReminderEditorTest, ASaveTheDeviceRefusesStaysOpenAndIsStoredOnceOnRetry)
{
    ReminderEditorState editor;
    QSignalSpy closed(&editor, &ReminderEditorState::closed);
    editor.open({}, u"reminder"_s);
    editor.setTitle(u"Bayar arisan"_s);
    env.refuseWrites();
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(editor.errorText(), u"Gagal menyimpan di perangkat. Coba lagi."_s);
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(editor.title(), u"Bayar arisan"_s);

    env.acceptWrites();
    ASSERT_TRUE(editor.save());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0][0].toString(), u"Pengingat dibuat"_s);
    // The refused attempt must leave nothing that the retry would add to.
    EXPECT_EQ(RemindersStore::instance().items().size(), 1U) << "one reminder, not two";
    // Looks at the text written to the device preferences, since the count above only proves what
    // the store holds in memory.
    EXPECT_TRUE(env.prefs->text(u"cache:store:reminders"_s)
                    .value_or(QString())
                    .contains(u"Bayar arisan"_s));
}

// "Tandai selesai" and "Hapus" that the device refuses are said in the sheet, which stays open on
// the reminder as it is stored; pressing again once the device takes it does it once.
TEST_F(ReminderEditorTest, ADoneOrADeletionTheDeviceRefusesIsSaidAndNothingChanges)
{
    Reminder r = Reminder::create(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), u"bill"_s, u"Air"_s);
    r.repeat = u"monthly"_s;
    const QString id = put(r);
    // A full copy taken before the refused actions, so that a change to any field, including
    // history or the due date, is noticed.
    const Json before = stored(id);
    ReminderEditorState editor;
    QSignalSpy closed(&editor, &ReminderEditorState::closed);
    editor.open(id);

    env.refuseWrites();
    editor.markDone();
    // The two actions report different messages, so the second check proves that remove() set its
    // own error and did not just leave this one standing.
    EXPECT_EQ(editor.errorText(), u"Perubahan gagal disimpan di perangkat."_s);
    editor.remove();
    EXPECT_EQ(editor.errorText(), u"Gagal menyimpan di perangkat. Coba lagi."_s);
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(stored(id), before);
    env.acceptWrites();

    // The editor is not reopened: the same sheet has to work once writes are accepted. One history
    // entry shows that the refused press left none behind, and the monthly due date moves a single
    // step, from 10 March to 10 April, at the same hour.
    editor.markDone();
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0][0].toString(), u"Ditandai lunas"_s);
    EXPECT_EQ(stored(id)["history"].size(), 1U);
    EXPECT_EQ(velto::reminders::dueOf(stored(id)), QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
}

TEST_F(ReminderEditorTest, EditingKeepsUnknownValuesShowsSixNewestAndCompletesTheStoredCopy)
{
    Reminder r = Reminder::create(QDateTime(QDate(2026, 3, 31), QTime(9, 0)), u"bill"_s, u"Sewa"_s);
    r.remindBefore = 30;
    r.repeat = u"monthly"_s;
    r.amount = 2500000;
    // Each entry can be recognised by its amount, 100000 times the month. The due time of 02:00
    // UTC is 09.00 in Jakarta, so the day is the same in both zones. The done_at value is
    // identical throughout and therefore cannot decide the order.
    for (int month = 1; month <= 8; ++month)
        r.history.push_back({{"due_at", QDateTime(QDate(2025, month, 5), QTime(2, 0), Qt::UTC)
                                            .toString(Qt::ISODateWithMs)
                                            .toStdString()},
                             {"done_at", "2025-01-01T00:00:00.000Z"},
                             {"amount", 100000.0 * month}});
    const QString id = put(r);

    ReminderEditorState editor;
    QSignalSpy closed(&editor, &ReminderEditorState::closed);
    editor.open(id);
    EXPECT_EQ(editor.beforeText(), u"30"_s);
    EXPECT_EQ(editor.amountText(), u"2.500.000"_s);
    EXPECT_EQ(editor.doneLabel(), u"Lunas"_s);
    EXPECT_EQ(editor.historyTitle(), u"Riwayat pembayaran"_s);
    // The sheet lists the newest first and stops at six, so of the eight entries August to March
    // appear, while January and February are left out.
    const QVariantList history = editor.history();
    ASSERT_EQ(history.size(), 6);
    EXPECT_EQ(history.front().toMap()[u"period"_s].toString(), u"Periode 5 Agu 2025"_s);
    EXPECT_EQ(history.front().toMap()[u"amount"_s].toString(), u"Rp 800.000"_s);
    EXPECT_EQ(history.back().toMap()[u"period"_s].toString(), u"Periode 5 Mar 2025"_s);
    EXPECT_EQ(editor.deleteMessage(),
              u"\"Sewa\" beserta riwayatnya akan dihapus dan notifikasinya dibatalkan."_s);

    editor.setTitle(u"Sewa kantor"_s);
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(closed.back()[0].toString(), u"Perubahan disimpan"_s);
    // Saving a changed title must not disturb the rest: the 30 stays as it was, and the history
    // keeps its eight entries, including the two the sheet does not show.
    EXPECT_EQ(stored(id)["remind_before"], 30);
    EXPECT_EQ(stored(id)["history"].size(), 8U);

    // Completing drops what the sheet changed since it opened.
    editor.open(id);
    editor.setTitle(u"Tidak disimpan"_s);
    editor.markDone();
    EXPECT_EQ(closed.back()[0].toString(), u"Ditandai lunas"_s);
    EXPECT_EQ(stored(id)["title"], "Sewa kantor");
    // The eight earlier entries plus the one just completed.
    EXPECT_EQ(stored(id)["history"].size(), 9U);

    editor.open(id);
    editor.remove();
    EXPECT_EQ(closed.back()[0].toString(), u"Dihapus"_s);
    EXPECT_FALSE(RemindersStore::instance().byId(id));
}

TEST_F(ReminderEditorTest, DatePickerOpensAnOldDueDayAtItsFirstDay)
{
    const QString id =
        put(Reminder::create(QDateTime(QDate(2024, 1, 10), QTime(7, 30)), u"bill"_s, u"Lama"_s));
    ReminderEditorState editor;
    editor.open(id);
    // The range runs from one year before today to one day short of five years after it. The
    // stored day, 10 January 2024, lies before that range, so the picker starts at the first day
    // instead.
    EXPECT_EQ(editor.firstDay(), u"2025-03-02"_s);
    EXPECT_EQ(editor.lastDay(), u"2031-03-01"_s);
    EXPECT_EQ(editor.pickerDay(), u"2025-03-02"_s);
    // Day and time change independently: picking a day keeps the stored 07.30, and setting the
    // time afterwards keeps 1 April.
    editor.setDueDay(u"2026-04-01"_s);
    EXPECT_EQ(editor.dueDateText(), u"Rab, 1 Apr 2026"_s);
    EXPECT_EQ(editor.dueTimeText(), u"07.30"_s);
    editor.setDueTime(18, 5);
    EXPECT_EQ(editor.due(), QDateTime(QDate(2026, 4, 1), QTime(18, 5)));
}

TEST_F(ReminderEditorTest, RouteOpensTheEditorAfterLoading)
{
    const QString id = put(Reminder::create(QDateTime::currentDateTime(), u"bill"_s, u"PLN"_s));
    // Each case gives the route, then the id and kind expected in the signal. When a route has
    // both an id and new=1, the new item wins and the id is passed as empty.
    const std::tuple<QString, QString, QString> cases[] = {
        {u"/reminders?new=1&kind=bill"_s, u""_s, u"bill"_s},
        {u"/reminders?id="_s + id + u"&new=1"_s, u""_s, u""_s},
        {u"/reminders?id="_s + id, id, u""_s},
    };
    for (const auto &[location, openedId, kind] : cases) {
        // A fresh list state and spy for each route keep the expected count at exactly one signal.
        velto::reminders::RemindersListState list;
        QSignalSpy edit(&list, &velto::reminders::RemindersListState::editRequested);
        list.start(location);
        // The request may arrive only after start() has returned, so the check waits for it.
        ASSERT_EVENTUALLY_EQ(edit.size(), 1) << location.toStdString();
        EXPECT_EQ(edit[0][0].toString(), openedId);
        EXPECT_EQ(edit[0][1].toString(), kind);
        EXPECT_EQ(list.segment(), 0);
    }
    // Neither new=0 nor an id absent from the store may open the editor.
    for (const QString &location : {u"/reminders?new=0"_s, u"/reminders?id=rem_nothing"_s}) {
        velto::reminders::RemindersListState list;
        QSignalSpy edit(&list, &velto::reminders::RemindersListState::editRequested);
        list.start(location);
        // There is no signal to wait for here, so two passes of the event loop give queued work
        // the chance to emit one wrongly before the check.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(edit.isEmpty()) << location.toStdString();
    }
}

} // namespace
