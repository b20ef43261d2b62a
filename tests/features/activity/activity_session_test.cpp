#include "features/activity/activity_recorder.h"

#include "core/platform/device_tts.h"
#include "core/platform/geolocation.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_user_files.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::await;

namespace velto::activity {
namespace {

// A recording left on disk by a program that stopped, and the recorder of the next run.
class ActivitySessionTest : public velto::test::ApiTest
{
protected:
    ActivitySessionTest()
    {
        signIn();
        backend.on("POST", u"/activity/activities"_s, [](const auto &, auto r) { r.drop(); });
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        core::TtsEngine::setFactory([] { return std::make_unique<core::FakeTtsEngine>(); });
    }
    ~ActivitySessionTest() override
    {
        core::TtsEngine::setFactory({});
        core::Geolocation::setInstance(nullptr);
    }

    [[nodiscard]] qint64 nowMs() const { return env.clock.now().toMSecsSinceEpoch(); }

    // Chunk n of the session "rec_1": count points a second apart from the first time.
    void writeChunk(int n, qint64 firstT, int count)
    {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) {
            ActPt p;
            p.t = firstT + i * 1000;
            p.lat = -6.2 + (firstT / 1000 + i) * 3.0 / 111195.0;
            p.lng = 106.8;
            list.push_back(p.toJson());
        }
        const QString path = ActivityRecorder::chunkFile(u"rec_1"_s, n);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(list.dump()));
    }
    void storeSession(const Json &record)
    {
        env.prefs->setText(ActivityUserFiles::key(ActivityRecorder::kSessionKey),
                           QString::fromStdString(record.dump()));
    }
    [[nodiscard]] Json sessionOf(int chunks, qint64 pausedMs, const QString &startedAt) const
    {
        return {
            {"id", "rec_1"},      {"sport", "walk"},      {"startedAt", startedAt.toStdString()},
            {"chunks", chunks},   {"pausedMs", pausedMs}, {"state", "recording"},
            {"hr", Json::array()}};
    }

    core::FakeGeolocation geo;
    ActivityApi api{*client};
    ActivityOutbox outbox{&api};
    ActivityRecorder recorder{&outbox};
};

TEST_F(ActivitySessionTest, PausedRecordingLostToACrashComesBackPausedWithTheGapPaused)
{
    // Run one: 40 s of walking, a pause, then the program is killed while paused.
    {
        ActivityRecorder first{&outbox};
        ASSERT_EQ(await(first.start(Sport::Walk)), std::nullopt);
        for (int i = 0; i < 40; ++i) {
            env.clock.advance(1s);
            core::GeoPosition p{-6.2 + i * 3.0 / 111195.0, 106.8, 5};
            p.timestampMs = nowMs();
            geo.emitPosition(p);
        }
        await(first.pause());
        EXPECT_EQ(first.elapsedS(), 40);
        env.clock.advance(30s);
        EXPECT_EQ(first.elapsedS(), 40);
        // The program stops here without finishing: the files stay.
        first.reset();
    }
    env.clock.advance(10min);
    recorder.recover();
    EXPECT_EQ(recorder.state(), RecState::Paused);
    EXPECT_EQ(recorder.notice(), QString::fromUtf16(ActivityRecorder::kRecoveredNotice));
    EXPECT_EQ(recorder.sport(), Sport::Walk);
    EXPECT_EQ(recorder.points().size(), 40);
    EXPECT_EQ(recorder.persisted(), 40);
    EXPECT_EQ(recorder.elapsedS(), 40);
    EXPECT_FALSE(geo.updating); // nothing streams until the user resumes
    EXPECT_GT(recorder.stats().distanceM(), 100);

    env.clock.advance(5s);
    EXPECT_EQ(recorder.elapsedS(), 40);
    // Reconnecting asks for the location again: a refusal leaves it paused with the reason, and
    // the refused attempt adds no time.
    geo.state = core::Geolocation::Permission::Denied;
    await(recorder.resume());
    EXPECT_EQ(recorder.state(), RecState::Paused);
    EXPECT_EQ(
        recorder.error(),
        u"Izin lokasi ditolak. Izinkan lokasi \"saat aplikasi digunakan\" untuk Velto Duz."_s);
    EXPECT_FALSE(geo.updating);
    env.clock.advance(5s);
    EXPECT_EQ(recorder.elapsedS(), 40);
    geo.state = core::Geolocation::Permission::Granted;
    await(recorder.resume());
    EXPECT_EQ(recorder.state(), RecState::Recording);
    EXPECT_TRUE(geo.updating);
    env.clock.advance(3s);
    EXPECT_EQ(recorder.elapsedS(), 43);

    // recover() while recording or paused leaves the recording alone.
    recorder.recover();
    EXPECT_EQ(recorder.points().size(), 40);
    EXPECT_EQ(recorder.state(), RecState::Recording);
}

