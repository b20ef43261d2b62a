#include "core/theme/velto_palette.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminders_store.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "tests/support/zone_guard.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::reminders::Reminder;

namespace {

// The reminders page over a few stored reminders and bills: it loads without a QML warning,
// lists them by urgency, and the done button moves a monthly bill on.
class RemindersViewsTest : public velto::test::EnvTest
{
protected:
    RemindersViewsTest()
    {
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        auto &store = velto::reminders::RemindersStore::instance();
        velto::test::await(store.ensureLoaded(false));
        const QDateTime now = env.clock.now().toLocalTime();
        Reminder bill = Reminder::create(now.addDays(-2), u"bill"_s, u"Listrik rumah"_s);
        bill.id = u"rem_listrik"_s;
        bill.amount = 450000;
        bill.category = u"Listrik"_s;
        bill.repeat = u"monthly"_s;
        store.put(bill.toJson());
        Reminder call = Reminder::create(now.addSecs(3600), u"reminder"_s, u"Telepon dokter"_s);
        call.category = u"Kesehatan"_s;
        store.put(call.toJson());
        store.put(Reminder::create(now.addDays(10), u"reminder"_s, u"Perpanjang SIM"_s).toJson());
    }
    ~RemindersViewsTest() override
    {
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        velto::reminders::RemindersStore::instance().reset();
        velto::core::VeltoColors::use(false);
    }

    // The text of a label in the visual tree (repeated items are not children of the root).
    QString shown(const QString &objectName) const
    {
        QQuickItem *item = qml.item(objectName);
        return item ? item->property("text").toString() : QString();
    }

    velto::test::ZoneGuard zone{"Asia/Jakarta"};
    velto::test::QmlSmoke qml;
};

TEST_F(RemindersViewsTest, ListsByUrgencyAndMarksDone)
{
    QSize size(1000, 1000);
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        size.setWidth(width);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Reminders/RemindersScreen.qml"_s), {size, {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"reminderTile_rem_listrik"_s) != nullptr; }));
    EXPECT_EQ(shown(u"reminderSummaryTotal"_s), u"Rp 450.000"_s);
    EXPECT_EQ(shown(u"reminderStatus_rem_listrik"_s), u"Terlambat 2 hari"_s);
    qml.keepScreenshot(u"reminders"_s);
    QQuickItem *done = qml.item(u"reminderDone_rem_listrik"_s);
    ASSERT_TRUE(done);
    QMetaObject::invokeMethod(done, "clicked");
    // A monthly bill moves on to its next month (28 March here) and stays open.
    ASSERT_TRUE(
        qml.waitFor([&] { return shown(u"reminderStatus_rem_listrik"_s) == u"Sab, 28 Mar"_s; }));
    qml.keepScreenshot(u"reminders-done"_s);

    // A tap on a reminder opens its editor.
    QMetaObject::invokeMethod(qml.item(u"reminderTile_rem_listrik"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"reminderTitle"_s)->isVisible(); }));
    EXPECT_EQ(shown(u"reminderTitle"_s), u"Listrik rumah"_s);
    EXPECT_EQ(shown(u"reminderAmount"_s), u"450.000"_s);
    qml.keepScreenshot(u"reminder-editor"_s);
}

// A done press the device's storage refuses shows an error toast, without an undo, and leaves the
// bill as it was; in the editor sheet it is said under the title, and the sheet stays open.
TEST_F(RemindersViewsTest, ADoneTheDeviceRefusesIsSaid)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Reminders/RemindersScreen.qml"_s),
                         {QSize(1000, 1000), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"reminderDone_rem_listrik"_s) != nullptr; }));
    env.refuseWrites();
    QMetaObject::invokeMethod(qml.item(u"reminderDone_rem_listrik"_s), "clicked");
    ASSERT_TRUE(qml.waitFor(
        [&] { return shown(u"toastText"_s) == u"Perubahan gagal disimpan di perangkat."_s; }));
    EXPECT_FALSE(qml.item(u"toastAction"_s) && qml.item(u"toastAction"_s)->isVisible());
    EXPECT_EQ(shown(u"reminderStatus_rem_listrik"_s), u"Terlambat 2 hari"_s);
    qml.keepScreenshot(u"reminders-done-refused"_s);

    QMetaObject::invokeMethod(qml.item(u"reminderTile_rem_listrik"_s), "clicked");
    QObject *sheet = qml.find(u"reminderEditor"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    QMetaObject::invokeMethod(qml.item(u"reminderMarkDone"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *error = qml.item(u"reminderError"_s);
        return error && error->isVisible() &&
               shown(u"reminderError"_s) == u"Perubahan gagal disimpan di perangkat."_s;
    }));
    EXPECT_TRUE(sheet->property("opened").toBool()) << "the sheet stays open";
    qml.keepScreenshot(u"reminder-editor-done-refused"_s);
    env.acceptWrites();
}

