#include "core/api/sse_parser.h"
#include "core/api/stream_response.h"
#include "features/notes/note.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_ai.h"
#include "tools/demo_backend/demo_world.h"

#include <QCoroNetworkReply>
#include <QDateTime>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kWorldDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The whole demo world as velto-demo-backend serves it, asked through the real client the way
// each screen asks it.
class DemoWorldTest : public velto::test::ApiTest
{
protected:
    DemoWorldTest() : DemoWorldTest(QDateTime()) {}
    // The world as it is seeded on the day of `at` (the test clock's own day when not valid).
    explicit DemoWorldTest(const QDateTime &at)
    {
        if (at.isValid())
            env.clock.shiftWallClock(std::chrono::milliseconds(env.clock.now().msecsTo(at)));
        world = velto::demo::installDemo(backend, kWorldDataDir);
        signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    }

    std::shared_ptr<velto::demo::DemoWorld> world;

    Json get(const QString &path, const QList<std::pair<QString, QString>> &query = {})
    {
        QUrlQuery q;
        for (const auto &[key, value] : query)
            q.addQueryItem(key, value);
        return await(client->get(path, q));
    }

    // One list of an answer, kept whole for a loop over it.
    Json listOf(const QString &path, const char *key,
                const QList<std::pair<QString, QString>> &query = {})
    {
        return get(path, query)[key];
    }

    Json post(const QString &path, Json body = Json::object())
    {
        return await(client->post(path, std::move(body)));
    }

    // Each count as the screen that shows it computes it from its own answer.
    std::map<std::string, int> counts()
    {
        std::map<std::string, int> table;
        // The sidebar's "Pesan" and Home's chat card: the home summary.
        table["home chat"] = get(u"/home"_s)["chat"].value("unread", -1);
        // The chat list: its rows added up.
        int rows = 0;
        for (const Json &c : listOf(u"/chat/api/conversations"_s, "conversations"))
            rows += c.value("unread", 0);
        table["chat rows"] = rows;
        // The bell and the sidebar's notifications: the counter; the centre: its list.
        table["bell"] = get(u"/notifications/unread-count"_s).value("unread", -1);
        const Json list = get(u"/notifications"_s, {{u"limit"_s, u"50"_s}});
        int unreadShown = 0, approvalsShown = 0;
        for (const Json &n : list["notifications"]) {
            unreadShown += n.value("read", true) ? 0 : 1;
            approvalsShown += !n.value("read", true) && n.value("kind", "") == "approval" ? 1 : 0;
        }
        table["centre list"] = unreadShown;
        table["centre counter"] = list.value("unread", -1);
        // The office hub's "Persetujuan" (the requests' part), the requests' approvals tab and
        // the approval notifications still open.
        table["hub approvals"] =
            get(u"/center/api/v1/office/requests/meta"_s)["data"].value("pending_inbox", -1);
        table["approvals tab"] =
            get(u"/center/api/v1/office/requests"_s, {{u"scope"_s, u"approvals"_s},
                                                      {u"page"_s, u"1"_s},
                                                      {u"per_page"_s, u"20"_s}})["meta"]
                .value("total", -1);
        table["approval notifications"] = approvalsShown;
        return table;
    }

    // The table agrees with itself: each group of counts that show the same thing is equal.
    void expectAgreement(const std::map<std::string, int> &t, const char *step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(t.at("home chat"), t.at("chat rows"));
        EXPECT_EQ(t.at("bell"), t.at("centre list"));
        EXPECT_EQ(t.at("bell"), t.at("centre counter"));
        EXPECT_EQ(t.at("hub approvals"), t.at("approvals tab"));
        EXPECT_EQ(t.at("hub approvals"), t.at("approval notifications"));
    }

    std::string firstUnread(const char *kind)
    {
        for (const Json &n : listOf(u"/notifications"_s, "notifications", {{u"limit"_s, u"50"_s}}))
            if (!n.value("read", true) && n.value("kind", "") == kind)
                return n.value("id", "");
        return {};
    }
};

// The demo world seeded on the last day of a year, when the holidays a few days ahead fall in the
// next one.
class DemoWorldOnNewYearsEveTest : public DemoWorldTest
{
protected:
    DemoWorldOnNewYearsEveTest()
        : DemoWorldTest(QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC))
    {}
};

// The status of a request to the demo, sent with the given Authorization header (none: empty).
QCoro::Task<int> statusOf(QString url, QByteArray method, QByteArray authorization)
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Content-Type", "application/json");
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    std::unique_ptr<QNetworkReply> reply(
        network.sendCustomRequest(request, method, method == "GET" ? QByteArray() : "{}"));
    co_await reply.get();
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Every area refuses a request without a bearer the demo handed out, as the company's server
// does, so the program's refresh and sign-out paths meet a refusing server; the token the
// refresh gives is taken as well, and the sign-in routes, the update feed, the map tiles' and the
// app badges' stand-ins answer without one.
TEST_F(DemoWorldTest, EveryAreaRefusesARequestWithoutABearerItHandedOut)
{
    const std::vector<std::pair<QByteArray, QString>> paths{
        {"GET", u"/people"_s},
        {"GET", u"/personal/hr/summary"_s},
        {"GET", u"/careers/admin/meta"_s},
        {"POST", u"/personal/me/reveal"_s},
        {"GET", u"/me"_s},
        {"GET", u"/home"_s},
        {"GET", u"/chat/api/conversations"_s},
        {"GET", u"/drive/api/files"_s},
        {"GET", u"/center/api/v1/hris/overview"_s},
        {"GET", u"/absensi/profile"_s},
        {"GET", u"/meet/api/meetings"_s},
        {"GET", u"/recorder/recordings"_s},
        {"GET", u"/no/such/area"_s},
    };
    for (const auto &[method, path] : paths) {
        SCOPED_TRACE(path.toStdString());
        const QString url = backend.baseUrl() + path;
        EXPECT_EQ(await(statusOf(url, method, {})), 401);
        EXPECT_EQ(await(statusOf(url, method, "Bearer ")), 401);
        EXPECT_EQ(await(statusOf(url, method, "Bearer akses-lain")), 401);
        EXPECT_NE(await(statusOf(url, method, "Bearer demo-access-token-1")), 401);
        EXPECT_NE(await(statusOf(url, method, "Bearer demo-access-token-2")), 401);
    }
    EXPECT_EQ(await(statusOf(backend.baseUrl() + u"/auth/refresh"_s, "POST", {})), 200);
    EXPECT_NE(await(statusOf(backend.baseUrl() + u"/app/latest"_s, "GET", {})), 401);
    EXPECT_NE(await(statusOf(backend.baseUrl() + u"/tiles/16/52275/33912.png"_s, "GET", {})), 401);
    velto::demo::installDemoAi(backend, world);
    EXPECT_EQ(await(statusOf(backend.baseUrl() + u"/sso/brand/apps/velto-ai.svg"_s, "GET", {})),
              200)
        << "the sign-in host's app badge, which the AI header shows";
}

TEST_F(DemoWorldTest, CountsOfEveryScreenAgreeBeforeAndAfterTheUserActs)
{
    const auto start = counts();
    expectAgreement(start, "at start");
    ASSERT_GT(start.at("home chat"), 0);
    ASSERT_GT(start.at("hub approvals"), 0);
    const int ayu = [&] {
        for (const Json &c : listOf(u"/chat/api/conversations"_s, "conversations"))
            if (c.value("id", "") == "k_ayu")
                return c.value("unread", 0);
        return 0;
    }();
    ASSERT_GT(ayu, 0);

    // Reading a conversation clears its unread messages and its notification everywhere.
    post(u"/chat/api/conversations/k_ayu/read"_s);
    const auto read = counts();
    expectAgreement(read, "after reading a conversation");
    EXPECT_EQ(read.at("home chat"), start.at("home chat") - ayu);
    EXPECT_EQ(read.at("bell"), start.at("bell") - 1);

    // Approving a request takes it from the approvals and settles its notification.
    const Json waiting =
        get(u"/center/api/v1/office/requests"_s,
            {{u"scope"_s, u"approvals"_s}, {u"page"_s, u"1"_s}, {u"per_page"_s, u"20"_s}});
    const std::string request = waiting["data"][0].value("id", "");
    post(u"/center/api/v1/office/requests/"_s + QString::fromStdString(request) + u"/approve"_s,
         {{"comment", ""}});
    const auto approved = counts();
    expectAgreement(approved, "after approving a request");
    EXPECT_EQ(approved.at("hub approvals"), start.at("hub approvals") - 1);
    EXPECT_EQ(approved.at("bell"), read.at("bell") - 1);

    // Reading a notification in the centre lowers the counter by one, and the answer says so.
    const std::string task = firstUnread("task");
    ASSERT_FALSE(task.empty());
    const Json answer = post(u"/notifications/read"_s, {{"ids", Json::array({task})}});
    const auto notified = counts();
    expectAgreement(notified, "after reading a notification");
    EXPECT_EQ(notified.at("bell"), approved.at("bell") - 1);
    EXPECT_EQ(answer.value("unread", -1), notified.at("bell"));
    EXPECT_EQ(notified.at("home chat"), read.at("home chat"));

    // Reading them all empties the bell and leaves the other counts as they were.
    post(u"/notifications/read"_s, {{"all", true}});
    const auto all = counts();
    EXPECT_EQ(all.at("bell"), 0);
    EXPECT_EQ(all.at("centre list"), 0);
    EXPECT_EQ(all.at("hub approvals"), notified.at("hub approvals"));
}

