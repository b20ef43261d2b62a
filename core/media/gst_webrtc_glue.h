#pragma once

// What a Qt object that owns a webrtcbin needs between the element's threads and its own: the
// bridge that carries reports across, the peer connection's state, the local ICE candidates, and
// a created description made the local one. It pulls in the GStreamer headers, so only the media
// sources include it, never a header of theirs.

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/media/gst_init.h"

#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#ifndef GST_USE_UNSTABLE_API
#define GST_USE_UNSTABLE_API
#endif
#include <gst/webrtc/webrtc.h>
#include <nice/agent.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

// Stops and frees a pipeline and the webrtcbin in it. Stopping joins the streaming threads, so
// the element's handlers are disconnected only when nothing can call them any more.
inline void stopPipeline(GstElement *&pipeline, GstElement *&webrtc, std::vector<gulong> &handlers)
{
    gst_element_set_state(pipeline, GST_STATE_NULL);
    for (const gulong handler : handlers)
        g_signal_handler_disconnect(webrtc, handler);
    handlers.clear();
    gst_object_unref(pipeline);
    pipeline = nullptr;
    webrtc = nullptr;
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

// The media id of each media section of a description, in order; empty where one has none.
inline QStringList mediaIdsOf(const QString &sdp)
{
    QStringList mids;
    for (const QString &section : sdp.split(QStringLiteral("m=")).mid(1)) {
        const qsizetype at = section.indexOf(QStringLiteral("a=mid:"));
        mids.push_back(at < 0 ? QString() : section.mid(at + 6).section(u'\n', 0, 0).trimmed());
    }
    return mids;
}

// One address of an ICE server as the element takes it: STUN as its one server, TURN added
// with the user name and the credential written into the address. Other schemes are left out.
inline void addIceServer(GstElement *webrtc, const QString &url, const QString &username,
                         const QString &credential)
{
    if (url.startsWith(QStringLiteral("stun:"))) {
        const QString stun = QStringLiteral("stun://") + url.mid(5);
        g_object_set(webrtc, "stun-server", stun.toUtf8().constData(), nullptr);
    } else if (url.startsWith(QStringLiteral("turn:")) ||
               url.startsWith(QStringLiteral("turns:"))) {
        const qsizetype colon = url.indexOf(u':');
        const QString turn = url.left(colon) + QStringLiteral("://") +
                             QString::fromUtf8(QUrl::toPercentEncoding(username)) + u':' +
                             QString::fromUtf8(QUrl::toPercentEncoding(credential)) + u'@' +
                             url.mid(colon + 1);
        gboolean added = FALSE;
        g_signal_emit_by_name(webrtc, "add-turn-server", turn.toUtf8().constData(), &added);
    }
}

// Gathers candidates on 127.0.0.1 only, over UDP, without router discovery: the ICE library
// leaves loopback out otherwise, and nothing then leaves the machine.
inline void gatherOnLoopbackOnly(GstElement *webrtc)
{
    GstWebRTCICE *ice = nullptr;
    g_object_get(webrtc, "ice-agent", &ice, nullptr);
    if (!ice)
        return;
    NiceAgent *agent = nullptr;
    g_object_get(ice, "agent", &agent, nullptr);
    if (agent) {
        // With an address given, the agent gathers on it alone.
        NiceAddress address;
        nice_address_init(&address);
        nice_address_set_from_string(&address, "127.0.0.1");
        nice_agent_add_local_address(agent, &address);
        g_object_set(agent, "upnp", FALSE, nullptr);
        g_object_unref(agent);
    }
    g_object_set(ice, "ice-tcp", FALSE, nullptr);
    gst_object_unref(ice);
}

} // namespace velto::core
