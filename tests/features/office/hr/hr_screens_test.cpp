/*
 * Drives the state objects behind the HR screens with no QML, against a fake back end that answers
 * with canned JSON and records every request. A test registers its answers first, then builds a
 * state over OfficeHrApi, which in turn sits on CenterApi. Most of these states begin loading
 * without a further call, so an answer registered later could come too late; AllRequestsState
 * waits for open(). qWaitFor runs the event loop until a phase, row count or toast appears, and
 * only then are the display texts and recorded requests compared. The last test does without a
 * back end and steers LoadedRows with hand-finished promises.
 */
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/paged_list_model.h"
#include "features/office/hr/all_requests_state.h"
#include "features/office/hr/hr_dashboard_state.h"
#include "features/office/hr/hr_lists_state.h"
#include "features/office/hr/leave_policy_state.h"
#include "features/office/hr/loaded_rows.h"
#include "features/office/hr/office_hr_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include <QCoroFuture>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::AllRequestsState;
using velto::office::HolidaysState;
using velto::office::HrDashboardState;
using velto::office::LeavePolicyState;
using velto::office::OfficeHrApi;
using velto::office::SupervisorsState;
using velto::test::memberTexts;
using velto::test::Responder;

namespace {

// Wraps a payload as the center's success answer. Called with {} it sends "data": null, which is
// enough for the writes whose answer body the tests do not look at.
Json screensEnvelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// Returns the first map whose "key" matches. With no match the map is empty, and its values then
// read as false or as an empty string.
QVariantMap byKey(const QVariantList &list, const QString &key)
{
    for (const QVariant &item : list)
        if (item.toMap().value(u"key"_s) == key)
            return item.toMap();
    return {};
}

class HrScreensTest : public velto::test::ApiTest
{
protected:
    HrScreensTest() : center(*client), api(center) { signIn(); }

    // Serves the given permissions and blocks until the session has loaded. Call it before
    // building a state whose content depends on rights.
    void signInCenter(Json permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       screensEnvelope({{"user", {{"id", 101}, {"full_name", "Dewi"}}},
                                        {"permissions", std::move(permissions)}}));
        velto::test::await(center.loadSession());
    }
    // Copies the matching requests in the order they were recorded, so later traffic does not
    // change a result already taken. Filtering by method also keeps the GETs of list loads out of
    // the counts.
    std::vector<velto::test::RecordedRequest> sent(const QByteArray &method) const
    {
        std::vector<velto::test::RecordedRequest> out;
        for (const auto &request : backend.requests())
            if (request.method == method)
                out.push_back(request);
        return out;
    }

    // Declared ahead of api, which is constructed from it: members are built in declaration order
    // and destroyed in reverse.
    CenterApi center;
    OfficeHrApi api;
};

