/*
 * Serves the office leave screens from one in-memory LeaveWorld, filled at install time from
 * office_leave.json. The route handlers share it through a shared pointer, so a change made by one
 * request shows in the next answer and is gone when the program ends. Day offsets and yearly
 * holidays are turned into real dates first, and later filters compare those dates as text. The
 * functions of the requests area, where given, add the user's own filed requests and record. Other
 * areas read the leave book through the function stored in the shared DemoWorld.
 */
#include "tools/demo_backend/demo_leave.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_me.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDate>
#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

constexpr auto kLeaveBase = u"/center/api/v1/office";

// The whole leave book of one backend. Balances carry a derived "available" figure, so code that
// changes a figure it is made from has to call leaveRecompute on the row.
struct LeaveWorld
{
    Json meta = Json::object();
    Json requests = Json::array(); // with "start_offset"/"days_long" made into dates
    Json holidays = Json::array();
    Json balances = Json::array();
    Json policy = Json::object();
    Json employees = Json::array();
    // Numbers the holidays, both those built at install and those posted later. It only goes up,
    // so an id is not used again after a holiday is deleted.
    int counter = 500;
};

Json leaveEnvelope(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// Year first and zero-padded, so comparing two of these strings as text also orders them by date.
// The dashboard, the calendar and the holiday list rely on that; another format would break their
// range checks.
std::string leaveDay(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s).toStdString();
}

// The last path segment, decoded.
std::string leaveLastSegment(const QString &path, int fromEnd = 0)
{
    // Split before decoding, so an encoded slash inside an id stays in its segment: "a%2Fb" comes
    // out as "a/b". With fromEnd 1 the path "x/e7/tail" gives "e7"; a path with too few segments
    // gives an empty string.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.size() <= fromEnd)
        return {};
    return QUrl::fromPercentEncoding(parts.at(parts.size() - 1 - fromEnd).toUtf8()).toStdString();
}

// Requests are written with day offsets from today so the demo calendar is always current.
void leaveDateRequests(LeaveWorld &world, const Json &source)
{
    const QDate today = demoToday();
    for (Json request : source) {
        const QDate start = today.addDays(request.value("start_offset", 0));
        // Both ends count as leave days, hence the minus one: offset 2 and length 3 on 10 June run
        // from 12 to 14 June. A length of 0 is held to a single day instead of ending before it
        // starts.
        const QDate end = start.addDays(std::max(0, request.value("days_long", 1) - 1));
        request["start_date"] = leaveDay(start);
        request["end_date"] = leaveDay(end);
        // The offsets are dropped once used, so the rows sent to the client carry only real dates.
        request.erase("start_offset");
        request.erase("days_long");
        world.requests.push_back(std::move(request));
    }
}

// Cuts a request down to what a calendar shows and renames "id" to "request_id". Absent fields
// become empty strings or false, so the shape is the same for rows of the leave book and rows from
// the requests area.
Json leaveCalendarRow(const Json &request)
{
    return {{"request_id", request.value("id", "")},
            {"kind", request.value("kind", "")},
            {"employee_name", request.value("employee_name", "")},
            {"department", request.value("department", "")},
            {"start_date", request.value("start_date", "")},
            {"end_date", request.value("end_date", "")},
            {"status", request.value("status", "")},
            {"mine", request.value("mine", false)}};
}

