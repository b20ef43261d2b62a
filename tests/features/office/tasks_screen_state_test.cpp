/*
 * Runs the tasks screen state against a scripted backend and compares its rows, texts, toasts and
 * signals with literal Indonesian strings. A test first registers the answers, then opens the
 * state and waits for both the agenda requests and the end of loading before it reads anything or
 * acts on a task. Due labels such as "Hari ini" and "Besok" depend on the fixture's fixed clock.
 * The fixture also puts its own notification facility and scheduler in place of the global
 * instances, because opening the screen syncs reminders too.
 */
#include "core/platform/local_notifications.h"
#include "core/platform/scheduled_notifications.h"
#include "features/center/core/center_api.h"
#include "features/office/office_api.h"
#include "features/office/tasks/tasks_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::OfficeApi;
using velto::office::TasksScreenState;
using velto::test::memberTexts;
using velto::test::Responder;

namespace {

// The test clock's today is 2026-03-02.
Json agendaOf(Json items)
{
    // The counts are fixed and do not follow the items passed in. A test can thus tell a figure
    // taken from the counts from one worked out from the rows.
    return {{"success", true},
            {"data",
             {{"counts", {{"today", 2}, {"overdue", 1}, {"done_today", 1}, {"week", 5}}},
              {"items", std::move(items)}}}};
}

// Builds a complete open personal task, so that a test names just the fields it cares about.
Json taskOf(const char *id, const char *title, Json extra = Json::object())
{
    Json task = {{"id", id},
                 {"title", title},
                 {"notes", nullptr},
                 {"status", "open"},
                 {"source", "personal"},
                 {"priority", "medium"},
                 {"due_date", nullptr},
                 {"due_time", nullptr},
                 {"recurrence", "none"},
                 {"checklist", Json::array()},
                 {"project_id", nullptr},
                 {"remind_at", nullptr}};
    // Keys in extra replace the defaults above, and keys without a default, such as overdue or
    // checklist_total, are added. The merge is at the top level: a nested value is replaced whole.
    task.update(extra);
    return task;
}

// Base of the tests below. It signs in and installs its own members as the global notification
// instances, so these hold pointers into the fixture for as long as a test runs.
class TasksScreenTest : public velto::test::ApiTest
{
protected:
    TasksScreenTest() : center(*client), office(center)
    {
        signIn();
        velto::core::LocalNotifications::setInstance(&facility);
        velto::core::ScheduledNotifications::setInstance(&scheduler);
    }
    ~TasksScreenTest() override
    {
        // The globals must be cleared in the destructor body, which runs before the members they
        // point to are destroyed. Otherwise they would dangle into the next test.
        velto::core::ScheduledNotifications::setInstance(nullptr);
        velto::core::LocalNotifications::setInstance(nullptr);
    }

    // Registers one answer for the agenda path. The shown view and the reminder sync use the same
    // path, so both receive these items.
    void serve(const Json &items)
    {
        backend.onJson("GET", u"/center/api/v1/office/tasks"_s, 200, agendaOf(items));
    }
    // Opens a view and returns once it has settled. It has to return void, since a failing ASSERT
    // macro leaves the function with a plain return.
    void openAndWait(TasksScreenState &state, const QString &view = u"today"_s)
    {
        // Counting from the requests already made lets the helper work on a backend that has
        // served this path before.
        const int before = backend.count("GET", u"/center/api/v1/office/tasks"_s);
        state.open(view, {});
        // The shown view and the reminder sync: two agenda requests.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return backend.count("GET", u"/center/api/v1/office/tasks"_s) >= before + 2; },
            3000));
        // A recorded request does not mean that its answer has been applied, so the content is
        // awaited separately.
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() != u"loading"_s; }, 3000));
    }
    // The state mixes header and task rows in one list. With the headers dropped, an index in a
    // test counts tasks alone.
    QList<QVariantMap> taskRows(const TasksScreenState &state) const
    {
        QList<QVariantMap> out;
        for (const QVariant &row : state.rows())
            if (row.toMap().value(u"type"_s) == u"task"_s)
                out.append(row.toMap());
        return out;
    }

    // Declaration order matters from here on: office is built from center, and scheduler from
    // facility, so each must come after what it refers to. Destruction then runs the other way
    // round.
    CenterApi center;
    OfficeApi office;
    velto::core::FakeLocalNotifications facility;
    velto::core::ScheduledNotifications scheduler{facility, *env.prefs, env.clock};
};

