/*
 * Runs the sound and picture of one call through a GStreamer pipeline built around webrtcbin.
 * capture() builds the pipeline, createPeer() gives it the ICE servers and starts it, and the
 * offer, answer and candidate methods then carry the negotiation. GStreamer calls back on its own
 * threads; the callbacks reach the object through a shared bridge whose target release() clears,
 * and most of them post their work to the object's thread. Pictures travel from an appsink through
 * a one-place slot to a renderer. After release() the object stays valid but refuses or ignores
 * further work.
 */
#include "features/chat/call/gst_call_media.h"

#include "core/platform/capture_devices.h"
#include "features/chat/call/call_video.h"
#include "features/chat/chat_log.h"

#include "core/media/gst_webrtc_glue.h"

#include <QCoroSignal>
#include <QHash>
#include <QMetaObject>

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

using core::Json;

namespace {

// Raised in capture() and lowered when a pipeline object is really disposed of, which can happen
// on another thread, hence the atomic. A pipeline kept alive by a leftover reference still counts.
std::atomic<int> g_livePipelines{0};

void pipelineFreed(gpointer, GObject *)
{
    --g_livePipelines;
}

using Bridge = core::GstBridge<GstCallMedia>;
using BridgePtr = core::GstBridgePtr<GstCallMedia>;
using core::sdpText;

// The newest picture of one video branch, waiting for the object's thread. Only one hand-over
// is queued at a time: a slow window skips frames instead of piling them up.
struct FrameSlot
{
    // Guards image and pending together. The streaming thread writes them and the object's thread
    // takes them.
    std::mutex mutex;
    QImage image;
    bool pending = false;
};
using FrameSlotPtr = std::shared_ptr<FrameSlot>;

// What a "new-sample" handler needs. It shares ownership of the bridge and the slot, so a sample
// that arrives while the call object goes away still finds both. GLib calls freeTap when the
// handler is removed.
struct FrameTap
{
    BridgePtr bridge;
    FrameSlotPtr slot;
    bool remote;
};

void freeTap(gpointer data, GClosure *)
{
    delete static_cast<FrameTap *>(data);
}

// Frames reach the renderers in this format, whatever the camera or the decoder gives.
constexpr auto kFrameSink =
    "videoconvert ! video/x-raw,format=RGBA"
    " ! appsink name=frames emit-signals=true sync=false async=false max-buffers=1"
    " drop=true";

QImage sampleImage(GstSample *sample)
{
    const GstCaps *caps = gst_sample_get_caps(sample);
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer || gst_caps_get_size(caps) == 0)
        return {};
    const GstStructure *s = gst_caps_get_structure(caps, 0);
    int width = 0;
    int height = 0;
    if (!gst_structure_get_int(s, "width", &width) ||
        !gst_structure_get_int(s, "height", &height) || width <= 0 || height <= 0)
        return {};
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return {};
    QImage image;
    // Four bytes a pixel with no padding between rows: 320x240 gives a stride of 1280 and needs
    // 307200 bytes. A smaller buffer yields a null image, which the caller skips. The copy() is
    // required because the mapped memory may not be read after the unmap.
    const qsizetype stride = qsizetype(width) * 4;
    if (map.size >= gsize(stride * height))
        image = QImage(map.data, width, height, stride, QImage::Format_RGBA8888).copy();
    gst_buffer_unmap(buffer, &map);
    return image;
}

// Travels with the promise of one create-offer or create-answer and is deleted by the promise's
// destroy notification. The id, rather than a pointer to the reply, leads back to the waiting
// request.
struct Request
{
    BridgePtr bridge;
    GstElement *webrtc; // owned by the pipeline, which outlives every request
    bool offer;
    quint64 id;
};

} // namespace

