/*
 * Runs the project list and project detail states against a stubbed backend, checking both what
 * the states expose and which requests reach the server. A test first grants rights, then
 * registers the routes, then creates a state, because the states start loading on their own and
 * read the rights as they do. Answers to the task route can be held back, which lets a test look
 * at the board between a request and its reply. The tests wait with the EVENTUALLY macros where
 * the network is involved and check directly where a change has to be visible as soon as the call
 * returns.
 */
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/project_detail_state.h"
#include "features/center/operational/projects_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::ProjectDetailState;
using velto::center::ProjectsState;
using velto::core::Json;
using velto::test::memberTexts;
using velto::test::Responder;

namespace {

// For tests that are not about rights. The column rights decide whether the detail screen has a
// board: with this list the board tab appears, while a session holding only operational:task:view
// gets no board and never asks for columns.
const std::vector<std::string> kAll = {"operational:project:view", "operational:project:edit",
                                       "operational:column:view",  "operational:column:manage",
                                       "operational:task:view",    "operational:task:create",
                                       "operational:task:edit",    "operational:project:create"};

class ProjectScreensTest : public velto::test::ApiTest
{
protected:
    ProjectScreensTest() : center(*client) { signIn(); }

    // Replaces the answer to the profile request and loads the session again. User 101 is the
    // signed-in user throughout, which is what the "mine" filter and the "Anda" mark in the member
    // list are matched against.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        // Blocks until the session is in, so a state created on the next line already sees the
        // granted rights.
        velto::test::await(center.loadSession());
    }

    // A project "p/1" with columns a and b of three tasks each.
    void serveProject(const QString &base = u"/center/api/v1/operational/projects/p%2F1"_s)
    {
        // The id holds a slash on purpose: sent raw it would split the path, so the routes match
        // only when the state encodes it as p%2F1. The first member has no role and the second no
        // full name, to exercise the fallbacks.
        backend.onJson("GET", base, 200, Json::parse(R"({"success": true, "data": {
            "project": {"id": "p/1", "name": "Gudang Baru", "status": "active"},
            "members": [{"user_id": 101, "full_name": "Dewi"}, {"user_id": 102,
                         "user_email": "b@x.invalid", "role_in_project": "owner"}]}})"));
        // Column b comes first although its position is 2, so a board showing a before b proves
        // that the state sorts by position and does not keep the order of the answer.
        backend.onJson("GET", base + u"/columns"_s, 200, Json::parse(R"({"success": true, "data": [
            {"id": "b", "name": "Selesai", "position": 2, "column_type": "done"},
            {"id": "a", "name": "Backlog", "position": 1}]})"));
        // Both holdTasks and tasksAnswer are read when a request arrives, not when the route is
        // registered. A test can therefore open the project normally and set holdTasks afterwards
        // to catch only the reloads.
        backend.on("GET", base + u"/tasks"_s, [this](const auto &, Responder r) {
            if (holdTasks)
                held.push_back(r);
            else
                r.json(200, tasksAnswer);
        });
    }

    // Needs grant() and serveProject() first, and holdTasks still false, since the phase cannot
    // become Ready while the task answer is held. The check is an EXPECT because GoogleTest's
    // ASSERT macros return without a value and do not compile in a function that returns one.
    // After a timeout the state is still returned and the test goes on, marked as failed.
    ProjectDetailState *open(const QString &id = u"p/1"_s)
    {
        auto *state = new ProjectDetailState(center, &owner);
        state->setProjectId(id);
        EXPECT_TRUE(QTest::qWaitFor(
            [state] { return state->phase() == ProjectDetailState::Phase::Ready; }, 5000));
        return state;
    }

    // Lists the card ids of one column from top to bottom, or nothing when the board has no such
    // column. It prefers "allCards" over "cards", so the order includes cards that the quick
    // filter hides.
    static QStringList columnOrder(const ProjectDetailState &state, const QString &column)
    {
        for (const QVariant &c : state.boardColumns())
            if (c.toMap().value(u"id"_s) == column) {
                const QVariantMap map = c.toMap();
                return memberTexts(map.value(u"allCards"_s, map.value(u"cards"_s)).toList(),
                                   u"id"_s);
            }
        return {};
    }

    CenterApi center;
    // Parent of the states made with new. It is declared after center and so destroyed before it,
    // which means those states go while the CenterApi they use still exists.
    QObject owner;
    bool holdTasks = false;
    // Unanswered task requests in the order they arrived: index 0 is the oldest, and a test
    // chooses which to answer first.
    std::vector<Responder> held;
    // Cards a1 and a3 belong to user 101, so the "mine" filter leaves two of three in column a and
    // none in b. The assignee is a string here while the session's user id is a number, so the
    // match has to work across both types.
    Json tasksAnswer = Json::parse(R"({"success": true, "data": [
        {"id": "a1", "column_id": "a", "position": 1, "assignee_id": "101"},
        {"id": "a2", "column_id": "a", "position": 2},
        {"id": "a3", "column_id": "a", "position": 3, "assignee_id": "101"},
        {"id": "b1", "column_id": "b", "position": 1},
        {"id": "b2", "column_id": "b", "position": 2},
        {"id": "b3", "column_id": "b", "position": 3}]})");
};

