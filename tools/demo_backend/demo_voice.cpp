/*
 * Makes media files in memory by running a GStreamer pipeline into a temporary file and reading
 * that back. demoVoiceNote describes such a pipeline for a tone and keeps each successful result
 * by its length.
 */
#include "tools/demo_backend/demo_voice.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gst/gst.h>

#include <mutex>

namespace velto::demo {

// Blocks until the pipeline ends, fails or runs out of time, and returns empty bytes on failure.
// The description must name its file sink "sink", because the output path is set through that
// name.
QByteArray demoEncodeMedia(const QByteArray &description, const QString &fileName,
                           int timeoutSeconds)
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString path = dir.filePath(fileName);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.constData(), &error);
    if (error) {
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return {};
    }
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    g_object_set(sink, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    GstMessage *message = gst_bus_timed_pop_filtered(
        bus, timeoutSeconds * GST_SECOND,
        static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    // The message is null on a timeout. Only a finished stream counts, as mp4mux completes its
    // file at the end.
    const bool ended = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    QFile file(path);
    if (!ended || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A buffer of 4410 samples at 44100 a second lasts a tenth of a second, so 3 seconds ask for 31
// buffers.
QByteArray demoVoiceNote(int seconds)
{
    static QHash<int, QByteArray> made;
    if (const auto it = made.constFind(seconds); it != made.constEnd())
        return *it;
    // Not live: the whole note is made as fast as the encoder runs, then the stream ends. One
    // buffer more than asked covers what the encoder trims at the start.
    const QByteArray description =
        "audiotestsrc wave=sine freq=392 volume=0.3 samplesperbuffer=4410 num-buffers=" +
        QByteArray::number(seconds * 10 + 1) +
        " ! audioconvert ! audioresample ! audio/x-raw,rate=44100,channels=2 ! voaacenc "
        "bitrate=64000 ! mp4mux ! filesink name=sink";
    const QByteArray bytes = demoEncodeMedia(description, QStringLiteral("suara.m4a"), 20);
    // A failure is not kept, so the next call tries again.
    if (!bytes.isEmpty())
        made.insert(seconds, bytes);
    return bytes;
}

} // namespace velto::demo
