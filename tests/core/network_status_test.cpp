/*
 * Tests the retry delays and the sync kicks of NetworkStatus with scripted randomness, a fake
 * connectivity and a test clock, so nothing depends on real time or a real network. The fixture
 * registers two hooks that write their names to runs, and a kick calls both, so two more entries
 * in runs mean one more kick. Tests change the connection through the fake, move the clock by hand
 * and then compare the size of runs.
 */
#include "core/network_status.h"

#include "core/platform/connectivity.h"
#include "core/random.h"
#include "tests/support/test_env.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::FakeConnectivity;
using velto::core::NetworkStatus;

namespace {

class FixedRandom final : public velto::core::Random
{
public:
    // Tests set this just before each call, which pins the jitter to its low end, its middle or
    // just under its top.
    double value = 0.0;
    double uniform() override { return value; }
    QByteArray secureBytes(int count) override { return QByteArray(count, 'r'); }
};

TEST(Backoff, DelayTableWithJitterBoundsInWholeMilliseconds)
{
    FixedRandom random;
    velto::core::Random::setInstance(&random);
    struct Row
    {
        int attempt;
        qint64 low, mid;
    };
    // Attempts outside the table clamp: -3 acts like 0, and 40 like 5, which is the 30 second
    // ceiling.
    for (const Row row :
         {Row{-3, 750, 1000}, Row{0, 750, 1000}, Row{1, 1500, 2000}, Row{2, 3750, 5000},
          Row{3, 7500, 10000}, Row{4, 15000, 20000}, Row{5, 22500, 30000}, Row{40, 22500, 30000}}) {
        random.value = 0.0;
        EXPECT_EQ(velto::core::backoffDelay(row.attempt).count(), row.low) << row.attempt;
        random.value = 0.5;
        EXPECT_EQ(velto::core::backoffDelay(row.attempt).count(), row.mid) << row.attempt;
        random.value = 0.999999;
        // The top is 125% of mid and low is 75%, so top is low * 5 / 3, as in 750 * 5 / 3 = 1250.
        // A linear spread gives 1249.9995 here, so the expected value needs rounding to the
        // nearest millisecond.
        EXPECT_EQ(velto::core::backoffDelay(row.attempt).count(), row.low * 5 / 3) << row.attempt;
    }
    random.value = 0.0;
    EXPECT_EQ(velto::core::resumeJitter().count(), 0);
    random.value = 0.999999;
    // Unlike the backoff, this value is cut down: 1200 * 0.999999 is 1199.9988 and gives 1199, so
    // 1200 is not reached.
    EXPECT_EQ(velto::core::resumeJitter().count(), 1199);
    // The instance is shared by the process and must not keep pointing at the local random after
    // this test.
    velto::core::Random::setInstance(nullptr);
}

class NetworkStatusTest : public velto::test::EnvTest
{
protected:
    NetworkStatusTest()
    {
        auto fake = std::make_unique<FakeConnectivity>();
        // Taken before the move, because status then owns the fake. The pointer is valid only as
        // long as status lives.
        connectivity = fake.get();
        status = std::make_unique<NetworkStatus>(std::move(fake));
        status->addSyncHook([this]() -> QCoro::Task<> {
            runs.push_back(u"first"_s);
            throw std::runtime_error("hook failed");
            // Never reached, but it makes the lambda a coroutine, so the exception ends up in the
            // task and not in the caller that starts the hook.
            co_return;
        });
        status->addSyncHook([this]() -> QCoro::Task<> {
            runs.push_back(u"second"_s);
            co_return;
        });
    }

    FakeConnectivity *connectivity = nullptr;
    std::unique_ptr<NetworkStatus> status;
    QStringList runs;
};

TEST_F(NetworkStatusTest, OnlineStartKicksAndAFailingHookDoesNotStopTheNext)
{
    velto::test::await(status->start());
    EXPECT_TRUE(status->isOnline());
    EXPECT_EQ(runs, (QStringList{u"first"_s, u"second"_s}));
}

TEST_F(NetworkStatusTest, OnlyAReturnFromOfflineKicksAndKicksAreThrottledToFiveSeconds)
{
    connectivity->setKinds({u"none"_s});
    velto::test::await(status->start());
    EXPECT_FALSE(status->isOnline());
    EXPECT_TRUE(runs.isEmpty());

    connectivity->setKinds({u"wifi"_s});
    EXPECT_TRUE(status->isOnline());
    EXPECT_EQ(runs.size(), 2);

    // Ten seconds take the throttle out of play, so the unchanged count can only come from the
    // missing offline phase.
    env.clock.advance(10s);
    connectivity->setKinds({u"ethernet"_s}); // online before and after: no kick
    EXPECT_EQ(runs.size(), 2);

    velto::test::await(status->kick());
    EXPECT_EQ(runs.size(), 4);
    // The last kick that ran is 4999 ms old and this one is refused. One more millisecond makes
    // 5000 and is enough, which also shows that a refused kick does not restart the wait.
    env.clock.advance(4999ms);
    velto::test::await(status->kick());
    EXPECT_EQ(runs.size(), 4);
    env.clock.advance(1ms);
    velto::test::await(status->kick());
    EXPECT_EQ(runs.size(), 6);
}

TEST_F(NetworkStatusTest, UnavailableConnectivityLeavesTheProgramOnline)
{
    // Without a connectivity source the status counts as online, yet start does not kick the
    // hooks.
    connectivity->setUnavailable(true);
    velto::test::await(status->start());
    EXPECT_TRUE(status->isOnline());
    EXPECT_TRUE(runs.isEmpty());
}

} // namespace
