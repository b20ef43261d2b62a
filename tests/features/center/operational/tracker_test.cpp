/*
 * Tests the activity tracker on two levels. The functions that turn server records into tiles,
 * rows and texts are fed JSON directly and need no server; the states behind the tabs run against
 * a stubbed backend, where the requests they send matter as much as what they show. Where a state
 * depends on the day, the test passes in a fixed date, so the ranges it asks for can be compared
 * exactly. The activity state starts loading on componentComplete(), while the team, domain and
 * reminder states load once they are constructed, so their routes have to be registered first.
 */
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/tracker/tracker_activity_state.h"
#include "features/center/operational/tracker/tracker_domains_state.h"
#include "features/center/operational/tracker/tracker_reminder_state.h"
#include "features/center/operational/tracker/tracker_screen_state.h"
#include "features/center/operational/tracker/tracker_team_state.h"
#include "features/center/operational/tracker_records.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::center::TrackerActivityState;
using velto::center::TrackerDomainsState;
using velto::center::TrackerReminderState;
using velto::center::TrackerScreenState;
using velto::center::TrackerTeamState;
using velto::core::Json;
using velto::test::memberTexts;
using velto::test::Responder;
namespace ops = velto::center::operational;

namespace {

// Wraps the data in the success envelope that the stubbed routes answer with.
Json ok(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// A key without a label of its own is shown with its underscores turned into spaces, so deep_work
// becomes "deep work", and an empty key stays empty.
TEST(TrackerRecords, CategoryLabels)
{
    const std::pair<QString, QString> cases[] = {{u"work"_s, u"Kerja"_s},
                                                 {u"social_media"_s, u"Media sosial"_s},
                                                 {u"uncategorized"_s, u"Belum dikategorikan"_s},
                                                 {u"deep_work"_s, u"deep work"_s},
                                                 {u""_s, u""_s}};
    for (const auto &[key, label] : cases)
        EXPECT_EQ(ops::catLabel(key), label) << key.toStdString();
    EXPECT_EQ(ops::activityCategories().size(), 9u);
}

// Both ends belong to the range, so the first day is today minus days - 1: 7 days up to 15 March
// start on 9 March, and 1 day starts and ends on the same date. The 30-day case crosses the end of
// a 28-day February: 29 days back from 10 March is 9 February.
TEST(TrackerRecords, RangesCountBackByCalendarDays)
{
    struct Case
    {
        int days;
        QDate today;
        const char16_t *from;
        const char16_t *to;
    };
    const Case cases[] = {{1, QDate(2026, 3, 15), u"2026-03-15", u"2026-03-15"},
                          {7, QDate(2026, 3, 15), u"2026-03-09", u"2026-03-15"},
                          {30, QDate(2026, 3, 10), u"2026-02-09", u"2026-03-10"},
                          // The day clocks go forward in Europe still counts as one day.
                          {7, QDate(2026, 3, 31), u"2026-03-25", u"2026-03-31"}};
    for (const Case &c : cases) {
        const auto [from, to] = ops::rangeOf(c.days, c.today);
        EXPECT_EQ(from, QString::fromUtf16(c.from)) << c.days;
        EXPECT_EQ(to, QString::fromUtf16(c.to)) << c.days;
    }
}

TEST(TrackerRecords, ActivityReportRoundsMarksAndLeavesOutEmptySections)
{
    const Json overview = Json::parse(R"({
        "total_active_seconds": 3600, "productivity_score": 72.5, "most_used_domain": "",
        "hourly_breakdown": [{"hour": 9, "duration_seconds": 1800}, {"duration_seconds": 60}],
        "category_breakdown": [{"category": "development", "is_productive": true,
                                "duration_seconds": 3599},
                               {"category": "deep_work", "is_productive": "yes"}],
        "top_domains": [{"domain": "github.com", "category": "development",
                         "is_productive": true, "duration_seconds": 3599, "percentage": 12.4}]})");
    const QVariantMap report = ops::activityReport(overview);
    // In order: 3600 seconds is exactly one hour, a field missing from the record counts as zero
    // seconds, a score of 72.5 rounds up to 73%, and an empty domain becomes a dash.
    EXPECT_EQ(memberTexts(report[u"tiles"_s].toList(), u"value"_s),
              QStringList({u"1 j 0 m"_s, u"0 m"_s, u"73%"_s, u"—"_s}));
    const QVariantMap hours = report[u"hours"_s].toMap();
    // An hour entry without its "hour" keeps its place with an empty label, so labels and values
    // stay the same length. Values are minutes: 1800 seconds gives 30.
    EXPECT_EQ(hours[u"labels"_s].toStringList(), QStringList({u"9"_s, u""_s}));
    EXPECT_EQ(hours[u"values"_s].toList().at(0).toDouble(), 30.0);
    const QVariantList categories = report[u"categories"_s].toList();
    // Only a JSON true earns the check mark; the string "yes" does not count as productive.
    EXPECT_EQ(memberTexts(categories, u"label"_s),
              QStringList({u"Development ✓"_s, u"deep work"_s}));
    // Durations are cut to whole minutes, not rounded: 3599 seconds is one second short of an hour
    // and shows as 59 m. Percentages and scores are rounded instead, as 12.4 to 12% below.
    EXPECT_EQ(memberTexts(categories, u"text"_s), QStringList({u"59 m"_s, u"0 m"_s}));
    const QVariantMap domain = report[u"domains"_s].toList().at(0).toMap();
    EXPECT_EQ(domain[u"trailing"_s].toString(), u"59 m · 12%"_s);
    EXPECT_TRUE(domain[u"productive"_s].toBool());

    // A record with no fields at all must yield empty lists and not rows of placeholders, so the
    // screen can leave those sections out.
    const QVariantMap empty = ops::activityReport(Json::object());
    EXPECT_TRUE(empty[u"categories"_s].toList().isEmpty());
    EXPECT_TRUE(empty[u"domains"_s].toList().isEmpty());
    EXPECT_TRUE(empty[u"hours"_s].toMap()[u"values"_s].toList().isEmpty());
}

TEST(TrackerRecords, TeamRowsAndAudit)
{
    const Json team = Json::parse(R"({"users": [
        {"user_id": 7, "user_name": "Budi Santoso", "active_seconds": 7260, "idle_seconds": 300,
         "top_domain": "github.com", "productivity_score": 80.5},
        {"user_id": "8", "user_name": "Ayu Lestari", "top_domain": ""}]})");
    const QVariantList members = ops::teamMembers(team);
    // Ids arrive as numbers or as strings, and both come out as text, since the id is later used
    // in a request path.
    EXPECT_EQ(memberTexts(members, u"userId"_s), QStringList({u"7"_s, u"8"_s}));
    // 7260 seconds is 2 hours and 1 minute. Ayu's record has no times at all and reads as zero,
    // and her empty top domain leaves the meta line empty instead of a label with nothing after
    // it.
    EXPECT_EQ(memberTexts(members, u"subtitle"_s),
              QStringList({u"Aktif 2 j 1 m · idle 5 m"_s, u"Aktif 0 m · idle 0 m"_s}));
    EXPECT_EQ(memberTexts(members, u"meta"_s),
              QStringList({u"Domain teratas: github.com"_s, u""_s}));
    EXPECT_EQ(memberTexts(members, u"score"_s), QStringList({u"81%"_s, u"0%"_s}));
    // Tiles must also come out when the team data is an empty object and the summary is null.
    EXPECT_EQ(memberTexts(ops::teamTiles(Json::object(), Json()), u"value"_s),
              QStringList({u"0"_s, u"0 m"_s, u"—"_s, u"0"_s}));

    // One record for each consent state: given, withdrawn, and never given. The last has neither a
    // "consented" nor a "revoked_at" field, and that absence is what sets it apart from a
    // withdrawal.
    const std::vector<Json> audit = {
        Json::parse(R"({"user_name": "A", "consented": true, "tracker_extension_version": "1.4",
                        "browser_timezone": "Asia/Jakarta"})"),
        Json::parse(R"({"user_name": "B", "consented": false,
                        "revoked_at": "2026-03-02T03:00:00Z"})"),
        Json::parse(R"({"user_name": "C"})")};
    const QVariantList rows = ops::auditRows(audit);
    // Only the leading word is compared, because the rest of the line depends on how the date is
    // written.
    EXPECT_TRUE(memberTexts(rows, u"subtitle"_s).at(0).startsWith(u"Setuju "_s));
    EXPECT_TRUE(memberTexts(rows, u"subtitle"_s).at(1).startsWith(u"Dicabut "_s));
    EXPECT_EQ(memberTexts(rows, u"subtitle"_s).at(2), u"Belum memberi persetujuan"_s);
    EXPECT_EQ(memberTexts(rows, u"meta"_s),
              QStringList({u"Ekstensi v1.4 · Asia/Jakarta"_s, u""_s, u""_s}));
}

