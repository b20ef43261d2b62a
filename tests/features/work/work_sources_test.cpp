/*
 * Checks how the Work tab gathers what waits for the user and how that reaches Home's total and
 * the navigation badge. The first tests cover the pure helpers: urgency by calendar day, finding a
 * list in a JSON answer, mapping its rows and picking a text field. The fixture tests then load
 * sources by key against a fake back-end with a fixed clock and zone, and compare the resulting
 * items. The later ones drive the refresh, the tab and the announcement signal together and check
 * that their counts agree. Stores, badges, mail availability and the source registry are
 * process-wide singletons, so tests set them to a known state first and detach the API client
 * afterwards.
 */
#include "core/api/api_exception.h"
#include "core/auth/me.h"
#include "core/offline_collection.h"
#include "features/home/announcements/announcements_api.h"
#include "features/home/home_screen_state.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminder.h"
#include "features/reminders/reminders_store.h"
#include "features/work/work_mail.h"
#include "features/work/work_screen_state.h"
#include "features/work/work_source.h"
#include "features/work/work_sources.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/zone_guard.h"
#include "widgets/nav_state.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::Me;
using velto::core::NavBadges;
using velto::home::announcements::AnnouncementsEvents;
using velto::test::await;
using velto::test::Responder;
using velto::test::ZoneGuard;
using velto::work::MailAvailability;
using velto::work::MailInbox;
using velto::work::pickList;
using velto::work::Urgency;
using velto::work::urgencyFor;
using velto::work::WorkItem;
using velto::work::WorkItems;
using velto::work::WorkScreenState;
using velto::work::WorkSource;
using velto::work::WorkSources;
using velto::work::workStr;

namespace {

// Moves the test clock forward to a local time.
void moveTo(velto::test::ManualClock &clock, const QDateTime &local)
{
    // The step is the distance between two instants, so a target built as local time depends on
    // the zone in force. Set the ZoneGuard before calling this, or the clock lands hours off.
    clock.advance(std::chrono::milliseconds(clock.now().msecsTo(local)));
}

TEST(WorkUrgency, CalendarDaysAcrossSummerTime)
{
    // Clocks go forward in the night after this Saturday: "tomorrow" is a 23-hour day.
    const ZoneGuard zone("Europe/Berlin");
    velto::test::ScopedManualClock manual;
    // 10:00 gives the day a past and a future part, so one calendar day can hold both an overdue
    // item and one still due today.
    moveTo(manual.clock, QDateTime(QDate(2026, 3, 28), QTime(10, 0)));
    const QDate today(2026, 3, 28);
    // The limits are midnights, not multiples of 24 hours. From the start of 28 March to the start
    // of 1 April is 95 hours here, which divided by 24 gives 3 whole days and would wrongly make
    // that case Soon; by calendar it is 4 days, so Later. A time already past is Overdue even on
    // the same day, and no due time at all is Later.
    const std::vector<std::pair<std::optional<QDateTime>, Urgency>> cases = {
        {QDateTime(today, QTime(9, 59)), Urgency::Overdue},
        {QDateTime(today, QTime(23, 59)), Urgency::Today},
        {QDateTime(today.addDays(1), QTime(0, 0)), Urgency::Soon},
        {QDateTime(today.addDays(3), QTime(23, 59)), Urgency::Soon},
        {QDateTime(today.addDays(4), QTime(0, 0)), Urgency::Later},
        {std::nullopt, Urgency::Later},
    };
    for (const auto &[due, expected] : cases)
        EXPECT_EQ(urgencyFor(due), expected) << (due ? due->toString().toStdString() : "none");
}

TEST(WorkPickList, FirstNonEmptyListWins)
{
    // An empty list does not end the search: data.items is found but holds nothing, so the rows
    // beside it are used.
    EXPECT_EQ(pickList(Json::parse(R"({"data": {"items": []}, "rows": [{"id": 1}]})")),
              std::vector<Json>{Json::parse(R"({"id": 1})")});
    // Elements that are not objects are dropped, so of these five entries the two records remain
    // and callers can read fields without checking the type first.
    EXPECT_EQ(pickList(Json::parse(R"([{"id": 1}, 2, "x", null, {"id": 3}])")).size(), 2u);
    EXPECT_EQ(pickList(Json::parse(R"({"data": {"letters": [{"id": 5}]}})")).size(), 1u);
    // A bare number, a string, null and an object whose list sits under an unknown key give an
    // empty list instead of an exception.
    for (const char *other : {"4", "\"teks\"", "null", R"({"other": [{"id": 1}]})"})
        EXPECT_TRUE(pickList(Json::parse(other)).empty()) << other;
}

// No answer means the source does not apply; an answer without the list is a source with
// nothing in it, and the map may leave records out.
TEST(WorkItemsOf, NoAnswerIsNoneAndAMissingListIsEmpty)
{
    // The map decides per record: returning nothing leaves that row out without failing the rest.
    // The contains check must come first, because reading a missing key from a const Json is
    // undefined.
    const velto::work::WorkItemMap titled = [](const Json &row) -> std::optional<WorkItem> {
        if (!row.contains("t"))
            return std::nullopt;
        WorkItem item;
        item.title = QString::fromStdString(row["t"].get<std::string>());
        return item;
    };
    // None has to stay distinct from an empty list, since the first hides the source and the
    // second shows that there is nothing to do.
    EXPECT_FALSE(velto::work::workItemsOf(std::nullopt, "list", titled).has_value());
    struct Case
    {
        const char *answer;
        // With a key, the list must be an array directly under that name. With a null key it is
        // searched for in the usual places, such as data.
        const char *key;
        QStringList titles;
    };
    // The first case drops the number and the row without "t" and keeps the order of the others.
    // The next three do hold a record, but not as an array under "list", so they give an empty
    // result and not a guess from elsewhere in the answer.
    const Case cases[] = {
        {R"({"list": [{"t": "a"}, 3, {"x": 1}, {"t": "b"}]})", "list", {u"a"_s, u"b"_s}},
        {R"({"list": {"data": [{"t": "a"}]}})", "list", {}},
        {R"({"other": [{"t": "a"}]})", "list", {}},
        {R"([{"t": "a"}])", "list", {}},
        {R"({"data": [{"t": "a"}]})", nullptr, {u"a"_s}},
    };
    for (const Case &c : cases) {
        const auto items = velto::work::workItemsOf(Json::parse(c.answer), c.key, titled);
        // This has to be an ASSERT, because the loop below dereferences the result.
        ASSERT_TRUE(items.has_value()) << c.answer;
        QStringList titles;
        for (const WorkItem &item : *items)
            titles.append(item.title);
        EXPECT_EQ(titles, c.titles) << c.answer;
    }
}

TEST(WorkStr, SkipsBlankAndKeepsFullText)
{
    const Json row = Json::parse(R"({"a": "  ", "b": null, "c": " Nama ", "n": 12})");
    // Keys are tried in order. "a" is blank and "b" is null, so "c" wins, and its surrounding
    // spaces are kept: trimming is used to judge a value, not to change it.
    EXPECT_EQ(workStr(row, {u"a"_s, u"b"_s, u"c"_s}), u" Nama "_s);
    // Numbers are turned into text, so an id or code sent as 12 is as usable as "12".
    EXPECT_EQ(workStr(row, {u"n"_s}), u"12"_s);
    EXPECT_FALSE(workStr(row, {u"a"_s, u"b"_s, u"x"_s}).has_value());
}

// Builds an account whose app list is what varies. The absensiId stays in both forms, so a test
// that finds attendance switched off knows that the missing app decided it.
Me workAccount(bool center, bool absensi = true)
{
    Json apps = Json::array();
    if (center)
        apps.push_back({{"clientId", "velto-center"}, {"name", "Center"}});
    if (absensi)
        apps.push_back({{"clientId", "velto-absensi"}, {"name", "Diradiv"}});
    return Me::fromJson(
        {{"user", {{"sub", "u-1"}, {"name", "Dewi"}, {"absensiId", "A-1"}}}, {"apps", apps}});
}

// The nine sources against the fake back-end, in Jakarta time (15:00 on 2 March 2026).
class WorkSourcesTest : public velto::test::ApiTest
{
protected:
    WorkSourcesTest() : zone("Asia/Jakarta")
    {
        signIn();
        // Availability is static and outlives a test. The mail test sees a 403 that leaves it
        // Unavailable, which would switch the mail source off in whatever test runs next.
        MailInbox::setAvailability(MailAvailability::Undecided);
        for (velto::core::OfflineCollection *store : stores())
            store->setApi(client.get());
    }
    // The singletons outlive the fixture, while the client is released with it. They must let go
    // of the pointer here, before the base class is torn down, and the stores are emptied so that
    // their records do not show up as items in the next test.
    ~WorkSourcesTest() override
    {
        for (velto::core::OfflineCollection *store : stores()) {
            store->reset();
            store->setApi(nullptr);
        }
        WorkSources::instance().setApi(nullptr);
    }
    static std::vector<velto::core::OfflineCollection *> stores()
    {
        return {&velto::reminders::RemindersStore::instance(),
                &velto::notes::NotesStore::instance()};
    }

