/*
 * Loads the office task screens from the QML module in a test window, drives them by property
 * changes and clicks, and reads the results back from named items. The fixture puts its own center
 * client and notification objects in place as the process-wide instances, installs the office
 * feature and answers the session and task-list requests with demo data. Tests register further
 * answers before loading a screen, then wait for a visible state, because answers arrive through
 * the event loop. On the way out the fixture demands that QML gave no warnings.
 */
#include "core/platform/local_notifications.h"
#include "core/platform/scheduled_notifications.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/office/office_api.h"
#include "features/office/office_routes.h"
#include "features/office/tasks/tasks_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::demoData;
using velto::test::QmlSmoke;

namespace {

// The order of set-up matters: instances and canned answers are in place before a test loads any
// QML, and the tear-down lets go of the QML first and of the instances after it. The setInstance
// calls hand over addresses of members, so they are withdrawn while those members still exist.
class OfficeViewTest : public velto::test::ApiTest
{
protected:
    OfficeViewTest() : center(*client)
    {
        allowSlowAnswers();
        signIn();
        // Pictures in the dark palette when VELTO_SHOT_DARK is set.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        CenterApi::setInstance(&center);
        velto::core::LocalNotifications::setInstance(&facility);
        velto::core::ScheduledNotifications::setInstance(&scheduler);
        // The feature's own start-up: its views reach the router.
        velto::office::install();
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, demoData(u"center_auth_me.json"_s));
        backend.onJson("GET", u"/center/api/v1/office/tasks"_s, 200,
                       demoData(u"office_tasks.json"_s));
    }
    ~OfficeViewTest() override
    {
        // Read before the reset, since the messages belong to the object about to go.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        // Screens may still reach the instances while they are destroyed, so they go before the
        // pointers are cleared.
        qml.reset();
        velto::core::VeltoColors::use(false);
        velto::core::ScheduledNotifications::setInstance(nullptr);
        velto::core::LocalNotifications::setInstance(nullptr);
        CenterApi::setInstance(nullptr);
    }

    // Opens one screen of the office module with its route property set up front, a map that holds
    // the screen, gate and args. The result tells whether loading worked; the data shows up later,
    // which is why callers wait for it.
    bool load(const QString &view, const QVariantMap &route, QSize size = QSize(900, 900))
    {
        QmlSmoke::Options options;
        // Pictures at another width when VELTO_SHOT_WIDTH is set.
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        // The width override also reaches the test that asks for 420 pixels; the height stays as
        // asked.
        options.windowSize = size;
        options.initialProperties = {{u"route"_s, route}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Office/"_s + view), options);
    }
    // A picture for a person to look at, when VELTO_SHOT_DIR names a folder.
    void shot(const QString &name)
    {
        // Unset or empty, the variable makes this a no-op, so ordinary runs neither wait the extra
        // second nor write files.
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        QTest::qWait(1000); // page transitions end first
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    QString shown(const QString &name)
    {
        // An absent item and an item with an empty text both give an empty string. A comparison
        // with a real text therefore also proves that the item exists, while isEmpty() alone does
        // not.
        QQuickItem *found = qml->item(name);
        return found ? found->property("text").toString() : QString();
    }

    CenterApi center;
    velto::core::FakeLocalNotifications facility;
    velto::core::ScheduledNotifications scheduler{facility, *env.prefs, env.clock};
    // Declared last and held by pointer, so that the destructor can end the QML while the other
    // members are alive.
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(OfficeViewTest, TasksShowTodaysProgressAndTheGroupedRows)
{
    ASSERT_TRUE(load(u"TasksScreen.qml"_s, {{u"screen"_s, u"TasksScreen"_s},
                                            {u"gate"_s, u"Tugas saya"_s},
                                            {u"args"_s, QVariantMap{{u"view"_s, u"today"_s}}}}));
    // The tasks are fetched after the load, so the summary is awaited; the figures below are then
    // read without a further wait. One task of five done gives 20%, and the chip counts the four
    // left.
    ASSERT_TRUE(qml->waitFor(
        [&] { return shown(u"summaryLine"_s) == u"1 dari 5 tugas hari ini selesai"_s; }));
    EXPECT_EQ(shown(u"progressPercent"_s), u"20%"_s);
    EXPECT_EQ(shown(u"chip_today"_s), u"Hari ini  4"_s);
    EXPECT_NE(qml->item(u"newTask"_s), nullptr);
    shot(u"tasks"_s);
    auto *state = qobject_cast<velto::office::TasksScreenState *>(qml->find(u"tasksState"_s));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->content(), u"list"_s);
}

// A quick add empties its field once the task is there, so a second press adds nothing twice.
TEST_F(OfficeViewTest, AQuickAddEmptiesItsFieldOnceTheTaskIsAdded)
{
    int posts = 0;
    backend.on("POST", u"/center/api/v1/office/tasks/quick"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   // Counts what reaches the server, which tells a press that was ignored from one
                   // that was sent.
                   ++posts;
                   r.json(200, {{"success", true},
                                {"data", {{"id", "t-901"}, {"title", "Kirim laporan"}}}});
               });
    ASSERT_TRUE(load(u"TasksScreen.qml"_s, {{u"screen"_s, u"TasksScreen"_s},
                                            {u"gate"_s, u"Tugas saya"_s},
                                            {u"args"_s, QVariantMap{}}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"quickField"_s) != nullptr; },
                             std::chrono::milliseconds(5000)));
    qml->item(u"quickField"_s)->setProperty("text", u"Kirim laporan besok 14:00"_s);
    // Emits the button's signal directly, without a pointer event, so its position on the screen
    // plays no part.
    QMetaObject::invokeMethod(qml->item(u"quickSend"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"quickField"_s).isEmpty(); },
                             std::chrono::milliseconds(5000)));
    EXPECT_EQ(posts, 1);
    // The field is empty by now, so this press must leave posts at 1.
    QMetaObject::invokeMethod(qml->item(u"quickSend"_s), "clicked");
    EXPECT_TRUE(qml->waitFor([&] { return shown(u"toastText"_s).startsWith(u"Ditambahkan"_s); }));
    EXPECT_EQ(posts, 1);

    // The format help opens from its button and closes with "Mengerti", both with the pointer.
    ASSERT_TRUE(qml->click(qml->item(u"quickHelp"_s)));
    QQuickItem *close = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        close = qml->item(u"quickAddHelpClose"_s);
        return close && close->isVisible();
    }));
    EXPECT_EQ(close->property("text").toString(), u"Mengerti"_s);
    ASSERT_TRUE(qml->click(close));
    EXPECT_TRUE(qml->waitFor([&] { return !close->isVisible(); }));
}

