/*
 * Checks the states behind the people list and the department chart directly, against a back-end
 * whose answers are set up beforehand. A test registers a JSON directory, constructs the state and
 * waits for its phase to change; reads before that would see an unfinished load. Later calls such
 * as setQuery, pick and toggle act on the same state, and their effect is read back at once.
 * Several tests share one small set of people, so changing a record there shifts expected names,
 * counts and row positions in more than one of them.
 */
#include "features/people/org_chart_screen_state.h"
#include "features/people/people_list_model.h"
#include "features/people/people_screen_state.h"
#include "tests/features/people/people_fixture.h"

#include "widgets/nav_state.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::people::test {
namespace {

// n people named by letter runs: "Ana 0", "Ani 1", … in the server's order.
Json directoryOf(const std::vector<Json> &people, Json extra = Json::object())
{
    Json body = {{"people", people},
                 {"departments", {{{"name", "IT"}}}},
                 {"filters",
                  {{"departments", {{{"name", "IT"}, {"count", 2}}}},
                   {"projects", Json::array()},
                   {"locations", Json::array()}}},
                 {"counts", {{"all", 3}, {"internal", 2}, {"projek", 0}}},
                 {"viewer", {{"role", "internal"}, {"canSeeOff", false}}},
                 {"me", "u1"}};
    // Replaces top-level keys whole: an extra "filters" holding just positions drops the
    // departments set above, and an extra "viewer" drops the role.
    body.update(extra);
    return body;
}

// Budi has left, Ani is project staff, and the last three names start with a digit, an accented
// letter and blanks. The expected lists keep this order, so moving a record changes them.
const std::vector<Json> kPeople = {
    {{"id", "1"},
     {"sub", "u1"},
     {"name", "Ayu"},
     {"employmentType", "internal"},
     {"department", "IT"}},
    {{"id", "2"}, {"name", "Ani"}, {"employmentType", "projek"}, {"projects", {{{"name", "Tol"}}}}},
    {{"id", "3"},
     {"name", "Budi"},
     {"employmentType", "internal"},
     {"department", "IT"},
     {"employmentStatus", "resigned"}},
    {{"id", "4"}, {"name", "4 Dimas"}, {"employmentType", "internal"}},
    {{"id", "5"}, {"name", "Édi"}, {"employmentType", "internal"}},
    {{"id", "6"}, {"name", "   "}, {"employmentType", "internal"}}};

class PeopleScreenTest : public PeopleTest
{
protected:
    // The answer is registered before the state exists, because nothing else here starts the load.
    // A failed ASSERT leaves this helper and not the calling test.
    void load(const Json &body)
    {
        serveDirectory(body);
        state = std::make_unique<PeopleScreenState>();
        ASSERT_TRUE(waitFor([&] { return state->phase() != PeopleScreenState::Phase::Loading; }));
    }

    QStringList names() const
    {
        QStringList list;
        for (const Person *p : state->shown())
            list.append(p->name());
        return list;
    }