// The state behind the public class. Element pointers other than pipeline are borrowed: the
// pipeline owns the elements, so they must be cleared whenever it goes. The byte counters are
// atomic because streaming threads add to them while the object's thread reads.
struct GstCallMedia::Impl
{
    GstCallMedia *q;
    Options options;
    BridgePtr bridge = std::make_shared<Bridge>();
    GstElement *pipeline = nullptr;
    GstElement *webrtc = nullptr;
    GstElement *mic = nullptr;          // the microphone's volume element
    GstElement *camera = nullptr;       // the camera's valve
    GstElement *cameraSource = nullptr; // the camera itself, scaled to the sent size
    GstElement *cameraRest = nullptr;   // from the valve on: encoder and preview
    int cameraIndex = 0;
    bool cameraOn = true;
    QPointer<CallVideoRenderer> localRenderer;
    QPointer<CallVideoRenderer> remoteRenderer;
    FrameSlotPtr localFrames = std::make_shared<FrameSlot>();
    FrameSlotPtr remoteFrames = std::make_shared<FrameSlot>();
    GstElement *mixer = nullptr; // where the other side's sound goes to be played
    bool video = false;
    bool playing = false;
    bool released = false;
    // Kept by hand: describe() and setRemoteDescription() move it on, it is not read from
    // webrtcbin.
    Signaling state = Signaling::Stable;
    QStringList mids; // the media ids of the last local description, by m-line
    quint64 nextId = 1;
    // Replies still awaited, by request id. An answer that comes for an id no longer here is
    // dropped.
    std::map<quint64, std::unique_ptr<CallMediaReply>> waiters;
    std::vector<gulong> handlers; // on webrtc
    std::atomic<qint64> audioBytes{0};
    std::atomic<qint64> videoBytes{0};

    void connectBridged(const char *signal, GCallback callback)
    {
        handlers.push_back(core::connectBridged(webrtc, signal, callback, bridge));
    }