TEST(TrackerRecords, ObservedRuleTexts)
{
    // The source decides before the pattern does: the fallback record carries a pattern too, yet
    // the text says there is no rule. The pattern is shown only for the source "rule".
    const std::pair<const char *, QString> cases[] = {
        {R"({"rule_source": "fallback", "matched_pattern": "*.x.com"})", u"belum ada aturan"_s},
        {R"({"rule_source": "manual", "matched_pattern": ""})", u"aturan manual"_s},
        {R"({"rule_source": "rule", "matched_pattern": "*.x.com"})", u"aturan *.x.com"_s}};
    for (const auto &[record, text] : cases)
        EXPECT_EQ(ops::observedRuleText(Json::parse(record)), text) << record;
    const QVariantList rows = ops::observedRows({Json::parse(
        R"({"domain": "x.com", "category": "hiburan_lain", "rule_source": "fallback",
            "total_duration_seconds": 4000, "entry_count": 12})")});
    EXPECT_EQ(memberTexts(rows, u"subtitle"_s),
              QStringList({u"hiburan lain · belum ada aturan"_s}));
    // 4000 seconds is 66 full minutes, so 1 j 6 m. More text follows the entry count, so only the
    // beginning is compared.
    EXPECT_TRUE(memberTexts(rows, u"meta"_s).at(0).startsWith(u"1 j 6 m · 12 entri · "_s));
}

TEST(TrackerRecords, ReminderRowsAndTestToast)
{
    // Finds the value of the row labelled "Kanal". The "?" returned when there is no such row
    // keeps a missing row apart from a row with an empty value, which is what the empty config
    // below must give.
    auto kanal = [](const char *config) {
        for (const QVariant &row : ops::reminderRows(Json::parse(config)))
            if (row.toMap()[u"label"_s] == u"Kanal"_s)
                return row.toMap()[u"value"_s].toString();
        return u"?"_s;
    };
    EXPECT_EQ(kanal(R"({})"), u""_s);
    EXPECT_EQ(kanal(R"({"notify_in_app": true, "notify_whatsapp": true})"),
              u"Notifikasi aplikasi + WhatsApp"_s);
    const QVariantList rows = ops::reminderRows(Json::parse(
        R"({"start_hour": 8, "end_hour": 17, "weekdays_only": true, "heartbeat_stale_minutes": 30})"));
    // Only the first four rows are compared. The third stays empty because this config has nothing
    // to fill it with.
    EXPECT_EQ(memberTexts(rows, u"value"_s).mid(0, 4),
              QStringList({u"8.00 – 17.00"_s, u"Senin–Jumat"_s, u""_s, u"30 menit"_s}));
    // Without a number of minutes the sentence keeps its form and shows a dash in its place.
    EXPECT_EQ(ops::reminderText(Json::object()),
              u"Mengingatkan karyawan yang ekstensinya tidak mengirim aktivitas selama - menit "
              u"pada jam kerja."_s);

    // For WhatsApp the server's error text, when there is one, replaces the plain "tidak"; a field
    // that is absent reads as not delivered.
    const std::pair<const char *, QString> answers[] = {
        {R"({"delivered_in_app": true, "delivered_whatsapp": true})",
         u"Uji terkirim · aplikasi: ya · WhatsApp: ya"_s},
        {R"({"delivered_whatsapp": false, "whatsapp_error": "Nomor belum terhubung"})",
         u"Uji terkirim · aplikasi: tidak · WhatsApp: Nomor belum terhubung"_s},
        {R"({})", u"Uji terkirim · aplikasi: tidak · WhatsApp: tidak"_s}};
    for (const auto &[answer, text] : answers)
        EXPECT_EQ(ops::reminderTestText(Json::parse(answer)), text);
}

class TrackerStatesTest : public velto::test::ApiTest
{
protected:
    TrackerStatesTest() : center(*client) { signIn(); }

    // May be called more than once in a test: each call replaces the earlier rights and waits for
    // the session to load, so the next state is built with the new ones.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    // These states give their phase as text, not as an enum, so the comparison is kept in one
    // place.
    static bool ready(const velto::center::TrackerTabState &state)
    {
        return state.phase() == u"ready"_s;
    }

    CenterApi center;
    // Declared after center and so destroyed before it. The states in these tests are local
    // objects that end with the test body, earlier than both.
    QObject owner;
};

TEST_F(TrackerStatesTest, TabsFollowTheTrackerRights)
{
    // The last case names the rights in a different order from the tabs, so the result shows that
    // the tab order is fixed and does not follow the session. No rights at all gives no tabs, and
    // the bar scrolls only when all four are there.
    const std::vector<std::pair<std::vector<std::string>, QStringList>> cases = {
        {{"operational:tracker:view_team"}, {u"Tim"_s}},
        {{}, {}},
        {{"operational:tracker-reminder:manage", "operational:tracker:view",
          "operational:tracker:manage_domains", "operational:tracker:view_team"},
         {u"Saya"_s, u"Tim"_s, u"Domain"_s, u"Pengingat"_s}}};
    for (const auto &[rights, labels] : cases) {
        grant(rights);
        // Built anew in each round, after the rights of that round have been loaded.
        const TrackerScreenState screen(center);
        EXPECT_EQ(memberTexts(screen.tabs(), u"label"_s), labels);
        EXPECT_EQ(screen.scrolls(), labels.size() == 4);
    }
    const QVariantMap forbidden = TrackerScreenState::forbidden();
    EXPECT_EQ(forbidden[u"title"_s].toString(), u"Akses terbatas"_s);
    // Asking again would not bring the missing right, so no retry is offered; a failed request, as
    // in the team test below, does offer one.
    EXPECT_FALSE(forbidden[u"retry"_s].toBool());
}

TEST_F(TrackerStatesTest, NoActivityIsAskedForBeforeConsent)
{
    grant({"operational:tracker:view"});
    // The string "true" is not consent. Only the JSON boolean counts, so the state must stay
    // without activity and send no activity request.
    Json consent = {{"consented", "true"}};
    // Holds the variable by reference, so changing consent later in the test changes what the next
    // request is told.
    backend.on("GET", u"/center/api/v1/tracker/consent"_s,
               [&consent](const auto &, Responder r) { r.json(200, ok(consent)); });
    backend.onJson("GET", u"/center/api/v1/tracker/my-activity"_s, 200,
                   ok({{"total_active_seconds", 600}}));
    backend.onJson("POST", u"/center/api/v1/tracker/consent"_s, 200, ok(Json::object()));
    TrackerActivityState own(center, QDate(2026, 3, 15), &owner);
    QSignalSpy toasts(&own, &TrackerActivityState::toast);
    own.componentComplete();
    ASSERT_EVENTUALLY_TRUE(ready(own));
    EXPECT_FALSE(own.consented());
    EXPECT_FALSE(own.hasActivity());
    EXPECT_TRUE(own.consentText().startsWith(u"Activity tracker mencatat domain"_s));
    // The state is ready at this point, so the activity request was not merely late: it was left
    // out.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/tracker/my-activity"_s), 0);

    // Has to be changed before giveConsent(), because the POST answers with an empty object and
    // the details of the consent are found only in the GET answer.
    consent = {{"consented", true}, {"consented_at", "2026-03-01T02:00:00Z"}};
    own.giveConsent();
    ASSERT_EVENTUALLY_TRUE(own.hasActivity());
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/tracker/consent"_s), 1);
    ASSERT_GE(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Terima kasih, pelacakan aktif"_s);
    EXPECT_TRUE(own.consentText().startsWith(u"Disetujui "_s));
    const auto last = backend.requests().last();
    EXPECT_EQ(last.path, u"/center/api/v1/tracker/my-activity"_s);
    // The default range is seven days ending on the date passed in: 15 March less six days is 9
    // March.
    EXPECT_EQ(last.query.toString(), u"date_from=2026-03-09&date_to=2026-03-15"_s);

    // Another range starts from the skeleton and asks for its own days.
    own.setDays(1);
    // Checked without a wait, so setDays() itself must leave the ready phase; otherwise the old
    // range's figures would stay up while the new ones load, and the wait below would end at once.
    EXPECT_EQ(own.phase(), u"loading"_s);
    ASSERT_EVENTUALLY_TRUE(ready(own));
    EXPECT_EQ(backend.requests().last().query.toString(),
              u"date_from=2026-03-15&date_to=2026-03-15"_s);
}

TEST_F(TrackerStatesTest, AFailedRevokeSaysWhyAndKeepsTheTab)
{
    grant({"operational:tracker:view"});
    backend.onJson("GET", u"/center/api/v1/tracker/consent"_s, 200, ok({{"consented", true}}));
    backend.onJson("GET", u"/center/api/v1/tracker/my-activity"_s, 200, ok(Json::object()));
    backend.onJson(
        "DELETE", u"/center/api/v1/tracker/consent"_s, 409,
        {{"success", false}, {"error", {{"code", "LOCKED"}, {"message", "Tidak dapat dicabut."}}}});
    TrackerActivityState own(center, QDate(2026, 3, 15), &owner);
    own.componentComplete();
    ASSERT_EVENTUALLY_TRUE(ready(own));
    QSignalSpy toasts(&own, &TrackerActivityState::toast);
    // Counted after the first load, so that any request caused by the revoke would show up as a
    // difference.
    const int loads = backend.count("GET", u"/center/api/v1/tracker/consent"_s);
    own.revokeConsent();
    ASSERT_EVENTUALLY_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Tidak dapat dicabut."_s);
    // The second argument marks the toast as an error, next to the server's own message in the
    // first.
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    EXPECT_TRUE(own.consented());
    // A refused revoke changed nothing on the server, so the state keeps what it has and does not
    // load the consent again.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/tracker/consent"_s), loads);
}

TEST_F(TrackerStatesTest, MemberReportAsksForTheEncodedUser)
{
    backend.onJson("GET", u"/center/api/v1/tracker/activity/u%2F7"_s, 200,
                   ok({{"most_used_domain", "github.com"}}));
    TrackerActivityState member(center, QDate(2026, 3, 15), &owner);
    // The user and the range are set before componentComplete(), so the first load already uses
    // both. The slash in the id must be sent as %2F to match the route.
    member.setUserId(u"u/7"_s);
    member.setDays(30);
    member.componentComplete();
    ASSERT_EVENTUALLY_TRUE(ready(member));
    // Consent gates only one's own activity; a report on another member goes straight to the
    // activity request.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/tracker/consent"_s), 0);
    // Thirty days including 15 March start 29 days earlier, on 14 February.
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"date_from"_s), u"2026-02-14"_s);
    EXPECT_EQ(member.report()[u"tiles"_s].toList().at(3).toMap()[u"value"_s], u"github.com"_s);
}

