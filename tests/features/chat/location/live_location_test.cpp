/*
 * Drives the live location store through its whole life: shares start, send positions, end by time
 * or by the server's answer, are stopped by the user and come back after a restart. Positions come
 * from a fake geolocation and time from the fixture clock, so a minute tick happens when a test
 * advances the clock. Updates and stops both arrive at the fake back-end as PATCH requests, which
 * the tests count and read back. Sending is asynchronous, so a test has to let the requests settle
 * before it counts them.
 */
#include "features/chat/location/live_location.h"

#include "core/platform/geolocation.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::LiveLocation;
using velto::core::GeoPosition;
using velto::core::Json;

namespace {

class LiveLocationTest : public velto::chat::test::ChatFixture
{
protected:
    LiveLocationTest()
    {
        velto::core::Geolocation::setInstance(&geo);
        backend.onPrefix(
            "PATCH", u"/chat/api/messages/"_s,
            [this](const velto::test::RecordedRequest &request, velto::test::Responder respond) {
                // Looked up when the request arrives, so a test can change a path's status between
                // two sends; a path without an entry gets 200.
                const int status = statusFor.value(request.path, 200);
                respond.json(status, Json{{"ok", status == 200}});
            });
        store = std::make_unique<LiveLocation>(*client);
        LiveLocation::setInstance(store.get());
    }
    ~LiveLocationTest() override
    {
        // The global pointer is cleared before the store it points to is destroyed, and the fake
        // geolocation is withdrawn last, so the store can still reach it while it shuts down.
        LiveLocation::setInstance(nullptr);
        store.reset();
        velto::core::Geolocation::setInstance(nullptr);
    }

    [[nodiscard]] QList<velto::test::RecordedRequest> patches() const
    {
        QList<velto::test::RecordedRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "PATCH")
                out << r;
        return out;
    }
    [[nodiscard]] QStringList patchedPaths() const
    {
        QStringList out;
        for (const auto &r : patches())
            out << r.path;
        return out;
    }
    // Lets the sends started by a position or a tick reach the back-end.
    void settle(int patchCount)
    {
        // Waits for at least this many requests, then handles pending events so that one too many
        // can still show up in a later exact count. A failed assertion here leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return patches().size() >= patchCount; }, 5000))
            << patches().size();
        QCoreApplication::processEvents();
    }
    [[nodiscard]] QDateTime in(std::chrono::minutes minutes) const
    {
        return env.clock.now().addSecs(minutes.count() * 60).toLocalTime();
    }

    velto::core::FakeGeolocation geo;
    QHash<QString, int> statusFor;
    std::unique_ptr<LiveLocation> store;
};

// A 15-minute share sends at minutes 1 to 14, which makes 14 updates; the tick at minute 15 finds
// the share over and sends nothing. No position event is emitted, so every update comes from the
// last known fix.
TEST_F(LiveLocationTest, StillDeviceGetsItsFirstUpdateWithinAMinuteAndStopsAtTheEnd)
{
    geo.last = GeoPosition{-6.2, 106.8, 12.5, -1};
    store->ensure(u"m1"_s, in(15min));
    EXPECT_TRUE(geo.updating);
    EXPECT_EQ(geo.distance, 20);

    env.clock.advance(60s);
    settle(1);
    const Json body = patches().at(0).json();
    EXPECT_EQ(patches().at(0).path, u"/chat/api/messages/m1/location"_s);
    // 12.5 metres is rounded to a whole number, with the half going up.
    EXPECT_EQ(body["accuracy"], 13);
    EXPECT_FALSE(body.contains("heading")) << "an unknown heading is not sent";

    // Every minute after, up to the end; the tick at the end closes the stream.
    env.clock.advance(13min);
    settle(14);
    env.clock.advance(60s);
    QCoreApplication::processEvents();
    EXPECT_EQ(patches().size(), 14);
    EXPECT_FALSE(geo.updating);
    EXPECT_FALSE(store->isStreaming());
    EXPECT_TRUE(store->shares().empty());
}

// The rules of one share over time: moves at most every 10 s, the forced minute tick, heading.
TEST_F(LiveLocationTest, PositionsFollowTheTenSecondAndSixtySecondRules)
{
    struct Step
    {
        std::chrono::seconds after;
        std::optional<GeoPosition> move; // none: only time passes
        int sentSoFar;
        std::optional<int> heading; // of the last update, when one more was sent
    };
    const std::vector<Step> steps = {
        {0s, GeoPosition{-6.2, 106.8, 5, 0}, 1, 0},      // first fix: sent, heading 0 kept
        {5s, GeoPosition{-6.21, 106.8, 5, 90}, 1, {}},   // 5 s later: held back
        {6s, GeoPosition{-6.22, 106.8, 5, 91.6}, 2, 92}, // 11 s after the first: sent
        {49s, std::nullopt, 3, 92},                      // the minute tick resends the last fix
        {30s, GeoPosition{-6.23, 106.8, 5, -1}, 4, {}},  // a move long after: sent, no heading
    };
    // The minute tick counts from here, not from the last send: 0 + 5 + 6 + 49 seconds makes 60,
    // so it fires although the previous update is only 49 seconds old.
    store->ensure(u"m1"_s, in(60min));
    int expected = 0;
    for (const Step &step : steps) {
        env.clock.advance(step.after);
        if (step.move)
            geo.emitPosition(*step.move);
        // A step that expects no new request cannot wait for one, so it only handles pending
        // events; the exact count below then catches a send that should have been held back.
        if (step.sentSoFar > expected)
            settle(step.sentSoFar);
        else
            QCoreApplication::processEvents();
        ASSERT_EQ(patches().size(), step.sentSoFar) << step.after.count();
        if (step.sentSoFar > expected) {
            const Json body = patches().last().json();
            if (step.heading)
                EXPECT_EQ(body["heading"], *step.heading);
            else
                EXPECT_FALSE(body.contains("heading"));
        }
        expected = step.sentSoFar;
    }
}