// Checks the summary, chips, group headers and due labels of one agenda, and that an unknown view
// name falls back to today.
TEST_F(TasksScreenTest, CountsGroupsAndMetaFollowTheAgenda)
{
    // Six tasks that land in five groups. They do not match the counts of the envelope on purpose
    // of the comparison: the header counts below add up to six, whereas pills and chips repeat the
    // served counts.
    serve(Json::array({taskOf("1", "Laporan", {{"due_date", "2026-03-02"}, {"due_time", "14:00"}}),
                       taskOf("2", "Tanpa tanggal"),
                       taskOf("3", "Sudah", {{"status", "done"}, {"due_date", "2026-03-09"}}),
                       taskOf("4", "Lewat", {{"overdue", true}, {"due_date", "2026-02-20"}}),
                       taskOf("5", "Minggu depan", {{"due_date", "2026-03-04"}}),
                       taskOf("6", "Selesai juga", {{"status", "done"}})}));
    TasksScreenState state(office);
    QSignalSpy editor(&state, &TasksScreenState::editorRequested);
    openAndWait(state, u"mingguan"_s); // not a view: today
    EXPECT_EQ(state.view(), u"today"_s);
    // The empty second argument of open() must not bring up an editor.
    EXPECT_EQ(editor.size(), 0);
    // The oldest recorded request has to be the one for the shown view, so the reminder sync may
    // not go out ahead of it.
    const auto &first = backend.requests().front();
    EXPECT_EQ(first.query.queryItemValue(u"view"_s), u"today"_s);
    EXPECT_EQ(first.query.queryItemValue(u"include_project"_s), u"1"_s);

    const QVariantMap summary = state.summary();
    // Four is the sum of 2 for today, 1 overdue and 1 done today. One done out of four gives the
    // 25 percent below.
    EXPECT_EQ(summary.value(u"line"_s).toString(), u"1 dari 4 tugas hari ini selesai"_s);
    EXPECT_EQ(summary.value(u"percent"_s).toInt(), 25);
    EXPECT_EQ(memberTexts(summary.value(u"pills"_s).toList(), u"text"_s),
              (QStringList{u"2 hari ini"_s, u"1 terlambat"_s, u"5 minggu ini"_s}));
    // The today chip says 3 where the pill says 2, so the two must not share one figure. The last
    // two chips carry no number.
    EXPECT_EQ(memberTexts(state.chips(), u"text"_s),
              (QStringList{u"Hari ini  3"_s, u"Minggu ini  5"_s, u"Terlambat  1"_s, u"Semua"_s,
                           u"Selesai"_s}));

    QStringList headers;
    for (const QVariant &row : state.rows())
        if (row.toMap().value(u"type"_s) == u"header"_s)
            headers.append(row.toMap().value(u"title"_s).toString() + u":"_s +
                           row.toMap().value(u"count"_s).toString());
    // Groups stand in the order in which the answer first reaches them, and task 6 joins the group
    // that task 3 opened. Being done outweighs the due date: task 3 is due on 9 March, yet it is
    // listed under the finished ones.
    EXPECT_EQ(headers, (QStringList{u"Hari ini:1"_s, u"Tanpa tenggat:1"_s, u"Selesai hari ini:2"_s,
                                    u"Terlambat:1"_s, u"Rabu, 4 Maret 2026:1"_s}));
    const auto rows = taskRows(state);
    const auto dueOf = [](const QVariantMap &row) {
        return memberTexts(row.value(u"metas"_s).toList(), u"text"_s);
    };
    EXPECT_EQ(dueOf(rows[0]), QStringList{u"Hari ini 14:00"_s});
    EXPECT_EQ(dueOf(rows[1]), QStringList{u"Tanpa tenggat"_s});
    // Index 3 is task 6, because it was moved up behind task 3 into the finished group.
    EXPECT_EQ(dueOf(rows[3]), QStringList{}); // done, no date: no due item
}

