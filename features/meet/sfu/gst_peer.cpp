/*
 * Runs one WebRTC connection as a GStreamer pipeline: branches added by key send media, and pads
 * that the other side opens grow receiving branches of their own. Pipeline callbacks may run on
 * streaming threads, so they hand their results to a shared bridge as posted closures, which look
 * up the peer through the bridge and do nothing once it has stopped. The bridge's mutex guards
 * that link and the state of received sound, which both sides touch. A connection is started
 * first, then given its send branches and data channels, and then described by an offer or an
 * answer; the media ids of that description later name the candidates. Stopping cuts the link
 * before it takes the pipeline down.
 */
#include "features/meet/sfu/gst_peer.h"

#include "core/media/gst_webrtc_glue.h"

#include <QHash>
#include <QMetaObject>
#include <QSet>
#include <QTimer>
#include <QVideoFrameFormat>

#include <gst/app/gstappsink.h>

#include <cstring>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu {

namespace {

using Bridge = core::GstBridge<GstPeer>;
using BridgePtr = core::GstBridgePtr<GstPeer>;
// Used as the destroy notice for the heap copies of the bridge pointer given to signal handlers,
// so that each copy lasts as long as its connection.
constexpr auto freeBridge = core::freeGstBridge<GstPeer>;

// Empty when the pad has no transceiver or the transceiver has no media id yet; addReceiver then
// falls back to the pad's name.
QString padMid(GstPad *pad)
{
    GstWebRTCRTPTransceiver *transceiver = nullptr;
    g_object_get(pad, "transceiver", &transceiver, nullptr);
    if (!transceiver)
        return {};
    gchar *mid = nullptr;
    g_object_get(transceiver, "mid", &mid, nullptr);
    const QString result = QString::fromUtf8(mid);
    g_free(mid);
    gst_object_unref(transceiver);
    return result;
}

// What a description request needs when its promise is answered, possibly on another thread. The
// send ids are copied when the request is made, so branches added meanwhile do not disturb it. The
// request is deleted by the promise's destroy notice.
struct Described
{
    BridgePtr bridge;
    GstElement *webrtc;
    bool offer;
    QList<std::pair<QString, QString>> sendIds;
};

// The other side finds each track it was told about by the stream and track ids of its media
// section, so the media sections that this side sends (in the order of their transceivers) carry
// the ids given for them, in the media line and beside each source.
void setTrackIds(GstSDPMessage *sdp, const QList<std::pair<QString, QString>> &ids)
{
    // Counts sound and video sections only. With the sections video, application, audio and two
    // pairs of ids, video takes pair 0, application is passed over and audio takes pair 1.
    // Sections beyond the last pair keep what they have.
    int next = 0;
    for (guint i = 0; i < gst_sdp_message_medias_len(sdp) && next < ids.size(); ++i) {
        // The section is edited in place inside the message, which is why the const is cast away.
        auto *media = const_cast<GstSDPMedia *>(gst_sdp_message_get_media(sdp, i));
        const QString kind = QString::fromUtf8(gst_sdp_media_get_media(media));
        if (kind != u"audio"_s && kind != u"video"_s)
            continue;
        const auto &[stream, track] = ids.at(next++);
        const QByteArray msid = (stream + u' ' + track).toUtf8();
        // Goes from the last attribute to the first, since removing one moves those after it down
        // and a forward walk would skip the next. The test before the decrement also ends the loop
        // at zero, where an unsigned index would wrap.
        for (guint a = gst_sdp_media_attributes_len(media); a-- > 0;) {
            const GstSDPAttribute *attribute = gst_sdp_media_get_attribute(media, a);
            const QByteArray key(attribute->key);
            const QByteArray value(attribute->value ? attribute->value : "");
            if (key == "msid") {
                gst_sdp_media_remove_attribute(media, a);
            } else if (key == "ssrc" && value.contains(" msid:")) {
                // Keeps the source number and swaps the rest: "1234 msid:a b" becomes "1234 msid:"
                // with the new stream and track. Other ssrc lines, such as the cname, stay as they
                // are.
                const QByteArray ssrc = value.left(value.indexOf(' '));
                GstSDPAttribute replaced;
                // The strings made here pass to the section with the replacement, so they are not
                // freed afterwards.
                gst_sdp_attribute_set(&replaced, "ssrc", (ssrc + " msid:" + msid).constData());
                gst_sdp_media_replace_attribute(media, a, &replaced);
            }
        }
        // Added once after the loop has removed the old ones, so the section ends with exactly one
        // msid line.
        gst_sdp_media_add_attribute(media, "msid", msid.constData());
    }
}

} // namespace

