/*
 * Drives the timesheet's screen state, entry sheet and project picker against a fake back-end and
 * a test clock, and checks the texts, flags and requests that come out. A screen test lays down
 * the week's answer, builds the state, and opens it through a helper that waits until the answer
 * is in; then it reads values or calls actions. Order matters throughout: an answer is replaced
 * before the call that fetches it, and a signal spy is made before the action it watches. The test
 * clock moves only when a test moves it, so durations and dates can be compared exactly however
 * long the waits take.
 */
#include "core/session_scope.h"
#include "features/center/core/center_api.h"
#include "features/office/office_api.h"
#include "features/office/timesheet/entry_sheet_state.h"
#include "features/office/timesheet/project_task_picker.h"
#include "features/office/timesheet/timesheet_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/zone_guard.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::office::EntrySheetState;
using velto::office::OfficeApi;
using velto::office::TimesheetScreenState;
using velto::test::memberTexts;
using velto::test::Responder;

namespace {

// The week asked for travels in the query, not here, so this one path matches the requests for
// every week.
const QString kWeekPath = u"/center/api/v1/office/timesheet/week"_s;

// The shape the answers share: a success flag with the payload under data. An empty pair of braces
// passed here becomes JSON null, not an empty object; tests that need an empty object pass
// Json::object().
Json envelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The test clock stands on Monday 2026-03-02, 08:00 UTC.
class TimesheetTest : public velto::test::ApiTest
{
protected:
    TimesheetTest() : center(*client), office(center)
    {
        signIn();
        // The project options outlive a single picker, so they are dropped here; otherwise a list
        // held from an earlier test would spoil the fetch count in the picker test.
        velto::office::resetProjectOptions();
        // The two records are what the approvals count of 2 is later checked against.
        backend.onJson("GET", u"/center/api/v1/office/timesheet/approvals"_s, 200,
                       envelope(Json::array({{{"id", 1}}, {{"id", 2}}})));
    }

    // Sets the answer for the week requests that follow. Calling it again in mid-test replaces the
    // answer, which is how the tests show a week changing between loads.
    void serveWeek(Json week) { backend.onJson("GET", kWeekPath, 200, envelope(std::move(week))); }
    // Opens a week and returns once its answer has been handled, whether it ended as shown or
    // failed. An ASSERT in here leaves only this helper: after a timeout the calling test runs on,
    // already marked as failed.
    void openAndWait(TimesheetScreenState &state, const QString &week = {})
    {
        // Counted before the call, so that an earlier week request in the same test cannot end the
        // wait.
        const int before = backend.count("GET", kWeekPath);
        state.open(week);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return backend.count("GET", kWeekPath) > before; }, 5000));
        // The second wait starts only after the request has reached the back-end, so it cannot be
        // met by a state that has not begun to load. Both waits run the event loop, which the
        // answer needs to get through.
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() != u"loading"_s; }, 5000));
    }
    // Gives the week_start of the latest week request, or an empty string if there was none.
    // Requests to other paths, such as the approvals, are passed over.
    QString lastWeekAsked() const
    {
        QString out;
        for (const auto &request : backend.requests())
            if (request.path == kWeekPath)
                out = request.query.queryItemValue(u"week_start"_s);
        return out;
    }

    // Must stay declared before the office API, which is constructed from it: members are built in
    // this order and destroyed in reverse.
    CenterApi center;
    OfficeApi office;
};

