/*
 * Runs the process-wide trip recorder against a scripted back-end, a fake position source and a
 * store that depends on the current user. Positions emitted by the fake enter the recorder's
 * buffer, are copied to the store now and then, and leave in batches that the back-end handlers
 * collect for checking. The recorder and the store are singletons, so what one test leaves behind
 * would reach the next; the fixture connects them before a test and empties them after it. Buffers
 * that a test wants restored must be stored before the trip starts. Uploads finish asynchronously,
 * which is why many checks wait for their value.
 */
#include "features/mobility/trip_tracker.h"

#include "core/platform/geolocation.h"
#include "core/session_scope.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/trip_store.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::await;

namespace velto::mobility {
namespace {

// Holds the fakes and the counters that script failing uploads. The singletons get pointers to
// members of this object and a lambda that captures it, so the destructor has to undo each of
// those links before the members die.
class TripTrackerTest : public velto::test::ApiTest
{
protected:
    TripTrackerTest() : api(*client)
    {
        signIn();
        // The lambda reads the member at call time, so a test changes the store's user simply by
        // assigning to user.
        TripStore::instance().currentUser = [this] { return user; };
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        MobilityApi::setInstance(&api);
        // The auto-pause settings are static and would carry over from a test that changed them,
        // so they are set again here.
        TripTracker::autoPauseEnabled = true;
        TripTracker::autoPauseMinutes = 3;
        // Accepts or refuses uploads by two counters, used up in order: okBefore first, then
        // failures. With okBefore = 1 and failures = 1 the first batch gets 200, the second 500
        // and later ones 200 again.
        backend.on("POST", u"/mobility/trips/t1/points"_s, [this](const auto &request, auto r) {
            const Json body = request.json();
            // A body with no points only reports the pause state. It must not use up a scripted
            // failure, or the number of refused batches would depend on how many reports happen to
            // be sent.
            if (!body["points"].empty()) {
                if (okBefore > 0) {
                    --okBefore;
                } else if (failures > 0) {
                    --failures;
                    r.json(500, {{"error", "down"}});
                    return;
                }
            }
            // Refused batches returned above, so batches holds just the accepted ones, in order of
            // arrival.
            if (body["points"].size() > 0)
                batches.push_back(body["points"]);
            r.json(200, {{"ok", true}});
        });
        // Keeps the request body for the tests. The two failure counters do not apply here, so a
        // test can fail point uploads while the finish itself succeeds.
        backend.on("POST", u"/mobility/trips/t1/finish"_s, [this](const auto &request, auto r) {
            finishBody = request.json();
            r.json(200, {{"trip", {{"id", "t1"}, {"status", "completed"}}}});
        });
        backend.onJson("POST", u"/mobility/trips/t1/pause"_s, 200, {{"ok", true}});
        backend.onJson("POST", u"/mobility/trips/t1/resume"_s, 200, {{"ok", true}});
        backend.onJson("POST", u"/mobility/trips/t1/cancel"_s, 200, {{"ok", true}});
    }
    ~TripTrackerTest() override
    {
        // The recorder is process-wide: leave it idle for the next test, with no upload still
        // holding the sender on this test's back-end (the next start would wait for it).
        EXPECT_EVENTUALLY_TRUE(!TripTracker::senderBusy());
        TripTracker &tracker = TripTracker::instance();
        // Resuming from nothing drops the open trip and its buffer. It runs while the API, the
        // position source and the user are still in place, since the recorder may need them to
        // stop.
        if (tracker.buffer().size() || tracker.id())
            await(tracker.resumeFrom(nullptr));
        // The store is cleared while the user is still known; the next line makes the user empty
        // and also replaces the lambda that points into this object.
        store().clear();
        store().currentUser = [] { return QString(); };
        MobilityApi::setInstance(nullptr);
        core::Geolocation::setInstance(nullptr);
    }

