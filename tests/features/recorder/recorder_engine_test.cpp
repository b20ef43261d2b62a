/*
 * Runs the recorder engine through start, pause, stop, place lookup and recovery, with a fake
 * recorder, a fake position source, a scripted gateway and a test clock. Levels enter through
 * onLevel and become waveform bars as the clock is advanced, while the store keeps the recording
 * on disk. A stop ends the capture and hands the recording to the transcription runner, which
 * calls the gateway. The engine, store and runner are shared singletons, so the fixture has to set
 * them up and restore them around each case.
 */
#include "features/recorder/recorder_engine.h"

#include "core/platform/geolocation.h"
#include "core/platform/recorder.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_runner.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/recorder/recorder_fixture.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::recorder::test {
namespace {

class EngineTest : public ::velto::test::ApiTest
{
protected:
    // Everything installed here is process-wide and outlives the test. Whatever is added needs a
    // counterpart in the destructor, or the next case starts with leftovers.
    EngineTest()
    {
        signIn();
        RecorderStore::instance().setRootForTests(env.path(u"recordings"_s));
        RecorderApi::useClient(client.get());
        auto scripted = std::make_unique<ScriptedGateway>();
        // The raw pointer is taken before ownership moves to the runner. It lets a case read the
        // noted calls and is valid only while the runner keeps this backend.
        gateway = scripted.get();
        TranscriptionRunner::instance().useBackend(std::move(scripted));
        // Runs whenever a recorder is created, so fake points at the newest one, and an unchanged
        // fake means that no second recorder was made. The runner-up pointer is not owned here.
        core::Recorder::setFactory([this] {
            auto recorder = std::make_unique<core::FakeRecorder>();
            fake = recorder.get();
            return recorder;
        });
        core::Geolocation::setInstance(&geo);
        // Location is off unless a case turns it on, so the other cases make no place lookup.
        geo.enabled = false;
        engine.resetForTests();
    }
    ~EngineTest() override
    {
        // The engine is reset while the fakes are still installed. The position source is a member
        // and the factory captures this, so both must be uninstalled before the fixture is gone.
        engine.resetForTests();
        core::Geolocation::setInstance(nullptr);
        core::Recorder::setFactory({});
        TranscriptionRunner::instance().useBackend(nullptr);
        RecorderApi::useClient(nullptr);
        RecorderStore::instance().setRootForTests({});
    }

    // Starts without a speaker count and with server transcription off, which leaves the
    // recording's server part empty. Cases that need the upload call the engine directly.
    RecordingPtr start(const QString &title = {})
    {
        return ::velto::test::await(engine.start(std::nullopt, false, title));
    }

