#include "core/format/dates.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_pdf_convert.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QUrlQuery>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

// Named: the tests of the demo are built in one batch, where unnamed namespaces meet.
namespace demo_counts_test {

const QString kDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);
const QString kClaims = u"/center/api/v1/hris/reimbursements"_s;
const QString kTasks = u"/center/api/v1/office/tasks"_s;

struct Account
{
    QString token, refresh;
};
const Account kDewi{u"demo-access-token-1"_s, u"demo-refresh-token-1"_s};
const Account kAdmin{u"demo-superadmin-token-1"_s, u"demo-superadmin-refresh-1"_s};

// The counts a person compares, each with the list it opens, asked of the demo world through the
// real client as the screens ask them.
class DemoCountsTest : public velto::test::ApiTest
{
protected:
    DemoCountsTest() : DemoCountsTest(QDateTime()) {}
    // The world as it is seeded on the day of `at` (the test clock's own day when not valid).
    explicit DemoCountsTest(const QDateTime &at)
    {
        if (at.isValid())
            env.clock.shiftWallClock(std::chrono::milliseconds(env.clock.now().msecsTo(at)));
        world = velto::demo::installDemo(backend, kDataDir);
        use(kDewi);
    }

    void use(const Account &account) { signIn(account.token, account.refresh); }

    Json get(const QString &path, const QList<std::pair<QString, QString>> &query = {})
    {
        QUrlQuery q;
        for (const auto &[key, value] : query)
            q.addQueryItem(key, value);
        return await(client->get(path, q));
    }
    Json post(const QString &path, Json body) { return await(client->post(path, std::move(body))); }
    Json patch(const QString &path, Json body)
    {
        return await(client->patch(path, std::move(body)));
    }

    std::shared_ptr<velto::demo::DemoWorld> world;
};

// A claim waits for an approver other than its claimant: the one Dewi files is in her own list
// and in no queue of hers (the work tab's "Persetujuan", the reimbursements' inbox and the count
// over it), and the demo refuses her decision on it, alone or in a bulk review.
TEST_F(DemoCountsTest, AnApproverIsNeverOfferedHerOwnClaim)
{
    const std::string me = get(u"/center/api/v1/hris/employees/me"_s)["data"].value("id", "");
    ASSERT_FALSE(me.empty());
    const Json filed = post(kClaims, {{"employee_id", me},
                                      {"title", "Parkir rapat klien"},
                                      {"category", "Transportasi"},
                                      {"amount", 45000}})["data"];
    const std::string id = filed.value("id", "");
    ASSERT_FALSE(id.empty());
    const auto ids = [](const Json &rows) {
        std::set<std::string> out;
        for (const Json &row : rows["data"])
            out.insert(row.value("id", ""));
        return out;
    };
    const auto waiting = [&] {
        return get(kClaims, {{u"status"_s, u"submitted"_s},
                             {u"per_page"_s, u"20"_s},
                             {u"sort_by"_s, u"created_at"_s},
                             {u"sort_order"_s, u"asc"_s}});
    };

    const Json queue = waiting();
    EXPECT_FALSE(ids(queue).contains(id)) << "her own claim waits for her decision";
    EXPECT_FALSE(ids(queue).empty());
    EXPECT_EQ(get(kClaims + u"/summary"_s)["data"]["counts_by_status"].value("submitted", -1),
              int(queue["data"].size()));
    EXPECT_TRUE(ids(get(kClaims, {{u"employee"_s, QString::fromStdString(me)},
                                  {u"status"_s, u"submitted"_s}}))
                    .contains(id))
        << "her own list does not hold the claim she filed";

    const QString own = kClaims + u'/' + QString::fromStdString(id);
    EXPECT_THROW(patch(own + u"/review"_s, {{"decision", "approved"}}), std::exception);
    EXPECT_EQ(post(kClaims + u"/bulk-review"_s,
                   {{"ids", Json::array({id})}, {"decision", "approved"}})["data"]
                  .value("updated", -1),
              0);
    EXPECT_EQ(get(own)["data"].value("status", ""), "submitted");
}

