/*
 * Drives the task editor's state object with no view attached, against a scripted backend, a test
 * clock and a notification facility that records what it is told. A task comes in either through
 * open(), which fetches it, or through apply(), which takes the JSON directly; tests then edit it
 * through the setters and read the outcome from getters, signals or body(). Replies are registered
 * before the call that requests them, and signal spies are attached before the action they watch.
 * Expected instants that depend on the machine's time zone are computed rather than written out.
 */
#include "core/platform/local_notifications.h"
#include "core/platform/scheduled_notifications.h"
#include "features/center/core/center_api.h"
#include "features/office/office_api.h"
#include "features/office/tasks/task_editor_screen_state.h"
#include "features/office/tasks/task_reminders.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::OfficeApi;
using velto::office::TaskEditorScreenState;
using velto::office::TaskReminders;
using velto::test::memberTexts;
using velto::test::Responder;

namespace {

// The test clock stands at 2026-03-02 08:00 UTC.
Json editorTask(Json extra = Json::object())
{
    // The defaults matter to the tests: a due date with no due time, no reminder, no project and
    // an empty checklist.
    Json task = {{"id", "t-1"},
                 {"title", "Laporan bulanan"},
                 {"notes", "Lampirkan rekap"},
                 {"status", "open"},
                 {"priority", "high"},
                 {"due_date", "2026-03-10"},
                 {"due_time", nullptr},
                 {"recurrence", "none"},
                 {"remind_at", nullptr},
                 {"checklist", Json::array()},
                 {"project_id", nullptr},
                 {"project_name", nullptr},
                 {"kanban_task_id", nullptr}};
    // update() replaces top-level keys whole, so a checklist passed in extra takes the place of
    // the empty one instead of being merged into it.
    task.update(extra);
    return task;
}

// Wraps a payload the way a successful reply carries it, with the payload under "data"; failure
// replies are written out in the tests.
Json envelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// An ISO text of a local wall-clock time, as a server in this zone would send it.
std::string localIso(const QDate &date, const QTime &time)
{
    // Qt writes no offset for a plain local time, so the value is first pinned to the offset valid
    // at that very date. The text then names one exact instant, and reading it back as local time
    // gives the same wall-clock time in whatever zone the tests run.
    return QDateTime(date, time)
        .toOffsetFromUtc(QDateTime(date, time).offsetFromUtc())
        .toString(Qt::ISODate)
        .toStdString();
}

// Installs the fake notification facility and a scheduler on top of it as the process-wide
// instances for the length of one test. Both members exist before the constructor body registers
// them, and the destructor body unregisters them before they are destroyed, so the global pointers
// do not outlive their objects.
class TaskEditorTest : public velto::test::ApiTest
{
protected:
    TaskEditorTest() : center(*client), office(center)
    {
        signIn();
        velto::core::LocalNotifications::setInstance(&facility);
        velto::core::ScheduledNotifications::setInstance(&scheduler);
    }
    ~TaskEditorTest() override
    {
        velto::core::ScheduledNotifications::setInstance(nullptr);
        velto::core::LocalNotifications::setInstance(nullptr);
    }

    // Opens the editor on a task the server answers with.
    void openOn(TaskEditorScreenState &state, const Json &task, const QString &path)
    {
        // The reply has to be in place before open(), which starts the request. ASSERT_TRUE
        // requires the enclosing function to return void, which is why the helper hands nothing
        // back.
        backend.onJson("GET", path, 200, envelope(task));
        state.open(QString::fromStdString(task.value("id", "")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == u"form"_s; }, 5000));
    }
    // Inserts the id into the path as it stands, so it suits ids such as "t-1"; an id that needs
    // percent-encoding goes through the overload that takes the path.
    void openOn(TaskEditorScreenState &state, const Json &task)
    {
        openOn(state, task,
               u"/center/api/v1/office/tasks/"_s + QString::fromStdString(task.value("id", "")));
    }
    // Counts over the backend's whole request record, so the GET of an earlier openOn() is
    // included when asking for "GET".
    int requests(const QByteArray &method) const
    {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.method == method ? 1 : 0;
        return n;
    }

