#include "core/desktop/desktop_live.h"

#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::DesktopLive;
using velto::core::Json;
using velto::test::Responder;

namespace {

const QString kStream = u"/notifications/stream"_s;

class DesktopLiveTest : public velto::test::ApiTest
{
protected:
    DesktopLiveTest()
    {
        live = std::make_unique<DesktopLive>(*client);
        live->setOnPush([this](const Json &m) { pushes.push_back(m); });
        live->setLogSink([this](const QString &tag, const Json &fields) {
            EXPECT_EQ(tag, u"live"_s);
            logs.push_back(fields);
        });
        backend.on("GET", kStream, [this](const auto &request, Responder r) {
            EXPECT_EQ(request.header("accept"), "text/event-stream");
            EXPECT_EQ(request.header("authorization"), "Bearer akses-1");
            if (answer) {
                answer(r);
                return;
            }
            r.startStream(200);
            stream = r;
        });
    }

    int requests() const { return backend.count("GET", kStream); }
    bool waitRequests(int n)
    {
        return QTest::qWaitFor([&] { return requests() == n; }, 5000);
    }
    bool waitConnected(bool on)
    {
        return QTest::qWaitFor([&] { return live->isConnected() == on; }, 5000);
    }
    // Opens the stream and waits until it is connected.
    void open()
    {
        signIn();
        live->start();
        ASSERT_TRUE(waitConnected(true));
    }

    std::unique_ptr<DesktopLive> live;
    std::vector<Json> pushes;
    std::vector<Json> logs;
    std::optional<Responder> stream;
    std::function<void(Responder)> answer;
};

TEST_F(DesktopLiveTest, ParsesHelloAndPushEventsSplitAtEveryByte)
{
    open();
    stream->writeByteByByte(": comment\r\n"
                            "event: hello\r\ndata: {\"unread\": 12.9}\r\n\r\n"
                            "event:  push \ndata: {\"type\":\"chat\",\n"
                            "data: \"body\":\"x\"}\n\n"
                            "data: {\"type\":\"lost\"}\n\n" // named "message": ignored
                            "data: {\"type\":\"also\"}\n\n" // the name does not carry over
                            "event: push\ndata: not json\n\n"
                            "event: push\ndata: [1]\n\n"
                            "event: hello\ndata: {}\n\n"
                            "event: push\ndata: {\"type\":\"open\"}\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return live->unread() == 12 && !pushes.empty(); }, 5000));
    QTest::qWait(50);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0], Json::parse(R"({"type":"chat","body":"x"})"));
    EXPECT_EQ(live->unread(), 12); // a hello without "unread" keeps the count
    EXPECT_TRUE(logs.empty());

    // The event whose closing empty line never came is not dispatched when the stream ends.
    stream->end();
    ASSERT_TRUE(waitConnected(false));
    EXPECT_EQ(pushes.size(), 1u);
    EXPECT_TRUE(logs.empty());
}

// The notification centre's counter moves on its own between two hellos (the user reads, a
// stream drops): a hello that repeats the stream's last count is still the server's word on it.
TEST_F(DesktopLiveTest, EveryHelloAnnouncesItsCountAlsoARepeatedOne)
{
    std::vector<int> announced;
    int changes = 0;
    QObject::connect(live.get(), &DesktopLive::unreadAnnounced,
                     [&](int unread) { announced.push_back(unread); });
    QObject::connect(live.get(), &DesktopLive::unreadChanged, [&] { ++changes; });
    open();
    stream->write("event: hello\ndata: {\"unread\": 6}\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.size() == 1; }, 5000));
    stream->end();
    ASSERT_TRUE(waitConnected(false));
    env.clock.advance(1250ms);
    ASSERT_TRUE(waitConnected(true));
    stream->write("event: hello\ndata: {}\n\n"
                  "event: hello\ndata: {\"unread\": 6}\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.size() == 2; }, 5000));
    EXPECT_EQ(announced, (std::vector<int>{6, 6})); // a hello without a count announces nothing
    EXPECT_EQ(changes, 1);
}

TEST_F(DesktopLiveTest, ReconnectsWithBackoffAfterDropAndServerError)
{
    open();
    stream->drop();
    ASSERT_TRUE(waitConnected(false));
    ASSERT_EQ(logs.size(), 1u); // a drop is a failure without an answer
    EXPECT_EQ(logs[0]["status"], 0);
    auto timers = env.clock.pendingTimers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_GE(timers[0], 750);
    EXPECT_LT(timers[0], 1250);

    answer = [](Responder r) { r.json(500, {{"error", "Gateway rusak"}}); };
    env.clock.advance(1250ms);
    ASSERT_TRUE(waitRequests(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logs.size() == 2; }, 5000));
    EXPECT_EQ(logs[1], Json::parse(R"({"error":"Gateway rusak","status":500})"));
    timers = env.clock.pendingTimers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_GE(timers[0], 1500); // the second retry waits about 2 s
    EXPECT_LT(timers[0], 2500);

    answer = nullptr;
    env.clock.advance(2500ms);
    ASSERT_TRUE(waitConnected(true));
    EXPECT_EQ(live->attempt(), 0);
}

TEST_F(DesktopLiveTest, NotFoundLogsOnceThenTriesEveryTenMinutes)
{
    answer = [](Responder r) { r.json(404, {{"error", "not found"}}); };
    signIn();
    live->start();
    ASSERT_TRUE(waitRequests(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !env.clock.pendingTimers().empty(); }, 5000));
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{600'000});
    EXPECT_EQ(live->attempt(), 99);
    env.clock.advance(599s);
    QTest::qWait(20);
    EXPECT_EQ(requests(), 1);
    env.clock.advance(1s);
    ASSERT_TRUE(waitRequests(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !env.clock.pendingTimers().empty(); }, 5000));
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{600'000});
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], Json::parse(R"({"error":"stream belum tersedia di gateway","status":404})"));

    // A kick resets the count and connects at once.
    answer = nullptr;
    live->kick();
    ASSERT_TRUE(waitConnected(true));
    EXPECT_EQ(requests(), 3);
}