// 2025-06-04 is a Wednesday, so the request must ask for Monday 2025-06-02, which begins ISO week
// 23.
TEST_F(TimesheetTest, RouteWeekPicksItsMondayAndNavigatorNamesIt)
{
    // The editable flag is left out on purpose: an absent flag counts as not editable.
    serveWeek({{"week", {{"status", "submitted"}}}});
    TimesheetScreenState state(office);
    openAndWait(state, u"2025-06-04"_s);
    EXPECT_EQ(lastWeekAsked(), u"2025-06-02"_s);
    EXPECT_EQ(state.nav().value(u"title"_s).toString(), u"Minggu ke-23"_s);
    EXPECT_EQ(state.nav().value(u"range"_s).toString(), u"2–8 Jun 2025"_s);
    EXPECT_EQ(state.nav().value(u"statusLabel"_s).toString(), u"Diajukan"_s);
    EXPECT_TRUE(state.nav().value(u"canNext"_s).toBool());
    // Not editable, not the current week: no timer may start.
    EXPECT_EQ(state.timer().value(u"subtitle"_s).toString(),
              u"Timer hanya untuk minggu berjalan"_s);
    EXPECT_FALSE(state.timer().value(u"canStart"_s).toBool());
    // The approvals come from a request of their own and may arrive after the week is shown, hence
    // the polling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.approvals() == 2; }, 5000));

    // Stepping crosses into the previous year's last week by calendar days.
    state.shiftWeek(-23);
    EXPECT_EQ(state.content(), u"loading"_s); // the held week is gone at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() == u"shown"_s; }, 5000));
    // 23 weeks are 161 days, and 2025-06-02 less 161 days is 2024-12-23. Subtracting from the week
    // number would give week 0; going by the date gives week 52 of 2024.
    EXPECT_EQ(lastWeekAsked(), u"2024-12-23"_s);
    EXPECT_EQ(state.nav().value(u"title"_s).toString(), u"Minggu ke-52"_s);
}

// Without a week on screen a failed load shows the panel with its sentence; once a week is shown a
// failed refresh keeps it and says nothing; another week that fails shows the panel again.
TEST_F(TimesheetTest, WeekLoadFailuresShowThePanelOnlyWithoutAWeek)
{
    // The connection is dropped without any HTTP answer, which leads to the sentence about the
    // connection.
    backend.on("GET", kWeekPath, [](const auto &, Responder r) { r.drop(); });
    TimesheetScreenState state(office);
    openAndWait(state);
    EXPECT_EQ(state.content(), u"failed"_s);
    EXPECT_EQ(state.failure().value(u"message"_s).toString(),
              u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);

    serveWeek({{"editable", true}, {"total_minutes", 60}});
    state.reload(); // the panel's retry
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() == u"shown"_s; }, 5000));

    backend.onJson("GET", kWeekPath, 500, {{"success", false}});
    // The refresh asks for the approvals once the week's answer is in.
    const QString approvals = u"/center/api/v1/office/timesheet/approvals"_s;
    // During a refresh the content stays "shown", so it offers nothing to wait for. The approvals
    // request that follows the week's answer is the sign that the failure has been handled.
    const int before = backend.count("GET", approvals);
    state.refreshAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", approvals) > before; }, 5000));
    EXPECT_EQ(state.content(), u"shown"_s);
    EXPECT_TRUE(state.editable());

    // The back-end still answers 500. The difference is that stepping lets go of the held week, so
    // this time there is nothing to keep on screen.
    state.shiftWeek(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.content() == u"failed"_s; }, 5000));
}

TEST_F(TimesheetTest, CurrentWeekNextArrowOpensOnlyOnSunday)
{
    serveWeek({{"editable", true}});
    TimesheetScreenState state(office);
    // A route text that is no date falls back to the current week instead of failing.
    openAndWait(state, u"bukan tanggal"_s);
    EXPECT_EQ(lastWeekAsked(), u"2026-03-02"_s);
    EXPECT_EQ(state.nav().value(u"title"_s).toString(), u"Minggu ini"_s);
    // Monday 08:00 UTC to Saturday; then Sunday 00:00.
    for (int day = 0; day < 6; ++day) {
        // The check comes before the clock moves, so the six checks fall at 08:00 UTC from Monday
        // to Saturday.
        EXPECT_FALSE(state.nav().value(u"canNext"_s).toBool()) << day;
        env.clock.advance(std::chrono::hours(24));
    }
    env.clock.advance(std::chrono::hours(16)); // Sunday 00:00
    EXPECT_TRUE(state.nav().value(u"canNext"_s).toBool());
}

