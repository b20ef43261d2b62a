/*
 * Plays the calling side of a demo call with a GStreamer pipeline that sends a tone through
 * webrtcbin. Starting the pipeline makes webrtcbin ask for negotiation; the callbacks create an
 * offer and set it as the local description, which begins candidate gathering. Meanwhile a Qt
 * timer polls the gathering state and hands the finished offer to the caller of start(), so that
 * thread needs a running event loop. The user's answer and candidates then go back into the same
 * webrtcbin element.
 */
#include "tools/demo_backend/demo_call_peer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#define GST_USE_UNSTABLE_API
#include <gst/webrtc/webrtc.h>

#include <nlohmann/json.hpp>

#include <mutex>

using velto::core::Json;

namespace velto::demo {
namespace {

// The offer goes out with whatever was gathered by then, should gathering never finish.
constexpr qint64 kGatherWaitMs = 8000;

// Runs when the create-offer promise is settled, so the wait returns at once. An interrupted or
// expired promise leaves offer null and nothing is set.
void onCreated(GstPromise *promise, gpointer data)
{
    auto *webrtc = static_cast<GstElement *>(data);
    GstWebRTCSessionDescription *offer = nullptr;
    if (gst_promise_wait(promise) == GST_PROMISE_RESULT_REPLIED) {
        const GstStructure *reply = gst_promise_get_reply(promise);
        if (reply)
            gst_structure_get(reply, "offer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &offer, nullptr);
    }
    // gst_structure_get made a copy of the offer, so it outlives the reply that goes with the
    // promise.
    gst_promise_unref(promise);
    if (!offer)
        return;
    // Setting the local description is what starts gathering; without it the timer in start()
    // would never find an offer to send.
    g_signal_emit_by_name(webrtc, "set-local-description", offer, nullptr);
    gst_webrtc_session_description_free(offer);
}

void onNegotiationNeeded(GstElement *webrtc, gpointer)
{
    GstPromise *promise = gst_promise_new_with_change_func(onCreated, webrtc, nullptr);
    g_signal_emit_by_name(webrtc, "create-offer", nullptr, promise);
}

// What the user says is received and dropped: the demo has nobody to play it to.
void onPadAdded(GstElement *webrtc, GstPad *pad, gpointer data)
{
    // Sink pads take the tone being sent; only source pads carry received media.
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    auto *pipeline = static_cast<GstElement *>(data);
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return;
    // Without sync the buffers are dropped as they arrive, and without async the running pipeline
    // does not wait for a first buffer on this sink.
    g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
    gst_bin_add(GST_BIN(pipeline), sink);
    // An element added to a running pipeline does not follow its state by itself and would accept
    // no data.
    gst_element_sync_state_with_parent(sink);
    GstPad *sinkPad = gst_element_get_static_pad(sink, "sink");
    if (gst_pad_link(pad, sinkPad) != GST_PAD_LINK_OK)
        g_warning("demo call: the other side's media cannot be received");
    gst_object_unref(sinkPad);
    Q_UNUSED(webrtc);
}

} // namespace

struct DemoCallPeer::Impl
{
    GstElement *pipeline = nullptr;
    // A reference of its own, released before the pipeline's.
    GstElement *webrtc = nullptr;
    // Ties the timer's connection to this object's life.
    QObject context;
    QTimer gather;
    QElapsedTimer since;
    // Set only once an answer has parsed, so an unreadable one does not use up the single chance.
    bool answered = false;
};

DemoCallPeer::DemoCallPeer() : d(std::make_unique<Impl>()) {}

// The timer stops first so that no tick reaches the elements, and the pipeline goes to NULL before
// its last reference is dropped, as GStreamer requires.
DemoCallPeer::~DemoCallPeer()
{
    d->gather.stop();
    if (d->pipeline) {
        gst_element_set_state(d->pipeline, GST_STATE_NULL);
        if (d->webrtc)
            gst_object_unref(d->webrtc);
        gst_object_unref(d->pipeline);
    }
}

bool DemoCallPeer::start(std::function<void(const Json &offer)> onOffer)
{
    // The media library is loaded only when a call is placed, not at the demo's start.
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
    GError *error = nullptr;
    // The name "peer" serves twice: the closing "peer." links the audio branch to webrtcbin, and
    // the lookup below finds the element by it. The payload type must be the same in rtpopuspay
    // and in the caps.
    d->pipeline = gst_parse_launch(
        "webrtcbin name=peer bundle-policy=max-bundle "
        "audiotestsrc is-live=true wave=sine freq=440 volume=0.2 ! audioconvert ! audioresample "
        "! opusenc ! rtpopuspay pt=111 "
        "! application/x-rtp,media=audio,encoding-name=OPUS,payload=111 ! peer.",
        &error);
    // gst_parse_launch can return a pipeline and an error together; both cases count as failure,
    // and the pointer is cleared so the destructor does not release it again.
    if (!d->pipeline || error) {
        g_warning("demo call: no media engine: %s", error ? error->message : "unknown");
        if (error)
            g_error_free(error);
        if (d->pipeline) {
            gst_object_unref(d->pipeline);
            d->pipeline = nullptr;
        }
        return false;
    }
    d->webrtc = gst_bin_get_by_name(GST_BIN(d->pipeline), "peer");
    // Connected before the pipeline plays, because the negotiation signal comes as it starts and
    // would otherwise be missed.
    g_signal_connect(d->webrtc, "on-negotiation-needed", G_CALLBACK(onNegotiationNeeded), nullptr);
    g_signal_connect(d->webrtc, "pad-added", G_CALLBACK(onPadAdded), d->pipeline);
    if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        g_warning("demo call: the media does not start");
        return false;
    }
    // The offer carries its candidates, so it waits for the gathering to finish.
    d->since.start();
    d->gather.setInterval(100);
    QObject::connect(&d->gather, &QTimer::timeout, &d->context, [this, onOffer] {
        GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
        g_object_get(d->webrtc, "ice-gathering-state", &state, nullptr);
        // At 3000 ms an unfinished gathering waits for the next tick; from 8000 ms on the offer
        // goes out as it is.
        if (state != GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE && d->since.elapsed() < kGatherWaitMs)
            return;
        GstWebRTCSessionDescription *local = nullptr;
        g_object_get(d->webrtc, "local-description", &local, nullptr);
        // No local description yet: the timer keeps running and tries again 100 ms later.
        if (!local)
            return;
        gchar *text = gst_sdp_message_as_text(local->sdp);
        const Json offer = {{"sdp", text}, {"type", "offer"}};
        g_free(text);
        gst_webrtc_session_description_free(local);
        // Stopped before the callback, so that an event loop run inside it cannot send the offer
        // twice.
        d->gather.stop();
        onOffer(offer);
    });
    d->gather.start();
    return true;
}

void DemoCallPeer::setAnswer(const Json &description)
{
    if (!d->webrtc || d->answered || !description.is_object() ||
        !description.value("sdp", Json()).is_string())
        return;
    GstSDPMessage *sdp = nullptr;
    const std::string text = description["sdp"].get<std::string>();
    if (gst_sdp_message_new_from_text(text.c_str(), &sdp) != GST_SDP_OK)
        return;
    d->answered = true;
    // The description takes over sdp, so freeing the description frees both.
    GstWebRTCSessionDescription *answer =
        gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    g_signal_emit_by_name(d->webrtc, "set-remote-description", answer, nullptr);
    gst_webrtc_session_description_free(answer);
}

void DemoCallPeer::addCandidate(const Json &candidate)
{
    if (!d->webrtc || !candidate.is_object())
        return;
    // webrtcbin addresses a candidate by its media line index, so sdpMid is not read. An empty
    // candidate string only marks the end of the list and is skipped.
    const Json line = candidate.value("candidate", Json());
    const Json index = candidate.value("sdpMLineIndex", Json());
    if (!line.is_string() || line.get<std::string>().empty() || !index.is_number_unsigned())
        return;
    g_signal_emit_by_name(d->webrtc, "add-ice-candidate", index.get<guint>(),
                          line.get<std::string>().c_str());
}

} // namespace velto::demo