    // Builds a fresh list of sources and moves the matching one out, so the caller owns it and the
    // others are destroyed with the list. An unknown key is recorded as a failure and gives null,
    // so callers that use the result at once must pass a key that exists.
    std::unique_ptr<WorkSource> source(const QString &key)
    {
        for (auto &candidate : WorkSources::all(client.get())) {
            if (candidate->key() == key)
                return std::move(candidate);
        }
        ADD_FAILURE() << "no source " << key.toStdString();
        return nullptr;
    }
    // The source is a temporary that lives until the end of this expression. Awaiting inside the
    // same expression keeps it alive until its answer has arrived; storing the pending load and
    // awaiting it on a later line would not.
    WorkItems load(const QString &key) { return await(source(key)->load()); }

    ZoneGuard zone;
};

TEST_F(WorkSourcesTest, OrderAndWhoTheyApplyTo)
{
    QStringList keys;
    for (const auto &s : WorkSources::all(client.get()))
        keys.append(s->key());
    // The comparison is of whole lists, so a source added, removed or moved has to be changed here
    // too.
    EXPECT_EQ(keys, (QStringList{u"absensi"_s, u"announcements"_s, u"center-approvals"_s,
                                 u"center-letters"_s, u"center-dispositions"_s, u"center-tasks"_s,
                                 u"mail"_s, u"reminders"_s, u"notes"_s}));
    const Me withCenter = workAccount(true);
    const Me without = workAccount(false, false);
    for (const auto &s : WorkSources::all(client.get())) {
        const bool center = s->key().startsWith(u"center-"_s);
        // Without apps, the Center sources and attendance are off, while announcements, mail,
        // reminders and notes apply to everybody. A null account, checked below, must give the
        // same answers.
        EXPECT_EQ(s->enabled(&without), !center && s->key() != u"absensi"_s)
            << s->key().toStdString();
        EXPECT_TRUE(s->enabled(&withCenter)) << s->key().toStdString();
        EXPECT_EQ(s->enabled(nullptr), !center && s->key() != u"absensi"_s);
    }
    MailInbox::setAvailability(MailAvailability::Unavailable);
    // The account has not changed since the loop above, where mail was enabled. What turns it off
    // now is the shared availability alone.
    EXPECT_FALSE(source(u"mail"_s)->enabled(&withCenter));
}

TEST_F(WorkSourcesTest, CenterSourcesHideOnRefusalAndFailOnServerErrors)
{
    // Approvals are tested through the account endpoint because that source reads the permissions
    // before it asks for any reimbursement, so a refusal there already settles the matter.
    const std::vector<std::pair<QString, QString>> sources = {
        {u"center-letters"_s, u"/center/api/v1/letters/inbox/signing"_s},
        {u"center-dispositions"_s, u"/center/api/v1/letters/inbox/dispositions"_s},
        {u"center-tasks"_s, u"/center/api/v1/operational/my-tasks"_s},
        {u"center-approvals"_s, u"/center/api/v1/auth/me"_s},
    };
    for (const auto &[key, path] : sources) {
        // These statuses mean that the user or the installation does not have the feature, and
        // that includes 502 and 503 from a Center that is not running. The load then gives none. A
        // plain 500 is kept apart below and comes through as a failure with its status.
        for (int status : {401, 403, 404, 405, 501, 502, 503}) {
            backend.onJson("GET", path, status, {{"error", "tidak"}});
            EXPECT_FALSE(load(key).has_value()) << key.toStdString() << " " << status;
        }
        backend.onJson("GET", path, 500, {{"error", "Server sedang gangguan"}});
        const auto failure = failureOf(source(key)->load());
        ASSERT_TRUE(failure.has_value()) << key.toStdString();
        EXPECT_EQ(failure->status(), 500);
    }
}

TEST_F(WorkSourcesTest, CenterItemsFromTheirRecords)
{
    // The second record lacks nearly everything on purpose: it must still become an item, with a
    // default title and an urgency that does not depend on a readable date.
    backend.on("GET", u"/center/api/v1/letters/inbox/signing"_s, [](const auto &, Responder r) {
        r.json(200, Json::parse(R"({"success": true, "data": [
            {"id": 1, "subject": "Kontrak", "letter_number": "001/X", "created_by_name": "Budi",
             "finalized_at": "2026-02-20T08:00:00Z"},
            {"id": 2, "finalized_at": "bukan tanggal"}]})"));
    });
    const auto letters = load(u"center-letters"_s);
    ASSERT_EQ(letters->size(), 2u);
    EXPECT_EQ((*letters)[0].id, u"letter-1"_s);
    EXPECT_EQ((*letters)[0].subtitle, u"001/X · Budi"_s);
    // Finalised on 20 February and still unsigned on 2 March, ten days later, so it is Overdue.
    // The unreadable date of the other letter falls back to Today, which keeps it visible among
    // the urgent ones.
    EXPECT_EQ((*letters)[0].urgency, Urgency::Overdue);
    EXPECT_EQ((*letters)[0].route, u"/center/letters/1"_s);
    EXPECT_EQ((*letters)[1].title, u"Surat"_s);
    EXPECT_EQ((*letters)[1].urgency, Urgency::Today);

