/*
 * Exercises the HR wording helpers and the calendar and balance states against a fake backend. The
 * plain tests call pure functions. The fixture tests sign in, register canned replies, build a
 * state on the shared API object and read its rows and cells as variant maps. Loading is
 * asynchronous, so a test waits for an observable sign such as a phase, a toast or a recorded
 * request before it checks results. Replies have to be registered before the call that triggers
 * them, and the expected months, years and selected day follow from the fixture's clock.
 */
#include "features/center/core/center_api.h"
#include "features/office/hr/hr_vocab.h"
#include "features/office/hr/leave_balances_state.h"
#include "features/office/hr/leave_calendar_state.h"
#include "features/office/hr/office_hr_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::LeaveBalancesState;
using velto::office::LeaveCalendarState;
using velto::office::OfficeHrApi;
using velto::test::memberTexts;
using velto::test::Responder;
namespace hr = velto::office::hr;

namespace {

// Wraps a payload in the success shape the canned replies share; the argument is taken by value so
// that callers' temporaries can be moved in.
Json hrEnvelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// A Center user with the given permissions; the test clock stands on Monday 2026-03-02.
class OfficeHrTest : public velto::test::ApiTest
{
protected:
    OfficeHrTest() : center(*client), api(center) { signIn(); }

    // Registers the session reply and loads it at once. Run it before a state is used, because
    // what the state allows (canManage, opening other people's rows) depends on these permissions.
    void signInCenter(Json permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       hrEnvelope({{"user", {{"id", 101}, {"full_name", "Dewi"}}},
                                   {"permissions", std::move(permissions)}}));
        velto::test::await(center.loadSession());
    }

    // Declaration order matters: api is constructed from center, so center has to come first.
    CenterApi center;
    OfficeHrApi api;
};

// Covers the Indonesian number format: a comma before decimals, no decimals on whole figures, and
// a missing figure shown as 0 days.
TEST(OfficeHrVocabulary, DayFiguresStatusesAndTypedNumbers)
{
    EXPECT_EQ(hr::daysLabel(12.5), u"12,5 hari"_s);
    EXPECT_EQ(hr::daysLabel(3.0), u"3 hari"_s);
    EXPECT_EQ(hr::daysLabel(std::nullopt), u"0 hari"_s);
    // A figure no 64-bit integer holds is written out, not converted with undefined behaviour.
    EXPECT_EQ(hr::dayNumber(1e20), u"100000000000000000000"_s);
    EXPECT_EQ(hr::dayNumber(2.5), u"2,5"_s);
    // A pending request is worded by its level: level 2 waits for HR, and a request without a
    // level reads as waiting for the supervisor.
    EXPECT_EQ(hr::requestStatusLabel({{"status", "pending"}, {"current_level", 2}}),
              u"Menunggu HR"_s);
    EXPECT_EQ(hr::requestStatusLabel({{"status", "pending"}}), u"Menunggu atasan"_s);
    // A kind the vocabulary doesn't know gets the general label instead of an empty one.
    EXPECT_EQ(hr::kindStyle(u"cuti_besar"_s).label, u"Pengajuan"_s);
    // Start and end are the same day, so the date appears once; 180 minutes become 3 hours.
    EXPECT_EQ(hr::requestSummary({{"kind", "lembur"},
                                  {"start_date", "2025-03-03"},
                                  {"end_date", "2025-03-03"},
                                  {"start_time", "17:00"},
                                  {"end_time", "20:00"},
                                  {"minutes", 180}}),
              u"3 Mar 2025 · 17:00–20:00 · 3 j"_s);

    // A typed figure: comma or point; anything else is not a number (never 0).
    const std::vector<std::pair<QString, std::optional<double>>> typed{
        {u"2,5"_s, 2.5},           {u"-1"_s, -1.0},
        {u" 7 "_s, 7.0},           {u"1.000,5"_s, std::nullopt},
        {u"lima"_s, std::nullopt}, {u"1e3"_s, std::nullopt},
        {u""_s, std::nullopt}};
    for (const auto &[text, expected] : typed)
        EXPECT_EQ(hr::parseDays(text), expected) << text.toStdString();
}