TEST_F(DemoWorldTest, HomeTheHubAndTheClockGuardReadOneAttendanceRecord)
{
    const Json home = get(u"/home"_s)["attendance"]["data"]["today"];
    const Json status = get(u"/absensi/status"_s);
    EXPECT_EQ(home, status["today"]);
    const bool clockedIn = status["today"].value("jam_masuk", Json()).is_string();
    EXPECT_EQ(get(u"/absensi/window"_s).value("phase", ""), clockedIn ? "pulang" : "masuk");

    // The next clock entry lands in today's record, which every screen then reads, and the
    // history's first day is today with its photo on the authenticated path.
    post(u"/absensi/clock"_s, {{"action", clockedIn ? "pulang" : "masuk"}});
    const Json after = get(u"/absensi/status"_s)["today"];
    EXPECT_EQ(get(u"/home"_s)["attendance"]["data"]["today"], after);
    EXPECT_EQ(get(u"/absensi/window"_s)["today"].value("clocked_out", false), clockedIn);
    const Json day =
        get(u"/absensi/history"_s, {{u"page"_s, u"1"_s}, {u"per_page"_s, u"20"_s}})["items"][0];
    EXPECT_EQ(day.value("tgl_absen", ""), velto::demo::demoDay(0));
    const std::string photo = day.value("foto_masuk", "");
    ASSERT_FALSE(photo.empty());
    QTemporaryDir dir;
    const QString saved = dir.filePath(u"foto.png"_s);
    await(client->download(u"/absensi/photo?file="_s + QString::fromStdString(photo), saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\x89PNG"));
}

// The work tab's headline counts every item and the line under it those overdue, today and in
// the next three days: the demo gives the tab nothing outside those three, so the two agree. A
// pinned checklist still open counts with no day, as would a task due later or without a day.
TEST_F(DemoWorldTest, TheWorkTabHoldsNothingOutsideItsThreeCounts)
{
    for (const Json &note : listOf(u"/notes"_s, "notes")) {
        if (!note.value("pinned", false) || note.value("archived", false) ||
            note.value("deleted", false))
            continue;
        const auto [done, total] = velto::notes::checklistOf(note);
        EXPECT_TRUE(total == 0 || done == total)
            << note.value("title", "") << ": a pinned checklist still open, counted with no day";
    }
    const std::string last = velto::demo::demoDay(3);
    const Json tasks = get(u"/center/api/v1/operational/my-tasks"_s,
                           {{u"status"_s, u"open"_s}, {u"per_page"_s, u"30"_s}})["data"];
    ASSERT_FALSE(tasks.empty());
    for (const Json &task : tasks) {
        const std::string due = task.value("due_date", "");
        EXPECT_FALSE(due.empty()) << task.value("title", "") << " has no day";
        EXPECT_LE(due.substr(0, 10), last) << task.value("title", "") << " is due later";
    }
}

// Today's attendance is one record: the history's first row, the administration's detail of the
// user and the hub's status read the same clock-in, not yet out; a colleague's day in the team
// is her own, the one the administration's records hold.
TEST_F(DemoWorldTest, TodaysAttendanceIsTheStatusOnEveryScreen)
{
    const Json status = get(u"/absensi/status"_s);
    const Json in = status["today"]["jam_masuk"];
    ASSERT_TRUE(in.is_string());
    ASSERT_TRUE(status["today"]["jam_pulang"].is_null()) << "the demo's day starts not yet out";
    const std::string today = velto::demo::demoDay(0);
    // "HH:mm" of a clock text; the team's day writes "00:00:00" where nobody clocked.
    const auto hm = [](const Json &time) {
        const std::string shown = time.is_string() ? time.get<std::string>().substr(0, 5) : "";
        return shown == "00:00" ? std::string() : shown;
    };

    const Json history =
        get(u"/absensi/history"_s, {{u"page"_s, u"1"_s}, {u"per_page"_s, u"20"_s}})["items"];
    int todays = 0;
    for (const Json &day : history) {
        if (day.value("tgl_absen", "") != today)
            continue;
        ++todays;
        EXPECT_EQ(day["jam_masuk"], in);
        EXPECT_TRUE(day["jam_pulang"].is_null()) << day.dump();
    }
    EXPECT_EQ(todays, 1);

    const std::string code = status["pegawai"].value("kode_kary", "");
    const Json detail =
        get(u"/absensi/manage/employee"_s, {{u"target"_s, QString::fromStdString(code)}});
    for (const Json &day : detail["recent"]) {
        if (day.value("tgl_absen", "") == today) {
            EXPECT_EQ(hm(day["jam_masuk"]), hm(in));
            EXPECT_TRUE(day["jam_pulang"].is_null()) << day.dump();
        }
    }

    const Json records = listOf(u"/absensi/manage/attendance-list"_s, "items");
    const Json team = listOf(u"/absensi/manage"_s, "team");
    int compared = 0;
    for (const Json &member : team) {
        const std::string name = member.value("nama_kary", "");
        if (name == "Ayu Lestari") {
            EXPECT_NE(hm(member["jam_masuk"]), hm(in)) << "Ayu's clock-in is Dewi's";
        }
        for (const Json &record : records) {
            if (record.value("kode_kary", "") != member.value("kode_kary", "") ||
                record.value("tgl_absen", "") != today)
                continue;
            ++compared;
            EXPECT_EQ(hm(record["jam_masuk"]), hm(member["jam_masuk"])) << name;
            EXPECT_EQ(record.value("label", ""), member.value("label", "")) << name;
        }
    }
    EXPECT_GT(compared, 0);
}

TEST_F(DemoWorldTest, QueriesAreAnsweredFromTheRecords)
{
    const auto titles = [&](const QString &q) {
        std::vector<std::string> list;
        for (const Json &group :
             listOf(u"/search"_s, "groups", {{u"q"_s, q}, {u"limit"_s, u"5"_s}}))
            for (const Json &item : group["items"])
                list.push_back(group.value("type", "") + ":" + item.value("title", ""));
        return list;
    };
    const auto budi = titles(u"budi"_s);
    ASSERT_FALSE(budi.empty());
    EXPECT_EQ(budi.front(), "chat:Budi Santoso");
    EXPECT_NE(std::find(budi.begin(), budi.end(), "people:Budi Santoso"), budi.end());
    const auto budget = titles(u"anggaran"_s);
    EXPECT_NE(budget, budi);
    for (const std::string &hit : budget)
        EXPECT_EQ(hit.find("Budi"), std::string::npos) << hit;
    EXPECT_TRUE(titles(u"zzz-tidak-ada"_s).empty());
    // Files and letters found are the storage's and the Center's own, opened inside the program.
    std::set<std::string> letters, files;
    for (const Json &letter :
         listOf(u"/center/api/v1/letters"_s, "data", {{u"per_page"_s, u"100"_s}}))
        letters.insert(letter.value("id", ""));
    for (const Json &file : listOf(u"/drive/api/files"_s, "files", {{u"limit"_s, u"100"_s}}))
        files.insert(file.value("id", ""));
    for (const QString &q : {u"a"_s, u"e"_s})
        for (const Json &group :
             listOf(u"/search"_s, "groups", {{u"q"_s, q}, {u"limit"_s, u"50"_s}})) {
            const std::string type = group.value("type", "");
            for (const Json &item : group["items"]) {
                const std::string id = item.value("id", "");
                if (type == "letters") {
                    EXPECT_TRUE(letters.count(id)) << id;
                    EXPECT_EQ(item.value("route", ""), "/center/letters/" + id);
                } else if (type == "files") {
                    EXPECT_TRUE(files.count(id)) << id;
                }
            }
        }
    // A type narrows the sources.
    const Json people = get(u"/search"_s, {{u"q"_s, u"budi"_s}, {u"types"_s, u"people"_s}});
    ASSERT_EQ(people["groups"].size(), 1u);
    EXPECT_EQ(people["groups"][0].value("type", ""), "people");

    // The chat's message search: what each message says, newest first.
    const auto messages = [&](const QString &q) {
        const Json results = listOf(u"/chat/api/messages/search"_s, "results", {{u"q"_s, q}});
        for (const Json &m : results)
            EXPECT_NE(
                QString::fromStdString(m.value("body", "")).indexOf(q, 0, Qt::CaseInsensitive), -1)
                << m.dump();
        for (size_t i = 1; i < results.size(); ++i)
            EXPECT_GE(results[i - 1].value("createdAt", ""), results[i].value("createdAt", ""));
        return results;
    };
    const Json report = messages(u"laporan"_s);
    const Json meeting = messages(u"rapat"_s);
    EXPECT_FALSE(report.empty());
    EXPECT_FALSE(meeting.empty());
    EXPECT_NE(report, meeting);
    EXPECT_TRUE(messages(u"zzz-tidak-ada"_s).empty());

    // The employees' tabs: "Aktif" lists only those still employed, and the tab counts add up.
    const auto employees = [&](const QString &status) {
        return get(u"/absensi/manage/employees"_s,
                   {{u"status"_s, status}, {u"page"_s, u"1"_s}, {u"per_page"_s, u"50"_s}});
    };
    const Json active = employees(u"aktif"_s);
    for (const Json &e : active["items"])
        EXPECT_TRUE(e.value("aktif", false)) << e.value("nama_kary", "");
    const Json left = employees(u"berhenti"_s);
    EXPECT_GT(left["items"].size(), 0u);
    EXPECT_EQ(active["items"].size() + left["items"].size(), employees(u"semua"_s)["items"].size());
    EXPECT_EQ(active["counts"].value("aktif", -1), int(active["items"].size()));

    // An employee's detail is the one asked for; the user's own today is her hub's.
    const auto detail = [&](const QString &code) {
        return get(u"/absensi/manage/employee"_s,
                   {{u"target"_s, QString::fromLatin1(QUrl::toPercentEncoding(code))}});
    };
    for (const Json &e : active["items"]) {
        const Json shown = detail(QString::fromStdString(e.value("kode_kary", "")));
        EXPECT_EQ(shown["employee"].value("nama_kary", ""), e.value("nama_kary", ""));
        EXPECT_EQ(shown["employee"].value("nama_jabatan", ""), e.value("nama_jabatan", ""));
    }
    const Json own = detail(u"DEMO-0001"_s);
    const Json today = get(u"/absensi/status"_s)["today"];
    for (const Json &day : own["recent"])
        if (day.value("tgl_absen", "") == velto::demo::demoDay(0)) {
            EXPECT_EQ(day["jam_masuk"], today["jam_masuk"]);
        }
    EXPECT_THROW(detail(u"VD-9999"_s), std::exception);
}

// The HR summary counts today's attendance and this month's requests from the records the
// attendance administration and the requests show.
// The super admin is a person of her own: her name, attendance code and clock-in, chat, badges,
// points, reminders and mailbox are hers, her counts agree with themselves as the user's do; the
// company's switches stay one, so that what she switches off is off for the user too.
TEST_F(DemoWorldTest, TheSuperAdminIsAPersonOfHerOwn)
{
    struct Person
    {
        Json me, attendance, engage, conversations, reminders, inbox;
    };
    const auto person = [this] {
        return Person{get(u"/me"_s)["user"],
                      get(u"/absensi/status"_s),
                      get(u"/engage/me"_s)["stats"],
                      listOf(u"/chat/api/conversations"_s, "conversations"),
                      listOf(u"/reminders"_s, "reminders"),
                      get(u"/mail/inbox"_s, {{u"filter"_s, u"needs_reply"_s}})};
    };
    // The storage's figure, over the workspace's listing, counts the workspace's files; each one's
    // private space holds her own files, nobody else's.
    const auto storage = [this](const std::string &me) {
        const Json shared = get(u"/drive/api/files"_s, {{u"limit"_s, u"200"_s}});
        const Json own =
            get(u"/drive/api/files"_s, {{u"limit"_s, u"200"_s}, {u"private"_s, u"1"_s}});
        for (const Json &f : own["files"])
            EXPECT_EQ(f.value("ownerId", ""), me) << f.value("name", "");
        EXPECT_EQ(get(u"/drive/api/dashboard"_s)["stats"].value("files", -1),
                  shared.value("total", 0));
        return own.value("total", 0);
    };
    const Person dewi = person();
    EXPECT_GT(storage(dewi.me.value("sub", "")), 0);
    signIn(u"demo-superadmin-token-1"_s, u"demo-superadmin-refresh-1"_s);
    const Person rina = person();
    EXPECT_EQ(get(u"/drive/api/auth/me"_s)["user"].value("name", ""), "Rina Admin");
    EXPECT_EQ(storage(rina.me.value("sub", "")), 0) << "Dewi's private file is not hers";

    EXPECT_EQ(rina.me.value("name", ""), "Rina Admin");
    EXPECT_NE(rina.me.value("sub", ""), dewi.me.value("sub", ""));
    EXPECT_NE(rina.me.value("absensiId", ""), dewi.me.value("absensiId", ""));
    EXPECT_EQ(rina.attendance["pegawai"].value("kode_kary", ""), rina.me.value("absensiId", ""));
    EXPECT_EQ(rina.attendance["pegawai"].value("nama", ""), "Rina Admin");
    EXPECT_NE(rina.attendance["today"]["jam_masuk"], dewi.attendance["today"]["jam_masuk"]);
    EXPECT_NE(rina.engage, dewi.engage);
    EXPECT_EQ(get(u"/engage/badges"_s)["user"].value("sub", ""), rina.me.value("sub", ""));
    EXPECT_EQ(get(u"/profile"_s)["profile"].value("name", ""), "Rina Admin");
    EXPECT_EQ(get(u"/people"_s).value("me", ""), rina.me.value("sub", ""));

    // Her talks with a colleague are hers, not Dewi's (the company's groups are both's).
    std::map<std::string, std::string> lastOf;
    for (const Json &c : dewi.conversations)
        lastOf[c.value("id", "")] = c.value("lastMessageId", "");
    for (const Json &c : rina.conversations) {
        if (c.value("type", "") == "direct" && lastOf.count(c.value("id", ""))) {
            EXPECT_NE(lastOf[c.value("id", "")], c.value("lastMessageId", ""))
                << c.value("name", "") << " talks with Dewi, not with her";
        }
    }
    for (const Json &r : rina.reminders) {
        for (const Json &d : dewi.reminders)
            EXPECT_NE(r.value("id", ""), d.value("id", ""));
    }
    // The Center's work waiting for Dewi (her letters to sign, her dispositions, her cards) is
    // not hers.
    const auto centerWork = [this] {
        return get(u"/center/api/v1/letters/inbox/signing"_s)["data"].size() +
               get(u"/center/api/v1/letters/inbox/dispositions"_s,
                   {{u"open_only"_s, u"true"_s}})["data"]
                   .size() +
               get(u"/center/api/v1/operational/my-tasks"_s, {{u"status"_s, u"open"_s}})["data"]
                   .size();
    };
    EXPECT_EQ(centerWork(), 0U);
    EXPECT_FALSE(dewi.inbox["messages"].empty());
    EXPECT_TRUE(rina.inbox["messages"].empty()) << "Dewi's mail is not hers";
    const auto table = counts();
    expectAgreement(table, "as the super admin");
    EXPECT_GT(table.at("home chat"), 0);

    // The switches are the company's.
    const Json features = get(u"/me/features"_s);
    EXPECT_NE(std::find(features["features"].begin(), features["features"].end(),
                        Json("superadmin_panel")),
              features["features"].end());
    (void)await(client->put(u"/superadmin/features/games"_s,
                            {{"state", "off"}, {"message", "Libur"}, {"confirm", true}}));
    signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    EXPECT_GT(centerWork(), 0U);
    EXPECT_EQ(get(u"/me/features"_s)["off"].value("games", ""), "Libur");
    EXPECT_EQ(get(u"/me"_s)["user"].value("name", ""), "Dewi Contoh");
}

// The rest of a person's day is hers too: the office's agenda and timesheet week, her leave
// requests and balance and those waiting for her, her business trips, her calls, stories,
// birthday and first day, browser activity, game streak, devices, the attendance console's actor,
// her assessments, her vehicle trips and mileage claims, her sport activities and her screen time;
// the company's records stay one (the same requests, the same trips).
TEST_F(DemoWorldTest, TheSuperAdminsOfficeTripsCallsAndAssessmentsAreHers)
{
    struct Own
    {
        std::string name;
        std::set<std::string> tasks, badges, attempts, requests, trips, devices;
        int approvals = 0, stories = 0;
        std::string birthday, activity, challenge;
        // Her vehicle trips and claims, her sport activities and favourite routes, her screen
        // time.
        std::set<std::string> drives, claims, sports, routes;
        std::string usage;
    };
    const QString office = u"/center/api/v1/office/"_s;
    const auto ids = [](const Json &rows) {
        std::set<std::string> out;
        for (const Json &row : rows)
            out.insert(row.value("id", ""));
        return out;
    };
    const auto own = [&] {
        Own o;
        o.name = get(u"/me"_s)["user"].value("name", "");
        SCOPED_TRACE(o.name);
        const Json agenda = listOf(office + u"tasks"_s, "data");
        for (const Json &t : agenda["items"])
            o.tasks.insert(t.value("title", ""));
        const Json week = get(office + u"timesheet/week"_s)["data"];
        EXPECT_EQ(week["week"].value("user_name", ""), o.name);
        for (const Json &w : listOf(office + u"timesheet/approvals"_s, "data"))
            EXPECT_NE(w.value("user_name", ""), o.name) << "her own week waits for her review";

        const Json meta = get(office + u"requests/meta"_s)["data"];
        EXPECT_EQ(meta["employee"].value("name", ""), o.name);
        EXPECT_EQ(meta["balance"].value("employee_name", ""), o.name);
        const auto requests = [&](const QString &scope) {
            return get(office + u"requests"_s,
                       {{u"scope"_s, scope}, {u"page"_s, u"1"_s}, {u"per_page"_s, u"50"_s}});
        };
        const Json mine = requests(u"mine"_s)["data"];
        for (const Json &r : mine)
            EXPECT_EQ(r.value("employee_name", ""), o.name) << r.value("id", "");
        const Json waiting = requests(u"approvals"_s);
        for (const Json &r : waiting["data"]) {
            EXPECT_NE(r.value("employee_name", ""), o.name) << r.value("id", "");
            EXPECT_TRUE(r.value("can_approve", false)) << r.value("id", "");
        }
        o.approvals = waiting["meta"].value("total", -1);
        EXPECT_EQ(meta.value("pending_inbox", -2), o.approvals);
        o.requests = ids(requests(u""_s)["data"]);

        for (const Json &t : listOf(u"/center/api/v1/hris/business-trips"_s, "data",
                                    {{u"scope"_s, u"mine"_s}, {u"per_page"_s, u"50"_s}}))
            EXPECT_EQ(t.value("requester_name", ""), o.name) << t.value("title", "");
        o.trips = ids(get(u"/center/api/v1/hris/business-trips"_s,
                          {{u"scope"_s, u"all"_s}, {u"per_page"_s, u"50"_s}})["data"]);

        const std::string chatMe = get(u"/chat/api/me"_s)["user"].value("id", "");
        const Json calls = listOf(u"/chat/api/calls/history"_s, "calls");
        EXPECT_FALSE(calls.empty());
        for (const Json &c : calls)
            EXPECT_TRUE(c.value("callerId", "") == chatMe || c.value("targetId", "") == chatMe)
                << c.value("id", "") << " is not her call";

        int stories = 0;
        for (const Json &story : listOf(u"/chat/api/stories"_s, "stories")) {
            const bool hers = story.value("userId", "") == chatMe;
            stories += hers ? 1 : 0;
            EXPECT_EQ(story.contains("viewCount"), hers) << story.value("id", "");
        }
        o.stories = stories;
        std::string joined;
        for (const Json &p : listOf(u"/people"_s, "people"))
            if (p.value("name", "") == o.name)
                joined = p.value("joinedAt", "");
        const Json prefs = get(u"/engage/prefs"_s);
        EXPECT_EQ(prefs.value("joinDate", ""), joined);
        o.birthday = prefs["birthday"].value("monthDay", "");
        o.activity = get(u"/center/api/v1/tracker/my-activity"_s)["data"].dump();
        for (const QString &path : {u"/absensi/manage/meta"_s, u"/absensi/manage"_s})
            EXPECT_EQ(get(path)["actor"].value("nama", ""), o.name) << path.toStdString();
        o.challenge = get(u"/games/challenge"_s).dump();
        for (const Json &d : listOf(u"/devices"_s, "devices"))
            o.devices.insert(d.value("id", ""));

        for (const Json &b : listOf(u"/assessment/badges"_s, "badges"))
            o.badges.insert(b.value("id", ""));
        for (const Json &c : listOf(u"/assessment/certificates"_s, "certificates"))
            EXPECT_EQ(c.value("name", ""), o.name) << c.value("code", "");
        o.attempts = ids(listOf(u"/assessment/attempts"_s, "attempts"));

        // Her trips as the list and the month's figures count them.
        const Json mobility = get(u"/mobility/overview"_s);
        const QString month = velto::demo::demoToday().toString(u"yyyy-MM"_s);
        int thisMonth = 0, open = 0;
        for (const Json &t : listOf(u"/mobility/trips"_s, "trips")) {
            const bool done = t.value("status", "") == "completed";
            thisMonth += done && QString::fromStdString(t.value("startedAt", "")).startsWith(month);
            if (t.value("role", "") != "driver")
                continue;
            EXPECT_EQ(t.value("user", Json::object()).value("name", o.name), o.name);
            o.drives.insert(t.value("purpose", "") + " " + t.value("startedAt", ""));
            open += done && t.value("claimId", Json()).is_null();
        }
        EXPECT_EQ(mobility["month"].value("trips", -1), thisMonth);
        EXPECT_EQ(mobility["unclaimed"].value("n", -1), open);
        for (const Json &c : listOf(u"/mobility/claims"_s, "claims")) {
            EXPECT_EQ(c["user"].value("name", ""), o.name) << c.value("title", "");
            o.claims.insert(c.value("title", ""));
        }
        // Her sport activities as the tracker's total counts them; the feed's are colleagues'.
        const Json sports = listOf(u"/activity/activities"_s, "activities");
        for (const Json &a : sports) {
            EXPECT_EQ(a["owner"].value("name", ""), o.name) << a.value("id", "");
            o.sports.insert(a.value("startedAt", "").substr(0, 10) + " " +
                            std::to_string(a.value("distanceM", 0.0)));
        }
        EXPECT_EQ(get(u"/activity/overview"_s)["allTime"].value("count", -1), int(sports.size()));
        for (const Json &route : listOf(u"/activity/routes"_s, "routes"))
            o.routes.insert(route.value("name", ""));
        for (const Json &a :
             listOf(u"/activity/activities"_s, "activities", {{u"scope"_s, u"feed"_s}}))
            EXPECT_NE(a["owner"].value("name", ""), o.name) << a.value("id", "");
        for (const Json &c : listOf(u"/activity/challenges"_s, "challenges"))
            for (const Json &row : c["leaderboard"])
                EXPECT_EQ(row.value("me", false), row["person"].value("name", "") == o.name)
                    << c.value("title", "");
        o.usage = get(u"/analytics/me"_s, {{u"days"_s, u"30"_s}}).dump();
        return o;
    };
    const Own dewi = own();
    signIn(u"demo-superadmin-token-1"_s, u"demo-superadmin-refresh-1"_s);
    const Own rina = own();

    ASSERT_EQ(rina.name, "Rina Admin");
    for (const std::string &task : rina.tasks)
        EXPECT_EQ(dewi.tasks.count(task), 0U) << task << " is Dewi's task";
    EXPECT_FALSE(rina.tasks.empty());
    EXPECT_GT(dewi.approvals, 0);
    EXPECT_EQ(rina.approvals, 0) << "Dewi's team's leave does not wait for her";
    EXPECT_NE(rina.badges, dewi.badges);
    EXPECT_FALSE(dewi.attempts.empty());
    EXPECT_TRUE(rina.attempts.empty()) << "Dewi's practice is not hers";
    EXPECT_GT(dewi.stories, 0);
    EXPECT_EQ(rina.stories, 0) << "Dewi's story is not hers";
    EXPECT_NE(rina.birthday, dewi.birthday);
    EXPECT_NE(rina.activity, dewi.activity) << "Dewi's browser activity is not hers";
    EXPECT_NE(rina.challenge, dewi.challenge) << "Dewi's streak and game points are not hers";
    for (const std::string &device : rina.devices)
        EXPECT_EQ(dewi.devices.count(device), 0U) << device << " is Dewi's device";
    EXPECT_FALSE(rina.devices.empty());
    EXPECT_FALSE(rina.drives.empty());
    EXPECT_LT(rina.drives.size(), dewi.drives.size());
    for (const std::string &trip : rina.drives)
        EXPECT_EQ(dewi.drives.count(trip), 0U) << trip << " is Dewi's trip";
    EXPECT_FALSE(rina.claims.empty());
    for (const std::string &claim : rina.claims)
        EXPECT_EQ(dewi.claims.count(claim), 0U) << claim << " is Dewi's claim";
    EXPECT_FALSE(rina.sports.empty());
    EXPECT_LT(rina.sports.size(), dewi.sports.size());
    for (const std::string &sport : rina.sports)
        EXPECT_EQ(dewi.sports.count(sport), 0U) << sport << " is Dewi's activity";
    EXPECT_FALSE(rina.routes.empty());
    for (const std::string &route : rina.routes)
        EXPECT_EQ(dewi.routes.count(route), 0U) << route << " is Dewi's favourite route";
    EXPECT_NE(rina.usage, dewi.usage) << "Dewi's screen time is not hers";
    EXPECT_EQ(rina.requests, dewi.requests) << "the company's requests are one";
    EXPECT_EQ(rina.trips, dewi.trips) << "the company's trips are one";
}

// A colleague's row on the usage overview is what their own page adds up, for each period the
// overview offers: the time, the active days and the average per active day, rows busiest first.
TEST_F(DemoWorldTest, AColleaguesUsageRowIsWhatTheirOwnPageAddsUp)
{
    for (const int days : {7, 30, 90}) {
        SCOPED_TRACE(days);
        const QString period = QString::number(days);
        const Json rows = listOf(u"/admin/analytics/overview"_s, "topUsers", {{u"days"_s, period}});
        ASSERT_FALSE(rows.empty());
        qint64 previous = std::numeric_limits<qint64>::max();
        for (const Json &row : rows) {
            const std::string sub = row.value("sub", "");
            SCOPED_TRACE(sub);
            const Json page =
                get(u"/admin/analytics/users/"_s +
                        QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(sub))),
                    {{u"days"_s, period}});
            const qint64 total = page.value("totalFgMs", qint64{-1});
            qint64 byDay = 0, byFeature = 0;
            int active = 0;
            for (const Json &day : page["days"]) {
                byDay += day.value("fgMs", qint64{0});
                active += day.value("fgMs", qint64{0}) > 0 ? 1 : 0;
            }
            for (const Json &feature : page["features"])
                byFeature += feature.value("fgMs", qint64{0});
            EXPECT_EQ(page.value("name", ""), row.value("name", ""));
            EXPECT_EQ(total, row.value("fgMs", qint64{-2}));
            EXPECT_EQ(active, row.value("days", -1));
            EXPECT_EQ(int(page["days"].size()), days);
            EXPECT_EQ(byDay, total);
            EXPECT_EQ(byFeature, total);
            EXPECT_EQ(page.value("avgDailyMs", qint64{-1}), active > 0 ? total / active : 0);
            EXPECT_LE(total, previous);
            previous = total;
        }
    }
}