    backend.on("GET", u"/center/api/v1/letters/inbox/dispositions"_s,
               [](const auto &request, Responder r) {
                   // The filter is checked inside the handler, since the fake back-end would give
                   // the same answer to a request that left it out.
                   EXPECT_EQ(request.query.queryItemValue(u"open_only"_s), u"true"_s);
                   r.json(200, Json::parse(R"({"data": [
            {"id": 7, "letter_id": 501, "letter_subject": "Rapat", "instruction": "Hadiri",
             "from_user_name": "Ani", "due_date": "2026-03-02"},
            {"id": 8, "status": "pending"}, {"id": 9, "status": "read"}]})"));
               });
    const auto dispositions = load(u"center-dispositions"_s);
    ASSERT_EQ(dispositions->size(), 3u);
    EXPECT_EQ((*dispositions)[0].title, u"Disposisi · Rapat"_s);
    EXPECT_EQ((*dispositions)[0].subtitle, u"Hadiri · dari Ani · batas 2 Mar"_s);
    EXPECT_EQ((*dispositions)[0].urgency, Urgency::Today); // due at 23:59 of today
    EXPECT_EQ((*dispositions)[0].route, u"/center/letters/501"_s);
    // With no due date the status decides: a pending disposition is Today and one already read is
    // Soon. The third has no letter_id either, so there is no page to link to and the route stays
    // empty.
    EXPECT_EQ((*dispositions)[1].urgency, Urgency::Today);
    EXPECT_EQ((*dispositions)[2].urgency, Urgency::Soon);
    EXPECT_FALSE((*dispositions)[2].route.has_value());

    backend.on("GET", u"/center/api/v1/operational/my-tasks"_s,
               [](const auto &request, Responder r) {
                   EXPECT_EQ(request.query.queryItemValue(u"status"_s), u"open"_s);
                   EXPECT_EQ(request.query.queryItemValue(u"per_page"_s), u"30"_s);
                   // The list is nested one level deeper here, under data.tasks, while the badge
                   // test sends it directly under data. Both shapes have to work.
                   r.json(200, Json::parse(R"({"data": {"tasks": [
            {"id": 3, "title": "Ukur", "project_id": "p/1", "project_name": "Gudang",
             "column_name": "To do", "deadline": "2026-03-05T10:00:00+07:00"},
            {"id": 4, "name": "Tanpa projek", "url": "https://center.example/t/4"}]}})"));
               });
    const auto tasks = load(u"center-tasks"_s);
    ASSERT_EQ(tasks->size(), 2u);
    EXPECT_EQ((*tasks)[0].subtitle, u"Gudang · To do · tenggat 5 Mar"_s);
    // 5 March is three calendar days after 2 March, the last day that still counts as Soon.
    EXPECT_EQ((*tasks)[0].urgency, Urgency::Soon);
    // An id is one path segment, whatever it holds.
    EXPECT_EQ((*tasks)[0].route, u"/center/projects/p%2F1?tab=1"_s);
    EXPECT_FALSE((*tasks)[0].actionLabel.has_value());
    // The title falls back to "name". Without a project_id no in-app route can be built, so the
    // item carries the address from the record instead.
    EXPECT_EQ((*tasks)[1].title, u"Tanpa projek"_s);
    EXPECT_FALSE((*tasks)[1].route.has_value());
    EXPECT_EQ((*tasks)[1].url, u"https://center.example/t/4"_s);
}