// Blanks are the weekdays before the 1st in a Monday-first week, and cells are blanks plus days
// rounded up to full weeks. June 2026 starts on a Monday: 0 + 30 gives 35. December 2024 starts on
// a Sunday: 6 + 31 = 37 gives 42. February 2026 also starts on a Sunday: 6 + 28 = 34 gives 35.
TEST(LeaveCalendarGrid, MondayFirstBlanksAndWholeWeeks)
{
    struct Case
    {
        QDate month;
        int blanks;
        int cells;
    };
    for (const Case &c : {Case{QDate(2026, 6, 1), 0, 35}, Case{QDate(2024, 12, 1), 6, 42},
                          Case{QDate(2026, 2, 1), 6, 35}}) {
        EXPECT_EQ(LeaveCalendarState::leadingBlanks(c.month), c.blanks)
            << c.month.toString().toStdString();
        EXPECT_EQ(LeaveCalendarState::cellCount(c.month), c.cells)
            << c.month.toString().toStdString();
    }
}

TEST_F(OfficeHrTest, CalendarDotsHolidaysSundaysAndWhoMayOpen)
{
    // No permissions: this is the plain employee whose limits the row-opening checks below rely
    // on.
    signInCenter(Json::array());
    Json items = Json::array();
    // Five requests on 4 March: three dots and "+2"; the pending one is faded.
    for (int i = 0; i < 5; ++i)
        items.push_back({{"request_id", "r" + std::to_string(i)},
                         {"kind", i == 0 ? "sakit" : "cuti"},
                         {"employee_name", "Orang " + std::to_string(i)},
                         {"start_date", "2026-03-04"},
                         {"end_date", "2026-03-04"},
                         {"status", i == 0 ? "pending" : "approved"},
                         {"mine", i == 1}});
    // A leave across the month's end, one of an unknown kind and one without an end.
    items.push_back({{"request_id", "x/1"},
                     {"kind", "cuti"},
                     {"employee_name", "Lintas"},
                     {"start_date", "2026-02-27"},
                     {"end_date", "2026-03-02"}});
    items.push_back({{"request_id", "u1"},
                     {"kind", "rapat"},
                     {"employee_name", "Aneh"},
                     {"start_date", "2026-03-02"},
                     {"end_date", "2026-03-02"}});
    items.push_back({{"request_id", "n1"}, {"kind", "cuti"}, {"start_date", "2026-03-02"}});
    backend.onJson("GET", u"/center/api/v1/office/leave/calendar"_s, 200,
                   hrEnvelope({{"holidays", {{{"date", "2026-03-18"}, {"name", "Nyepi"}}}},
                               {"items", items}}));

    LeaveCalendarState state(api);
    // The spy records only what is emitted after it is built, so it is attached before any row is
    // opened.
    QSignalSpy opened(&state, &LeaveCalendarState::openRequested);
    state.open();
    // The reply arrives through the event loop, which qWaitFor keeps running for up to five
    // seconds; a direct check after open() would come too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.firstLoad(); }, 5000));
    // Taken as a copy, so it stays the first calendar request whatever is recorded later.
    const auto request = backend.requests().back();
    // The month is asked for with both ends included, first day to last, and the scope starts as
    // the team.
    EXPECT_EQ(request.query.queryItemValue(u"from"_s), u"2026-03-01"_s);
    EXPECT_EQ(request.query.queryItemValue(u"to"_s), u"2026-03-31"_s);
    EXPECT_EQ(request.query.queryItemValue(u"scope"_s), u"team"_s);

    const QVariantList cells = state.cells();
    ASSERT_EQ(cells.size(), 42); // 1 March 2026 is a Sunday: six blanks
    // Six blanks fill indexes 0 to 5, so day d sits at 5 + d: day 1 at index 6, day 18 at index
    // 23. The offset holds for March 2026 only.
    const auto cell = [&](int day) { return cells.at(5 + day).toMap(); };
    // A blank cell still exists in the list and is told apart by day 0.
    EXPECT_EQ(cells.at(5).toMap().value(u"day"_s).toInt(), 0);
    EXPECT_EQ(cell(1).value(u"day"_s).toInt(), 1);
    EXPECT_TRUE(cell(1).value(u"holiday"_s).toBool());  // Sunday
    EXPECT_TRUE(cell(18).value(u"holiday"_s).toBool()); // Wednesday holiday
    EXPECT_FALSE(cell(17).value(u"holiday"_s).toBool());
    // Dots stop at three and the text beside them counts the rest: 5 - 3 = 2. The spoken label
    // further down still gives the full five.
    const QVariantList dots = cell(4).value(u"dots"_s).toList();
    ASSERT_EQ(dots.size(), 3);
    EXPECT_TRUE(dots.at(0).toMap().value(u"faded"_s).toBool());
    EXPECT_FALSE(dots.at(1).toMap().value(u"faded"_s).toBool());
    EXPECT_EQ(cell(4).value(u"more"_s).toString(), u"+2"_s);
    EXPECT_EQ(cell(4).value(u"label"_s).toString(), u"4 Maret, 5 pengajuan"_s);
    // A holiday is named in the label as a day off, and the request count is left out when there
    // are none.
    EXPECT_EQ(cell(18).value(u"label"_s).toString(), u"18 Maret, libur"_s);

    // Today (2 March) is selected: the leave from February and the unknown kind; the row
    // without an end never matches.
    EXPECT_TRUE(cell(2).value(u"selected"_s).toBool());
    // The end date counts as part of a leave, which is why 27 February to 2 March still shows on
    // the 2nd. Rows keep the order of the reply.
    EXPECT_EQ(memberTexts(state.dayRows(), u"title"_s), (QStringList{u"Lintas"_s, u"Aneh"_s}));
    EXPECT_EQ(state.dayRows().at(1).toMap().value(u"subtitle"_s).toString(),
              u"Pengajuan · 2 Mar 2026"_s);

    // A plain employee opens only rows marked as theirs.
    state.select(u"2026-03-04"_s);
    // Row numbers refer to the selected day's list. Row 0 is r0, not marked as the user's own, so
    // it must emit nothing; row 1 is r1, the one with the mark.
    state.openRow(0);
    state.openRow(1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), u"r1"_s);
    // The name is empty on a day without a holiday entry and follows the selection, not the month.
    EXPECT_EQ(state.holidayName(), QString());
    state.select(u"2026-03-18"_s);
    EXPECT_EQ(state.holidayName(), u"Nyepi"_s);
    // The slash inside the id is percent-encoded; left as it is, it would split the id into two
    // path segments.
    EXPECT_EQ(LeaveCalendarState::requestLocation(u"x/1"_s), u"/office/requests/x%2F1"_s);

    // Moving back a month keeps the selected day and asks for February.
    state.shiftMonth(-1);
    // The title changes at once, before the new month's reply is in; only the request needs
    // waiting for.
    EXPECT_EQ(state.monthTitle(), u"Februari 2026"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.requests().back().query.queryItemValue(u"to"_s) == u"2026-02-28"_s; },
        5000));
    // The selected day is independent of the month shown, so it may lie outside the visible grid.
    EXPECT_EQ(state.selected(), QDate(2026, 3, 18));
}