// Each "Persetujuan" counts what its screen lists, for each account: the office hub's is the
// leave and administrative requests of its approvals tab and the weekly timesheets of the review
// screen, its two "Menunggu Anda" rows; the work tab's is the reimbursements waiting on their
// approvals tab, as the reimbursements' summary counts them, none of them the user's own.
TEST_F(DemoWorldTest, EveryApprovalsCountIsWhatItsScreenLists)
{
    const QString office = u"/center/api/v1/office/"_s;
    const QString claims = u"/center/api/v1/hris/reimbursements"_s;
    std::map<std::string, int> toReview;
    for (const auto &[token, refresh] :
         {std::pair{u"demo-access-token-1"_s, u"demo-refresh-token-1"_s},
          std::pair{u"demo-superadmin-token-1"_s, u"demo-superadmin-refresh-1"_s}}) {
        signIn(token, refresh);
        const std::string name = get(u"/me"_s)["user"].value("name", "");
        SCOPED_TRACE(name);
        const int requests = get(office + u"requests/meta"_s)["data"].value("pending_inbox", -1);
        const Json tab =
            get(office + u"requests"_s,
                {{u"scope"_s, u"approvals"_s}, {u"page"_s, u"1"_s}, {u"per_page"_s, u"50"_s}});
        EXPECT_EQ(requests, tab["meta"].value("total", -2));
        EXPECT_EQ(std::size_t(requests), tab["data"].size());
        const Json weeks = listOf(office + u"timesheet/approvals"_s, "data");
        const Json reviewed =
            listOf(office + u"timesheet/approvals"_s, "data", {{u"status"_s, u"submitted"_s}});
        EXPECT_EQ(weeks, reviewed) << "the hub counts other weeks than the review screen lists";
        for (const Json &w : weeks)
            EXPECT_NE(w.value("user_name", ""), name);

        const Json waiting = get(claims, {{u"status"_s, u"submitted"_s},
                                          {u"per_page"_s, u"20"_s},
                                          {u"sort_by"_s, u"created_at"_s},
                                          {u"sort_order"_s, u"asc"_s}});
        const int listed = int(waiting["data"].size());
        EXPECT_GT(listed, 0);
        EXPECT_EQ(waiting["meta"].value("total", -1), listed);
        EXPECT_EQ(get(claims + u"/summary"_s)["data"]["counts_by_status"].value("submitted", -1),
                  listed);
        const std::string me = get(u"/center/api/v1/hris/employees/me"_s)["data"].value("id", "");
        for (const Json &claim : waiting["data"])
            EXPECT_NE(claim.value("employee_id", ""), me) << claim.value("title", "");

        // A request waits for the supervisor the leave book names for its employee.
        std::map<std::string, std::string> supervisorIn;
        for (const Json &e : listOf(office + u"leave/employees"_s, "data"))
            supervisorIn[e.value("full_name", "")] = e.value("supervisor_name", "");
        const Json all =
            get(office + u"requests"_s, {{u"page"_s, u"1"_s}, {u"per_page"_s, u"50"_s}});
        EXPECT_FALSE(all["data"].empty());
        for (const Json &r : all["data"]) {
            const std::string employee = r.value("employee_name", "");
            if (r.value("current_level", 0) == 1 && !r.value("supervisor_name", "").empty() &&
                supervisorIn.count(employee)) {
                EXPECT_EQ(r.value("supervisor_name", ""), supervisorIn[employee])
                    << r.value("id", "") << " of " << employee;
            }
        }

        // The mileage claims to review are those waiting for her: as the superior the directory
        // names for their claimant, or as HR; every claim names its claimant's superior.
        std::map<std::string, std::string> leaderIn;
        for (const Json &p : listOf(u"/people"_s, "people"))
            leaderIn[p.value("sub", "")] =
                p.value("supervisor", Json::object()).value("id", std::string("-"));
        const std::string sub = get(u"/me"_s)["user"].value("sub", "");
        const Json review = listOf(u"/mobility/claims"_s, "claims", {{u"scope"_s, u"review"_s}});
        const Json overview = get(u"/mobility/overview"_s);
        EXPECT_EQ(overview.value("pendingApprovals", -1), int(review.size()));
        const bool hr = overview.value("isHr", false);
        for (const Json &c : review) {
            EXPECT_NE(c["user"].value("sub", ""), sub) << c.value("title", "");
            if (c.value("status", "") == "pending_leader") {
                EXPECT_EQ(c["approver"].value("sub", ""), sub) << c.value("title", "");
            } else {
                EXPECT_TRUE(hr && c.value("status", "") == "submitted") << c.value("title", "");
            }
        }
        Json claimsSeen = listOf(u"/mobility/claims"_s, "claims");
        claimsSeen.insert(claimsSeen.end(), review.begin(), review.end());
        for (const Json &c : claimsSeen) {
            if (c["approver"].is_object()) {
                EXPECT_EQ(c["approver"].value("sub", ""), leaderIn[c["user"].value("sub", "")])
                    << c.value("title", "") << " waits for another than its claimant's superior";
            }
        }
        toReview[name] = int(review.size());
    }
    EXPECT_EQ(toReview["Dewi Contoh"], 2) << "a colleague's claim for her as superior, one as HR";
    EXPECT_EQ(toReview["Rina Admin"], 0) << "no claim waits for the system administrator";
}

