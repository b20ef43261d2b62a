#include "core/media/gst_init.h"
#include "core/media/media_makers.h"
#include "core/platform/audio_player.h"
#include "core/platform/capture_devices.h"
#include "core/platform/recorder.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <gst/gst.h>

#include <algorithm>
#include <stdexcept>

namespace velto::core {
namespace {

using namespace std::chrono_literals;

QString gstErrorText(GstMessage *message)
{
    GError *error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    const QString text = error ? QString::fromUtf8(error->message) : QString();
    if (error)
        g_error_free(error);
    return text;
}

// The microphone through a media pipeline: the source, converted to the asked rate and channels,
// encoded to AAC-LC and written into an MPEG-4 file. The file is complete only after the end of
// the stream has passed the muxer, which writes the index last.
class GstRecorder final : public Recorder
{
public:
    GstRecorder()
    {
        m_pump.setInterval(50);
        connect(&m_pump, &QTimer::timeout, this, &GstRecorder::pump);
    }
    ~GstRecorder() override { teardown(); }

    [[nodiscard]] bool permitted() const override { return true; }

    void start(const QString &path, const Settings &settings) override
    {
        initGstreamer();
        teardown();
        QString source = qEnvironmentVariable("VELTO_RECORDER_SOURCE");
        if (source.isEmpty())
            source = CaptureDevices::instance().microphone();
        // With levels asked for, a level element between the converter and the encoder posts
        // the input's peak on the bus.
        const QString levels = settings.levelIntervalMs > 0
                                   ? QStringLiteral(" ! level name=level post-messages=true")
                                   : QString();
        const QString description =
            source +
            QStringLiteral(" ! queue ! audioconvert ! audioresample ! capsfilter "
                           "name=caps") +
            levels + QStringLiteral(" ! voaacenc name=enc ! mp4mux ! filesink name=sink");
        GError *error = nullptr;
        GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
        if (error) {
            const std::string text = error->message;
            g_error_free(error);
            if (pipeline)
                gst_object_unref(pipeline);
            qWarning("recorder pipeline: %s", text.c_str());
            throw std::runtime_error(kMicrophoneUnusable);
        }
        m_pipeline = pipeline;
        GstCaps *caps = gst_caps_new_simple("audio/x-raw", "rate", G_TYPE_INT, settings.sampleRate,
                                            "channels", G_TYPE_INT, settings.channels, nullptr);
        setOn("caps", "caps", caps);
        gst_caps_unref(caps);
        setOn("enc", "bitrate", settings.bitRate);
        if (settings.levelIntervalMs > 0)
            setOn("level", "interval",
                  static_cast<guint64>(settings.levelIntervalMs) * GST_MSECOND);
        // The path goes in as a property, never into the description text.
        setOn("sink", "location", QFile::encodeName(path).constData());
        m_path = path;
        if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
            gst_element_get_state(m_pipeline, nullptr, nullptr, 2 * GST_SECOND) ==
                GST_STATE_CHANGE_FAILURE) {
            teardown();
            throw std::runtime_error(kMicrophoneUnusable);
        }
        m_paused = false;
        m_pump.start();
        Q_EMIT stateReported(State::Recording);
    }

    void pause() override
    {
        if (!m_pipeline || m_paused)
            return;
        // A paused live pipeline keeps its running time, so the file continues without a gap.
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        m_paused = true;
        Q_EMIT stateReported(State::Paused);
    }

    void resume() override
    {
        if (!m_pipeline || !m_paused)
            return;
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
        m_paused = false;
        Q_EMIT stateReported(State::Recording);
    }

    std::optional<QString> stop() override
    {
        if (!m_pipeline)
            return std::nullopt;
        m_pump.stop();
        // The end of the stream only passes a playing pipeline.
        if (m_paused) {
            gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
            m_paused = false;
        }
        gst_element_send_event(m_pipeline, gst_event_new_eos());
        GstBus *bus = gst_element_get_bus(m_pipeline);
        GstMessage *message = gst_bus_timed_pop_filtered(
            bus, 5 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        const bool ended = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message)
            gst_message_unref(message);
        gst_object_unref(bus);
        const QString path = m_path;
        teardown();
        Q_EMIT stateReported(State::Stopped);
        if (!ended || QFileInfo(path).size() <= 0)
            return std::nullopt;
        return path;
    }