    // Declaration order is construction order: office is built from center, and scheduler holds on
    // to facility, so neither pair can be swapped.
    CenterApi center;
    OfficeApi office;
    velto::core::FakeLocalNotifications facility;
    velto::core::ScheduledNotifications scheduler{facility, *env.prefs, env.clock};
};

// One row of the loading table: extra is laid over editorTask(), and the remaining fields are what
// the state must report after apply().
struct ApplyCase
{
    const char *name;
    Json extra;
    const char *choice;     // the reminder choice after loading
    const char *dueTime;    // "HH:mm", or "" for none
    const char *customTime; // the custom reminder as "yyyy-MM-dd HH:mm", or "" for none
};

// A reminder is stored as an instant, and its choice is the distance in minutes back from the due
// moment, which is 09:00 when no due time is set. 08:30 is therefore "30" without a time, but 90
// minutes before a due time of 10:00, which matches no choice and becomes "custom". 09:00 on the
// day before is 24 × 60 = "1440".
TEST_F(TaskEditorTest, LoadingReadsTimesAndMatchesTheReminderToAChoice)
{
    const QDate due(2026, 3, 10);
    const std::string before0830 = localIso(due, QTime(8, 30));
    const std::vector<ApplyCase> cases{
        {"seconds are ignored", {{"due_time", "14:30:00"}}, "none", "14:30", ""},
        {"a short time is none", {{"due_time", " 9:3 "}}, "none", "", ""},
        {"a time that is no number is none", {{"due_time", "ab:cd"}}, "none", "", ""},
        {"30 before nine without a time", {{"remind_at", before0830}}, "30", "", ""},
        {"the same instant with a time of ten is custom",
         {{"due_time", "10:00"}, {"remind_at", before0830}},
         "custom",
         "10:00",
         "2026-03-10 08:30"},
        {"no due date is always custom",
         {{"due_date", nullptr}, {"remind_at", before0830}},
         "custom",
         "",
         "2026-03-10 08:30"},
        {"at the due time",
         {{"due_time", "14:00"}, {"remind_at", localIso(due, QTime(14, 0))}},
         "0",
         "14:00",
         ""},
        {"a day before", {{"remind_at", localIso(due.addDays(-1), QTime(9, 0))}}, "1440", "", ""},
        {"an unreadable reminder is none", {{"remind_at", "besok pagi"}}, "none", "", ""},
    };
    for (const ApplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state per row keeps a time or reminder from one case out of the next.
        TaskEditorScreenState state(office);
        state.apply(editorTask(c.extra));
        EXPECT_EQ(state.reminderChoice(), QString::fromLatin1(c.choice));
        EXPECT_EQ(state.dueTime() ? state.dueTime()->toString(u"HH:mm"_s) : QString(),
                  QString::fromLatin1(c.dueTime));
        // The exact time is compared just for custom reminders; for a relative choice such as "30"
        // the text stays empty, which is what those rows expect.
        const QString custom = state.reminderChoice() == u"custom"_s && state.remindAt()
                                   ? state.remindAt()->toString(u"yyyy-MM-dd HH:mm"_s)
                                   : QString();
        EXPECT_EQ(custom, QString::fromLatin1(c.customTime));
    }
}