// A person's reminders and bills count on the work tab, the reminders it takes being the open
// ones due within three days: each account's take holds a household bill and a health reminder.
// No list of the company's work (the office agenda, the Center's cards, the work notifications of
// either bell) holds one of them.
TEST_F(DemoWorldTest, PersonalRemindersCountOnTheWorkTabAndNowhereAsCompanyWork)
{
    const QDateTime window =
        QDateTime::fromString(QString::fromStdString(velto::demo::demoNow()), Qt::ISODate)
            .addSecs(72 * 3600);
    for (const auto &[token, refresh] :
         {std::pair{u"demo-access-token-1"_s, u"demo-refresh-token-1"_s},
          std::pair{u"demo-superadmin-token-1"_s, u"demo-superadmin-refresh-1"_s}}) {
        signIn(token, refresh);
        SCOPED_TRACE(get(u"/me"_s)["user"].value("name", ""));
        std::set<std::string> titles, taken;
        for (const Json &r : listOf(u"/reminders"_s, "reminders")) {
            if (r.value("deleted", false))
                continue;
            titles.insert(r.value("title", ""));
            const QDateTime due =
                QDateTime::fromString(QString::fromStdString(r.value("due_at", "")), Qt::ISODate);
            if (r.value("done", false) || !due.isValid() || due >= window)
                continue;
            const std::string category = r.value("category", "");
            taken.insert(r.value("kind", "") == "bill" ? "bill" : category);
        }
        EXPECT_TRUE(taken.count("bill")) << "no household bill falls due within three days";
        EXPECT_TRUE(taken.count("Kesehatan")) << "no health reminder falls due within three days";

        std::vector<std::string> work;
        const Json agenda = get(u"/center/api/v1/office/tasks"_s)["data"];
        for (const Json &t : agenda["items"])
            work.push_back(t.value("title", ""));
        for (const Json &t : listOf(u"/center/api/v1/operational/my-tasks"_s, "data"))
            work.push_back(t.value("title", ""));
        const std::set<std::string> kinds = {"absensi", "approval", "letter", "task"};
        for (const Json &n : listOf(u"/notifications"_s, "notifications", {{u"limit"_s, u"50"_s}}))
            if (kinds.count(n.value("kind", "")))
                work.push_back(n.value("title", "") + " " + n.value("body", ""));
        for (const Json &n : listOf(u"/center/api/v1/notifications"_s, "data"))
            work.push_back(n.value("title", "") + " " + n.value("message", ""));
        for (const std::string &item : work)
            for (const std::string &title : titles)
                EXPECT_EQ(item.find(title), std::string::npos) << title << " counts as work";
    }
}

