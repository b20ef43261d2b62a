/*
 * Checks the routing of the office locations by table: each row's location is parsed, matched
 * against the route table and compared with the expected screen, gate title and arguments. Parsing
 * must succeed before matching, and matching before its route is read, so those steps end the test
 * when they fail. No screen is built here; names and argument values are all that is compared. A
 * new office route needs a row of its own, since nothing derives the rows from the table under
 * test.
 */
#include "core/router/route_table.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::RouteTable;

namespace {

// Where each office location leads: the screen, the title of its session gate and the arguments
// the screen is given (an invalid value: the argument is absent).
struct OfficeRouteCase
{
    // Path and query as a link carries them, still percent-encoded.
    QString location;
    QString screen;
    QString gate;
    // The comparison covers the keys listed here: an empty map checks no argument, and a further
    // one that the route supplies goes unnoticed.
    QVariantMap args;
};

TEST(OfficeRoutesTest, EveryLocationOpensItsScreenBehindItsGate)
{
    // Neighbouring rows show the defaults and limits of a query: without a view the tasks open on
    // today, new=1 gives true while new=true gives false, and an encoded slash stays inside one
    // path segment, so a%2F..%2Fb arrives as the id a/../b instead of being split.
    const OfficeRouteCase cases[] = {
        {u"/office"_s, u"OfficeHubScreen"_s, u"Kerja & Kantor"_s, {}},
        {u"/office/tasks"_s,
         u"TasksScreen"_s,
         u"Tugas saya"_s,
         {{u"view"_s, u"today"_s}, {u"id"_s, QVariant()}}},
        {u"/office/tasks?view=week&id=t1"_s,
         u"TasksScreen"_s,
         u"Tugas saya"_s,
         {{u"view"_s, u"week"_s}, {u"id"_s, u"t1"_s}}},
        // An empty id opens the list without a task (the screen reads "" as none).
        {u"/office/tasks?id="_s, u"TasksScreen"_s, u"Tugas saya"_s, {{u"id"_s, u""_s}}},
        {u"/office/tasks/new"_s, u"TaskEditorScreen"_s, u"Tugas baru"_s, {}},
        {u"/office/timesheet"_s, u"TimesheetScreen"_s, u"Timesheet"_s, {{u"week"_s, QVariant()}}},
        {u"/office/timesheet?week=2025-03-03"_s,
         u"TimesheetScreen"_s,
         u"Timesheet"_s,
         {{u"week"_s, u"2025-03-03"_s}}},
        {u"/office/timesheet/summary"_s, u"TimesheetSummaryScreen"_s, u"Ringkasan jam kerja"_s, {}},
        {u"/office/timesheet/approvals"_s,
         u"TimesheetApprovalsScreen"_s,
         u"Persetujuan timesheet"_s,
         {}},
        {u"/office/timesheet/weeks/w7"_s,
         u"TimesheetWeekScreen"_s,
         u"Timesheet"_s,
         {{u"id"_s, u"w7"_s}}},
        {u"/office/requests"_s,
         u"RequestsScreen"_s,
         u"Cuti & pengajuan"_s,
         {{u"tab"_s, u"mine"_s}, {u"new"_s, false}}},
        {u"/office/requests?new=1"_s,
         u"RequestsScreen"_s,
         u"Cuti & pengajuan"_s,
         {{u"tab"_s, u"mine"_s}, {u"new"_s, true}}},
        {u"/office/requests?new=true"_s,
         u"RequestsScreen"_s,
         u"Cuti & pengajuan"_s,
         {{u"new"_s, false}}},
        {u"/office/leave?tab=calendar"_s,
         u"RequestsScreen"_s,
         u"Cuti & izin"_s,
         {{u"tab"_s, u"calendar"_s}, {u"new"_s, false}}},
        // "new" is never taken for a request id.
        {u"/office/requests/new"_s,
         u"RequestFormScreen"_s,
         u"Pengajuan baru"_s,
         {{u"kind"_s, u"cuti"_s}}},
        {u"/office/requests/new?kind=lembur"_s,
         u"RequestFormScreen"_s,
         u"Pengajuan baru"_s,
         {{u"kind"_s, u"lembur"_s}}},
        {u"/office/requests/abc123"_s,
         u"RequestDetailScreen"_s,
         u"Pengajuan"_s,
         {{u"id"_s, u"abc123"_s}}},
        {u"/office/requests/a%2F..%2Fb"_s,
         u"RequestDetailScreen"_s,
         u"Pengajuan"_s,
         {{u"id"_s, u"a/../b"_s}}},
        {u"/office/hr"_s, u"HrDashboardScreen"_s, u"Dashboard HR"_s, {}},
        {u"/office/hr/requests"_s,
         u"AllRequestsScreen"_s,
         u"Semua pengajuan"_s,
         {{u"status"_s, u""_s}}},
        {u"/office/hr/requests?status=pending"_s,
         u"AllRequestsScreen"_s,
         u"Semua pengajuan"_s,
         {{u"status"_s, u"pending"_s}}},
        {u"/office/hr/balances"_s, u"LeaveBalancesScreen"_s, u"Saldo cuti"_s, {}},
        {u"/office/hr/policy"_s, u"LeavePolicyScreen"_s, u"Kebijakan cuti"_s, {}},
        {u"/office/hr/holidays"_s, u"HolidaysScreen"_s, u"Hari libur"_s, {}},
        {u"/office/hr/supervisors"_s, u"SupervisorsScreen"_s, u"Atasan karyawan"_s, {}},
    };
    for (const OfficeRouteCase &c : cases) {
        // Adds the location to the failure messages below, since all rows share the same lines.
        SCOPED_TRACE(c.location.toStdString());
        const auto url = RouteTable::parseLocation(c.location);
        ASSERT_TRUE(url);
        const auto match = RouteTable::match(*url, {});
        ASSERT_TRUE(match);
        EXPECT_EQ(match->screen, c.screen);
        // The route is dereferenced on the next line, so a null one has to end the test here.
        ASSERT_TRUE(match->route);
        EXPECT_EQ(match->route->gate, c.gate);
        // Every office page opens over the shell, not inside one of its branches.
        EXPECT_EQ(match->branch(), -1);
        for (auto it = c.args.cbegin(); it != c.args.cend(); ++it) {
            // An invalid QVariant in the table demands that the key is missing, which differs from
            // an empty string: /office/tasks must carry no id, while /office/tasks?id= must carry
            // an empty one.
            if (!it.value().isValid())
                EXPECT_FALSE(match->args.contains(it.key())) << it.key().toStdString();
            else
                EXPECT_EQ(match->args.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

} // namespace