// Gives one task all the meta items at once to pin their order, then repeats it as a done task.
TEST_F(TasksScreenTest, MetaItemsStandInTheirOrderWithTheBellBeforeTheAssigner)
{
    const Json full = {{"due_date", "2026-03-02"},
                       {"recurrence", "weekly"},
                       {"checklist_total", 2},
                       {"checklist_done", 1},
                       {"remind_at", "2026-03-02T08:00:00Z"},
                       {"assigned_by_name", "Rina Wulandari"},
                       {"source_type", "meeting"}};
    // Copied from the open task so that the status is the sole field that can explain a difference
    // in the metas.
    Json done = full;
    done["status"] = "done";
    serve(Json::array({taskOf("1", "Semua", full), taskOf("2", "Selesai", done)}));
    TasksScreenState state(office);
    openAndWait(state);
    const auto rows = taskRows(state);
    ASSERT_EQ(rows.size(), 2);
    const QVariantList metas = rows[0].value(u"metas"_s).toList();
    // The last icon belongs to the assigner and follows the source type, here a meeting.
    EXPECT_EQ(memberTexts(metas, u"icon"_s),
              (QStringList{u"event"_s, u"repeat"_s, u"checklist"_s, u"notifications_active"_s,
                           u"videocam"_s}));
    // The bell shows no text, so its meaning is carried by the announce value alone.
    EXPECT_EQ(metas[3].toMap().value(u"announce"_s).toString(), u"Ada pengingat"_s);
    EXPECT_EQ(metas[3].toMap().value(u"text"_s).toString(), QString());
    // The assigner is shortened to the first name: "Rina Wulandari" becomes "Rina".
    EXPECT_EQ(metas[4].toMap().value(u"text"_s).toString(), u"dari Rina"_s);
    // A done task keeps no reminder.
    EXPECT_FALSE(memberTexts(rows[1].value(u"metas"_s).toList(), u"icon"_s)
                     .contains(u"notifications_active"_s));
}

// Covers an agenda whose counts object has no keys: a missing count reads as zero and must not
// break the percentage, which has nothing to divide by.
TEST_F(TasksScreenTest, NothingCountedReadsAsEmpty)
{
    backend.onJson(
        "GET", u"/center/api/v1/office/tasks"_s, 200,
        {{"success", true}, {"data", {{"counts", Json::object()}, {"items", Json::array()}}}});
    TasksScreenState state(office);
    // Read before open(), so the summary must have a usable text without any agenda loaded.
    EXPECT_EQ(state.summary().value(u"line"_s).toString(), u"Belum ada tugas hari ini"_s);
    openAndWait(state, u"overdue"_s);
    EXPECT_EQ(state.content(), u"empty"_s);
    EXPECT_EQ(state.empty().value(u"title"_s).toString(), u"Tidak ada yang terlambat"_s);
    EXPECT_EQ(state.summary().value(u"percent"_s).toInt(), 0);
    // The overdue pill disappears at zero, while today and this week stay with a 0. The today chip
    // below drops its number instead.
    EXPECT_EQ(memberTexts(state.summary().value(u"pills"_s).toList(), u"text"_s),
              (QStringList{u"0 hari ini"_s, u"0 minggu ini"_s}));
    EXPECT_EQ(memberTexts(state.chips(), u"text"_s).first(), u"Hari ini"_s);
}