TEST_F(TrackerStatesTest, TeamAsksThreeAtOnceAndOneFailureFailsAll)
{
    std::vector<Responder> held;
    backend.on("GET", u"/center/api/v1/tracker/team-activity"_s,
               [&held](const auto &, Responder r) { held.push_back(r); });
    backend.on("GET", u"/center/api/v1/tracker/summary"_s,
               [&held](const auto &, Responder r) { held.push_back(r); });
    backend.on("GET", u"/center/api/v1/tracker/consents"_s,
               [&held](const auto &, Responder r) { held.push_back(r); });
    TrackerTeamState team(center, QDate(2026, 3, 15), &owner);
    // No request has been answered yet, so three waiting responders prove that none of them
    // depends on the result of another.
    ASSERT_EVENTUALLY_EQ(held.size(), 3u);
    EXPECT_EQ(backend.requests().at(1).query.toString(), u"date=2026-03-15"_s);
    // Held in order of arrival. It does not matter which route gets the 500: two good answers must
    // not hide one failure.
    held[0].json(200, ok({{"members_tracked", 2}}));
    held[1].json(500, Json::object());
    held[2].json(200, ok(Json::array()));
    ASSERT_EVENTUALLY_EQ(team.phase(), u"failed"_s);
    EXPECT_TRUE(team.failure()[u"retry"_s].toBool());
}