// The administered holidays of each year, this one and the next, are the holidays the calendar
// shows in it: on 31 December this year's list is not empty.
TEST_F(DemoWorldOnNewYearsEveTest, TheHolidayListHoldsThisYearAndTheNext)
{
    for (const int year : {2026, 2027}) {
        SCOPED_TRACE(year);
        std::multiset<std::pair<std::string, std::string>> administered, shown;
        for (const Json &h : listOf(u"/calendar/admin/holidays"_s, "holidays",
                                    {{u"year"_s, QString::number(year)}}))
            administered.insert({h.value("date", ""), h.value("name", "")});
        const QString y = QString::number(year);
        for (const Json &e : listOf(u"/calendar/events"_s, "events",
                                    {{u"from"_s, y + u"-01-01"_s}, {u"to"_s, y + u"-12-31"_s}})) {
            const std::string category = e.value("category", "");
            if (category == "libur" || category == "cuti_bersama" || category == "libur_perusahaan")
                shown.insert({e.value("date", ""), e.value("title", "")});
        }
        EXPECT_GE(administered.size(), 5U);
        EXPECT_EQ(administered, shown);
    }
}

// The ID card, the personal data and the CRM's "mine" are the signed-in person's: the super admin
// meets her own card and papers and none of Dewi's clients, while the company's clients stay
// everyone's.
TEST_F(DemoWorldTest, TheSuperAdminsCardPapersAndClientsAreHers)
{
    struct Own
    {
        Json me, card, papers;
        std::set<std::string> mine;
        std::size_t clients = 0;
    };
    const auto own = [this] {
        Own o{get(u"/me"_s)["user"], get(u"/idcard/me"_s)["card"], Json(), {}, 0};
        EXPECT_TRUE(post(u"/personal/me/consent"_s, {{"version", "2026.1"}}).value("ok", false));
        o.papers = get(u"/personal/me"_s);
        const QString clients = u"/center/api/v1/crm/clients"_s;
        for (const Json &c :
             listOf(clients, "data", {{u"mine"_s, u"true"_s}, {u"per_page"_s, u"100"_s}}))
            o.mine.insert(c.value("owner_name", ""));
        o.clients = get(clients, {{u"per_page"_s, u"100"_s}})["data"].size();
        return o;
    };
    const auto fieldOf = [](const Json &papers, const std::string &key) {
        for (const Json &section : papers["profile"]["sections"])
            for (const Json &f : section["fields"])
                if (f.value("key", "") == key)
                    return f.value("display", "");
        return std::string();
    };
    const Own dewi = own();
    signIn(u"demo-superadmin-token-1"_s, u"demo-superadmin-refresh-1"_s);
    const Own rina = own();

    for (const Own *o : {&dewi, &rina}) {
        SCOPED_TRACE(o->me.value("name", ""));
        EXPECT_EQ(o->card.value("name", ""), o->me.value("name", ""));
        EXPECT_EQ(o->card.value("code", ""), o->me.value("absensiId", ""));
        EXPECT_EQ(fieldOf(o->papers, "nama_lengkap"), o->me.value("name", ""));
    }
    EXPECT_NE(rina.card.value("code", ""), dewi.card.value("code", ""));
    // She has no photo yet: her card says so rather than showing another's.
    EXPECT_EQ(rina.card.value("missing", Json()), Json::array({"photo"}));
    EXPECT_FALSE(dewi.papers["documents"]["documents"].empty());
    EXPECT_TRUE(rina.papers["documents"]["documents"].empty()) << "Dewi's papers are not hers";
    EXPECT_EQ(dewi.mine, std::set<std::string>{"Dewi Contoh"});
    EXPECT_TRUE(rina.mine.empty()) << "Dewi's clients are not hers";
    EXPECT_EQ(rina.clients, dewi.clients);
}

// The projects dashboard's list and each project's dashboard are the Center's project: its lead
// members, the cards of its board outside the done column and those past their day; the
// projects differ from one another, and a week's hours are the dashboard's timesheet.
TEST_F(DemoWorldTest, TheProjectsDashboardIsEachProjectsBoard)
{
    const QString center = u"/center/api/v1/operational/projects/"_s;
    const std::string today = velto::demo::demoDay(0);
    std::set<std::string> seen;
    const Json items = get(u"/center/api/v1/insights/projects"_s)["data"]["items"];
    ASSERT_GE(items.size(), 3U);
    for (const Json &item : items) {
        const QString id = QString::fromStdString(item.value("id", ""));
        SCOPED_TRACE(id.toStdString());
        Json leads = Json::array();
        const Json project = get(center + id)["data"];
        for (const Json &m : project["members"])
            if (m.value("role_in_project", "") == "lead")
                leads.push_back(m.value("full_name", ""));
        EXPECT_EQ(item["leaders"], leads);
        std::set<std::string> done;
        const Json columns = get(center + id + u"/columns"_s)["data"];
        for (const Json &c : columns)
            if (c.value("column_type", "") == "done")
                done.insert(c.value("id", ""));
        int open = 0, overdue = 0;
        const Json tasks = get(center + id + u"/tasks"_s)["data"];
        for (const Json &t : tasks) {
            if (done.count(t.value("column_id", "")))
                continue;
            ++open;
            const Json due = t.value("due_date", Json());
            overdue += due.is_string() && due.get<std::string>().substr(0, 10) < today ? 1 : 0;
        }
        EXPECT_EQ(item.value("tasks_open", -1), open);
        EXPECT_EQ(item.value("tasks_overdue", -1), overdue);
        const Json dashboard =
            get(u"/center/api/v1/insights/projects/"_s + id + u"/dashboard"_s)["data"];
        EXPECT_EQ(dashboard["tasks"].value("open", -1), open);
        EXPECT_EQ(dashboard["tasks"].value("overdue", -1), overdue);
        EXPECT_EQ(dashboard["tasks"]["overdue_list"].size(), std::size_t(overdue));
        EXPECT_EQ(dashboard["timesheet"].value("minutes", -1) / 60, item.value("hours_week", -2));
        // A risk's owner is a person the user picker finds, by the id the risk carries.
        for (const Json &risk : dashboard["risks"]["items"]) {
            const std::string owner = risk.value("owner_name", "");
            if (owner.empty())
                continue;
            const Json found = get(u"/center/api/v1/letters/users"_s,
                                   {{u"search"_s, QString::fromStdString(owner)}})["data"];
            ASSERT_EQ(found.size(), 1U) << owner;
            EXPECT_EQ(risk.value("owner_id", ""), found[0].value("id", "")) << owner;
        }
        seen.insert(item["leaders"].dump() + "/" + std::to_string(open) + "/" +
                    std::to_string(item.value("hours_week", 0)));
    }
    EXPECT_EQ(seen.size(), items.size()) << "two projects look the same";
}