TEST_F(WorkSourcesTest, ApprovalsNeedThePermission)
{
    struct Case
    {
        const char *me;
        bool shown;
    };
    // The permission may stand in the flat list or inside a role's role_permissions, and it must
    // be the approve one: view is not enough. Super admin status stands in for it unless it is
    // restricted. The last case shows the limit of that rule: a permission listed by name counts
    // even when the restricted list holds it too.
    const std::vector<Case> cases = {
        {R"({"data": {"permissions": ["hris:reimbursement:approve"]}})", true},
        {R"({"data": {"roles": [{"role_permissions": [{"name": "hris:reimbursement:approve"}]}]}})",
         true},
        {R"({"data": {"permissions": ["hris:reimbursement:view"]}})", false},
        {R"({"data": {"is_super_admin": true}})", true},
        // A restricted permission grants nothing, even to a super admin.
        {R"({"data": {"is_super_admin": true,
                      "restricted_permissions": ["hris:reimbursement:approve"]}})",
         false},
        {R"({"data": {"is_super_admin": true, "permissions": ["hris:reimbursement:approve"],
                      "restricted_permissions": ["hris:reimbursement:approve"]}})",
         true},
    };
    backend.on("GET", u"/center/api/v1/hris/reimbursements"_s,
               [](const auto &request, Responder r) {
                   // The whole query is compared, order of parameters included. Sorting by
                   // creation time ascending means that the twenty records asked for are those
                   // that have waited longest.
                   EXPECT_EQ(request.query.toString(),
                             u"status=submitted&per_page=20&sort_by=created_at&sort_order=asc"_s);
                   r.json(200, Json::parse(R"({"data": [
            {"id": 31, "title": "Taksi", "amount": 275000, "employee_name": "Ayu",
             "created_at": "2026-03-01T08:00:00Z"},
            {"id": 32, "category": "Makan", "created_at": "tidak"}]})"));
               });
    for (const Case &c : cases) {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, Json::parse(c.me));
        const auto items = load(u"center-approvals"_s);
        ASSERT_EQ(items.has_value(), c.shown) << c.me;
        // None is the expected result for the cases without the permission, so there are no items
        // to compare.
        if (!items)
            continue;
        ASSERT_EQ(items->size(), 2u);
        EXPECT_EQ((*items)[0].title, u"Reimburse · Ayu"_s);
        EXPECT_EQ((*items)[0].subtitle, u"Taksi · Rp 275.000"_s);
        // Created yesterday 15:00: its three days end on 4 March, two calendar days away.
        EXPECT_EQ((*items)[0].urgency, Urgency::Soon);
        EXPECT_EQ((*items)[0].route, u"/center/reimbursements/31"_s);
        // Without an employee name the title uses a general word. An unreadable creation date
        // gives Later here, unlike a letter, where it gives Today.
        EXPECT_EQ((*items)[1].title, u"Reimburse · Karyawan"_s);
        EXPECT_EQ((*items)[1].urgency, Urgency::Later);
    }
}

