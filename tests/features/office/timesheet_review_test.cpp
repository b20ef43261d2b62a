/*
 * Checks the reviewer's side of timesheets: one submitted week, the list of approvals and the
 * summary with its export. A test scripts the backend, opens a state, waits for its content to
 * leave loading and then compares texts and the requests that were sent. Some handlers look at the
 * query, so a wrong filter or grouping shows up as wrong content. Whether a week counts as the
 * user's own depends on the center session, which must be loaded before the week is opened.
 */
#include "features/center/core/center_api.h"
#include "features/office/office_api.h"
#include "features/office/timesheet/timesheet_review_state.h"
#include "features/office/timesheet/timesheet_summary_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::OfficeApi;
using velto::office::TimesheetApprovalsState;
using velto::office::TimesheetSummaryState;
using velto::office::TimesheetWeekScreenState;
using velto::test::memberTexts;
using velto::test::Responder;

namespace {

// Wraps a payload in the success envelope in which the answers of this file are sent.
Json reviewEnvelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// Signs in for the tests below. The office API is built on center, so center has to be declared
// first.
class TimesheetReviewTest : public velto::test::ApiTest
{
protected:
    TimesheetReviewTest() : center(*client), office(center) { signIn(); }

    // Loads a center session with the given user id. It waits for the answer, so that the id is
    // known before a state compares it with a week's owner.
    void signInCenter(int userId)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       reviewEnvelope({{"user", {{"id", userId}, {"full_name", "Dewi"}}},
                                       {"permissions", Json::array()}}));
        velto::test::await(center.loadSession());
    }
    // Serves one week answer and opens it. The handler keeps its own copy of the answer because it
    // stays registered after this call and also serves later reloads. Repeated calls register the
    // same prefix again, and the tests need the newest answer to win.
    void openWeek(TimesheetWeekScreenState &state, Json answer)
    {
        backend.onPrefix(
            "GET", u"/center/api/v1/office/timesheet/weeks/"_s,
            [answer](const auto &, Responder r) { r.json(200, reviewEnvelope(answer)); });
        // The blank in the id shows whether it is encoded for the path.
        state.open(u"w 7"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() == u"shown"_s; }, 5000));
    }

    CenterApi center;
    OfficeApi office;
};

// Checks title, status, notes and rights for several shapes of the same answer, then the header of
// the first one in detail.
TEST_F(TimesheetReviewTest, WeekHeaderNotesAndReviewRights)
{
    signInCenter(101);
    struct Case
    {
        Json answer;
        QString title, status;
        bool own, canReview;
        QString submitNote;
    };
    const Json base = {
        {"user_id", 5},          {"user_name", "Rina Wulandari"}, {"week_start", "2025-06-30"},
        {"status", "submitted"}, {"submit_note", "Lembur"},       {"review_note", "   "}};
    Json own = base;
    // The owner's id comes as text here and must still match the numeric 101 of the session.
    own["user_id"] = "101";
    own["status"] = "";
    // Only a JSON true grants the review: the text "true" and the number 1 do not. The second case
    // shows that owning the week does not take the right away. In the last case the week is empty,
    // which leaves a neutral title, the draft status and no note.
    const Case cases[] = {
        {{{"week", base}, {"can_review", true}, {"total_minutes", 150}},
         u"Rina Wulandari"_s,
         u"Diajukan"_s,
         false,
         true,
         u"Lembur"_s},
        {{{"week", own}, {"can_review", true}},
         u"Timesheet saya"_s,
         u"Draf"_s,
         true,
         true,
         u"Lembur"_s},
        {{{"week", base}, {"can_review", "true"}},
         u"Rina Wulandari"_s,
         u"Diajukan"_s,
         false,
         false,
         u"Lembur"_s},
        {{{"week", Json::object()}, {"can_review", 1}},
         u"Timesheet"_s,
         u"Draf"_s,
         false,
         false,
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.dump());
        TimesheetWeekScreenState state(office);
        openWeek(state, c.answer);
        EXPECT_EQ(state.title(), c.title);
        EXPECT_EQ(state.header().value(u"statusLabel"_s).toString(), c.status);
        EXPECT_EQ(state.own(), c.own);
        EXPECT_EQ(state.canReview(), c.canReview);
        EXPECT_EQ(state.submitNote(), c.submitNote);
        EXPECT_EQ(state.reviewNote(), QString()); // blank counts as none
    }
    TimesheetWeekScreenState state(office);
    openWeek(state, cases[0].answer);
    // The week has just its start, so the end is worked out: 30 June plus six days is 6 July.
    EXPECT_EQ(state.header().value(u"range"_s).toString(), u"Minggu 30 Jun – 6 Jul 2025"_s);
    // The 150 minutes stand beside the week in the answer, not inside it.
    EXPECT_EQ(state.header().value(u"total"_s).toString(), u"2 j 30 m"_s);
    // The question reads the week's own total, which it lacks here.
    EXPECT_EQ(state.approveQuestion(), u"Rina Wulandari · 0 j"_s);
    EXPECT_EQ(backend.requests().last().path, u"/center/api/v1/office/timesheet/weeks/w%207"_s);
}