// Computes the dashboard afresh from the leave book at each call, so no counter has to be kept in
// step when a balance or a supervisor changes.
Json leaveDashboard(const LeaveWorld &world)
{
    const std::string today = leaveDay(demoToday());
    const std::string horizon = leaveDay(demoToday().addDays(14));
    Json onLeave = Json::array(), upcoming = Json::array(), pending = Json::array();
    Json byKind = Json::object();
    int level1 = 0, level2 = 0, approved = 0, rejected = 0;
    double days = 0;
    for (const Json &request : world.requests) {
        const std::string status = request.value("status", "");
        const std::string start = request.value("start_date", "");
        const std::string end = request.value("end_date", "");
        // Counts requests of every status, rejected ones too, unlike the day total below.
        byKind[request.value("kind", "")] = byKind.value(request.value("kind", ""), 0) + 1;
        // A pending request without a "current_level" counts as level 1, as does one with a level
        // other than 2.
        if (status == "pending") {
            (request.value("current_level", 1) == 2 ? level2 : level1) += 1;
            pending.push_back(request);
        }
        approved += status == "approved" ? 1 : 0;
        rejected += status == "rejected" ? 1 : 0;
        if (status == "approved" || status == "pending") {
            // Both ends are included, so leave that starts or ends today is on leave today. With
            // today 10 June the horizon is 24 June: a start on the 24th is upcoming, one on the
            // 25th is in neither list. The check for a start after today keeps finished leave out
            // of the upcoming list.
            if (start <= today && today <= end)
                onLeave.push_back(leaveCalendarRow(request));
            else if (start > today && start <= horizon)
                upcoming.push_back(leaveCalendarRow(request));
            // Taken from the record's own "days" field and not from its dates, so fractions of a
            // day add up as written.
            days += request.value("days", 0.0);
        }
    }
    Json lowBalance = Json::array();
    // The limit is inclusive: 2 days left is listed, 2.5 is not. The figure was set by
    // leaveRecompute, which runs on each row at load.
    for (const Json &balance : world.balances)
        if (balance.value("available", 0.0) <= 2)
            lowBalance.push_back({{"employee_name", balance.value("employee_name", "")},
                                  {"department", balance.value("department", "")},
                                  {"available", balance.value("available", 0.0)}});
    int withoutSupervisor = 0;
    // The default is a null Json, so an absent supervisor and one stored as null, as the
    // supervisor route does when it clears one, are counted alike.
    for (const Json &employee : world.employees)
        withoutSupervisor += employee.value("supervisor_id", Json()).is_null() ? 1 : 0;
    // The overtime minutes and the failed syncs are fixed figures; the other counts come from the
    // loops above.
    return {{"counts",
             {{"pending_level2", level2},
              {"pending_level1", level1},
              {"leave_days_month", days},
              {"overtime_minutes_month", 540},
              {"approved_month", approved},
              {"rejected_month", rejected},
              {"sync_failed", 1},
              {"employees_without_supervisor", withoutSupervisor}}},
            {"by_kind", byKind},
            {"on_leave_today", onLeave},
            {"upcoming", upcoming},
            {"pending", pending},
            {"low_balance", lowBalance}};
}

// What is left is what is neither taken nor asked for: the days of a request still in process are
// held, as the balance card's bar counts them with the days used.
void leaveRecompute(Json &balance)
{
    // For example 12 entitled, 3 carried over, no adjustment, 5 used and 2 pending leave 12 + 3 +
    // 0 - 5 - 2 = 8. There is no floor at zero, so an overdrawn balance shows as negative.
    const double available = balance.value("entitlement", 0.0) +
                             balance.value("carried_over", 0.0) + balance.value("adjustment", 0.0) -
                             balance.value("used", 0.0) - balance.value("pending", 0.0);
    balance["available"] = available;
}

} // namespace