    // Destroyed before the members of PeopleTest, since a derived class's members go first.
    std::unique_ptr<PeopleScreenState> state;
};

TEST_F(PeopleScreenTest, FiltersCountAndGroupByLetter)
{
    load(directoryOf(kPeople));
    // The default status hides people who have left.
    EXPECT_EQ(names(), (QStringList{u"Ayu"_s, u"Ani"_s, u"4 Dimas"_s, u"Édi"_s, u"   "_s}));
    EXPECT_EQ(state->countLine(), u"5 karyawan"_s);
    EXPECT_EQ(state->letters(), (QStringList{u"#"_s, u"A"_s}));
    const auto &rows = state->rows()->rows();
    // Rows 0 and 1 are Ayu and Ani under "A"; row 2, "4 Dimas", opens "#". Row 3, "Édi", has no
    // header, so an accented initial falls under "#" too. The letters list puts "#" first although
    // its rows come second.
    EXPECT_TRUE(rows[0].header && rows[0].first && !rows[0].last);
    EXPECT_TRUE(!rows[1].header && rows[1].last);
    EXPECT_TRUE(rows[2].header && rows[2].first);
    EXPECT_TRUE(!rows[3].header && !rows[3].first);
    EXPECT_EQ(state->firstRowOf(u"#"_s), 2);
    EXPECT_EQ(state->firstRowOf(u"Z"_s), -1);
    EXPECT_FALSE(state->isIndexShown());
    // A viewer without the right to see people who left gets no status chip.
    EXPECT_EQ(state->chips()[0].toMap()[u"key"_s], u"department"_s);
    EXPECT_EQ(state->typeOptions()[2].toMap()[u"label"_s], u"Projek"_s);
    // A count of 2 is appended to the label, while the count of 0 leaves "Projek" bare.
    EXPECT_EQ(state->typeOptions()[1].toMap()[u"label"_s], u"Internal 2"_s);
    EXPECT_EQ(state->departmentCards().size(), 1);

    // The blanks are trimmed and case is ignored. "Budi" contains "di" as well, but the default
    // status still hides him. With a query the rows form one block without headers.
    state->setQuery(u" DI "_s);
    EXPECT_EQ(names(), (QStringList{u"4 Dimas"_s, u"Édi"_s}));
    EXPECT_FALSE(state->rows()->rows()[0].header);
    EXPECT_TRUE(state->rows()->rows()[0].first);
    EXPECT_TRUE(state->rows()->rows()[1].last);
    EXPECT_EQ(state->countLine(), u"2 hasil"_s);
    EXPECT_TRUE(state->departmentCards().isEmpty());

    state->reset();
    state->setType(u"projek"_s);
    EXPECT_EQ(names(), QStringList{u"Ani"_s});
    state->pick(u"project"_s, u"Tol"_s);
    EXPECT_EQ(names(), QStringList{u"Ani"_s});
    // Filters combine: Ani passes type and project but has no department, so nobody is left.
    state->pick(u"department"_s, u"IT"_s);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(state->countLine(), u"0 hasil"_s);
    state->pick(u"department"_s, u"__all__"_s);
    state->pick(u"status"_s, u"__all__"_s);
    state->setType(u"all"_s);
    state->pick(u"project"_s, u"__all__"_s);
    EXPECT_EQ(names().size(), 6);
    state->pick(u"status"_s, u"Off"_s);
    EXPECT_EQ(names(), QStringList{u"Budi"_s});
}

TEST_F(PeopleScreenTest, IndexShowsFromThirtyPeopleWithoutAQuery)
{
    std::vector<Json> people;
    for (int i = 0; i < 29; ++i)
        people.push_back({{"id", std::to_string(i)}, {"name", "Nama " + std::to_string(i)}});
    load(directoryOf(people));
    EXPECT_FALSE(state->isIndexShown());
    // The thirtieth person tips the limit. The existing state picks up the refreshed directory; no
    // new one is built.
    people.push_back({{"id", "x"}, {"name", "Zaki"}});
    backend.onJson("GET", u"/people"_s, 200, directoryOf(people));
    velto::test::await(refreshPeople());
    EXPECT_TRUE(state->isIndexShown());
    state->setQuery(u"nama"_s);
    EXPECT_FALSE(state->isIndexShown());
}

TEST_F(PeopleScreenTest, OptionSheetsSearchFromNineOptions)
{
    Json positions = Json::array();
    for (int i = 0; i < 9; ++i)
        positions.push_back({{"name", "Jabatan " + std::to_string(i)}, {"count", i}});
    // These filters carry no departments, so that sheet stays below the limit of nine options. The
    // counts hold just "aktif", which makes the next status count 0.
    load(directoryOf(kPeople, {{"viewer", {{"canSeeOff", true}}},
                               {"filters", {{"positions", positions}}},
                               {"counts", {{"aktif", 5}}}}));
    EXPECT_TRUE(state->sheet(u"position"_s, {})[u"searchable"_s].toBool());
    EXPECT_EQ(state->sheet(u"position"_s, u"n 3"_s)[u"options"_s].toList().size(), 1);
    EXPECT_FALSE(state->sheet(u"department"_s, {})[u"searchable"_s].toBool());
    const QVariantMap status = state->sheet(u"status"_s, {});
    EXPECT_EQ(status[u"current"_s], u"Aktif"_s);
    EXPECT_EQ(status[u"options"_s].toList()[1].toMap()[u"count"_s].toInt(), 0);
    EXPECT_EQ(state->chips()[0].toMap()[u"label"_s], u"Aktif"_s);
}

TEST_F(PeopleScreenTest, RefusalShowsTheStaffPanelAndOtherFailuresTheError)
{
    backend.onJson("GET", u"/people"_s, 403, {{"error", "Khusus karyawan"}});
    PeopleScreenState denied;
    ASSERT_TRUE(waitFor([&] { return denied.phase() == PeopleScreenState::Phase::Denied; }));
    // A 200 answer can fail too: here the count is text where the other bodies send a number.
    backend.onJson("GET", u"/people"_s, 200, {{"people", {}}, {"counts", {{"all", "x"}}}});
    denied.retry();
    ASSERT_TRUE(waitFor([&] { return denied.phase() == PeopleScreenState::Phase::Failed; }));
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem(u"fresh"_s));
}