// The slash in "t/9" must travel as %2F, otherwise the id would split into two path segments and
// the registered reply would not match.
TEST_F(TaskEditorTest, AnExistingTaskLoadsThroughItsEncodedPathAndFillsTheForm)
{
    const Json task =
        editorTask({{"id", "t/9"},
                    {"due_time", "14:00"},
                    {"recurrence", "weekly"},
                    {"checklist", Json::array({{{"id", "c1"}, {"text", "Data"}, {"done", true}},
                                               {{"id", "c2"}, {"text", "Slide"}, {"done", false}},
                                               {{"id", "c3"}, {"text", "Latihan"}, {"done", false}},
                                               "bukan item"})},
                    {"project_id", "12"},
                    {"project_name", "Renovasi Kantor"},
                    {"assigned_by_name", "Rina Wulandari"},
                    {"source_type", "meeting"},
                    {"source_label", "Rapat mingguan"},
                    {"source_url", "https://meet.veltoduz.internal/r/abc"}});
    TaskEditorScreenState state(office);
    openOn(state, task, u"/center/api/v1/office/tasks/t%2F9"_s);

    EXPECT_FALSE(state.isNew());
    EXPECT_EQ(state.title(), u"Laporan bulanan"_s);
    // The fourth checklist entry is a plain string, not an object, and is skipped: one done out of
    // three, not out of four.
    EXPECT_EQ(state.checklistHeader(), u"Checklist (1/3)"_s);
    const QVariantMap menu = state.menu();
    EXPECT_EQ(menu.value(u"dueTitle"_s).toString(), u"Selasa, 10 Maret 2026"_s);
    EXPECT_EQ(menu.value(u"recurrence"_s).toString(), u"Setiap minggu"_s);
    EXPECT_EQ(menu.value(u"projectTitle"_s).toString(), u"Renovasi Kantor"_s);
    EXPECT_EQ(menu.value(u"projectSubtitle"_s).toString(), u"Projek"_s);
    EXPECT_EQ(menu.value(u"reminder"_s).toString(), u"Tanpa pengingat"_s);
    const QVariantMap source = state.source();
    EXPECT_EQ(source.value(u"icon"_s).toString(), u"videocam"_s);
    EXPECT_EQ(source.value(u"line"_s).toString(), u"Ditugaskan oleh Rina Wulandari"_s);
    EXPECT_EQ(source.value(u"label"_s).toString(), u"Rapat mingguan"_s);
    EXPECT_EQ(source.value(u"button"_s).toString(), u"Buka meeting"_s);

    // Another kind of source gets the generic icon and button; a link that is not https none.
    state.apply(editorTask({{"source_type", "approval"}, {"source_url", "https://x.test/a"}}));
    EXPECT_EQ(state.source().value(u"icon"_s).toString(), u"assignment_ind"_s);
    EXPECT_EQ(state.source().value(u"button"_s).toString(), u"Buka"_s);
    state.apply(editorTask({{"source_label", "Dari email"}, {"source_url", "http://x.test/a"}}));
    EXPECT_FALSE(state.source().contains(u"button"_s));
    EXPECT_FALSE(state.source().contains(u"line"_s));
    // An assigner made of blanks counts as none, and with no label or link either there is nothing
    // left to show, so the whole source map is empty.
    state.apply(editorTask({{"assigned_by_name", "  "}}));
    EXPECT_TRUE(state.source().isEmpty());
}

TEST_F(TaskEditorTest, AFailedLoadShowsTheErrorAndARetryThatSucceedsShowsTheForm)
{
    backend.onJson("GET", u"/center/api/v1/office/tasks/t-1"_s, 500,
                   {{"success", false}, {"message", "boom"}});
    TaskEditorScreenState state(office);
    state.open(u"t-1"_s);
    // The reply arrives through the event loop, so right after open() the phase must still be
    // "loading".
    EXPECT_EQ(state.phase(), u"loading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == u"failed"_s; }, 5000));
    EXPECT_FALSE(state.failure().isEmpty());

    // Registering the same method and path again changes the answer for the next request; it must
    // happen before retry() sends it.
    backend.onJson("GET", u"/center/api/v1/office/tasks/t-1"_s, 200, envelope(editorTask()));
    state.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == u"form"_s; }, 5000));
    EXPECT_TRUE(state.failure().isEmpty());
    EXPECT_EQ(state.title(), u"Laporan bulanan"_s);
}

