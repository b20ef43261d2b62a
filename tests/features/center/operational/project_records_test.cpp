#include "features/center/operational/project_records.h"

#include "tests/support/zone_guard.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::ZoneGuard;
namespace ops = velto::center::operational;

namespace {

const QDate kToday(2026, 12, 18);

TEST(ProjectRecords, DeadlineIso)
{
    EXPECT_TRUE(ops::deadlineIso(Json()).is_null());
    EXPECT_TRUE(ops::deadlineIso("").is_null());
    EXPECT_EQ(ops::deadlineIso("2026-12-20"), "2026-12-20T00:00:00Z");
    EXPECT_EQ(ops::deadlineIso("2026-12-20T17:30:00+07:00"), "2026-12-20T00:00:00Z");
    EXPECT_EQ(ops::deadlineIso("2026-1"), "2026-1");
}

TEST(ProjectRecords, BodiesTrimAndDropWhatTheyMust)
{
    const Json project = ops::projectBody({{"name", " Gudang "},
                                           {"description", "   "},
                                           {"deadline", "2027-01-05"},
                                           {"status", "active"},
                                           {"priority", "high"},
                                           {"auto_assign_mode", nullptr}});
    EXPECT_EQ(project, Json::parse(R"({"name": " Gudang ", "description": null,
        "deadline": "2027-01-05T00:00:00Z", "status": "active", "priority": "high"})"));
    EXPECT_EQ(ops::projectBody({{"auto_assign_mode", "least_busy"}})["auto_assign_mode"],
              "least_busy");

    const Json edit = ops::taskBody({{"title", "Cat"},
                                     {"description", ""},
                                     {"assignee_id", nullptr},
                                     {"assignee_name", "Budi"},
                                     {"due_date", "2026-12-24"},
                                     {"priority", "low"},
                                     {"label", " bug "}});
    EXPECT_FALSE(edit.contains("column_id"));
    EXPECT_FALSE(edit.contains("assignee_name"));
    EXPECT_TRUE(edit["assignee_id"].is_null());
    EXPECT_TRUE(edit["description"].is_null());
    EXPECT_EQ(edit["label"], "bug");
    EXPECT_EQ(edit["due_date"], "2026-12-24T00:00:00Z");
    EXPECT_EQ(ops::taskBody({{"column_id", "c1"}, {"title", "x"}})["column_id"], "c1");
}

// A project is late once the moment of its deadline has passed, not when its day is over: due
// today, sent as UTC midnight, it is late from 07:00 in Jakarta.
TEST(ProjectRecords, ProjectOverdueByTheCurrentMoment)
{
    const ZoneGuard zone("Asia/Jakarta");
    const QDateTime now(kToday, QTime(10, 0));
    struct Case
    {
        const char *status;
        Json deadline;
        bool overdue;
    };
    const Case cases[] = {
        {"active", "2026-12-17T00:00:00Z", true},
        {"active", "2026-12-18T00:00:00Z", true},
        {"active", "2026-12-18T12:00:00+07:00", false},
        {"active", "2026-12-19T00:00:00Z", false},
        {"on_hold", "2026-12-10", true},
        {"completed", "2026-12-01T00:00:00Z", false},
        {"archived", "2026-12-01T00:00:00Z", false},
        {"active", nullptr, false},
        {"active", "besok", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ops::projectOverdue({{"status", c.status}, {"deadline", c.deadline}}, now),
                  c.overdue)
            << c.status << " " << c.deadline.dump();
    EXPECT_FALSE(ops::projectOverdue({{"status", "active"}, {"deadline", "2026-12-18T00:00:00Z"}},
                                     QDateTime(kToday, QTime(6, 59))));
}

TEST(ProjectRecords, CardTexts)
{
    const QDateTime now(kToday, QTime(10, 0));
    const QVariantMap bare = ops::projectCard({{"name", "A"}, {"priority", "critical"}}, now);
    EXPECT_EQ(bare.value(u"members"_s).toString(), u"0 anggota"_s);
    EXPECT_EQ(bare.value(u"deadline"_s).toString(), u"Tanpa tenggat"_s);
    EXPECT_EQ(bare.value(u"priorityText"_s).toString(), u"Prioritas kritis"_s);
    const QVariantMap late = ops::projectCard(
        {{"deadline", "2026-12-01T00:00:00Z"}, {"status", "active"}, {"member_count", 4}}, now);
    EXPECT_EQ(late.value(u"members"_s).toString(), u"4 anggota"_s);
    EXPECT_EQ(late.value(u"deadline"_s).toString(), u"1 Des 2026"_s);
    EXPECT_TRUE(late.value(u"overdue"_s).toBool());
}

TEST(ProjectRecords, TaskFilters)
{
    const auto due = [](int days) {
        return Json{
            {"due_date", kToday.addDays(days).toString(Qt::ISODate).toStdString() + "T00:00:00Z"},
            {"priority", "high"},
            {"label", "bug"},
            {"assignee_id", "101"}};
    };
    struct Case
    {
        Json task;
        ops::TaskFilter filter;
        bool passes;
    };
    const Case cases[] = {
        {due(0), {u"week"_s, {}, {}}, true},
        {due(-1), {u"week"_s, {}, {}}, false},
        {due(7), {u"week"_s, {}, {}}, true},
        {due(8), {u"week"_s, {}, {}}, false},
        {due(-1), {u"overdue"_s, {}, {}}, true},
        {due(0), {u"overdue"_s, {}, {}}, false},
        {Json{{"due_date", "nanti"}}, {u"overdue"_s, {}, {}}, false},
        {due(3), {u"mine"_s, {}, {}}, true},
        {Json{{"assignee_id", 102}}, {u"mine"_s, {}, {}}, false},
        {Json{{"assignee_id", nullptr}}, {u"unassigned"_s, {}, {}}, true},
        {due(3), {u"unassigned"_s, {}, {}}, false},
        {due(3), {{}, u"high"_s, u"bug"_s}, true},
        {due(3), {{}, u"low"_s, {}}, false},
        {due(3), {{}, {}, u"Bug"_s}, false},
    };
    int i = 0;
    for (const Case &c : cases)
        EXPECT_EQ(ops::taskPasses(c.task, c.filter, u"101"_s, kToday), c.passes) << "case " << i++;
}

// "7 hari ke depan" and "Terlambat" go by the moment a task is due, from the start of today: the
// seventh day counts only at its very start, and across a change of summer time the week still
// ends at the start of that calendar day.
TEST(ProjectRecords, WeekAndLateByTheMomentDue)
{
    const ZoneGuard zone("Europe/Berlin");
    const auto at = [](const QDateTime &local) {
        return Json{{"due_date", local.toString(Qt::ISODateWithMs).toStdString()}};
    };
    const QDateTime start = kToday.startOfDay();
    struct Case
    {
        Json task;
        bool week;
        bool late;
    };
    const Case cases[] = {
        {at(start), true, false},
        {at(start.addDays(-1)), false, true},
        {at(start.addMSecs(-1)), false, true},
        {at(start.addSecs(604800)), true, false},
        {at(start.addSecs(604800).addMSecs(1)), false, false},
        // Later on the seventh day: outside, though its calendar day is in the week.
        {at(QDateTime(kToday.addDays(7), QTime(9, 0))), false, false},
        // A day alone, and a day as the form sends it, are the start of that day.
        {Json{{"due_date", "2026-12-25"}}, true, false},
        {Json{{"due_date", "2026-12-25T00:00:00Z"}}, true, false},
        {Json{{"due_date", "2026-12-17T00:00:00Z"}}, false, true},
        // An instant with a zone is that instant: 23:30 UTC on the 17th is half past midnight
        // here on the 18th.
        {Json{{"due_date", "2026-12-17T23:30:00Z"}}, true, false},
        {Json{{"due_date", "2026-12-17T22:30:00Z"}}, false, true},
    };
    int i = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(ops::taskPasses(c.task, {u"week"_s, {}, {}}, u"101"_s, kToday), c.week)
            << "case " << i;
        EXPECT_EQ(ops::taskPasses(c.task, {u"overdue"_s, {}, {}}, u"101"_s, kToday), c.late)
            << "case " << i;
        EXPECT_EQ(ops::taskLate(c.task, kToday), c.late) << "case " << i++;
    }

    // Across the night the clocks go back (25 October 2026) the week is an hour longer than
    // 604,800 seconds: a task due at the start of the 27th is in it, one a minute later is not.
    const QDate autumn(2026, 10, 20);
    EXPECT_TRUE(
        ops::taskPasses({{"due_date", "2026-10-27"}}, {u"week"_s, {}, {}}, u"101"_s, autumn));
    EXPECT_FALSE(ops::taskPasses(at(QDateTime(QDate(2026, 10, 27), QTime(0, 1))),
                                 {u"week"_s, {}, {}}, u"101"_s, autumn));
}

// Tasks a1..a3 in column a, b1..b3 in column b, each numbered 1..3.
std::vector<Json> board()
{
    std::vector<Json> tasks;
    for (const char *column : {"a", "b"})
        for (int i = 1; i <= 3; ++i)
            tasks.push_back({{"id", std::string(column) + std::to_string(i)},
                             {"column_id", column},
                             {"position", i}});
    return tasks;
}

QStringList order(const std::vector<Json> &tasks, const QString &column)
{
    QStringList out;
    for (const Json *task : ops::columnTasks(tasks, column))
        out.append(QString::fromStdString(task->value("id", std::string())));
    return out;
}

TEST(ProjectRecords, MovePlacesAndNumbers)
{
    struct Case
    {
        const char16_t *task, *column, *before;
        std::optional<int> sent;
        QStringList a, b;
    };
    const Case cases[] = {
        // Onto the slot of the card right below it, or its own column's end when last: nothing.
        {u"a1", u"a", u"a2", std::nullopt, {u"a1"_s, u"a2"_s, u"a3"_s}, {}},
        {u"a3", u"a", u"", std::nullopt, {u"a1"_s, u"a2"_s, u"a3"_s}, {}},
        {u"a1", u"a", u"", 3, {u"a2"_s, u"a3"_s, u"a1"_s}, {}},
        {u"a3", u"a", u"a1", 1, {u"a3"_s, u"a1"_s, u"a2"_s}, {}},
        {u"a1", u"b", u"b2", 2, {u"a2"_s, u"a3"_s}, {u"b1"_s, u"a1"_s, u"b2"_s, u"b3"_s}},
        // A before-card that is not in the column: the end.
        {u"a1", u"b", u"zz", 4, {u"a2"_s, u"a3"_s}, {u"b1"_s, u"b2"_s, u"b3"_s, u"a1"_s}},
    };
    for (const Case &c : cases) {
        std::vector<Json> tasks = board();
        const auto sent =
            ops::applyMove(tasks, QString::fromUtf16(c.task), QString::fromUtf16(c.column),
                           QString::fromUtf16(c.before));
        EXPECT_EQ(sent, c.sent) << QString::fromUtf16(c.task).toStdString();
        EXPECT_EQ(order(tasks, u"a"_s), c.a);
        if (!c.b.isEmpty()) {
            EXPECT_EQ(order(tasks, u"b"_s), c.b);
        }
    }
    // The target column is numbered 1..4 at once.
    std::vector<Json> tasks = board();
    ASSERT_EQ(ops::applyMove(tasks, u"a1"_s, u"b"_s, u"b2"_s), 2);
    for (const Json &task : tasks)
        if (task["column_id"] == "b") {
            EXPECT_EQ(task["position"].get<int>(),
                      order(tasks, u"b"_s).indexOf(QString::fromStdString(task["id"])) + 1);
        }
}

// The board reads every task once into its column: each column still lists its own tasks by
// position (equal places as the server gave them, a missing one first), and a filter keeps
// every card's id for a drop's place while it shows only those that pass.
TEST(ProjectRecords, BoardColumnsByPositionAndFilter)
{
    const std::vector<Json> columns = {{{"id", "a"}, {"name", "Backlog"}},
                                       {{"id", "b"}, {"name", "Selesai"}},
                                       {{"id", "kosong"}, {"name", "Kosong"}}};
    const std::vector<Json> tasks = {
        {{"id", "b2"}, {"column_id", "b"}, {"position", 2}},
        {{"id", "a3"},
         {"column_id", "a"},
         {"position", 3},
         {"title", "Cor lantai"},
         {"label", "sipil"},
         {"due_date", "2026-12-17T00:00:00Z"},
         {"assignee_id", "101"},
         {"assignee_name", "Dewi Lestari"},
         {"assigned_via", "auto"}},
        {{"id", "a1"}, {"column_id", "a"}, {"position", 1}},
        {{"id", "b1"}, {"column_id", "b"}, {"position", 2}, {"assignee_id", "101"}},
        {{"id", "a0"}, {"column_id", "a"}},
        {{"id", "x"}, {"column_id", "hilang"}, {"position", 1}}};
    const auto ids = [](const QVariant &list) {
        QStringList out;
        for (const QVariant &card : list.toList())
            out.append(card.toMap().value(u"id"_s).toString());
        return out;
    };
    const QVariantList all = ops::boardColumns(columns, tasks, {}, u"101"_s, kToday);
    ASSERT_EQ(all.size(), 3);
    const QVariantMap a = all[0].toMap();
    EXPECT_EQ(ids(a.value(u"cards"_s)), QStringList({u"a0"_s, u"a1"_s, u"a3"_s}));
    EXPECT_EQ(a.value(u"count"_s).toString(), u"3"_s);
    // A card holds what its task has, and nothing for what it has not.
    const QVariantList aCards = a.value(u"cards"_s).toList();
    EXPECT_EQ(
        aCards[0].toMap(),
        (QVariantMap{{u"id"_s, u"a0"_s}, {u"title"_s, QString()}, {u"priority"_s, QString()}}));
    const QVariantMap full = aCards[2].toMap();
    EXPECT_EQ(full.value(u"label"_s).toString(), u"sipil"_s);
    EXPECT_FALSE(full.value(u"due"_s).toString().isEmpty());
    EXPECT_EQ(full.value(u"late"_s), QVariant(true));
    EXPECT_EQ(full.value(u"auto"_s), QVariant(true));
    EXPECT_EQ(full.value(u"assignee"_s).toString(), u"Dewi Lestari"_s);
    EXPECT_EQ(full.value(u"initials"_s).toString(), u"DL"_s);
    // Without a filter the shown cards are all of them: no second list.
    EXPECT_FALSE(a.contains(u"allCards"_s));
    EXPECT_EQ(ids(all[1].toMap().value(u"cards"_s)), QStringList({u"b2"_s, u"b1"_s}));
    EXPECT_EQ(all[2].toMap().value(u"count"_s).toString(), u"0"_s);

    const QVariantList mine =
        ops::boardColumns(columns, tasks, {u"mine"_s, {}, {}}, u"101"_s, kToday);
    const QVariantMap mineA = mine[0].toMap();
    EXPECT_EQ(ids(mineA.value(u"cards"_s)), QStringList({u"a3"_s}));
    EXPECT_EQ(ids(mineA.value(u"allCards"_s)), QStringList({u"a0"_s, u"a1"_s, u"a3"_s}));
    EXPECT_EQ(mineA.value(u"count"_s).toString(), u"1/3"_s);
    EXPECT_EQ(mine[2].toMap().value(u"count"_s).toString(), u"0"_s);
}

TEST(ProjectRecords, CountsAndProgress)
{
    const std::vector<Json> columns = {{{"id", "c1"}, {"column_type", "todo"}},
                                       {{"id", "c2"}, {"column_type", "done"}}};
    std::vector<Json> tasks;
    for (int i = 0; i < 8; ++i)
        tasks.push_back({{"column_id", i < 2 ? "c2" : "c1"},
                         {"due_date", i < 4 ? "2026-12-17T00:00:00Z" : "2026-12-19"}});
    // Two of eight done; the late ones in the done column do not count as late.
    auto counts = ops::countTasks(columns, tasks, u"active"_s, kToday);
    EXPECT_EQ(counts.total, 8);
    EXPECT_EQ(counts.done, 2);
    EXPECT_EQ(counts.overdue, 2);
    EXPECT_EQ(counts.percent, 25);
    tasks[1]["column_id"] = "c1";
    EXPECT_EQ(ops::countTasks(columns, tasks, u"active"_s, kToday).percent, 13);
    // Without the columns nothing is done and every past-due task is late.
    counts = ops::countTasks({}, tasks, u"active"_s, kToday);
    EXPECT_EQ(counts.done, 0);
    EXPECT_EQ(counts.overdue, 4);
    EXPECT_EQ(ops::countTasks(columns, {}, u"completed"_s, kToday).percent, 100);
    EXPECT_EQ(ops::countTasks(columns, {}, u"active"_s, kToday).percent, 0);
}

TEST(ProjectRecords, RolesAndModes)
{
    EXPECT_EQ(ops::roleLabel(u""_s), u"Member"_s);
    EXPECT_EQ(ops::roleLabel(u"qa"_s), u"QA"_s);
    EXPECT_EQ(ops::roleLabel(u"owner"_s), u"owner"_s);
    EXPECT_EQ(ops::autoAssignExplanation(u"lain"_s), u"Penanggung jawab tugas dipilih manual."_s);
    EXPECT_EQ(ops::projectFields(false).size(), 5u);
    EXPECT_EQ(ops::projectFields(true).back().key, u"auto_assign_mode"_s);
}

} // namespace
