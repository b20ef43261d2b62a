#include "core/platform/capture_devices.h"
#include "core/theme/fonts.h"
#include "features/chat/call/call_screen_state.h"
#include "features/chat/call/call_session.h"
#include "features/chat/call/gst_call_media.h"
#include "tests/features/chat/call/call_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::CallMedia;
using velto::chat::CallScreenState;
using velto::chat::CallSession;
using velto::chat::GstCallMedia;
using velto::test::QmlSmoke;

namespace {

const QUrl kView(u"qrc:/qt/qml/Velto/Chat/call/CallScreen.qml"_s);

std::unique_ptr<CallMedia> loopbackMedia()
{
    GstCallMedia::Options options;
    options.audioSink = u"fakesink sync=false"_s;
    options.loopbackIce = true;
    return std::make_unique<GstCallMedia>(options);
}

class CallScreenViewTest : public velto::chat::test::CallFixture
{
protected:
    CallScreenViewTest()
    {
        velto::core::loadBundledFonts();
        velto::core::CaptureDevices::setInstance(&devices);
        CallScreenState::setDefaultFactory([this](CallScreenState &s) {
            return std::make_unique<CallSession>(
                CallSession::Inputs{s.conversationId(), s.type(), std::nullopt, false},
                *caller->api, *caller->realtime, &loopbackMedia);
        });
    }
    ~CallScreenViewTest() override
    {
        qml.reset();
        CallScreenState::setDefaultFactory({});
        velto::core::CaptureDevices::setInstance(nullptr);
    }

    bool shown(const QString &name) const
    {
        QQuickItem *item = qml->item(name);
        return item && item->isVisible();
    }

    velto::core::TestCaptureDevices devices{2};
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

// A video call placed from the page and answered by a second session: once connected and the
// other side's picture arrives it fills the page in place of the avatar, the preview shows the
// camera in its corner, and "Balik" is offered as there are two cameras.
TEST_F(CallScreenViewTest, ConnectedVideoFillsThePageWithThePreviewInItsCorner)
{
    caller->connectSocket();
    callee->connectSocket();
    const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"k1"_s}, {u"type"_s, u"video"_s}}}};
    ASSERT_TRUE(qml->load(kView, {QSize(420, 800), {{u"route"_s, route}}}));
    auto *page = qobject_cast<CallScreenState *>(qml->find(u"callState"_s));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(until([&] { return page->phase() == u"ringing"_s && page->session()->callId(); }));
    EXPECT_TRUE(shown(u"callAvatar"_s));

    CallSession in({u"k1"_s, u"video"_s, *page->session()->callId(), false}, *callee->api,
                   *callee->realtime, &loopbackMedia);
    in.open();
    ASSERT_TRUE(until([&] { return in.phase() == u"incoming"_s; }));
    in.accept();
    ASSERT_TRUE(until([&] { return page->remoteVideoShown(); }, 20000))
        << page->phase().toStdString();
    EXPECT_TRUE(shown(u"callRemoteVideo"_s));
    EXPECT_FALSE(shown(u"callAvatar"_s));
    EXPECT_TRUE(shown(u"callLocalPreview"_s));
    EXPECT_TRUE(shown(u"callSwitchCamera"_s));
    EXPECT_TRUE(shown(u"callPeerName"_s));
    QQuickItem *preview = qml->item(u"callLocalPreview"_s);
    EXPECT_EQ(QSizeF(preview->width(), preview->height()), QSizeF(110, 160));
    // "Balik" takes its place after the video control, once the row is laid out again.
    EXPECT_TRUE(qml->waitFor([&] {
        return qml->item(u"callSwitchCamera"_s)->mapToScene({}).x() >
               qml->item(u"callVideo"_s)->mapToScene({}).x();
    }));
    // The second camera (colour bars) shows in the corner, no longer mirrored.
    page->switchCamera();
    EXPECT_FALSE(page->frontCamera());
    qml->waitFor([&] { return false; }, std::chrono::milliseconds(300)); // a few frames
    qml->keepScreenshot(u"call-video"_s);

    page->end();
    ASSERT_TRUE(until([&] { return in.phase() == u"ended"_s; }));
    EXPECT_FALSE(shown(u"callRemoteVideo"_s));
}

} // namespace