    Json trip(const char *status = "active") const
    {
        return {{"id", "t1"},
                {"purpose", "Kunjungan"},
                {"status", status},
                {"vehicle", {{"type", "mobil"}}}};
    }
    // One fix after step, northM north of the last (10 m in 400 ms: a car in town).
    void fix(double northM = 10, std::chrono::milliseconds step = 400ms)
    {
        // Converts metres to degrees of latitude, one degree being about 111,195 m. The default 10
        // m adds roughly 0.00009 degrees. Longitude stays fixed, so the distance between two fixes
        // depends on latitude alone.
        lat += northM / 111195.0;
        env.clock.advance(step);
        core::GeoPosition p;
        p.latitude = lat;
        p.longitude = 106.8;
        p.accuracy = 5;
        // Metres per second from metres and milliseconds: 10 m in 400 ms gives 10 * 1000 / 400 =
        // 25 m/s. With northM = 0 the speed is 0, which is how a test stands still.
        p.speed = northM * 1000.0 / double(step.count());
        // Taken after the clock has advanced, so each fix is later than the one before by exactly
        // step.
        p.timestampMs = env.clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
    }
    // Builds n fixes at one place whose times count up by one from t0. The time therefore tells
    // the position in the list: with the default t0 the fix at index 500 has t = 1500, which lets
    // tests check where a batch begins.
    static Json points(int n, qint64 t0 = 1'000)
    {
        Json list = Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"t", t0 + i}, {"lat", -6.2}, {"lng", 106.8}});
        return list;
    }
    static TripStore &store() { return TripStore::instance(); }
    // The store of the signed-in user, opened as the recorder opens it.
    TripStore &opened()
    {
        EXPECT_TRUE(await(store().open()));
        return store();
    }
    // Returns the parsed record, or nothing when the key is absent. Tests that dereference the
    // result directly rely on the key being there; those that expect absence ask
    // store().contains() instead.
    std::optional<Json> stored(const QString &key) const
    {
        const auto text = store().text(key);
        if (!text)
            return std::nullopt;
        return Json::parse(text->toStdString());
    }
    // Plants n undelivered fixes as if an earlier run had left them. Call it before start(), which
    // reads the stored buffer of its trip.
    void storeBuffer(const QString &id, int n)
    {
        opened().setText(u"mobility.buffer."_s + id, QString::fromStdString(points(n).dump()));
    }
    std::vector<size_t> batchSizes() const
    {
        std::vector<size_t> out;
        for (const Json &b : batches)
            out.push_back(b.size());
        return out;
    }

    QString user = u"u-ani"_s;
    core::FakeGeolocation geo;
    MobilityApi api;
    double lat = -6.2;
    int okBefore = 0; // point batches accepted before the failures begin
    int failures = 0; // point batches refused then
    // Accepted non-empty point batches of trip t1, unless a test registers its own handler for
    // that path.
    std::vector<Json> batches;
    Json finishBody;
};

// The second start fails before it touches anything: the id, the position stream and the stored
// record still belong to t1, although t2 was asked for.
TEST_F(TripTrackerTest, StartRefusesWithoutGpsAndLeavesTheRunningTripAlone)
{
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    EXPECT_TRUE(geo.updating);
    // The rate while recording; an automatic pause raises it to 25.
    EXPECT_EQ(geo.distance, 10);
    geo.enabled = false;
    EXPECT_EQ(await(tracker.start({{"id", "t2"}})),
              u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s);
    EXPECT_EQ(tracker.id(), u"t1"_s);
    EXPECT_TRUE(geo.updating);
    const Json active = *stored(u"mobility.active.v1"_s);
    EXPECT_EQ(active["id"], "t1");
    EXPECT_EQ(active["purpose"], "Kunjungan");
}