// Whoever the calendar has away on leave today is not in the chat today: not online, no message
// of today; someone working from home is no one on leave.
TEST_F(DemoWorldTest, WhoIsOnLeaveTodayIsNotWritingInChat)
{
    const std::string today = velto::demo::demoDay(0);
    const Json events = get(u"/calendar/events"_s, {{u"from"_s, QString::fromStdString(today)},
                                                    {u"to"_s, QString::fromStdString(today)}});
    std::set<std::string> away;
    for (const Json &e : events["events"]) {
        const std::string category = e.value("category", "");
        if (category != "cuti_tim")
            continue;
        const std::string title = e.value("title", "");
        away.insert(title.substr(title.find(' ') + 1));
        EXPECT_NE(title.rfind("WFH", 0), 0U) << title;
    }
    ASSERT_FALSE(away.empty()) << "the demo has someone on leave today";
    EXPECT_EQ(away.count("Ayu Lestari"), 0U) << "working from home is no leave";

    std::map<std::string, std::string> nameOf;
    for (const Json &u : listOf(u"/chat/api/users"_s, "users"))
        nameOf[u.value("id", "")] = u.value("name", "");
    const Json presence = get(u"/chat/api/presence"_s);
    for (const Json &id : presence["online"])
        EXPECT_EQ(away.count(nameOf[id.get<std::string>()]), 0U) << id << " is online on leave";
    for (const auto &[conversation, messages] : world->messages().items()) {
        for (const Json &m : messages) {
            if (m.value("createdAt", "").substr(0, 10) == today) {
                EXPECT_EQ(away.count(nameOf[m.value("senderId", "")]), 0U)
                    << m.value("senderId", "") << " writes in " << conversation << " on leave";
            }
        }
    }
}

TEST_F(DemoWorldTest, TheHrSummaryCountsTheTeamsDayAndTheRequests)
{
    const Json summary = get(u"/org/hr-summary"_s);
    EXPECT_EQ(summary["attendance"]["total"], get(u"/absensi/manage"_s)["counts"]);
    const Json leave = summary["leave"];
    ASSERT_TRUE(leave.is_object());
    // The demo's pending requests wait at one of the two stages.
    const int queued =
        leave["queue"].value("awaitingSupervisor", -1) + leave["queue"].value("awaitingHR", -1);
    EXPECT_GE(queued, 1);
    EXPECT_TRUE(leave["today"].contains("awayOrRemote"));
    EXPECT_TRUE(leave["kinds"].is_array());
}

TEST_F(DemoWorldTest, DatesAreCountedFromToday)
{
    // This week's tasks: the agenda's counts are the open tasks due today and before.
    const Json agenda = get(u"/center/api/v1/office/tasks"_s)["data"];
    int today = 0, overdue = 0;
    for (const Json &task : agenda["items"]) {
        if (task.value("status", "") != "open" || !task["due_date"].is_string())
            continue;
        const std::string due = task["due_date"];
        today += due == velto::demo::demoDay(0) ? 1 : 0;
        overdue += due < velto::demo::demoDay(0) ? 1 : 0;
        EXPECT_EQ(task.value("overdue", false), due < velto::demo::demoDay(0));
    }
    EXPECT_GT(today, 0);
    EXPECT_EQ(agenda["counts"].value("today", -1), today);
    EXPECT_EQ(agenda["counts"].value("overdue", -1), overdue);
    // Nothing in the notification centre or the chat list is stamped after now.
    const std::string now = velto::demo::demoNow();
    for (const Json &n : listOf(u"/notifications"_s, "notifications", {{u"limit"_s, u"50"_s}}))
        EXPECT_LE(n.value("created_at", "").substr(0, 19), now.substr(0, 19)) << n.dump();
    // The chat list stands newest first.
    std::string before = "9999";
    for (const Json &c : listOf(u"/chat/api/conversations"_s, "conversations")) {
        if (c.contains("lastMessageAt") && c["lastMessageAt"].is_string()) {
            const std::string at = c["lastMessageAt"];
            EXPECT_LE(at.substr(0, 19), now.substr(0, 19));
            EXPECT_LE(at, before) << c.value("id", "");
            before = at;
        }
    }
}

TEST_F(DemoWorldTest, EveryScreenNamesThePeopleOfOneCast)
{
    // The employee list is the cast: every person another screen names is in it, with the same
    // title where that screen gives one.
    std::map<std::string, Json> cast;
    for (const Json &p : listOf(u"/people"_s, "people"))
        cast[p.value("name", "")] = p;
    const auto expectInCast = [&](const std::string &name, const std::string &title,
                                  const char *where) {
        SCOPED_TRACE(where);
        const auto it = cast.find(name);
        ASSERT_NE(it, cast.end()) << name;
        if (!title.empty()) {
            EXPECT_EQ(it->second.value("position", ""), title) << name;
        }
    };
    const Json me = get(u"/me"_s)["user"];
    const std::string user = me.value("name", "");
    expectInCast(user, me.value("position", ""), "the account");
    EXPECT_EQ(cast[user].value("department", ""), me.value("department", ""));
    const Json chatMe = get(u"/chat/api/me"_s)["user"];
    for (const char *field : {"name", "email", "phone", "position", "department"})
        EXPECT_EQ(chatMe.value(field, ""), me.value(field, "")) << field;

    // The attendance: the user's own day and the admin's header, team, reviews and report.
    const Json status = get(u"/absensi/status"_s);
    EXPECT_EQ(status["pegawai"].value("nama", ""), user);
    EXPECT_EQ(status["pegawai"].value("jabatan", ""), me.value("position", ""));
    EXPECT_EQ(status["pegawai"].value("proyek", ""), cast[user].value("location", ""));
    EXPECT_EQ(get(u"/absensi/manage/meta"_s)["actor"].value("nama", ""), user);
    const Json today = get(u"/absensi/manage"_s);
    EXPECT_EQ(today["actor"].value("nama", ""), user);
    for (const Json &row : today["team"])
        expectInCast(row.value("nama_kary", ""), row.value("nama_jabatan", ""), "today's team");
    for (const Json &row : listOf(u"/absensi/manage/exceptions"_s, "items"))
        expectInCast(row.value("nama_kary", ""), "", "the reviews");
    for (const Json &row : listOf(u"/absensi/manage/report"_s, "items"))
        expectInCast(row.value("nama_kary", ""), "", "the report");

    // The requests waiting for the user, and the leave console's employees.
    const Json waiting =
        get(u"/center/api/v1/office/requests"_s,
            {{u"scope"_s, u"approvals"_s}, {u"page"_s, u"1"_s}, {u"per_page"_s, u"20"_s}});
    for (const Json &request : waiting["data"])
        expectInCast(request.value("employee_name", ""), request.value("position", ""),
                     "the approvals");
    for (const Json &e : listOf(u"/center/api/v1/office/leave/employees"_s, "data"))
        expectInCast(e.value("full_name", ""), e.value("position", ""), "the leave console");

    // The work anniversaries Home celebrates are the years since each person joined.
    const auto expectJoined = [&](const Json &person, int years, const QDate &day) {
        const std::string name = person.value("name", "");
        expectInCast(name, "", "the celebrations");
        const QDate joined = QDate::fromString(
            QString::fromStdString(cast[name].value("joinedAt", "")), Qt::ISODate);
        // A day of 29 February falls on the 28th in a year without one.
        EXPECT_LE(std::abs(joined.addYears(years).daysTo(day)), 1) << name;
        EXPECT_EQ(joined.year() + years, day.year()) << name;
    };
    const Json celebrations = get(u"/engage/celebrations"_s);
    for (const Json &a : celebrations["today"]["anniversaries"])
        expectJoined(a["person"], a.value("years", 0), velto::demo::demoToday());
    for (const Json &u : celebrations["upcoming"])
        if (u.value("kind", "") == "anniversary")
            expectJoined(
                u["person"], u.value("years", 0),
                QDate::fromString(QString::fromStdString(u.value("date", "")), Qt::ISODate));
}