TEST_F(PeopleScreenTest, RowShortcutsOpenThePersonAndTheChart)
{
    load(directoryOf(kPeople));
    state->openPerson(u"a/b"_s);
    state->openChart();
    EXPECT_EQ(pushed, (std::vector<QString>{u"/people/a%2Fb"_s, u"/people/org"_s}));
}

TEST_F(PeopleScreenTest, DepartmentChartGroupsActiveInternalStaff)
{
    std::vector<Json> people = kPeople;
    people.push_back(
        {{"id", "h"}, {"sub", "uh"}, {"name", "Kepala"}, {"employmentType", "projek"}});
    for (int i = 0; i < 8; ++i)
        people.push_back(
            {{"id", "k" + std::to_string(i)}, {"name", "K"}, {"department", "Keuangan"}});
    serveDirectory(directoryOf(
        people, {{"departments",
                  {{{"name", "IT"}, {"headId", "uh"}, {"description", "Sistem"}},
                   {{"name", "administrasi"}, {"headId", ""}, {"headName", "Sari"}}}}}));
    OrgChartScreenState chart;
    // Twelve are counted: Ayu, "4 Dimas", "Édi", the blank name and the eight K, who have no
    // employmentType and pass as internal. Budi has left; Ani and Kepala are project staff.
    chart.setRequested(u"Keuangan"_s);
    ASSERT_TRUE(waitFor([&] { return chart.phase() == OrgChartScreenState::Phase::Ready; }));
    EXPECT_EQ(chart.headerLine(), u"12 karyawan internal · 3 departemen"_s);
    EXPECT_TRUE(chart.hasCenterNote());
    QStringList keys;
    for (const QVariant &n : chart.nodes())
        keys.append(n.toMap()[u"key"_s].toString());
    // Keuangan is missing from the departments list and comes from its people. The group without a
    // department stands last, though its three people outnumber IT's one.
    EXPECT_EQ(keys, (QStringList{u"Keuangan"_s, u"IT"_s, u"administrasi"_s, u"__none__"_s}));
    const QVariantMap keuangan = chart.nodes()[0].toMap();
    EXPECT_TRUE(keuangan[u"open"_s].toBool());
    // Eight members make a stack of 7 and 1 more.
    EXPECT_EQ(keuangan[u"stack"_s].toList().size(), 7);
    EXPECT_EQ(keuangan[u"more"_s].toInt(), 1);
    // The head is project staff and still shown; an empty head id names nobody.
    const QVariantMap it = chart.nodes()[1].toMap();
    EXPECT_EQ(it[u"line"_s], u"Kepala: Kepala · 1 orang"_s);
    EXPECT_EQ(chart.nodes()[2].toMap()[u"line"_s], u"Kepala: Sari · 0 orang"_s);
    chart.toggle(u"Keuangan"_s);
    EXPECT_FALSE(chart.nodes()[0].toMap()[u"open"_s].toBool());
}

} // namespace
} // namespace velto::people::test
