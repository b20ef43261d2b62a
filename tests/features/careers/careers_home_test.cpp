/*
 * Feeds job lists, a summary and an agenda to CareersHomeState and checks the display rows it
 * builds from them. Jobs, summary and agenda load separately, and a test reads the rows after
 * waiting for the matching loaded or loading flag. The state finds its client through the shared
 * instance that the fixture installs. Labels such as days left, age and session time depend on the
 * current time or the zone, so the tests that read them pin what they need. The rule for days left
 * is a plain function of two times and is tested without a backend.
 */
#include "core/json_text.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_home_state.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_vocabulary.h"
#include "tests/core/api/api_fixture.h"

#include "tests/support/manual_clock.h"
#include "tests/support/zone_guard.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::careers {
namespace {

class CareersHomeTest : public velto::test::ApiTest
{
protected:
    CareersHomeTest()
    {
        signIn();
        CareersAdminApi::setInstance(&api);
        // The role is set directly, so these tests need no scripted meta reply.
        CareersMeta::instance().set({{"role", "hrd"}});
    }
    ~CareersHomeTest() override
    {
        // Both instances are shared by the whole process, so they are put back before the client
        // goes away and the next test starts.
        CareersAdminApi::setInstance(nullptr);
        CareersMeta::instance().reset();
    }
    // Scripts the reply, starts the load and waits for jobsLoaded. That flag stays true through a
    // later failed refresh, so it marks a first successful load; a test of a refresh has to wait
    // on jobsLoading instead. A failed ASSERT leaves this helper but not the test that called it.
    void loadJobs(CareersHomeState &home, const Json &jobs)
    {
        backend.onJson("GET", u"/careers/admin/jobs"_s, 200, {{"jobs", jobs}});
        home.loadJobs();
        ASSERT_TRUE(QTest::qWaitFor([&] { return home.jobsLoaded(); }, 5000));
    }