TEST_F(TimesheetTest, TimerTicksFromItsStartAndStopsWithTheTimer)
{
    serveWeek({{"editable", true},
               {"timer", {{"started_at", "2026-03-02T06:58:59Z"}, {"project_name", "Gedung"}}}});
    TimesheetScreenState state(office);
    openAndWait(state);
    EXPECT_TRUE(state.timer().value(u"running"_s).toBool());
    EXPECT_EQ(state.timer().value(u"work"_s).toString(), u"Gedung"_s);
    // From 06:58:59 to 08:00:00 is 3661 seconds, so 01:01:01. The spoken form leaves the seconds
    // out.
    EXPECT_EQ(state.clock(), u"01:01:01"_s);
    EXPECT_EQ(state.clockSpoken(), u"Durasi 1 j 1 m"_s);
    env.clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(state.clock(), u"01:01:02"_s);
    env.clock.advance(std::chrono::minutes(10));
    EXPECT_EQ(state.clock(), u"01:11:02"_s);

    // Stopping: the server's message wins, the week reloads without a timer, the ticker ends.
    backend.onJson("POST", u"/center/api/v1/office/timesheet/timer/stop"_s, 200,
                   envelope({{"message", "Sudah dicatat server"}, {"entry", {{"minutes", 71}}}}));
    // Replaced before the stop, because a successful stop loads the week again. An empty timer
    // object counts as no timer.
    serveWeek({{"editable", true}, {"timer", Json::object()}});
    QSignalSpy toasts(&state, &TimesheetScreenState::toast);
    state.stopTimer(false);
    // Ticking ends once the reloaded week is in, so by then the toast has been sent and the week
    // request is the last one recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.ticking(); }, 5000));
    ASSERT_EQ(toasts.size(), 1);
    // Without a message the 71 minutes would have been told as 1 j 11 m; the server's text takes
    // their place.
    EXPECT_EQ(toasts[0][0].toString(), u"Sudah dicatat server"_s);
    EXPECT_EQ(backend.requests().last().path, kWeekPath);
    EXPECT_FALSE(state.timer().value(u"running"_s).toBool());
}

// A timer left running across midnight: at the turn of the local day what hangs on today is shown
// again, by dates: Sunday opens the next-week arrow, Monday makes the shown week a past one. The
// elapsed time still counts from the start.
TEST_F(TimesheetTest, TimerAcrossMidnightTurnsTheWeekByDates)
{
    // Set before the state exists, because days turn by the local date. The shift below is 128 h
    // 59 min 58 s: from Monday 15:00 local time, five days and eight hours lead to Saturday 23:00,
    // and the rest to 23:59:58.
    const velto::test::ZoneGuard zone("Asia/Jakarta"); // 08:00 UTC is 15:00 here
    // Saturday 23:59:58 here; the timer runs since Monday.
    env.clock.shiftWallClock(std::chrono::hours(5 * 24 + 8) + std::chrono::minutes(59) +
                             std::chrono::seconds(58));
    serveWeek({{"editable", true}, {"timer", {{"started_at", "2026-03-02T08:00:00Z"}}}});
    TimesheetScreenState state(office);
    openAndWait(state);
    ASSERT_TRUE(state.ticking());
    EXPECT_FALSE(state.nav().value(u"canNext"_s).toBool());
    // Made after the load, so that only the changes caused by the clock are counted.
    QSignalSpy changes(&state, &TimesheetScreenState::changed);

    env.clock.advance(std::chrono::seconds(1)); // a tick within the day changes nothing
    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(state.nav().value(u"canNext"_s).toBool());
    env.clock.advance(std::chrono::seconds(1)); // Sunday 00:00:00
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(state.nav().value(u"canNext"_s).toBool());
    EXPECT_EQ(state.nav().value(u"title"_s).toString(), u"Minggu ini"_s);

    env.clock.advance(std::chrono::hours(24)); // Monday 00:00:00, a new week
    // A whole day of ticks adds just one change, the one at midnight. The shown week stays the
    // same, but its title turns from "this week" into its number.
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(state.nav().value(u"title"_s).toString(), u"Minggu ke-10"_s);
    // From Monday 15:00 to the next Monday 00:00 local time is 6 days and 9 hours, so 153 hours.
    // Hours run on past 24 and are not folded into days.
    EXPECT_EQ(state.clock(), u"153:00:00"_s);
}