TEST_F(WorkSourcesTest, AttendanceByClockAndSchedule)
{
    struct Case
    {
        QTime now;
        const char *status;
        QString id; // empty: no item
        QString subtitle;
        Urgency urgency;
    };
    // Clocked in but not out. The schedule writes its time with a dot and the record uses colons
    // and seconds, so both notations have to be read.
    const char *inNoOut =
        R"({"today": {"jam_masuk": "07:52:10", "jam_pulang": null},
            "pegawai": {"jadwal": {"jam_masuk": "08:00:00", "jam_pulang": "17.00"}}})";
    // Clocking out is offered shortly before the scheduled end: nothing at 16:29, Today at 16:31
    // and Overdue at 17:01. Once both times are recorded nothing is left to do. Clocking in turns
    // Overdue after the scheduled start, so with 08:05 it is Today at 08:00 and Overdue at 08:10.
    // "8.05" is shown as "08.05", while "T08:05" cannot be read, so the item stays Today with the
    // general text even at 09:00.
    const std::vector<Case> cases = {
        {QTime(16, 29), inNoOut, {}, {}, Urgency::Later},
        {QTime(16, 31), inNoOut, u"absen-pulang"_s, u"Masuk 07:52 · jadwal pulang 17.00"_s,
         Urgency::Today},
        {QTime(17, 1), inNoOut, u"absen-pulang"_s, u"Masuk 07:52 · jadwal pulang 17.00"_s,
         Urgency::Overdue},
        {QTime(17, 30),
         R"({"today": {"jam_masuk": "07:52", "jam_pulang": "17:02"},
             "pegawai": {"jadwal": {"jam_pulang": "17:00"}}})",
         {},
         {},
         Urgency::Later},
        {QTime(7, 0), R"({"today": null})", u"absen-masuk"_s, u"Catat kehadiran hari ini"_s,
         Urgency::Today},
        {QTime(8, 10), R"({"pegawai": {"jadwal": {"jam_masuk": "8.05"}}})", u"absen-masuk"_s,
         u"Jadwal masuk 08.05"_s, Urgency::Overdue},
        {QTime(8, 0), R"({"pegawai": {"jadwal": {"jam_masuk": "08:05:00"}}})", u"absen-masuk"_s,
         u"Jadwal masuk 08.05"_s, Urgency::Today},
        {QTime(9, 0), R"({"pegawai": {"jadwal": {"jam_masuk": "T08:05"}}})", u"absen-masuk"_s,
         u"Catat kehadiran hari ini"_s, Urgency::Today},
    };
    // The cases do not run in order of time of day: 17:30 is followed by 07:00. Giving each its
    // own day keeps the clock moving forward.
    QDate day(2026, 3, 3);
    for (const Case &c : cases) {
        moveTo(env.clock, QDateTime(day, c.now));
        day = day.addDays(1);
        backend.onJson("GET", u"/absensi/status"_s, 200, Json::parse(c.status));
        const auto items = load(u"absensi"_s);
        ASSERT_TRUE(items.has_value());
        // An empty list, not none: attendance applies to this user, there is just nothing to
        // record at the moment.
        if (c.id.isEmpty()) {
            EXPECT_TRUE(items->empty()) << c.status;
            continue;
        }
        ASSERT_EQ(items->size(), 1u) << c.status;
        EXPECT_EQ(items->front().id, c.id);
        EXPECT_EQ(items->front().subtitle, c.subtitle) << c.status;
        EXPECT_EQ(items->front().urgency, c.urgency) << c.status;
        EXPECT_EQ(items->front().actionLabel, u"Absen"_s);
    }
    // A refusal or a missing endpoint gives none, so the source disappears and no error is shown.
    for (int status : {403, 404}) {
        backend.onJson("GET", u"/absensi/status"_s, status, {{"error", "tidak"}});
        EXPECT_FALSE(load(u"absensi"_s).has_value());
    }
}

TEST_F(WorkSourcesTest, MailNeedingAReply)
{
    backend.on("GET", u"/mail/inbox"_s, [](const auto &request, Responder r) {
        EXPECT_EQ(request.query.toString(), u"filter=needs_reply&limit=5&offset=0"_s);
        // A blank subject or sender name counts as missing, so the first message shows the
        // substitute subject and the address. The sender may be an object or a plain string.
        r.json(200, Json::parse(R"({"accounts": [{"id": "a"}], "messages": [
            {"id": "m1", "subject": "  ", "from": {"name": " ", "address": "x@contoh.id"},
             "date": "2026-02-27T08:00:00Z", "summary": "Minta jadwal"},
            {"id": "m2", "subject": "Halo", "from": "y@contoh.id",
             "date": "2026-02-27T07:59:59Z"},
            {"id": "m3", "subject": "Tanpa tanggal", "from": {"name": "Ani"}}]})"));
    });
    const auto items = load(u"mail"_s);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0].title, u"(tanpa subjek)"_s);
    EXPECT_EQ((*items)[0].subtitle, u"x@contoh.id · Minta jadwal"_s);
    EXPECT_EQ((*items)[0].urgency, Urgency::Today); // exactly 72 hours old
    // One second older than the message above, which is enough to cross the 72-hour limit. A
    // message without a date stays Today.
    EXPECT_EQ((*items)[1].urgency, Urgency::Overdue);
    EXPECT_EQ((*items)[2].urgency, Urgency::Today);
    EXPECT_EQ(MailInbox::availability(), MailAvailability::Available);

    // A successful answer without accounts means that there is no mailbox to show, so the source
    // gives none and not an empty list.
    backend.onJson("GET", u"/mail/inbox"_s, 200, {{"accounts", Json::array()}});
    EXPECT_FALSE(load(u"mail"_s).has_value());
    // This refusal is also remembered in the shared availability, which is what later turns the
    // source off without another request.
    backend.onJson("GET", u"/mail/inbox"_s, 403, {{"error", "Tidak ada"}, {"code", "no_mail"}});
    EXPECT_FALSE(load(u"mail"_s).has_value());
    EXPECT_EQ(MailInbox::availability(), MailAvailability::Unavailable);
    backend.onJson("GET", u"/mail/inbox"_s, 500, {{"error", "Gangguan"}});
    EXPECT_TRUE(failureOf(source(u"mail"_s)->load()).has_value());
}