    // Parses a chain of elements into a bin, with its open ends exposed as pads so that whole bins
    // can be linked. The pipeline takes ownership and the returned pointer is borrowed. The bin
    // starts out stopped: when the pipeline is already playing, the caller has to bring it to the
    // same state. The error pointer may be null here.
    GstElement *addBin(const QString &description, QString *error)
    {
        GError *failure = nullptr;
        GstElement *bin =
            gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &failure);
        if (!bin) {
            if (error)
                *error = failure ? QString::fromUtf8(failure->message) : description;
            g_clear_error(&failure);
            return nullptr;
        }
        g_clear_error(&failure); // a warning about a missing optional property
        gst_bin_add(GST_BIN(pipeline), bin);
        return bin;
    }

    // Hands each picture of the bin's "frames" sink to the local or the remote renderer.
    void tapFrames(GstElement *bin, bool remote)
    {
        GstElement *sink = gst_bin_get_by_name(GST_BIN(bin), "frames");
        if (!sink)
            return;
        g_signal_connect_data(sink, "new-sample", G_CALLBACK(onSample),
                              new FrameTap{bridge, remote ? remoteFrames : localFrames, remote},
                              freeTap, GConnectFlags(0));
        // Looking the sink up by name gave a reference of its own; the bin keeps the sink alive
        // without it.
        gst_object_unref(sink);
    }

    // Runs on a streaming thread for each picture. An unusable sample still answers GST_FLOW_OK,
    // since an error result would stop the stream for the sake of one picture.
    static GstFlowReturn onSample(GstElement *sink, gpointer data)
    {
        const auto *tap = static_cast<FrameTap *>(data);
        GstSample *sample = nullptr;
        g_signal_emit_by_name(sink, "pull-sample", &sample);
        if (!sample)
            return GST_FLOW_OK;
        QImage image = sampleImage(sample);
        gst_sample_unref(sample);
        if (image.isNull())
            return GST_FLOW_OK;
        bool post = false;
        {
            const std::lock_guard lock(tap->slot->mutex);
            tap->slot->image = std::move(image);
            // Only the first picture after a hand-over posts. If three arrive before the object's
            // thread gets its turn, the first queues the call, the next two replace the image, and
            // the third is the one shown.
            post = !tap->slot->pending;
            tap->slot->pending = true;
        }
        if (post) {
            tap->bridge->post([bridge = tap->bridge, slot = tap->slot, remote = tap->remote] {
                QImage frame;
                {
                    // The picture is taken and pending cleared under one lock, so a picture that
                    // arrives just afterwards queues its own hand-over instead of being left in
                    // the slot.
                    const std::lock_guard lock(slot->mutex);
                    frame = std::move(slot->image);
                    slot->pending = false;
                }
                GstCallMedia *q = bridge->target;
                if (!q || q->d->released)
                    return;
                // cameraOn is checked again here because a picture queued before the camera was
                // switched off would otherwise bring the cleared preview back.
                if (remote && q->d->remoteRenderer)
                    q->d->remoteRenderer->setFrame(std::move(frame));
                else if (!remote && q->d->cameraOn && q->d->localRenderer)
                    q->d->localRenderer->setFrame(std::move(frame));
            });
        }
        return GST_FLOW_OK;
    }

    // The camera as a source bin of its own, so that another camera can take its place.
    GstElement *addCameraSource(const QString &device, QString *error)
    {
        // The fixed size and rate mean that, after a switch, the encoder behind the valve goes on
        // receiving the format it was set up for.
        return addBin(device +
                          u" ! videoconvert ! videoscale ! videorate"
                          " ! capsfilter caps=video/x-raw,width=640,height=480,framerate=24/1"_s,
                      error);
    }

    // Needs a non-null error, which it writes to directly. On success camera still carries the
    // reference taken by the name lookup; capture() and addCamera() drop it, as the pipeline holds
    // the element.
    bool addCameraBranch(QString *error)
    {
        const QStringList cameras = core::CaptureDevices::instance().cameras();
        if (cameras.isEmpty()) {
            *error = u"Tidak ada kamera."_s;
            return false;
        }
        cameraIndex = 0;
        cameraSource = addCameraSource(cameras.first(), error);
        if (!cameraSource)
            return false;
        // The valve stops both the sent picture and the preview while the camera is off.
        const QString rest =
            u"valve name=camvalve drop=false ! tee name=camtee"
            " ! queue ! vp8enc deadline=1 keyframe-max-dist=48 cpu-used=8"
            " ! rtpvp8pay pt=96"
            " ! capsfilter caps=\"application/x-rtp,media=video,encoding-name=VP8,payload=96\""
            " camtee. ! queue max-size-buffers=2 leaky=downstream ! videoscale"
            " ! video/x-raw,width=320,height=240 ! "_s +
            QString::fromLatin1(kFrameSink);
        // The tee feeds two branches, each with a queue and so a thread of its own. The preview's
        // queue holds two pictures and drops the oldest, so a slow preview does not hold up the
        // encoder. At 24 pictures a second, keyframe-max-dist=48 puts key frames at most two
        // seconds apart.
        cameraRest = addBin(rest, error);
        if (!cameraRest)
            return false;
        camera = gst_bin_get_by_name(GST_BIN(cameraRest), "camvalve");
        tapFrames(cameraRest, false);
        if (!gst_element_link(cameraSource, cameraRest) || !gst_element_link(cameraRest, webrtc)) {
            *error = u"kamera tidak tersambung"_s;
            return false;
        }
        // A camera added during a call joins a pipeline that already runs, so its bins have to be
        // started one by one. The receiving half goes first, so that it is ready when the source
        // begins to push. Before createPeer() this is left to the start of the whole pipeline.
        if (playing) {
            gst_element_sync_state_with_parent(cameraRest);
            gst_element_sync_state_with_parent(cameraSource);
        }
        video = true;
        return true;
    }

    // The other side's media: counted as it arrives, decoded and played out.
    static void onRemotePad(GstElement *, GstPad *pad, gpointer data)
    {
        // webrtcbin also announces the sink pads that linking the microphone and camera creates;
        // only source pads carry the other side's media.
        if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
            return;
        const BridgePtr bridge = *static_cast<BridgePtr *>(data);
        // Held throughout: the object cannot begin to go away while its pipeline grows.
        const std::lock_guard lock(bridge->mutex);
        GstCallMedia *target = bridge->target;
        if (!target)
            return;
        Impl *d = target->d.get();
        // The pad may have no fixed caps yet; the query then tells what it can carry. Either call
        // returns a reference that is dropped below.
        GstCaps *caps = gst_pad_get_current_caps(pad);
        if (!caps)
            caps = gst_pad_query_caps(pad, nullptr);
        const GstStructure *s = gst_caps_get_structure(caps, 0);
        const gchar *media = gst_structure_get_string(s, "media");
        // Worked out before the caps are released, because media points into them. Whatever is not
        // video is handled as sound from here on.
        const bool isVideo = media && g_str_equal(media, "video");
        gst_caps_unref(caps);
        std::atomic<qint64> *counter = isVideo ? &d->videoBytes : &d->audioBytes;
        // Counts the size of the RTP buffers as they leave webrtcbin, before anything is decoded.
        // The probe keeps a bare pointer into Impl, which therefore must outlive the flow of
        // buffers on this pad.
        gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_BUFFER,
            [](GstPad *, GstPadProbeInfo *info, gpointer user) {
                if (GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info))
                    *static_cast<std::atomic<qint64> *>(user) += gst_buffer_get_size(buffer);
                return GST_PAD_PROBE_OK;
            },
            counter, nullptr);
        // The video chain ends in its own frame sink. The sound chain is left open at the end,
        // because it is linked to the mixer in front of the echo probe.
        const QString description =
            isVideo ? u"queue ! rtpvp8depay ! vp8dec ! "_s + QString::fromLatin1(kFrameSink)
                    : u"queue ! rtpopusdepay ! opusdec ! audioconvert ! audioresample"_s;
        QString error;
        GstElement *bin = d->addBin(description, &error);
        if (!bin) {
            qCWarning(lcChat) << "call: the remote media cannot be played:" << error;
            return;
        }
        if (isVideo)
            d->tapFrames(bin, true);
        if (!isVideo && (!d->mixer || !gst_element_link(bin, d->mixer)))
            qCWarning(lcChat) << "call: the remote sound cannot be played";
        // The bin is linked onwards and started before the remote pad is joined to it; the first
        // buffers would otherwise be refused by a bin that is not running.
        gst_element_sync_state_with_parent(bin);
        GstPad *sink = gst_element_get_static_pad(bin, "sink");
        if (gst_pad_link(pad, sink) != GST_PAD_LINK_OK)
            qCWarning(lcChat) << "call: the remote media cannot be linked";
        gst_object_unref(sink);
    }

    static void onIceCandidate(GstCallMedia *q, int mline, const QString &candidate)
    {
        if (q->d->released)
            return;
        const QString mid =
            mline < q->d->mids.size() ? q->d->mids.at(mline) : QString::number(mline);
        Q_EMIT q->localCandidate(Json{{"candidate", candidate.toStdString()},
                                      {"sdpMid", mid.toStdString()},
                                      {"sdpMLineIndex", mline}});
    }

    static void onConnectionState(GstCallMedia *q, Connection state)
    {
        if (!q->d->released)
            Q_EMIT q->connectionChanged(state);
    }

    // create-offer / create-answer replied: the description becomes the local one and goes back
    // to the waiting request.
    static void onDescribed(GstPromise *promise, gpointer data)
    {
        const auto *request = static_cast<Request *>(data);
        // An empty text stands for failure, so exactly one of result and error is filled, and
        // describe() tells the outcome by the error alone.
        const QString result = core::takeLocalDescription(promise, request->webrtc, request->offer,
                                                          [](GstSDPMessage *) {});
        const QString error = result.isEmpty() ? u"deskripsi sesi tidak dibuat"_s : QString();
        const quint64 id = request->id;
        const BridgePtr bridge = request->bridge;
        // The lambda takes copies of the id and the bridge, not the request, whose life ends with
        // the promise.
        bridge->post([bridge, id, result, error] {
            GstCallMedia *q = bridge->target;
            if (!q)
                return;
            const auto it = q->d->waiters.find(id);
            if (it == q->d->waiters.end())
                return;
            // Both fields are set before done() is emitted, because the signal resumes describe(),
            // which reads them.
            it->second->sdp = result;
            it->second->error = error;
            Q_EMIT it->second->done();
        });
    }
};

