/*
 * Runs the careers admin client against a scripted backend and checks both the requests it sends
 * and what it makes of the replies. A test registers a reply, awaits the call, then reads the
 * backend's recorded requests. Bodies are compared as whole strings, so key order is part of what
 * is checked. The fixture also installs its client as the shared instance, which is how
 * CvViewerState and CareersMeta reach the same backend without being handed a client.
 */
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/cv_viewer_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/private_runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::careers {
namespace {

class CareersApiTest : public velto::test::ApiTest
{
protected:
    CareersApiTest()
    {
        signIn();
        CareersAdminApi::setInstance(&api);
    }
    ~CareersApiTest() override
    {
        // The shared pointer is cleared before the api member it points to is destroyed.
        // CareersMeta outlives the fixture too, so a role loaded by one test would otherwise still
        // be there for the next.
        CareersAdminApi::setInstance(nullptr);
        CareersMeta::instance().reset();
    }

    velto::test::PrivateRuntimeDir runtime;
    CareersAdminApi api{*client};
};

TEST_F(CareersApiTest, ApplicantQueryKeysInOrderAndNoneWhenEmpty)
{
    backend.onJson("GET", u"/careers/admin/applicants"_s, 200, {{"applicants", Json::array()}});
    velto::test::await(api.applicants({}));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(backend.requests().last().query.isEmpty());

    // The order given here (job, search text, sort, stage) is not the order sent: the query must
    // read job_id, stage, q, sort.
    velto::test::await(api.applicants({u"7"_s, u"ayu dewi"_s, u"score"_s, u"baru"_s}));
    const QUrlQuery query = backend.requests().last().query;
    QStringList keys;
    for (const auto &[key, value] : query.queryItems())
        keys << key;
    EXPECT_EQ(keys, (QStringList{u"job_id"_s, u"stage"_s, u"q"_s, u"sort"_s}));
    EXPECT_EQ(query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"ayu dewi"_s);
}

TEST_F(CareersApiTest, BodiesKeepTheirOrderAndOnlyWhatIsGiven)
{
    // An unset optional drops its key, but a value that is merely false or empty is still sent:
    // below, the null QString becomes "reason":"" and false becomes "notify":false.
    EXPECT_EQ(CareersAdminApi::bulkBody({u"1"_s, u"2"_s}, u"screen"_s, {}, {}, {}).dump(),
              R"({"ids":["1","2"],"action":"screen"})");
    EXPECT_EQ(
        CareersAdminApi::bulkBody({u"3"_s}, u"stage"_s, false, QString(), u"ditolak"_s).dump(),
        R"({"ids":["3"],"action":"stage","stage":"ditolak","reason":"","notify":false})");

    backend.onPrefix("POST", u"/careers/admin/"_s,
                     [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    velto::test::await(api.accept(u"5"_s, true, u"2026-01-05"_s));
    EXPECT_EQ(backend.requests().last().body, R"({"start_date":"2026-01-05","notify":true})");
    velto::test::await(api.jobStatus(u"9"_s, u"reopen"_s, u"2026-02-01"_s));
    EXPECT_EQ(backend.requests().last().body, R"({"action":"reopen","closes_at":"2026-02-01"})");
    // The image bytes travel as Base64, so "PNG" arrives as "UE5H". Height comes before width in
    // the argument and after it in the body, so a swapped pair would show.
    velto::test::await(
        api.uploadPoster(u"9"_s, "PNG", {u"story"_s, 1920, u"klasik"_s, u"a"_s, 1080}));
    EXPECT_EQ(
        backend.requests().last().body,
        R"({"image":"UE5H","template":"klasik","format":"story","variant":"a","width":1080,"height":1920})");
}

TEST_F(CareersApiTest, IdsAreOnePathSegment)
{
    backend.onPrefix("GET", u"/careers/admin/applicants/"_s,
                     [](const auto &, velto::test::Responder r) {
                         r.json(200, {{"id", "x"}});
                     });
    // The slashes and the question mark must be escaped inside the id. Left raw, "../" would climb
    // to another route and "x=2" would become a query, which the empty query below rules out.
    velto::test::await(api.applicant(u"../jobs/1?x=2"_s));
    const velto::test::RecordedRequest &sent = backend.requests().last();
    EXPECT_TRUE(sent.path.startsWith(u"/careers/admin/applicants/..%2Fjobs%2F1%3Fx"_s))
        << sent.path.toStdString();
    EXPECT_TRUE(sent.query.isEmpty());
    EXPECT_EQ(api.posterUrl(u"4"_s), client->url(u"/careers/admin/jobs/4/poster"_s));
    EXPECT_EQ(api.posterUrl(u"4"_s, u"a b"_s),
              client->url(u"/careers/admin/jobs/4/poster"_s) + u"?v=a%20b"_s);
}

TEST_F(CareersApiTest, CvIsSavedUnderACleanNameAndNothingOnFailure)
{
    EXPECT_EQ(CareersAdminApi::cvFileName(u"42"_s, u"Ayu Dewi"_s), u"cv-42-Ayu-Dewi.pdf"_s);
    // A run of unsuitable characters becomes one hyphen: "../1" turns into "-1", hence the double
    // hyphen after "cv", and "a/../../b" into "a-b".
    EXPECT_EQ(CareersAdminApi::cvFileName(u"../1"_s, u"a/../../b"_s), u"cv--1-a-b.pdf"_s);

    backend.on("GET", u"/careers/admin/applicants/42/cv"_s,
               [](const auto &, velto::test::Responder r) { r.bytes(200, "%PDF-1.4 x"); });
    const QString path = velto::test::await(api.downloadCv(u"42"_s, u"Ayu Dewi"_s));
    EXPECT_EQ(QFileInfo(path).fileName(), u"cv-42-Ayu-Dewi.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-1.4 x");

    backend.on("GET", u"/careers/admin/applicants/43/cv"_s,
               [](const auto &, velto::test::Responder r) {
                   r.json(404, {{"error", "Tidak ada CV"}});
               });
    const auto failure = failureOf(api.downloadCv(u"43"_s, u"Budi"_s));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), u"Tidak ada CV"_s);
    // Looks in the directory of the first download: a failed one must not leave an empty file or
    // the error body behind under its own name.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).dir().filePath(u"cv-43-Budi.pdf"_s)));
}

// The CV viewer shows only a file the checker passed; a hostile one gets the refusal's text.
TEST_F(CareersApiTest, TheCvViewerShowsACheckedFileAndRefusesAHostileOne)
{
    QTemporaryDir dir;
    QFile deep(velto::test::writeHostilePdf(dir.path(), velto::test::HostilePdf::DeepTree));
    ASSERT_TRUE(deep.open(QIODevice::ReadOnly));
    const QByteArray hostile = deep.readAll();
    // The reply captures the bytes by reference, so they have to outlive the load that is waited
    // for below.
    backend.on("GET", u"/careers/admin/applicants/50/cv"_s,
               [&](const auto &, velto::test::Responder r) { r.bytes(200, hostile); });
    backend.on(
        "GET", u"/careers/admin/applicants/51/cv"_s,
        [](const auto &, velto::test::Responder r) { r.bytes(200, velto::test::plainPdf(1)); });
    CvViewerState refused;
    refused.setApplicantId(u"50"_s);
    refused.setName(u"Jebakan"_s);
    // Created before load() so that it covers the whole check. The bound on its longest gap
    // further down fails if checking the file blocks the event loop.
    velto::test::LoopProbe probe;
    refused.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isLoading(); }, 15000));
    EXPECT_EQ(refused.error(), u"PDF tidak dapat dibuka."_s);
    EXPECT_TRUE(refused.path().isEmpty());
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));

    CvViewerState shown;
    shown.setApplicantId(u"51"_s);
    shown.setName(u"Ayu"_s);
    shown.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isLoading(); }, 15000));
    EXPECT_EQ(shown.error(), QString());
    EXPECT_TRUE(shown.path().endsWith(u"cv-51-Ayu.pdf"_s)) << shown.path().toStdString();
}