TEST_F(TimesheetTest, TimerStartInTheFutureOrUnreadableShowsNoTime)
{
    // The first start lies an hour after the clock's 08:00 and would give a negative duration; the
    // second is no date at all. Both must show zero.
    for (const char *start : {"2026-03-02T09:00:00Z", "kemarin"}) {
        SCOPED_TRACE(start);
        serveWeek({{"timer", {{"started_at", start}, {"description", "Survei"}}}});
        TimesheetScreenState state(office);
        openAndWait(state);
        EXPECT_EQ(state.clock(), u"00:00:00"_s);
        // The timer has a description but no project name, and the description is not used in its
        // place.
        EXPECT_EQ(state.timer().value(u"work"_s).toString(), u"Pekerjaan umum"_s);
    }
}

TEST_F(TimesheetTest, StopTimerToastsAndFailure)
{
    // This answer stays in force for the whole test, so the reload after a successful stop brings
    // back a running timer for the next round.
    serveWeek({{"editable", true}, {"timer", {{"started_at", "2026-03-02T07:00:00Z"}}}});
    TimesheetScreenState state(office);
    openAndWait(state);
    QSignalSpy toasts(&state, &TimesheetScreenState::toast);
    // Without an entry the toast is the plain sentence; with one it tells the minutes, 95 being 1
    // h 35 min.
    const std::pair<Json, QString> answers[] = {
        {Json::object(), u"Timer dihentikan"_s},
        {{{"entry", {{"minutes", 95}}}}, u"Tercatat 1 j 35 m"_s},
    };
    for (const auto &[answer, text] : answers) {
        backend.onJson("POST", u"/center/api/v1/office/timesheet/timer/stop"_s, 200,
                       envelope(answer));
        toasts.clear();
        state.stopTimer(true);
        ASSERT_TRUE(toasts.wait(5000));
        EXPECT_EQ(toasts[0][0].toString(), text);
        // The second argument of the toast marks a failure: false here, true after the 500 below.
        EXPECT_FALSE(toasts[0][1].toBool());
    }
    backend.onJson("POST", u"/center/api/v1/office/timesheet/timer/stop"_s, 500,
                   {{"success", false}, {"message", "boom"}});
    toasts.clear();
    state.stopTimer(false);
    ASSERT_TRUE(toasts.wait(5000));
    EXPECT_TRUE(toasts[0][1].toBool());
    // A failed stop leaves the held timer running, so it can be stopped again.
    EXPECT_TRUE(state.timer().value(u"running"_s).toBool());
}