// The office hub's "Persetujuan" counts the requests and the timesheet weeks waiting and opens one
// list of them (the requests while any wait): for each account the list it opens holds what it
// counts, before and after she decides one.
TEST_F(DemoCountsTest, TheOfficeHubsApprovalsOpenAListOfWhatTheyCount)
{
    const QString office = u"/center/api/v1/office/"_s;
    for (const Account &account : {kDewi, kAdmin}) {
        use(account);
        SCOPED_TRACE(account.token.toStdString());
        const auto check = [&] {
            const int requests =
                get(office + u"requests/meta"_s)["data"].value("pending_inbox", -1);
            const int weeks = int(get(office + u"timesheet/approvals"_s)["data"].size());
            const QString opened = requests > 0 || weeks < 1 ? u"requests"_s : u"weeks"_s;
            const int listed =
                opened == u"requests"_s
                    ? int(get(office + u"requests"_s, {{u"scope"_s, u"approvals"_s},
                                                       {u"page"_s, u"1"_s},
                                                       {u"per_page"_s, u"50"_s}})["data"]
                              .size())
                    : weeks;
            EXPECT_EQ(requests + weeks, listed)
                << "\"Persetujuan " << requests + weeks << "\" opens a list of " << listed;
            return requests;
        };
        if (check() > 0) {
            const Json first = get(office + u"requests"_s, {{u"scope"_s, u"approvals"_s},
                                                            {u"page"_s, u"1"_s},
                                                            {u"per_page"_s, u"1"_s}})["data"][0];
            post(office + u"requests/"_s + QString::fromStdString(first.value("id", "")) +
                     u"/approve"_s,
                 Json::object());
            check();
        }
    }
}

// Each view chip of the task list counts the tasks its view lists ("Hari ini" the overdue ones
// with today's), with and without the project boards' tasks, and "Semua" every open task: the one
// added without a day too.
TEST_F(DemoCountsTest, EachTaskChipCountsWhatItsViewLists)
{
    const auto agenda = [&](const QString &view, bool projects) {
        return get(kTasks,
                   {{u"view"_s, view}, {u"include_project"_s, projects ? u"1"_s : u"0"_s}})["data"];
    };
    const auto checkViews = [&](const char *step) {
        SCOPED_TRACE(step);
        for (const bool projects : {true, false}) {
            SCOPED_TRACE(projects ? "with project tasks" : "without project tasks");
            for (const auto &[view, key] :
                 {std::pair{u"week"_s, "week"}, std::pair{u"overdue"_s, "overdue"},
                  std::pair{u"upcoming"_s, "upcoming"}}) {
                const Json shown = agenda(view, projects);
                EXPECT_EQ(shown["counts"].value(key, -1), int(shown["items"].size()))
                    << view.toStdString();
                for (const Json &task : shown["items"]) {
                    EXPECT_EQ(task.value("status", ""), "open") << view.toStdString();
                    EXPECT_TRUE(projects || task.value("source", "") != "project");
                }
            }
            const Json today = agenda(u"today"_s, projects);
            EXPECT_EQ(today["counts"].value("today", 0) + today["counts"].value("overdue", 0),
                      int(today["items"].size()));
        }
    };
    checkViews("as seeded");
    const Json all = agenda(u"upcoming"_s, true);
    EXPECT_GT(all["counts"].value("upcoming", 0), all["counts"].value("week", 0))
        << "\"Semua\" holds no task beyond this week";
    post(kTasks + u"/quick"_s, {{"text", "Rapikan arsip"}});
    EXPECT_EQ(agenda(u"upcoming"_s, true)["counts"].value("upcoming", -1),
              all["counts"].value("upcoming", 0) + 1);
    checkViews("after a task without a day");
}

