/*
 * Records a test tone with the system recorder and plays it back with the system player, then
 * checks the finished file by asking GStreamer what it holds. The fixture swaps in test capture
 * devices and a silent audio sink before a test body runs, and takes both away afterwards. The
 * recording helper gives two tests their input, so a failed recording reaches them as an empty
 * path, which they must check before going on.
 */
#include "core/platform/audio_player.h"
#include "core/platform/capture_devices.h"
#include "core/platform/recorder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include "tests/support/await.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::AudioPlayer;
using velto::core::CaptureDevices;
using velto::core::Recorder;
using velto::core::TestCaptureDevices;

namespace {

// Keeps its zero and empty defaults when the file cannot be read, so a failed inspection shows up
// as failed expectations in the calling test.
struct Inspected
{
    QString codec;
    int rate = 0;
    int channels = 0;
    qint64 durationMs = 0;
};

// What the media library itself reads from the file.
Inspected inspect(const QString &path)
{
    gst_init(nullptr, nullptr);
    Inspected out;
    GError *error = nullptr;
    GstDiscoverer *discoverer = gst_discoverer_new(10 * GST_SECOND, &error);
    if (!discoverer)
        return out;
    // The discoverer takes a URI, not a path, so the local path is turned into an encoded file URL
    // first.
    GstDiscovererInfo *info = gst_discoverer_discover_uri(
        discoverer, QUrl::fromLocalFile(path).toEncoded().constData(), &error);
    if (error)
        g_error_free(error);
    if (info) {
        // GStreamer counts in nanoseconds: 1,200,000,000 divided by GST_MSECOND gives 1200.
        out.durationMs = qint64(gst_discoverer_info_get_duration(info) / GST_MSECOND);
        GList *streams = gst_discoverer_info_get_audio_streams(info);
        if (streams) {
            // The first audio stream alone is described; further ones would be ignored.
            auto *audio = GST_DISCOVERER_AUDIO_INFO(streams->data);
            out.rate = int(gst_discoverer_audio_info_get_sample_rate(audio));
            out.channels = int(gst_discoverer_audio_info_get_channels(audio));
            GstCaps *caps = gst_discoverer_stream_info_get_caps(GST_DISCOVERER_STREAM_INFO(audio));
            gchar *description = gst_pb_utils_get_codec_description(caps);
            out.codec = QString::fromUtf8(description);
            g_free(description);
            gst_caps_unref(caps);
        }
        // Frees the list together with the references it holds on the streams, so nothing taken
        // from audio may be used after this.
        gst_discoverer_stream_info_list_free(streams);
        gst_discoverer_info_unref(info);
    }
    g_object_unref(discoverer);
    return out;
}

class VoiceMediaTest : public ::testing::Test
{
protected:
    VoiceMediaTest()
    {
        CaptureDevices::setInstance(&devices);
        // With sync=true the fake sink keeps to the clock, so playback takes real time without any
        // sound hardware.
        qputenv("VELTO_AUDIO_SINK", "fakesink sync=true");
    }
    ~VoiceMediaTest() override
    {
        // Must happen before the devices member is destroyed, or the global instance would point
        // at a dead object.
        CaptureDevices::setInstance(nullptr);
        qunsetenv("VELTO_AUDIO_SINK");
    }

    // A live tone recorded for about a second of real time.
    QString record()
    {
        const QString path = dir.filePath(u"rec_test.m4a"_s);
        auto recorder = Recorder::createSystem();
        EXPECT_TRUE(recorder->permitted());
        recorder->start(path, Recorder::Settings{});
        EXPECT_TRUE(recorder->isRecording());
        // Waits in real time while still running the event loop, unlike a plain sleep.
        QTest::qWait(1200);
        const auto file = recorder->stop();
        EXPECT_TRUE(file.has_value());
        EXPECT_FALSE(recorder->isRecording());
        // The EXPECT checks above do not end the helper, so a failed stop comes back as an empty
        // string.
        return file.value_or(QString());
    }

    TestCaptureDevices devices;
    QTemporaryDir dir;
};

TEST_F(VoiceMediaTest, RecordsAacLcAt44100HzInTwoChannelsForTheTimeItRan)
{
    const QString path = record();
    ASSERT_FALSE(path.isEmpty());
    const Inspected file = inspect(path);
    EXPECT_TRUE(file.codec.contains(u"AAC"_s)) << file.codec.toStdString();
    EXPECT_TRUE(file.codec.contains(u"LC"_s) || file.codec.contains(u"MPEG-4"_s))
        << file.codec.toStdString();
    EXPECT_EQ(file.rate, 44100);
    EXPECT_EQ(file.channels, 2);
    // Wide bounds round the 1200 ms wait leave room for slow pipeline start-up and for encoder
    // padding.
    EXPECT_GT(file.durationMs, 700);
    EXPECT_LT(file.durationMs, 2500);
}

TEST_F(VoiceMediaTest, ARecordingWithoutAMicrophoneFailsToStartAndACancelledOneEndsNoFile)
{
    // A source that does not exist, and one that cannot start: the person reads one Indonesian
    // sentence, never the media library's words.
    auto recorder = Recorder::createSystem();
    for (const char *source : {"nosuchelement", "filesrc location=/nonexistent/mic.raw"}) {
        SCOPED_TRACE(source);
        // The recorder already exists here, so the source has to be read at each start, not when
        // the recorder is made.
        qputenv("VELTO_RECORDER_SOURCE", source);
        // Stays empty when start throws nothing, which then fails the comparison below.
        std::string failure;
        try {
            recorder->start(dir.filePath(u"rec_none.m4a"_s), {});
        } catch (const std::exception &e) {
            failure = e.what();
        }
        EXPECT_EQ(failure, "Mikrofon tidak dapat dipakai saat ini.");
        EXPECT_FALSE(recorder->isRecording());
    }
    // The fixture does not clear this variable, so without this line the cancelled recording below
    // and later tests would get the broken source.
    qunsetenv("VELTO_RECORDER_SOURCE");

    recorder->start(dir.filePath(u"rec_cancel.m4a"_s), {});
    recorder->cancel();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(recorder->stop().has_value());
}

TEST_F(VoiceMediaTest, PlaysTheRecordingToTheEndWithItsLengthAndSeeks)
{
    const QString path = record();
    ASSERT_FALSE(path.isEmpty());
    auto player = AudioPlayer::createSystem();
    velto::test::await(player->load(path));
    EXPECT_GT(player->durationMs(), 700);
    EXPECT_FALSE(player->isPlaying());
    // Connected before play, so the signal cannot be missed; starting from the middle leaves about
    // 600 ms of a 1200 ms note to run.
    QSignalSpy completed(player.get(), &AudioPlayer::completed);
    player->seek(player->durationMs() / 2);
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(completed.wait(5000));
    EXPECT_EQ(player->positionMs(), player->durationMs());

    EXPECT_THROW(velto::test::await(AudioPlayer::createSystem()->load(dir.filePath(u"none.m4a"_s))),
                 std::exception);
}

} // namespace