TEST_F(TimesheetTest, SubmitButtonFollowsEditableHoursStatusAndStart)
{
    struct Case
    {
        Json week;
        // An empty text opens the current week.
        const char *weekText;
        // An empty label means that no submit is offered.
        QString label;
    };
    // A submit needs an editable week with more than zero minutes that has already begun. A
    // missing total counts as zero, and the text "true" does not pass for the boolean. A rejected
    // week may be sent again, under its own label.
    const Case cases[] = {
        {{{"editable", true}, {"total_minutes", 60}}, "", u"Ajukan timesheet minggu ini"_s},
        {{{"editable", true}, {"total_minutes", 60}, {"week", {{"status", "rejected"}}}},
         "",
         u"Ajukan ulang timesheet"_s},
        {{{"editable", true}, {"total_minutes", 0}}, "", {}},
        {{{"editable", true}}, "", {}},
        {{{"editable", "true"}, {"total_minutes", 60}}, "", {}},
        // The next week has not begun.
        {{{"editable", true}, {"total_minutes", 60}}, "2026-03-09", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.week.dump());
        serveWeek(c.week);
        TimesheetScreenState state(office);
        openAndWait(state, QString::fromUtf8(c.weekText));
        EXPECT_EQ(state.submitLabel(), c.label);
    }
}

TEST_F(TimesheetTest, SubmitSendsNoteOnlyWhenGivenAndWithdrawNeedsAnId)
{
    serveWeek({{"editable", true}, {"total_minutes", 125}, {"week", {{"status", "submitted"}}}});
    backend.onJson("POST", u"/center/api/v1/office/timesheet/weeks/submit"_s, 200, envelope({}));
    TimesheetScreenState state(office);
    openAndWait(state);
    // 125 minutes are 2 h 5 min. The answer carries no dates, so the range comes from the week
    // that was opened.
    EXPECT_EQ(state.submitHelper(),
              u"Total 2 j 5 m minggu 2–8 Mar 2026. Entri terkunci setelah diajukan."_s);
    QSignalSpy toasts(&state, &TimesheetScreenState::toast);
    for (const QString &note : {QString(), u"Lembur Kamis"_s}) {
        toasts.clear();
        state.submit(note);
        ASSERT_TRUE(toasts.wait(5000));
        EXPECT_EQ(toasts[0][0].toString(), u"Timesheet diajukan"_s);
    }
    // Whole bodies are compared, so an empty or null note key in the first one would fail the
    // test; with no note the key has to be absent.
    QList<Json> bodies;
    for (const auto &request : backend.requests())
        if (request.path.endsWith(u"/weeks/submit"_s))
            bodies.append(request.json());
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0], (Json{{"week_start", "2026-03-02"}}));
    EXPECT_EQ(bodies[1], (Json{{"week_start", "2026-03-02"}, {"note", "Lembur Kamis"}}));

    // A submitted week without an id: the button shows and does nothing.
    EXPECT_TRUE(state.canWithdraw());
    const int before = static_cast<int>(backend.requests().size());
    state.withdraw(); // returns before any request could start
    EXPECT_EQ(backend.requests().size(), before);

    // An id goes into the path as one segment.
    serveWeek({{"week", {{"status", "submitted"}, {"id", "w/1?x"}}}});
    backend.onPrefix("POST", u"/center/api/v1/office/timesheet/weeks/"_s,
                     [](const auto &, Responder r) { r.json(200, envelope({})); });
    // Made only now, so that changes from the earlier submits' reloads before this point are not
    // counted.
    QSignalSpy changes(&state, &TimesheetScreenState::changed);
    state.reload();
    // One change as the load starts, one as its answer is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() >= 2; }, 5000));
    toasts.clear();
    state.withdraw();
    ASSERT_TRUE(toasts.wait(5000));
    EXPECT_EQ(toasts[0][0].toString(), u"Pengajuan ditarik; entri bisa diubah lagi"_s);
    // The id is w/1?x. Left as it is, its slash would add a path segment and its question mark
    // would start a query. All requests are searched, since others may follow the withdrawal.
    bool found = false;
    for (const auto &request : backend.requests())
        found =
            found || request.path == u"/center/api/v1/office/timesheet/weeks/w%2F1%3Fx/withdraw"_s;
    EXPECT_TRUE(found);
}