TEST_F(DemoWorldTest, TheCenterAreasNameThePeopleOfTheSameCast)
{
    std::map<std::string, std::string> cast;
    for (const Json &p : listOf(u"/people"_s, "people"))
        cast[p.value("name", "")] = p.value("position", "");

    // Every colleague a Center answer names, wherever it sits, is in the employee list; a title
    // given beside the name is the list's.
    int named = 0;
    std::function<void(const Json &, const std::string &)> walk = [&](const Json &node,
                                                                      const std::string &where) {
        if (node.is_array()) {
            for (const Json &item : node)
                walk(item, where);
            return;
        }
        if (!node.is_object())
            return;
        for (const auto &[key, value] : node.items()) {
            static const std::set<std::string> kNames = {
                "full_name",   "signer_name",    "pic_name",         "assigned_to_name",
                "sender_name", "recipient_name", "driver_name",      "created_by_name",
                "head_name",   "employee_name",  "assignee_name",    "from_user_name",
                "actor_name",  "to_user_name",   "pic_employee_name"};
            if (kNames.count(key) && value.is_string() && !value.get<std::string>().empty()) {
                const std::string name = value;
                ++named;
                const auto it = cast.find(name);
                ASSERT_NE(it, cast.end()) << name << " in " << where << " (" << key << ")";
                for (const char *title : {"position", "role_label"})
                    if (node.contains(title) && node[title].is_string() &&
                        !node[title].get<std::string>().empty()) {
                        EXPECT_EQ(node[title].get<std::string>(), it->second)
                            << name << " in " << where;
                    }
            }
            walk(value, where);
        }
    };
    const auto look = [&](const QString &path) { walk(get(path), path.toStdString()); };

    for (const QString &path :
         {u"/center/api/v1/letters/users"_s, u"/center/api/v1/letters/inbox/dispositions"_s,
          u"/center/api/v1/assets"_s, u"/center/api/v1/assets/delivery-orders"_s,
          u"/center/api/v1/crm/activities"_s, u"/center/api/v1/marketing/leads"_s,
          u"/center/api/v1/marketing/campaigns"_s, u"/center/api/v1/hris/departments"_s,
          u"/center/api/v1/hris/overview"_s, u"/center/api/v1/operational/overview"_s})
        look(path);
    // Each letter's signers, and each asset's history of hands.
    for (const Json &letter : listOf(u"/center/api/v1/letters"_s, "data"))
        look(u"/center/api/v1/letters/"_s + QString::fromStdString(letter.value("id", "")));
    QFile seed(kWorldDataDir + u"/center_assets.json"_s);
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const Json assets = Json::parse(seed.readAll().toStdString());
    for (const Json &asset : assets["assets"])
        look(u"/center/api/v1/assets/"_s + QString::fromStdString(asset.value("id", "")) +
             u"/events"_s);
    EXPECT_GT(named, 40);

    // The mail waiting for a reply, and the project group's members.
    for (const Json &mail : listOf(u"/mail/inbox"_s, "messages")) {
        const std::string from = mail["from"].value("name", "");
        EXPECT_TRUE(cast.count(from)) << from;
    }
    for (const Json &member : listOf(u"/chat/api/conversations/g_proyek/profile"_s, "members")) {
        const std::string name = member.value("name", "");
        ASSERT_TRUE(cast.count(name)) << name;
        EXPECT_EQ(member.value("position", ""), cast[name]) << name;
    }

    // The projects' people: who may join one, and each project's members and cards.
    look(u"/center/api/v1/operational/projects/available-users"_s);
    for (const Json &project :
         listOf(u"/center/api/v1/operational/projects"_s, "data", {{u"per_page"_s, u"100"_s}})) {
        const QString base = u"/center/api/v1/operational/projects/"_s +
                             QString::fromStdString(project.value("id", ""));
        look(base);
        look(base + u"/tasks"_s);
    }
}

TEST_F(DemoWorldTest, TheHrBookIsTheCast)
{
    // Two people may share a name: each HR record is the person of its number. Those who have
    // left are the directory's only: the book holds the staff.
    std::map<std::string, Json> cast, byCode;
    for (const Json &p : listOf(u"/people"_s, "people")) {
        cast[p.value("name", "")] = p;
        if (p.value("employmentStatus", "") != "off")
            byCode[p.value("code", "")] = p;
    }
    // The HR record keeps the type of employment where the list keeps the job.
    const std::map<std::string, std::string> types = {{"internal", "Full Time"},
                                                      {"projek", "Project Based"},
                                                      {"magang", "Internship"},
                                                      {"kontrak", "Outsourcing"}};
    const auto statusOf = [](const Json &p) -> std::string {
        return p.value("employmentStatus", "") == "probation" ? "probation" : "active";
    };
    const Json book =
        get(u"/center/api/v1/hris/employees"_s, {{u"page"_s, u"1"_s}, {u"per_page"_s, u"100"_s}});
    std::map<std::string, std::string> idOf;
    std::map<std::string, Json> personOf;
    for (const Json &e : book["data"]) {
        const std::string name = e.value("full_name", "");
        SCOPED_TRACE(name);
        idOf.emplace(name, e.value("id", ""));
        const auto it = byCode.find(e.value("employee_number", ""));
        ASSERT_NE(it, byCode.end());
        const Json &p = it->second;
        personOf[e.value("id", "")] = p;
        EXPECT_EQ(p.value("name", ""), name);
        EXPECT_EQ(e.value("department", ""), p.value("department", ""));
        EXPECT_EQ(e.value("position", ""), types.at(p.value("employmentType", "")));
        EXPECT_EQ(e.value("employment_status", ""), statusOf(p));
        if (!p.value("email", "").empty()) {
            EXPECT_EQ(e.value("email", ""), p.value("email", ""));
        }
        if (!p.value("phone", "").empty()) {
            EXPECT_EQ(e.value("phone", ""), p.value("phone", ""));
        }
        // A year alone stands for a day of that year.
        EXPECT_EQ(e.value("date_joined", "").substr(0, p.value("joinedAt", "").size()),
                  p.value("joinedAt", ""));
    }
    EXPECT_EQ(book["data"].size(), byCode.size());
    EXPECT_EQ(book["meta"].value("total", -1), int(book["data"].size()));
    EXPECT_EQ(get(u"/center/api/v1/hris/employees/me"_s)["data"].value("full_name", ""),
              get(u"/me"_s)["user"].value("name", ""));

    // The pickers' lookup names each person with the list's job and department.
    for (const Json &row : listOf(u"/center/api/v1/hris/employees/lookup"_s, "data",
                                  {{u"q"_s, u""_s}, {u"status"_s, u"all"_s}})) {
        const std::string name = row.value("full_name", "");
        ASSERT_TRUE(personOf.count(row.value("id", ""))) << name;
        const Json &p = personOf[row.value("id", "")];
        EXPECT_EQ(p.value("name", ""), name);
        EXPECT_EQ(row.value("position", ""), p.value("position", "")) << name;
        EXPECT_EQ(row.value("department", ""), p.value("department", "")) << name;
    }

    // The departments are the list's, each headed by the list's head.
    std::set<std::string> departments;
    for (const auto &[name, p] : cast)
        if (!p.value("department", "").empty())
            departments.insert(p.value("department", ""));
    std::set<std::string> shown;
    for (const Json &d : listOf(u"/center/api/v1/hris/departments"_s, "data")) {
        const std::string name = d.value("name", "");
        shown.insert(name);
        const std::string head = d.value("head_name", "");
        SCOPED_TRACE(name);
        ASSERT_TRUE(cast.count(head)) << head;
        EXPECT_TRUE(cast[head].value("isHead", false));
        EXPECT_EQ(cast[head].value("department", ""), name);
        EXPECT_EQ(d.value("head_id", ""), idOf[head]);
    }
    EXPECT_EQ(shown, departments);

    // The overview counts the same book and claims.
    const Json overview = get(u"/center/api/v1/hris/overview"_s)["data"];
    int employed = 0;
    for (const Json &e : book["data"])
        employed += e.value("employment_status", "") == "active" ||
                            e.value("employment_status", "") == "probation"
                        ? 1
                        : 0;
    EXPECT_EQ(overview.value("total_employees", -1), employed);
    const Json waiting = get(u"/center/api/v1/hris/reimbursements"_s,
                             {{u"status"_s, u"submitted"_s}, {u"per_page"_s, u"50"_s}});
    EXPECT_EQ(overview.value("pending_reimbursements", -1), waiting["meta"].value("total", -2));
    for (const Json &claim : overview["recent_reimbursements"]) {
        const Json shownClaim = get(u"/center/api/v1/hris/reimbursements/"_s +
                                    QString::fromStdString(claim.value("id", "")))["data"];
        EXPECT_EQ(shownClaim.value("employee_name", ""), claim.value("employee_name", ""));
    }
    // Nobody approves a claim of their own: the user's claims do not wait for her.
    const std::string me = get(u"/center/api/v1/hris/employees/me"_s)["data"].value("id", "");
    for (const Json &claim : waiting["data"])
        EXPECT_NE(claim.value("employee_id", ""), me) << claim.value("title", "");
}

TEST_F(DemoWorldTest, TheUsersCardsAndTheDashboardAreTheBoards)
{
    // Every card of the user's list is on its project's board, in the column it names.
    std::map<std::string, Json> cards;
    std::map<std::string, std::string> columns;
    int active = 0, overdue = 0;
    for (const Json &project :
         listOf(u"/center/api/v1/operational/projects"_s, "data", {{u"per_page"_s, u"100"_s}})) {
        const QString id = QString::fromStdString(project.value("id", ""));
        const QString base = u"/center/api/v1/operational/projects/"_s + id;
        std::map<std::string, bool> done;
        for (const Json &column : listOf(base + u"/columns"_s, "data")) {
            columns[column.value("id", "")] = column.value("name", "");
            done[column.value("id", "")] = column.value("column_type", "") == "done";
        }
        for (const Json &task : listOf(base + u"/tasks"_s, "data")) {
            cards[task.value("id", "")] = task;
            if (done[task.value("column_id", "")])
                continue;
            ++active;
            const std::string due = task["due_date"].is_string() ? task["due_date"] : "";
            overdue += !due.empty() && due.substr(0, 10) < velto::demo::demoDay(0) ? 1 : 0;
        }
    }
    const Json mine = get(u"/center/api/v1/operational/my-tasks"_s);
    ASSERT_FALSE(mine["data"].empty());
    for (const Json &card : mine["data"]) {
        const auto it = cards.find(card.value("id", ""));
        ASSERT_NE(it, cards.end()) << card.value("title", "");
        EXPECT_EQ(card.value("title", ""), it->second.value("title", ""));
        EXPECT_EQ(card.value("column_name", ""), columns[it->second.value("column_id", "")]);
        EXPECT_EQ(it->second.value("assignee_id", ""), "101");
    }
    const Json overview = get(u"/center/api/v1/operational/overview"_s)["data"];
    EXPECT_EQ(overview.value("active_tasks", -1), active);
    EXPECT_EQ(overview.value("overdue_tasks", -1), overdue);
    for (const Json &task : overview["recent_tasks"]) {
        bool found = false;
        for (const auto &[id, card] : cards)
            found = found || (card.value("title", "") == task.value("title", "") &&
                              card.value("project_id", "") == task.value("project_id", ""));
        EXPECT_TRUE(found) << task.value("title", "");
    }
}