// A failed reload must report its message without clearing what is on screen.
TEST_F(OfficeHrTest, CalendarFailureKeepsThePreviousMonth)
{
    signInCenter(Json::array());
    backend.onJson("GET", u"/center/api/v1/office/leave/calendar"_s, 200,
                   hrEnvelope({{"items",
                                {{{"request_id", "a"},
                                  {"kind", "wfh"},
                                  {"employee_name", "Ayu"},
                                  {"start_date", "2026-03-02"},
                                  {"end_date", "2026-03-02"}}}}}));
    LeaveCalendarState state(api);
    state.open();
    // One row for the selected day, today, shows that the first load is complete; the failing
    // reply may be registered only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.dayRows().size() == 1; }, 5000));
    backend.onJson("GET", u"/center/api/v1/office/leave/calendar"_s, 500,
                   {{"success", false}, {"message", "rusak"}});
    // Changing the scope sends a new request, which now meets the 500 reply.
    state.chooseScope(u"all"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.failure().isEmpty(); }, 5000));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"scope"_s), u"all"_s);
    // The row from the earlier successful load is still there although the scope has changed.
    EXPECT_EQ(state.dayRows().size(), 1);
}

// Adds canned balance replies and request counting to the HR fixture, for tests of the balances
// state.
class BalancesTest : public OfficeHrTest
{
protected:
    // Serves one complete row and one sparse row. The first id contains a slash to test path
    // encoding; the second leaves out the quota figures and the start date so that the fallbacks
    // are used.
    void serveBalances()
    {
        backend.onJson("GET", u"/center/api/v1/office/leave/balances"_s, 200,
                       hrEnvelope({{{"employee_id", "e/7"},
                                    {"employee_name", "Budi Santoso"},
                                    {"department", "Keuangan"},
                                    {"entitlement", 12},
                                    {"carried_over", 2.5},
                                    {"adjustment", -1},
                                    {"used", 4},
                                    {"available", 2},
                                    {"stored", true},
                                    {"note", "awal"}},
                                   {{"employee_id", "e8"},
                                    {"employee_name", "Sari"},
                                    {"department", "Umum"},
                                    {"available", 2.5},
                                    {"eligible", false}}}));
        // Answers a PUT for whatever id follows the prefix, so a wrongly encoded id still gets a
        // reply and is caught by the path check in the test.
        backend.onPrefix("PUT", u"/center/api/v1/office/leave/balances/"_s,
                         [](const auto &, Responder r) { r.json(200, hrEnvelope({})); });
        backend.onJson("POST", u"/center/api/v1/office/leave/balances/carry-over"_s, 200,
                       hrEnvelope({}));
    }
    // Returns void because ASSERT_TRUE requires it; a failure leaves this helper, not the calling
    // test.
    void openAndWait(LeaveBalancesState &state)
    {
        state.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == u"shown"_s; }, 5000));
    }
    // Counts by HTTP method over all paths, so GET includes the session load. Compare GET counts
    // with an earlier value, not with a fixed number.
    int count(const QByteArray &method) const
    {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method == method ? 1 : 0;
        return n;
    }
};