    void cancel() override { teardown(); }

    [[nodiscard]] bool isRecording() const override { return m_pipeline != nullptr; }

private:
    template <typename T>
    void setOn(const char *name, const char *property, T value)
    {
        GstElement *element = gst_bin_get_by_name(GST_BIN(m_pipeline), name);
        if (!element)
            return;
        g_object_set(element, property, value, nullptr);
        gst_object_unref(element);
    }

    // Reads the level element's reports from the bus on the UI thread.
    void pump()
    {
        if (!m_pipeline)
            return;
        GstBus *bus = gst_element_get_bus(m_pipeline);
        while (GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ELEMENT)) {
            const GstStructure *structure = gst_message_get_structure(message);
            if (structure && gst_structure_has_name(structure, "level")) {
                const GValue *peaks = gst_structure_get_value(structure, "peak");
                double loudest = -160;
                // The level element still posts a GValueArray, one peak per channel.
                if (peaks && G_VALUE_HOLDS_BOXED(peaks)) {
                    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
                    const auto *array = static_cast<GValueArray *>(g_value_get_boxed(peaks));
                    for (guint i = 0; array && i < array->n_values; ++i)
                        loudest = std::max(loudest, g_value_get_double(g_value_array_get_nth(
                                                        const_cast<GValueArray *>(array), i)));
                    G_GNUC_END_IGNORE_DEPRECATIONS
                }
                Q_EMIT levelReported(loudest);
            }
            gst_message_unref(message);
        }
        gst_object_unref(bus);
    }

    void teardown()
    {
        m_pump.stop();
        if (!m_pipeline)
            return;
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        m_path.clear();
        m_paused = false;
    }

    GstElement *m_pipeline = nullptr;
    QString m_path;
    QTimer m_pump;
    bool m_paused = false;
};

// A local file through the media library's player to the default output (or the one named by
// VELTO_AUDIO_SINK). Its messages are read on the UI thread by a short timer while a file is
// loaded, which also moves the position.
class GstAudioPlayer final : public AudioPlayer
{
public:
    GstAudioPlayer()
    {
        m_pump.setInterval(100);
        connect(&m_pump, &QTimer::timeout, this, &GstAudioPlayer::pump);
    }
    ~GstAudioPlayer() override { teardown(); }