// Follows the buffer through both thresholds: a copy to the store at every tenth fix and an upload
// at the fortieth. After 39 fixes the last copy was made at the thirtieth, hence 30 stored and
// nothing sent.
TEST_F(TripTrackerTest, FortiethFixUploadsAndTheStoreFollows)
{
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    for (int i = 0; i < 39; ++i)
        fix();
    EXPECT_TRUE(batches.empty());
    // Stored every tenth fix, so a crash loses at most nine.
    EXPECT_EQ(stored(u"mobility.buffer.t1"_s)->size(), 30u);
    fix();
    ASSERT_EVENTUALLY_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].size(), 40u);
    // The handler records the batch before it replies, so the count of sent fixes and the removal
    // of the stored copy can lag behind batches and have to be waited for.
    EXPECT_EVENTUALLY_EQ(tracker.sent(), 40);
    EXPECT_EVENTUALLY_TRUE(!store().contains(u"mobility.buffer.t1"_s));
    // Forty fixes 10 m apart span about 390 m from first to last; the bound leaves room for what
    // the odometer may leave out.
    EXPECT_GT(tracker.odometer().distance(), 300);
}

// Follows 1234 stored fixes through a partial failure. The first 500 are accepted and the next
// batch is refused, leaving 1234 - 500 = 734 with the oldest at t = 1000 + 500. One new fix makes
// 735, which go as 500 and 235, so 1235 are sent in the end without a gap or a repeat.
TEST_F(TripTrackerTest, UploadGoesInBatchesOfFiveHundredAndAFailureKeepsTheRestInOrder)
{
    storeBuffer(u"t1"_s, 1234);
    TripTracker &tracker = TripTracker::instance();
    okBefore = 1;
    failures = 1;
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    // start() takes over the stored buffer but uploads none of it yet; the flush below sends the
    // first batch.
    ASSERT_EQ(tracker.buffer().size(), 1234u);
    await(tracker.flush());
    EXPECT_EQ(batchSizes(), std::vector<size_t>{500});
    ASSERT_EQ(tracker.buffer().size(), 734u);
    EXPECT_EQ(tracker.buffer().front().t, 1'500);
    // The stored copy was trimmed with the delivered batch: a kill now re-sends nothing.
    EXPECT_EQ(stored(u"mobility.buffer.t1"_s)->size(), 734u);
    fix(); // the buffer holds 40 or more: the next fix tries again
    EXPECT_EVENTUALLY_EQ(batchSizes(), (std::vector<size_t>{500, 500, 235}));
    EXPECT_EQ(batches[1][0]["t"], 1'500);
    EXPECT_EVENTUALLY_EQ(tracker.sent(), 1235);
}

// When the stored record and the server disagree on the pauses, the longer list wins: three stored
// against two from the server. The server also says the trip is paused, so a further manual pause
// is opened on top, which makes four.
TEST_F(TripTrackerTest, PausedTripAndTheLongerStoredPauseList)
{
    const Json local = {{"id", "t1"},
                        {"pauses",
                         {{{"from", 1}, {"to", 2}, {"kind", "auto"}},
                          {{"from", 3}, {"to", 4}, {"kind", "auto"}},
                          {{"from", 5}, {"to", 6}, {"kind", "manual"}}}}};
    opened().setText(u"mobility.active.v1"_s, QString::fromStdString(local.dump()));
    Json server = trip("paused");
    server["pauses"] = {{{"from", 1}, {"to", 2}, {"kind", "auto"}},
                        {{"from", 3}, {"to", 4}, {"kind", "auto"}}};
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(server)), std::nullopt);
    EXPECT_FALSE(geo.updating);
    EXPECT_TRUE(tracker.paused());
    ASSERT_EQ(tracker.odometer().pauses().size(), 4u); // three stored and the opened manual one
    EXPECT_EQ(tracker.odometer().pauses().back().kind, u"manual"_s);
    // A pause without an end is still running; the third stored one was manual too, but closed at
    // 6.
    EXPECT_FALSE(tracker.odometer().pauses().back().to);

    // A manual pause stops the position stream altogether and resuming starts it again, unlike an
    // automatic pause, which keeps it running.
    await(tracker.resumeManual());
    EXPECT_TRUE(geo.updating);
    EXPECT_FALSE(tracker.paused());
    await(tracker.pauseManual());
    EXPECT_FALSE(geo.updating);
    EXPECT_TRUE(tracker.paused());
}