// Edits a policy with out-of-range and fractional figures, then checks that one save carries the
// edits together with the fields nobody touched.
TEST_F(HrScreensTest, PolicyBoundsDaysExpiryAndWholeSave)
{
    backend.onJson("GET", u"/center/api/v1/office/leave/policy"_s, 200,
                   screensEnvelope({{"annual_quota", 75},
                                    {"carry_over_max", 0},
                                    {"sick_note_after_days", 0.5},
                                    {"carry_over_expiry_month", 3},
                                    {"workdays", {1, 2, 3, 4, 5}},
                                    {"extra_rule", "tetap"}}));
    LeavePolicyState policy(api);
    ASSERT_TRUE(QTest::qWaitFor([&] { return policy.phase() == u"shown"_s; }, 5000));

    // A value above the range: plus is off, minus steps down; a fraction below 1 cannot go down.
    QVariantMap quota = byKey(policy.steppers(), u"annual_quota"_s);
    EXPECT_FALSE(quota.value(u"canPlus"_s).toBool());
    EXPECT_TRUE(quota.value(u"canMinus"_s).toBool());
    // The plus is ignored at 75 and the minus gives 74. Had the plus counted, the text below would
    // read 75.
    policy.step(u"annual_quota"_s, 1);
    policy.step(u"annual_quota"_s, -1);
    EXPECT_EQ(byKey(policy.steppers(), u"annual_quota"_s).value(u"text"_s), u"74 hari"_s);
    EXPECT_FALSE(byKey(policy.steppers(), u"carry_over_max"_s).value(u"canMinus"_s).toBool());
    QVariantMap sick = byKey(policy.steppers(), u"sick_note_after_days"_s);
    EXPECT_FALSE(sick.value(u"canMinus"_s).toBool());
    // A step adds a whole day and keeps the fraction: 0.5 becomes 1.5, shown with a decimal comma.
    policy.step(u"sick_note_after_days"_s, 1);
    EXPECT_EQ(byKey(policy.steppers(), u"sick_note_after_days"_s).value(u"text"_s), u"1,5 hari"_s);

    // Day 7 was absent and is added, day 3 was present and is removed, so 1 2 3 4 5 becomes 1 2 4
    // 5 7. JSON arrays compare in order, so the new day has to sit at its sorted place.
    policy.toggleDay(7);
    policy.toggleDay(3);
    EXPECT_EQ(policy.policy()["workdays"], (Json{1, 2, 4, 5, 7}));
    EXPECT_EQ(policy.expiryText(), u"Akhir Mar tahun berjalan"_s);
    EXPECT_TRUE(policy.expiryOptions().at(3).toMap().value(u"checked"_s).toBool());
    // Month 0 stands for no expiry, and it goes into the saved body as 0 rather than being left
    // out.
    policy.setExpiry(0);
    EXPECT_EQ(policy.expiryText(), u"Tidak pernah hangus"_s);
    // The loaded policy has no such key, so the save has to add it.
    policy.setSwitch(u"allow_negative"_s, true);

    // The whole object goes back, unknown keys included; a second press while saving sends
    // nothing.
    backend.on(
        "PUT", u"/center/api/v1/office/leave/policy"_s,
        [](const auto &request, Responder r) { r.json(200, screensEnvelope(request.json())); });
    QSignalSpy toasts(&policy, &LeavePolicyState::toast);
    // saving() is checked before the event loop runs again, so save() must raise the flag before
    // it returns. That flag is what makes the second call do nothing.
    policy.save();
    EXPECT_TRUE(policy.saving());
    policy.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Kebijakan disimpan"_s);
    const auto puts = sent("PUT");
    ASSERT_EQ(puts.size(), 1u);
    const Json body = puts.front().json();
    EXPECT_EQ(body["extra_rule"], "tetap");
    // JSON numbers compare by value, so this holds whether the figure is stored as an integer or
    // as a double.
    EXPECT_EQ(body["annual_quota"], 74.0);
    EXPECT_EQ(body["sick_note_after_days"], 1.5);
    EXPECT_EQ(body["carry_over_expiry_month"], 0);
    EXPECT_EQ(body["allow_negative"], true);
}