TEST_F(WorkSourcesTest, AnnouncementsToAcknowledge)
{
    // The first two count: a missing "acked" means not yet acknowledged. The third is done, and
    // the fourth is left out because its require_ack is the text "true" and not a boolean.
    backend.onJson("GET", u"/announcements"_s, 200, Json::parse(R"({"announcements": [
        {"id": "a1", "title": "Wajib", "require_ack": true, "acked": false,
         "created_at": "2026-03-02 07:40:00"},
        {"id": "a2", "require_ack": true, "author_name": "HR", "created_at": "2026-03-02T05:00:00Z"},
        {"id": "a3", "require_ack": true, "acked": true},
        {"id": "a4", "require_ack": "true"}]})"));
    backend.onJson("POST", u"/announcements/a1/ack"_s, 200, Json::object());
    const auto items = load(u"announcements"_s);
    ASSERT_EQ(items->size(), 2u);
    // A time without a zone is UTC: 20 minutes before 08:00 UTC.
    EXPECT_EQ((*items)[0].subtitle, u"Admin · 20 mnt lalu"_s);
    EXPECT_EQ((*items)[1].title, u"Pengumuman"_s);
    EXPECT_EQ((*items)[1].subtitle, u"HR · 3 jam lalu"_s);
    EXPECT_EQ((*items)[0].urgency, Urgency::Today);
    // "Sudah baca" here reloads what the announcements screen and Home's feed show, as reading
    // it there does; a refused one changes nothing, so nothing reloads.
    QSignalSpy home(&velto::home::HomeSummary::instance(), &velto::home::HomeSummary::invalidated);
    QSignalSpy list(&AnnouncementsEvents::instance(), &AnnouncementsEvents::changed);
    await((*items)[0].onAction());
    EXPECT_EQ(backend.count("POST", u"/announcements/a1/ack"_s), 1);
    EXPECT_EQ(home.count(), 1);
    EXPECT_EQ(list.count(), 1);
    backend.onJson("POST", u"/announcements/a2/ack"_s, 500, {{"error", "Gangguan"}});
    EXPECT_TRUE(failureOf((*items)[1].onAction()).has_value());
    EXPECT_EQ(home.count(), 1);
    EXPECT_EQ(list.count(), 1);
}

TEST_F(WorkSourcesTest, RemindersDueWithinThreeDaysAndPinnedChecklists)
{
    auto &reminders = velto::reminders::RemindersStore::instance();
    auto &notes = velto::notes::NotesStore::instance();
    await(reminders.ensureLoaded(false));
    await(notes.ensureLoaded(false));
    const auto reminder = [](const char *id, const char *kind, const char *due,
                             const char *repeat) {
        return Json{
            {"id", id},          {"kind", kind},     {"title", std::string("R ") + id},
            {"category", "Air"}, {"amount", 150000}, {"due_at", due},
            {"repeat", repeat},  {"done", false},    {"updated_at", "2026-03-01T00:00:00.000Z"}};
    };
    // In Jakarta r1 was due yesterday at 08:00 and r2 falls due on 5 March at 14:59, one minute
    // short of 72 hours away. r3 is due on 6 March, beyond the window, so two items are expected.
    reminders.acceptServer(reminder("r1", "bill", "2026-03-01T01:00:00.000Z", "monthly"));
    reminders.acceptServer(reminder("r2", "reminder", "2026-03-05T07:59:00.000Z", "none"));
    reminders.acceptServer(reminder("r3", "reminder", "2026-03-06T00:00:00.000Z", "none"));
    const auto note = [](const char *id, bool pinned, const char *body) {
        return Json{{"id", id},
                    {"title", ""},
                    {"body", body},
                    {"pinned", pinned},
                    {"updated_at", "2026-03-01T00:00:00.000Z"}};
    };
    // The first note has two checklist lines, one of them indented. The third line has no space
    // after its bracket and is not counted, which gives "1 dari 2". The other notes drop out
    // because one is not pinned and the other has nothing left to tick.
    notes.acceptServer(note("n1", true, "- [x] a\n  - [ ] b\n- [ ]c"));
    notes.acceptServer(note("n2", false, "- [ ] a"));
    notes.acceptServer(note("n3", true, "- [x] a"));

    const auto items = load(u"reminders"_s);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].id, u"rem-r1"_s);
    EXPECT_EQ((*items)[0].urgency, Urgency::Overdue);
    EXPECT_EQ((*items)[0].subtitle, u"Terlambat 1 hari"_s);
    EXPECT_EQ((*items)[0].actionLabel, u"Lunas"_s);
    EXPECT_EQ((*items)[0].amount, u"Rp 150.000"_s);
    EXPECT_EQ((*items)[0].glyph, u"water_drop"_s);
    EXPECT_EQ((*items)[0].route, u"/reminders?id=r1"_s);
    EXPECT_EQ((*items)[1].actionLabel, u"Selesai"_s);
    // r2 carries the same amount as r1, but it is not a bill, so no amount is shown.
    EXPECT_FALSE((*items)[1].amount.has_value());

    // Paying the monthly bill moves it a month on, out of the three-day window.
    await((*items)[0].onAction());
    const auto paid = reminders.byId(u"r1"_s);
    ASSERT_TRUE(paid.has_value());
    EXPECT_EQ(paid->at("due_at"), "2026-04-01T01:00:00.000Z");
    // The payment is kept in the record's history, while the record itself stays open with its new
    // due date.
    EXPECT_EQ(paid->at("history").size(), 1u);
    EXPECT_EQ(load(u"reminders"_s)->size(), 1u);

    const auto checklists = load(u"notes"_s);
    ASSERT_EQ(checklists->size(), 1u);
    EXPECT_EQ(checklists->front().title, u"Checklist tanpa judul"_s);
    EXPECT_EQ(checklists->front().subtitle, u"1 dari 2 selesai"_s);
    EXPECT_EQ(checklists->front().route, u"/notes/n1"_s);
}