// With 1234 fixes still unsent, the finish request carries the first 1000 and the remaining 234
// follow as an ordinary batch. That batch starts at t = 1000 + 1000 = 2000, so nothing is sent
// twice or skipped.
TEST_F(TripTrackerTest, FinishSendsTheFirstThousandAndTheRestAfterwards)
{
    storeBuffer(u"t1"_s, 1234);
    TripTracker &tracker = TripTracker::instance();
    failures = 1; // the upload before the finish fails
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    const Json finished = await(tracker.finish({{"label", "Kantor"}, {"lat", 1}, {"lng", 2}}));
    EXPECT_EQ(finished["status"], "completed");
    EXPECT_EQ(finishBody["points"].size(), 1000u);
    EXPECT_EQ(finishBody["to"]["label"], "Kantor");
    ASSERT_EQ(batchSizes(), std::vector<size_t>{234});
    EXPECT_EQ(batches[0][0]["t"], 2'000);
    EXPECT_FALSE(tracker.id());
    EXPECT_FALSE(store().contains(u"mobility.active.v1"_s));
    EXPECT_FALSE(store().contains(u"mobility.buffer.t1"_s));
}

// Two refusals are needed: one for the upload before the finish and one for the 100 fixes left
// after the finish took 1000 of 1100. The trip is closed all the same, and those 100 stay stored
// under its id.
TEST_F(TripTrackerTest, FinishKeepsUndeliveredFixesForTheOrphanPass)
{
    storeBuffer(u"t1"_s, 1100);
    TripTracker &tracker = TripTracker::instance();
    failures = 2;
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    await(tracker.finish());
    EXPECT_FALSE(tracker.id());
    EXPECT_EQ(stored(u"mobility.buffer.t1"_s)->size(), 100u);
}

// Registering the path again overrides the fixture's answer. A refused finish must leave the trip
// open and its record stored, or a restart would no longer find it.
TEST_F(TripTrackerTest, FinishRefusedKeepsTheTrip)
{
    backend.onJson("POST", u"/mobility/trips/t1/finish"_s, 409, {{"error", "Sudah selesai"}});
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    fix();
    EXPECT_TRUE(failureOf(tracker.finish()));
    EXPECT_EQ(tracker.id(), u"t1"_s);
    EXPECT_TRUE(store().contains(u"mobility.active.v1"_s));
}

// Covers the possible fates of buffers without an open trip. A 409 means the trip takes no more
// fixes, so the buffer is dropped after one call; a 500 may pass, so it is kept; an accepted one
// goes as 500 and 120 and is then removed. The id passed in, t1, is left alone because its trip is
// still in use.
TEST_F(TripTrackerTest, OrphansAreDeliveredRefusedOrKept)
{
    int calls409 = 0;
    storeBuffer(u"gone"_s, 3);
    storeBuffer(u"later"_s, 3);
    storeBuffer(u"old"_s, 620);
    storeBuffer(u"t1"_s, 5);
    backend.on("POST", u"/mobility/trips/gone/points"_s, [&](const auto &, auto r) {
        ++calls409;
        r.json(409, {{"error", "Perjalanan sudah ditutup"}});
    });
    backend.onJson("POST", u"/mobility/trips/later/points"_s, 500, {{"error", "down"}});
    std::vector<size_t> old;
    backend.on("POST", u"/mobility/trips/old/points"_s, [&](const auto &request, auto r) {
        const Json body = request.json();
        // An orphan has no live pause state, so its body must not claim one.
        EXPECT_FALSE(body.contains("paused"));
        old.push_back(body["points"].size());
        r.json(200, {{"ok", true}});
    });
    await(TripTracker::flushOrphans(u"t1"_s));
    EXPECT_EQ(calls409, 1);
    EXPECT_FALSE(store().contains(u"mobility.buffer.gone"_s));
    EXPECT_TRUE(store().contains(u"mobility.buffer.later"_s));
    EXPECT_EQ(old, (std::vector<size_t>{500, 120}));
    EXPECT_FALSE(store().contains(u"mobility.buffer.old"_s));
    EXPECT_TRUE(store().contains(u"mobility.buffer.t1"_s));
    // The fixture's handler for t1 was never given any fixes.
    EXPECT_TRUE(batches.empty());
}

// A stored length of 4 minutes is not taken over and 3 stays in force, while 5 is accepted and
// becomes 5 * 60,000 = 300,000 ms in the configuration.
TEST_F(TripTrackerTest, AutoPauseSettings)
{
    opened().setText(u"mobility.autopause.v1"_s, u"{\"enabled\":true,\"minutes\":4}"_s);
    TripTracker::loadAutoPauseSettings();
    EXPECT_EQ(TripTracker::autoPauseMinutes, 3);
    opened().setText(u"mobility.autopause.v1"_s, u"{\"enabled\":false,\"minutes\":5}"_s);
    TripTracker::loadAutoPauseSettings();
    EXPECT_FALSE(TripTracker::autoPauseEnabled);
    EXPECT_EQ(TripTracker::autoPauseConfig().minStillMs, 300'000);
}

TEST_F(TripTrackerTest, SwitchingAutoPauseOffEndsTheAutoPauseAndReportsIt)
{
    std::vector<Json> reports;
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    fix();
    // Noted before the pause, so the later comparison covers both changes of rate: into the pause
    // and out of it.
    const int stops = geo.stops;
    // Standing still long enough becomes an automatic pause.
    for (int i = 0; i < 120 && !tracker.odometer().autoPaused(); ++i)
        fix(0, 5s);
    ASSERT_TRUE(tracker.odometer().autoPaused());
    EXPECT_EQ(geo.distance, 25);
    EXPECT_TRUE(geo.updating);
    // Replaces the fixture's handler to catch the bodies without points, which the fixture answers
    // but does not keep.
    backend.on("POST", u"/mobility/trips/t1/points"_s, [&](const auto &request, auto r) {
        if (request.json()["points"].empty())
            reports.push_back(request.json());
        r.json(200, {{"ok", true}});
    });
    tracker.setAutoPause(false, std::nullopt);
    EXPECT_FALSE(tracker.odometer().autoPaused());
    EXPECT_EQ(geo.distance, 10);
    EXPECT_EQ(geo.stops, stops) << "a change of rate keeps the stream running";
    // The report of the pause itself may still be on its way; the last one tells the end.
    ASSERT_EVENTUALLY_TRUE(!reports.empty() && reports.back()["paused"] == false);
    // The last pause must carry an end, or the server would go on counting it as running.
    EXPECT_FALSE(reports.back()["pauses"].back()["to"].is_null());
    EXPECT_EQ((*stored(u"mobility.autopause.v1"_s))["enabled"], false);
}

// Ten fixes are needed so that the buffer has been written once; with fewer there would be no
// stored copy whose removal could be checked.
TEST_F(TripTrackerTest, ResumeFromNothingDropsTheTripAndItsStores)
{
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    for (int i = 0; i < 10; ++i)
        fix();
    ASSERT_TRUE(store().contains(u"mobility.buffer.t1"_s));
    await(tracker.resumeFrom(nullptr));
    EXPECT_FALSE(tracker.id());
    EXPECT_FALSE(geo.updating);
    EXPECT_FALSE(store().contains(u"mobility.buffer.t1"_s));
    EXPECT_FALSE(store().contains(u"mobility.active.v1"_s));
}

// Unlike start(), which refuses when it cannot locate, resuming still attaches to the trip,
// because the server already has it open. Without positions the user only learns of it through the
// warning.
TEST_F(TripTrackerTest, ResumeFromWithoutPermissionAttachesWithAWarning)
{
    geo.state = core::Geolocation::Permission::DeniedForever;
    TripTracker &tracker = TripTracker::instance();
    await(tracker.resumeFrom(trip()));
    EXPECT_EQ(tracker.id(), u"t1"_s);
    EXPECT_FALSE(geo.updating);
    ASSERT_TRUE(tracker.warning());
    EXPECT_TRUE(tracker.warning()->startsWith(u"Izin lokasi dicabut"_s));
}

// Looks at the raw files to prove that neither the coordinates nor the trip id can be read from
// them, then damages one to see how the store reacts.
TEST_F(TripTrackerTest, StoresAreSealedInTheUsersOwnFolder)
{
    // A plain copy left by an earlier version goes once the store opens.
    env.prefs->setText(u"mobility.buffer.old"_s, QString::fromStdString(points(3).dump()));
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    for (int i = 0; i < 10; ++i)
        fix();
    EXPECT_TRUE(env.prefs->keys(u"mobility."_s).isEmpty());
    ASSERT_EQ(stored(u"mobility.buffer.t1"_s)->size(), 10u);
    const QDir folder(TripStore::folderFor(user));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2); // the open trip and its buffer
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains("lat")) << name.toStdString();
        // The id as the record's JSON holds it, quoted: two bytes alone turn up by chance in
        // the sealed blobs (in 7 runs of 400).
        EXPECT_FALSE(bytes.contains("\"t1\"")) << name.toStdString();
        EXPECT_EQ(bytes.at(0), 0x01);
    }
    // A changed blob is refused and removed, never read as fixes.
    const QString buffer = folder.filePath(
        QString::fromLatin1(QByteArray("mobility.buffer.t1").toHex()) + u".sealed"_s);
    QFile damaged(buffer);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The replacement begins with 0x01 just like a real blob, so that leading byte alone cannot be
    // the reason for refusing it.
    damaged.write(QByteArray(64, '\x01'));
    damaged.close();
    EXPECT_FALSE(store().text(u"mobility.buffer.t1"_s));
    EXPECT_FALSE(QFile::exists(buffer));
}

