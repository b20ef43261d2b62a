#include "core/platform/capture_devices.h"
#include "features/chat/call/call_screen_state.h"
#include "features/chat/call/call_video.h"
#include "tests/features/chat/call/call_fixture.h"
#include "tests/features/chat/call/scripted_media.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::CallMedia;
using velto::chat::CallScreenState;
using velto::chat::CallSession;
using velto::chat::CallVideoRenderer;
using velto::chat::test::CallUser;
using velto::chat::test::ScriptedMedia;
using velto::core::Json;
using velto::test::await;

namespace {

class CallScreenStateTest : public velto::chat::test::CallFixture
{
protected:
    // A page whose session talks to the back-end as user, with scripted media.
    std::unique_ptr<CallScreenState> page(CallUser &user, const QString &type,
                                          const QString &incomingId = {})
    {
        auto state = std::make_unique<CallScreenState>([&user](CallScreenState &s) {
            CallSession::Inputs in{s.conversationId(), s.type(), std::nullopt, s.accepted()};
            if (!s.incomingCallId().isEmpty())
                in.incomingCallId = s.incomingCallId();
            return std::make_unique<CallSession>(std::move(in), *user.api, *user.realtime, [] {
                return std::unique_ptr<CallMedia>(std::make_unique<ScriptedMedia>());
            });
        });
        state->setProperty("conversationId", u"k1"_s);
        state->setProperty("type", type);
        state->setProperty("incomingCallId", incomingId);
        QObject::connect(state.get(), &CallScreenState::closeRequested, state.get(),
                         [this] { ++closes; });
        return state;
    }

    static ScriptedMedia &media(const CallScreenState &s)
    {
        return *static_cast<ScriptedMedia *>(s.session()->media());
    }

    QString ringingCall(const QString &type)
    {
        const Json reply = await(caller->api->startCall(u"k1"_s, type));
        return QString::fromStdString(reply["call"]["id"].get<std::string>());
    }