// Takes toggle() through three outcomes: a refusal, a success with a follow-up date and a server
// error.
TEST_F(TasksScreenTest, CompletingReopeningAndProjectTasks)
{
    serve(
        Json::array({taskOf("1", "Harian", {{"recurrence", "daily"}}),
                     taskOf("p/2", "Papan", {{"source", "project"}}),
                     taskOf("p3", "Papan selesai", {{"source", "project"}, {"status", "done"}})}));
    backend.onJson("POST", u"/center/api/v1/office/tasks/1/complete"_s, 200,
                   {{"success", true},
                    {"data", {{"next", {{"due_date", "2026-03-03"}, {"due_time", "09:00"}}}}}});
    // The slash in the id must be sent as %2F, or it would split the id into two path segments.
    // The 500 leads this task into the error branch.
    backend.onJson("POST", u"/center/api/v1/office/tasks/project/p%2F2/complete"_s, 500,
                   {{"success", false}});
    TasksScreenState state(office);
    openAndWait(state);
    QSignalSpy toasts(&state, &TasksScreenState::toast);

    // A finished project task is turned down locally. The toast is there as soon as toggle()
    // returns, so nothing is awaited.
    state.toggle(u"p3"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(),
              u"Tugas projek yang selesai dibuka kembali dari papan kanban projek."_s);

    state.toggle(u"1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 3000));
    // The next date in the answer, 2026-03-03, is one day after the test clock's today and
    // therefore reads "Besok".
    EXPECT_EQ(toasts[1][0].toString(), u"Selesai. Berikutnya: Besok 09:00"_s);
    // The second argument of the signal marks an error: false here, true for the failed request
    // below.
    EXPECT_FALSE(toasts[1][1].toBool());

    state.toggle(u"p/2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 3; }, 3000));
    EXPECT_TRUE(toasts[2][1].toBool());
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/office/tasks/project/p%2F2/complete"_s), 1);
    // A failed request must release the row again, or it would stay blocked. The agenda is served
    // unchanged throughout, so index 1 is still the project task.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !taskRows(state)[1].value(u"busy"_s).toBool(); }, 3000));
}

// The line goes to the server as typed, apart from the outer blanks. The title and the due date in
// the toast come from the answer, not from the text.
TEST_F(TasksScreenTest, QuickAddSendsTheLineAndABlankOneNothing)
{
    serve(Json::array());
    backend.onJson("POST", u"/center/api/v1/office/tasks/quick"_s, 200,
                   {{"success", true},
                    {"data", taskOf("9", "Kirim laporan",
                                    {{"due_date", "2026-03-03"}, {"due_time", "14:00"}})}});
    TasksScreenState state(office);
    openAndWait(state);
    QSignalSpy toasts(&state, &TasksScreenState::toast);
    QSignalSpy added(&state, &TasksScreenState::added);
    // Nothing but blanks counts as no input and must not cause a request.
    state.quickAdd(u"   "_s);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/office/tasks/quick"_s), 0);
    state.quickAdd(u" Kirim laporan besok 14:00 !! "_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 3000));
    EXPECT_EQ(toasts[0][0].toString(), u"Ditambahkan: Kirim laporan · Besok 14:00"_s);
    EXPECT_EQ(added.size(), 1);
    // The blank line sent nothing, so the first POST on record is the one for the real line.
    const auto posts =
        std::ranges::find(backend.requests(), "POST", &velto::test::RecordedRequest::method);
    ASSERT_NE(posts, backend.requests().end());
    EXPECT_EQ(posts->json(), (Json{{"text", "Kirim laporan besok 14:00 !!"}}));
    EXPECT_FALSE(state.adding());
}

// Undo creates the task anew from the fields remembered at deletion, so the restored task gets a
// new id: 7 is deleted and the server answers with 8.
TEST_F(TasksScreenTest, DeleteOffersAnUndoThatPostsTheOldFields)
{
    serve(Json::array({taskOf("7", "Hapus saya",
                              {{"notes", "catatan"},
                               {"due_date", "2026-03-05"},
                               {"priority", "high"},
                               {"remind_at", "2026-03-05T08:00:00Z"},
                               {"project_id", 4}})}));
    backend.onJson("DELETE", u"/center/api/v1/office/tasks/7"_s, 200, {{"success", true}});
    backend.onJson("POST", u"/center/api/v1/office/tasks"_s, 200,
                   {{"success", true}, {"data", taskOf("8", "Hapus saya")}});
    TasksScreenState state(office);
    openAndWait(state);
    QSignalSpy deleted(&state, &TasksScreenState::deleted);
    state.remove(u"7"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleted.size() == 1; }, 3000));
    EXPECT_EQ(deleted[0][0].toString(), u"“Hapus saya” dihapus"_s);
    // The second argument of deleted is the handle that tells undo() which deletion to take back.
    state.undo(deleted[0][1].toInt());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("POST", u"/center/api/v1/office/tasks"_s) == 1; }, 3000));
    const auto post = std::ranges::find_if(backend.requests(), [](const auto &r) {
        return r.method == "POST" && r.path == u"/center/api/v1/office/tasks"_s;
    });
    // The whole body is compared, so an extra key fails as well. Fields without a value travel as
    // explicit nulls, while id, status and remind_at are not part of the body.
    EXPECT_EQ(post->json(), (Json{{"title", "Hapus saya"},
                                  {"notes", "catatan"},
                                  {"due_date", "2026-03-05"},
                                  {"due_time", nullptr},
                                  {"priority", "high"},
                                  {"recurrence", "none"},
                                  {"checklist", Json::array()},
                                  {"project_id", 4}}));
}

} // namespace
