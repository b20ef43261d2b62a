/*
 * Drives DesktopHost with encoded method calls, as an application would, and checks what it sends
 * back. Launches wait in a queue until takePending collects them; from then on they go out as
 * messages while a channel is open. The fixture decodes those messages into a list and counts the
 * requests to raise the window. The last test goes through the C function table to a small
 * endpoint double instead of the host.
 */
#include "runner/desktop_host.h"

#include <gtest/gtest.h>

using namespace velto::runner;

namespace {

// The application's end as the runner sees it: records each call it receives.
struct AppEnd
{
    std::vector<MethodCall> received;

    static void onMessage(void *context, const uint8_t *message, size_t size)
    {
        auto call = decodeMethodCall(message, size);
        // ASSERT_TRUE returns from the function on failure, so a message that does not decode is
        // never dereferenced below.
        ASSERT_TRUE(call);
        static_cast<AppEnd *>(context)->received.push_back(std::move(*call));
    }
};

class DesktopHostTest : public ::testing::Test
{
protected:
    Reply call(const std::string &method)
    {
        const Bytes bytes = encodeMethodCall({method, Value()});
        const Bytes answer = host.handleChannelCall(bytes.data(), bytes.size());
        auto reply = decodeReply(answer.data(), answer.size());
        // ASSERT_TRUE cannot be used in a function that returns a value. The check is recorded
        // here and value_or supplies a default reply, so the test can go on.
        EXPECT_TRUE(reply);
        return reply.value_or(Reply{});
    }

    int broughtToFront = 0;
    AppEnd app;
    // Declared last, so it is destroyed first, while the counter its callback changes and the
    // AppEnd given as context still exist.
    DesktopHost host{[this] { ++broughtToFront; }};
};

TEST_F(DesktopHostTest, QueuesUntilTakePendingThenSendsAtOnce)
{
    host.openChannel(&AppEnd::onMessage, &app);
    host.deliverLaunch({"/a", {"one.pdf"}});
    host.deliverLaunch({"/b", {}});
    // Raising the window does not wait for the application: both launches count although neither
    // has been delivered.
    EXPECT_EQ(broughtToFront, 2);
    EXPECT_TRUE(app.received.empty());

    const Reply pending = call("takePending");
    ASSERT_EQ(pending.kind, Reply::Kind::Success);
    EXPECT_TRUE(pending.result ==
                Value(ValueList{launchMap({"/a", {"one.pdf"}}), launchMap({"/b", {}})}));
    // takePending does two things: it empties the queue and marks the application ready.
    EXPECT_TRUE(host.applicationReady());

    host.deliverLaunch({"/c", {"x", ""}});
    EXPECT_EQ(host.pendingCount(), 0u);
    ASSERT_EQ(app.received.size(), 1u);
    EXPECT_EQ(app.received[0].method, "args");
    const Value &map = app.received[0].arguments;
    ASSERT_TRUE(map.find("cwd") && map.find("args"));
    EXPECT_EQ(*map.find("cwd")->asString(), "/c");
    // The empty argument must survive the trip, not be dropped.
    EXPECT_TRUE(*map.find("args") == Value(ValueList{Value("x"), Value("")}));

    // "/c" was sent directly and never queued, so a second call has nothing to hand over.
    const Reply second = call("takePending");
    EXPECT_TRUE(second.result == Value(ValueList{}));
}

TEST_F(DesktopHostTest, BackgroundAndTrayLaunchesKeepTheWindowInPlace)
{
    host.deliverLaunch({"/a", {"--background"}});
    host.deliverLaunch({"/a", {"x", "--tray"}});
    EXPECT_EQ(broughtToFront, 0);
    // These flags are matched with their exact case, so both spellings here count as ordinary
    // arguments and raise the window.
    host.deliverLaunch({"/a", {"--BACKGROUND"}});
    host.deliverLaunch({"/a", {"--Tray"}});
    EXPECT_EQ(broughtToFront, 2);
    // Keeping the window in place does not drop the launch. All four are queued.
    EXPECT_EQ(host.pendingCount(), 4u);
}

TEST_F(DesktopHostTest, ResumeBeforeReadyIsDroppedForGood)
{
    host.openChannel(&AppEnd::onMessage, &app);
    host.powerResume();
    (void)call("takePending");
    // Unlike a launch, an early resume is not stored, so takePending does not bring it back.
    EXPECT_TRUE(app.received.empty());
    host.powerResume();
    ASSERT_EQ(app.received.size(), 1u);
    EXPECT_EQ(app.received[0].method, "powerResume");
    EXPECT_TRUE(app.received[0].arguments.isNull());
}

TEST_F(DesktopHostTest, ClosedChannelSendsNothing)
{
    (void)call("takePending");
    host.powerResume();
    host.deliverLaunch({"/a", {}});
    EXPECT_TRUE(app.received.empty());
    // Being ready is not enough without an open channel. The launch stays queued, while the resume
    // sent just before it is not kept.
    EXPECT_EQ(host.pendingCount(), 1u);
}

TEST_F(DesktopHostTest, OtherMethodsAreNotImplemented)
{
    EXPECT_EQ(call("shown").kind, Reply::Kind::NotImplemented);
    const uint8_t garbage[] = {0x0c, 0xff};
    EXPECT_TRUE(host.handleChannelCall(garbage, sizeof garbage).empty());
    // Neither an unknown method nor bytes that do not decode may mark the application ready.
    EXPECT_FALSE(host.applicationReady());
}

// The C view of the channel forwards to the endpoint and answers through the reply callback.
TEST(DesktopChannel, CFunctionsReachTheEndpoint)
{
    struct Endpoint : ChannelEndpoint
    {
        void connect(VeltoMessageFn, VeltoPostFn, void *context) override { connected = context; }
        void disconnect() override { connected = nullptr; }
        // The answer's length repeats the size received, so one comparison shows that the size
        // went in and the bytes came out.
        Bytes invoke(const uint8_t *, size_t size) override { return Bytes(size, 7); }
        void attachWindow(const VeltoWindowOps &ops) override { window = ops.context; }
        void windowEvent(int e) override { event = e; }
        void *connected = nullptr;
        void *window = nullptr;
        int event = 0;
    } endpoint;
    VeltoDesktopChannel channel = makeDesktopChannel(endpoint);
    EXPECT_EQ(channel.version, 1u);
    int token = 0;
    channel.connect(&channel, nullptr, nullptr, &token);
    EXPECT_EQ(endpoint.connected, &token);
    Bytes reply;
    const uint8_t call[3] = {};
    channel.invoke(
        &channel, call, 3,
        [](void *c, const uint8_t *d, size_t n) { static_cast<Bytes *>(c)->assign(d, d + n); },
        &reply);
    EXPECT_EQ(reply, Bytes(3, 7));
    VeltoWindowOps ops{};
    ops.context = &token;
    channel.attachWindow(&channel, &ops);
    // The endpoint takes a reference, so a null table has to be stopped before it. The window
    // recorded by the previous call must remain.
    channel.attachWindow(&channel, nullptr);
    EXPECT_EQ(endpoint.window, &token);
    channel.windowEvent(&channel, VELTO_WINDOW_CLOSING);
    EXPECT_EQ(endpoint.event, VELTO_WINDOW_CLOSING);
    channel.disconnect(&channel);
    EXPECT_EQ(endpoint.connected, nullptr);
}

} // namespace