TEST_F(TaskEditorTest, TheBodyCarriesEveryFieldInOrderAndDropsWhatNoLongerApplies)
{
    // A weekly task without a due date hides its recurrence and is saved without one.
    TaskEditorScreenState state(office);
    // The input is chosen to be cleaned up: the title loses its outer blanks, blank notes become
    // null, and "weekly" goes out as "none" because there is no due date to repeat from. The board
    // card survives here, since the project has not been touched yet.
    state.apply(editorTask({{"due_date", nullptr},
                            {"recurrence", "weekly"},
                            {"notes", "   "},
                            {"title", "  Rapat  "},
                            {"project_id", "12"},
                            {"kanban_task_id", "k-5"},
                            {"checklist", Json::array({{{"id", "c1"}, {"text", "A"}}})}}));
    EXPECT_FALSE(state.menu().value(u"dueSet"_s).toBool());
    // Comparing the dumped text pins the order of the keys as well as their values. The checklist
    // item came without "done" and goes out without it.
    EXPECT_EQ(state.body().dump(),
              R"({"title":"Rapat","notes":null,"due_date":null,"due_time":null,)"
              R"("priority":"high","recurrence":"none","remind_at":null,)"
              R"("checklist":[{"id":"c1","text":"A"}],"project_id":"12","kanban_task_id":"k-5"})");

    // Picking the same project again drops the board card.
    backend.onJson("GET", u"/center/api/v1/office/timesheet/options"_s, 200,
                   envelope({{"projects", Json::array({{{"id", 12}, {"name", "Renovasi"}},
                                                       {{"id", 14}, {"name", "Gudang"}}})}}));
    QSignalSpy offered(&state, &TaskEditorScreenState::projectsOffered);
    state.pickProject();
    ASSERT_TRUE(offered.wait(5000));
    // Row 0 is the entry for no project, so the projects from the server start at row 1.
    const QVariantList rows = offered.at(0).at(0).toList();
    EXPECT_EQ(memberTexts(rows, u"label"_s),
              (QStringList{u"Tanpa projek"_s, u"Renovasi"_s, u"Gudang"_s}));
    EXPECT_TRUE(rows.at(1).toMap().value(u"selected"_s).toBool());
    EXPECT_FALSE(rows.at(0).toMap().value(u"selected"_s).toBool());
    // The title now comes from the offered list, because the loaded task had no project name. An
    // empty id, as passed further down, unlinks the project.
    state.chooseProject(u"12"_s);
    EXPECT_EQ(state.body()["kanban_task_id"], Json(nullptr));
    EXPECT_EQ(state.body()["project_id"], Json("12"));
    EXPECT_EQ(state.menu().value(u"projectTitle"_s).toString(), u"Renovasi"_s);
    state.chooseProject(QString());
    EXPECT_EQ(state.body()["project_id"], Json(nullptr));
    EXPECT_EQ(state.menu().value(u"projectTitle"_s).toString(), u"Tautkan projek"_s);

    // With a due day, time and relative reminder the times go out as the server reads them.
    state.setDueDate(u"2026-03-10"_s);
    state.setDueTime(7, 5);
    state.setRecurrence(u"daily"_s);
    state.chooseReminder(u"60"_s);
    const Json body = state.body();
    EXPECT_EQ(body["due_date"], Json("2026-03-10"));
    EXPECT_EQ(body["due_time"], Json("07:05"));
    EXPECT_EQ(body["recurrence"], Json("daily"));
    // 60 minutes before 07:05 is 06:05 local time, sent in UTC. In a zone seven hours ahead that
    // is 23:05 on 9 March, so even the date in the text can differ from the due date.
    EXPECT_EQ(body["remind_at"], Json(QDateTime(QDate(2026, 3, 10), QTime(6, 5))
                                          .toUTC()
                                          .toString(Qt::ISODate)
                                          .toStdString()));
}

TEST_F(TaskEditorTest, AFailedProjectListLeavesTheProjectAsItWas)
{
    backend.onJson("GET", u"/center/api/v1/office/timesheet/options"_s, 500,
                   {{"success", false}, {"message", "boom"}});
    TaskEditorScreenState state(office);
    state.apply(editorTask({{"project_id", "12"}, {"project_name", "Renovasi"}}));
    QSignalSpy toasts(&state, &TaskEditorScreenState::toast);
    QSignalSpy offered(&state, &TaskEditorScreenState::projectsOffered);
    state.pickProject();
    ASSERT_TRUE(toasts.wait(5000));
    // The second argument of toast is the error flag: true for a failure, false for a success
    // message.
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    EXPECT_EQ(offered.size(), 0);
    EXPECT_EQ(state.body()["project_id"], Json("12"));
}