namespace {

// The system's engine: installed as the media part is loaded, or before main where the part is
// linked in.
[[maybe_unused]] const bool g_systemEngineInstalled = [] {
    CallMedia::setSystemFactory([] {
        return std::unique_ptr<CallMedia>(std::make_unique<GstCallMedia>(GstCallMedia::Options{}));
    });
    return true;
}();

} // namespace

GstCallMedia::GstCallMedia(Options options, QObject *parent)
    : CallMedia(parent), d(std::make_unique<Impl>())
{
    core::initGstreamer();
    d->q = this;
    d->options = std::move(options);
    // Callbacks find this object only through the target, which is set here once and cleared in
    // release().
    d->bridge->target = this;
}

GstCallMedia::~GstCallMedia()
{
    release();
}

// Builds the whole graph without starting it; that is left to createPeer(). Missing plugins or
// devices end in a CallMediaError, and the method may then be called again.
QCoro::Task<> GstCallMedia::capture(bool video)
{
    if (d->released)
        throw CallMediaError(u"Panggilan sudah berakhir."_s);
    if (d->pipeline) {
        // A second capture (audio only after the camera failed) starts over.
        gst_element_set_state(d->pipeline, GST_STATE_NULL);
        // The pipeline was stopped first, as GStreamer requires before an element's last reference
        // is dropped. The pointers below refer to elements that go with it.
        gst_object_unref(d->pipeline);
        d->pipeline = nullptr;
        d->camera = nullptr;
        d->cameraSource = nullptr;
        d->cameraRest = nullptr;
        d->mic = nullptr;
        d->mixer = nullptr;
        d->video = false;
    }
    d->pipeline = gst_pipeline_new("call");
    ++g_livePipelines;
    // Pairs with the increment above: the weak reference fires when the pipeline is disposed of,
    // not when release() is called.
    g_object_weak_ref(G_OBJECT(d->pipeline), pipelineFreed, nullptr);
    d->webrtc = gst_element_factory_make("webrtcbin", "webrtc");
    if (!d->webrtc)
        throw CallMediaError(u"Mesin panggilan tidak terpasang."_s);
    // Sound and picture share one transport, so there is a single connection to establish.
    gst_util_set_object_arg(G_OBJECT(d->webrtc), "bundle-policy", "max-bundle");
    gst_bin_add(GST_BIN(d->pipeline), d->webrtc);

    QString error;
    // What the other side says is played through an echo probe, which the microphone's echo
    // canceller reads from; the probe is found by its name, unique in the process.
    static std::atomic<int> probes{0};
    const QString probe = u"callecho"_s + QString::number(++probes);
    GstElement *playback =
        d->addBin(u"audiomixer name=playmix ! audioconvert ! audioresample"
                  " ! audio/x-raw,format=S16LE,rate=48000,channels=1 ! webrtcechoprobe name="_s +
                      probe + u" ! audioconvert ! "_s + d->options.audioSink,
                  &error);
    if (!playback)
        throw CallMediaError(error);
    d->mixer = gst_bin_get_by_name(GST_BIN(playback), "playmix");
    if (d->mixer)
        gst_object_unref(d->mixer); // the pipeline keeps it alive
    // The microphone is brought to the same rate and the single channel that the probe sees on the
    // playback side, so the canceller compares like with like. Payload type 111 here and 96 for
    // the camera keep the two streams apart within the bundle.
    const QString audio =
        core::CaptureDevices::instance().microphone() +
        u" ! audioconvert ! audioresample ! volume name=micvol"
        " ! audio/x-raw,format=S16LE,rate=48000,channels=1"
        " ! webrtcdsp probe="_s +
        probe +
        u" echo-cancel=true noise-suppression=true gain-control=true"
        " ! audioconvert ! opusenc ! rtpopuspay pt=111"
        " ! capsfilter caps=\"application/x-rtp,media=audio,encoding-name=OPUS,payload=111\""_s;
    GstElement *bin = d->addBin(audio, &error);
    if (!bin || !gst_element_link(bin, d->webrtc))
        throw CallMediaError(error.isEmpty() ? u"Mikrofon tidak bisa dibuka."_s : error);
    d->mic = gst_bin_get_by_name(GST_BIN(bin), "micvol");
    if (d->mic)
        gst_object_unref(d->mic); // the pipeline keeps it alive
    // The camera comes after the sound has been linked. If it fails the exception leaves the
    // pipeline in place, and a following capture(false) discards it and builds one with sound
    // only.
    if (video && !d->addCameraBranch(&error))
        throw CallMediaError(error);
    if (d->camera)
        gst_object_unref(d->camera);

    // Connected while the pipeline is still stopped, so no candidate, state change or remote pad
    // can come before its handler.
    d->connectBridged(
        "on-ice-candidate",
        G_CALLBACK((core::onBridgedIceCandidate<GstCallMedia, Impl::onIceCandidate>)));
    d->connectBridged(
        "notify::connection-state",
        G_CALLBACK(
            (core::onBridgedConnectionState<GstCallMedia, Connection, Impl::onConnectionState>)));
    d->connectBridged("pad-added", G_CALLBACK(Impl::onRemotePad));
    co_return;
}