TEST_F(WorkSourcesTest, BadgeCountsUrgentItemsAndSkipsFailures)
{
    WorkSources::instance().setApi(client.get());
    // Two overdue tasks and a later one; the letters fail; everything else is not offered.
    backend.onJson("GET", u"/center/api/v1/operational/my-tasks"_s, 200, Json::parse(R"({"data": [
        {"id": 1, "due_date": "2026-02-01"}, {"id": 2, "due_date": "2026-02-02"},
        {"id": 3}]})"));
    backend.onJson("GET", u"/center/api/v1/letters/inbox/signing"_s, 500, {{"error", "x"}});
    backend.onJson("GET", u"/announcements"_s, 200, {{"announcements", Json::array()}});
    // The badge may still hold a number from an earlier test. It is cleared before the spy is
    // attached, so that the clearing is not counted as a change.
    NavBadges::instance().set(u"work"_s, 0);
    QSignalSpy spy(&NavBadges::instance(), &NavBadges::countsChanged);
    const Me me = workAccount(true, false);
    // The result and the total count every loaded item, 2 overdue and 1 later, while the badge
    // takes the 2 urgent ones. The failing letters add nothing and do not make the refresh fail.
    EXPECT_EQ(await(WorkSources::instance().refreshWorkBadge(&me)), 3);
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 2);
    EXPECT_EQ(WorkSources::instance().total(), 3);
    // The same count again tells nobody.
    await(WorkSources::instance().refreshWorkBadge(&me));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(backend.count("GET", u"/absensi/status"_s), 0);
    // The tasks failing on a later refresh (the connection gone) keep what they counted; the
    // letters, never counted, still add nothing.
    backend.onJson("GET", u"/center/api/v1/operational/my-tasks"_s, 500, {{"error", "x"}});
    EXPECT_EQ(await(WorkSources::instance().refreshWorkBadge(&me)), 3);
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 2);
    EXPECT_EQ(WorkSources::instance().total(), 3);
}

TEST_F(WorkSourcesTest, BadgeAndTotalFollowTheLocalStoresBetweenRefreshes)
{
    WorkSources::instance().setApi(client.get());
    // Nothing stored yet, as on a first start: the count reads an empty store, and the sync it
    // starts brings a bill overdue since yesterday.
    backend.onJson("GET", u"/reminders"_s, 200, Json::parse(R"({"reminders": [
        {"id": "r1", "kind": "bill", "title": "Listrik", "category": "Air", "amount": 150000,
         "due_at": "2026-03-01T01:00:00.000Z", "repeat": "none", "done": false,
         "updated_at": "2026-03-01T00:00:00.000Z"}]})"));
    // The announcements answer only after that sync has landed, while the count still waits.
    std::optional<velto::test::Responder> announcements;
    backend.on("GET", u"/announcements"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   announcements = std::move(r);
               });
    NavBadges::instance().set(u"work"_s, 0);
    const Me me = workAccount(false, false);
    // Not awaited yet: the announcements answer is held back, so waiting for the refresh here
    // would never end.
    auto refresh = WorkSources::instance().refreshWorkBadge(&me);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return announcements &&
               velto::reminders::RemindersStore::instance().byId(u"r1"_s).has_value();
    }));
    announcements->json(200, {{"announcements", Json::array()}});
    await(std::move(refresh));
    // The refresh may have read the reminders before the bill arrived. The count then follows from
    // the store's change, which can come after the refresh has finished, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return NavBadges::instance().count(u"work"_s) == 1; }));
    EXPECT_EQ(WorkSources::instance().total(), 1);
    // Reading the stores after their change syncs neither of them again.
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.count("GET", u"/reminders"_s), 1);
    EXPECT_EQ(backend.count("GET", u"/notes"_s), 1);
}

TEST_F(WorkSourcesTest, WhatIsDoneOnTheWorkTabOrTheAnnouncementsReachesHomesCountAtOnce)
{
    WorkSources::instance().setApi(client.get());
    // The screen takes its client and account from static pointers that the fixture does not
    // clear, so they are reset at the end of this test. The account is a local variable and must
    // not stay referenced after it.
    WorkScreenState::useApi(client.get());
    const Me me = workAccount(false, false);
    WorkScreenState::useMe(&me);
    backend.onJson("GET", u"/announcements"_s, 200, Json::parse(R"({"announcements": [
        {"id": "a1", "title": "Wajib", "require_ack": true, "acked": false},
        {"id": "a2", "title": "Juga", "require_ack": true, "acked": false}]})"));
    backend.onJson("POST", u"/announcements/a1/ack"_s, 200, Json::object());
    // Home counted both announcements before the tab opened.
    NavBadges::instance().set(u"work"_s, 0);
    EXPECT_EQ(await(WorkSources::instance().refreshWorkBadge(&me)), 2);
    // Attached after the first count, so it sees just the changes that come from the tab.
    QSignalSpy total(&WorkSources::instance(), &WorkSources::totalChanged);

    WorkScreenState screen;
    screen.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.sections().isEmpty(); }));
    // "Sudah baca" on the tab: the server now answers one left, and the tab's quiet reload of
    // that source sets the total Home shows and the badge; nothing else is asked again.
    backend.onJson("GET", u"/announcements"_s, 200, Json::parse(R"({"announcements": [
        {"id": "a1", "title": "Wajib", "require_ack": true, "acked": true},
        {"id": "a2", "title": "Juga", "require_ack": true, "acked": false}]})"));
    // Taken after the tab's own first load, so the difference measured below is the reload caused
    // by the action.
    const int asked = backend.count("GET", u"/announcements"_s);
    screen.runAction(u"ann-a1"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return WorkSources::instance().total() == 1; }));
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 1);
    EXPECT_GE(total.count(), 1);
    EXPECT_EQ(backend.count("GET", u"/announcements"_s), asked + 1);

    // The other one read on the announcements screen: the tab's section, the total and the
    // badge follow as well.
    backend.onJson("GET", u"/announcements"_s, 200, Json::parse(R"({"announcements": [
        {"id": "a1", "title": "Wajib", "require_ack": true, "acked": true},
        {"id": "a2", "title": "Juga", "require_ack": true, "acked": true}]})"));
    // Stands for the announcements screen reporting a change. The new answer has to be in place
    // before this, because the signal makes the tab ask again.
    Q_EMIT AnnouncementsEvents::instance().changed();
    ASSERT_TRUE(QTest::qWaitFor([] { return WorkSources::instance().total() == 0; }));
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 0);
    // The sections are waited for separately, since they may be updated after the total.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.sections().isEmpty(); }));
    WorkScreenState::useMe(nullptr);
    WorkScreenState::useApi(nullptr);
}

