#pragma once

// What a Qt object that owns a webrtcbin needs between the element's threads and its own: the
// bridge that carries reports across, the peer connection's state, the local ICE candidates, and
// a created description made the local one. It pulls in the GStreamer headers, so only the media
// sources include it, never a header of theirs.

#include <QMetaObject>
#include <QString>

#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#ifndef GST_USE_UNSTABLE_API
#define GST_USE_UNSTABLE_API
#endif
#include <gst/webrtc/webrtc.h>

#include <memory>
#include <mutex>
#include <utility>

namespace velto::core {

// Carries what the streaming threads report to the object on its own thread. The object clears
// target before it goes, so a late report finds nobody and is dropped.
template <typename Target>
struct GstBridge
{
    std::mutex mutex;
    Target *target = nullptr;

    template <typename F>
    void post(F &&f)
    {
        const std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(target, std::forward<F>(f), Qt::QueuedConnection);
    }
};

template <typename Target>
using GstBridgePtr = std::shared_ptr<GstBridge<Target>>;

// The destroy notify of a signal connection whose data is a heap copy of the bridge's pointer.
template <typename Target>
void freeGstBridge(gpointer data, GClosure *)
{
    delete static_cast<GstBridgePtr<Target> *>(data);
}

template <typename Target>
gulong connectBridged(gpointer object, const char *signal, GCallback callback,
                      const GstBridgePtr<Target> &bridge)
{
    return g_signal_connect_data(object, signal, callback, new GstBridgePtr<Target>(bridge),
                                 freeGstBridge<Target>, GConnectFlags(0));
}

// The peer connection's state in the owner's own enum, which names the same six states.
template <typename State>
State peerConnectionState(GstElement *webrtc)
{
    GstWebRTCPeerConnectionState state{};
    g_object_get(webrtc, "connection-state", &state, nullptr);
    switch (state) {
    case GST_WEBRTC_PEER_CONNECTION_STATE_NEW:
        return State::New;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTING:
        return State::Connecting;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED:
        return State::Connected;
    case GST_WEBRTC_PEER_CONNECTION_STATE_DISCONNECTED:
        return State::Disconnected;
    case GST_WEBRTC_PEER_CONNECTION_STATE_FAILED:
        return State::Failed;
    case GST_WEBRTC_PEER_CONNECTION_STATE_CLOSED:
        return State::Closed;
    }
    return State::New;
}

// A "notify::connection-state" handler (connected with connectBridged): the new state reaches
// handle(target, state) on the target's thread.
template <typename Target, typename State, void (*handle)(Target *, State)>
void onBridgedConnectionState(GstElement *webrtc, GParamSpec *, gpointer data)
{
    const GstBridgePtr<Target> &bridge = *static_cast<GstBridgePtr<Target> *>(data);
    const State state = peerConnectionState<State>(webrtc);
    bridge->post([bridge, state] {
        if (Target *target = bridge->target)
            handle(target, state);
    });
}

// An "on-ice-candidate" handler (connected with connectBridged): the m-line and the candidate
// line reach handle(target, mline, candidate) on the target's thread.
template <typename Target, void (*handle)(Target *, int, const QString &)>
void onBridgedIceCandidate(GstElement *, guint mline, gchar *candidate, gpointer data)
{
    const GstBridgePtr<Target> &bridge = *static_cast<GstBridgePtr<Target> *>(data);
    const QString text = QString::fromUtf8(candidate);
    bridge->post([bridge, mline, text] {
        if (Target *target = bridge->target)
            handle(target, int(mline), text);
    });
}

inline QString sdpText(const GstSDPMessage *sdp)
{
    gchar *text = gst_sdp_message_as_text(sdp);
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

// Waits for a create-offer or create-answer reply, lets edit change the description, sets it as
// the local one and returns its text; empty when none was made. Takes the promise.
template <typename Edit>
QString takeLocalDescription(GstPromise *promise, GstElement *webrtc, bool offer, Edit &&edit)
{
    QString result;
    if (gst_promise_wait(promise) == GST_PROMISE_RESULT_REPLIED) {
        const GstStructure *reply = gst_promise_get_reply(promise);
        GstWebRTCSessionDescription *description = nullptr;
        gst_structure_get(reply, offer ? "offer" : "answer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION,
                          &description, nullptr);
        if (description) {
            edit(description->sdp);
            g_signal_emit_by_name(webrtc, "set-local-description", description, nullptr);
            result = sdpText(description->sdp);
            gst_webrtc_session_description_free(description);
        }
    }
    gst_promise_unref(promise);
    return result;
}

} // namespace velto::core