TEST_F(TimesheetTest, EntrySheetRequestsCarryCellAndEntry)
{
    serveWeek({{"editable", true},
               {"days",
                {"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-06", "2026-03-07",
                 "2026-03-08"}},
               {"rows",
                {{{"project_id", 7},
                  {"project_name", "Gedung"},
                  {"kanban_task_id", "k1"},
                  {"task_title", "Denah"},
                  {"minutes_by_day", {60, 0, 0, 0, 0, 0, 0}}}}}});
    TimesheetScreenState state(office);
    openAndWait(state);
    QSignalSpy sheets(&state, &TimesheetScreenState::entrySheet);
    // The arguments are the row and the day's position in the week, both from 0. Position 1 is
    // 2026-03-03, a day after the clock's date, so no sheet is asked for.
    state.addFromCell(0, 1); // Tuesday has not begun
    EXPECT_EQ(sheets.size(), 0);
    state.addFromCell(0, 0);
    ASSERT_EQ(sheets.size(), 1);
    const QVariantMap request = sheets[0][0].toMap();
    EXPECT_EQ(request.value(u"date"_s).toString(), u"2026-03-02"_s);
    // The server sent the number 7; the sheet's request must read as "7", without a decimal part.
    EXPECT_EQ(request.value(u"projectId"_s).toString(), u"7"_s);
    EXPECT_EQ(request.value(u"taskTitle"_s).toString(), u"Denah"_s);
    EXPECT_EQ(request.value(u"days"_s).toStringList().size(), 7);
}

class EntrySheetTest : public TimesheetTest
{
protected:
    // Builds what the screen hands to the sheet: seven ISO dates, a chosen date that may be empty,
    // and the entry as JSON text. A null entry becomes an empty text, which stands for a new
    // entry.
    QVariantMap request(const QString &date = {}, const Json &entry = Json()) const
    {
        QStringList days;
        for (int i = 0; i < 7; ++i)
            days.append(QDate(2026, 3, 2).addDays(i + dayShift).toString(Qt::ISODate));
        return {{u"days"_s, days},
                {u"date"_s, date},
                {u"entry"_s, entry.is_null() ? QString() : QString::fromStdString(entry.dump())}};
    }
    // Moves the seven days handed over by the next request. It is counted in days, so steps of 7
    // keep Monday first: -7 gives 2026-02-23 to 2026-03-01.
    int dayShift = 0;
};

TEST_F(EntrySheetTest, StartingDayAndDefaults)
{
    // One sheet is started several times on purpose: each start must set the fields anew, with
    // nothing left from the start before.
    EntrySheetState sheet(office);
    sheet.start(request());
    EXPECT_EQ(sheet.date(), u"2026-03-02"_s); // today is in the week
    EXPECT_EQ(sheet.title(), u"Catat jam kerja"_s);
    EXPECT_EQ(sheet.minutes(), 60);
    EXPECT_TRUE(sheet.billable());
    EXPECT_EQ(sheet.projectTitle(), u"Tanpa projek"_s);
    EXPECT_EQ(sheet.projectSubtitle(), u"Administrasi / pekerjaan umum"_s);

    dayShift = -7; // a past week starts on its Monday
    sheet.start(request());
    EXPECT_EQ(sheet.date(), u"2026-02-23"_s);
    dayShift = 7; // a future week too, shown chosen though its days cannot be tapped
    sheet.start(request());
    EXPECT_EQ(sheet.date(), u"2026-03-09"_s);
    // Choosing a day after today is ignored and the date stays, although the start itself could
    // land on such a day.
    sheet.chooseDay(u"2026-03-10"_s);
    EXPECT_EQ(sheet.date(), u"2026-03-09"_s);
    EXPECT_FALSE(sheet.dayChips().front().toMap().value(u"enabled"_s).toBool());

    dayShift = 0;
    sheet.start(
        request(u"2026-03-04"_s,
                {{"id", 9}, {"minutes", 37.9}, {"project_id", 4}, {"project_name", "Gudang"}}));
    EXPECT_EQ(sheet.date(), u"2026-03-04"_s);
    EXPECT_EQ(sheet.title(), u"Ubah entri"_s);
    // 37.9 is cut to 37, not rounded to 38.
    EXPECT_EQ(sheet.minutes(), 37);
    EXPECT_TRUE(sheet.billable()); // absent counts billable
    EXPECT_EQ(sheet.projectSubtitle(), u"Seluruh projek"_s);
    EXPECT_EQ(sheet.deleteQuestion(), u"Entri 37 m pada Rab, 4 Mar akan dihapus."_s);
}