// The direct superior the mail sorter names as the sender of a mail is the one the directory
// names for the user.
TEST_F(DemoCountsTest, TheMailSorterNamesTheUsersDirectSuperior)
{
    const std::string sub = get(u"/me"_s)["user"].value("sub", "");
    std::string superior, address;
    const Json people = get(u"/people"_s)["people"];
    for (const Json &p : people)
        if (p.value("sub", "") == sub)
            superior = p.value("supervisor", Json::object()).value("id", "");
    for (const Json &p : people)
        if (p.value("sub", "") == superior)
            address = p.value("email", "");
    ASSERT_FALSE(address.empty());
    int marked = 0;
    const Json inbox = get(u"/mail/inbox"_s, {{u"limit"_s, u"100"_s}});
    for (const Json &listed : inbox["messages"]) {
        const Json message =
            get(u"/mail/messages/"_s + QString::fromStdString(listed.value("id", "")))["message"];
        for (const Json &reason : message.value("triageReasons", Json::array()))
            if (reason.get<std::string>().find("atasan langsung") != std::string::npos) {
                ++marked;
                EXPECT_EQ(message["from"].value("address", ""), address)
                    << message.value("subject", "") << " is marked as her superior's";
            }
    }
    EXPECT_GT(marked, 0);
}

// The leave balance card's figures add up: what is left of the year's days (quota, carry-over and
// correction) is what is neither used nor held by a request in process, the book's row the same.
TEST_F(DemoCountsTest, TheLeaveLeftIsTheDaysNeitherUsedNorInProcess)
{
    const Json balance = get(u"/center/api/v1/office/requests/meta"_s)["data"]["balance"];
    ASSERT_TRUE(balance.is_object());
    const auto left = [](const Json &b) {
        return b.value("entitlement", 0.0) + b.value("carried_over", 0.0) +
               b.value("adjustment", 0.0) - b.value("used", 0.0) - b.value("pending", 0.0);
    };
    EXPECT_GT(balance.value("pending", 0.0), 0.0);
    EXPECT_DOUBLE_EQ(balance.value("available", -1.0), left(balance));
    const Json book = get(u"/center/api/v1/office/leave/balances"_s,
                          {{u"year"_s, QString::number(velto::demo::demoToday().year())}});
    ASSERT_FALSE(book["data"].empty());
    for (const Json &row : book["data"])
        EXPECT_DOUBLE_EQ(row.value("available", -1.0), left(row)) << row.value("employee_name", "");
}

