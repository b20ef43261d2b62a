/*
 * Runs the update service against a local HTTP backend, with the real downloader writing to a test
 * folder and a fake launcher in place of the system's. The check tests set the feed's answer with
 * serve(), call check() and then look at the recorded prompts, the request counts and the stored
 * preferences. The stream tests write a job to state.json or start a download, and collect the
 * progress values it reports. Time comes from the test clock, which has to be moved forward by
 * hand before the service asks the feed again.
 */
#include "core/update/app_update_service.h"

#include "core/api/vov_oda.h"
#include "core/platform/launcher.h"
#include "core/update/windows_updater.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::ApkUpdateState;
using velto::core::AppUpdateInfo;
using velto::core::AppUpdateService;
using velto::core::Json;
using velto::core::UpdateProgress;
using velto::core::UpdateSheetResult;
using velto::core::UpdateStage;
using velto::core::WindowsUpdater;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

const QString kFeed = u"/app/latest"_s;
const QString kOfferedInstaller = u"/files/VeltoOne-Setup-50.exe"_s;
// Both keys must be spelled as the service spells them, because the tests read and set these
// preferences directly.
const QString kLastCheck = u"update_last_check"_s;
const QString kSkip = u"update_skip_build"_s;

struct Shown
{
    QString kind; // "sheet" or "blocking"
    qint64 build = 0;
    bool mandatory = false;
};