// A resume that is lost before the next chunk reaches the disk: the pause it closed is counted
// once, not once in the record and again in the time since the last point on disk.
TEST_F(ActivitySessionTest, CrashSoonAfterAResumeCountsTheClosedPauseOnce)
{
    {
        ActivityRecorder first{&outbox};
        ASSERT_EQ(await(first.start(Sport::Walk)), std::nullopt);
        for (int i = 0; i < 40; ++i) {
            env.clock.advance(1s);
            core::GeoPosition p{-6.2 + i * 3.0 / 111195.0, 106.8, 5};
            p.timestampMs = nowMs();
            geo.emitPosition(p);
        }
        await(first.pause());
        ASSERT_EVENTUALLY_TRUE(first.persisted() == 40);
        env.clock.advance(10min);
        await(first.resume());
        ASSERT_EQ(first.state(), RecState::Recording);
        env.clock.advance(5s); // no fix yet when the program stops
        first.reset();
    }
    env.clock.advance(10min);
    recorder.recover();
    ASSERT_EQ(recorder.state(), RecState::Paused);
    EXPECT_EQ(recorder.elapsedS(), 40);

    // Resumed and lost again before a chunk: still the same 40 s.
    await(recorder.resume());
    env.clock.advance(2s);
    recorder.reset();
    env.clock.advance(1min);
    recorder.recover();
    ASSERT_EQ(recorder.state(), RecState::Paused);
    EXPECT_EQ(recorder.elapsedS(), 40);
}

// A finish whose draft the store cannot queue leaves the recording's files in place to be
// finished again, and sends nothing.
TEST_F(ActivitySessionTest, FinishThatCannotBeQueuedKeepsTheChunks)
{
    ASSERT_EQ(await(recorder.start(Sport::Run)), std::nullopt);
    for (int i = 0; i < 30; ++i) {
        env.clock.advance(1s);
        core::GeoPosition p{-6.2 + i * 3.0 / 111195.0, 106.8, 5};
        p.timestampMs = nowMs();
        geo.emitPosition(p);
    }
    await(recorder.pause());
    ASSERT_EVENTUALLY_TRUE(recorder.persisted() == 30);
    const QString id = *recorder.id();
    env.refuseWrites();
    EXPECT_THROW(await(recorder.finish({}, {}, std::nullopt)), std::exception);
    env.acceptWrites();
    EXPECT_TRUE(QFileInfo::exists(ActivityRecorder::chunkFile(id, 0)));
    EXPECT_TRUE(outbox.queue().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ActivityOutbox::fileOf(id)));
    for (const auto &request : backend.requests())
        EXPECT_NE(request.path, u"/activity/activities"_s);
}

// Figures of a damaged record far beyond any recording neither overflow nor hang recovery.
TEST_F(ActivitySessionTest, HugeFiguresInTheRecordStayBounded)
{
    const qint64 t0 = nowMs() - 60'000;
    writeChunk(0, t0, 20);
    for (const char *paused : {"1e300", "18446744073709551615", "-9223372036854775807"}) {
        SCOPED_TRACE(paused);
        Json record = sessionOf(0, 0, u"2026-03-02T14:58:00.000"_s);
        record["chunks"] = 1'000'000;
        record["pausedMs"] = Json::parse(paused);
        storeSession(record);
        recorder.reset();
        QElapsedTimer took;
        took.start();
        recorder.recover();
        ASSERT_EQ(recorder.state(), RecState::Paused);
        EXPECT_LT(took.elapsed(), 3000);
        EXPECT_EQ(recorder.points().size(), 20);
        EXPECT_GE(recorder.elapsedS(), 0);
        EXPECT_GE(recorder.pausedMs(), 0);
    }
}