// The pipeline owns the elements in it; the element pointers kept here are borrowed and hold no
// reference. Fields marked as guarded are also reached from streaming threads, the others belong
// to the owner's side.
struct GstPeer::Impl
{
    QString name;
    Options options;
    // Shared with each callback, so it can outlive the peer; its target is the way back to the
    // peer and is null once that has stopped.
    BridgePtr bridge = std::make_shared<Bridge>();
    GstElement *pipeline = nullptr;
    GstElement *webrtc = nullptr;
    QHash<QString, GstElement *> branches;           // send branches by key
    QHash<QString, GstWebRTCDataChannel *> channels; // by label, one reference each
    // Stream and track ids of the send branches in the order of their transceivers.
    QList<std::pair<QString, QString>> sendIds;
    // How many times the current offer has been put off; back to zero when the offer is made.
    int offerWaits = 0;
    QStringList localMids;          // of the last local description, by media line
    GstElement *mixer = nullptr;    // where received sound is mixed, if anywhere
    QList<GstElement *> audioSinks; // guarded by the bridge's mutex
    QString audioDevice;            // likewise
    // The volume of each received sound by media id, and the media ids kept quiet; likewise.
    QHash<QString, GstElement *> receivedVolumes;
    QSet<QString> quietMids;
    // Handler ids on the elements, given to stopPipeline together with them.
    std::vector<gulong> handlers;

    // Called with the bridge's mutex held or before any streaming thread runs.
    void trackAudioSinks(GstElement *bin)
    {
        GstIterator *it = gst_bin_iterate_sinks(GST_BIN(bin));
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            // The iterator's value holds a reference only until it is reset, so the list keeps a
            // bare pointer that is good while the pipeline keeps the sink. That is why stop
            // empties the list before the pipeline goes.
            auto *element = GST_ELEMENT(g_value_get_object(&item));
            audioSinks.push_back(element);
            // Not all sinks let a device be chosen, so the property is looked for first. This is
            // how a device picked earlier reaches a sink that is made later.
            if (!audioDevice.isEmpty() &&
                g_object_class_find_property(G_OBJECT_GET_CLASS(element), "device"))
                g_object_set(element, "device", audioDevice.toUtf8().constData(), nullptr);
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
    }

    void connectBridged(GObject *object, const char *signal, GCallback callback)
    {
        handlers.push_back(core::connectBridged(object, signal, callback, bridge));
    }

    // The engine names candidates by media line number; the media id is added from the last local
    // description, or the number itself stands in for it.
    static void onIceCandidate(GstPeer *q, int mline, const QString &candidate)
    {
        Q_EMIT q->localCandidate(mline, q->midOf(mline), candidate);
    }

    static void onState(GstPeer *q, State state) { Q_EMIT q->stateChanged(state); }

    // The label is read from the channel itself, so one handler serves channels made on either
    // side. The bytes are copied into the payload because they belong to the caller and the posted
    // closure runs later; a message without bytes becomes an empty payload.
    static void onMessage(GstWebRTCDataChannel *channel, GBytes *bytes, gpointer data)
    {
        const BridgePtr &bridge = *static_cast<BridgePtr *>(data);
        gchar *label = nullptr;
        g_object_get(channel, "label", &label, nullptr);
        const QString name = QString::fromUtf8(label);
        g_free(label);
        gsize size = 0;
        const auto *raw =
            static_cast<const char *>(bytes ? g_bytes_get_data(bytes, &size) : nullptr);
        const QByteArray payload(raw, qsizetype(size));
        bridge->post([bridge, name, payload] {
            if (GstPeer *q = bridge->target)
                Q_EMIT q->dataReceived(name, payload);
        });
    }

