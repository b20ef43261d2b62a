/*
 * Drives the transcription runner with a scripted gateway, a test clock and a stubbed network, and
 * checks the calls it sends, the state it leaves on the recording and the wait it sets. A test
 * seeds a recording into the store, kicks the runner and spins the event loop until the run
 * counter has moved. Runner and store are process-wide instances, so run counts are compared with
 * a value read just before the kick, and a hook set by one test has to be undone or replaced for
 * the next.
 */
#include "features/recorder/recorder_runner.h"

#include "core/network_status.h"
#include "core/session_scope.h"
#include "tests/features/recorder/recorder_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::recorder::test {
namespace {

class RunnerTest : public StoreTest
{
protected:
    // The runner owns the gateway. The raw pointer kept beside it, for scripting answers and
    // reading calls, is good only until useBackend is called again.
    RunnerTest()
    {
        auto scripted = std::make_unique<ScriptedGateway>();
        gateway = scripted.get();
        runner.useBackend(std::move(scripted));
        runner.network = []() -> QCoro::Task<NetKind> { co_return NetKind::Wifi; };
    }
    ~RunnerTest() override
    {
        // The runner outlives the fixture. Without these two resets a later test would inherit
        // this gateway, or a recording still reported as live.
        runner.useBackend(nullptr);
        runner.liveRecordingId = [] { return std::optional<QString>(); };
    }

    RecordingPtr seed(const QString &id, int segments, QString status = u"done"_s)
    {
        auto r = std::make_shared<Recording>(id, u"R"_s, env.clock.now(), u"audio.m4a"_s,
                                             u"audio/mp4"_s);
        r->status = status;
        for (int i = 0; i < segments; ++i)
            r->audioSegments.push_back(seg(i, u"audio.m4a"_s, 0, 640, 10));
        // The request comes before the save, so the stored recording already carries the job that
        // the runner is to pick up.
        TranscriptionSync::request(*r, std::nullopt);
        writeFile(id + u"/audio.m4a"_s, "m4a");
        RecorderStore::instance().save(r);
        return r;
    }

    // Runs the event loop until the runner has finished runs runs in total.
    void waitRuns(int runs)
    {
        // At least, not exactly, so a further run that ends between two checks does not hang the
        // wait. A failed ASSERT leaves only this helper, and the test body goes on.
        ASSERT_TRUE(waitFor([&] { return runner.runs() >= runs; }));
    }