// Sends back a week and then approves it, checking the toasts, the request bodies and the reload
// after each decision.
TEST_F(TimesheetReviewTest, ReviewSendsDecisionAndReloads)
{
    TimesheetWeekScreenState state(office);
    openWeek(state, {{"week", {{"status", "submitted"}}}, {"can_review", true}});
    backend.onPrefix("POST", u"/center/api/v1/office/timesheet/weeks/"_s,
                     [](const auto &, Responder r) { r.json(200, reviewEnvelope({})); });
    QSignalSpy toasts(&state, &TimesheetWeekScreenState::toast);
    // A rejection sends its note without the outer blanks.
    state.review(false, u"  Jam Kamis kurang  "_s);
    ASSERT_TRUE(toasts.wait(5000));
    EXPECT_EQ(toasts[0][0].toString(), u"Timesheet dikembalikan untuk revisi"_s);
    // An approval drops the note: the second body below holds nothing but the decision.
    state.review(true, u"abaikan"_s);
    ASSERT_TRUE(toasts.wait(5000));
    EXPECT_EQ(toasts[1][0].toString(), u"Timesheet disetujui"_s);
    // Requests are recorded in order, so the bodies line up with the two calls above.
    QList<Json> bodies;
    for (const auto &request : backend.requests())
        if (request.method == "POST")
            bodies.append(request.json());
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0], (Json{{"decision", "reject"}, {"note", "Jam Kamis kurang"}}));
    EXPECT_EQ(bodies[1], (Json{{"decision", "approve"}}));
    // One GET comes from opening the week and one follows each of the two reviews, which makes
    // three.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("GET", u"/center/api/v1/office/timesheet/weeks/w%207"_s) >= 3; },
        5000));
}

// The handler returns a row for the submitted status alone. Reaching "list" after open() therefore
// proves that this is the filter used at the start.
TEST_F(TimesheetReviewTest, ApprovalsListFiltersAndEmptyTexts)
{
    backend.on("GET", u"/center/api/v1/office/timesheet/approvals"_s,
               [](const auto &request, Responder r) {
                   if (request.query.queryItemValue(u"status"_s) == u"submitted"_s)
                       r.json(200, reviewEnvelope({{{"id", 3},
                                                    {"user_name", "Bagas Pratama"},
                                                    {"week_start", "2026-02-23"},
                                                    {"projects", {"Gedung", "Gudang"}},
                                                    {"total_minutes", 2280},
                                                    {"status", "submitted"}}}));
                   else
                       r.json(200, reviewEnvelope(Json::array()));
               });
    TimesheetApprovalsState state(office);
    state.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() == u"list"_s; }, 5000));
    const QVariantMap row = state.rows().front().toMap();
    // The range runs across the month: 23 February plus six days is 1 March. The 2280 minutes
    // below are 38 full hours.
    EXPECT_EQ(row.value(u"subtitle"_s).toString(), u"Minggu 23 Feb – 1 Mar 2026"_s);
    EXPECT_EQ(row.value(u"meta"_s).toString(), u"Gedung, Gudang"_s);
    EXPECT_EQ(row.value(u"trailing"_s).toString(), u"38 j"_s);
    EXPECT_EQ(row.value(u"statusLabel"_s).toString(), u"Diajukan"_s);
    // Another filter has to load again, and the empty answer then selects the text for a filter
    // without results.
    state.choose(u"approved"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() == u"empty"_s; }, 5000));
    EXPECT_EQ(state.emptyTitle(), u"Belum ada data"_s);
}