TEST_F(EntrySheetTest, StepperKeepsQuarterHoursWithinADay)
{
    EntrySheetState sheet(office);
    // Each row is start, step and result. The step is simply added, with no rounding to a quarter:
    // 37 gives 52 or 22. The result is then held between 15 and 1440, so 5 - 15 = -10 becomes 15,
    // and a full day cannot grow.
    const std::tuple<int, int, int> steps[] = {{5, -15, 15},  {5, 15, 20},      {37, 15, 52},
                                               {37, -15, 22}, {1440, 15, 1440}, {15, -15, 15}};
    for (const auto &[from, delta, to] : steps) {
        // Setting takes the value as given: 5 is below the stepper's lower limit, yet 5 + 15 gives
        // 20.
        sheet.setMinutes(from);
        sheet.step(delta);
        EXPECT_EQ(sheet.minutes(), to) << from << " " << delta;
    }
    sheet.setMinutes(120);
    // 120 minutes match the third preset, 2 j, so exactly that one is selected.
    EXPECT_EQ(memberTexts(sheet.presets(), u"selected"_s),
              (QStringList{u"false"_s, u"false"_s, u"true"_s, u"false"_s, u"false"_s}));
    EXPECT_EQ(memberTexts(sheet.presets(), u"label"_s),
              (QStringList{u"30 m"_s, u"1 j"_s, u"2 j"_s, u"4 j"_s, u"8 j"_s}));
}

TEST_F(EntrySheetTest, SaveNeedsProjectOrDescriptionAndSendsNulls)
{
    backend.onJson("POST", u"/center/api/v1/office/timesheet/entries"_s, 200, envelope({}));
    EntrySheetState sheet(office);
    QSignalSpy toasts(&sheet, &EntrySheetState::toast);
    QSignalSpy done(&sheet, &EntrySheetState::done);
    sheet.start(request());
    sheet.setDescription(u"   "_s);
    sheet.save();
    // No wait is needed: the refusal is told within save() itself. A description of blanks counts
    // as empty.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Pilih projek atau isi deskripsi pekerjaan"_s);

    sheet.setDescription(u"  Rapat klien "_s);
    sheet.setBillable(false);
    sheet.save();
    ASSERT_TRUE(done.wait(5000));
    const Json body = backend.requests().last().json();
    // Compared as text, which fixes the key order too and shows that an unpicked project and task
    // go out as explicit nulls. The description is trimmed at both ends.
    EXPECT_EQ(body.dump(), R"({"work_date":"2026-03-02","project_id":null,"kanban_task_id":null,)"
                           R"("minutes":60,"description":"Rapat klien","billable":false})");

    // An existing entry goes to its own path; a failure keeps the sheet open.
    backend.onPrefix("PUT", u"/center/api/v1/office/timesheet/entries/"_s,
                     [](const auto &, Responder r) {
                         r.json(422, {{"success", false}});
                     });
    // The project alone satisfies the check here. The missing description then goes out as an
    // empty string, not as null, and the slash in the id is escaped to keep it one path segment.
    sheet.start(request({}, {{"id", "e/9"}, {"project_id", "p1"}, {"minutes", 30}}));
    toasts.clear();
    sheet.save();
    ASSERT_TRUE(toasts.wait(5000));
    EXPECT_TRUE(toasts[0][1].toBool());
    // The flag has to drop after a failure, or the sheet would still count as saving when the user
    // tries again.
    EXPECT_FALSE(sheet.saving());
    EXPECT_EQ(backend.requests().last().path, u"/center/api/v1/office/timesheet/entries/e%2F9"_s);
    EXPECT_EQ(backend.requests().last().json()["description"], "");
}