// On a narrow window the view chips that do not fit are reached with the row's arrow.
TEST_F(OfficeViewTest, TaskChipsThatDoNotFitAreReachedByTheRowsArrow)
{
    ASSERT_TRUE(load(u"TasksScreen.qml"_s,
                     {{u"screen"_s, u"TasksScreen"_s},
                      {u"gate"_s, u"Tugas saya"_s},
                      {u"args"_s, QVariantMap{{u"view"_s, u"today"_s}}}},
                     QSize(420, 800)));
    QQuickItem *row = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        row = qml->item(u"taskChips"_s);
        return row && row->property("moreAfter").toBool();
    }));
    EXPECT_FALSE(row->property("moreBefore").toBool());
    QMetaObject::invokeMethod(qml->item(u"chipRowNext"_s), "clicked");
    // Compared right after the click with no wait, so the row has to update moreBefore while the
    // click is handled.
    EXPECT_TRUE(row->property("moreBefore").toBool());
}

// The editor over a task of the demo's list, as a row's tap opens it.
TEST_F(OfficeViewTest, TheEditorShowsAnExistingTaskWithItsChecklistAndActions)
{
    // A copy of the demo list's third entry, given a meeting as its source so that the editor has
    // something to offer behind "Buka meeting".
    Json task = demoData(u"office_tasks.json"_s)["data"]["items"][2];
    task["source_type"] = "meeting";
    task["source_label"] = "Rapat kuartal";
    task["source_url"] = "https://meet.veltoduz.internal/r/q4";
    backend.onJson("GET", u"/center/api/v1/office/tasks/t-103"_s, 200,
                   {{"success", true}, {"data", task}});
    ASSERT_TRUE(load(u"TaskEditorScreen.qml"_s, {{u"screen"_s, u"TaskEditorScreen"_s},
                                                 {u"args"_s, QVariantMap{{u"id"_s, u"t-103"_s}}}}));
    // The header counts ticked items out of all items, two of three here. It needs the fetched
    // task, so it marks the point from which the other fields can be read.
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"checklistHeader"_s) == u"Checklist (2/3)"_s; },
                             std::chrono::milliseconds(5000)));
    EXPECT_EQ(shown(u"saveTask"_s), u"Simpan perubahan"_s);
    EXPECT_EQ(shown(u"taskTitle"_s), u"Siapkan materi presentasi kuartal"_s);
    EXPECT_EQ(shown(u"sourceOpen"_s), u"Buka meeting"_s);
    ASSERT_NE(qml->item(u"toggleDone"_s), nullptr);
    EXPECT_TRUE(qml->item(u"toggleDone"_s)->isVisible());
    shot(u"task-editor"_s);
}