TEST_F(ActivitySessionTest, MissingChunkAndUnreadableStartLoseOnlyTheirOwnPart)
{
    const qint64 t0 = nowMs() - 90'000;
    writeChunk(0, t0, 20);
    writeChunk(2, t0 + 40'000, 20);
    storeSession(sessionOf(3, 0, u"bukan tanggal"_s));
    recorder.recover();
    ASSERT_EQ(recorder.state(), RecState::Paused);
    EXPECT_EQ(recorder.startedAt(), env.clock.now());
    ASSERT_EQ(recorder.points().size(), 40);
    EXPECT_EQ(recorder.points().at(19).t, t0 + 19'000);
    EXPECT_EQ(recorder.points().at(20).t, t0 + 40'000);
    EXPECT_EQ(recorder.chunks(), 3);
    // The next chunk after a recovery is a new file, never one of the old ones.
    EXPECT_EQ(ActivityRecorder::chunkFile(u"rec_1"_s, recorder.chunks()),
              ActivityRecorder::chunkFile(u"rec_1"_s, 3));
}

// The chunks of a recording are a GPS track: sealed and the user's alone, and read back so.
TEST_F(ActivitySessionTest, ChunksAreSealedAndPrivate)
{
    QString path;
    {
        ActivityRecorder first{&outbox};
        ASSERT_EQ(await(first.start(Sport::Run)), std::nullopt);
        for (int i = 0; i < 40; ++i) {
            env.clock.advance(1s);
            core::GeoPosition p{-6.2 + i * 3.0 / 111195.0, 106.8, 5};
            p.timestampMs = nowMs();
            geo.emitPosition(p);
        }
        await(first.pause());
        ASSERT_EVENTUALLY_TRUE(first.persisted() == 40);
        path = ActivityRecorder::chunkFile(*first.id(), 0);
        first.reset();
    }
    QFile chunk(path);
    ASSERT_TRUE(chunk.open(QIODevice::ReadOnly));
    const QByteArray bytes = chunk.readAll();
    EXPECT_TRUE(bytes.startsWith('\x01'));
    EXPECT_FALSE(bytes.contains("106.8"));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    EXPECT_FALSE(QFileInfo(path).permissions() & others);

    recorder.recover();
    ASSERT_EVENTUALLY_TRUE(recorder.state() == RecState::Paused);
    EXPECT_EQ(recorder.points().size(), 40);
}

TEST_F(ActivitySessionTest, BrokenRecordsRecoverNothing)
{
    const std::vector<QString> broken = {u"{rusak"_s, u"[]"_s, uR"({"sport": "run"})"_s,
                                         uR"({"id": 7, "chunks": 1})"_s};
    for (const QString &text : broken) {
        SCOPED_TRACE(text.toStdString());
        env.prefs->setText(ActivityUserFiles::key(ActivityRecorder::kSessionKey), text);
        recorder.recover();
        EXPECT_EQ(recorder.state(), RecState::Idle);
    }
}

TEST_F(ActivitySessionTest, OnlyTheNewestHeartRateSamplesAreKept)
{
    ASSERT_EQ(await(recorder.start(Sport::Run)), std::nullopt);
    // With no fix yet, every reading becomes a sample of its own.
    for (int i = 0; i < ActivityRecorder::kMaxStoredHr + 7; ++i)
        HrMonitor::instance().reading(100 + i % 50);
    await(recorder.pause());
    const Json stored = Json::parse(
        env.prefs->text(ActivityUserFiles::key(ActivityRecorder::kSessionKey))->toStdString());
    ASSERT_EQ(stored["hr"].size(), static_cast<size_t>(ActivityRecorder::kMaxStoredHr));
    EXPECT_EQ(stored["hr"][0]["bpm"], 100 + 7 % 50);
    EXPECT_EQ(stored["state"], "paused");
    EXPECT_EQ(stored.begin().key(), "id"); // members in the record's order

    recorder.reset();
    recorder.recover();
    EXPECT_EQ(recorder.hrSamples().size(), ActivityRecorder::kMaxStoredHr);
}

TEST_F(ActivitySessionTest, FinishAfterACrashBetweenQueueAndClearQueuesTheDraftOnce)
{
    writeChunk(0, nowMs() - 60'000, 30);
    storeSession(sessionOf(1, 0, u"2026-03-02T14:58:00.000"_s));
    // Run one queued the draft, then died before clearing the recording.
    recorder.recover();
    ActivityDraft queued;
    queued.clientId = u"rec_1"_s;
    queued.startedAt = env.clock.now();
    await(outbox.enqueue(queued));
    recorder.reset();

    recorder.recover();
    ASSERT_EQ(recorder.state(), RecState::Paused);
    const FinishedActivity done = await(recorder.finish({}, {}, std::nullopt));
    EXPECT_EQ(done.draft.clientId, u"rec_1"_s);
    EXPECT_EQ(done.draft.points.size(), 30);
    EXPECT_EQ(outbox.queue(), QStringList{u"rec_1"_s});
    EXPECT_EQ(outbox.read(u"rec_1"_s)->points.size(), 30);
    EXPECT_FALSE(env.prefs->contains(ActivityUserFiles::key(ActivityRecorder::kSessionKey)));
    EXPECT_FALSE(QFileInfo::exists(ActivityRecorder::chunkFile(u"rec_1"_s, 0)));
}

} // namespace
} // namespace velto::activity