TEST_F(ProjectScreensTest, ListStartsWithOnlyPagingAndFiltersRefresh)
{
    grant({"operational:project:view"});
    backend.onJson("GET", u"/center/api/v1/operational/projects"_s, 200,
                   {{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}});
    ProjectsState projects(center);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/operational/projects"_s), 1);
    // The whole query is compared, so a status or search parameter sent along with an empty value
    // would fail here.
    EXPECT_EQ(backend.requests().last().query.toString(), u"page=1&per_page=20"_s);
    EXPECT_FALSE(projects.canCreate());
    // The chip already chosen still refreshes.
    projects.setStatus(u"on_hold"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/operational/projects"_s), 2);
    projects.setStatus(u"on_hold"_s);
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/operational/projects"_s), 3);
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"status"_s), u"on_hold"_s);
}

// Runs the create form twice. The first POST answers with project id 9 and the second with a
// project that has no id; both forms must finish, but only the first may ask to open a project.
TEST_F(ProjectScreensTest, CreateOpensTheNewProjectOnlyWithAnId)
{
    grant({"operational:project:create"});
    backend.onJson("GET", u"/center/api/v1/operational/projects"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    int created = 0;
    backend.on(
        "POST", u"/center/api/v1/operational/projects"_s, [&created](const auto &, Responder r) {
            r.json(201,
                   {{"success", true},
                    {"data", {{"project", ++created == 1 ? Json{{"id", 9}} : Json::object()}}}});
        });
    ProjectsState projects(center);
    QSignalSpy opened(&projects, &ProjectsState::openRequested);
    for (int round = 0; round < 2; ++round) {
        velto::center::FormPageState *form = nullptr;
        // Single-shot because the lambda refers to this round's local variable: the connection is
        // gone after one delivery, so the second round's form cannot be written into the first
        // round's pointer.
        QObject::connect(
            &projects, &ProjectsState::formRequested, &owner, [&form](auto *f) { form = f; },
            Qt::SingleShotConnection);
        // No wait follows, so create() has to emit formRequested before it returns.
        projects.create();
        ASSERT_TRUE(form);
        form->edit(u"name"_s, u"Proyek Baru"_s);
        QSignalSpy finished(form, &velto::center::FormPageState::finished);
        form->submit();
        ASSERT_EVENTUALLY_EQ(finished.count(), 1);
    }
    // The first round's body: the list's reload after a save may arrive before or after the
    // second round's POST, so the POST is looked for rather than counted back to.
    const auto requests = backend.requests();
    const auto first = std::find_if(requests.begin(), requests.end(),
                                    [](const auto &req) { return req.method == "POST"; });
    ASSERT_NE(first, requests.end());
    const Json sent = first->json();
    EXPECT_EQ(sent["status"], "active");
    EXPECT_EQ(sent["priority"], "medium");
    EXPECT_FALSE(sent.contains("auto_assign_mode"));
    // Two forms finished and one open request was made. The id arrives as the text "9" although
    // the server sent a number.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), u"9"_s);
}

TEST_F(ProjectScreensTest, LoadsInParallelWithEncodedIdsAndTabsByRight)
{
    grant(kAll);
    serveProject();
    // Set before the project id, because setting the id starts the requests. This is also why the
    // state is built by hand: open() would wait for a Ready that cannot come yet.
    holdTasks = true;
    auto *state = new ProjectDetailState(center, &owner);
    state->setProjectId(u"p/1"_s);
    // All three are asked before any is answered. They travel on connections of their own, so
    // the held one may reach the server before the other two do.
    ASSERT_EVENTUALLY_EQ(held.size(), 1u);
    EXPECT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/operational/projects/p%2F1"_s), 1);
    EXPECT_EVENTUALLY_EQ(
        backend.count("GET", u"/center/api/v1/operational/projects/p%2F1/columns"_s), 1);
    held.front().json(200, tasksAnswer);
    ASSERT_EVENTUALLY_EQ(state->phase(), ProjectDetailState::Phase::Ready);
    EXPECT_EQ(memberTexts(state->tabs(), u"label"_s),
              QStringList({u"Ringkasan"_s, u"Kanban · 6"_s, u"Anggota · 2"_s}));
    // An index beyond the last tab is brought back to the last one, here 2 of the tabs 0 to 2.
    EXPECT_EQ(state->firstTab(9), 2);
    // Columns sorted by position; the done column's three tasks make half of six.
    EXPECT_EQ(memberTexts(state->boardColumns(), u"id"_s), QStringList({u"a"_s, u"b"_s}));
    EXPECT_EQ(state->overview().value(u"percent"_s).toInt(), 50);
    EXPECT_EQ(state->roleSummary(), u"1 Member"_s);
    EXPECT_EQ(memberTexts(state->members(), u"meta"_s), QStringList({u"Anda"_s, u""_s}));
    // A member without a role gets the label "Member", while a role the screen has no label for is
    // shown as the server wrote it.
    EXPECT_EQ(memberTexts(state->members(), u"roleLabel"_s),
              QStringList({u"Member"_s, u"owner"_s}));
}

TEST_F(ProjectScreensTest, WithoutTheBoardRightTheTabsShift)
{
    grant({"operational:task:view"});
    serveProject();
    ProjectDetailState *state = open();
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/projects/p%2F1/columns"_s), 0);
    EXPECT_EQ(memberTexts(state->tabs(), u"key"_s), QStringList({u"overview"_s, u"members"_s}));
    // The index passed in counts as if all three tabs were there. Without the board, members moves
    // from 2 to 1, the board's own index 1 falls back to the overview at 0, and 9 ends at the last
    // tab.
    EXPECT_EQ(state->firstTab(1), 0);
    EXPECT_EQ(state->firstTab(2), 1);
    EXPECT_EQ(state->firstTab(9), 1);
    // No columns: nothing is done.
    EXPECT_EQ(state->overview().value(u"percent"_s).toInt(), 0);
}

TEST_F(ProjectScreensTest, MoveIsShownAtOnceSentAndReloaded)
{
    grant(kAll);
    serveProject();
    QList<Json> moves;
    backend.on("PATCH", u"/center/api/v1/operational/projects/p%2F1/tasks/a1/move"_s,
               [&moves](const auto &request, Responder r) {
                   moves.append(request.json());
                   r.json(200, {{"success", true}, {"data", Json::object()}});
               });
    ProjectDetailState *state = open();
    // Taken before the move, so that the reload it causes can be recognised as exactly one more
    // request.
    const int loads = backend.count("GET", u"/center/api/v1/operational/projects/p%2F1/tasks"_s);
    // With "Tugas saya" on, b's cards are all hidden; the place still counts among all of them.
    state->setQuickFilter(u"mine"_s);
    // The place is counted from 0 and the position sent to the server from 1: place 1 puts a1
    // between b1 and b2, and the body says position 2. The order is checked without a wait, so the
    // board must change before the server has answered.
    state->moveAt(u"a1"_s, u"b"_s, 1);
    EXPECT_EQ(columnOrder(*state, u"b"_s), QStringList({u"b1"_s, u"a1"_s, u"b2"_s, u"b3"_s}));
    ASSERT_EVENTUALLY_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first(), Json::parse(R"({"column_id": "b", "position": 2})"));
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/operational/projects/p%2F1/tasks"_s),
                         loads + 1);
    // Dropping on its own place sends nothing.
    ASSERT_EVENTUALLY_EQ(columnOrder(*state, u"a"_s), QStringList({u"a1"_s, u"a2"_s, u"a3"_s}));
    state->move(u"a1"_s, u"a"_s, u"a2"_s);
    EXPECT_EQ(moves.size(), 1);
}