bool GstCallMedia::hasVideo() const
{
    return d->video;
}

// Does nothing before capture(), after release() or when the pipeline has already been started.
void GstCallMedia::createPeer(const Json &configuration)
{
    if (!d->pipeline || d->released || d->playing)
        return;
    const auto servers = configuration.find("iceServers");
    if (servers != configuration.end() && servers->is_array()) {
        for (const Json &server : *servers) {
            if (!server.is_object())
                continue;
            const auto urls = server.find("urls");
            std::vector<std::string> list;
            // "urls" may be one string or a list. An entry with two addresses leads to two
            // addIceServer calls with the same username and credential; list items that are not
            // strings are skipped.
            if (urls != server.end() && urls->is_string())
                list.push_back(urls->get<std::string>());
            else if (urls != server.end() && urls->is_array())
                for (const Json &u : *urls)
                    if (u.is_string())
                        list.push_back(u.get<std::string>());
            const std::string user = server.value("username", std::string());
            const std::string credential = server.value("credential", std::string());
            for (const std::string &url : list)
                core::addIceServer(d->webrtc, QString::fromStdString(url),
                                   QString::fromStdString(user),
                                   QString::fromStdString(credential));
        }
    }
    // This and the servers above have to be in place before the start below, as they shape how
    // candidates are gathered.
    if (d->options.loopbackIce)
        core::gatherOnLoopbackOnly(d->webrtc);
    if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        qCWarning(lcChat) << "call: the media pipeline does not start";
    d->playing = true;
}