// From the list: "Tugas baru" opens the editor, a blank title is refused, a saved task closes the
// editor and the list reloads.
TEST_F(OfficeViewTest, ANewTaskIsAddedFromTheListThroughTheEditor)
{
    int posts = 0;
    backend.on("POST", u"/center/api/v1/office/tasks"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   ++posts;
                   r.json(200, {{"success", true},
                                {"data", {{"id", "t-900"}, {"title", "Kirim laporan"}}}});
               });
    ASSERT_TRUE(load(u"TasksScreen.qml"_s, {{u"screen"_s, u"TasksScreen"_s},
                                            {u"gate"_s, u"Tugas saya"_s},
                                            {u"args"_s, QVariantMap{}}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"newTask"_s) != nullptr; },
                             std::chrono::milliseconds(5000)));
    QMetaObject::invokeMethod(qml->item(u"newTask"_s), "clicked");
    // A new task labels the button "Simpan tugas", an existing one "Simpan perubahan", so the
    // label tells that the editor opened for a new task.
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"saveTask"_s) == u"Simpan tugas"_s; },
                             std::chrono::milliseconds(5000)));
    // The list stays loaded behind the editor: its items are still found by name and just their
    // visibility changes.
    EXPECT_FALSE(qml->item(u"tasksBar"_s)->isVisible());
    EXPECT_FALSE(qml->item(u"newTask"_s)->isVisible());
    shot(u"task-editor-new"_s);
    // The checklist's add button waits for text: a blank item adds nothing.
    QQuickItem *add = qml->item(u"addItem"_s);
    ASSERT_NE(add, nullptr);
    // Spaces alone count as blank too.
    for (const QString &blank : {u""_s, u"   "_s}) {
        qml->item(u"newItem"_s)->setProperty("text", blank);
        EXPECT_FALSE(add->isEnabled()) << '"' << blank.toStdString() << '"';
    }
    qml->item(u"newItem"_s)->setProperty("text", u"Cek lampiran"_s);
    EXPECT_TRUE(add->isEnabled());
    // Leaves no half-typed checklist item behind for the saves below.
    qml->item(u"newItem"_s)->setProperty("text", QString());
    // The chosen priority is its chip's own checked state: the state the accessibility tree reads.
    for (const QString &key : {u"high"_s, u"low"_s}) {
        ASSERT_NE(qml->item(u"priority_"_s + key), nullptr) << key.toStdString();
        QMetaObject::invokeMethod(qml->item(u"priority_"_s + key), "clicked");
        ASSERT_TRUE(qml->waitFor(
            [&] { return qml->item(u"priority_"_s + key)->property("checked").toBool(); }));
        // One priority holds at a time: choosing high and then low must each time leave medium
        // unchecked.
        EXPECT_EQ(qml->item(u"priority_medium"_s)->property("checked").toBool(), false);
    }

    QMetaObject::invokeMethod(qml->item(u"saveTask"_s), "clicked");
    ASSERT_TRUE(
        qml->waitFor([&] { return shown(u"toastText"_s) == u"Judul tugas wajib diisi"_s; }));
    EXPECT_EQ(posts, 0);

    qml->item(u"taskTitle"_s)->setProperty("text", u"Kirim laporan"_s);
    // Taken just before the save, so the loads made while opening the screen do not count towards
    // the two expected after it.
    const int agendas = backend.count("GET", u"/center/api/v1/office/tasks"_s);
    QMetaObject::invokeMethod(qml->item(u"saveTask"_s), "clicked");
    // The list's bar coming back into view shows that the editor closed.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"tasksBar"_s)->isVisible(); },
                             std::chrono::milliseconds(5000)));
    EXPECT_EQ(posts, 1);
    // The list reloads, then brings the reminders in line.
    EXPECT_TRUE(qml->waitFor(
        [&] { return backend.count("GET", u"/center/api/v1/office/tasks"_s) >= agendas + 2; },
        std::chrono::milliseconds(5000)));
}

} // namespace