// Both shares are sent on the same tick, in the order they were added. A 409 removes the share it
// answers, while a 500 leaves the share in place for the next tick, and the position stream runs
// as long as one share is left.
TEST_F(LiveLocationTest, TwoSharesOneStreamAndA409EndsOnlyItsShare)
{
    geo.last = GeoPosition{-6.2, 106.8, 5, -1};
    store->ensure(u"a"_s, in(60min));
    store->ensure(u"b"_s, in(60min));
    statusFor[u"/chat/api/messages/a/location"_s] = 409;
    env.clock.advance(60s);
    settle(2);
    EXPECT_EQ(patchedPaths(), (QStringList{u"/chat/api/messages/a/location"_s,
                                           u"/chat/api/messages/b/location"_s}));
    ASSERT_EQ(store->shares().size(), 1u);
    EXPECT_EQ(store->shares()[0].first, u"b"_s);

    // Another failure keeps the share.
    statusFor[u"/chat/api/messages/b/location"_s] = 500;
    env.clock.advance(60s);
    settle(3);
    EXPECT_EQ(store->shares().size(), 1u);
    EXPECT_TRUE(geo.updating);
}

// Three cases are refused before any state changes: an empty id, an id with the local_ prefix of a
// message not yet sent, and an end that passed one second ago.
TEST_F(LiveLocationTest, LocalAndEndedSharesAreNotStarted)
{
    store->ensure(u""_s, in(15min));
    store->ensure(u"local_one_1"_s, in(15min));
    store->ensure(u"old"_s, env.clock.now().addSecs(-1));
    EXPECT_TRUE(store->shares().empty());
    EXPECT_FALSE(geo.updating);
}

TEST_F(LiveLocationTest, SharesResumeAfterARestartUntilTheirEnd)
{
    store->ensure(u"hour"_s, in(60min));
    store->ensure(u"short"_s, in(5min));
    LiveLocation::setInstance(nullptr);
    store.reset();
    // The fake outlives the store and would keep its old value, so it is reset here; true at the
    // end then proves that the restore started the stream again.
    geo.updating = false;

    // The next run, ten minutes later.
    env.clock.advance(10min);
    store = std::make_unique<LiveLocation>(*client);
    LiveLocation::setInstance(store.get());
    velto::test::await(store->restore());
    // After ten minutes the five-minute share is over and is dropped, while the hour keeps its
    // original end, now 50 minutes away, instead of starting a new hour.
    ASSERT_EQ(store->shares().size(), 1u);
    EXPECT_EQ(store->shares()[0].first, u"hour"_s);
    EXPECT_EQ(store->shares()[0].second, in(50min));
    EXPECT_TRUE(geo.updating);

    // Unreadable stored shares restore nothing.
    env.prefs->setText(QString::fromLatin1(LiveLocation::kPrefKey), u"{nope"_s);
    LiveLocation fresh(*client);
    velto::test::await(fresh.restore());
    EXPECT_TRUE(fresh.shares().empty());
}

TEST_F(LiveLocationTest, StopEndsTheShareAndTellsTheServer)
{
    store->ensure(u"m1"_s, in(60min));
    EXPECT_TRUE(velto::test::await(store->stop(u"m1"_s)));
    EXPECT_TRUE(store->shares().empty());
    EXPECT_FALSE(geo.updating);
    ASSERT_EQ(patches().size(), 1);
    EXPECT_EQ(patches()[0].json(), (Json{{"stop", true}}));
}

// A stop the server refuses is retried; when it still fails the caller hears it, and the share
// does not start again from its bubble, nor after a restart, where the stop is sent once more.
TEST_F(LiveLocationTest, FailedStopIsRetriedReportedAndKeptStopped)
{
    statusFor[u"/chat/api/messages/m1/location"_s] = 500;
    store->ensure(u"m1"_s, in(60min));
    EXPECT_FALSE(velto::test::await(store->stop(u"m1"_s)));
    // One stop makes three attempts in all, and they are finished by the time the awaited call
    // returns false.
    EXPECT_EQ(patches().size(), 3);
    EXPECT_TRUE(store->isStopped(u"m1"_s));

    store->ensure(u"m1"_s, in(60min));
    EXPECT_TRUE(store->shares().empty()) << "the stopped share restarted";

    statusFor.remove(u"/chat/api/messages/m1/location"_s);
    LiveLocation next(*client);
    LiveLocation::setInstance(&next);
    velto::test::await(next.restore());
    // The fourth request is the stop sent again by the restore, this time answered with 200. Even
    // after that success the share must not start from its bubble.
    EXPECT_EQ(patches().size(), 4);
    EXPECT_EQ(patches().last().json(), (Json{{"stop", true}}));
    next.ensure(u"m1"_s, in(60min));
    EXPECT_TRUE(next.shares().empty());
    // The local store dies at the end of this scope, so the global pointer goes back to the
    // fixture's store first.
    LiveLocation::setInstance(store.get());
}

} // namespace