// Loads the leave book, then registers the routes that read and change it. Both the functions in
// requests and the shared world may be empty: the handlers then answer from the leave book alone,
// and nothing is published to other areas.
void installDemoLeave(test::FakeBackend &backend, const QString &dataDir,
                      const DemoRequests &requests, const std::shared_ptr<DemoWorld> &shared)
{
    // Copied out, because the handlers run long after the reference to requests has ended.
    const auto filed = requests.filed;
    auto world = std::make_shared<LeaveWorld>();
    const Json source = readJsonFile(QDir(dataDir).filePath(u"office_leave.json"_s));
    world->meta = source.value("meta", Json::object());
    world->policy = source.value("policy", Json::object());
    world->balances = source.value("balances", Json::array());
    // The "available" written in the file is replaced here, so the figures always agree with their
    // parts.
    for (Json &row : world->balances)
        leaveRecompute(row);
    world->employees = source.value("employees", Json::array());
    leaveDateRequests(*world, source.value("requests", Json::array()));
    // The user's own requests are those of the data folder's person.
    const std::string me = loadDemoMe(dataDir).name;
    // Matched by full name, and any "mine" in the file is overwritten. The name in the data folder
    // must therefore equal the one in the leave file exactly.
    for (Json &request : world->requests)
        request["mine"] = request.value("employee_name", "") == me;
    const int year = demoToday().year();
    // The file gives only month and day, so each holiday becomes three rows, for last year, this
    // year and next. That keeps calendars that cross New Year filled. Each row has its own id, so
    // deleting one year's holiday leaves the others.
    for (const Json &holiday : source.value("holidays", Json::array()))
        for (int y = year - 1; y <= year + 1; ++y) {
            const QDate date(y, holiday.value("month", 1), holiday.value("day", 1));
            world->holidays.push_back(
                {{"id", "h" + std::to_string(y) + "-" + std::to_string(world->counter++)},
                 {"name", holiday.value("name", "")},
                 {"date", leaveDay(date)}});
        }
    const QString base = QString::fromUtf16(kLeaveBase);
    // Built at each call, so other areas see balances and policy as they stand then. What they get
    // is a copy; changing it does not touch the leave book.
    if (shared)
        shared->leave = [world] {
            return Json{{"requests", world->requests},
                        {"balances", world->balances},
                        {"policy", world->policy},
                        {"employees", world->employees}};
        };

    // One meta for the requests and the leave screens: the leave world's, with the user's employee
    // record and the count of requests waiting for her from the requests world.
    backend.on("GET", base + u"/requests/meta"_s,
               [world, base = requests.meta](const auto &, test::Responder r) {
                   // A copy, so the values merged in below do not stay in the leave world.
                   Json meta = world->meta;
                   // Inside this handler, base is the requests area's meta function and not the
                   // URL prefix used outside.
                   if (base) {
                       // The first group of keys is overwritten even where the requests area lacks
                       // them, and is then null. The two later groups keep the leave world's value
                       // when the key is absent.
                       const Json own = base();
                       for (const char *key : {"employee", "pending_inbox", "is_supervisor"})
                           meta[key] = own.value(key, Json());
                       // The request form's shape of each kind (subtypes, date mode, attachment,
                       // description), the days off it counts around and the projects a letter
                       // may name are the requests world's.
                       for (const char *key : {"kinds", "holidays", "project_history"})
                           if (own.contains(key))
                               meta[key] = own[key];
                       // Her own record of the leave book and her approver, where she has them.
                       for (const char *key : {"employee_id", "approver_name"})
                           if (own.contains(key))
                               meta[key] = own[key];
                   }
                   const std::string today = leaveDay(demoToday());
                   // Looked up only after the merge above, since that may have changed
                   // "employee_id". Without a matching row the client still gets an object,
                   // holding just the year.
                   Json balance = Json::object();
                   for (const Json &row : world->balances)
                       if (row.value("employee_id", "") == meta.value("employee_id", ""))
                           balance = row;
                   balance["year"] = demoToday().year();
                   meta["balance"] = balance;
                   meta["policy"] = world->policy;
                   r.json(200, leaveEnvelope(meta));
               });
    backend.on("GET", base + u"/leave/calendar"_s,
               [world, filed](const auto &request, test::Responder r) {
                   const std::string from = request.query.queryItemValue(u"from"_s).toStdString();
                   const std::string to = request.query.queryItemValue(u"to"_s).toStdString();
                   const bool mine = request.query.queryItemValue(u"scope"_s) == u"mine"_s;
                   Json items = Json::array(), holidays = Json::array();
                   // A copy, so the filed requests appended below are not added to the leave book
                   // again with each call.
                   Json rows = world->requests;
                   if (filed)
                       for (Json row : filed()) {
                           // Rows from the requests area are the user's own, and without this mark
                           // the scope filter and the calendar row would treat them as someone
                           // else's.
                           row["mine"] = true;
                           rows.push_back(std::move(row));
                       }
                   for (const Json &row : rows) {
                       const std::string status = row.value("status", "");
                       if (status != "approved" && status != "pending")
                           continue;
                       if (mine && !row.value("mine", false))
                           continue;
                       // Keeps a leave that overlaps the range, not just one inside it: 28 May to
                       // 2 June shows in a June calendar, because it ends after the 1st and starts
                       // before the 30th. Without a "to" in the query no dated row passes.
                       if (row.value("end_date", "") >= from && row.value("start_date", "") <= to)
                           items.push_back(leaveCalendarRow(row));
                   }
                   for (const Json &holiday : world->holidays)
                       if (holiday.value("date", "") >= from && holiday.value("date", "") <= to)
                           holidays.push_back(holiday);
                   r.json(200, leaveEnvelope({{"holidays", holidays}, {"items", items}}));
               });
    backend.on("GET", base + u"/leave/dashboard"_s, [world](const auto &, test::Responder r) {
        r.json(200, leaveEnvelope(leaveDashboard(*world)));
    });
    backend.on("GET", base + u"/requests"_s,
               [world, list = requests.list](const auto &request, test::Responder r) {
                   // The requests area answers unless the whole company's list is asked for, so a
                   // missing scope also means the user's own. The responder is moved along, and
                   // this handler must not use it afterwards.
                   if (list && request.query.queryItemValue(u"scope"_s) != u"all"_s)
                       return list(request, std::move(r));
                   const std::string status =
                       request.query.queryItemValue(u"status"_s).toStdString();
                   const std::string kind = request.query.queryItemValue(u"kind"_s).toStdString();
                   Json rows = Json::array();
                   // An empty status or kind sets no limit. There is no paging, so the total is
                   // the number of rows sent.
                   for (const Json &row : world->requests)
                       if ((status.empty() || row.value("status", "") == status) &&
                           (kind.empty() || row.value("kind", "") == kind))
                           rows.push_back(row);
                   const qint64 total = static_cast<qint64>(rows.size());
                   r.json(200, {{"success", true}, {"data", rows}, {"meta", {{"total", total}}}});
               });
    backend.on("GET", base + u"/leave/balances"_s, [world](const auto &request, test::Responder r) {
        // Only the current year has balances in the demo.
        const int asked = request.query.queryItemValue(u"year"_s).toInt();
        // A missing or unreadable year turns into 0 and so gives an empty list.
        r.json(200, leaveEnvelope(asked == demoToday().year() ? world->balances : Json::array()));
    });
    backend.onPrefix(
        "PUT", base + u"/leave/balances/"_s, [world](const auto &request, test::Responder r) {
            const std::string id = leaveLastSegment(request.path);
            const Json body = request.json();
            for (Json &row : world->balances)
                if (row.value("employee_id", "") == id) {
                    // Only these four fields are taken from the body; days used and pending cannot
                    // be set here. A field left out keeps its value.
                    for (const char *key : {"entitlement", "carried_over", "adjustment", "note"})
                        if (body.contains(key))
                            row[key] = body[key];
                    row["stored"] = true;
                    // Has to follow the new values and precede the answer: raising the entitlement
                    // from 12 to 14 sends back an "available" that is 2 higher.
                    leaveRecompute(row);
                    r.json(200, leaveEnvelope(row));
                    return;
                }
            r.json(404, {{"success", false}, {"message", "Karyawan tidak ada"}});
        });
    backend.on("POST", base + u"/leave/balances/carry-over"_s,
               [world](const auto &, test::Responder r) {
                   const double cap = world->policy.value("carry_over_max", 0.0);
                   int moved = 0;
                   for (Json &row : world->balances) {
                       // Sets the value instead of adding to it, so running it twice gives the
                       // same result. With a cap of 6, 9 days left carry over as 6 and 4 days as
                       // 4; a policy without a cap carries over nothing.
                       row["carried_over"] = std::min(cap, row.value("last_year_left", 0.0));
                       leaveRecompute(row);
                       ++moved;
                   }
                   r.json(200, leaveEnvelope({{"processed", moved}}));
               });
    backend.on("GET", base + u"/leave/policy"_s, [world](const auto &, test::Responder r) {
        r.json(200, leaveEnvelope(world->policy));
    });
    backend.on("PUT", base + u"/leave/policy"_s, [world](const auto &request, test::Responder r) {
        // The body replaces the whole policy, so a field it leaves out is gone. The next
        // carry-over reads its cap from here.
        world->policy = request.json();
        r.json(200, leaveEnvelope(world->policy));
    });
    // The year is matched as the start of the date text, so an empty one returns the holidays of
    // all years.
    backend.on("GET", base + u"/leave/holidays"_s, [world](const auto &request, test::Responder r) {
        const std::string year = request.query.queryItemValue(u"year"_s).toStdString();
        Json rows = Json::array();
        for (const Json &holiday : world->holidays)
            if (holiday.value("date", "").rfind(year, 0) == 0)
                rows.push_back(holiday);
        // Rows are stored holiday by holiday, three years at a time, with posted ones at the end,
        // so they need sorting before they are shown.
        std::sort(rows.begin(), rows.end(), [](const Json &a, const Json &b) {
            return a.value("date", "") < b.value("date", "");
        });
        r.json(200, leaveEnvelope(rows));
    });
    backend.on("POST", base + u"/leave/holidays"_s,
               [world](const auto &request, test::Responder r) {
                   Json holiday = request.json();
                   // Set after the body is read, so an id sent by the client is replaced. The rest
                   // is stored as sent; its "date" has to be in the form leaveDay writes for the
                   // calendar and the year filter to find it.
                   holiday["id"] = "h-new-" + std::to_string(world->counter++);
                   world->holidays.push_back(holiday);
                   r.json(200, leaveEnvelope(holiday));
               });
    backend.onPrefix(
        "DELETE", base + u"/leave/holidays/"_s, [world](const auto &request, test::Responder r) {
            const std::string id = leaveLastSegment(request.path);
            auto &rows = world->holidays;
            // An id that matches nothing removes nothing, and the answer is still a success.
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [&](const Json &h) { return h.value("id", "") == id; }),
                       rows.end());
            r.json(200, leaveEnvelope(Json::object()));
        });
    backend.on("GET", base + u"/leave/employees"_s, [world](const auto &, test::Responder r) {
        r.json(200, leaveEnvelope(world->employees));
    });
    backend.onPrefix("PUT", base + u"/leave/employees/"_s,
                     [world](const auto &request, test::Responder r) {
                         // The id is the last segment but one, as the path goes on after it.
                         const std::string id = leaveLastSegment(request.path, 1);
                         // A body without "supervisor_id", or with null, clears the supervisor:
                         // the id is stored as null and the name stays empty, and the dashboard
                         // then counts the employee as without one.
                         const Json chosen = request.json().value("supervisor_id", Json());
                         std::string name;
                         // The name is stored beside the id, so the employee list can be sent as
                         // it is, without a lookup.
                         for (const Json &employee : world->employees)
                             if (chosen.is_string() && employee.value("id", "") == chosen)
                                 name = employee.value("full_name", "");
                         for (Json &employee : world->employees)
                             if (employee.value("id", "") == id) {
                                 employee["supervisor_id"] = chosen;
                                 employee["supervisor_name"] = name;
                                 r.json(200, leaveEnvelope(employee));
                                 return;
                             }
                         r.json(404, {{"success", false}, {"message", "Karyawan tidak ada"}});
                     });
}

} // namespace velto::demo