// Walks one state through the reminder rules in sequence, so the later steps build on what the
// earlier ones left behind. Relative reminders are kept as a distance from the due moment and move
// with it, while a custom one is a fixed instant.
TEST_F(TaskEditorTest, RemindersFollowTheDueDateRules)
{
    TaskEditorScreenState state(office);
    QSignalSpy toasts(&state, &TaskEditorScreenState::toast);

    // A relative reminder needs a due date.
    state.chooseReminder(u"0"_s);
    // The refusal is signalled within the call itself, so no waiting is needed.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Isi tanggal tenggat dulu untuk pengingat relatif"_s);
    EXPECT_EQ(state.reminderChoice(), u"none"_s);

    // Clearing the due date drops a relative reminder and the recurrence.
    state.setDueDate(u"2026-03-10"_s);
    state.setRecurrence(u"weekly"_s);
    state.chooseReminder(u"60"_s);
    // With no due time the count starts at 09:00, and 60 minutes earlier is 08:00.
    EXPECT_EQ(state.menu().value(u"reminder"_s).toString(), u"Sel, 10 Mar · 08:00"_s);
    state.clearDueDate();
    EXPECT_EQ(state.reminderChoice(), u"none"_s);
    EXPECT_EQ(state.recurrence(), u"none"_s);
    EXPECT_EQ(state.menu().value(u"reminder"_s).toString(), u"Tanpa pengingat"_s);

    // Clearing the time counts relative reminders from nine again.
    state.setDueDate(u"2026-03-10"_s);
    state.setDueTime(14, 0);
    state.chooseReminder(u"10"_s);
    // With the time set the reminder stood at 13:50; without it the ten minutes are taken from
    // 09:00, giving 08:50.
    state.clearDueTime();
    EXPECT_EQ(state.remindAt(), QDateTime(QDate(2026, 3, 10), QTime(8, 50)));

    // A custom reminder, even one already past, stays when the due date goes.
    QSignalSpy custom(&state, &TaskEditorScreenState::customRequested);
    // Choosing "custom" sets no time by itself: it asks the view for a day and time through
    // customRequested, and setCustomReminder() brings the answer back.
    state.chooseReminder(u"custom"_s);
    ASSERT_EQ(custom.size(), 1);
    const QVariantMap days = custom.at(0).at(0).toMap();
    // The day limits follow the local date. In a zone nine hours behind UTC, 08:00 UTC on 2 March
    // is still 1 March, so a fixed date would fail there.
    const QDate today = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC).toLocalTime().date();
    EXPECT_EQ(days.value(u"initial"_s).toString(), u"2026-03-10"_s); // the due base is ahead
    EXPECT_EQ(days.value(u"first"_s).toString(), today.addDays(-1).toString(Qt::ISODate));
    EXPECT_EQ(days.value(u"last"_s).toString(), today.addDays(800).toString(Qt::ISODate));
    // The suggested time is the due base of 09:00, not the 08:50 of the reminder currently set.
    EXPECT_EQ(custom.at(0).at(1).toString(), u"09:00"_s);
    state.setCustomReminder(today.addDays(-1).toString(Qt::ISODate), 7, 15);
    state.clearDueDate();
    EXPECT_EQ(state.reminderChoice(), u"custom"_s);
    EXPECT_EQ(state.remindAt(), QDateTime(today.addDays(-1), QTime(7, 15)));
}