TEST_F(BalancesTest, RowsSearchAndTheYearAsked)
{
    signInCenter(Json::array());
    serveBalances();
    LeaveBalancesState state(api);
    openAndWait(state);
    // No year was chosen, so the request carries the current year of the test clock.
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"year"_s), u"2026"_s);
    const QVariantList rows = state.rows();
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap budi = rows.at(0).toMap();
    // Whole figures drop their decimals while 2.5 keeps one. The adjustment of -1 is not part of
    // this line.
    EXPECT_EQ(budi.value(u"subtitle"_s).toString(),
              u"Kuota 12 hari · carry 2,5 hari · pakai 4 hari"_s);
    EXPECT_EQ(budi.value(u"meta"_s).toString(), u"Disimpan HR"_s);
    // The low mark separates the two served figures: 2 available days are low, 2.5 on the next row
    // are not.
    EXPECT_TRUE(budi.value(u"low"_s).toBool());
    EXPECT_FALSE(rows.at(1).toMap().value(u"low"_s).toBool());
    // The second employee is not yet eligible and has no start date, so a dash takes the date's
    // place.
    EXPECT_EQ(rows.at(1).toMap().value(u"meta"_s).toString(), u"Belum berhak (mulai —)"_s);
    EXPECT_FALSE(state.canManage());

    // The search term is trimmed and case is ignored: " KEU " finds the department "Keuangan".
    state.setSearch(u" KEU "_s); // the department matches too
    EXPECT_EQ(memberTexts(state.rows(), u"title"_s), QStringList{u"Budi Santoso"_s});
    state.setSearch(u"zz"_s);
    // Both rows are still loaded, but the phase follows the filtered list, and the message quotes
    // the search term.
    EXPECT_EQ(state.phase(), u"empty"_s);
    EXPECT_EQ(state.emptyMessage(), u"Tidak ada karyawan yang cocok dengan \"zz\"."_s);

    // Without the right nothing is sent.
    EXPECT_FALSE(state.save(u"e/7"_s, u"1"_s, u"1"_s, u"1"_s, QString()).isEmpty());
    state.carryOver();
    EXPECT_EQ(count("PUT") + count("POST"), 0);
}