TEST_F(DesktopLiveTest, SilentServerIsCutByWatchdogAndReconnected)
{
    open();
    // An idle stream wakes the program once, when it could first have been silent too long.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{30'001});
    env.clock.advance(30s); // not more than 30 s of silence yet
    QTest::qWait(20);
    EXPECT_TRUE(live->isConnected());
    stream->write(": ping\n");
    QTest::qWait(50);
    env.clock.advance(40s); // bytes at 30 s: the check at 60 s finds more than 30 s of silence
    ASSERT_TRUE(waitConnected(false));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], Json::parse(R"({"event":"silence"})"));
    const auto timers = env.clock.pendingTimers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_LT(timers[0], 1250);
    env.clock.advance(1250ms);
    ASSERT_TRUE(waitRequests(2));
}

TEST_F(DesktopLiveTest, HostileStreamIsCutWithReport)
{
    open();
    // One 10 MB line: cut at the line limit, never held whole.
    stream->write("data: " + QByteArray(10 * 1024 * 1024, 'x'));
    ASSERT_TRUE(waitConnected(false));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["error"], "event stream line too long");

    env.clock.advance(1250ms);
    ASSERT_TRUE(waitConnected(true));
    stream->write("event: push\ndata: {\"t\":\"\xC3\x28\"}\n\n");
    ASSERT_TRUE(waitConnected(false));
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[1]["error"], "event stream is not valid UTF-8");
    EXPECT_TRUE(pushes.empty());

    // A "hello" whose count is not a number fails the stream too.
    env.clock.advance(2500ms);
    ASSERT_TRUE(waitConnected(true));
    stream->write("event: hello\ndata: {\"unread\":\"5\"}\n\n");
    ASSERT_TRUE(waitConnected(false));
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_TRUE(logs[2].contains("error"));
    EXPECT_EQ(live->unread(), 0);
}

TEST_F(DesktopLiveTest, FailingCallbackIsLoggedAndStreamGoesOn)
{
    live->setOnPush([this](const Json &m) {
        if (m.value("fail", false))
            throw std::runtime_error("handler broke");
        pushes.push_back(m);
    });
    open();
    stream->write("event: push\ndata: {\"fail\":true}\n\nevent: push\ndata: {\"n\":2}\n\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pushes.size() == 1; }, 5000));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["dispatch"], "handler broke");
    EXPECT_TRUE(live->isConnected());
}

TEST_F(DesktopLiveTest, StartOnceStopAndKickWhileStopped)
{
    live->kick();  // not running: nothing
    live->start(); // signed out: no request, a retry on the same schedule
    QTest::qWait(20);
    EXPECT_EQ(requests(), 0);
    ASSERT_EQ(env.clock.pendingTimers().size(), 1u);

    signIn();
    env.clock.advance(1250ms);
    ASSERT_TRUE(waitConnected(true));
    live->start();
    QTest::qWait(20);
    EXPECT_EQ(requests(), 1);

    live->kick(); // a new stream at once; the old one's end leaves it alone
    ASSERT_TRUE(waitRequests(2));
    ASSERT_TRUE(waitConnected(true));
    QTest::qWait(50);
    EXPECT_TRUE(live->isConnected());
    EXPECT_EQ(live->attempt(), 0);
    EXPECT_TRUE(env.clock.pendingTimers().size() == 1u); // the watchdog alone

    live->stop();
    EXPECT_FALSE(live->isConnected());
    EXPECT_TRUE(env.clock.pendingTimers().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stream->isOpen(); }, 5000));
    env.clock.advance(60s);
    QTest::qWait(20);
    EXPECT_EQ(requests(), 2);
    EXPECT_TRUE(logs.empty());
}

} // namespace