// Holds everything one check needs. Prompts appear only after mount(), so a test can also run the
// service with nowhere to show them.
class AppUpdateServiceTest : public velto::test::EnvTest
{
protected:
    AppUpdateServiceTest()
    {
        // The installed build is the number after the plus sign, 41 here, so the offers of 50 and
        // 51 are newer. The version belongs to the whole process, hence the reset in the
        // destructor.
        QCoreApplication::setApplicationVersion(u"1.4.0+41"_s);
        // The installer's content is computed, not random, so its digest is the same on each run.
        // The 200,000 bytes are also the size that storeJob() writes and that the progress
        // fractions rest on.
        for (int i = 0; i < 200'000; ++i)
            body.append(static_cast<char>(i * 13 % 251));
        // toHex() gives lower case while offer() sends the digest in upper case, so a download
        // passes its check only if case is ignored.
        sha =
            QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        backend.listen();
        backend.on("GET", kOfferedInstaller,
                   [this](const RecordedRequest &, Responder r) { r.bytes(200, body); });
        api = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        service = std::make_unique<AppUpdateService>(api.get(), &updater);
        Launcher::setInstance(&launcher);
        release.setSingleShot(true);
    }
    ~AppUpdateServiceTest() override
    {
        // The launcher instance is global and points at a member of this fixture; it is cleared
        // here, before the members are destroyed.
        Launcher::setInstance(nullptr);
        QCoreApplication::setApplicationVersion({});
    }
    using Launcher = velto::core::Launcher;

    // Shows prompts by recording them; the sheet closes with sheetResult, the blocking screen
    // stays until the holder goes.
    void mount()
    {
        service->setNavigator(&navigator);
        service->setPresenters(
            [this](AppUpdateInfo info) -> QCoro::Task<UpdateSheetResult> {
                // Recorded before the result is returned, so a prompt counts as shown however it
                // is closed.
                shown.push_back({u"sheet"_s, info.buildNumber(), info.mandatory()});
                co_return sheetResult;
            },
            [this](AppUpdateInfo info) -> QCoro::Task<> {
                shown.push_back({u"blocking"_s, info.buildNumber(), info.mandatory()});
                // The check that opened this screen stays suspended here until the test starts the
                // release timer. Awaiting such a check before that would not return.
                co_await qCoro(&release, &QTimer::timeout);
            });
    }

    // Builds a feed answer whose size and digest fit the served installer. Without withUrl the
    // release has no address to download from.
    [[nodiscard]] Json offer(qint64 build, bool mandatory = false, bool withUrl = true) const
    {
        Json latest = {{"version", "1.5.0"},
                       {"buildNumber", build},
                       {"sha256", sha.toUpper().toStdString()},
                       {"size", body.size()},
                       {"notes", "- Lebih cepat"}};
        if (withUrl)
            latest["downloadUrl"] = (backend.baseUrl() + kOfferedInstaller).toStdString();
        return {{"update", true}, {"mandatory", mandatory}, {"latest", latest}};
    }
    // May be called again within a test to change the answer; the count in asks() goes on across
    // such calls.
    void serve(Json answer, int status = 200)
    {
        backend.on("GET", kFeed, [answer, status](const RecordedRequest &, Responder responder) {
            responder.json(status, answer);
        });
    }
    [[nodiscard]] int asks() const { return backend.count("GET", kFeed); }
    [[nodiscard]] qint64 nowMs() const { return env.clock.now().toMSecsSinceEpoch(); }
    // Leaves a finished and verified job for the build. The ASSERT macros return from this helper
    // only, so a failure here does not stop the calling test by itself.
    void downloadAndVerify(qint64 build)
    {
        updater.enqueue(build, sha, body.size(), backend.baseUrl() + kOfferedInstaller, u"1.5.0"_s);
        ASSERT_EVENTUALLY_TRUE(!updater.isDownloading());
        ASSERT_EQ(await(updater.verify()), u"ok"_s);
    }

    velto::test::FakeBackend backend;
    QByteArray body;
    QString sha;
    WindowsUpdater updater{env.path(u"updates"_s)};
    velto::core::FakeLauncher launcher;
    std::unique_ptr<velto::core::VovOda> api;
    // Declared after the API client and the downloader, whose raw pointers it is given, so that it
    // is destroyed before them.
    std::unique_ptr<AppUpdateService> service;
    QObject navigator;
    std::vector<Shown> shown;
    // Read when a sheet closes; set it before calling check() to choose the person's answer.
    UpdateSheetResult sheetResult = UpdateSheetResult::Later;
    // Fires when the blocking screen is to go.
    QTimer release;
};

QStringList stagesOf(const std::vector<UpdateProgress> &values)
{
    QStringList names;
    for (const UpdateProgress &p : values)
        names.append(UpdateProgress::stageName(p.stage));
    // Removes each repeat, not only neighbours: many "downloading" values become one name, and a
    // stage that comes back later is not listed twice.
    names.removeDuplicates();
    return names;
}

TEST(AppUpdateInfoTest, GettersReadTheAnswerLooselyAndStoredJobsAreNeverMandatory)
{
    // Build 77.9 is cut to 77 and 1e6 reads as 1,000,000. The newer key downloadUrl wins over
    // apkUrl when both are present, and of the three entries in "changes" only the object is kept.
    const AppUpdateInfo full =
        AppUpdateInfo::from(Json{{"update", true},
                                 {"mandatory", "true"},
                                 {"latest",
                                  {{"version", "2.0"},
                                   {"buildNumber", 77.9},
                                   {"sha256", "ABC"},
                                   {"size", 1e6},
                                   {"apkUrl", "https://a/old"},
                                   {"downloadUrl", "https://a/new"},
                                   {"notes", "n"}}},
                                 {"changes", Json::array({Json{{"version", "2.0"}}, "text", 3})}},
                            u"1.0+1"_s);
    EXPECT_TRUE(full.update());
    EXPECT_FALSE(full.mandatory()); // only the boolean true counts
    EXPECT_EQ(full.buildNumber(), 77);
    EXPECT_EQ(full.sha256(), u"ABC"_s); // unchanged
    EXPECT_EQ(full.size(), 1'000'000);
    EXPECT_EQ(full.apkUrl(), u"https://a/new"_s);
    EXPECT_EQ(full.notes(), u"n"_s);
    EXPECT_EQ(full.changes().size(), 1u);

    // With no downloadUrl the older apkUrl is used. Missing fields give empty or zero values, not
    // an error.
    const AppUpdateInfo empty =
        AppUpdateInfo::from(Json{{"latest", {{"apkUrl", "https://a/u"}}}}, {});
    EXPECT_FALSE(empty.update());
    EXPECT_EQ(empty.apkUrl(), u"https://a/u"_s);
    EXPECT_EQ(empty.version(), QString());
    EXPECT_EQ(empty.buildNumber(), 0);
    EXPECT_TRUE(empty.changes().empty());

    ApkUpdateState job;
    job.build = 50;
    job.version = u"1.5.0"_s;
    job.sha256 = u"ff"_s;
    job.size = 10;
    // A stored job carries no address, so apkUrl is empty; such an offer can lead to an
    // installation of what is already there.
    const AppUpdateInfo stored = AppUpdateInfo::fromStored(job, u"1.4.0+41"_s);
    EXPECT_TRUE(stored.update());
    EXPECT_FALSE(stored.mandatory());
    EXPECT_EQ(stored.buildNumber(), 50);
    EXPECT_EQ(stored.sha256(), u"ff"_s);
    EXPECT_EQ(stored.apkUrl(), QString());
    // Sizes are rounded up to whole units of 1,048,576 bytes: 20 units and one byte give 21 MB,
    // exactly one unit gives 1 MB.
    EXPECT_EQ(AppUpdateService::mb(20'971'521), u"21 MB"_s);
    EXPECT_EQ(AppUpdateService::mb(1'048'576), u"1 MB"_s);
}

// An offer is one only when its build is newer than the installed one, and its installer comes
// over https (plain http from this machine alone, for the tests' own server).
TEST(AppUpdateInfoTest, OnlyNewerBuildsOverHttpsAreOffered)
{
    const auto offer = [](qint64 build, const char *url) {
        return AppUpdateInfo::from(
            Json{{"update", true}, {"latest", {{"buildNumber", build}, {"downloadUrl", url}}}},
            u"1.4.0+41"_s);
    };
    // Installed is build 41, so 42 is an offer while the same build 41 and the older 7 are not.
    EXPECT_TRUE(offer(42, "https://a/x").update());
    EXPECT_FALSE(offer(41, "https://a/x").update());
    EXPECT_FALSE(offer(7, "https://a/x").update());
    EXPECT_EQ(offer(42, "https://a/x").apkUrl(), u"https://a/x"_s);
    for (const char *refused : {"http://a/x", "ftp://a/x", "file:///tmp/x", "a/x",
                                "http://127.0.0.1.evil.id/x", "http://10.0.0.1/x"})
        EXPECT_EQ(offer(42, refused).apkUrl(), QString()) << refused;
    for (const char *loopback : {"http://127.0.0.1:8080/x", "http://localhost/x", "http://[::1]/x"})
        EXPECT_EQ(offer(42, loopback).apkUrl(), QString::fromLatin1(loopback)) << loopback;
}

TEST_F(AppUpdateServiceTest, FirstCheckAsksTheFeedForThisInstallationAndLaterOnesWaitFourHours)
{
    env.prefs->setText(u"update_channel"_s, u"beta"_s);
    serve({{"update", false}, {"latest", {{"version", "1.4.0"}, {"buildNumber", 41}}}});
    mount();

    await(service->check());
    ASSERT_EQ(asks(), 1);
    const QUrlQuery query = backend.requests().constLast().query;
    EXPECT_EQ(query.queryItemValue(u"platform"_s), u"windows"_s);
    EXPECT_EQ(query.queryItemValue(u"abi"_s), u"x64"_s);
    EXPECT_EQ(query.queryItemValue(u"build"_s), u"41"_s);
    EXPECT_EQ(query.queryItemValue(u"version"_s), u"1.4.0+41"_s);
    EXPECT_EQ(query.queryItemValue(u"channel"_s), u"beta"_s);
    // The time of the ask is stored in milliseconds of the test clock; the four-hour wait counts
    // from it.
    EXPECT_EQ(env.prefs->integer(kLastCheck), nowMs());
    EXPECT_TRUE(shown.empty()); // "update" false offers nothing

    // Within 4 hours, also in a new run that knows no offer, the feed is not asked.
    env.clock.advance(4h);
    // This service has no memory of the earlier check but shares its preferences, so what holds it
    // back is the stored time.
    AppUpdateService restarted(api.get(), &updater);
    await(restarted.check());
    await(service->check());
    EXPECT_EQ(asks(), 1);
    // The limit itself still waits: at exactly four hours nothing is asked, one second later the
    // feed is.
    env.clock.advance(1s);
    await(service->check());
    EXPECT_EQ(asks(), 2);
}

TEST_F(AppUpdateServiceTest, SkippedBuildShowsNoSheetUntilANewerOneIsOffered)
{
    mount();
    struct Case
    {
        qint64 offered;
        UpdateSheetResult closedWith;
        int sheets; // sheets shown so far
        std::optional<qint64> skipped;
    };
    // The rows run in order on one service, so counts and the skipped build carry over. Skip
    // stores 50, the next offer of 50 adds no sheet and the count stays at 2, then 51 is shown as
    // the third. Closing with Later or Started does not change the stored build.
    const std::vector<Case> cases = {
        {50, UpdateSheetResult::Later, 1, std::nullopt},
        {50, UpdateSheetResult::Skip, 2, 50},
        {50, UpdateSheetResult::Later, 2, 50}, // skipped: no sheet
        {51, UpdateSheetResult::Started, 3, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offered);
        serve(offer(c.offered));
        sheetResult = c.closedWith;
        // Five hours pass the four-hour wait, so each row really reaches the feed.
        env.clock.advance(5h);
        await(service->check());
        EXPECT_EQ(int(shown.size()), c.sheets);
        // The preference reads as an empty optional while no build has been skipped, which is what
        // the first row expects.
        EXPECT_EQ(env.prefs->integer(kSkip), c.skipped);
        EXPECT_FALSE(service->isShowing());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().kind, u"sheet"_s);
    EXPECT_EQ(shown.back().build, 51);
}

TEST_F(AppUpdateServiceTest, OffersWithoutAddressOrWithoutNavigationShowNothing)
{
    serve(offer(50));
    await(service->check()); // nothing to show in yet
    EXPECT_TRUE(shown.empty());
    mount();
    // Newer, but without a downloadUrl. The clock is moved on so that the check is not held back
    // by the wait alone.
    serve(offer(50, false, false));
    env.clock.advance(5h);
    await(service->check());
    EXPECT_TRUE(shown.empty());
}

TEST_F(AppUpdateServiceTest, MandatoryOfferBlocksAndEveryLaterCheckReturnsAtOnce)
{
    mount();
    serve(offer(50, true));
    // Kept and not awaited: it ends only when the blocking screen goes, which this test decides
    // further down.
    auto first = service->check();
    ASSERT_EVENTUALLY_EQ(int(shown.size()), 1);
    EXPECT_EQ(shown[0].kind, u"blocking"_s);
    EXPECT_TRUE(shown[0].mandatory);
    // While the screen is up, further checks neither ask the feed nor open a second screen.
    await(service->check());
    await(service->check());
    EXPECT_EQ(asks(), 1);
    EXPECT_EQ(int(shown.size()), 1);

    // Once the screen is gone, a mandatory last offer makes every check ask again.
    release.start(0);
    await(std::move(first));
    EXPECT_FALSE(service->isShowing());
    // The clock has not moved since the first ask, so the second ask can only come from the last
    // offer having been mandatory. The new answer is not, and a sheet is shown in place of the
    // blocking screen.
    serve(offer(50, false));
    await(service->check());
    EXPECT_EQ(asks(), 2);
    EXPECT_EQ(shown.back().kind, u"sheet"_s);
}

TEST_F(AppUpdateServiceTest, FinishedDownloadIsOfferedOnceFromTheStoredJobWhenTheFeedIsDown)
{
    downloadAndVerify(50);
    mount();
    serve(Json{{"error", "down"}}, 500);
    // Set to now so that the wait would normally hold the check back; only the stored job can
    // cause the ask.
    env.prefs->setInteger(kLastCheck, nowMs());
    await(service->check()); // asks because a newer build's job exists
    EXPECT_EQ(asks(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, u"sheet"_s);
    EXPECT_EQ(shown[0].build, 50);
    EXPECT_EQ(env.prefs->integer(kLastCheck), nowMs()); // a failed ask leaves the time
    // The sheet closed with Later, which stores no skipped build, and yet the same job is not
    // offered a second time.
    await(service->check());
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(AppUpdateServiceTest, WithdrawnOfferOrInstalledBuildDiscardsTheJob)
{
    mount();
    // Two ways for a job of build 50 to lose its purpose: the feed no longer offers an update, or
    // build 50 is already the one installed.
    for (const auto &[answer, version] : std::vector<std::pair<Json, QString>>{
             {Json{{"update", false}}, u"1.4.0+41"_s}, {offer(50), u"1.5.0+50"_s}}) {
        QCoreApplication::setApplicationVersion(version);
        // Each round needs a job of its own, since the round before has discarded it.
        downloadAndVerify(50);
        serve(answer);
        env.clock.advance(5h);
        await(service->check());
        // Both traces must go: the job's state and the verified installer file.
        EXPECT_EQ(updater.state()["status"], "none");
        EXPECT_FALSE(QFile::exists(updater.installerPath(50)));
    }
}

TEST_F(AppUpdateServiceTest, FailedJobIsEnqueuedAgainWhileTheOfferStands)
{
    mount();
    // No download has run yet, so the folder may not exist and opening the file for writing would
    // fail.
    QDir().mkpath(updater.folder());
    QFile state(updater.folder() + u"/state.json"_s);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    // The stored address leads nowhere on purpose: the retry succeeds only if it uses the address
    // of the current offer. The digest and size fit the served file, so the job counts as the one
    // offered.
    state.write(Json{{"build", 50},
                     {"version", "1.5.0"},
                     {"sha256", sha.toStdString()},
                     {"size", body.size()},
                     {"total", body.size()},
                     {"url", "http://127.0.0.1:1/gone"},
                     {"status", "failed"},
                     {"reason", 416},
                     {"bytes", 0},
                     {"verified", false}}
                    .dump()
                    .c_str());
    // Closed before the check, so that the downloader reads the complete text and not what is
    // still in the buffer.
    state.close();
    serve(offer(50));
    await(service->check());
    // The retry goes on after check() has returned, so its end is waited for. One request in all
    // shows that the file was fetched once.
    EXPECT_EVENTUALLY_EQ(updater.state()["status"], "successful");
    EXPECT_EQ(backend.count("GET", kOfferedInstaller), 1);
    // The retried download does not hide the offer: the sheet shows it (and rejoins the job).
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].build, 50);
}

// Adds what the progress tests need: a collector of reported values and a way to leave a job on
// disk.
class UpdateStreamTest : public AppUpdateServiceTest
{
protected:
    std::vector<UpdateProgress>
    listen(const std::function<QCoro::Task<>(velto::core::ProgressSink)> &start)
    {
        std::vector<UpdateProgress> values;
        // Returning true asks for more values. The list is captured by reference, which holds
        // because await() returns only when the stream has ended.
        await(start([&values](const UpdateProgress &p) {
            values.push_back(p);
            return true;
        }));
        return values;
    }
    // A job as the downloader stores it, read by a new downloader (as after a restart).
    void storeJob(Json job)
    {
        QDir().mkpath(updater.folder());
        QFile file(updater.folder() + u"/state.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A complete job, a quarter done with 50,000 of 200,000 bytes; the keys in the argument
        // replace these, so a test names only what differs. The file is closed on return, before a
        // new downloader reads it.
        Json full = {
            {"build", 50},         {"version", "1.5.0"},           {"sha256", sha.toStdString()},
            {"size", body.size()}, {"total", body.size()},         {"bytes", 50'000},
            {"verified", false},   {"url", "http://127.0.0.1:1/x"}};
        full.update(job);
        file.write(full.dump().c_str());
    }
    AppUpdateInfo info(qint64 build = 50) const { return AppUpdateInfo::from(offer(build), {}); }
};

TEST_F(UpdateStreamTest, FollowGivesEachJobStateItsStageAndText)
{
    struct Case
    {
        Json job;
        QString stage;
        QString text; // error or detail
    };
    // Must equal the size of the fixture's body. The space asked for is this plus 20,971,520
    // bytes, 21,171,520 together, which is shown rounded up as 21 MB.
    const qint64 size = 200'000;
    const std::vector<Case> cases = {
        {{{"status", "paused"}, {"reason", 2}},
         u"paused"_s,
         u"Menunggu koneksi — unduhan dilanjutkan otomatis"_s},
        {{{"status", "paused"}, {"reason", 3}}, u"paused"_s, u"Menunggu Wi-Fi"_s},
        {{{"status", "paused"}, {"reason", 7}}, u"paused"_s, u"Dijeda"_s},
        {{{"status", "failed"}, {"reason", 1006}},
         u"failed"_s,
         u"Ruang penyimpanan tidak cukup. Kosongkan sekitar "_s +
             AppUpdateService::mb(size + 20'971'520) + u" lalu coba lagi."_s},
        {{{"status", "failed"}, {"reason", 404}},
         u"failed"_s,
         u"Unduhan gagal (HTTP 404). Periksa koneksi lalu coba lagi."_s},
        {{{"status", "failed"}, {"reason", 0}},
         u"failed"_s,
         u"Unduhan gagal. Periksa koneksi lalu coba lagi."_s},
        {{{"status", "successful"}, {"verified", true}},
         u"failed"_s,
         u"Unduhan terhenti. Ketuk Coba lagi."_s}, // the installer file is gone
        {{{"status", "successful"}, {"build", 49}},
         u"failed"_s,
         u"Unduhan tidak ditemukan. Ketuk Coba lagi."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.job.dump());
        storeJob(c.job);
        // A new downloader on the same folder knows the job only from state.json, so each case
        // starts from what was stored.
        WindowsUpdater fresh(updater.folder());
        AppUpdateService reader(api.get(), &fresh);
        int paused = 0;
        std::vector<UpdateProgress> values;
        await(reader.follow(info(), true, [&](const UpdateProgress &p) {
            values.push_back(p);
            // A paused job is polled on; the listener stops after the second look.
            return p.stage != UpdateStage::Paused || ++paused < 2;
        }));
        // Stops here if nothing was reported, since back() on an empty list is undefined.
        ASSERT_FALSE(values.empty());
        const UpdateProgress &last = values.back();
        EXPECT_EQ(UpdateProgress::stageName(last.stage), c.stage);
        // A pause is explained in the detail field, a failure in the error field.
        EXPECT_EQ(last.stage == UpdateStage::Paused ? last.detail : last.error, c.text);
        if (last.stage == UpdateStage::Paused) {
            // One value for each look, and the listener ended it at the second. The fraction is
            // 50,000 / 200,000.
            EXPECT_EQ(values.size(), 2u);
            EXPECT_DOUBLE_EQ(last.fraction, 0.25);
            EXPECT_EQ(last.bytes, 50'000);
        }
        // Clears the job so that the next case does not find its files.
        fresh.discard();
    }
}

TEST_F(UpdateStreamTest, CorruptDownloadFailsItsCheckAndAMissingPartIsIncomplete)
{
    for (const bool corrupt : {true, false}) {
        storeJob({{"status", "successful"}, {"bytes", body.size()}});
        if (corrupt) {
            // The file has the right length and wrong bytes, so its size gives nothing away and
            // only the digest can fail. In the other round no part file exists at all, although
            // the job claims to be complete.
            QFile part(updater.partPath(50));
            ASSERT_TRUE(part.open(QIODevice::WriteOnly));
            part.write(QByteArray(body.size(), 'x'));
        }
        WindowsUpdater fresh(updater.folder());
        AppUpdateService reader(api.get(), &fresh);
        const auto values = listen(
            [&](velto::core::ProgressSink sink) { return reader.follow(info(), false, sink); });
        ASSERT_FALSE(values.empty());
        // The two failures have their own texts: a damaged file has been deleted, a missing one
        // reads as an interrupted download.
        EXPECT_EQ(values.back().error,
                  corrupt ? u"Verifikasi gagal: berkas unduhan rusak atau tidak cocok dan sudah "
                            "dihapus. Coba lagi."_s
                          : u"Unduhan terhenti. Ketuk Coba lagi."_s);
        fresh.discard();
    }
}

TEST_F(UpdateStreamTest, DownloadRefusesIncompleteReleasesBeforeEnqueuing)
{
    struct Case
    {
        QString sha;
        bool withUrl;
        QString error;
    };
    // The digest must be exactly 64 characters: one fewer and one more are both refused. The last
    // row has a good digest but no address.
    const std::vector<Case> cases = {
        {sha.left(63), true,
         u"Berkas rilis belum lengkap (tanpa kode verifikasi). Hubungi admin."_s},
        {sha + u"0"_s, true,
         u"Berkas rilis belum lengkap (tanpa kode verifikasi). Hubungi admin."_s},
        {sha, false, u"Tautan unduhan belum tersedia. Periksa pembaruan lagi."_s},
    };
    for (const Case &c : cases) {
        Json answer = offer(50, false, c.withUrl);
        answer["latest"]["sha256"] = c.sha.toStdString();
        const AppUpdateInfo given = AppUpdateInfo::from(answer, {});
        const auto values =
            listen([&](velto::core::ProgressSink sink) { return service->download(given, sink); });
        // The single value is the error itself; no progress comes before it. The state stays
        // "none" and the backend sees no request, so the refusal comes before a job exists.
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].error, c.error);
        EXPECT_EQ(updater.state()["status"], "none");
    }
    EXPECT_EQ(backend.count("GET", kOfferedInstaller), 0);
}

TEST_F(UpdateStreamTest, DownloadRunsToReadyWhereNoInstallerRunsAndInstallsWhereOneDoes)
{
    // Here no installer can run: the verified download waits, and the tap fails plainly.
    launcher.result = false;
    // Installing here is not switched on yet, so the stream stops at "ready" with the verified
    // installer on disk.
    auto values =
        listen([&](velto::core::ProgressSink sink) { return service->download(info(), sink); });
    EXPECT_EQ(stagesOf(values), (QStringList{u"downloading"_s, u"verifying"_s, u"ready"_s}));
    EXPECT_DOUBLE_EQ(values.back().fraction, 1.0);
    EXPECT_TRUE(QFile::exists(updater.installerPath(50)));
    // The launcher refuses, which is reported as one error. The file is kept, and the next
    // download can use it.
    values = listen([&](velto::core::ProgressSink sink) { return service->install(sink); });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].error, u"Pemasang tidak bisa dibuka. Ketuk Coba lagi."_s);