    // A channel the other side opened: kept by label, so that answers can go back on it.
    static void onDataChannel(GstElement *, GstWebRTCDataChannel *channel, gpointer data)
    {
        const BridgePtr bridge = *static_cast<BridgePtr *>(data);
        g_signal_connect_data(channel, "on-message-data", G_CALLBACK(onMessage),
                              new BridgePtr(bridge), freeBridge, GConnectFlags(0));
        gchar *label = nullptr;
        g_object_get(channel, "label", &label, nullptr);
        const QString name = QString::fromUtf8(label);
        g_free(label);
        // This reference travels with the closure. It ends up in the map, or is given back if the
        // peer has stopped or already has a channel with that label; the first one wins.
        g_object_ref(channel);
        bridge->post([bridge, name, channel] {
            GstPeer *q = bridge->target;
            if (!q || q->d->channels.contains(name)) {
                g_object_unref(channel);
                return;
            }
            q->d->channels.insert(name, channel);
        });
    }

    // Runs for each frame of a received video and of a send branch's preview. It returns OK even
    // for a sample it can't use, so that one bad frame does not stop the stream.
    static GstFlowReturn onSample(GstAppSink *sink, gpointer data)
    {
        const BridgePtr &bridge = *static_cast<BridgePtr *>(data);
        GstSample *sample = gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_OK;
        GstCaps *caps = gst_sample_get_caps(sample);
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        const GstStructure *s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
        int width = 0;
        int height = 0;
        if (s && buffer && gst_structure_get_int(s, "width", &width) &&
            gst_structure_get_int(s, "height", &height) && width > 0 && height > 0) {
            // The pixel format has to match the RGBA that the receiving branch asks for in its
            // caps; a send branch with an app sink must deliver the same.
            QVideoFrame frame(
                QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_RGBA8888));
            GstMapInfo map;
            if (frame.map(QVideoFrame::WriteOnly) && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                const int stride = GST_ROUND_UP_4(width * 4);
                const int line = width * 4;
                // Rows are copied one by one because the frame may pad its lines differently from
                // the buffer. A row is taken only if it lies wholly in the buffer: at 1280 by 720
                // a row is 5120 bytes, so a buffer of 3680000 bytes gives 718 rows and the loop
                // ends there.
                for (int y = 0; y < height && qsizetype(y + 1) * stride <= qsizetype(map.size); ++y)
                    std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0),
                                map.data + qsizetype(y) * stride, size_t(line));
                gst_buffer_unmap(buffer, &map);
                frame.unmap();
                gchar *name = gst_element_get_name(GST_ELEMENT(sink));
                // The sink's name carries the media id, so "sink-0" gives "0". A preview sink is
                // treated the same way: its first five characters are dropped and the rest names
                // the frames.
                const QString mid = QString::fromUtf8(name).mid(5); // "sink-<mid>"
                g_free(name);
                bridge->post([bridge, mid, frame] {
                    if (GstPeer *q = bridge->target)
                        Q_EMIT q->videoFrame(mid, frame);
                });
            }
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }

    // What the other side sends: video decoded to frames, sound played.
    static void onRemotePad(GstElement *, GstPad *pad, gpointer data)
    {
        // The signal also fires for the sink pads that addSendBranch requests; only source pads
        // carry media from the other side.
        if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
            return;
        const BridgePtr bridge = *static_cast<BridgePtr *>(data);
        QString mid;
        bool video = false;
        {
            // Held throughout: the object cannot begin to go away while its pipeline grows.
            const std::lock_guard lock(bridge->mutex);
            GstPeer *target = bridge->target;
            if (!target)
                return;
            if (!target->d->addReceiver(bridge, pad, &mid, &video))
                return;
        }
        // Posted after the lock is released. The track is announced only if its branch could be
        // built.
        bridge->post([bridge, mid, video] {
            if (GstPeer *q = bridge->target)
                Q_EMIT q->remoteTrack(mid, video);
        });
    }

    // Called with the bridge's mutex held.
    bool addReceiver(const BridgePtr &shared, GstPad *pad, QString *midOut, bool *videoOut)
    {
        bool video = false;
        GstWebRTCRTPTransceiver *transceiver = nullptr;
        g_object_get(pad, "transceiver", &transceiver, nullptr);
        if (transceiver) {
            GstWebRTCKind kind = GST_WEBRTC_KIND_UNKNOWN;
            g_object_get(transceiver, "kind", &kind, nullptr);
            video = kind == GST_WEBRTC_KIND_VIDEO;
            gst_object_unref(transceiver);
        }
        // The transceiver's kind is asked first and the caps of the pad after it, the current ones
        // or else those it could have. If neither says video, the pad is taken as sound.
        if (!video) {
            GstCaps *caps = gst_pad_get_current_caps(pad);
            if (!caps)
                caps = gst_pad_query_caps(pad, nullptr);
            const GstStructure *s =
                caps && !gst_caps_is_empty(caps) ? gst_caps_get_structure(caps, 0) : nullptr;
            const gchar *media = s ? gst_structure_get_string(s, "media") : nullptr;
            video = media && g_str_equal(media, "video");
            if (caps)
                gst_caps_unref(caps);
        }
        QString mid = padMid(pad);
        if (mid.isEmpty())
            mid = QString::fromUtf8(GST_PAD_NAME(pad));
        // Each received sound passes a volume of its own, so that one member can be kept quiet.
        const QString heard = u"queue ! rtpopusdepay ! opusdec ! audioconvert ! audioresample"
                              " ! volume name=heard"_s;
        // Three shapes: video ends in an app sink, sound ends open when there is a mixer to link
        // it to, and otherwise sound gets an audio sink of its own. The app sink holds two frames
        // and drops old ones, so a slow reader loses frames instead of falling behind.
        const QString description = video ? u"queue ! rtpvp8depay ! vp8dec ! videoconvert"
                                            " ! video/x-raw,format=RGBA ! appsink name=\"sink-"_s +
                                                mid + u"\" sync=false max-buffers=2 drop=true"_s
                                    : mixer ? heard
                                            : heard + u" ! "_s + options.audioSink;
        GError *failure = nullptr;
        GstElement *bin =
            gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &failure);
        g_clear_error(&failure);
        if (!bin)
            return false;
        gst_bin_add(GST_BIN(pipeline), bin);
        if (video) {
            if (GstElement *sink =
                    gst_bin_get_by_name(GST_BIN(bin), (u"sink-"_s + mid).toUtf8().constData())) {
                GstAppSinkCallbacks callbacks{};
                callbacks.new_sample = onSample;
                // The sink gets its own copy of the bridge pointer, deleted when the callbacks are
                // replaced or the sink goes.
                gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new BridgePtr(shared),
                                           [](gpointer p) { delete static_cast<BridgePtr *>(p); });
                gst_object_unref(sink);
            }
        } else {
            if (GstElement *volume = gst_bin_get_by_name(GST_BIN(bin), "heard")) {
                // The quiet set may name media that had not arrived when setReceivedAudioMuted was
                // called, so the wish is applied here, before any sound flows.
                g_object_set(volume, "mute", quietMids.contains(mid) ? TRUE : FALSE, nullptr);
                receivedVolumes.insert(mid, volume);
                gst_object_unref(volume); // the bin holds it while the pipeline lives
            }
            if (mixer)
                gst_element_link(bin, mixer);
            else
                trackAudioSinks(bin);
        }
        // The branch is brought to the pipeline's state before the pad is linked, since elements
        // that are not yet running would refuse the first data.
        gst_element_sync_state_with_parent(bin);
        GstPad *sink = gst_element_get_static_pad(bin, "sink");
        gst_pad_link(pad, sink);
        gst_object_unref(sink);
        *midOut = mid;
        *videoOut = video;
        return true;
    }

    // Errors are told on the streaming thread that hit them; the owner finds the branch.
    static GstBusSyncReply onBusMessage(GstBus *, GstMessage *message, gpointer data)
    {
        if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR)
            return GST_BUS_PASS;
        const BridgePtr &bridge = *static_cast<BridgePtr *>(data);
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const QString text = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
        GstObject *source = GST_MESSAGE_SRC(message);
        if (source)
            gst_object_ref(source);
        // The source is held by a reference until the closure has run, because the message may be
        // gone by then and failBranchOf compares the source with the branches.
        bridge->post([bridge, source, text] {
            if (GstPeer *q = bridge->target)
                q->failBranchOf(source, text);
            if (source)
                gst_object_unref(source);
        });
        return GST_BUS_DROP;
    }

    static void onDescribed(GstPromise *promise, gpointer data)
    {
        const auto *request = static_cast<Described *>(data);
        // The track ids are written while the description is being taken, and only into offers; an
        // answer is left as the pipeline made it.
        const QString result = core::takeLocalDescription(
            promise, request->webrtc, request->offer, [request](GstSDPMessage *sdp) {
                if (request->offer)
                    setTrackIds(sdp, request->sendIds);
            });
        const bool offer = request->offer;
        const BridgePtr bridge = request->bridge;
        bridge->post([bridge, offer, result] {
            GstPeer *q = bridge->target;
            if (!q)
                return;
            // Set before the description is announced, so that midOf already answers for it when a
            // listener reacts. An empty result means that no description was made.
            q->d->localMids = core::mediaIdsOf(result);
            if (result.isEmpty())
                Q_EMIT q->describeFailed();
            else
                Q_EMIT q->described(offer, result);
        });
    }
};