TEST_F(ProjectScreensTest, FailedMoveReturnsTheTaskAndSaysWhy)
{
    grant(kAll);
    serveProject();
    backend.onJson(
        "PATCH", u"/center/api/v1/operational/projects/p%2F1/tasks/a1/move"_s, 422,
        {{"success", false}, {"error", {{"code", "LOCKED"}, {"message", "Kolom terkunci."}}}});
    ProjectDetailState *state = open();
    QSignalSpy toasts(state, &ProjectDetailState::toast);
    holdTasks = true; // the reload after the failure waits until the rollback was checked
    // An empty id for the card to stand before means the end of the column.
    state->move(u"a1"_s, u"b"_s, QString());
    EXPECT_EQ(columnOrder(*state, u"b"_s).last(), u"a1"_s);
    ASSERT_EVENTUALLY_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Kolom terkunci."_s);
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    // With the reload held, no fresh task list can have put a1 back, so finding it in column a
    // shows that the state undid the move itself.
    EXPECT_TRUE(columnOrder(*state, u"a"_s).contains(u"a1"_s));
    ASSERT_EVENTUALLY_EQ(held.size(), 1u);
}

TEST_F(ProjectScreensTest, AReloadBegunBeforeAMoveNeverUndoesIt)
{
    grant(kAll);
    serveProject();
    backend.onJson("PATCH", u"/center/api/v1/operational/projects/p%2F1/tasks/a1/move"_s, 200,
                   {{"success", true}, {"data", Json::object()}});
    ProjectDetailState *state = open();
    holdTasks = true;
    state->reload();
    ASSERT_EVENTUALLY_EQ(held.size(), 1u);
    state->move(u"a1"_s, u"b"_s, QString());
    // The move's own reload is asked too; the old one answers last with the old order.
    ASSERT_EVENTUALLY_EQ(held.size(), 2u);
    QSignalSpy changed(state, &ProjectDetailState::changed);
    // The older request is answered with the list from before the move, in which a1 is still in
    // column a. The state has to announce a change and yet keep a1 at the end of b.
    held[0].json(200, tasksAnswer);
    ASSERT_EVENTUALLY_TRUE(changed.count() > 0);
    EXPECT_EQ(columnOrder(*state, u"b"_s).last(), u"a1"_s);
    // The server's answer after the move is what the board then shows.
    Json moved = tasksAnswer;
    // Entry 0 is a1. Position 4 places it after b3, which has position 3, the same place the move
    // gave it.
    moved["data"][0]["column_id"] = "b";
    moved["data"][0]["position"] = 4;
    // Emptied so that the next wait can end only on a change that comes after the second answer.
    changed.clear();
    held[1].json(200, moved);
    ASSERT_EVENTUALLY_TRUE(changed.count() > 0);
    EXPECT_EQ(columnOrder(*state, u"b"_s), QStringList({u"b1"_s, u"b2"_s, u"b3"_s, u"a1"_s}));
}