// The three changes not yet sent are named under the filter; a reminder opens from the keyboard;
// with the last bill gone, "Tagihan"
// keeps the summary and the filter above the bills' empty state, whose button starts a bill.
TEST_F(RemindersViewsTest, PendingChangesAndTheBillsEmptyState)
{
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Reminders/RemindersScreen.qml"_s), {{1000, 1000}, {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"reminderTile_rem_listrik"_s) != nullptr; }));
    QQuickItem *line = qml.item(u"remindersSyncLine"_s);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isVisible());
    QObject *list = qml.find(u"remindersListState"_s);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("syncText").toString(), u"Menyinkronkan 3 perubahan…"_s);

    // From the keyboard: Enter on a reminder opens its editor, Escape closes it unsaved.
    QQuickItem *tile = qml.item(u"reminderTile_rem_listrik"_s);
    tile->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    QObject *sheet = qml.find(u"reminderEditor"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(shown(u"reminderTitle"_s), u"Listrik rumah"_s);
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));

    velto::reminders::RemindersStore::instance().remove(u"rem_listrik"_s);
    QMetaObject::invokeMethod(qml.item(u"reminderSegment_1"_s), "clicked");
    QQuickItem *empty = qml.item(u"remindersEmpty"_s);
    ASSERT_TRUE(empty);
    ASSERT_TRUE(qml.waitFor([&] { return empty->isVisible(); }));
    EXPECT_EQ(empty->property("title").toString(), u"Tidak ada tagihan"_s);
    EXPECT_EQ(empty->property("message").toString(),
              u"Catat tagihan listrik, internet, cicilan — kami ingatkan sebelum jatuh tempo."_s);
    EXPECT_EQ(empty->property("actionLabel").toString(), u"Catat tagihan"_s);
    EXPECT_TRUE(qml.item(u"reminderSummaryTotal"_s)->isVisible());
    EXPECT_TRUE(qml.item(u"reminderSegment_1"_s)->isVisible());
    EXPECT_EQ(qml.text(u"remindersAdd"_s), u"Tagihan baru"_s);
    qml.keepScreenshot(u"reminders-no-bills"_s);
    QMetaObject::invokeMethod(empty, "action");
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *title = qml.item(u"reminderTitle"_s);
        return title && title->isVisible();
    }));
    EXPECT_EQ(qml.find(u"reminderEditorState"_s)->property("header").toString(), u"Tagihan baru"_s);
}

TEST_F(RemindersViewsTest, ARouteForANewBillOpensItsEditorAndSavesIt)
{
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Reminders/RemindersScreen.qml"_s),
                 {{1000, 1000},
                  {{u"route"_s, QVariantMap{{u"location"_s, u"/reminders?new=1&kind=bill"_s}}}}}));
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *title = qml.item(u"reminderTitle"_s);
        return title && title->isVisible();
    }));
    QObject *editor = qml.find(u"reminderEditorState"_s);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->property("header").toString(), u"Tagihan baru"_s);
    editor->setProperty("title", u"Internet kantor"_s);
    QMetaObject::invokeMethod(qml.item(u"reminderSave"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return !qml.item(u"reminderTitle"_s)->isVisible(); }));
    bool found = false;
    for (const velto::core::Json &r : velto::reminders::RemindersStore::instance().items())
        found = found || (r["title"] == "Internet kantor" && r["kind"] == "bill");
    EXPECT_TRUE(found);
}

// The new bill's editor as a person presses it: a repeat chip takes the choice, and the date and
// time tiles open their pickers.
TEST_F(RemindersViewsTest, TheBillEditorsPressesTakeEffect)
{
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Reminders/RemindersScreen.qml"_s),
                 {{1280, 800},
                  {{u"route"_s, QVariantMap{{u"location"_s, u"/reminders?new=1&kind=bill"_s}}}}}));
    QObject *editor = qml.find(u"reminderEditorState"_s);
    ASSERT_TRUE(editor);
    QObject *sheet = qml.find(u"reminderEditor"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(editor->property("repeat").toString(), u"monthly"_s);
    ASSERT_TRUE(qml.click(qml.item(u"reminderRepeat_none"_s)));
    EXPECT_TRUE(qml.waitFor([&] { return editor->property("repeat").toString() == u"none"_s; }));
    qml.keepScreenshot(u"reminder-editor-once"_s);

    QObject *dayPicker = qml.find(u"reminderDayPicker"_s);
    ASSERT_TRUE(dayPicker);
    ASSERT_TRUE(qml.click(qml.item(u"reminderDate"_s)));
    EXPECT_TRUE(qml.waitFor([&] { return dayPicker->property("opened").toBool(); }));
    qml.keepScreenshot(u"reminder-editor-day"_s);
}

} // namespace
