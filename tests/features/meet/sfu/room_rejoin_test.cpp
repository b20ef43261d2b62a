// The meeting room over the real room client, against the stand-in room server on 127.0.0.1:
// when the signalling socket and the media path drop together, the user stays in the room and it
// is joined again with the microphone published as before.
#include "core/platform/sfu_room.h"
#include "features/meet/meet_api.h"
#include "features/meet/room/meet_room_screen_state.h"
#include "features/meet/sfu/engine_room.h"
#include "features/meet/sfu/lk_engine.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/meet/sfu/standin_sfu.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::meet::sfu::test {
namespace {

// Ends in the same slug the test passes to start(), so the handlers below answer that room's
// requests.
const QString kBase = u"/meet/api/meetings/rapat-q3"_s;

// Runs the event loop until the condition holds, for up to 20 seconds of real time. The sockets
// and media need real time even though the fixture's clock is moved by hand.
bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 20000);
}

class RoomRejoinTest : public velto::test::ApiTest
{
protected:
    RoomRejoinTest()
    {
        signIn();
        MeetApi::useClient(client.get());
        // Rooms made by the screen itself come through here, so they use the real engine with
        // generated sound and pictures and a silent sink instead of devices.
        core::SfuRoom::setFactory([](const core::SfuRoomOptions &options) {
            EngineConfig config;
            config.microphone = u"audiotestsrc is-live=true wave=sine"_s;
            config.camera = u"videotestsrc is-live=true pattern=ball"_s;
            config.audioSink = u"fakesink sync=false"_s;
            config.loopbackIce = true;
            return roomOverEngine(std::make_unique<LkEngine>(options, config));
        });
        backend.on("GET", kBase, [](const RecordedRequest &, Responder r) {
            r.json(200, {{"title", "Rapat Q3"}});
        });
        // Counts each request, including those the screen makes by itself when it joins again, and
        // reads the server's address afresh each time.
        backend.on("GET", kBase + u"/join"_s, [this](const RecordedRequest &, Responder r) {
            ++joins;
            // The stand-in joins under the token as identity.
            r.json(200, {{"status", "admitted"},
                         {"token", "dewi"},
                         {"serverUrl", sfu.url().toString().toStdString()},
                         {"name", "Dewi"},
                         {"role", "member"}});
        });
        // The screen also asks for these while in a room; an empty object means there is nothing
        // to show.
        for (const char *tail : {"/messages", "/recording-status", "/transcription"})
            backend.on("GET", kBase + QString::fromUtf8(tail),
                       [](const RecordedRequest &, Responder r) { r.json(200, Json::object()); });
    }
    // Both hooks outlive the fixture, so they are cleared before the client and the server they
    // refer to are destroyed.
    ~RoomRejoinTest() override
    {
        core::SfuRoom::setFactory({});
        MeetApi::useClient(nullptr);
    }

    // Fully built before the constructor body runs, so the join handler can capture this and ask
    // for its address.
    StandInSfu sfu;
    int joins = 0;
};

TEST_F(RoomRejoinTest, ADroppedSignallingSocketAndMediaPathAreJoinedAgain)
{
    MeetRoomScreenState state;
    state.start({{u"slug"_s, u"rapat-q3"_s}});
    ASSERT_TRUE(waitUntil([&] { return state.phase() == u"prejoin"_s; }));
    // The camera stays off, so the microphone is the only track the server should be told about,
    // both now and after the drop.
    state.enter({{u"name"_s, u"Dewi"_s}, {u"mic"_s, true}, {u"cam"_s, false}});
    ASSERT_TRUE(waitUntil([&] { return state.phase() == u"connected"_s; }))
        << state.error().toStdString();
    ASSERT_TRUE(waitUntil([&] { return sfu.addedTracks.size() == 1; }));
    EXPECT_EQ(sfu.addedTracks[0].source(), livekit::MICROPHONE);
    EXPECT_EQ(state.participants().size(), 2) << "the user and the stand-in's guest";

    sfu.dropNetwork();
    ASSERT_TRUE(waitUntil([&] { return state.reconnecting(); }));
    // Reconnecting is a flag beside the phase. The phase must stay connected, or the user would be
    // shown as having left.
    EXPECT_EQ(state.phase(), u"connected"_s);
    EXPECT_TRUE(state.micEnabled());

    // The attempt to join again waits on the hand-moved clock, so nothing reconnects until this
    // second passes.
    env.clock.advance(1s);
    ASSERT_TRUE(waitUntil([&] { return !state.reconnecting(); }));
    EXPECT_EQ(state.phase(), u"connected"_s);
    EXPECT_EQ(joins, 3) << "admission, the join, and the join again";
    // The server saw two connections, one fewer than the join requests, because the first request
    // only settled admission.
    EXPECT_EQ(sfu.authorizations.size(), 2);
    ASSERT_TRUE(state.room() && state.room()->isConnected());
    // The microphone is published again on the new connection, and the guest is seen again.
    ASSERT_TRUE(waitUntil([&] { return sfu.addedTracks.size() == 2; }));
    // The list keeps the track from the first connection at index 0, so the new announcement is at
    // index 1.
    EXPECT_EQ(sfu.addedTracks[1].source(), livekit::MICROPHONE);
    EXPECT_TRUE(state.micEnabled());
    EXPECT_EQ(state.participants().size(), 2);
    state.leave();
    ASSERT_TRUE(waitUntil([&] { return state.phase() == u"ended"_s; }));
}

} // namespace
} // namespace velto::meet::sfu::test