TEST_F(ProjectScreensTest, BoardFiltersCountsAndColumnMenus)
{
    grant(kAll);
    serveProject();
    ProjectDetailState *state = open();
    const auto count = [state](int column) {
        return state->boardColumns().at(column).toMap().value(u"count"_s).toString();
    };
    // Without a filter the count is the plain total; with one it reads visible/total, as in "2/3".
    EXPECT_EQ(count(0), u"3"_s);
    state->setQuickFilter(u"mine"_s);
    EXPECT_EQ(count(0), u"2/3"_s);
    EXPECT_EQ(count(1), u"0/3"_s);
    // The first column has no "left" entry and the last no "right", so the menu never offers a
    // shift off the edge of the board.
    EXPECT_EQ(memberTexts(state->columnMenu(0), u"id"_s),
              QStringList({u"edit"_s, u"right"_s, u"delete"_s}));
    EXPECT_EQ(memberTexts(state->columnMenu(1), u"id"_s),
              QStringList({u"edit"_s, u"left"_s, u"delete"_s}));
    QList<Json> reorders;
    backend.on("PATCH", u"/center/api/v1/operational/projects/p%2F1/columns/reorder"_s,
               [&reorders](const auto &request, Responder r) {
                   reorders.append(request.json());
                   r.json(200, {{"success", true}, {"data", Json::array()}});
               });
    // Shifts the column at index 1 one place to the left. The request carries the complete new
    // order of ids, not just the column that moved.
    state->shiftColumn(1, -1);
    ASSERT_EVENTUALLY_EQ(reorders.size(), 1);
    EXPECT_EQ(reorders.first(), Json::parse(R"({"column_ids": ["b", "a"]})"));
}

