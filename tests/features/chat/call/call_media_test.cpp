#include "core/platform/capture_devices.h"
#include "features/chat/call/call_video.h"
#include "features/chat/call/gst_call_media.h"
#include "tests/features/chat/call/call_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::CallMedia;
using velto::chat::CallSession;
using velto::chat::GstCallMedia;

namespace {

QStringList threadNames()
{
    QStringList names;
    const QDir tasks(u"/proc/self/task"_s);
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + u"/comm"_s));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    names.sort();
    return names;
}

class CallMediaTest : public velto::chat::test::CallFixture
{
protected:
    CallMediaTest() { velto::core::CaptureDevices::setInstance(&devices); }
    ~CallMediaTest() override { velto::core::CaptureDevices::setInstance(nullptr); }

    std::unique_ptr<CallSession> session(velto::chat::test::CallUser &user, CallSession::Inputs in)
    {
        return std::make_unique<CallSession>(std::move(in), *user.api, *user.realtime, [] {
            GstCallMedia::Options options;
            options.audioSink = u"fakesink sync=false"_s;
            options.loopbackIce = true;
            return std::unique_ptr<CallMedia>(std::make_unique<GstCallMedia>(options));
        });
    }

    static GstCallMedia &media(const CallSession &s)
    {
        return *static_cast<GstCallMedia *>(s.media());
    }

    // Two cameras, so that the call can switch from the first to the second.
    velto::core::TestCaptureDevices devices{2};
};

// The test ball moves over black; the second camera's colour bars start with light grey.
bool darkCorner(const velto::chat::CallVideoRenderer &renderer)
{
    return renderer.hasSource() && qGray(renderer.frame().pixel(4, 4)) < 60;
}
bool lightCorner(const velto::chat::CallVideoRenderer &renderer)
{
    return renderer.hasSource() && qGray(renderer.frame().pixel(4, 4)) > 150;
}

// Tells the idle workers of GLib's shared thread pool to end now rather than after their idle
// time. GLib is in the process with the media library; it is found by name, as this test is not
// built against its headers.
void stopIdlePoolThreads()
{
    using Stop = void (*)();
    static const auto stop =
        reinterpret_cast<Stop>(dlsym(RTLD_DEFAULT, "g_thread_pool_stop_unused_threads"));
    if (stop)
        stop();
}

// Threads of this process by name, leaving out the shared worker pool of the media library,
// whose idle workers come and go on their own.
QStringList ownThreads()
{
    QStringList names = threadNames();
    names.removeIf([](const QString &name) { return name.startsWith(u"pool-"_s); });
    return names;
}

// Two of our own sessions call each other through the fake back-end on this machine: audio
// flows both ways, video is added mid-call by renegotiation, and the end leaves no pipeline and
// no thread behind, call after call.
TEST_F(CallMediaTest, TwoSessionsTalkUpgradeToVideoAndEndClean)
{
    caller->connectSocket();
    callee->connectSocket();

    const auto call = [&](bool upgrade) {
        auto out = session(*caller, {u"k1"_s, u"audio"_s, std::nullopt, false});
        out->open();
        ASSERT_TRUE(until([&] { return out->phase() == u"ringing"_s && out->callId(); }))
            << out->phase().toStdString() << " " << out->endReason().toStdString();
        auto in = session(*callee, {u"k1"_s, u"audio"_s, *out->callId(), false});
        in->open();
        ASSERT_TRUE(until([&] { return in->phase() == u"incoming"_s; }));
        in->accept();

        ASSERT_TRUE(until(
            [&] { return out->phase() == u"connected"_s && in->phase() == u"connected"_s; }, 20000))
            << out->phase().toStdString() << " / " << in->phase().toStdString() << " "
            << in->endReason().toStdString();
        ASSERT_TRUE(until([&] {
            return media(*out).receivedAudioBytes() > 2000 &&
                   media(*in).receivedAudioBytes() > 2000;
        }));
        EXPECT_EQ(GstCallMedia::livePipelines(), 2);

        if (upgrade) {
            EXPECT_EQ(media(*in).receivedVideoBytes(), 0);
            out->toggleCamera();
            ASSERT_TRUE(until([&] { return media(*in).receivedVideoBytes() > 2000; }, 20000));
            EXPECT_TRUE(out->video());
            EXPECT_TRUE(in->video());
            EXPECT_EQ(calls.record(*out->callId())["type"], "video");

            // Both pictures reach the renderers: the caller's own camera, the callee's view of it.
            ASSERT_TRUE(until([&] {
                return darkCorner(*out->localRenderer()) && darkCorner(*in->remoteRenderer());
            }));
            EXPECT_EQ(in->remoteRenderer()->frame().size(), QSize(640, 480));
            EXPECT_FALSE(out->remoteRenderer()->hasSource());

            // Switching moves both to the other camera and flips the mirror.
            ASSERT_TRUE(out->frontCamera());
            out->switchCamera();
            EXPECT_FALSE(out->frontCamera());
            EXPECT_TRUE(until([&] {
                return lightCorner(*out->localRenderer()) && lightCorner(*in->remoteRenderer());
            }));

            // A camera turned off leaves the preview empty.
            out->toggleCamera();
            EXPECT_FALSE(out->localRenderer()->hasSource());
            out->toggleCamera();
            EXPECT_TRUE(until([&] { return out->localRenderer()->hasSource(); }));
        } else {
            EXPECT_FALSE(in->remoteRenderer()->hasSource());
        }

        out->hangUp();
        ASSERT_TRUE(until([&] { return in->phase() == u"ended"_s; }));
        EXPECT_EQ(in->endReason(), u"Panggilan selesai."_s);
        EXPECT_EQ(GstCallMedia::livePipelines(), 0);
        EXPECT_FALSE(in->remoteRenderer()->hasSource());
        EXPECT_FALSE(out->localRenderer()->hasSource());
    };

    // What may stay: the threads from before, plus the media library's clock and the session
    // bus connection, each started at most once per process (and only by what needs it).
    const QStringList once{u"GstSystemClock"_s, u"QDBusConnection"_s};
    const auto withOnce = [&once](QStringList threads) {
        for (const QString &name : once) {
            if (!threads.contains(name))
                threads << name;
        }
        threads.sort();
        return threads;
    };
    const QStringList expected = withOnce(ownThreads());
    for (const bool upgrade : {true, false}) {
        call(upgrade);
        // A streaming thread that went back to the media library's shared pool keeps its name
        // while it waits there idle, for up to 15 s; idle threads are told to end at once, so
        // that only a thread still at work is left to be seen.
        EXPECT_TRUE(until(
            [&] {
                stopIdlePoolThreads();
                return withOnce(ownThreads()) == expected;
            },
            20000))
            << ownThreads().join(u' ').toStdString() << " / " << expected.join(u' ').toStdString();
    }
}

} // namespace
