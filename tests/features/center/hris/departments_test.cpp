/*
 * Tests the department list, its create, edit and delete actions, and the member list against a
 * scripted backend. Building a page fetches the list, which also fills DepartmentCache, a
 * process-wide copy that other screens read. The fixture serves the list from members that a test
 * can alter between fetches, and counts those fetches to tell a reload from a cached read. Changes
 * are checked twice: by the request that went out and by how the page reloads afterwards.
 */
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/departments/department_cache.h"
#include "features/center/departments/department_members_state.h"
#include "features/center/departments/departments_state.h"
#include "features/center/form/form_page_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::DepartmentCache;
using velto::center::DepartmentsState;
using velto::center::FormPageState;
using velto::core::Json;

namespace {

// Signs in and clears the shared cache both before and after each test. The cache outlives the
// fixture, so a list left in it would leak into the next test and hide a fetch.
class DepartmentsTest : public velto::test::ApiTest
{
protected:
    DepartmentsTest() : center(*client)
    {
        signIn();
        DepartmentCache::instance().reset();
        // Both listFails and departments are read at request time, so a test can switch the list
        // to failing, or reorder it, halfway through.
        backend.on("GET", u"/center/api/v1/hris/departments"_s, [this](const auto &, auto r) {
            if (listFails)
                r.json(500, {{"success", false}, {"message", "gangguan"}});
            else
                r.json(200, {{"success", true}, {"data", departments}});
        });
    }
    ~DepartmentsTest() override { DepartmentCache::instance().reset(); }

    // Replaces the session's permissions and waits until they are loaded. Build the page
    // afterwards, so that its actions reflect them.
    void grant(const Json &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    // A running total for the whole test, so callers compare it with a value taken earlier.
    [[nodiscard]] int listFetches() const
    {
        return backend.count("GET", u"/center/api/v1/hris/departments"_s);
    }

    CenterApi center;
    // The second department has no head, and its id contains a slash, which has to be escaped in a
    // path.
    Json departments =
        Json::array({{{"id", 1}, {"name", "Keuangan"}, {"head_id", 5}, {"head_name", "Budi"}},
                     {{"id", "d/2"}, {"name", "IT"}, {"description", "Infrastruktur"}}});
    bool listFails = false;
};

TEST_F(DepartmentsTest, EveryLoadReplacesTheSharedListAndTheSheetFollowsTheRights)
{
    const struct
    {
        Json permissions;
        QStringList actions;
    } cases[] = {
        {{"hris:department:view"}, {u"Lihat anggota"_s}},
        {{"hris:department:view", "hris:department:edit", "hris:department:delete"},
         {u"Lihat anggota"_s, u"Ubah"_s, u"Hapus"_s}},
    };
    for (const auto &c : cases) {
        grant(c.permissions);
        // The loop builds a new page for each set of rights, and each has to fetch once even
        // though the cache was filled by the one before.
        const int before = listFetches();
        DepartmentsState page(center);
        ASSERT_EVENTUALLY_EQ(page.phase(), DepartmentsState::Phase::Ready);
        EXPECT_EQ(listFetches(), before + 1);
        EXPECT_EQ(velto::test::memberTexts(page.rows(), u"meta"_s),
                  QStringList({u"Kepala: Budi"_s, u"Belum ada kepala"_s}));
        EXPECT_EQ(velto::test::memberTexts(page.actions(1), u"label"_s), c.actions);
    }
    // The employee screens read what this page loaded, without a fetch of their own.
    departments.push_back({{"id", 3}, {"name", "Baru"}});
    // The server now has three departments, but the cache still answers with the two loaded last.
    // Getting 3 here would mean it had asked the server.
    const auto kept = velto::test::await(DepartmentCache::instance().get(center));
    EXPECT_EQ(kept.size(), 2U);
    const int fetched = listFetches();
    DepartmentsState again(center);
    ASSERT_EVENTUALLY_EQ(again.rows().size(), 3);
    EXPECT_EQ(listFetches(), fetched + 1);
    // The new page's load has replaced the cached list, so the third department is now visible to
    // every reader of the cache.
    EXPECT_EQ(velto::test::await(DepartmentCache::instance().get(center)).size(), 3U);
}

// The change goes to the department's own path (its id one segment), blanks and a cleared head
// travel as null, and a save whose list refresh fails still closes the form: it was saved.
TEST_F(DepartmentsTest, EditSendsNullsAndASavedChangeClosesEvenWhenTheRefreshFails)
{
    grant({"hris:department:view", "hris:department:edit"});
    Json sent;
    backend.on("PUT", u"/center/api/v1/hris/departments/d%2F2"_s,
               [this, &sent](const auto &request, auto r) {
                   sent = request.json();
                   // Set before the reply goes out, so whichever list request follows the save is
                   // certain to fail.
                   listFails = true;
                   r.json(200, {{"success", true}, {"data", {{"id", "d/2"}}}});
               });
    DepartmentsState page(center);
    ASSERT_EVENTUALLY_EQ(page.phase(), DepartmentsState::Phase::Ready);
    QSignalSpy forms(&page, &DepartmentsState::formRequested);
    page.edit(1);
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->title(), u"Ubah departemen"_s);
    EXPECT_EQ(form->textOf(u"name"_s), u"IT"_s);
    // The spaces around the name are trimmed, and a description of nothing but spaces counts as
    // empty.
    form->edit(u"name"_s, u"  IT Ops "_s);
    form->edit(u"description"_s, u"   "_s);
    QSignalSpy finished(form, &FormPageState::finished);
    form->submit();
    ASSERT_EVENTUALLY_EQ(finished.size(), 1);
    // All three fields are sent, with null for the empty ones. The department never had a head,
    // and that too goes out as null instead of being left out.
    EXPECT_EQ(sent, Json({{"name", "IT Ops"}, {"description", nullptr}, {"head_id", nullptr}}));
    // The page's own reload asks again and shows the failure.
    ASSERT_EVENTUALLY_EQ(page.phase(), DepartmentsState::Phase::Failed);
}

TEST_F(DepartmentsTest, TooShortNamesAreRefusedAndADeleteReloads)
{
    grant({"hris:department:view", "hris:department:create", "hris:department:delete"});
    DepartmentsState page(center);
    ASSERT_EVENTUALLY_EQ(page.phase(), DepartmentsState::Phase::Ready);
    QSignalSpy forms(&page, &DepartmentsState::formRequested);
    page.create();
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->title(), u"Departemen baru"_s);
    // One character is too short for a name, so the form keeps the entry and no department is
    // posted.
    form->edit(u"name"_s, u"K"_s);
    form->submit();
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/hris/departments"_s), 0);