bool GstCallMedia::hasPeer() const
{
    return d->playing && !d->released;
}

// Asks webrtcbin for a description and suspends until onDescribed() has posted the outcome to the
// matching waiter. It is shared by createOffer() and createAnswer(), which differ only in the
// flag.
QCoro::Task<Json> GstCallMedia::describe(bool offer)
{
    if (!hasPeer())
        throw CallMediaError(u"Panggilan sudah berakhir."_s);
    const quint64 id = d->nextId++;
    // Registered before the signal is emitted, because the answer may be ready on another thread
    // before the emit call returns.
    CallMediaReply *reply = (d->waiters[id] = std::make_unique<CallMediaReply>()).get();
    auto *request = new Request{d->bridge, d->webrtc, offer, id};
    GstPromise *promise = gst_promise_new_with_change_func(
        Impl::onDescribed, request, [](gpointer data) { delete static_cast<Request *>(data); });
    g_signal_emit_by_name(d->webrtc, offer ? "create-offer" : "create-answer", nullptr, promise);
    QPointer<GstCallMedia> self(this);
    co_await qCoro(reply, &CallMediaReply::done);
    // The object may have been destroyed during the wait. A null Json is returned then, and no
    // member is touched.
    if (!self)
        co_return Json();
    const auto it = d->waiters.find(id);
    const QString sdp = it->second->sdp;
    const QString error = it->second->error;
    // The texts were copied out first, as erasing destroys the reply. It happens before the throw,
    // so a failed request leaves no waiter behind.
    d->waiters.erase(it);
    if (!error.isEmpty())
        throw CallMediaError(error);
    Json result = {{"sdp", sdp.toStdString()}, {"type", offer ? "offer" : "answer"}};
    d->state = offer ? Signaling::HaveLocalOffer : Signaling::Stable;
    // Later candidates are labelled with these ids in onIceCandidate().
    d->mids = core::mediaIdsOf(sdp);
    co_return result;
}