TEST_F(BalancesTest, TypoIsRefusedBlankKeepsAndIdIsOneSegment)
{
    // The right that enables saving and carrying over; the previous test shows the same calls
    // refused without it.
    signInCenter(Json::array({"hris:leave:manage"}));
    serveBalances();
    LeaveBalancesState state(api);
    openAndWait(state);
    QSignalSpy toasts(&state, &LeaveBalancesState::toast);

    // A word or a grouped number never goes out as 0: the field says so and nothing is sent.
    const QVariantMap errors = state.save(u"e/7"_s, u"dua belas"_s, u"1.000,5"_s, u"2,5"_s, {});
    EXPECT_EQ(errors.keys(), (QStringList{u"carried_over"_s, u"entitlement"_s}));
    // -3 is a valid number but not a valid quota; a negative sign is accepted for the adjustment,
    // as the next save shows.
    EXPECT_TRUE(state.save(u"e/7"_s, u"-3"_s, u""_s, u""_s, {}).contains(u"entitlement"_s));
    EXPECT_EQ(count("PUT"), 0);

    // Comma decimals and signs parse; an empty field keeps the stored figure.
    EXPECT_TRUE(state.save(u"e/7"_s, u"14"_s, u""_s, u"-1,5"_s, u"  koreksi  "_s).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Saldo disimpan"_s);
    EXPECT_FALSE(toasts.at(0).at(1).toBool());
    // Points into the list of recorded requests, so it is used before the year changes below send
    // more.
    const velto::test::RecordedRequest *put = nullptr;
    for (const auto &request : backend.requests())
        if (request.method == "PUT")
            put = &request;
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->path, u"/center/api/v1/office/leave/balances/e%2F7"_s);
    EXPECT_EQ(put->query.queryItemValue(u"year"_s), u"2026"_s);
    // The blank second field is sent as the stored 2.5, not as 0, and the note loses its outer
    // spaces. The body carries all four values even if only some were typed.
    EXPECT_EQ(put->json(), (Json{{"entitlement", 14.0},
                                 {"carried_over", 2.5},
                                 {"adjustment", -1.5},
                                 {"note", "koreksi"}}));

    // Two years back, the carry-over posts that year.
    state.shiftYear(-1);
    // The second step starts without waiting for the first load, so the state has to settle on the
    // last year chosen: 2026 - 2 = 2024.
    state.shiftYear(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.phase() == u"shown"_s; }, 5000));
    EXPECT_EQ(state.year(), 2024);
    // Searches all requests instead of the last one, since the check is only that 2024 was asked
    // for at some point.
    bool asked = false;
    for (const auto &request : backend.requests())
        asked = asked ||
                (request.method == "GET" && request.query.queryItemValue(u"year"_s) == u"2024"_s);
    EXPECT_TRUE(asked);
    // Taken before the carry-over, so that the reload it causes shows as an increase.
    const int loads = count("GET");
    state.carryOver();
    // The first toast came from the save above, so the carry-over's is the second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 5000));
    EXPECT_EQ(toasts.at(1).at(0).toString(), u"Carry-over 2024 diproses"_s);
    // The carried-over days show: the year's balances are asked again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("GET") > loads; }, 5000));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"year"_s), u"2024"_s);
    // The year travels in the JSON body here, whereas the PUT carries it in the query.
    bool posted = false;
    for (const auto &request : backend.requests())
        if (request.method == "POST")
            posted = request.json() == Json{{"year", 2024}};
    EXPECT_TRUE(posted);
}

// Calls the API directly and loads no Center session, so exactly two requests are recorded, in
// call order.
TEST_F(OfficeHrTest, IdsFromDataStayOneSegment)
{
    backend.onPrefix("DELETE", u"/center/api/v1/office/leave/holidays/"_s,
                     [](const auto &, Responder r) { r.json(200, hrEnvelope({})); });
    backend.onPrefix("PUT", u"/center/api/v1/office/leave/employees/"_s,
                     [](const auto &, Responder r) { r.json(200, hrEnvelope({})); });
    velto::test::await(api.deleteHoliday(u"../policy"_s));
    velto::test::await(api.setSupervisor(u"a?b"_s, std::nullopt));
    const auto &requests = backend.requests();
    ASSERT_EQ(requests.size(), 2);
    // With its slash encoded, "../policy" remains one segment below holidays and can't climb to a
    // neighbouring path.
    EXPECT_EQ(requests.at(0).path, u"/center/api/v1/office/leave/holidays/..%2Fpolicy"_s);
    // A raw question mark would end the path and start the query, cutting off "/supervisor".
    EXPECT_EQ(requests.at(1).path, u"/center/api/v1/office/leave/employees/a%3Fb/supervisor"_s);
    // Removing a supervisor sends the key with an explicit null; the key is not left out.
    EXPECT_EQ(requests.at(1).json(), (Json{{"supervisor_id", nullptr}}));
}

} // namespace