    backend.onJson("DELETE", u"/center/api/v1/hris/departments/1"_s, 200, {{"success", true}});
    QSignalSpy toasts(&page, &DepartmentsState::toast);
    const int before = listFetches();
    page.remove(0);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Departemen dihapus"_s);
    // The toast's second argument is false for a delete that succeeded.
    EXPECT_FALSE(toasts.at(0).at(1).toBool());
    // Exactly one more fetch: the delete reloads the list from the server.
    ASSERT_EVENTUALLY_EQ(listFetches(), before + 1);
}

// The confirmation holds the department: a reload that reorders the list between the question and
// the answer deletes the one asked about, and once only however often it is confirmed.
TEST_F(DepartmentsTest, ADeleteFollowsItsDepartmentAndIsSentOnce)
{
    grant({"hris:department:view", "hris:department:delete"});
    DepartmentsState page(center);
    ASSERT_EVENTUALLY_EQ(page.phase(), DepartmentsState::Phase::Ready);
    const QString asked = page.idAt(0);
    EXPECT_EQ(asked, u"1"_s);
    departments = Json::array({departments[1], departments[0]});
    page.reload();
    // Waits until the new order is in place, so that row 0 is now the department that was not
    // asked about.
    ASSERT_EVENTUALLY_EQ(page.idAt(0), u"d/2"_s);
    std::vector<velto::test::Responder> held;
    // The reply is held back so that the second confirmation falls while the first delete is still
    // running.
    backend.on("DELETE", u"/center/api/v1/hris/departments/1"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    QSignalSpy toasts(&page, &DepartmentsState::toast);
    page.removeId(asked);
    page.removeId(asked);
    ASSERT_EVENTUALLY_EQ(held.size(), 1U);
    held[0].json(200, {{"success", true}});
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/hris/departments/1"_s), 1);
    // This is the department now at row 0, which a delete by row number would have hit.
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/hris/departments/d%2F2"_s), 0);
}

TEST_F(DepartmentsTest, MembersAreAskedByTheDepartmentsName)
{
    grant({"hris:department:view"});
    backend.onJson(
        "GET", u"/center/api/v1/hris/employees"_s, 200,
        {{"success", true},
         {"data", {{{"id", 9}, {"full_name", "Sari Wulandari"}, {"position", "Full Time"}}}},
         {"meta", {{"total", 1}}}});
    velto::center::DepartmentMembersState members(center);
    // Setting the name starts the fetch. It contains an ampersand, which would end the parameter
    // early if it were not escaped, leaving only "Riset" to search for.
    members.setName(u"Riset & Data"_s);
    ASSERT_EVENTUALLY_EQ(members.list()->rowCount(), 1);
    const auto &query = backend.requests().back().query;
    EXPECT_EQ(query.queryItemValue(u"department"_s, QUrl::FullyDecoded), u"Riset & Data"_s);
    EXPECT_EQ(query.queryItemValue(u"per_page"_s), u"50"_s);
    // The initials are the first letters of the two names, Sari and Wulandari.
    EXPECT_EQ(members.card(0).value(u"initials"_s).toString(), u"SW"_s);
    EXPECT_EQ(members.card(0).value(u"subtitle"_s).toString(), u"Full Time"_s);
}

} // namespace