// GStreamer is initialised before anything else can use it. The bridge gets its target here and
// nowhere else, so a peer that has been stopped stays silent.
GstPeer::GstPeer(const QString &name, Options options, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    core::initGstreamer();
    d->name = name;
    d->options = std::move(options);
    d->bridge->target = this;
}

GstPeer::~GstPeer()
{
    stop();
}

// Does nothing and returns true if the pipeline is already there; the servers given then are not
// looked at. On failure the error is set and false returned.
bool GstPeer::start(const QList<IceServer> &servers, QString *error)
{
    if (d->pipeline)
        return true;
    d->pipeline = gst_pipeline_new(d->name.toUtf8().constData());
    d->webrtc = gst_element_factory_make("webrtcbin", "webrtc");
    if (!d->webrtc) {
        *error = u"Mesin meeting tidak terpasang."_s;
        // Cleared so that a later start tries again instead of taking the empty pipeline for a
        // running one.
        gst_object_unref(d->pipeline);
        d->pipeline = nullptr;
        return false;
    }
    // Puts all media on one transport, which is why streams have to be told apart by their source
    // ids in the offer.
    gst_util_set_object_arg(G_OBJECT(d->webrtc), "bundle-policy", "max-bundle");
    gst_bin_add(GST_BIN(d->pipeline), d->webrtc);
    GstBus *bus = gst_element_get_bus(d->pipeline);
    // A sync handler runs on the thread that posts the message, so errors are noticed without a
    // loop reading the bus.
    gst_bus_set_sync_handler(bus, Impl::onBusMessage, new BridgePtr(d->bridge),
                             [](gpointer p) { delete static_cast<BridgePtr *>(p); });
    gst_object_unref(bus);
    for (const IceServer &server : servers)
        for (const QString &url : server.urls)
            core::addIceServer(d->webrtc, url, server.username, server.credential);
    if (d->options.loopbackIce)
        core::gatherOnLoopbackOnly(d->webrtc);
    // With an echo probe, received sound is mixed first and passes the probe as one stream, so the
    // probe hears all that is played. If this bin can't be built, the mixer stays null and each
    // received sound plays through its own sink.
    if (!d->options.echoProbe.isEmpty()) {
        // A silent source keeps the mix running before anyone speaks.
        const QString playback =
            u"audiotestsrc is-live=true wave=silence ! audiomixer name=playmix ! audioconvert"
            " ! audioresample ! audio/x-raw,format=S16LE,rate=48000,channels=1"
            " ! webrtcechoprobe name=\""_s +
            d->options.echoProbe + u"\" ! audioconvert ! "_s + d->options.audioSink;
        GError *failure = nullptr;
        GstElement *bin =
            gst_parse_bin_from_description(playback.toUtf8().constData(), TRUE, &failure);
        g_clear_error(&failure);
        if (bin) {
            gst_bin_add(GST_BIN(d->pipeline), bin);
            d->mixer = gst_bin_get_by_name(GST_BIN(bin), "playmix");
            if (d->mixer)
                gst_object_unref(d->mixer); // the pipeline keeps it alive
            d->trackAudioSinks(bin);
        }
    }
    // Connected before the pipeline plays, so that no early candidate, state or pad is missed.
    d->connectBridged(G_OBJECT(d->webrtc), "on-ice-candidate",
                      G_CALLBACK((core::onBridgedIceCandidate<GstPeer, Impl::onIceCandidate>)));
    d->connectBridged(G_OBJECT(d->webrtc), "notify::connection-state",
                      G_CALLBACK((core::onBridgedConnectionState<GstPeer, State, Impl::onState>)));
    d->connectBridged(G_OBJECT(d->webrtc), "pad-added", G_CALLBACK(Impl::onRemotePad));
    d->connectBridged(G_OBJECT(d->webrtc), "on-data-channel", G_CALLBACK(Impl::onDataChannel));
    if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        *error = u"Mesin meeting tidak bisa dimulai."_s;
        stop();
        return false;
    }
    return true;
}