TEST_F(TrackerStatesTest, TeamShowsTodaysDomainsWhenEitherListHasOne)
{
    // Three members tracked here against two users in the summary below: the different numbers
    // show which answer the fourth tile takes its "2" from.
    backend.onJson("GET", u"/center/api/v1/tracker/team-activity"_s, 200,
                   ok({{"members_tracked", 3}}));
    backend.onJson("GET", u"/center/api/v1/tracker/summary"_s, 200,
                   ok(Json::parse(R"({"total_users": 2, "top_productive_domains": [],
                       "top_unproductive_domains": [{"domain": "youtube.com",
                                                     "duration_seconds": 900}]})")));
    backend.onJson("GET", u"/center/api/v1/tracker/consents"_s, 200, ok(Json::array()));
    TrackerTeamState team(center, QDate(2026, 3, 15), &owner);
    ASSERT_EVENTUALLY_TRUE(ready(team));
    EXPECT_TRUE(team.productive().isEmpty());
    // 900 seconds is 15 minutes. The productive list is empty, and that must not keep the
    // unproductive one from being shown.
    EXPECT_EQ(memberTexts(team.unproductive(), u"text"_s), QStringList({u"15 m"_s}));
    EXPECT_EQ(memberTexts(team.tiles(), u"value"_s).at(3), u"2"_s);
    EXPECT_TRUE(team.audit().isEmpty());
}

// Adds the domain routes to the signed-in fixture: three observed domains without any rule
// details, and one rule whose id holds a slash. No rights are granted, as the domain state is used
// directly and not through the tabs.
class TrackerDomainsTest : public TrackerStatesTest
{
protected:
    TrackerDomainsTest()
    {
        backend.onJson("GET", u"/center/api/v1/tracker/domains/observed"_s, 200,
                       ok(Json::parse(R"([{"domain": "a.com"}, {"domain": "b.com"},
                                          {"domain": "c.com"}])")));
        backend.onJson("GET", u"/center/api/v1/tracker/domains"_s, 200,
                       ok(Json::parse(R"([{"id": "r/1", "domain_pattern": "*.a.com",
                                          "category": "design", "is_productive": true}])")));
        // Each body is recorded before the decision to refuse, so refused requests are in the list
        // as well. The flag is read per request, which lets one test see a refusal and then a
        // success.
        backend.on("POST", u"/center/api/v1/tracker/domains/observed/bulk-classify"_s,
                   [this](const auto &request, Responder r) {
                       bulkBodies.push_back(request.json());
                       if (refuseBulk)
                           r.json(422, {{"success", false},
                                        {"error", {{"message", "Domain tidak dikenal."}}}});
                       else
                           r.json(200, ok(Json::object()));
                   });
    }

    std::vector<Json> bulkBodies;
    bool refuseBulk = false;
};

TEST_F(TrackerDomainsTest, SelectionFollowsTapsAndEmptiesOnAnotherFilter)
{
    TrackerDomainsState domains(center, &owner);
    ASSERT_EVENTUALLY_TRUE(ready(domains));
    // With observed domains shown and nothing selected there is nothing to act on, so the button
    // has no icon name.
    EXPECT_EQ(domains.fab(), u""_s);
    domains.toggle(u"b.com"_s);
    // A second tap on the same domain takes it out of the selection again.
    domains.toggle(u"b.com"_s);
    EXPECT_TRUE(domains.selection().isEmpty());
    EXPECT_EQ(domains.fab(), u""_s);
    for (const QString &domain : {u"c.com"_s, u"a.com"_s, u"b.com"_s})
        domains.toggle(domain);
    EXPECT_EQ(domains.fabLabel(), u"Klasifikasi 3"_s);
    EXPECT_EQ(domains.bulkTitle(), u"3 domain dipilih"_s);
    EXPECT_EQ(memberTexts(domains.rows(), u"selected"_s),
              QStringList({u"true"_s, u"true"_s, u"true"_s}));
    // The selection belongs to the observed list and must be dropped at once, before the rules
    // arrive; the button changes its label at the same moment from classifying to adding a rule.
    domains.setFilter(u"rules"_s);
    EXPECT_TRUE(domains.selection().isEmpty());
    EXPECT_EQ(domains.fabLabel(), u"Aturan"_s);
    ASSERT_EVENTUALLY_TRUE(ready(domains));
    EXPECT_EQ(memberTexts(domains.rows(), u"subtitle"_s), QStringList({u"Desain"_s}));
    // The text follows the chosen filter and is given even though one rule is listed.
    EXPECT_EQ(domains.emptyTitle(), u"Belum ada aturan"_s);
}

TEST_F(TrackerDomainsTest, BulkSendsTheSelectionInTapOrder)
{
    TrackerDomainsState domains(center, &owner);
    ASSERT_EVENTUALLY_TRUE(ready(domains));
    QSignalSpy toasts(&domains, &TrackerDomainsState::toast);
    domains.toggle(u"c.com"_s);
    domains.toggle(u"a.com"_s);
    refuseBulk = true;
    domains.bulk(false, u"entertainment"_s);
    ASSERT_EVENTUALLY_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Domain tidak dikenal."_s);
    // After a refusal the selection stays, in the order of the taps, so the same choice can be
    // sent again. The list shows a.com first, so the order c.com, a.com cannot come from the rows.
    EXPECT_EQ(domains.selection(), QStringList({u"c.com"_s, u"a.com"_s}));
    refuseBulk = false;
    // An empty category is sent as null, not as an empty string.
    domains.bulk(true, QString());
    // The selection empties only once the server has accepted, so this wait also ensures that the
    // second body has been recorded.
    ASSERT_EVENTUALLY_TRUE(domains.selection().isEmpty());
    ASSERT_EQ(bulkBodies.size(), 2u);
    EXPECT_EQ(bulkBodies[0], Json::parse(R"({"domains": ["c.com", "a.com"],
                                             "is_productive": false, "category": "entertainment"})"));
    EXPECT_EQ(bulkBodies[1], Json::parse(R"({"domains": ["c.com", "a.com"],
                                             "is_productive": true, "category": null})"));
    EXPECT_EQ(toasts.last().at(0).toString(), u"Domain diklasifikasikan"_s);
    // The first choice in the list has an empty id: it is the one that leads to the null category
    // above.
    EXPECT_EQ(memberTexts(TrackerDomainsState::bulkCategories(), u"id"_s).first(), u""_s);
}

TEST_F(TrackerDomainsTest, RuleFormStartsAsWorkAndProductiveAndEditsByEncodedId)
{
    QList<Json> sent;
    backend.on("POST", u"/center/api/v1/tracker/domains"_s,
               [&sent](const auto &request, Responder r) {
                   sent.append(request.json());
                   r.json(201, ok(Json::object()));
               });
    backend.on("PUT", u"/center/api/v1/tracker/domains/r%2F1"_s,
               [&sent](const auto &request, Responder r) {
                   sent.append(request.json());
                   r.json(200, ok(Json::object()));
               });
    TrackerDomainsState domains(center, &owner);
    domains.setFilter(u"rules"_s);
    ASSERT_EVENTUALLY_TRUE(ready(domains));
    FormPageState *form = nullptr;
    QObject::connect(&domains, &TrackerDomainsState::formRequested, &owner,
                     [&form](FormPageState *f) { form = f; });
    // An empty id asks for a new rule, which starts with the category "work" and marked
    // productive; only the pattern is typed in before it is sent.
    domains.ruleForm(QString());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), u"Aturan domain"_s);
    EXPECT_EQ(form->values()[u"category"_s].toString(), u"work"_s);
    EXPECT_TRUE(form->values()[u"is_productive"_s].toBool());
    form->edit(u"domain_pattern"_s, u"*.contoh.com"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], Json::parse(R"({"domain_pattern": "*.contoh.com", "category": "work",
                                       "is_productive": true})"));
    // The rule to edit is taken from the loaded list, so the list has to be ready before its id is
    // asked for.
    ASSERT_EVENTUALLY_TRUE(ready(domains));
    domains.ruleForm(u"r/1"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), u"Ubah aturan"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(sent.size(), 2);
    // Nothing was edited in this form, so "design" can come only from the loaded rule and not from
    // the defaults of a new one.
    EXPECT_EQ(sent[1]["category"], "design");
}