    CareersAdminApi api{*client};
};

TEST(CareersHomeRules, DaysLeftCutTowardZero)
{
    // Whole days are counted and the rest is cut off: 36 hours is 1 day, 20 hours is 0. Zero and
    // below share one text, so -30 hours, which cuts to -1, still reads "berakhir hari ini" and
    // not a negative count.
    const QDateTime now(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    const struct
    {
        qint64 hours;
        const char *text;
    } cases[] = {{5 * 24, "5 hari lagi"},   {36, "1 hari lagi"},      {24, "1 hari lagi"},
                 {20, "berakhir hari ini"}, {0, "berakhir hari ini"}, {-30, "berakhir hari ini"}};
    for (const auto &c : cases)
        EXPECT_EQ(CareersHomeState::daysLeft(now.addSecs(c.hours * 3600), now),
                  QString::fromUtf8(c.text))
            << c.hours << " hours";
}

TEST_F(CareersHomeTest, JobCardsChipsAndFilterAgree)
{
    // The clock is held still so that a closing time 36 hours ahead is still 36 hours ahead when
    // the rows are built. The formatted text carries no zone, which is why the zone is pinned as
    // well.
    velto::test::ScopedManualClock time;
    velto::test::ZoneGuard zone("UTC");
    const QDateTime now = time.clock.now();
    const auto closes = [&](qint64 hours) -> std::string {
        return core::utf8(now.addSecs(hours * 3600).toString(u"yyyy-MM-dd HH:mm:ss"_s));
    };
    CareersHomeState home;
    // Three shapes of job: one with its fields filled in, one with no places, department or
    // stages, and one with nothing but an id and a title. The missing fields must give empty
    // parts, not a failure.
    loadJobs(home, Json::array({
                       {{"id", 1},
                        {"title", "Kurir"},
                        {"status", "tayang"},
                        {"closes_at", closes(36)},
                        {"locations", {"Jakarta", "Bekasi"}},
                        {"employment_type", "CONTRACTOR"},
                        {"department", "Logistik"},
                        {"applicant_count", 6},
                        {"stages", {{"baru", 3}, {"screening", 2}, {"ditolak", 1}}}},
                       {{"id", 2},
                        {"title", "Admin"},
                        {"status", "tayang"},
                        {"closes_at", closes(5 * 24)},
                        {"applicant_count", 0},
                        {"poster", {{"url", "p.png"}}}},
                       {{"id", 3}, {"title", "Tanpa status"}},
                   }));

    // A job without a status is counted under no chip but "Semua", and its badge says "Draf".
    const QVariantList chips = home.jobChips();
    QStringList labels;
    for (const QVariant &chip : chips)
        labels << chip.toMap().value(u"label"_s).toString();
    EXPECT_EQ(labels, (QStringList{u"Semua 3"_s, u"Tayang 2"_s, u"Draf 0"_s, u"Terjadwal 0"_s,
                                   u"Ditutup 0"_s}));

    QVariantList jobs = home.jobs();
    ASSERT_EQ(jobs.size(), 3);
    const QVariantMap soon = jobs[0].toMap();
    EXPECT_EQ(soon.value(u"daysLeft"_s).toString(), u"1 hari lagi"_s);
    // One day left takes the bad colour, while the five days of the next job take the muted one.
    EXPECT_EQ(soon.value(u"daysTone"_s).value<QColor>(), roleColor(u"bad"_s));
    // Places are joined with a narrow separator and the groups with a wider one, and the
    // employment type is shown by its label, not its key.
    EXPECT_EQ(soon.value(u"meta"_s).toString(),
              u"Jakarta · Bekasi  ·  Kontrak projek  ·  Logistik"_s);
    EXPECT_EQ(soon.value(u"applicants"_s).toString(), u"6 pelamar"_s);
    // Rejected and talent applicants colour the bar but are not listed in the footer.
    EXPECT_EQ(soon.value(u"footer"_s).toString(), u"3 baru · 2 screening"_s);
    // The three segments stand for 3 + 2 + 1 = 6 applicants, the same total as the count above,
    // although the footer names two stages.
    EXPECT_EQ(soon.value(u"segments"_s).toList().size(), 3);
    const QVariantMap later = jobs[1].toMap();
    EXPECT_EQ(later.value(u"daysLeft"_s).toString(), u"5 hari lagi"_s);
    EXPECT_EQ(later.value(u"daysTone"_s).value<QColor>(), roleColor(u"muted"_s));
    // The card gets a yes or no for the poster, not the map from the server.
    EXPECT_TRUE(later.value(u"poster"_s).toBool());
    EXPECT_EQ(later.value(u"applicants"_s).toString(), u"0 pelamar"_s);
    // Without applicants the count is still spelled out as "0 pelamar", while the footer and the
    // bar stay empty.
    EXPECT_EQ(later.value(u"footer"_s).toString(), QString());
    EXPECT_TRUE(later.value(u"segments"_s).toList().isEmpty());
    EXPECT_EQ(jobs[2].toMap().value(u"status"_s).toString(), u"Draf"_s);

    // "Draf 0" lists nothing, as its count says, and names its empty state.
    home.setJobFilter(u"draf"_s);
    // The filter works on the list already loaded, so the result can be read at once without
    // waiting for a request.
    EXPECT_TRUE(home.jobs().isEmpty());
    EXPECT_EQ(home.jobsEmptyTitle(), u"Tidak ada lowongan draf"_s);
    home.setJobFilter(u"tayang"_s);
    EXPECT_EQ(home.jobs().size(), 2);
    home.setJobFilter(QString());
    // The title follows the filter alone: with no filter it is the general wording, even though
    // three jobs are listed at this point.
    EXPECT_EQ(home.jobsEmptyTitle(), u"Belum ada lowongan"_s);
}

TEST_F(CareersHomeTest, LatestApplicationsAreWholeApplicantTiles)
{
    // The age "2 jam" expected below is measured from created_at at 06:00, so it holds only while
    // the clock stands two hours after that.
    velto::test::ScopedManualClock time;
    velto::test::ZoneGuard zone("UTC");
    backend.onJson("GET", u"/careers/summary"_s, 200,
                   {{"latest",
                     {{{"id", 7},
                       {"nama", "Ayu Lestari"},
                       {"job_title", "Kurir"},
                       {"domisili", "Bekasi"},
                       {"created_at", "2026-03-02 06:00:00"},
                       {"stage", "interview"},
                       {"last_round", "user"},
                       {"ai_score", 80},
                       {"rating", 4},
                       {"has_cv", 1},
                       {"next_interview_at", "2026-03-04 03:00:00"}}}}});
    CareersHomeState home;
    home.loadSummary();
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.summaryLoaded(); }, 5000));

    // Without "kpi" every figure is 0 (and "Tinjau baru" carries no badge).
    const QVariantMap kpi = home.kpi();
    EXPECT_EQ(kpi.value(u"waiting"_s).toInt(), 0);
    EXPECT_EQ(kpi.value(u"week"_s).toInt(), 0);
    EXPECT_EQ(kpi.value(u"active"_s).toInt(), 0);

    ASSERT_EQ(home.latest().size(), 1);
    const QVariantMap tile = home.latest()[0].toMap();
    // The line joins the job, the home town and the age of the application.
    EXPECT_EQ(tile.value(u"line"_s).toString(), u"Kurir · Bekasi · 2 jam"_s);
    // The round comes from last_round, shortened for the tile: "user" becomes "Int. User".
    EXPECT_EQ(tile.value(u"round"_s).toString(), u"Int. User"_s);
    EXPECT_EQ(tile.value(u"score"_s).toString(), u"AI 80"_s);
    EXPECT_EQ(tile.value(u"rating"_s).toString(), u"4"_s);
    EXPECT_TRUE(tile.value(u"hasCv"_s).toBool());
    // Pinning the zone to UTC keeps the shown hour equal to the one in the reply; 4 March 2026 is
    // a Wednesday, hence "Rab".
    EXPECT_EQ(tile.value(u"next"_s).toString(), u"Rab, 4 Mar 2026 · 03:00"_s);
    EXPECT_FALSE(tile.value(u"selected"_s).toBool());
}