void GstPeer::stop()
{
    {
        const std::lock_guard lock(d->bridge->mutex);
        // Taking the mutex waits for an onRemotePad that is still adding a branch. After this,
        // closures already posted find no target and emit nothing.
        d->bridge->target = nullptr;
        d->audioSinks.clear();
        d->receivedVolumes.clear();
    }
    for (GstWebRTCDataChannel *channel : std::as_const(d->channels))
        g_object_unref(channel);
    d->channels.clear();
    if (!d->pipeline)
        return;
    // Called with the mutex released: a streaming thread may be waiting for it in onRemotePad, and
    // it has to be able to go on and finish while the pipeline stops.
    core::stopPipeline(d->pipeline, d->webrtc, d->handlers);
    d->mixer = nullptr;
    d->branches.clear();
    d->sendIds.clear();
}

// The description must leave one source pad open, which becomes the bin's "src" and feeds a new
// transceiver. On failure the bin is taken out again, and neither the branch nor its ids are
// recorded.
bool GstPeer::addSendBranch(const QString &key, const QString &description, const QString &stream,
                            const QString &track, QString *error)
{
    if (!d->pipeline) {
        *error = u"Koneksi meeting sudah ditutup."_s;
        return false;
    }
    GError *failure = nullptr;
    GstElement *bin =
        gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &failure);
    if (!bin) {
        *error = failure ? QString::fromUtf8(failure->message) : description;
        g_clear_error(&failure);
        return false;
    }
    g_clear_error(&failure);
    gst_bin_add(GST_BIN(d->pipeline), bin);
    GstPad *sink = gst_element_request_pad_simple(d->webrtc, "sink_%u");
    GstPad *source = gst_element_get_static_pad(bin, "src");
    // Linked before the bin starts, since a live source that pushes into an unlinked pad would
    // fail with an error.
    const bool linked = sink && source && gst_pad_link(source, sink) == GST_PAD_LINK_OK;
    if (source)
        gst_object_unref(source);
    if (!linked) {
        if (sink)
            gst_object_unref(sink);
        gst_bin_remove(GST_BIN(d->pipeline), bin);
        *error = u"Media tidak tersambung."_s;
        return false;
    }
    GstWebRTCRTPTransceiver *transceiver = nullptr;
    g_object_get(sink, "transceiver", &transceiver, nullptr);
    if (transceiver) {
        // The transceiver only sends, so the other side is not invited to send media back on this
        // section.
        g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY,
                     nullptr);
        gst_object_unref(transceiver);
    }
    gst_object_unref(sink);
    // A branch may also show what it sends (the camera's preview) through an app sink.
    GstIterator *it = gst_bin_iterate_sinks(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElement *element = GST_ELEMENT(g_value_get_object(&item));
        if (GST_IS_APP_SINK(element)) {
            GstAppSinkCallbacks callbacks{};
            callbacks.new_sample = Impl::onSample;
            gst_app_sink_set_callbacks(GST_APP_SINK(element), &callbacks, new BridgePtr(d->bridge),
                                       [](gpointer p) { delete static_cast<BridgePtr *>(p); });
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    // Started last, when the link and the frame callbacks are in place, so that the first frame is
    // not lost.
    gst_element_sync_state_with_parent(bin);
    d->branches.insert(key, bin);
    // Added in step with the transceivers, because setTrackIds matches ids to media sections by
    // position alone.
    d->sendIds.push_back({stream, track});
    return true;
}

// The element is found by the name it has in the branch's description. An unknown key or element
// is passed over silently; the property has to be a boolean.
void GstPeer::setBranchProperty(const QString &key, const char *element, const char *property,
                                bool value)
{
    GstElement *bin = d->branches.value(key);
    if (!bin)
        return;
    if (GstElement *e = gst_bin_get_by_name(GST_BIN(bin), element)) {
        g_object_set(e, property, value ? TRUE : FALSE, nullptr);
        gst_object_unref(e);
    }
}

// Returns -1 when the branch, the element or an int property of that name is missing, so a real -1
// can't be told from these.
int GstPeer::intBranchProperty(const QString &key, const char *element, const char *property) const
{
    GstElement *bin = d->branches.value(key);
    GstElement *e = bin ? gst_bin_get_by_name(GST_BIN(bin), element) : nullptr;
    if (!e)
        return -1;
    gint value = -1;
    const GParamSpec *spec = g_object_class_find_property(G_OBJECT_GET_CLASS(e), property);
    // The type is checked because the value is written through a plain int pointer; a wider
    // property would write past it.
    if (spec && spec->value_type == G_TYPE_INT)
        g_object_get(e, property, &value, nullptr);
    gst_object_unref(e);
    return value;
}

bool GstPeer::hasBranch(const QString &key) const
{
    return d->branches.contains(key);
}

// A label that is already in use is left alone, also when the other side opened that channel.
void GstPeer::createDataChannel(const QString &label, bool ordered)
{
    if (!d->webrtc || d->channels.contains(label))
        return;
    // An unordered channel also gets no retransmits: a lost message stays lost rather than holding
    // up newer ones.
    GstStructure *options =
        ordered ? gst_structure_new("options", "ordered", G_TYPE_BOOLEAN, TRUE, nullptr)
                : gst_structure_new("options", "ordered", G_TYPE_BOOLEAN, FALSE, "max-retransmits",
                                    G_TYPE_INT, 0, nullptr);
    GstWebRTCDataChannel *channel = nullptr;
    g_signal_emit_by_name(d->webrtc, "create-data-channel", label.toUtf8().constData(), options,
                          &channel);
    gst_structure_free(options);
    if (!channel)
        return;
    g_signal_connect_data(channel, "on-message-data", G_CALLBACK(Impl::onMessage),
                          new BridgePtr(d->bridge), freeBridge, GConnectFlags(0));
    // The map takes over the reference that the signal returned; stop gives it back.
    d->channels.insert(label, channel);
}

// False when the channel is unknown, not open yet or no longer open, or refuses the data. Nothing
// is kept for a later try.
bool GstPeer::sendData(const QString &label, const QByteArray &data)
{
    GstWebRTCDataChannel *channel = d->channels.value(label);
    if (!channel)
        return false;
    GstWebRTCDataChannelState state{};
    g_object_get(channel, "ready-state", &state, nullptr);
    if (state != GST_WEBRTC_DATA_CHANNEL_STATE_OPEN)
        return false;
    GBytes *bytes = g_bytes_new(data.constData(), gsize(data.size()));
    GError *failure = nullptr;
    const gboolean sent = gst_webrtc_data_channel_send_data_full(channel, bytes, &failure);
    g_clear_error(&failure);
    g_bytes_unref(bytes);
    return sent;
}

// Looks at the branches again on each try and puts the offer off as soon as one is not ready, so
// one call leaves at most one timer behind.
void GstPeer::createOffer()
{
    if (!d->webrtc)
        return;
    // An offer made before a branch has produced its first packet would carry no source ids,
    // and the other side could not tell the bundled streams apart; so it waits for them, briefly.
    for (GstElement *bin : std::as_const(d->branches)) {
        GstPad *source = gst_element_get_static_pad(bin, "src");
        GstCaps *caps = source ? gst_pad_get_current_caps(source) : nullptr;
        const GstStructure *s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
        const bool ready = s && gst_structure_has_field(s, "ssrc");
        if (caps)
            gst_caps_unref(caps);
        if (source)
            gst_object_unref(source);
        // 250 waits of 20 ms are five seconds. After that the offer is made with whatever source
        // ids there are, so a branch that never produces anything can't block it for good.
        if (!ready && d->offerWaits < 250) {
            ++d->offerWaits;
            // The timer is tied to this object and does not fire once it is deleted.
            QTimer::singleShot(20, this, &GstPeer::createOffer);
            return;
        }
    }
    d->offerWaits = 0;
    auto *request = new Described{d->bridge, d->webrtc, true, d->sendIds};
    GstPromise *promise = gst_promise_new_with_change_func(
        Impl::onDescribed, request, [](gpointer p) { delete static_cast<Described *>(p); });
    g_signal_emit_by_name(d->webrtc, "create-offer", nullptr, promise);
}

// Needs a remote offer to have been set first. No ids are given, since answers are not rewritten.
void GstPeer::createAnswer()
{
    if (!d->webrtc)
        return;
    auto *request = new Described{d->bridge, d->webrtc, false, {}};
    GstPromise *promise = gst_promise_new_with_change_func(
        Impl::onDescribed, request, [](gpointer p) { delete static_cast<Described *>(p); });
    g_signal_emit_by_name(d->webrtc, "create-answer", nullptr, promise);
}

void GstPeer::setRemoteDescription(bool offer, const QString &sdp)
{
    if (!d->webrtc)
        return;
    GstSDPMessage *message = nullptr;
    gst_sdp_message_new_from_text(sdp.toUtf8().constData(), &message);
    if (!message)
        return;
    // The session description takes over the parsed message, so freeing the description below
    // frees both. Text that gives no message has already ended the call.
    GstWebRTCSessionDescription *remote = gst_webrtc_session_description_new(
        offer ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER, message);
    // The pipeline runs its operations in the order they are asked for, so an answer asked for
    // next is made against this description.
    g_signal_emit_by_name(d->webrtc, "set-remote-description", remote, nullptr);
    gst_webrtc_session_description_free(remote);
}

// An empty candidate, which marks the end of the other side's list, is not passed on.
void GstPeer::addIceCandidate(int mline, const QString &candidate)
{
    if (!d->webrtc || candidate.isEmpty())
        return;
    g_signal_emit_by_name(d->webrtc, "add-ice-candidate", guint(mline),
                          candidate.toUtf8().constData());
}

// Changes the sinks there are and remembers the choice for those that trackAudioSinks meets later.
// An empty id clears the property, which leaves the choice of device to the sink.
void GstPeer::setAudioDevice(const QString &deviceId)
{
    const std::lock_guard lock(d->bridge->mutex);
    d->audioDevice = deviceId;
    for (GstElement *sink : std::as_const(d->audioSinks))
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "device"))
            g_object_set(sink, "device",
                         deviceId.isEmpty() ? nullptr : deviceId.toUtf8().constData(), nullptr);
}