TEST_F(TrackerStatesTest, ReminderSendsTheHourAsTypedAndTheTestSaysWhatArrived)
{
    backend.onJson("GET", u"/center/api/v1/tracker/reminder-config"_s, 200,
                   ok(Json::parse(R"({"enabled": true, "start_hour": 8, "end_hour": 17,
                       "timezone": "Asia/Jakarta", "heartbeat_stale_minutes": 30})")));
    QList<Json> saved;
    backend.on("PUT", u"/center/api/v1/tracker/reminder-config"_s,
               [&saved](const auto &request, Responder r) {
                   saved.append(request.json());
                   r.json(200, ok(Json::object()));
               });
    backend.onJson("POST", u"/center/api/v1/tracker/reminder-config/test"_s, 200,
                   ok({{"delivered_in_app", true},
                       {"delivered_whatsapp", false},
                       {"whatsapp_error", "Nomor belum terhubung"}}));
    TrackerReminderState reminder(center, &owner);
    ASSERT_EVENTUALLY_TRUE(ready(reminder));
    EXPECT_EQ(reminder.stateText(), u"Aktif"_s);
    FormPageState *form = nullptr;
    QObject::connect(&reminder, &TrackerReminderState::formRequested, &owner,
                     [&form](FormPageState *f) { form = f; });
    reminder.edit();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->textOf(u"start_hour"_s), u"8"_s);
    // An hour outside the day is passed on unchanged, as the number 25 and not as text: judging it
    // is left to the server.
    form->edit(u"start_hour"_s, u"25"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]["start_hour"], 25);
    // The whole config is sent on each save: eight fields, although the loaded one had only five.
    EXPECT_EQ(saved[0].size(), 8u);
    QSignalSpy toasts(&reminder, &TrackerReminderState::toast);
    reminder.sendTest();
    ASSERT_EVENTUALLY_EQ(toasts.count(), 1);
    // The answer carries both a false delivery flag and an error text, and the toast shows the
    // error.
    EXPECT_EQ(toasts.at(0).at(0).toString(),
              u"Uji terkirim · aplikasi: ya · WhatsApp: Nomor belum terhubung"_s);
}

} // namespace