// Home's refresh read the announcements before "Sudah baca" on the Work tab and answers after
// the tab's reload: the tab's fresher count stands.
TEST_F(WorkSourcesTest, ARefreshThatReadBeforeTheTabsReloadDoesNotUndoIt)
{
    WorkSources::instance().setApi(client.get());
    const Json two = Json::parse(R"({"announcements": [
        {"id": "a1", "require_ack": true}, {"id": "a2", "require_ack": true}]})");
    backend.onJson("GET", u"/announcements"_s, 200, two);
    const Me me = workAccount(false, false);
    EXPECT_EQ(await(WorkSources::instance().refreshWorkBadge(&me)), 2);
    std::optional<velto::test::Responder> held;
    backend.on("GET", u"/announcements"_s,
               [&](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   held = std::move(r);
               });
    auto refresh = WorkSources::instance().refreshWorkBadge(&me);
    // Once the request has arrived the refresh is under way and its answer is held. The tab's
    // reload is then noted in between, which produces the order that this test is about.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.has_value(); }));
    // Plays the part of the tab's reload: one item left for this source, and that one urgent.
    WorkSources::instance().noteLoaded(u"announcements"_s, 1, 1);
    EXPECT_EQ(WorkSources::instance().total(), 1);
    held->json(200, two);
    // The late answer still lists two announcements, but the refresh returns the total that
    // stands, 1, and not what it counted itself.
    EXPECT_EQ(await(std::move(refresh)), 1);
    EXPECT_EQ(WorkSources::instance().total(), 1);
    EXPECT_EQ(NavBadges::instance().count(u"work"_s), 1);
}

TEST(WorkNavBadges, ZeroForAMissingKeyChangesNothing)
{
    auto &badges = NavBadges::instance();
    QSignalSpy spy(&badges, &NavBadges::countsChanged);
    // The badges are shared by the whole process, so this key has to be one that no other test
    // sets.
    badges.set(u"never-set-before"_s, 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(badges.counts().contains(u"never-set-before"_s));
}

TEST(WorkReminders, DueLabelsAndRepeats)
{
    const ZoneGuard zone("Asia/Jakarta");
    velto::test::ScopedManualClock manual; // 2 March 2026, 15:00 in Jakarta
    // Stores the local time as UTC text with milliseconds, the form the reminder records above
    // use, so the label has to convert it back to the local day.
    const auto due = [](const QDateTime &local, bool done = false) {
        return Json{{"due_at", local.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                    {"done", done}};
    };
    const QDate today(2026, 3, 2);
    // Overdue earlier today still names the hour; from yesterday on it is counted in days.
    EXPECT_EQ(velto::reminders::dueLabel(due(QDateTime(today, QTime(9, 0)))),
              u"Lewat · hari ini 09.00"_s);
    EXPECT_EQ(velto::reminders::dueLabel(due(QDateTime(today.addDays(-1), QTime(9, 0)))),
              u"Terlambat 1 hari"_s);
    EXPECT_EQ(velto::reminders::dueLabel(due(QDateTime(today.addDays(1), QTime(7, 30)))),
              u"Besok 07.30"_s);
    // 5 March 2026 is a Thursday. A nearby day is given by its weekday name, a distant one such as
    // 1 April by its date.
    EXPECT_EQ(velto::reminders::dueLabel(due(QDateTime(today.addDays(3), QTime(7, 30)))),
              u"Kamis 07.30"_s);
    EXPECT_EQ(velto::reminders::dueLabel(due(QDateTime(today.addDays(30), QTime(7, 30)))),
              u"Rab, 1 Apr"_s);
    const auto advance = [](QDate day, const char *repeat) {
        return velto::reminders::advanceDue(QDateTime(day, QTime(9, 30, 45)),
                                            QString::fromLatin1(repeat));
    };
    // A month without that day uses its last one: 31 January goes to 29 February in 2028 and to 28
    // February in 2027. The seconds are dropped, so 09:30:45 becomes 09:30.
    EXPECT_EQ(advance(QDate(2028, 1, 31), "monthly"), QDateTime(QDate(2028, 2, 29), QTime(9, 30)));
    EXPECT_EQ(advance(QDate(2027, 1, 31), "monthly"), QDateTime(QDate(2027, 2, 28), QTime(9, 30)));
    EXPECT_EQ(advance(QDate(2028, 2, 29), "yearly"), QDateTime(QDate(2029, 2, 28), QTime(9, 30)));
    EXPECT_EQ(advance(QDate(2026, 12, 31), "daily"), QDateTime(QDate(2027, 1, 1), QTime(9, 30)));
    EXPECT_EQ(velto::reminders::rupiah(std::nullopt), QString());
    // Rounded to whole rupiah, 1234567.6 to 1234568, and grouped with dots. No amount gives an
    // empty text, not "Rp 0".
    EXPECT_EQ(velto::reminders::rupiah(1234567.6), u"Rp 1.234.568"_s);
    // A category that is not known falls back to the general one, so a record with an unexpected
    // value can still be shown.
    EXPECT_EQ(velto::reminders::categoryOf({{"kind", "bill"}, {"category", "Pulsa?"}}).label,
              u"Lainnya"_s);
    EXPECT_EQ(velto::reminders::categoryOf({{"category", ""}}).glyph, u"alarm"_s);
}

} // namespace