TEST_F(HrScreensTest, HolidayPickerRangeAddAndDelete)
{
    // The second row's date cannot be parsed. The row still has to be listed, with a dash as its
    // subtitle.
    backend.onJson("GET", u"/center/api/v1/office/leave/holidays"_s, 200,
                   screensEnvelope({{{"id", "h/1"}, {"name", "Nyepi"}, {"date", "2027-03-08"}},
                                    {{"id", "h2"}, {"name", "Rusak"}, {"date", "x"}}}));
    backend.onJson("POST", u"/center/api/v1/office/leave/holidays"_s, 200, screensEnvelope({}));
    backend.onPrefix("DELETE", u"/center/api/v1/office/leave/holidays/"_s,
                     [](const auto &, Responder r) { r.json(200, screensEnvelope({})); });
    // 29 February 2028, with the common year 2027 shown: the picker starts on 1 March.
    env.clock.shiftWallClock(std::chrono::days(729));
    // Built after the clock has moved, because the year first shown comes from the clock.
    HolidaysState holidays(api);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holidays.phase() == u"shown"_s; }, 5000));
    EXPECT_EQ(holidays.year(), 2028);
    holidays.shiftYear(-1);
    // Read before the 2027 answer can arrive: the range follows the chosen year, not the loaded
    // rows. It spans the year before to the year after, and 29 February, missing in 2027, turns
    // into 1 March.
    const QVariantMap range = holidays.pickerRange();
    EXPECT_EQ(range.value(u"start"_s).toString(), u"2027-03-01"_s);
    EXPECT_EQ(range.value(u"first"_s).toString(), u"2026-01-01"_s);
    EXPECT_EQ(range.value(u"last"_s).toString(), u"2028-12-31"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holidays.phase() == u"shown"_s; }, 5000));
    // back() is the newest recorded request, so the year change must have sent its own by this
    // point.
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"year"_s), u"2027"_s);
    EXPECT_EQ(memberTexts(holidays.rows(), u"subtitle"_s),
              (QStringList{u"Senin, 8 Maret 2027"_s, u"—"_s}));

    QSignalSpy toasts(&holidays, &HolidaysState::toast);
    // The name is trimmed before it is measured and sent: this one goes out as "HUT RI", while " X
    // " below shrinks to a single character and is refused without a toast.
    holidays.add(u"2027-08-17"_s, u"  HUT RI  "_s);
    holidays.add(u"2027-08-18"_s, u" X "_s); // too short: nothing is sent
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Hari libur disimpan"_s);
    const auto posts = sent("POST");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts.front().json(), (Json{{"date", "2027-08-17"}, {"name", "HUT RI"}}));
    holidays.remove(u"h/1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_EQ(toasts.at(1).at(0).toString(), u"Dihapus"_s);
    // The slash in the id is percent-encoded, so "h/1" stays one path segment instead of becoming
    // two.
    EXPECT_EQ(sent("DELETE").front().path, u"/center/api/v1/office/leave/holidays/h%2F1"_s);
}