    QCoro::Task<> load(QString path) override
    {
        initGstreamer();
        teardown();
        if (!QFileInfo(path).isFile())
            throw std::runtime_error("no such file");
        m_bin = gst_element_factory_make("playbin", nullptr);
        if (!m_bin)
            throw std::runtime_error("no player");
        g_object_set(m_bin, "uri", QUrl::fromLocalFile(path).toEncoded().constData(), nullptr);
        const QByteArray sinkDescription = qgetenv("VELTO_AUDIO_SINK");
        if (!sinkDescription.isEmpty()) {
            GError *error = nullptr;
            GstElement *sink =
                gst_parse_bin_from_description(sinkDescription.constData(), TRUE, &error);
            if (error)
                g_error_free(error);
            if (sink)
                g_object_set(m_bin, "audio-sink", sink, nullptr);
        }
        if (gst_element_set_state(m_bin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
            teardown();
            throw std::runtime_error("the file cannot be opened");
        }
        // Wait for the first data to arrive (or a failure) without holding the window.
        QElapsedTimer waited;
        waited.start();
        const QPointer<GstAudioPlayer> self(this);
        for (;;) {
            GstElement *bin = m_bin;
            if (!bin)
                throw std::runtime_error("player closed");
            GstState state = GST_STATE_NULL;
            const GstStateChangeReturn ready = gst_element_get_state(bin, &state, nullptr, 0);
            if (ready == GST_STATE_CHANGE_FAILURE || failedOnBus()) {
                teardown();
                throw std::runtime_error("the file cannot be played");
            }
            if (ready == GST_STATE_CHANGE_SUCCESS && state == GST_STATE_PAUSED)
                break;
            if (waited.elapsed() > 10'000) {
                teardown();
                throw std::runtime_error("the file does not open");
            }
            co_await QCoro::sleepFor(20ms);
            if (!self)
                throw std::runtime_error("player closed");
        }
        m_position = 0;
        readDuration();
        m_rate = 1;
        m_pump.start();
    }

    void play() override
    {
        if (!m_bin || m_playing)
            return;
        gst_element_set_state(m_bin, GST_STATE_PLAYING);
        m_playing = true;
        Q_EMIT playingChanged();
    }

    void pause() override
    {
        if (!m_bin || !m_playing)
            return;
        gst_element_set_state(m_bin, GST_STATE_PAUSED);
        m_playing = false;
        Q_EMIT playingChanged();
    }

    void seek(qint64 positionMs) override
    {
        if (!m_bin)
            return;
        m_position = std::max<qint64>(0, positionMs);
        applyRate();
        Q_EMIT positionChanged();
    }

    [[nodiscard]] bool isPlaying() const override { return m_playing; }
    [[nodiscard]] qint64 positionMs() const override { return m_position; }
    [[nodiscard]] qint64 durationMs() const override { return m_duration; }

    void setRate(double rate) override
    {
        m_rate = rate > 0 ? rate : 1;
        applyRate();
    }

private:
    // A rate is a seek from the current position at that speed; the player keeps the pitch of
    // the voice while the tempo changes.
    void applyRate()
    {
        if (!m_bin)
            return;
        gst_element_seek(m_bin, m_rate, GST_FORMAT_TIME,
                         static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                         GST_SEEK_TYPE_SET, m_position * GST_MSECOND, GST_SEEK_TYPE_NONE, 0);
    }

    // True when the bus holds a failure; end-of-stream messages wait for pump().
    bool failedOnBus()
    {
        GstBus *bus = gst_element_get_bus(m_bin);
        GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
        if (!message)
            return false;
        gst_message_unref(message);
        return true;
    }

    void readDuration()
    {
        gint64 duration = 0;
        if (gst_element_query_duration(m_bin, GST_FORMAT_TIME, &duration) && duration > 0)
            m_duration = duration / GST_MSECOND;
    }

    void pump()
    {
        if (!m_bin)
            return;
        bool ended = false;
        bool failed = false;
        GstBus *bus = gst_element_get_bus(m_bin);
        while (GstMessage *message = gst_bus_pop_filtered(
                   bus, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
            if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
                ended = true;
            else {
                failed = true;
                qWarning("audio player: %s", qUtf8Printable(gstErrorText(message)));
            }
            gst_message_unref(message);
        }
        gst_object_unref(bus);
        if (m_duration <= 0)
            readDuration();
        if (ended) {
            m_position = m_duration;
            Q_EMIT positionChanged();
            Q_EMIT completed();
            return;
        }
        if (failed) {
            pause();
            return;
        }
        gint64 position = 0;
        if (m_playing && gst_element_query_position(m_bin, GST_FORMAT_TIME, &position)) {
            const qint64 ms = position / GST_MSECOND;
            if (ms != m_position) {
                m_position = ms;
                Q_EMIT positionChanged();
            }
        }
    }

    void teardown()
    {
        m_pump.stop();
        if (!m_bin)
            return;
        gst_element_set_state(m_bin, GST_STATE_NULL);
        gst_object_unref(m_bin);
        m_bin = nullptr;
        m_playing = false;
        m_position = 0;
        m_duration = 0;
    }

    GstElement *m_bin = nullptr;
    QTimer m_pump;
    bool m_playing = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
};

} // namespace

std::unique_ptr<Recorder> media::makeRecorder()
{
    return std::make_unique<GstRecorder>();
}

std::unique_ptr<AudioPlayer> media::makeAudioPlayer()
{
    return std::make_unique<GstAudioPlayer>();
}

} // namespace velto::core