TEST_F(TimesheetTest, ProjectOptionsFetchedOncePerUserAndPickerFlows)
{
    // Counted inside the handler, so it tells how often the list was really fetched, however often
    // the picker shows it.
    int fetches = 0;
    backend.on(
        "GET", u"/center/api/v1/office/timesheet/options"_s, [&fetches](const auto &, Responder r) {
            ++fetches;
            r.json(
                200,
                envelope({{"projects",
                           {{{"id", 1},
                             {"name", "Gedung"},
                             {"tasks", {{{"id", "k1"}, {"title", "Denah"}, {"assigned", true}}}}},
                            {{"id", 2}, {"name", "Audit"}}}}}));
        });
    velto::office::ProjectTaskPicker picker(office);
    QSignalSpy projects(&picker, &velto::office::ProjectTaskPicker::projectList);
    QSignalSpy tasks(&picker, &velto::office::ProjectTaskPicker::taskList);
    QSignalSpy picked(&picker, &velto::office::ProjectTaskPicker::picked);
    picker.start(u"1"_s);
    ASSERT_TRUE(projects.wait(5000));
    const QVariantList rows = projects[0][0].toList();
    EXPECT_EQ(memberTexts(rows, u"label"_s),
              (QStringList{u"Tanpa projek (administrasi/umum)"_s, u"Gedung"_s, u"Audit"_s}));
    EXPECT_EQ(memberTexts(rows, u"subtitle"_s),
              (QStringList{u""_s, u"1 tugas terbuka"_s, u"0 tugas terbuka"_s}));
    // The server's id is the number 1 and the picker was started with the text "1"; the two still
    // match. The row for no project has an empty mark, not "false".
    EXPECT_EQ(memberTexts(rows, u"selected"_s), (QStringList{u""_s, u"true"_s, u"false"_s}));

    // A project without tasks is taken at once.
    picker.chooseProject(u"2"_s);
    // Picks and task lists are signalled within the call, so they are checked without waiting.
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0][0].toMap().value(u"projectName"_s).toString(), u"Audit"_s);
    EXPECT_EQ(picked[0][0].toMap().value(u"taskId"_s).toString(), QString());
    // One with tasks asks for the task; dismissing keeps the project.
    picker.chooseProject(u"1"_s);
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(memberTexts(tasks[0][0].toList(), u"subtitle"_s),
              (QStringList{u""_s, u"Ditugaskan ke Anda"_s}));
    // An invalid QVariant stands for the dismissed task list: project 1 is picked without a task.
    picker.chooseTask(QVariant());
    EXPECT_EQ(picked[1][0].toMap().value(u"projectId"_s).toString(), u"1"_s);
    // The picker still holds project 1 after that pick, so a task of the same project can be
    // chosen next.
    picker.chooseTask(u"k1"_s);
    EXPECT_EQ(picked[2][0].toMap().value(u"taskTitle"_s).toString(), u"Denah"_s);
    picker.chooseProject(QString());
    EXPECT_EQ(picked[3][0].toMap().value(u"projectId"_s).toString(), QString());

    // The list is held for the run; sign-out forgets it.
    // (A held list answers at once, before any wait.)
    picker.start({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return projects.size() == 2; }, 5000));
    EXPECT_EQ(fetches, 1);
    // Resetting the session scope is what drops the held list, so the next start has to fetch and
    // the count goes from 1 to 2.
    velto::core::SessionScope::instance().reset();
    picker.start({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return projects.size() == 3; }, 5000));
    EXPECT_EQ(fetches, 2);
}

} // namespace