TEST_F(ProjectScreensTest, TaskFormsAndSheet)
{
    grant(kAll);
    serveProject();
    ProjectDetailState *state = open();
    velto::center::FormPageState *form = nullptr;
    QObject::connect(state, &ProjectDetailState::formRequested, &owner,
                     [&form](auto *f) { form = f; });
    // The column the card is created from has to be preselected in the form; the loop below finds
    // the row marked as selected and takes its value.
    state->createTask(u"b"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), u"Kartu baru"_s);
    QString chosen;
    for (const QVariant &row : form->choices(u"column_id"_s).value(u"rows"_s).toList())
        if (row.toMap().value(u"selected"_s).toBool())
            chosen = row.toMap().value(u"value"_s).toString();
    EXPECT_EQ(chosen, u"b"_s);
    QList<Json> posts;
    backend.on("POST", u"/center/api/v1/operational/projects/p%2F1/tasks"_s,
               [&posts](const auto &request, Responder r) {
                   posts.append(request.json());
                   r.json(201, {{"success", true}, {"data", Json::object()}});
               });
    form->edit(u"title"_s, u"Cek atap"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first()["column_id"], "b");
    EXPECT_TRUE(posts.first()["assignee_id"].is_null());
    EXPECT_TRUE(posts.first()["label"].is_null());

    // Task a2 has neither an assignee nor a due date, so the sheet must show the placeholder
    // texts. The column list marks the task's present column, a, as selected.
    const QVariantMap sheet = state->taskDetails(u"a2"_s);
    EXPECT_EQ(sheet.value(u"columnName"_s).toString(), u"Backlog"_s);
    EXPECT_EQ(sheet.value(u"assignee"_s).toString(), u"Belum ditugaskan"_s);
    EXPECT_EQ(sheet.value(u"due"_s).toString(), u"Tidak ada"_s);
    EXPECT_EQ(memberTexts(sheet.value(u"columns"_s).toList(), u"selected"_s),
              QStringList({u"true"_s, u"false"_s}));
}

TEST_F(ProjectScreensTest, NoColumnsNoNewCard)
{
    grant(kAll);
    serveProject();
    // Registered after serveProject(), this answer takes the place of the two columns given there.
    backend.onJson("GET", u"/center/api/v1/operational/projects/p%2F1/columns"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    ProjectDetailState *state = open();
    QSignalSpy toasts(state, &ProjectDetailState::toast);
    QSignalSpy forms(state, &ProjectDetailState::formRequested);
    state->createTask(QString());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Buat kolom terlebih dahulu."_s);
    EXPECT_EQ(forms.count(), 0);
}

} // namespace