    RecorderEngine &engine = RecorderEngine::instance();
    core::FakeRecorder *fake = nullptr;
    core::FakeGeolocation geo;
    ScriptedGateway *gateway = nullptr;
};

TEST_F(EngineTest, StartsOneCaptureWithTheRecorderSettings)
{
    // A title of spaces counts as empty and gets the default with the local date and time.
    const RecordingPtr r = start(u"  "_s);
    EXPECT_EQ(r->title,
              u"Rapat "_s + env.clock.now().toLocalTime().toString(u"dd/MM/yyyy HH:mm"_s));
    // The id is the start time in milliseconds. The test clock stands still until it is advanced,
    // so the value can be computed again here.
    EXPECT_EQ(r->id, u"rec_"_s + QString::number(env.clock.now().toMSecsSinceEpoch()));
    EXPECT_EQ(engine.phase(), RecorderPhase::Recording);
    EXPECT_EQ(fake->lastSettings.bitRate, 32000);
    EXPECT_EQ(fake->lastSettings.sampleRate, 16000);
    EXPECT_EQ(fake->lastSettings.channels, 1);
    EXPECT_EQ(fake->lastSettings.levelIntervalMs, 150);
    EXPECT_TRUE(fake->lastPath.endsWith(r->id + u"/audio.m4a"_s));
    // The recording is stored as "recording" from the start, which is what lets recovery find it
    // if the process dies.
    EXPECT_EQ(RecorderStore::instance().load(r->id)->status, u"recording"_s);
    EXPECT_FALSE(r->server.has_value());

    core::FakeRecorder *first = fake;
    EXPECT_EQ(start(u"Lain"_s).get(), r.get()) << "a second start returns the running capture";
    ::velto::test::await(engine.pause());
    // A paused capture is still the running one, so this start neither resumes it under a new
    // title nor opens another recorder.
    EXPECT_EQ(start(u"Lain"_s).get(), r.get());
    EXPECT_EQ(fake, first);
}

TEST_F(EngineTest, RefusedMicrophoneFailsWithItsSentence)
{
    core::Recorder::setFactory([] {
        auto recorder = std::make_unique<core::FakeRecorder>();
        recorder->allow = false;
        return recorder;
    });
    try {
        (void)start();
        ADD_FAILURE() << "started";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Izin mikrofon diperlukan untuk merekam rapat.");
    }
    EXPECT_EQ(engine.phase(), RecorderPhase::Idle);
    // The sentence is both thrown to the caller and kept as the last error, while the phase
    // returns to idle.
    EXPECT_EQ(engine.lastError(), u"Izin mikrofon diperlukan untuk merekam rapat."_s);
    EXPECT_EQ(engine.current(), nullptr);
}

TEST_F(EngineTest, AMicrophoneThatCannotOpenSaysSoAndLeavesNoEmptyRecording)
{
    core::Recorder::setFactory([] {
        auto recorder = std::make_unique<core::FakeRecorder>();
        recorder->failStart = true;
        return recorder;
    });
    // Started with server transcription on, the case where a leftover recording would count as
    // waiting for upload.
    EXPECT_THROW((void)::velto::test::await(engine.start(2, true, u"Rapat anggaran"_s)),
                 std::runtime_error);
    EXPECT_EQ(engine.phase(), RecorderPhase::Idle);
    EXPECT_EQ(engine.lastError(), QString::fromUtf8(core::kMicrophoneUnusable));
    EXPECT_EQ(engine.current(), nullptr);
    // The recording made before the capture failed is gone from the list and from the disk, so
    // it does not wait there as queued for transcription.
    EXPECT_TRUE(RecorderStore::instance().list().empty());
    EXPECT_TRUE(
        QDir(env.path(u"recordings"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(EngineTest, LevelsBarsPausesAndMarkers)
{
    const RecordingPtr r = start();
    // The level is (db + 55) / 55 held between 0 and 1: -27.5 gives 27.5 / 55 = 0.5, 3 is cut to
    // 1, and both -80 and silence at minus infinity give 0.
    const std::vector<std::pair<double, double>> levels = {
        {-INFINITY, 0}, {-27.5, 0.5}, {3, 1}, {-80, 0}};
    for (const auto &[db, level] : levels) {
        engine.onLevel(db);
        EXPECT_DOUBLE_EQ(engine.level(), level) << db;
    }
    env.clock.advance(1s);
    // The last level of this second was 0, yet the bar is 1: a bar holds the loudest level of its
    // second.
    EXPECT_EQ(r->waveform, (std::vector<double>{1}));
    engine.onLevel(-55 + 0.456 * 55);
    env.clock.advance(1s);
    env.clock.advance(1s);
    // 0.456 is rounded to two decimals as 0.46. The third second had no level at all, so its bar
    // is 0 and the earlier peak does not carry over.
    EXPECT_EQ(r->waveform, (std::vector<double>{1, 0.46, 0}));
    EXPECT_EQ(r->durationMs, 3000);

    const auto first = engine.addMarker();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->label, u"Penanda 1"_s);
    EXPECT_EQ(first->atMs, 3000);

    ::velto::test::await(engine.pause());
    EXPECT_EQ(engine.phase(), RecorderPhase::Paused);
    EXPECT_FALSE(engine.systemPaused()) << "the asked pause is not the system's";
    // A level that arrives during a pause must not add a bar, and the seven seconds below must not
    // add to the duration.
    engine.onLevel(0);
    for (int i = 0; i < 7; ++i)
        env.clock.advance(1s);
    EXPECT_EQ(r->waveform.size(), 3u);
    EXPECT_EQ(r->durationMs, 3000);
    // The tenth tick saved progress while paused.
    const RecordingPtr onDisk = RecorderStore::instance().load(r->id);
    // The store returns the object it already holds rather than a second copy, so the engine and
    // other readers share one recording.
    EXPECT_EQ(onDisk.get(), r.get());

    ::velto::test::await(engine.resume());
    // Half a second is less than a full tick. The marker still lands on 3500, so its time comes
    // from the clock and not from the number of bars.
    env.clock.advance(500ms);
    EXPECT_EQ(engine.addMarker()->label, u"Penanda 2"_s);
    EXPECT_EQ(r->markers[1].atMs, 3500);

    // The system pauses and resumes by itself.
    Q_EMIT fake->stateReported(core::Recorder::State::Paused);
    EXPECT_TRUE(engine.systemPaused());
    EXPECT_EQ(engine.phase(), RecorderPhase::Paused);
    Q_EMIT fake->stateReported(core::Recorder::State::Recording);
    EXPECT_EQ(engine.phase(), RecorderPhase::Recording);
    EXPECT_FALSE(engine.systemPaused());
}

TEST_F(EngineTest, StopDescribesTheAudioAndHandsItToTheRunner)
{
    const RecordingPtr r = ::velto::test::await(engine.start(4, true, u"Rapat A"_s));
    EXPECT_EQ(r->server->state, u"uploading"_s);
    EXPECT_EQ(r->server->numSpeakers, 4);
    // -11 dB gives 44 / 55 = 0.8 for the first full second. The -22 dB below gives 33 / 55 = 0.6
    // for the half second that follows, and stop must still write that unfinished bar.
    engine.onLevel(-11);
    env.clock.advance(1500ms);
    engine.onLevel(-22);
    fake->bytes = QByteArray(2048, 'a');
    const RecordingPtr done = ::velto::test::await(engine.stop());
    ASSERT_EQ(done.get(), r.get());
    EXPECT_EQ(engine.phase(), RecorderPhase::Idle);
    EXPECT_EQ(engine.current(), nullptr);
    EXPECT_EQ(engine.elapsedMs(), 1500) << "the clock keeps its final value";
    EXPECT_EQ(r->status, u"done"_s);
    ASSERT_EQ(r->audioSegments.size(), 1u);
    EXPECT_EQ(r->audioSegments[0].file, u"audio.m4a"_s);
    EXPECT_EQ(r->audioSegments[0].bytes, 2048);
    EXPECT_EQ(r->audioSegments[0].durationMs, 1500);
    EXPECT_EQ(r->waveform, (std::vector<double>{0.8, 0.6}));
    EXPECT_EQ(::velto::test::await(engine.stop()), nullptr) << "idle";

    // The upload runs on the event loop after stop has returned. Only the start of the call list
    // is compared, since further calls may follow the upload.
    EXPECT_TRUE(waitFor([&] { return !gateway->calls.isEmpty(); }));
    EXPECT_TRUE(gateway->calls.join(u'|').startsWith(u"upload 0 audio/mp4"_s))
        << gateway->calls.join(u'|').toStdString();

    const RecordingPtr empty = start();
    // A capture that produced no bytes gets no audio segment, so there is nothing to upload.
    fake->bytes.clear();
    EXPECT_TRUE(::velto::test::await(engine.stop())->audioSegments.empty());
}

TEST_F(EngineTest, LocationFillsThePlaceAndALateOneIsStillSaved)
{
    backend.onJson("GET", u"/recorder/places/reverse"_s, 200,
                   core::Json::parse(R"({"place": {"name": "Kantor Pusat", "address": "Jl. A"},
                                         "project": {"name": "Gedung B", "distanceM": 120.7}})"));
    geo.enabled = true;
    geo.state = core::Geolocation::Permission::Granted;
    geo.current = core::GeoPosition{-6.2, 106.8, 12, -1};
    const RecordingPtr r = start();
    // The stop comes before the lookup answered.
    (void)::velto::test::await(engine.stop());
    // The lookup outlives the capture: its answer is written to the recording even though the
    // engine is already idle.
    ASSERT_TRUE(waitFor([&] { return r->location && r->location->placeName; }));
    ASSERT_TRUE(r->location);
    EXPECT_EQ(r->location->placeName, u"Kantor Pusat"_s);
    // 120.7 metres from the reply is cut to 120, not rounded to 121.
    EXPECT_EQ(r->location->projectDistanceM, 120);
    // Setting the root again drops the store's cached recordings, so the load below has to read
    // the file and proves that the late place was saved.
    RecorderStore::instance().setRootForTests(env.path(u"recordings"_s));
    const RecordingPtr reread = RecorderStore::instance().load(r->id);
    ASSERT_TRUE(reread && reread->location);
    EXPECT_EQ(reread->location->project, u"Gedung B"_s);

    // Without overwrite a set place stays and an empty project is filled.
    reread->location->placeName = u"Ruang 3"_s;
    // One field is set and the other emptied, so a single lookup shows both halves of the rule.
    reread->location->project.reset();
    EXPECT_TRUE(::velto::test::await(RecorderEngine::resolvePlace(reread)));
    EXPECT_EQ(reread->location->placeName, u"Ruang 3"_s);
    EXPECT_EQ(reread->location->project, u"Gedung B"_s);
}

// A capture cut off with its process: the next process reads the last progress save from
// meta.json (status "recording", the tenth second), and the recovery ends the recording there,
// with the interruption note and no audio segment.
TEST_F(EngineTest, ACaptureCutOffWithItsProcessIsReadBackFromItsLastProgressSave)
{
    const RecordingPtr r = start();
    engine.onLevel(0);
    // Progress is saved on the tenth tick. The last three seconds exist only in memory and are
    // lost with the process.
    for (int i = 0; i < 13; ++i)
        env.clock.advance(1s);
    ASSERT_EQ(r->waveform.size(), 13u);
    const QString id = r->id;
    // The process ends: nothing else is written, and the next one starts without the cache.
    engine.resetForTests();
    RecorderStore::instance().setRootForTests(env.path(u"recordings"_s));
    const RecordingPtr read = RecorderStore::instance().load(id);
    ASSERT_TRUE(read);
    // A different object shows that the recording came from disk and not from the cache.
    ASSERT_NE(read.get(), r.get());
    EXPECT_EQ(read->status, u"recording"_s);
    EXPECT_EQ(read->durationMs, 10000);
    EXPECT_EQ(read->waveform.size(), 10u);
    EXPECT_EQ(read->waveform.front(), 1);

    engine.recoverInterrupted();
    // Drops the cache once more, so the checks below see what recovery wrote and not only what it
    // changed in memory.
    RecorderStore::instance().setRootForTests(env.path(u"recordings"_s));
    const RecordingPtr recovered = RecorderStore::instance().load(id);
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->status, u"done"_s);
    EXPECT_EQ(recovered->notes,
              u"(Rekaman terputus — aplikasi dihentikan sistem sebelum rekaman diakhiri.)"_s);
    EXPECT_EQ(recovered->durationMs, 10000);
    EXPECT_TRUE(recovered->audioSegments.empty());
}

TEST_F(EngineTest, RecoveryNotesTheInterruptionOnceAndJoinsSegments)
{
    RecorderStore &store = RecorderStore::instance();
    auto cut = std::make_shared<Recording>(u"rec_10"_s, u"A"_s, env.clock.now(), u"audio.m4a"_s,
                                           u"audio/mp4"_s);
    cut->notes = u"   "_s;
    store.save(cut);
    engine.recoverInterrupted();
    // The first run sets the status to "done", so the second passes over the recording and the
    // note is not added twice. The blank notes are replaced by the note rather than kept in front
    // of it.
    engine.recoverInterrupted();
    EXPECT_EQ(cut->status, u"done"_s);
    EXPECT_EQ(cut->notes,
              u"(Rekaman terputus — aplikasi dihentikan sistem sebelum rekaman diakhiri.)"_s);

    auto split = std::make_shared<Recording>(u"rec_11"_s, u"B"_s, env.clock.now(), u"audio.aac"_s,
                                             u"audio/aac"_s);
    split->status = u"interrupted"_s;
    // 61.2 seconds need 62 bars, the last for the partial second. Only 10 exist, so recovery fills
    // the remaining 52 with 0.2.
    split->durationMs = 61'200;
    split->waveform.assign(10, 0.5);
    store.save(split);
    const QString dir = store.dirFor(u"rec_11"_s);
    for (int i = 0; i < 2; ++i) {
        QFile file(dir + u'/' + segmentFileName(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Ten frames of 20 bytes make 200 bytes per segment, hence the 400 bytes of the joined
        // file.
        file.write(adtsFrames(10));
    }
    engine.finishInterrupted(split);
    EXPECT_EQ(split->status, u"done"_s);
    EXPECT_EQ(split->waveform.size(), 62u);
    EXPECT_EQ(std::count(split->waveform.begin(), split->waveform.end(), 0.2), 52);
    // The recording still lists both segments, although their bytes now sit in one audio file and
    // the segment file checked below is gone.
    EXPECT_EQ(split->audioSegments.size(), 2u);
    EXPECT_EQ(QFileInfo(dir + u"/audio.aac"_s).size(), 400);
    EXPECT_FALSE(QFileInfo::exists(dir + u"/seg_00000.aac"_s));
}

} // namespace
} // namespace velto::recorder::test