// The store answers for whoever is the current user, so changing the user hides Ani's seven fixes
// from lookups and from the orphan pass without deleting them. Once she is back, the same pass
// delivers all seven.
TEST_F(TripTrackerTest, AnotherUsersSessionNeitherSeesNorUploadsTheBuffer)
{
    storeBuffer(u"old"_s, 7);
    int sentOld = 0;
    backend.on("POST", u"/mobility/trips/old/points"_s, [&](const auto &request, auto r) {
        sentOld += int(request.json()["points"].size());
        r.json(200, {{"ok", true}});
    });
    const TripTracker &tracker = TripTracker::instance();

    // Ani's session ended without a sign-out; Budi signs in on this device.
    user = u"u-budi"_s;
    EXPECT_FALSE(store().contains(u"mobility.buffer.old"_s));
    EXPECT_FALSE(tracker.id());
    await(TripTracker::flushOrphans());
    EXPECT_EQ(sentOld, 0);
    EXPECT_TRUE(store().keys(u"mobility."_s).isEmpty());

    user = u"u-ani"_s;
    await(TripTracker::flushOrphans());
    EXPECT_EQ(sentOld, 7);
}

// Twelve fixes leave ten in the store and two more in memory only; signing out has to clear both.
TEST_F(TripTrackerTest, SignOutStopsTheRecorderAndRemovesTheUsersStores)
{
    TripTracker &tracker = TripTracker::instance();
    ASSERT_EQ(await(tracker.start(trip())), std::nullopt);
    for (int i = 0; i < 12; ++i)
        fix();
    ASSERT_TRUE(QDir(TripStore::folderFor(user)).exists());
    // The reset comes before user is cleared, while the lookup still names the user whose folder
    // has to go.
    core::SessionScope::instance().reset();
    user.clear();
    EXPECT_FALSE(tracker.id());
    EXPECT_FALSE(geo.updating);
    EXPECT_TRUE(tracker.buffer().empty());
    EXPECT_FALSE(QDir(TripStore::folderFor(u"u-ani"_s)).exists());
    fix(); // a late position records nothing
    EXPECT_TRUE(tracker.buffer().empty());
    // Ani signs in again: the trip is the server's to hand back, nothing is left on the device.
    user = u"u-ani"_s;
    EXPECT_TRUE(opened().keys(u"mobility."_s).isEmpty());
    EXPECT_TRUE(batches.empty());
}

} // namespace
} // namespace velto::mobility