TEST_F(HrScreensTest, SupervisorFiltersCandidatesAndClearing)
{
    // The blank department of e1 and the missing position of e2 must both drop out of the
    // subtitle, leaving just the part that has text.
    backend.onJson("GET", u"/center/api/v1/office/leave/employees"_s, 200,
                   screensEnvelope({{{"id", "e1"},
                                     {"full_name", "Rina Wijaya"},
                                     {"position", "Manajer"},
                                     {"department", " "}},
                                    {{"id", "e2"},
                                     {"full_name", "Budi"},
                                     {"department", "Keuangan"},
                                     {"supervisor_id", "e1"},
                                     {"supervisor_name", "Rina Wijaya"}}}));
    backend.onPrefix("PUT", u"/center/api/v1/office/leave/employees/"_s,
                     [](const auto &, Responder r) { r.json(200, screensEnvelope({})); });
    SupervisorsState supervisors(api);
    ASSERT_TRUE(QTest::qWaitFor([&] { return supervisors.phase() == u"shown"_s; }, 5000));
    EXPECT_EQ(
        memberTexts(supervisors.rows(), u"meta"_s),
        (QStringList{u"Belum ada atasan — pengajuan langsung ke HR"_s, u"Atasan: Rina Wijaya"_s}));
    EXPECT_EQ(memberTexts(supervisors.rows(), u"subtitle"_s),
              (QStringList{u"Manajer"_s, u"Keuangan"_s}));

    // The screen's search looks at names only; the picker ignores the screen's filters.
    supervisors.setSearch(u"keuangan"_s);
    // The search word is the department of e2, so an empty list shows that departments are not
    // searched.
    EXPECT_EQ(supervisors.phase(), u"empty"_s);
    supervisors.setOnlyWithout(true);
    EXPECT_EQ(supervisors.emptyTitle(), u"Tidak ditemukan"_s);
    // Clearing the search leaves the other filter on, and e1 is the one employee without a
    // supervisor.
    supervisors.setSearch({});
    EXPECT_EQ(memberTexts(supervisors.rows(), u"title"_s), QStringList{u"Rina Wijaya"_s});
    EXPECT_EQ(memberTexts(supervisors.candidates(u"e2"_s, {}), u"name"_s),
              QStringList{u"Rina Wijaya"_s});
    // The "without supervisor" filter is still on and hides e2 from the screen, yet the picker
    // offers e2. The match ignores case, and the employee being edited is not offered.
    EXPECT_EQ(memberTexts(supervisors.candidates(u"e1"_s, u"BU"_s), u"id"_s), QStringList{u"e2"_s});

    QSignalSpy toasts(&supervisors, &SupervisorsState::toast);
    // An empty id clears the supervisor. It must travel as JSON null, not as an empty string.
    supervisors.assign(u"e2"_s, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Atasan diperbarui"_s);
    const auto puts = sent("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts.front().path, u"/center/api/v1/office/leave/employees/e2/supervisor"_s);
    EXPECT_EQ(puts.front().json(), (Json{{"supervisor_id", nullptr}}));
}

// Covers a sparse answer seen by a user without permissions, then a reload that brings warnings.
TEST_F(HrScreensTest, DashboardDefaultsWarningsAndManageRights)
{
    signInCenter(Json::array());
    // There is no "counts" object, so the figures fall back to zero. The third tile still reads 1,
    // matching the single row in on_leave_today.
    backend.onJson("GET", u"/center/api/v1/office/leave/dashboard"_s, 200,
                   screensEnvelope({{"by_kind", {{"rapat", 2}, {"cuti", 5}}},
                                    {"on_leave_today",
                                     {{{"request_id", "r1"},
                                       {"kind", "cuti"},
                                       {"employee_name", "Ayu"},
                                       {"start_date", "bukan"}}}}}));
    HrDashboardState dashboard(api);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.phase() == u"shown"_s; }, 5000));
    EXPECT_EQ(memberTexts(dashboard.tiles(), u"value"_s),
              (QStringList{u"0"_s, u"0"_s, u"1"_s, u"0 hari"_s, u"0 j"_s, u"0 / 0"_s}));
    EXPECT_TRUE(dashboard.alerts().isEmpty());
    // "rapat" has no label of its own and gets the general word for a request.
    EXPECT_EQ(memberTexts(dashboard.byKind(), u"label"_s),
              (QStringList{u"Pengajuan"_s, u"Cuti"_s}));
    EXPECT_EQ(dashboard.todayTitle(), u"Hari ini (1)"_s);
    EXPECT_EQ(dashboard.today().at(0).toMap().value(u"subtitle"_s).toString(), u"Cuti · —"_s);
    EXPECT_EQ(dashboard.today().at(0).toMap().value(u"meta"_s).toString(), QString());
    EXPECT_EQ(memberTexts(dashboard.manage(), u"title"_s),
              (QStringList{u"Semua pengajuan"_s, u"Saldo cuti"_s}));

    // Registering the same path again replaces the first answer, so the reload sees new counts.
    backend.onJson(
        "GET", u"/center/api/v1/office/leave/dashboard"_s, 200,
        screensEnvelope({{"counts", {{"sync_failed", 3}, {"employees_without_supervisor", 2}}}}));
    dashboard.reload();
    // Waits for the alerts rather than the phase, which was already "shown" before the reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard.alerts().size() == 2; }, 5000));
    EXPECT_EQ(memberTexts(dashboard.alerts(), u"target"_s),
              (QStringList{u"/office/hr/requests?status=approved"_s, QString()}));
}