// The set remembers the wish even when no such sound is being received yet; if it is, its volume
// changes at once.
void GstPeer::setReceivedAudioMuted(const QString &mid, bool muted)
{
    const std::lock_guard lock(d->bridge->mutex);
    if (muted)
        d->quietMids.insert(mid);
    else
        d->quietMids.remove(mid);
    if (GstElement *volume = d->receivedVolumes.value(mid))
        g_object_set(volume, "mute", muted ? TRUE : FALSE, nullptr);
}

// Reads the volume element itself, not the set, so it is false for media that has not arrived,
// even if that has been asked to be quiet.
bool GstPeer::receivedAudioMuted(const QString &mid) const
{
    const std::lock_guard lock(d->bridge->mutex);
    GstElement *volume = d->receivedVolumes.value(mid);
    gboolean muted = FALSE;
    if (volume)
        g_object_get(volume, "mute", &muted, nullptr);
    return muted;
}

// An error belongs to a branch if it came from the bin or from an element at any depth inside it.
// Errors from elsewhere, such as a receiving branch, match nothing and are passed over here.
void GstPeer::failBranchOf(GstObject *source, const QString &message)
{
    for (auto it = d->branches.begin(); it != d->branches.end(); ++it) {
        GstElement *bin = it.value();
        if (!source ||
            (source != GST_OBJECT(bin) && !gst_object_has_as_ancestor(source, GST_OBJECT(bin))))
            continue;
        // Copied before the entry is erased, because the iterator is no longer good after that;
        // this is also why the loop ends here.
        const QString key = it.key();
        // The ids in sendIds stay, since the transceiver and its media section stay too. If the
        // first of two branches fails, the second still has to find its ids at position 1.
        d->branches.erase(it);
        // The branch goes; the transceiver it fed stays, silent.
        gst_element_set_locked_state(bin, TRUE);
        // The state is locked first, so that the pipeline can't start the bin again while it is
        // being shut down and removed.
        gst_element_set_state(bin, GST_STATE_NULL);
        gst_bin_remove(GST_BIN(d->pipeline), bin);
        // Emitted last, when hasBranch already answers false, so a listener may add a new branch
        // under the same key.
        Q_EMIT branchFailed(key, message);
        return;
    }
}

QString GstPeer::midOf(int mline) const
{
    const QString mid = d->localMids.value(mline);
    return mid.isEmpty() ? QString::number(mline) : mid;
}

} // namespace velto::meet::sfu

#include "moc_gst_peer.cpp"