// All ranges except last_month end today. The quarter goes back three months to the same day
// instead of to the start of a calendar quarter, an unset custom range equals the current month,
// and in January last_month reaches into December of the previous year.
TEST(TimesheetSummary, PresetRangesCountCalendarDays)
{
    const auto range = [](const char *preset, QDate today) {
        const auto [from, to] =
            TimesheetSummaryState::presetRange(QString::fromUtf8(preset), today);
        return from.toString(Qt::ISODate) + u".."_s + to.toString(Qt::ISODate);
    };
    const QDate may15(2025, 5, 15);
    EXPECT_EQ(range("month", may15), u"2025-05-01..2025-05-15"_s);
    EXPECT_EQ(range("week", may15), u"2025-05-12..2025-05-15"_s);
    EXPECT_EQ(range("last_month", may15), u"2025-04-01..2025-04-30"_s);
    EXPECT_EQ(range("quarter", may15), u"2025-02-15..2025-05-15"_s);
    EXPECT_EQ(range("custom", may15), u"2025-05-01..2025-05-15"_s);
    EXPECT_EQ(range("last_month", QDate(2026, 1, 10)), u"2025-12-01..2025-12-31"_s);
}

// Follows the summary from its first load by project, through a change of grouping, to the export
// of a range the user picked.
TEST_F(TimesheetReviewTest, SummaryLoadsGroupsAndExportsTheRange)
{
    backend.on(
        "GET", u"/center/api/v1/office/timesheet/summary"_s, [](const auto &request, Responder r) {
            // Rows are returned for the day grouping alone, so the first load has totals but no
            // rows or chart.
            const bool day = request.query.queryItemValue(u"group_by"_s) == u"day"_s;
            r.json(200, reviewEnvelope({{"rows", day ? Json::array({{{"key", "2026-03-02"},
                                                                     {"minutes", 90},
                                                                     {"entries", 2},
                                                                     {"billable_minutes", 60}}})
                                                     : Json::array()},
                                        {"total_minutes", 90.9},
                                        {"billable_minutes", 60},
                                        {"scope", "team"},
                                        {"from", "2026-03-01"},
                                        {"to", "2026-03-02"}}));
        });
    TimesheetSummaryState state(office);
    state.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() == u"shown"_s; }, 5000));
    const auto &first = backend.requests().last();
    // The default range is the current month up to the test clock's today, grouped by project.
    EXPECT_EQ(first.query.toString(), u"from=2026-03-01&to=2026-03-02&group_by=project"_s);
    EXPECT_EQ(state.caption(), u"1–2 Mar 2026 · Tim & projek yang Anda pimpin"_s);
    // The first two tiles come from the totals of the answer: 90.9 / 60 = 1.515 becomes "1,5 j",
    // and 60 minutes become "1 j".
    EXPECT_EQ(memberTexts(state.tiles(), u"value"_s),
              (QStringList{u"1,5 j"_s, u"1 j"_s, u"0 j"_s, u"0"_s}));
    EXPECT_EQ(state.chart().value(u"kind"_s).toString(), u"none"_s);
    EXPECT_TRUE(state.rows().isEmpty());

    QSignalSpy changes(&state, &TimesheetSummaryState::changed);
    state.chooseGroup(u"day"_s);
    // The project answer had no rows, so the first row to appear proves that the day answer has
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.rows().isEmpty(); }, 5000));
    EXPECT_EQ(memberTexts(state.tiles(), u"label"_s).last(), u"Hari aktif"_s);
    EXPECT_EQ(state.chart().value(u"labels"_s).toStringList(), QStringList{u"2/3"_s});
    // The chart plots hours, not minutes: 90 / 60 = 1.5.
    EXPECT_DOUBLE_EQ(state.chart().value(u"values"_s).toList().front().toDouble(), 1.5);
    // The bar's hover speaks hours as the rows do.
    EXPECT_EQ(state.chart().value(u"texts"_s).toStringList(), QStringList{u"1 j 30 m"_s});
    const QVariantMap row = state.rows().front().toMap();
    EXPECT_EQ(row.value(u"title"_s).toString(), u"Senin, 2 Maret 2026"_s);
    EXPECT_EQ(row.value(u"subtitle"_s).toString(), u"2 entri · billable 1 j"_s);

    // The dates are passed in the wrong order, and the export name below shows that they were
    // swapped.
    state.chooseRange(u"2024-01-31"_s, u"2024-01-01"_s);
    EXPECT_EQ(state.preset(), u"custom"_s);
    // Nothing is awaited here, and the backend keeps answering with March 2026. The export must
    // therefore use the chosen dates, not those of the last answer.
    const QVariantMap request = state.exportRequest();
    EXPECT_EQ(request.value(u"fileName"_s).toString(), u"timesheet-2024-01-01-2024-01-31.xlsx"_s);
    // The export takes the range without the grouping. The keys of a QVariantMap are sorted, so
    // their order is fixed.
    EXPECT_EQ(request.value(u"query"_s).toMap().keys(), (QStringList{u"from"_s, u"to"_s}));
}

} // namespace