TEST_F(DemoWorldTest, DecidingAClaimSettlesItsNoticeOnTheCentersBell)
{
    const auto unread = [&] {
        return get(u"/center/api/v1/notifications/unread-count"_s)["data"].value("unread_count",
                                                                                 -1);
    };
    const auto notice = [&](const std::string &claim) {
        for (const Json &n : listOf(u"/center/api/v1/notifications"_s, "data"))
            if (n.value("reference_type", "") == "reimbursement" &&
                n.value("reference_id", "") == claim)
                return n;
        return Json();
    };
    // Each notice about a claim names one that opens.
    std::string claim;
    for (const Json &n : listOf(u"/center/api/v1/notifications"_s, "data"))
        if (n.value("reference_type", "") == "reimbursement" && !n.value("is_read", true))
            claim = n.value("reference_id", "");
    ASSERT_FALSE(claim.empty());
    const QString path = u"/center/api/v1/hris/reimbursements/"_s + QString::fromStdString(claim);
    EXPECT_EQ(get(path)["data"].value("status", ""), "submitted");
    const int before = unread();
    int listed = 0;
    for (const Json &n :
         listOf(u"/center/api/v1/notifications"_s, "data", {{u"read"_s, u"false"_s}}))
        listed += n.value("is_read", true) ? 0 : 1;
    EXPECT_EQ(listed, before);

    await(client->patch(path + u"/review"_s, {{"decision", "approved"}, {"notes", ""}}));
    EXPECT_EQ(get(path)["data"].value("status", ""), "approved");
    EXPECT_TRUE(notice(claim).value("is_read", false));
    EXPECT_EQ(unread(), before - 1);
    for (const Json &n :
         listOf(u"/center/api/v1/notifications"_s, "data", {{u"read"_s, u"false"_s}}))
        EXPECT_NE(n.value("reference_id", ""), claim);
}

TEST_F(DemoWorldTest, TheLivePlaceIsStampedByTheDemosClock)
{
    const std::string now = velto::demo::demoNow();
    const Json &group = world->messages()["g_proyek"];
    // The group's history stays in the order it was written.
    for (std::size_t i = 1; i < group.size(); ++i)
        EXPECT_LE(group[i - 1].value("createdAt", ""), group[i].value("createdAt", "")) << i;
    for (const Json &m : group) {
        if (!m.contains("metadata") || !m["metadata"].contains("live"))
            continue;
        const Json &live = m["metadata"]["live"];
        const QDateTime at =
            QDateTime::fromString(QString::fromStdString(m.value("createdAt", "")), Qt::ISODate);
        const QDateTime updated =
            QDateTime::fromString(QString::fromStdString(live.value("updatedAt", "")), Qt::ISODate);
        const QDateTime until =
            QDateTime::fromString(QString::fromStdString(live.value("until", "")), Qt::ISODate);
        EXPECT_LE(at, updated);
        EXPECT_LE(at.secsTo(updated), 5 * 60);
        EXPECT_GT(until, updated);
        EXPECT_LE(m.value("createdAt", "").substr(0, 19), now.substr(0, 19));
        return;
    }
    FAIL() << "no live place in the project group";
}

TEST_F(DemoWorldTest, RemindersAndNotesKeepWhatTheUserSavesAndDeletes)
{
    for (const auto &[path, list, item] : {std::tuple{u"/reminders"_s, "reminders", "reminder"},
                                           std::tuple{u"/notes"_s, "notes", "note"}}) {
        SCOPED_TRACE(list);
        const auto ids = [&](const QList<std::pair<QString, QString>> &query) {
            std::vector<std::string> found;
            for (const Json &record : listOf(path, list, query))
                found.push_back(record.value("id", "") +
                                (record.value("deleted", false) ? "-" : ""));
            return found;
        };
        const std::string since = get(path).value("serverTime", "");
        ASSERT_FALSE(since.empty());
        const Json saved =
            await(client->put(path + u"/demo-baru"_s, Json{{"id", "demo-baru"},
                                                           {"title", "Bayar listrik"},
                                                           {"updated_at", velto::demo::demoNow()},
                                                           {"deleted", false}}));
        EXPECT_EQ(saved[item].value("title", ""), "Bayar listrik");
        const auto full = ids({});
        EXPECT_NE(std::find(full.begin(), full.end(), "demo-baru"), full.end());
        EXPECT_EQ(ids({{u"since"_s, QString::fromStdString(since)}}),
                  std::vector<std::string>{"demo-baru"});

        // A deletion leaves the full list and reaches a sync since then as deleted.
        QUrlQuery at;
        at.addQueryItem(u"at"_s, QString::fromStdString(velto::demo::demoNow()));
        await(client->del(path + u"/demo-baru"_s, at));
        const auto after = ids({});
        EXPECT_EQ(std::find(after.begin(), after.end(), "demo-baru"), after.end());
        EXPECT_EQ(ids({{u"since"_s, QString::fromStdString(since)}}),
                  std::vector<std::string>{"demo-baru-"});
        EXPECT_THROW(await(client->del(path + u"/nirgends"_s)), std::exception);
    }
}

// The live stream's events, read until the first of that name.
velto::core::SseEvent nextEvent(velto::core::StreamResponse &stream, velto::core::SseParser &parser,
                                const QString &name)
{
    for (;;) {
        const QByteArray piece = await(stream.read());
        if (piece.isEmpty())
            return {};
        for (const auto &event : parser.feed(piece))
            if (event.event == name)
                return event;
    }
}

TEST_F(DemoWorldTest, TheLiveStreamCountsAsTheBellAndPushesWhatArrives)
{
    // The count the stream opens with is the bell's.
    velto::core::ApiStreamOptions options;
    options.method = "GET";
    auto stream = await(client->stream(u"/notifications/stream"_s, options));
    velto::core::SseParser parser;
    const Json hello = nextEvent(*stream, parser, u"hello"_s).json();
    EXPECT_EQ(hello.value("unread", -1), get(u"/notifications/unread-count"_s).value("unread", -2));

    // A notification the world gains while the program listens arrives as a push, once.
    world->notifications.insert(world->notifications.begin(),
                                Json{{"id", "n-live-1"},
                                     {"kind", "task"},
                                     {"title", "Tugas baru dari Budi Santoso"},
                                     {"body", "Cek stok gudang"},
                                     {"created_at", velto::demo::demoNow()},
                                     {"read", false},
                                     {"data", {{"route", "/office/tasks"}}}});
    const Json push = nextEvent(*stream, parser, u"push"_s).json();
    EXPECT_EQ(push.value("type", ""), "task");
    EXPECT_EQ(push.value("title", ""), "Tugas baru dari Budi Santoso");
    EXPECT_EQ(push.value("route", ""), "/office/tasks");
    EXPECT_EQ(get(u"/notifications/unread-count"_s).value("unread", -1),
              hello.value("unread", 0) + 1);

    // A chat notification is pushed as the conversation's newest message, named as the chat
    // list names it.
    const auto chatPush = [&](const std::string &conversation) {
        for (const Json &n : world->notifications)
            if (n.value("kind", "") == "chat" &&
                n["data"].value("conversationId", "") == conversation)
                return velto::demo::demoPushOf(*world, n);
        return Json();
    };
    const Json direct = chatPush("k_ayu");
    EXPECT_EQ(direct.value("type", ""), "chat");
    EXPECT_EQ(direct.value("conversationName", ""), "Ayu Lestari");
    EXPECT_EQ(direct.value("senderName", ""), "Ayu Lestari");
    EXPECT_FALSE(direct.value("isGroup", true));
    const Json group = chatPush("g_proyek");
    EXPECT_EQ(group.value("conversationName", ""), "Tim Proyek Gudang");
    EXPECT_TRUE(group.value("isGroup", false));
    EXPECT_FALSE(group.value("body", "").empty());

    // The screen walk's location is pushed as a notification that opens it, and the centre
    // gains nothing; what is no in-app location is refused.
    const int unread = get(u"/notifications/unread-count"_s).value("unread", -1);
    await(client->post(u"/demo/walk/open"_s,
                       Json{{"route", "/calendar/holidays"}, {"title", "Layar 1"}}));
    const Json walk = nextEvent(*stream, parser, u"push"_s).json();
    EXPECT_EQ(walk.value("title", ""), "Layar 1");
    EXPECT_EQ(walk.value("route", ""), "/calendar/holidays");
    EXPECT_EQ(get(u"/notifications/unread-count"_s).value("unread", -2), unread);
    EXPECT_THROW(await(client->post(u"/demo/walk/open"_s, Json{{"route", "https://x.test/"}})),
                 std::exception);
}

TEST(DemoDatesTest, TokensBecomeDaysFromToday)
{
    using velto::demo::demoToday;
    using velto::demo::resolveDemoDates;
    const QString today = demoToday().toString(Qt::ISODate);
    const QString tomorrow = demoToday().addDays(1).toString(Qt::ISODate);
    const QString lastWeek = demoToday().addDays(-7).toString(Qt::ISODate);
    const struct
    {
        QByteArray in;
        QString out;
    } cases[] = {
        {"\"$D{0}\"", u"\"%1\""_s.arg(today)},
        {"\"$D{+1}\"", u"\"%1\""_s.arg(tomorrow)},
        {"{\"a\": \"$D{-7}T01:30:00Z\"}", u"{\"a\": \"%1T01:30:00Z\"}"_s.arg(lastWeek)},
        {"\"dari $D{-7} sampai $D{+1}\"", u"\"dari %1 sampai %2\""_s.arg(lastWeek, tomorrow)},
        {"\"tanpa tanggal\"", u"\"tanpa tanggal\""_s},
        {"\"$Y{-5,0}\"", u"\"%1\""_s.arg(demoToday().addYears(-5).toString(Qt::ISODate))},
        {"\"$Y{-3,4}\"",
         u"\"%1\""_s.arg(demoToday().addDays(4).addYears(-3).toString(Qt::ISODate))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QString::fromUtf8(resolveDemoDates(c.in)), c.out) << c.in.constData();
    // "Around now": a meeting twenty minutes ahead starts within the next twenty minutes.
    const QDateTime soon =
        QDateTime::fromString(QString::fromUtf8(resolveDemoDates("$N{+20}")), Qt::ISODate);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_GT(soon, now.addSecs(14 * 60));
    EXPECT_LE(soon, now.addSecs(20 * 60));
    // A time of today that still lies ahead is moved back before now.
    const QString late = QString::fromUtf8(resolveDemoDates("$D{0}T23:59:59Z"));
    EXPECT_LE(QDateTime::fromString(late, Qt::ISODate), QDateTime::currentDateTimeUtc());
}

} // namespace