TEST_F(CareersHomeTest, AgendaGroupsByDayAndOffersJoinOnlyToScheduledOnlineSessions)
{
    velto::test::ZoneGuard zone("UTC");
    // The sessions arrive out of day order: 2 March, 3 March, 2 March again, and one whose time
    // cannot be read. They differ in status and mode so that each condition for joining is met or
    // missed by some row.
    backend.onJson("GET", u"/careers/admin/agenda"_s, 200,
                   {{"interviews",
                     {{{"applicant_id", 1},
                       {"nama", "Ayu"},
                       {"job_title", "Kurir"},
                       {"kind", "hr"},
                       {"status", "selesai"},
                       {"mode", "online"},
                       {"join_url", "https://meet.example/a"},
                       {"scheduled_at", "2026-03-02 09:05:00"}},
                      {{"applicant_id", 2},
                       {"nama", "Budi"},
                       {"job_title", "Kurir"},
                       {"kind", "teknis"},
                       {"status", "dijadwalkan"},
                       {"mode", "offline"},
                       {"join_url", "https://meet.example/b"},
                       {"scheduled_at", "2026-03-03 10:00:00"}},
                      {{"applicant_id", 3},
                       {"nama", "Citra"},
                       {"job_title", "Admin"},
                       {"kind", "lain"},
                       {"status", "dijadwalkan"},
                       {"mode", "online"},
                       {"join_url", "https://meet.example/c"},
                       {"scheduled_at", "2026-03-02 14:30:00"}},
                      {{"applicant_id", 4}, {"nama", "Dedi"}, {"scheduled_at", "besok"}}}}});
    CareersHomeState home;
    home.loadAgenda();
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.agendaLoaded(); }, 5000));

    const QVariantList groups = home.agenda();
    // Four sessions make three groups, because the third one joins the first one's day. The
    // unreadable time gets a group of its own at the end, under a dash.
    ASSERT_EQ(groups.size(), 3);
    QStringList titles;
    for (const QVariant &g : groups)
        titles << g.toMap().value(u"title"_s).toString();
    EXPECT_EQ(titles, (QStringList{u"2 Mar 2026"_s, u"3 Mar 2026"_s, u"—"_s}));
    const QVariantList first = groups[0].toMap().value(u"rows"_s).toList();
    ASSERT_EQ(first.size(), 2);
    // A finished online session: its status ends the subtitle, and no join button.
    EXPECT_EQ(first[0].toMap().value(u"title"_s).toString(), u"09.05 · Ayu"_s);
    EXPECT_EQ(first[0].toMap().value(u"subtitle"_s).toString(),
              u"Interview HR · Kurir · Selesai"_s);
    EXPECT_EQ(first[0].toMap().value(u"joinUrl"_s).toString(), QString());
    // A kind without a name of its own is called "Sesi", and a session that is still scheduled
    // does not spell out its status.
    EXPECT_EQ(first[1].toMap().value(u"subtitle"_s).toString(), u"Sesi · Admin"_s);
    EXPECT_EQ(first[1].toMap().value(u"joinUrl"_s).toString(), u"https://meet.example/c"_s);
    // An offline session never offers to join, whatever link it carries.
    const QVariantMap offline = groups[1].toMap().value(u"rows"_s).toList()[0].toMap();
    EXPECT_EQ(offline.value(u"glyph"_s).toString(), u"apartment"_s);
    EXPECT_EQ(offline.value(u"joinUrl"_s).toString(), QString());
    // A time that cannot be read does not cost the row: the applicant stays listed, with dashes in
    // place of the hour.
    EXPECT_EQ(groups[2].toMap().value(u"rows"_s).toList()[0].toMap().value(u"title"_s).toString(),
              u"--.-- · Dedi"_s);
}

TEST_F(CareersHomeTest, AFailedFirstLoadShowsItsErrorAndAFailedRefreshKeepsTheList)
{
    backend.onJson("GET", u"/careers/admin/jobs"_s, 500, {{"error", "Server sedang sibuk"}});
    CareersHomeState home;
    home.loadJobs();
    // Waits on the loading flag because jobsLoaded does not turn true after a failure. This needs
    // loadJobs() to raise the flag before it returns, or the wait would end ahead of the reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home.jobsLoading(); }, 5000));
    EXPECT_FALSE(home.jobsLoaded());
    EXPECT_EQ(home.jobsError(), u"Server sedang sibuk"_s);

    loadJobs(home, Json::array({{{"id", 1}, {"title", "Kurir"}, {"status", "tayang"}}}));
    // A successful load clears the error left by the earlier failure.
    EXPECT_EQ(home.jobsError(), QString());
    backend.onJson("GET", u"/careers/admin/jobs"_s, 500, {{"error", "Server sedang sibuk"}});
    home.loadJobs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home.jobsLoading(); }, 5000));
    EXPECT_TRUE(home.jobsLoaded());
    // The failed refresh must leave the old rows in place: an empty list here would look like a
    // company without vacancies.
    ASSERT_EQ(home.jobs().size(), 1);
    EXPECT_EQ(home.jobs()[0].toMap().value(u"title"_s).toString(), u"Kurir"_s);
}

} // namespace
} // namespace velto::careers