    // Where it runs, the same (verified) download installs at once without a new request.
    launcher.result = true;
    service->setInstallsHere(true);
    values =
        listen([&](velto::core::ProgressSink sink) { return service->download(info(), sink); });
    EXPECT_EQ(stagesOf(values), QStringList{u"installing"_s});
    // Two attempts reached the launcher, the refused one and the one that worked, while the file
    // was fetched only once.
    EXPECT_EQ(launcher.installers.size(), 2u);
    EXPECT_EQ(backend.count("GET", kOfferedInstaller), 1);

    // The launcher would still accept, so the error that follows comes from the missing file.
    updater.discard();
    values = listen([&](velto::core::ProgressSink sink) { return service->install(sink); });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].error, u"Berkas pembaruan belum siap. Ketuk Coba lagi."_s);
}

TEST_F(UpdateStreamTest, ACancelledListenerStopsThePolling)
{
    storeJob({{"status", "paused"}, {"reason", 2}});
    WindowsUpdater fresh(updater.folder());
    AppUpdateService reader(api.get(), &fresh);
    int values = 0;
    // A paused job is polled for as long as the listener returns true. This one refuses the first
    // value, so exactly one arrives and the await can end.
    await(reader.follow(info(), true, [&values](const UpdateProgress &) {
        ++values;
        return false;
    }));
    EXPECT_EQ(values, 1);
    fresh.discard();
}

TEST(AppUpdateInstalledBuildTest, BuildFollowsThePlusSign)
{
    // Without a plus sign, or with something after it that is not a number, the build is 0, which
    // is lower than any positive build on offer.
    EXPECT_EQ(AppUpdateService::installedBuild(u"1.4.0+41"_s), 41);
    EXPECT_EQ(AppUpdateService::installedBuild(u"1.4.0"_s), 0);
    EXPECT_EQ(AppUpdateService::installedBuild(u"1.4.0+x"_s), 0);
}

} // namespace