    int closes = 0;
};

// What the callee's page shows for the record it reads: the call's type and the caller's name
// in whichever form the server sent it.
TEST_F(CallScreenStateTest, IncomingCallShowsItsTypeAndTheCallersName)
{
    struct Case
    {
        QString type;
        std::function<void(Json &)> edit;
        QString status;
        QString name;
    };
    const std::vector<Case> cases{
        {u"video"_s, [](Json &) {}, u"Panggilan video masuk"_s, u"Ayu"_s},
        {u"audio"_s,
         [](Json &r) {
             r.erase("callerName");
             r["caller_name"] = "Ayu Lestari";
         },
         u"Panggilan suara masuk"_s, u"Ayu Lestari"_s},
        {u"audio"_s, [](Json &r) { r.erase("callerName"); }, u"Panggilan suara masuk"_s,
         u"Kontak"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString id = ringingCall(c.type);
        calls.editRecord(id, c.edit);
        auto in = page(*callee, c.type, id);
        in->start();
        EXPECT_EQ(in->peerName(), u"Menghubungkan…"_s); // the record is still being read
        ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
        EXPECT_EQ(in->status(), c.status);
        EXPECT_EQ(in->incomingVideo(), c.type == u"video"_s);
        EXPECT_EQ(in->peerName(), c.name);
        EXPECT_EQ(in->peerId(), u"u1"_s);
        EXPECT_TRUE(in->showIncomingControls());
        EXPECT_FALSE(in->showCallControls());
        EXPECT_FALSE(in->backAllowed());
        in->decline();
        ASSERT_TRUE(until([&] { return in->ended(); }));
    }
}

// An audio call from the caller's page: video stays off until the call connects, the timer
// does not wrap into hours, and only the end lets the page go, 1600 ms later.
TEST_F(CallScreenStateTest, ControlsFollowTheCallFromRingingToTheEnd)
{
    auto out = page(*caller, u"audio"_s);
    out->start();
    ASSERT_TRUE(until([&] { return out->phase() == u"ringing"_s; }));
    EXPECT_EQ(out->peerName(), u"Bima"_s);
    EXPECT_EQ(out->status(), u"Memanggil…"_s);
    EXPECT_TRUE(out->showCallControls());
    EXPECT_FALSE(out->videoEnabled());
    out->toggleCamera(); // disabled: nothing happens
    EXPECT_FALSE(media(*out).camera);
    EXPECT_FALSE(out->backAllowed());

    media(*out).connectNow();
    ASSERT_EQ(out->phase(), u"connected"_s);
    EXPECT_FALSE(out->statusLive());
    EXPECT_TRUE(out->videoEnabled());
    EXPECT_FALSE(out->cameraShown());
    env.clock.advance(75min + 3s);
    EXPECT_EQ(out->status(), u"75:03"_s);

    out->toggleCamera();
    ASSERT_TRUE(until([&] { return media(*out).camera; }));

    out->toggleMic();
    EXPECT_FALSE(out->micOn());

    out->end();
    EXPECT_TRUE(out->ended());
    EXPECT_TRUE(out->backAllowed());
    EXPECT_FALSE(out->showCallControls());
    EXPECT_FALSE(out->showIncomingControls());
    EXPECT_EQ(out->status(), u"Panggilan selesai."_s);
    env.clock.advance(CallSession::kCloseDelay - 1ms);
    EXPECT_EQ(closes, 0);
    env.clock.advance(1ms);
    EXPECT_EQ(closes, 1);
}

// The conversation id stays one path segment whatever it holds.
TEST(CallScreenLocation, KeepsTheIdInOneSegment)
{
    EXPECT_EQ(CallScreenState::location(u"k1"_s, u"audio"_s), u"/chat/k1/call?type=audio"_s);
    EXPECT_EQ(CallScreenState::location(u"a/b?c#d"_s, u"video"_s),
              u"/chat/a%2Fb%3Fc%23d/call?type=video"_s);
    EXPECT_EQ(CallScreenState::location(u"k1"_s, u"lain"_s, u"c 7"_s, true),
              u"/chat/k1/call?type=audio&incoming=c%207&accepted=1"_s);
}

} // namespace

namespace {

// A video call: the other side's picture replaces the avatar only once the call is connected
// and a frame has come; "Balik" shows only where there is a second camera, and a switch that
// fails says so and keeps the mirror as it was.
TEST_F(CallScreenStateTest, VideoFillsThePageOnceConnectedAndTheCameraSwitches)
{
    for (const int cameras : {1, 2}) {
        SCOPED_TRACE(cameras);
        velto::core::TestCaptureDevices devices(cameras);
        velto::core::CaptureDevices::setInstance(&devices);
        auto out = page(*caller, u"video"_s);
        QStringList toasts;
        QObject::connect(out.get(), &CallScreenState::toast,
                         [&](const QString &text, bool) { toasts << text; });
        out->start();
        ASSERT_TRUE(until([&] { return out->phase() == u"ringing"_s; }));
        EXPECT_TRUE(out->localPreviewShown());
        auto *remote = qobject_cast<CallVideoRenderer *>(out->remoteRenderer());
        ASSERT_NE(remote, nullptr);
        remote->setFrame(QImage(8, 6, QImage::Format_RGBA8888));
        EXPECT_FALSE(out->remoteVideoShown()); // not connected yet
        media(*out).connectNow();
        EXPECT_TRUE(out->remoteVideoShown());
        EXPECT_EQ(out->switchShown(), cameras == 2);

        if (cameras == 2) {
            EXPECT_TRUE(out->frontCamera());
            out->switchCamera();
            EXPECT_EQ(toasts, QStringList{u"Kamera tidak bisa dialihkan di perangkat ini."_s});
            EXPECT_TRUE(out->frontCamera());
            media(*out).switchable = true;
            out->switchCamera();
            EXPECT_FALSE(out->frontCamera());
        }

        out->end();
        ASSERT_TRUE(until([&] { return out->ended(); }));
        EXPECT_FALSE(out->remoteVideoShown());
        EXPECT_FALSE(remote->hasSource());
        velto::core::CaptureDevices::setInstance(nullptr);
    }
}

} // namespace
