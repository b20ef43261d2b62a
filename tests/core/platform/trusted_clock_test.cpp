/*
 * Checks how two monotonic readings are compared and serialised, and how a clock object takes
 * readings, asks a backend for the server time and keeps the answer per user. The fixture puts a
 * fake backend, an API client holding tokens and the clock on top of each other, and tests move
 * the environment's fake clock by hand, so elapsed times come out exact. A refresh that is let
 * through goes from the clock through the client to `/absensi/time`, and its anchor is read back
 * from the preferences under a fixed prefix plus the scope.
 */
#include "core/platform/trusted_clock.h"

#include "core/api/vov_oda.h"
#include "core/platform/native_channel.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::MonoSnapshot;
using velto::core::NativeChannels;
using velto::core::PlatformChannelError;
using velto::core::TrustedClock;
using velto::test::await;

namespace {

// Native readings share the run id "a", so a row built from two of them is decided by boot count
// and order alone.
MonoSnapshot nativeReading(qint64 elapsed, qint64 boot)
{
    MonoSnapshot reading;
    reading.elapsed = elapsed;
    reading.boot = boot;
    reading.native = true;
    reading.proc = u"a"_s;
    return reading;
}

// Sets neither `native` nor `boot`, which keep the struct's defaults; only the run id tells two
// such readings apart.
MonoSnapshot fallbackReading(qint64 elapsed, const QString &proc)
{
    MonoSnapshot reading;
    reading.elapsed = elapsed;
    reading.proc = proc;
    return reading;
}

TEST(MonoSnapshot, ComparesOnlyReadingsOfOneClock)
{
    struct Case
    {
        const char *what;
        MonoSnapshot earlier;
        MonoSnapshot later;
        // Empty when the two readings cannot be compared.
        std::optional<qint64> since;
    };
    // For "one run" the result is 350 - 100 = 250. A boot of -1 means unknown, and then the order
    // decides: 500 after 100 gives 400, 100 after 500 gives nothing. Boot 7 against 8 is refused
    // although the elapsed value grew. The last row gives the fallback reading the same run id "a"
    // as the native one, so an equal id cannot join two different clocks.
    const std::vector<Case> cases = {
        {"one run", fallbackReading(100, u"p1"_s), fallbackReading(350, u"p1"_s), 250},
        {"another run", fallbackReading(100, u"p1"_s), fallbackReading(350, u"p2"_s), {}},
        {"backwards", fallbackReading(350, u"p1"_s), fallbackReading(100, u"p1"_s), {}},
        {"same instant", fallbackReading(100, u"p1"_s), fallbackReading(100, u"p1"_s), 0},
        {"reboot", nativeReading(100, 7), nativeReading(500, 8), {}},
        {"unknown boot", nativeReading(100, 7), nativeReading(500, -1), 400},
        {"unknown boot backwards", nativeReading(500, 7), nativeReading(100, -1), {}},
        {"same boot, other run", nativeReading(100, 7), nativeReading(500, 7), 400},
        {"native then fallback", nativeReading(100, 7), fallbackReading(500, u"a"_s), {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.later.since(c.earlier), c.since) << c.what;
        // `sameEpochAs` must agree with `since` on every row, so a reading that runs backwards
        // counts as another epoch too.
        EXPECT_EQ(c.later.sameEpochAs(c.earlier), c.since.has_value()) << c.what;
    }
}

TEST(MonoSnapshot, JsonRoundTripAndDefaults)
{
    MonoSnapshot reading = nativeReading(12, 3);
    reading.wall = 1'765'000'000'123;
    reading.autoTime = false;
    // Comparing the dumped text fixes the order of the keys as well as their values.
    EXPECT_EQ(reading.toJson().dump(),
              R"({"elapsed":12,"wall":1765000000123,"boot":3,"autoTime":false,"native":true,)"
              R"("proc":"a"})");
    const MonoSnapshot back = MonoSnapshot::fromJson(reading.toJson());
    EXPECT_EQ(back.toJson(), reading.toJson());

    // Values of the wrong type fall back to defaults instead of being converted: the text "false"
    // leaves `autoTime` true, the number 1 does not make `native` true, and 5 leaves `proc` empty.
    // A fractional number is accepted and cut, 12.9 to 12.
    const MonoSnapshot defaults = MonoSnapshot::fromJson(
        Json{{"elapsed", 12.9}, {"autoTime", "false"}, {"native", 1}, {"proc", 5}});
    EXPECT_EQ(defaults.toJson().dump(),
              R"({"elapsed":12,"wall":0,"boot":-1,"autoTime":true,"native":false,"proc":""})");
}

class TrustedClockTest : public velto::test::EnvTest
{
protected:
    // The client is built on the backend's address and the clock on the client, so the steps
    // follow that order. The tokens give the client a session, without which a refresh sends no
    // request.
    TrustedClockTest()
    {
        backend.listen();
        api = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        clock = std::make_unique<TrustedClock>(*api);
        await(api->saveTokens(u"akses-1"_s, u"segar-1"_s));
    }
    // Handlers are set through a static call and would outlive the test; the empty one keeps a
    // native answer from leaking into the next test.
    ~TrustedClockTest() override { NativeChannels::setHandler(u"velto/clock"_s, {}); }

    // Gives a null value when nothing is stored, so callers check for an object before they index
    // into it.
    [[nodiscard]] Json stored(const QString &scope) const
    {
        const auto value = env.prefs->text(u"trusted_time_v1:"_s + scope);
        return value ? Json::parse(value->toStdString()) : Json();
    }
    [[nodiscard]] int requests() const { return backend.count("GET", u"/absensi/time"_s); }

    // Destruction runs in reverse: the clock goes before the client it was built on, and the
    // client before the backend.
    velto::test::FakeBackend backend;
    std::unique_ptr<velto::core::VovOda> api;
    std::unique_ptr<TrustedClock> clock;
};

TEST_F(TrustedClockTest, FallbackReadingsFollowTheProcessStopwatch)
{
    const MonoSnapshot first = await(clock->snapshot());
    env.clock.advance(1500ms);
    const MonoSnapshot second = await(clock->snapshot());
    EXPECT_FALSE(first.native);
    EXPECT_EQ(first.boot, -1);
    EXPECT_TRUE(first.autoTime);
    EXPECT_EQ(first.proc, TrustedClock::processId());
    EXPECT_EQ(first.proc.size(), 12);
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-z]{12}$"_s).match(first.proc).hasMatch());
    // `now()` is read after the clock moved by 1500 ms, so that much is taken off to get the wall
    // time of the first reading.
    EXPECT_EQ(first.wall, env.clock.now().toMSecsSinceEpoch() - 1500);
    EXPECT_EQ(second.since(first), 1500);
    // The device's clock being set back does not change the elapsed time.
    env.clock.shiftWallClock(-3600s);
    const MonoSnapshot third = await(clock->snapshot());
    EXPECT_EQ(third.since(first), 1500);
}

TEST_F(TrustedClockTest, NativeReadingsAreUsedWhenAPlatformServesThem)
{
    NativeChannels::setHandler(u"velto/clock"_s, [](const QString &method, const Json &) {
        EXPECT_EQ(method, u"snapshot"_s);
        // The fractional 9000.7 must come out as 9000. The wall time is not part of this answer;
        // it is expected from the environment's clock.
        return Json{{"elapsedRealtime", 9000.7}, {"bootCount", 4}, {"autoTime", false}};
    });
    const MonoSnapshot reading = await(clock->snapshot());
    EXPECT_TRUE(reading.native);
    EXPECT_EQ(reading.elapsed, 9000);
    EXPECT_EQ(reading.boot, 4);
    EXPECT_FALSE(reading.autoTime);
    EXPECT_EQ(reading.wall, env.clock.now().toMSecsSinceEpoch());

    // An unusable answer or a platform error falls back to the stopwatch.
    NativeChannels::setHandler(u"velto/clock"_s, [](const QString &, const Json &) {
        return Json{{"x", 1}};
    });
    EXPECT_FALSE(await(clock->snapshot()).native);
    NativeChannels::setHandler(u"velto/clock"_s, [](const QString &, const Json &) -> Json {
        throw PlatformChannelError(u"busy"_s, u"sibuk"_s);
    });
    EXPECT_FALSE(await(clock->snapshot()).native);
}

TEST_F(TrustedClockTest, RefreshStoresTheAnchorPinnedToTheMiddleOfTheRequest)
{
    backend.on("GET", u"/absensi/time"_s,
               [this](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   // Moving the clock inside the handler puts the sending at `start` and the
                   // answer at `start` + 400, so the anchor belongs at `start` + 200.
                   env.clock.advance(400ms); // the request takes 400 ms
                   r.json(200, {{"server_time_ms", 1'766'000'000'000}, {"time_token", "sig.1"}});
               });
    const qint64 start = env.clock.monotonicMs();
    EXPECT_TRUE(await(clock->refresh(u"u1"_s)));
    const Json anchor = stored(u"u1"_s);
    ASSERT_TRUE(anchor.is_object());
    EXPECT_EQ(anchor["serverMs"], 1'766'000'000'000);
    EXPECT_EQ(anchor["token"], "sig.1");
    EXPECT_EQ(anchor["mono"]["elapsed"], start + 200);
    EXPECT_EQ(anchor["mono"]["native"], false);
    std::vector<std::string> keys;
    for (const auto &item : anchor.items())
        keys.push_back(item.key());
    // The vectors are compared in order, so the sequence of the stored fields is checked, not just
    // their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"serverMs", "token", "mono", "savedAt"}));
    EXPECT_EQ(requests(), 1);
}

TEST_F(TrustedClockTest, RefreshIsThrottledAndAFailureWaitsSixtySeconds)
{
    backend.onJson("GET", u"/absensi/time"_s, 200,
                   {{"server_time_ms", 1'766'000'000'000}, {"time_token", "t"}});
    EXPECT_TRUE(await(clock->refresh(u"u1"_s)));
    env.clock.advance(599s);
    // At 599 s the default interval is not over: the refresh reports success without a request,
    // and the count stays at 1.
    EXPECT_TRUE(await(clock->refresh(u"u1"_s)));
    EXPECT_EQ(requests(), 1);
    // Another user has a throttle of their own; a shorter interval lets a refresh through.
    EXPECT_TRUE(await(clock->refresh(u"u2"_s)));
    EXPECT_TRUE(await(clock->refresh(u"u1"_s, 120s)));
    EXPECT_EQ(requests(), 3);

    backend.onJson("GET", u"/absensi/time"_s, 503, {{"error", "down"}});
    // 601 s after the last request for this user the default interval is over, so the fourth
    // request goes out and gets the 503.
    env.clock.advance(601s);
    EXPECT_FALSE(await(clock->refresh(u"u1"_s)));
    EXPECT_EQ(requests(), 4);
    env.clock.advance(59s);
    // A throttled refresh reports true even when the last request failed. At 59 s nothing is sent;
    // 2 s later, at 61 s, the fifth request goes out and fails again.
    EXPECT_TRUE(await(clock->refresh(u"u1"_s)));
    EXPECT_EQ(requests(), 4);
    env.clock.advance(2s);
    EXPECT_FALSE(await(clock->refresh(u"u1"_s)));
    EXPECT_EQ(requests(), 5);
}

TEST_F(TrustedClockTest, AnAnswerWithoutTokenOrTimeStoresNothingYetSucceeds)
{
    for (const Json &answer :
         {Json{{"server_time_ms", 1'766'000'000'000}},
          Json{{"server_time_ms", 0}, {"time_token", "t"}}, Json{{"time_token", "t"}}}) {
        backend.onJson("GET", u"/absensi/time"_s, 200, answer);
        EXPECT_TRUE(await(clock->refresh(u"u1"_s))) << answer.dump();
        EXPECT_FALSE(env.prefs->contains(u"trusted_time_v1:u1"_s)) << answer.dump();
    }
}

TEST_F(TrustedClockTest, NoScopeOrNoSessionMakesNoRequest)
{
    // The backend would give a usable answer, so a count of zero shows that both refusals happen
    // before anything is sent.
    backend.onJson("GET", u"/absensi/time"_s, 200, {{"server_time_ms", 5}, {"time_token", "t"}});
    EXPECT_FALSE(await(clock->refresh(QString())));
    await(api->clear());
    EXPECT_FALSE(await(clock->refresh(u"u1"_s)));
    EXPECT_EQ(requests(), 0);
}

} // namespace