// An invitation for 13.00 is due at 13.00 wherever the demo runs, on the day its summary names
// ("besok"), and names no weekday the date may not be.
TEST_F(DemoCountsTest, AnInvitationIsDueWhenItsTextSays)
{
    const Json message = get(u"/mail/messages/m-320"_s)["message"];
    const std::string summary = message.value("summary", "");
    EXPECT_NE(summary.find("besok pukul 13.00"), std::string::npos) << summary;
    for (const char *day : {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"}) {
        EXPECT_EQ(summary.find(day), std::string::npos) << summary;
        EXPECT_EQ(message.value("text", "").find(std::string(": ") + day), std::string::npos);
    }
    ASSERT_FALSE(message["actions"].empty());
    const auto due = velto::core::Dates::parseIso(
        QString::fromStdString(message["actions"][0].value("due", "")));
    ASSERT_TRUE(due);
    const QDateTime local = due->timeSpec() == Qt::LocalTime ? *due : due->toLocalTime();
    EXPECT_EQ(local.date(), velto::demo::demoToday().addDays(1));
    EXPECT_EQ(local.time(), QTime(13, 0));
}

// The calendar's birthdays and work anniversaries are the celebrations Home and the people hub
// show, on their days; a colleague's leave opens the team's calendar, one's own leave one's own
// requests.
TEST_F(DemoCountsTest, TheCalendarHoldsTheCelebrationsAndLeadsLeaveToWhoseItIs)
{
    const QDate today = velto::demo::demoToday();
    const Json events =
        get(u"/calendar/events"_s, {{u"from"_s, today.toString(Qt::ISODate)},
                                    {u"to"_s, today.addDays(14).toString(Qt::ISODate)}})["events"];
    const auto onDay = [&events](const std::string &title, const std::string &date) {
        for (const Json &e : events)
            if (e.value("title", "") == title && e.value("date", "") == date)
                return true;
        return false;
    };
    const Json celebrations = get(u"/engage/celebrations"_s, {{u"days"_s, u"14"_s}});
    int seen = 0;
    for (const Json &c : celebrations["today"]["birthdays"]) {
        ++seen;
        EXPECT_TRUE(onDay("Ulang tahun " + c["person"].value("name", ""), velto::demo::demoDay(0)))
            << c.dump();
    }
    for (const Json &c : celebrations["upcoming"]) {
        ++seen;
        const std::string name = c["person"].value("name", "");
        EXPECT_TRUE(
            onDay(c.value("kind", "") == "birthday"
                      ? "Ulang tahun " + name
                      : std::to_string(c.value("years", 0)) + " tahun " + name + " di perusahaan",
                  c.value("date", "")))
            << c.dump();
    }
    EXPECT_GT(seen, 1);
    int birthdays = 0;
    for (const Json &e : events)
        birthdays += e.value("category", "").starts_with("ulang_tahun") ? 1 : 0;
    EXPECT_EQ(birthdays, seen + static_cast<int>(celebrations["today"]["anniversaries"].size()));

    const Json wide =
        get(u"/calendar/events"_s, {{u"from"_s, today.addDays(-60).toString(Qt::ISODate)},
                                    {u"to"_s, today.addDays(60).toString(Qt::ISODate)}})["events"];
    int team = 0;
    for (const Json &e : wide) {
        if (e.value("category", "") == "cuti_tim") {
            ++team;
            EXPECT_EQ(e.value("route", ""), "/office/requests?tab=calendar")
                << e.value("title", "");
        } else if (e.value("category", "") == "cuti") {
            EXPECT_EQ(e.value("route", ""), "/office/leave") << e.value("title", "");
        }
    }
    EXPECT_GT(team, 0);
}

// "Anda host" is the signed-in person's own meetings: Dewi's are hers, and the super admin, who
// sees the same company meetings, hosts none of them.
TEST_F(DemoCountsTest, EachOneHostsHerOwnMeetings)
{
    for (const auto &[account, name] : {std::pair{kDewi, std::string("Dewi Contoh")},
                                        std::pair{kAdmin, std::string("Rina Admin")}}) {
        use(account);
        SCOPED_TRACE(name);
        EXPECT_EQ(get(u"/me"_s)["user"].value("name", ""), name);
        const Json meetings = get(u"/meet/meetings"_s);
        int hosted = 0;
        for (const char *when : {"upcoming", "past"})
            for (const Json &m : meetings[when]) {
                EXPECT_TRUE(m.contains("hostName")) << m.value("title", "");
                EXPECT_EQ(m.value("isHost", false), m.value("hostName", "") == name)
                    << m.value("title", "");
                hosted += m.value("isHost", false) ? 1 : 0;
            }
        EXPECT_EQ(hosted > 0, account.token == kDewi.token);
    }
}

// An announcement Home ticks as read says how many have read it, the reader among them, and its
// list of readers is that many; a banner that opens the announcements has its own among them.
TEST_F(DemoCountsTest, WhatHomeTicksAsReadHasItsReadersAndTheBannerItsAnnouncement)
{
    for (const Account &account : {kDewi, kAdmin}) {
        use(account);
        SCOPED_TRACE(account.token.toStdString());
        const std::string me = get(u"/me"_s)["user"].value("sub", "");
        const Json list = get(u"/announcements"_s)["announcements"];
        ASSERT_FALSE(list.empty());
        for (const Json &a : list) {
            const std::string id = a.value("id", "");
            const Json readers =
                get(u"/announcements/"_s + QString::fromStdString(id) + u"/acks"_s)["acks"];
            EXPECT_EQ(a.value("acks", -1), static_cast<int>(readers.size())) << id;
            bool mine = false;
            for (const Json &r : readers)
                mine = mine || r.value("sub", "") == me;
            EXPECT_EQ(a.value("acked", false), mine) << id;
            EXPECT_TRUE(a.value("require_ack", false))
                << id << ": Home ticks it read while nobody can say so";
        }
        const Json home = get(u"/home"_s);
        for (const Json &item : home["announcements"]["latest"]) {
            if (!item.value("acked", false))
                continue;
            for (const Json &a : list) {
                if (a.value("title", "") == item.value("title", "")) {
                    EXPECT_GT(a.value("acks", 0), 0) << a.value("title", "");
                }
            }
        }
    }
    use(kDewi);
    const Json list = get(u"/announcements"_s)["announcements"];
    int opened = 0;
    const Json banners = get(u"/banners"_s);
    for (const Json &banner : banners["banners"]) {
        if (banner.value("link", "") != "/announcements")
            continue;
        ++opened;
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&banner](const Json &a) {
            return a.value("title", "") == banner.value("title", "");
        })) << banner.value("title", "");
    }
    EXPECT_GT(opened, 0);

    const std::string policy = list.front().value("id", "");
    ASSERT_FALSE(list.front().value("acked", true));
    const int before = list.front().value("acks", 0);
    post(u"/announcements/"_s + QString::fromStdString(policy) + u"/ack"_s, Json::object());
    post(u"/announcements/"_s + QString::fromStdString(policy) + u"/ack"_s, Json::object());
    const Json after = get(u"/announcements"_s)["announcements"].front();
    EXPECT_TRUE(after.value("acked", false));
    EXPECT_EQ(after.value("acks", 0), before + 1);
}

