/*
 * Drives the activity recorder with a hand-moved clock, a fake location source, a fake speech
 * engine and a scripted backend. Clock seconds make the recorder tick and emitted fixes become
 * points; the points go to numbered chunk files, while the session entry in the preferences tracks
 * the state and the chunk count. Finishing hands a draft to the outbox, which uploads or keeps it,
 * and clears session and chunks. Other tests reach the recorder through the message port, the
 * heart-rate monitor and the stored preferences. Location source and speech factory are
 * process-wide, so the fixture installs them and takes them down again.
 */
#include "features/activity/activity_recorder.h"
#include "features/activity/activity_seal.h"

#include "core/deeplinks/deep_links.h"
#include "core/message_ports.h"
#include "core/platform/device_tts.h"
#include "core/platform/geolocation.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_user_files.h"
#include "features/mobility/trip_store.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::await;

namespace velto::activity {
namespace {

class ActivityRecorderTest : public velto::test::ApiTest
{
protected:
    // The members, the recorder among them, are built before this body runs. The recorder
    // therefore has to look up the location source and the speech engine when it needs them, not
    // in its constructor.
    ActivityRecorderTest()
    {
        signIn();
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        // The engine belongs to whoever called the factory. tts is just a view for the assertions
        // and follows the most recently made engine.
        core::TtsEngine::setFactory([this] {
            auto engine = std::make_unique<core::FakeTtsEngine>();
            tts = engine.get();
            return engine;
        });
        backend.on("POST", u"/activity/activities"_s, [](const auto &request, auto r) {
            r.json(201, {{"activity", {{"id", "a-" + request.json().value("clientId", "")}}}});
        });
    }
    ~ActivityRecorderTest() override
    {
        // Both globals reach into this fixture: the factory captures this, and geo is a member.
        // They are cleared here, before the members are destroyed.
        core::TtsEngine::setFactory({});
        core::Geolocation::setInstance(nullptr);
    }

    // One fix at the clock's time, moving north by metres from the last.
    void fix(double northM = 3.0, double accuracy = 5)
    {
        // Turns metres into degrees of latitude: 3 m north adds about 0.000027°. The position adds
        // up from call to call.
        lat += northM / 111195.0;
        core::GeoPosition p;
        p.latitude = lat;
        p.longitude = 106.8;
        p.accuracy = accuracy;
        p.altitude = 12;
        // Fixes normally come one second apart, so the step in metres doubles as the speed in
        // metres per second.
        p.speed = northM;
        p.timestampMs = env.clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
    }
    // One second passes (the recorder's timer ticks), then a fix arrives.
    void second(double northM = 3.0)
    {
        // The tick comes before the fix, so a tick sees the points of the earlier seconds but not
        // the one of its own. Tests that count stored points depend on this order.
        env.clock.advance(1s);
        fix(northM);
    }
    [[nodiscard]] QStringList spoken() const { return tts ? tts->spoken : QStringList{}; }
    [[nodiscard]] std::optional<Json> session() const
    {
        // The stored key is derived by ActivityUserFiles from the base key. An absent entry means
        // that no recording is open.
        const auto text = env.prefs->text(ActivityUserFiles::key(ActivityRecorder::kSessionKey));
        return text ? std::optional(Json::parse(text->toStdString())) : std::nullopt;
    }
    void startRun(ActivityRecorder &recorder)
    {
        // A start that succeeds returns no text; a refused one returns the reason. A failing
        // ASSERT leaves just this helper, not the calling test.
        ASSERT_EQ(await(recorder.start(Sport::Run)), std::nullopt);
    }