TEST_F(TaskEditorTest, ChecklistEditsStayLocalAndMoveAsDropped)
{
    // The target is a gap in the list as it looks before the move, so four items have gaps 0 to 4.
    // Moving item 0 to gap 4 puts it last, and gap 2 lies directly below item 1, so that drop
    // changes nothing.
    struct Move
    {
        int from;
        int to;
        QStringList order;
    };
    const std::vector<Move> moves{
        {0, 4, {u"B"_s, u"C"_s, u"D"_s, u"A"_s}}, // the first below the last
        {3, 0, {u"D"_s, u"A"_s, u"B"_s, u"C"_s}}, // the last to the top
        {1, 2, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}}, // dropped where it was
        {2, 9, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}}, // out of range: nothing
    };
    for (const Move &m : moves) {
        // Packs both indexes into one number for the failure message: a move from 1 to 2 is traced
        // as 12.
        SCOPED_TRACE(m.from * 10 + m.to);
        TaskEditorScreenState state(office);
        for (const char *text : {"A", "B", "C", "D"})
            EXPECT_TRUE(state.addItem(QString::fromLatin1(text)));
        state.moveItem(m.from, m.to);
        EXPECT_EQ(memberTexts(state.checklist(), u"text"_s), m.order);
    }

    TaskEditorScreenState state(office);
    // An empty checklist shows no count, so the header never reads 0/0.
    EXPECT_EQ(state.checklistHeader(), u"Checklist"_s);
    EXPECT_FALSE(state.addItem(u"   "_s));
    EXPECT_TRUE(state.checklist().isEmpty());
    EXPECT_TRUE(state.addItem(u"  Kumpulkan data "_s));
    state.addItem(u"Susun slide"_s);
    state.addItem(u"Latihan"_s);
    state.setItemDone(1, true);
    EXPECT_EQ(state.checklistHeader(), u"Checklist (1/3)"_s);
    // Removal shifts the later items up, and the done mark must move with its item from index 1 to
    // index 0. Items added here have no server id yet and go out with an empty one.
    state.removeItem(0);
    EXPECT_EQ(
        state.body()["checklist"].dump(),
        R"([{"id":"","text":"Susun slide","done":true},{"id":"","text":"Latihan","done":false}])");
}

TEST_F(TaskEditorTest, SavingANewTaskPostsItAndCancelsAReminderItNoLongerHas)
{
    TaskEditorScreenState state(office);
    // An empty id starts a new task, so there is no load to wait for before editing and saving.
    state.open({});
    QSignalSpy toasts(&state, &TaskEditorScreenState::toast);
    QSignalSpy finished(&state, &TaskEditorScreenState::finished);

    // A blank title sends nothing.
    state.setTitle(u"   "_s);
    state.save();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Judul tugas wajib diisi"_s);
    EXPECT_TRUE(toasts.at(0).at(1).toBool());

    backend.onJson("POST", u"/center/api/v1/office/tasks"_s, 200,
                   envelope(editorTask({{"id", "t-77"}, {"title", "Kirim laporan"}})));
    state.setTitle(u"Kirim laporan"_s);
    state.save();
    EXPECT_TRUE(state.saving());
    // The saving flag is still set because the reply has not been processed yet; the POST count
    // below proves that this call was ignored.
    state.save(); // a second click while saving sends nothing more
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_FALSE(state.saving());
    EXPECT_EQ(requests("POST"), 1);
    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent["title"], Json("Kirim laporan"));
    EXPECT_EQ(sent["priority"], Json("medium"));
    EXPECT_EQ(sent["recurrence"], Json("none"));
    // The new task has no id of its own, so the one to cancel, "t-77", can come only from the
    // reply, whose remind_at is null.
    EXPECT_TRUE(std::ranges::count(facility.cancelled, TaskReminders::idFor(u"t-77"_s)) == 1);
}

TEST_F(TaskEditorTest, AFailedSaveKeepsThePageAndEverythingEntered)
{
    TaskEditorScreenState state(office);
    // 09:00 on the due date equals the due base of a task without a time, so this reminder loads
    // as choice "0".
    openOn(state, editorTask({{"remind_at", localIso(QDate(2026, 3, 10), QTime(9, 0))}}));
    backend.onJson("PUT", u"/center/api/v1/office/tasks/t-1"_s, 500,
                   {{"success", false}, {"message", "boom"}});
    QSignalSpy toasts(&state, &TaskEditorScreenState::toast);
    QSignalSpy finished(&state, &TaskEditorScreenState::finished);
    state.setTitle(u"Judul baru"_s);
    state.save();
    ASSERT_TRUE(toasts.wait(5000));
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    EXPECT_EQ(finished.size(), 0);
    EXPECT_FALSE(state.saving());
    EXPECT_EQ(state.title(), u"Judul baru"_s);
    EXPECT_EQ(state.reminderChoice(), u"0"_s);

    // The stored task keeps its reminder: nothing is cancelled.
    backend.onJson("PUT", u"/center/api/v1/office/tasks/t-1"_s, 200,
                   envelope(editorTask({{"remind_at", "2026-03-10T02:00:00Z"}})));
    // Saving again without touching the form sends the title typed before the failure, which shows
    // that the edit was kept.
    state.save();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(backend.requests().back().json()["title"], Json("Judul baru"));
    EXPECT_TRUE(facility.cancelled.empty());
}