// "Akhiri untuk semua" and the list's end and cancel are the host's: her meeting moves to the past
// with its new status; another's is refused, and its room admits her as a participant.
TEST_F(DemoCountsTest, OnlyTheHostEndsAMeetingForEveryone)
{
    const auto find = [](const Json &meetings, const std::string &slug) -> Json {
        for (const char *when : {"upcoming", "past"})
            for (const Json &m : meetings[when])
                if (m.value("slug", "") == slug)
                    return Json{{"when", when}, {"meeting", m}};
        return Json();
    };
    const Json before = get(u"/meet/meetings"_s);
    std::string mine, theirs;
    for (const Json &m : before["upcoming"])
        (m.value("isHost", false) ? mine : theirs) = m.value("slug", "");
    ASSERT_FALSE(mine.empty());
    ASSERT_FALSE(theirs.empty());
    const QString path = u"/meet/api/meetings/"_s;
    EXPECT_EQ(get(path + QString::fromStdString(theirs) + u"/join"_s).value("role", ""),
              "participant");
    EXPECT_EQ(get(path + QString::fromStdString(mine) + u"/join"_s).value("role", ""), "host");
    EXPECT_EQ(failureOf(client->patch(path + QString::fromStdString(theirs), {{"action", "end"}}))
                  ->status(),
              403);
    EXPECT_EQ(
        failureOf(client->patch(path + QString::fromStdString(mine), {{"action", "x"}}))->status(),
        400);
    patch(path + QString::fromStdString(mine), {{"action", "end"}});
    const Json ended = find(get(u"/meet/meetings"_s), mine);
    EXPECT_EQ(ended.value("when", ""), "past");
    EXPECT_EQ(ended["meeting"].value("status", ""), "ended");
    EXPECT_EQ(find(get(u"/meet/meetings"_s), theirs).value("when", ""), "upcoming");
    EXPECT_EQ(failureOf(client->patch(path + QString::fromStdString(mine), {{"action", "end"}}))
                  ->status(),
              409);
    await(client->del(path + QString::fromStdString(mine)));
    EXPECT_TRUE(find(get(u"/meet/meetings"_s), mine).is_null());
}

// The demo world seeded on the second day of a month.
class DemoCountsOnTheSecondTest : public DemoCountsTest
{
protected:
    DemoCountsOnTheSecondTest() : DemoCountsTest(QDateTime(QDate(2027, 1, 2), QTime(9, 0))) {}
};