    core::FakeGeolocation geo;
    core::FakeTtsEngine *tts = nullptr;
    double lat = -6.2;
    ActivityApi api{*client};
    ActivityOutbox outbox{&api};
    // Being declared last, it is destroyed before the outbox, the client and the location source
    // it works with.
    ActivityRecorder recorder{&outbox};
};

TEST_F(ActivityRecorderTest, StartIsRefusedWithoutLocationOrWhileRunning)
{
    // A vehicle trip recorded on this device, also one stored before a restart, comes first.
    mobility::TripStore &trips = mobility::TripStore::instance();
    // The trip store is process-wide, so the user set here and the entry stored below are undone
    // before the test goes on.
    trips.currentUser = [] { return u"u-ani"_s; };
    ASSERT_TRUE(await(trips.open()));
    trips.setText(u"mobility.active.v1"_s, uR"({"id":41,"purpose":"Survei","paused":false})"_s);
    EXPECT_EQ(
        await(recorder.start(Sport::Run)),
        u"Perjalanan Mobilisasi sedang direkam. Selesaikan dulu sebelum memulai aktivitas."_s);
    // The trip check comes before the permission prompt: nobody is asked for location for a start
    // that has to fail anyway.
    EXPECT_EQ(geo.requests, 0);
    // A torn trip entry does not block a start. With location off, the GPS message proves that the
    // trip check was passed, without a recording being started.
    trips.setText(u"mobility.active.v1"_s, u"{\"id\":"_s);
    geo.enabled = false;
    EXPECT_EQ(await(recorder.start(Sport::Run)),
              u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s);
    trips.clear();
    trips.currentUser = [] { return QString(); };

    geo.enabled = false;
    EXPECT_EQ(await(recorder.start(Sport::Run)),
              u"GPS belum aktif. Nyalakan lokasi lalu coba lagi."_s);
    geo.enabled = true;
    geo.state = core::Geolocation::Permission::Denied;
    EXPECT_EQ(
        await(recorder.start(Sport::Run)),
        u"Izin lokasi ditolak. Izinkan lokasi \"saat aplikasi digunakan\" untuk Velto Duz."_s);
    // Just the denied attempt prompted. The refusals for the trip and for switched-off GPS came
    // before the question.
    EXPECT_EQ(geo.requests, 1);
    EXPECT_EQ(recorder.state(), RecState::Idle);
    EXPECT_FALSE(session());

    geo.afterRequest = core::Geolocation::Permission::Granted;
    startRun(recorder);
    EXPECT_EQ(recorder.state(), RecState::Recording);
    EXPECT_TRUE(geo.updating);
    EXPECT_EQ(geo.distance, gpsModeDistanceFilterM(GpsMode::Balanced));
    EXPECT_TRUE(recorder.id()->startsWith(u"rec_"_s));
    EXPECT_EQ(spoken(), QStringList{u"Lari dimulai."_s});
    EXPECT_EQ(tts->language, u"id-ID"_s);
    EXPECT_EQ(tts->rate, 0.5);
    ASSERT_TRUE(session());
    EXPECT_EQ((*session())["state"], "recording");
    // The session is stored at the start, so the recording is on record even before its first
    // chunk.
    EXPECT_EQ((*session())["chunks"], 0);

    // Copied, because the refused second start must leave both id and sport as they were.
    const QString id = *recorder.id();
    EXPECT_EQ(await(recorder.start(Sport::Ride)), u"Masih ada aktivitas yang berjalan."_s);
    EXPECT_EQ(recorder.id(), id);
    EXPECT_EQ(recorder.sport(), Sport::Run);
}

TEST_F(ActivityRecorderTest, TicksNotifyWriteChunksAndPausedFixesAreDropped)
{
    startRun(recorder);
    for (int i = 0; i < 4; ++i)
        second();
    EXPECT_EQ(recorder.ticks(), 4);
    second(); // the 5th tick updates the ongoing-activity texts
    EXPECT_EQ(ActivityControls::lastShown().first, u"Lari berlangsung"_s);
    // At the 5th tick four fixes have arrived, three steps of 3 m: 9 m, shown as 0,01 km.
    EXPECT_TRUE(ActivityControls::lastShown().second.startsWith(u"0,01 km · "_s))
        << ActivityControls::lastShown().second.toStdString();
    for (int i = 0; i < 15; ++i)
        second();
    // The 20th tick wrote the points so far into chunk 0.
    ASSERT_EVENTUALLY_EQ(recorder.chunks(), 1);
    EXPECT_EQ(recorder.persisted(), 19); // the 20th fix came after the tick
    EXPECT_EQ((*session())["chunks"], 1);
    EXPECT_TRUE(QFileInfo::exists(ActivityRecorder::chunkFile(*recorder.id(), 0)));

    await(recorder.pause());
    EXPECT_EQ(recorder.state(), RecState::Paused);
    EXPECT_EQ(recorder.persisted(), 20); // a pause stores every point
    EXPECT_EQ(ActivityControls::lastShown().first, u"Lari dijeda"_s);
    EXPECT_EQ(spoken().constLast(), u"Aktivitas dijeda."_s);
    second();
    second();
    EXPECT_EQ(recorder.points().size(), 20);
    EXPECT_EQ(recorder.ticks(), 22); // the timer runs on while paused

    await(recorder.resume());
    EXPECT_EQ(recorder.state(), RecState::Recording);
    EXPECT_EQ(spoken().constLast(), u"Dilanjutkan."_s);
    EXPECT_EQ(recorder.pausedMs(), 2000);
    // 22 s have passed since the start; taking off the 2 s spent paused leaves 20.
    EXPECT_EQ(recorder.elapsedS(), 20);
}

TEST_F(ActivityRecorderTest, SixtyWaitingPointsWriteAChunkAndOverlappingWritesStayInOrder)
{
    startRun(recorder);
    // Many fixes within one second: the 60-point rule, not the timer, writes; requests that
    // come while a write runs are covered by one more round of it.
    for (int i = 0; i < 130; ++i)
        fix(0.5);
    // Either sign of progress will do, because how the 130 points are split over chunks depends on
    // when the writes run.
    ASSERT_EVENTUALLY_TRUE(recorder.persisted() == 130 || recorder.chunks() >= 2);
    await(recorder.pause());
    EXPECT_EQ(recorder.persisted(), 130);
    // Joins the chunks in index order and compares them with the points in memory: a gap, a repeat
    // or a swapped write would show as a difference.
    Json stored = Json::array();
    for (int n = 0; n < recorder.chunks(); ++n) {
        // Chunks go through the seal, so they are read with readFile and not opened directly.
        const auto bytes = ActivitySeal::readFile(ActivityRecorder::chunkFile(*recorder.id(), n));
        ASSERT_TRUE(bytes) << n;
        for (const Json &item : Json::parse(bytes->toStdString()))
            stored.push_back(item);
    }
    Json recorded = Json::array();
    for (const ActPt &p : recorder.points())
        recorded.push_back(p.toJson());
    EXPECT_EQ(stored, recorded);
    EXPECT_FALSE(QFileInfo::exists(
        ActivityRecorder::chunkFile(*recorder.id(), recorder.chunks()))); // no stray chunk
}

TEST_F(ActivityRecorderTest, FinishQueuesTheDraftUploadsItAndClearsTheRecording)
{
    startRun(recorder);
    for (int i = 0; i < 30; ++i)
        second();
    ASSERT_EVENTUALLY_EQ(recorder.chunks(), 1);
    // Taken now, because finish clears the recording and the id is still needed to find its chunk
    // file and check the upload.
    const QString id = *recorder.id();
    // Of the two texts, the second is sent as the title; the third argument becomes the
    // visibility.
    const FinishedActivity done = await(recorder.finish(u"Pagi"_s, u"Lari pagi"_s, u"me"_s));
    ASSERT_TRUE(done.activity);
    EXPECT_EQ(*done.activity, (Json{{"id", "a-" + id.toStdString()}}));
    EXPECT_EQ(recorder.state(), RecState::Idle);
    EXPECT_FALSE(session());
    EXPECT_FALSE(QFileInfo::exists(ActivityRecorder::chunkFile(id, 0)));
    EXPECT_TRUE(outbox.queue().isEmpty());
    EXPECT_TRUE(spoken().constLast().startsWith(u"Lari selesai. Jarak "_s));

    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent["clientId"], id.toStdString());
    EXPECT_EQ(sent["source"], "gps");
    EXPECT_EQ(sent["sourceApp"], "Velto Duz");
    EXPECT_EQ(sent["title"], "Lari pagi");
    EXPECT_EQ(sent["visibility"], "me");
    EXPECT_EQ(sent["points"].size(), 30u);
    EXPECT_FALSE(sent.contains("distanceM")); // the server measures a track itself
    EXPECT_EQ(sent["elapsedS"], 30);
}

TEST_F(ActivityRecorderTest, ShortOrOfflineFinishKeepsTheDraftQueued)
{
    // Takes the place of the 201 handler set in the fixture's constructor.
    backend.on("POST", u"/activity/activities"_s, [](const auto &, auto r) { r.drop(); });
    // Neither 0 nor 1 point makes a distance. Both rounds share one outbox, so the first draft is
    // still queued when the second is added.
    for (int points : {0, 1}) {
        SCOPED_TRACE(points);
        startRun(recorder);
        for (int i = 0; i < points; ++i)
            second();
        const FinishedActivity done = await(recorder.finish({}, {}, std::nullopt));
        EXPECT_FALSE(done.activity);
        EXPECT_EQ(done.draft.distanceM, 0.0); // carried when there is no track to measure
        EXPECT_TRUE(outbox.queue().contains(done.draft.clientId));
        // The session goes even though the upload failed, because the draft now lives in the
        // outbox.
        EXPECT_FALSE(session());
    }
}

TEST_F(ActivityRecorderTest, StreamErrorsAndTheControlPort)
{
    startRun(recorder);
    geo.emitFailure(u"sumber lokasi tertutup"_s);
    EXPECT_EQ(recorder.error(), u"Lokasi tidak tersedia: sumber lokasi tertutup"_s);
    geo.enabled = false;
    // With location switched off the cause is known, so the detail from the source is left out of
    // the message.
    geo.emitFailure(u"x"_s);
    EXPECT_EQ(recorder.error(), u"GPS dimatikan — nyalakan lagi agar rute terekam."_s);
    geo.enabled = true;
    second();
    // The next fix clears the error.
    EXPECT_FALSE(recorder.error());
    EXPECT_EQ(recorder.lastAccuracy(), 5);
    // The next recording does not show this one's accuracy before its own first fix.
    await(recorder.discard());
    startRun(recorder);
    EXPECT_FALSE(recorder.lastAccuracy());
    second();
    EXPECT_EQ(recorder.lastAccuracy(), 5);

    const auto port = core::MessagePorts::lookup(QString::fromLatin1(ActivityControls::kPort));
    ASSERT_TRUE(port);
    port(u"act_pause"_s);
    EXPECT_EVENTUALLY_EQ(recorder.state(), RecState::Paused);
    port(u"act_resume"_s);
    EXPECT_EVENTUALLY_EQ(recorder.state(), RecState::Recording);
    port(u"something"_s);
    EXPECT_EQ(recorder.state(), RecState::Recording);
    // "act_finish" pauses and opens the record page, where the user finishes; while paused it
    // still opens the page.
    const auto recordOpens = [] {
        // The deep-link queue is process-wide and may hold earlier entries, so matches are counted
        // and compared with the count from before.
        return std::ranges::count_if(core::DeepLinks::instance().queue(), [](const auto &r) {
            return r.route == u"/activity/record"_s && r.source == u"activity"_s;
        });
    };
    const auto before = recordOpens();
    port(u"act_finish"_s);
    EXPECT_EVENTUALLY_EQ(recorder.state(), RecState::Paused);
    EXPECT_EVENTUALLY_EQ(recordOpens(), before + 1);
    env.clock.advance(2s);
    port(u"act_finish"_s);
    EXPECT_EQ(recorder.state(), RecState::Paused);
    EXPECT_EVENTUALLY_EQ(recordOpens(), before + 2);

    // A second listener replaces the first.
    QStringList heard;
    ActivityControls::listen([&heard](const QString &a) { heard.append(a); });
    // Looked up afresh, since the name now leads to the new listener. The recorder no longer hears
    // the port and stays paused.
    core::MessagePorts::lookup(QString::fromLatin1(ActivityControls::kPort))(u"act_resume"_s);
    EXPECT_EQ(heard, QStringList{u"act_resume"_s});
    EXPECT_EQ(recorder.state(), RecState::Paused);
}

// A reading within 3 s of the last fix rides on the next fix; a later one is kept on its own, and
// none is kept while paused.
TEST_F(ActivityRecorderTest, HeartRateBetweenFixes)
{
    startRun(recorder);
    second();
    HrMonitor &monitor = HrMonitor::instance();
    // Exactly 3 s still counts as close, so the 120 gives no sample of its own. One second later,
    // at 4 s, the 130 is stored with the time it arrived.
    env.clock.advance(3s);
    Q_EMIT monitor.beat(120);
    EXPECT_TRUE(recorder.hrSamples().isEmpty());
    env.clock.advance(1s);
    Q_EMIT monitor.beat(130);
    ASSERT_EQ(recorder.hrSamples().size(), 1);
    EXPECT_EQ(recorder.hrSamples().first().bpm, 130);
    EXPECT_EQ(recorder.hrSamples().first().t, env.clock.now().toMSecsSinceEpoch());
    // The 120 has not reached a point, as no fix followed it; had it counted, the average would be
    // 125.
    EXPECT_EQ(recorder.stats().avgHr(), 130);
    await(recorder.pause());
    Q_EMIT monitor.beat(150);
    EXPECT_EQ(recorder.hrSamples().size(), 1);
}

TEST_F(ActivityRecorderTest, VoiceOffSpeaksOnlyTheSample)
{
    // The fields are voice, auto-pause and GPS mode. They have to be stored before the start,
    // which takes the distance filter from them.
    RecorderPrefs{false, true, GpsMode::Eco}.save();
    startRun(recorder);
    EXPECT_EQ(geo.distance, gpsModeDistanceFilterM(GpsMode::Eco));
    await(recorder.pause());
    EXPECT_TRUE(spoken().isEmpty());
    // The sample ignores the voice setting. Its result is not awaited, yet the words are recorded
    // by the time the call returns.
    recorder.testVoice();
    EXPECT_EQ(spoken(), QStringList{u"Kilometer 1. Waktu 5 menit 30 detik. Pace kilometer "
                                    u"terakhir 5 menit 30 detik."_s});
}

// The voice test says whether the sample was spoken: not without an engine on the device, nor by
// one that fails to speak.
TEST_F(ActivityRecorderTest, TheVoiceTestTellsAMissingOrFailingEngine)
{
    // A null engine stands for a device without speech output.
    core::TtsEngine::setFactory([] { return std::unique_ptr<core::TtsEngine>(); });
    EXPECT_FALSE(await(recorder.testVoice()));
    core::TtsEngine::setFactory([] {
        auto engine = std::make_unique<core::FakeTtsEngine>();
        engine->failSpeak = true;
        return engine;
    });
    EXPECT_FALSE(await(recorder.testVoice()));
}

// Stored preferences: only false turns a choice off; anything unreadable is the defaults.
TEST_F(ActivityRecorderTest, PreferencesReadLeniently)
{
    // "no" is not the value false, so voice stays on, and the unknown mode "turbo" falls back to
    // Balanced. "[false]" is valid JSON but not an object, so the defaults apply as they do for
    // broken text.
    const std::vector<std::pair<QString, RecorderPrefs>> cases = {
        {uR"({"voice": "no"})"_s, {true, true, GpsMode::Balanced}},
        {uR"({"voice": false, "autoPause": false, "gps": "eco"})"_s, {false, false, GpsMode::Eco}},
        {uR"({"gps": "turbo"})"_s, {true, true, GpsMode::Balanced}},
        {u"{bukan json"_s, {}},
        {u"[false]"_s, {}},
    };
    for (const auto &[stored, expected] : cases) {
        SCOPED_TRACE(stored.toStdString());
        env.prefs->setText(QString::fromLatin1(RecorderPrefs::kKey), stored);
        EXPECT_EQ(RecorderPrefs::load(), expected);
    }
    RecorderPrefs{false, true, GpsMode::Precise}.save();
    EXPECT_EQ(env.prefs->text(QString::fromLatin1(RecorderPrefs::kKey)),
              uR"({"voice":false,"autoPause":true,"gps":"precise"})"_s);

    // The screens' one setter stores the whole set; an unknown choice changes and stores nothing.
    RecorderPrefs prefs = RecorderPrefs::load();
    // Starts from off, on, Precise. The two accepted changes give off, off, Eco; the refused
    // "volume" leaves that set stored.
    EXPECT_TRUE(prefs.apply(u"autoPause"_s, false));
    EXPECT_TRUE(prefs.apply(u"gps"_s, u"eco"_s));
    EXPECT_FALSE(prefs.apply(u"volume"_s, 3));
    EXPECT_EQ(RecorderPrefs::load(), (RecorderPrefs{false, false, GpsMode::Eco}));

    int changes = 0;
    // Declared after the counter and so destroyed first, which ends the connection before the
    // counter it refers to is gone.
    QObject context;
    QObject::connect(&HrMonitor::instance(), &HrMonitor::changed, &context,
                     [&changes] { ++changes; });
    HrMonitor::instance().stopScan();
    EXPECT_EQ(HrMonitor::instance().state(), HrState::Idle);
    // Stopping still notifies once, although this test started no scan.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(HealthSync::status(), u"unsupported"_s);
}

} // namespace
} // namespace velto::activity