// One action and the reply it gets. The method also selects the call, remove() for "DELETE" and
// toggleDone() otherwise, and code decides between the success and the failure expectations.
struct ActionCase
{
    const char *name;
    const char *status;
    const char *method;
    const char *path;
    int code;
    const char *toast; // the success text, or "" for a failure
};

TEST_F(TaskEditorTest, DoneReopenAndDeleteCloseThePageOnlyAfterTheServerAgreed)
{
    const std::vector<ActionCase> cases{
        {"complete", "open", "POST", "/center/api/v1/office/tasks/t-1/complete", 200,
         "Tugas selesai"},
        {"reopen", "done", "POST", "/center/api/v1/office/tasks/t-1/reopen", 200,
         "Tugas dibuka kembali"},
        {"complete fails", "open", "POST", "/center/api/v1/office/tasks/t-1/complete", 500, ""},
        {"delete", "open", "DELETE", "/center/api/v1/office/tasks/t-1", 200, "Tugas dihapus"},
        {"delete fails", "open", "DELETE", "/center/api/v1/office/tasks/t-1", 500, ""},
    };
    for (const ActionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The facility is shared by the cases, which use the same task id; without this, the
        // cancellation from "delete" would be counted again in "delete fails".
        facility.cancelled.clear();
        TaskEditorScreenState state(office);
        // The status decides which way toggleDone() goes: "open" posts to complete, "done" posts
        // to reopen.
        openOn(state, editorTask({{"status", c.status}, {"title", " Rapat "}}));
        backend.onJson(c.method, QString::fromLatin1(c.path), c.code,
                       c.code == 200 ? envelope(Json::object())
                                     : Json{{"success", false}, {"message", "boom"}});
        QSignalSpy toasts(&state, &TaskEditorScreenState::toast);
        QSignalSpy finished(&state, &TaskEditorScreenState::finished);
        // QByteArray compares the characters; comparing the two char pointers directly would
        // compare addresses.
        const bool deleting = QByteArray(c.method) == "DELETE";
        if (deleting) {
            // The question quotes the title exactly as it stands in the form, outer blanks
            // included.
            EXPECT_EQ(state.deleteMessage(), u"Tugas \" Rapat \" akan dihapus permanen."_s);
            state.remove();
        } else {
            state.toggleDone();
        }
        ASSERT_TRUE(toasts.wait(5000));
        const bool ok = c.code == 200;
        EXPECT_EQ(toasts.at(0).at(1).toBool(), !ok);
        if (ok) {
            EXPECT_EQ(toasts.at(0).at(0).toString(), QString::fromUtf8(c.toast));
            // wait() notices only signals emitted after it is called, so a finished that came
            // together with the toast has to be checked for first.
            ASSERT_TRUE(finished.size() == 1 || finished.wait(5000));
            EXPECT_TRUE(finished.at(0).at(0).toBool());
        } else {
            // Lets events that are already queued run, so that a wrongly emitted finished would be
            // seen before its absence is checked.
            QCoreApplication::processEvents();
            EXPECT_EQ(finished.size(), 0);
        }
        // Only a deletion cancels the reminder here; a completion's goes at the next sync.
        EXPECT_EQ(std::ranges::count(facility.cancelled, TaskReminders::idFor(u"t-1"_s)),
                  deleting && ok ? 1 : 0);
    }
}

} // namespace