QCoro::Task<Json> GstCallMedia::createOffer()
{
    return describe(true);
}

QCoro::Task<Json> GstCallMedia::createAnswer()
{
    return describe(false);
}

QCoro::Task<> GstCallMedia::setRemoteDescription(Json description)
{
    if (!hasPeer())
        throw CallMediaError(u"Panggilan sudah berakhir."_s);
    const std::string sdpText = description.value("sdp", std::string());
    const bool offer = description.value("type", std::string()) == "offer";
    GstSDPMessage *sdp = nullptr;
    gst_sdp_message_new_from_text(sdpText.c_str(), &sdp);
    if (!sdp)
        throw CallMediaError(u"Deskripsi sesi tidak terbaca."_s);
    // The new description takes over sdp, so only the description is freed below. Any type other
    // than "offer" is treated as an answer.
    GstWebRTCSessionDescription *remote = gst_webrtc_session_description_new(
        offer ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    // The media engine runs its operations in the order they are asked for, so the answer that
    // follows is made against this description.
    g_signal_emit_by_name(d->webrtc, "set-remote-description", remote, nullptr);
    gst_webrtc_session_description_free(remote);
    // Set without waiting for the engine: the signal was given no promise, so no result comes back
    // here.
    d->state = offer ? Signaling::HaveRemoteOffer : Signaling::Stable;
    co_return;
}

void GstCallMedia::addIceCandidate(const Json &candidate)
{
    if (!hasPeer())
        return;
    const std::string text = candidate.value("candidate", std::string());
    const auto index = candidate.find("sdpMLineIndex");
    // The line index alone decides where a candidate belongs; a "sdpMid" in the message is not
    // read. An empty candidate text is ignored.
    if (text.empty() || index == candidate.end() || !index->is_number_integer())
        return;
    g_signal_emit_by_name(d->webrtc, "add-ice-candidate", guint(index->get<int>()), text.c_str());
}

CallMedia::Signaling GstCallMedia::signaling() const
{
    return d->released ? Signaling::Closed : d->state;
}

bool GstCallMedia::gatheringComplete() const
{
    // With no peer there is nothing left to gather, so a caller waiting for completion is not held
    // up by an ended call.
    if (!hasPeer())
        return true;
    GstWebRTCICEGatheringState state{};
    g_object_get(d->webrtc, "ice-gathering-state", &state, nullptr);
    return state == GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE;
}

Json GstCallMedia::localDescription() const
{
    if (!hasPeer())
        return Json();
    GstWebRTCSessionDescription *local = nullptr;
    // Reading the property gives a copy of the description, which has to be freed once its text is
    // taken.
    g_object_get(d->webrtc, "local-description", &local, nullptr);
    if (!local)
        return Json();
    Json result = {{"sdp", sdpText(local->sdp).toStdString()},
                   {"type", local->type == GST_WEBRTC_SDP_TYPE_OFFER ? "offer" : "answer"}};
    gst_webrtc_session_description_free(local);
    return result;
}

// Adds the camera to a running call; a second request changes nothing. The other side gets the
// picture only after another offer and answer.
QCoro::Task<> GstCallMedia::addCamera()
{
    if (!hasPeer())
        throw CallMediaError(u"Panggilan sudah berakhir."_s);
    if (d->video)
        co_return;
    QString error;
    if (!d->addCameraBranch(&error))
        throw CallMediaError(error);
    if (d->camera)
        gst_object_unref(d->camera);
    co_return;
}

void GstCallMedia::setMicEnabled(bool on)
{
    // Muting the volume element keeps the stream going as silence, so no new negotiation is
    // needed.
    if (d->mic && !d->released)
        g_object_set(d->mic, "mute", on ? FALSE : TRUE, nullptr);
}

void GstCallMedia::setCameraEnabled(bool on)
{
    if (!d->camera || d->released)
        return;
    // The flag is set before the preview is cleared, so a picture still on its way is dropped
    // rather than shown. The valve only discards the pictures: the camera itself keeps running.
    d->cameraOn = on;
    g_object_set(d->camera, "drop", on ? FALSE : TRUE, nullptr);
    if (!on && d->localRenderer)
        d->localRenderer->clear();
}

void GstCallMedia::setRenderers(CallVideoRenderer *local, CallVideoRenderer *remote)
{
    // Held as weak pointers and not owned. Pictures for a renderer that is null or already
    // destroyed are dropped.
    d->localRenderer = local;
    d->remoteRenderer = remote;
}

bool GstCallMedia::switchCamera()
{
    const QStringList cameras = core::CaptureDevices::instance().cameras();
    if (d->released || !d->cameraSource || !d->cameraRest || cameras.size() < 2)
        return false;
    // Goes round the list: with three cameras, index 2 leads to (2 + 1) % 3 = 0.
    const int next = (d->cameraIndex + 1) % int(cameras.size());
    QString error;
    // Created before the old camera is touched, so if it cannot be built the current one carries
    // on. Everything from the valve onwards stays linked to webrtcbin, so the switch needs no new
    // offer.
    GstElement *source = d->addCameraSource(cameras.at(next), &error);
    if (!source) {
        qCWarning(lcChat) << "call: the other camera cannot be opened:" << error;
        return false;
    }
    // Stopping the old camera joins its thread, so nothing flows while the new one is linked.
    GstElement *old = d->cameraSource;
    gst_element_set_state(old, GST_STATE_NULL);
    gst_element_unlink(old, d->cameraRest);
    gst_bin_remove(GST_BIN(d->pipeline), old);
    if (!gst_element_link(source, d->cameraRest)) {
        gst_bin_remove(GST_BIN(d->pipeline), source);
        d->cameraSource = nullptr;
        return false;
    }
    d->cameraSource = source;
    d->cameraIndex = next;
    if (d->playing)
        gst_element_sync_state_with_parent(source);
    return true;
}

// Ends the call for good; a second call returns at once, so the destructor can run it again.
void GstCallMedia::release()
{
    if (d->released)
        return;
    d->released = true;
    {
        // Waits for an onRemotePad() in progress, and after it callbacks find no target. The lock
        // is given up before the pipeline is stopped: a streaming thread waiting for it could not
        // finish, and the stop would wait for that thread in turn.
        const std::lock_guard lock(d->bridge->mutex);
        d->bridge->target = nullptr;
    }
    if (d->pipeline) {
        core::stopPipeline(d->pipeline, d->webrtc, d->handlers);
        d->mic = nullptr;
        d->camera = nullptr;
        d->cameraSource = nullptr;
        d->cameraRest = nullptr;
        d->mixer = nullptr;
        // The streaming threads went back to the shared pool; with no call left they are
        // ended now rather than after the pool's idle time.
        if (g_livePipelines.load() == 0)
            g_thread_pool_stop_unused_threads();
    }
    // Requests still waiting fail, on the next turn of the event loop.
    for (auto &[id, reply] : d->waiters) {
        // The error is set first and done() is queued, so the waiting coroutines resume after
        // release() has returned and not in the middle of it.
        reply->error = u"Panggilan sudah berakhir."_s;
        QMetaObject::invokeMethod(reply.get(), &CallMediaReply::done, Qt::QueuedConnection);
    }
}

qint64 GstCallMedia::receivedAudioBytes() const
{
    // Still readable after release(), since the counters belong to Impl and are not reset.
    return d->audioBytes.load();
}

qint64 GstCallMedia::receivedVideoBytes() const
{
    return d->videoBytes.load();
}

int GstCallMedia::livePipelines()
{
    return g_livePipelines.load();
}

} // namespace velto::chat

#include "moc_gst_call_media.cpp"