// Diradiv's "Bulan ini" counts the days of this month recorded so far, the attendance history's
// own: on the second day of the month no more than two, for either account, before and after
// the clock-in.
TEST_F(DemoCountsOnTheSecondTest, ThisMonthsAttendanceCountsOnlyTheDaysPassed)
{
    for (const Account &account : {kDewi, kAdmin}) {
        use(account);
        SCOPED_TRACE(account.token.toStdString());
        const auto check = [&](const char *step) {
            SCOPED_TRACE(step);
            const Json summary = get(u"/absensi/status"_s)["summary"];
            int counted = 0;
            for (const char *key : {"hadir", "terlambat", "izin", "alpha"})
                counted += summary.value(key, -100);
            int recorded = 0;
            const Json history = get(u"/absensi/history"_s, {{u"per_page"_s, u"100"_s}});
            for (const Json &day : history["items"])
                recorded += day.value("tgl_absen", "").starts_with("2027-01-") ? 1 : 0;
            EXPECT_LE(counted, 2);
            EXPECT_EQ(counted, recorded);
        };
        check("as seeded");
        post(u"/absensi/clock"_s, {{"action", "masuk"}});
        check("after clocking in");
    }
}

// The history of a month lists that month's days alone and counts them in its summary; without a
// month it is the whole history, December's days too. The export is the period asked for.
TEST_F(DemoCountsOnTheSecondTest, AMonthsHistoryIsThatMonthAndTheExportThePeriodAsked)
{
    const auto history = [this](const QString &month) {
        QList<std::pair<QString, QString>> query = {{u"page"_s, u"1"_s}, {u"per_page"_s, u"31"_s}};
        if (!month.isEmpty())
            query.append({u"month"_s, month});
        return get(u"/absensi/history"_s, query);
    };
    const auto daysOf = [](const Json &answer) {
        std::set<std::string> months;
        for (const Json &day : answer["items"])
            months.insert(day.value("tgl_absen", "").substr(0, 7));
        return months;
    };
    const auto counted = [](const Json &answer) {
        int n = 0;
        for (const char *key : {"hadir", "terlambat", "izin", "alpha"})
            n += answer["summary"].value(key, -100);
        return n;
    };
    const Json january = history(u"2027-01"_s);
    const Json december = history(u"2026-12"_s);
    const Json all = history({});
    EXPECT_EQ(daysOf(january), std::set<std::string>{"2027-01"});
    EXPECT_EQ(daysOf(december), std::set<std::string>{"2026-12"});
    for (const Json *answer : {&january, &december}) {
        EXPECT_EQ(answer->value("total", -1), static_cast<int>((*answer)["items"].size()));
        EXPECT_EQ(counted(*answer), answer->value("total", -1));
    }
    EXPECT_EQ(counted(january), counted(get(u"/absensi/status"_s)));
    EXPECT_EQ(all.value("total", -1), january.value("total", 0) + december.value("total", 0));
    EXPECT_EQ(january.value("first_date", ""), all.value("first_date", "-"));
    EXPECT_GT(all.value("total", 0), january.value("total", 0));

    const QByteArray workbook =
        await(client->bytes(u"/absensi/export?from=2026-12-01&to=2026-12-31"_s));
    QString sheet;
    for (const auto &[name, bytes] : velto::demo::demoUnzip(workbook))
        if (name == "xl/worksheets/sheet1.xml")
            sheet = QString::fromUtf8(bytes);
    EXPECT_TRUE(sheet.contains(u"2026-12-"_s));
    EXPECT_FALSE(sheet.contains(u"2027-01-"_s));
    EXPECT_EQ(sheet.count(u"<row "_s), december.value("total", 0) + 1);
    EXPECT_EQ(
        failureOf(client->bytes(u"/absensi/export?from=2027-01-02&to=2027-01-01"_s))->status(),
        400);
}

} // namespace demo_counts_test