TEST_F(CareersApiTest, JobsMustBeAListOfMaps)
{
    backend.onJson("GET", u"/careers/admin/jobs"_s, 200, Json::object());
    EXPECT_TRUE(velto::test::await(api.jobs()).empty());
    // A missing "jobs" key is an empty list, but one entry that is not a map, here the 2, fails
    // the whole call instead of being skipped.
    backend.onJson("GET", u"/careers/admin/jobs"_s, 200, {{"jobs", {{{"id", 1}}, 2}}});
    EXPECT_TRUE(failureOf(api.jobs()));
}

TEST_F(CareersApiTest, MetaFailureIsNotKeptAndSignOutForgetsIt)
{
    CareersMeta &meta = CareersMeta::instance();
    meta.reset();
    backend.onJson("GET", u"/careers/admin/meta"_s, 500, {{"error", "rusak"}});
    meta.watch();
    ASSERT_TRUE(meta.isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meta.isLoading(); }, 5000));
    EXPECT_FALSE(meta.isLoaded());
    EXPECT_FALSE(meta.canManage());

    backend.onJson("GET", u"/careers/admin/meta"_s, 200, {{"role", "hrd"}});
    // A failed read leaves nothing loaded, so watching again asks the server again.
    meta.watch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return meta.isLoaded(); }, 5000));
    EXPECT_TRUE(meta.canManage());
    meta.watch();
    // The two requests are the failed read and the good one; watching data that is already loaded
    // sends none.
    EXPECT_EQ(backend.requests().size(), 2);

    meta.reset();
    EXPECT_FALSE(meta.canManage());
}

} // namespace
} // namespace velto::careers