    TranscriptionRunner &runner = TranscriptionRunner::instance();
    ScriptedGateway *gateway = nullptr;
};

TEST_F(RunnerTest, SendsFinalizesAndSleepsUntilTheShortestWait)
{
    const RecordingPtr r = seed(u"rec_1"_s, 1);
    const int before = runner.runs();
    runner.kick();
    waitRuns(before + 1);
    EXPECT_EQ(gateway->calls.join(u'|'), u"upload 0 audio/mp4|finalize 1 -1"_s);
    EXPECT_EQ(r->server->state, u"queued"_s);
    // The job is queued on the server, so the runner sleeps 3 s before it polls. The clock is
    // later moved by just that much.
    EXPECT_EQ(runner.pendingWait(), std::optional(std::chrono::milliseconds(3s)));
    // On disk as well: the job's state survives a restart.
    RecorderStore::instance().setRootForTests(root);
    EXPECT_EQ(RecorderStore::instance().load(u"rec_1"_s)->server->state, u"queued"_s);

    // The wake-up on the clock polls the job to its end.
    gateway->answer = core::Json::parse(
        R"({"status":"done","result":{"segments":[{"startMs":0,"endMs":5,"text":"Halo"}]}})");
    // The answer is scripted before the clock moves, because the advance is what sets off the
    // poll.
    env.clock.advance(3s);
    waitRuns(before + 2);
    const RecordingPtr reread = RecorderStore::instance().load(u"rec_1"_s);
    EXPECT_EQ(reread->server->state, u"done"_s);
    EXPECT_EQ(reread->segments.size(), 1u);
    EXPECT_EQ(runner.pendingWait(), std::nullopt);
}

TEST_F(RunnerTest, LiveRecordingsAreSentButNeverFinalized)
{
    const RecordingPtr live = seed(u"rec_2"_s, 1);
    const RecordingPtr interrupted = seed(u"rec_3"_s, 1, u"interrupted"_s);
    // Set before the kick, so the run already sees rec_2 as being recorded. The interrupted rec_3
    // is held back from finalizing by its status alone.
    runner.liveRecordingId = [] { return std::optional<QString>(u"rec_2"_s); };
    const int before = runner.runs();
    runner.kick();
    waitRuns(before + 1);
    EXPECT_FALSE(gateway->calls.join(u'|').contains(u"finalize"_s))
        << gateway->calls.join(u'|').toStdString();
    // One upload for each of the two recordings, and nothing else.
    EXPECT_EQ(gateway->calls.size(), 2);
    EXPECT_EQ(live->server->state, u"uploading"_s);
    EXPECT_EQ(interrupted->server->state, u"uploading"_s);
    // Both jobs stay in uploading, yet no timer is set for them.
    EXPECT_EQ(runner.pendingWait(), std::nullopt);
}

// Offline the job waits and asks nothing; the connection's return wakes the runner, which sends
// each segment once and finalizes once, and the wait it set while offline sends nothing again.
TEST_F(RunnerTest, OfflineJobsWaitAndAreSentOnceWhenTheNetworkReturns)
{
    NetKind net = NetKind::None;
    // Captured by reference, so assigning net below changes what the runner is told on its next
    // look.
    runner.network = [&net]() -> QCoro::Task<NetKind> { co_return net; };
    const RecordingPtr r = seed(u"rec_6"_s, 3);
    const int before = runner.runs();
    runner.start();
    runner.kick();
    // start() and kick() may lead to one run or two, so the test waits for the count to move and
    // the runner to be idle instead of for a fixed number.
    ASSERT_TRUE(waitFor([&] { return runner.runs() > before && !runner.isRunning(); }));
    EXPECT_TRUE(gateway->calls.isEmpty()) << gateway->calls.join(u'|').toStdString();
    EXPECT_EQ(r->server->state, u"waitingNetwork"_s);
    EXPECT_EQ(r->server->attempts, 0) << "no connection is no failed attempt";
    EXPECT_EQ(runner.pendingWait(), std::optional(std::chrono::milliseconds(30s)));
    RecorderStore::instance().setRootForTests(root);
    EXPECT_EQ(RecorderStore::instance().load(u"rec_6"_s)->server->state, u"waitingNetwork"_s);

    net = NetKind::Wifi;
    // A new baseline, read before the network wakes the runner. The wake-up comes through
    // NetworkStatus, with no runner.kick() here.
    const int offline = runner.runs();
    ::velto::test::await(core::NetworkStatus::instance().kick());
    ASSERT_TRUE(waitFor([&] { return runner.runs() > offline && !runner.isRunning(); }));
    const RecordingPtr sent = RecorderStore::instance().load(u"rec_6"_s);
    EXPECT_EQ(sent->server->state, u"queued"_s);
    EXPECT_EQ(gateway->calls.join(u'|'),
              u"upload 0 audio/aac|upload 1 audio/aac|upload 2 audio/aac|finalize 3 -1"_s);
    // The offline wait's 30 s pass (with the polls of the queued job in between).
    env.clock.advance(30s);
    // Nothing is expected to happen, so there is no condition to wait for. The loop is turned a
    // fixed number of times to let a wrong second send show up.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Totals over the whole test: three segments and one finalize, the same as before the 30 s
    // passed.
    EXPECT_EQ(gateway->calls.filter(u"upload"_s).size(), 3);
    EXPECT_EQ(gateway->calls.filter(u"finalize"_s).size(), 1);
}

TEST_F(RunnerTest, KicksDuringARunMakeExactlyOneMoreRun)
{
    seed(u"rec_4"_s, 1);
    // Holds the gateway's next call open until released() is emitted, so the run is still going
    // when the next kicks arrive.
    gateway->holdNext = true;
    const int before = runner.runs();
    runner.kick();
    ASSERT_TRUE(runner.isRunning());
    runner.kick();
    runner.kick();
    Q_EMIT gateway->released();
    // The held run is one and both later kicks together are the other: from a count of 4 it goes
    // to 6, not 7.
    waitRuns(before + 2);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(runner.runs(), before + 2);
}

TEST_F(RunnerTest, SignOutStopsARunAndForgetIgnoresFailures)
{
    const RecordingPtr r = seed(u"rec_5"_s, 1);
    gateway->holdNext = true;
    const int before = runner.runs();
    runner.kick();
    // The session ends while the gateway call is still held, so the run finds itself stopped when
    // the call returns.
    core::SessionScope::instance().reset();
    Q_EMIT gateway->released();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(runner.runs(), before) << "the stopped run ends without a report";
    EXPECT_FALSE(runner.isRunning());

    // The server now answers with an error. Awaiting forget() must still complete, and the remove
    // call must have been made.
    gateway->failStatus = 500;
    ::velto::test::await(runner.forget(r));
    EXPECT_TRUE(gateway->calls.contains(u"remove rec_5"_s));
}

} // namespace
} // namespace velto::recorder::test