// The route's status filter goes out as it came, also one no chip names; "Semua" and "Semua
// jenis" send neither filter; a decision taken in a request's detail shows once back.
TEST_F(HrScreensTest, AllRequestsFiltersAndStartsOverAfterADetail)
{
    signInCenter(Json::array({"hris:leave:manage"}));
    velto::center::setNavigator([](const QString &) { return true; });
    // Captured by reference in the handler: setting it to true makes the server's pending list
    // empty, while other status filters still get the row.
    bool decided = false;
    backend.on(
        "GET", u"/center/api/v1/office/requests"_s,
        [&](const velto::test::RecordedRequest &r, Responder out) {
            Json rows = Json::array();
            if (!(decided && r.query.queryItemValue(u"status"_s) == u"pending"_s))
                rows.push_back({{"id", "r1"},
                                {"kind", "cuti"},
                                {"status", "pending"},
                                {"employee_name", "Ayu"}});
            // Built by hand because the paged list also needs "meta" with the total, which
            // screensEnvelope does not add.
            out.json(200, {{"success", true}, {"data", rows}, {"meta", {{"total", rows.size()}}}});
        });
    const auto last = [&] { return backend.requests().back().query; };

    AllRequestsState requests(api);
    // Set before open(), so that the very first request already carries the filter.
    requests.setStatus(u"pending"_s);
    requests.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.list()->rowCount() == 1; }, 5000));
    EXPECT_EQ(last().queryItemValue(u"status"_s), u"pending"_s);
    EXPECT_EQ(last().queryItemValue(u"scope"_s), u"all"_s);
    EXPECT_EQ(last().queryItemValue(u"per_page"_s), u"30"_s);
    EXPECT_FALSE(last().hasQueryItem(u"kind"_s));

    // The decision falls between opening the detail and coming back. returned() then has to ask
    // for page 1 again, and the row count drops from 1 to 0.
    requests.openRequest(u"r1"_s);
    decided = true;
    requests.returned();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.list()->rowCount() == 0; }, 5000));
    EXPECT_EQ(last().queryItemValue(u"page"_s), u"1"_s);

    AllRequestsState odd(api);
    odd.setStatus(u"ditahan"_s);
    odd.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return odd.list()->rowCount() == 1; }, 5000));
    EXPECT_EQ(last().queryItemValue(u"status"_s), u"ditahan"_s);
    odd.chooseKind(u"izin"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return last().hasQueryItem(u"kind"_s); }, 5000));
    EXPECT_EQ(last().queryItemValue(u"status"_s), u"ditahan"_s);
    // Two choices in a row make two requests that may reach the server in either order: the
    // one without filters has to be among them.
    const auto sent = backend.requests().size();
    // The first call still leaves kind=izin in place; both filters are gone only after the second.
    odd.chooseStatus(QString());
    odd.chooseKind(QString());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // One copy supplies both iterators, since each call to requests() may return a
            // separate container. The offset skips earlier traffic such as the session load, which
            // has neither filter and would match at once.
            const auto all = backend.requests();
            return std::any_of(all.begin() + qsizetype(sent), all.end(), [](const auto &r) {
                return !r.query.hasQueryItem(u"kind"_s) && !r.query.hasQueryItem(u"status"_s);
            });
        },
        5000));
    // The navigator is shared by the whole process, so it is cleared for the tests that follow.
    velto::center::setNavigator({});
}

// A whole-list load keeps the shown rows while a reload runs, and an answer to an older start
// never lands, whenever it arrives.
TEST(LoadedRowsTest, ReloadKeepsRowsAndAStaleAnswerNeverLands)
{
    using velto::office::LoadedRows;
    QObject owner;
    LoadedRows list;
    // Looking at the final rows alone would miss a stale row that was shown briefly and then
    // replaced.
    std::vector<Json> seen; // the first row at every change
    const auto changed = [&] {
        if (!list.rows().empty())
            seen.push_back(list.rows().front());
    };
    // Turns a future into a loader that suspends until the test finishes the matching promise,
    // then yields one row holding its number. This lets the test choose when each load is
    // answered.
    const auto answerWith = [](QFuture<int> future) {
        return [future]() -> QCoro::Task<std::vector<Json>> {
            const int value = co_await future;
            co_return std::vector<Json>{Json(value)};
        };
    };
    QPromise<int> first, second, third;
    for (QPromise<int> *promise : {&first, &second, &third})
        promise->start();

    list.start(&owner, answerWith(first.future()), changed);
    EXPECT_EQ(list.phase(), u"loading"_s);
    first.addResult(1);
    first.finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.rows().empty(); }));

    // Both loads are under way before either is answered, so the second is already outdated when
    // its result comes.
    list.start(&owner, answerWith(second.future()), changed);
    list.start(&owner, answerWith(third.future()), changed);
    // Reloading: the shown rows stay and the list is not a skeleton.
    EXPECT_EQ(list.phase(), QString());
    EXPECT_EQ(list.rows().front(), Json(1));
    // The outdated load is answered first. Without a check on which start is current, row 2 would
    // appear before row 3 and be recorded in seen.
    second.addResult(2);
    second.finish();
    third.addResult(3);
    third.finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rows().front() == Json(3); }));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Json(2)), 0);
}

} // namespace
