/*
 * Plays one room session over a local WebSocket and two GstPeer connections, one for each media
 * direction. A new socket gets the join answer first, then both peers are started and the sending
 * one makes its offer. From then on onRequest feeds the client's descriptions and candidates to
 * the matching peer, while the signals connected in wire carry the peers' own back through
 * sendSignal. What the client does is kept in the public members for tests to read. The handlers
 * run from Qt signals, so a test has to let the event loop run before it looks.
 */
#include "tests/features/meet/sfu/standin_sfu.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu::test {

namespace {

// Sound that arrives goes to GStreamer's fakesink, which discards it, so no audio device is
// needed; sync=false does so without waiting for the clock.
GstPeer::Options peerOptions()
{
    GstPeer::Options options;
    options.audioSink = u"fakesink sync=false"_s;
    options.loopbackIce = true;
    return options;
}

} // namespace

StandInSfu::StandInSfu(bool guestMicrophone)
    : m_guestMicrophone(guestMicrophone), m_server(u"standin"_s, QWebSocketServer::NonSecureMode)
{
    // Port 0 lets the system pick a free port, so several instances can run side by side; url()
    // reads back the one chosen.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QWebSocketServer::newConnection, this, &StandInSfu::onConnection);
}

StandInSfu::~StandInSfu()
{
    // Both peers end in the destructor body, while the members their signal handlers write to
    // still exist.
    m_toClient.reset();
    m_fromClient.reset();
}

QUrl StandInSfu::url() const
{
    return QUrl(u"ws://127.0.0.1:"_s + QString::number(m_server.serverPort()));
}

void StandInSfu::sendSignal(const livekit::SignalResponse &response)
{
    // With no client the message is dropped and the caller is not told. A peer that outlives its
    // socket after dropConnection may still emit candidates, and they end here.
    if (!m_client)
        return;
    std::string bytes;
    response.SerializeToString(&bytes);
    m_client->sendBinaryMessage(QByteArray::fromStdString(bytes));
}

// Returns false before the first connection and after dropNetwork, when there is no peer to send
// on; otherwise the result is the peer's own. The identity goes into both the packet and its user
// part.
bool StandInSfu::sendData(const QByteArray &payload, const QString &identity)
{
    if (!m_toClient)
        return false;
    livekit::DataPacket packet;
    packet.set_kind(livekit::DataPacket::RELIABLE);
    packet.set_participant_identity(identity.toStdString());
    packet.mutable_user()->set_payload(payload.toStdString());
    packet.mutable_user()->set_participant_identity(identity.toStdString());
    std::string bytes;
    packet.SerializeToString(&bytes);
    return m_toClient->sendData(u"_reliable"_s, QByteArray::fromStdString(bytes));
}

// Ends only the signalling socket: both peers stay until the next accepted connection replaces
// them. The disconnected handler set up in onConnection clears m_client.
void StandInSfu::dropConnection()
{
    if (m_client)
        m_client->abort();
}

void StandInSfu::dropNetwork()
{
    // m_client is emptied before the abort, so the disconnected handler finds no match and only
    // frees the socket, and anything the peers emit while they are torn down is dropped by
    // sendSignal.
    if (QWebSocket *socket = std::exchange(m_client, nullptr))
        socket->abort();
    m_toClient.reset();
    m_fromClient.reset();
}

// The target is named from the client's side: PUBLISHER is the connection it sends on, which ends
// in m_fromClient here, and SUBSCRIBER the one it receives on, from m_toClient. With it the client
// can hand a candidate to the right end.
void StandInSfu::wire(GstPeer *peer, livekit::SignalTarget target)
{
    QObject::connect(peer, &GstPeer::localCandidate, this,
                     [this, target](int mline, const QString &mid, const QString &candidate) {
                         livekit::SignalResponse response;
                         auto *trickle = response.mutable_trickle();
                         trickle->set_candidateinit(
                             QJsonDocument(QJsonObject{{u"candidate"_s, candidate},
                                                       {u"sdpMid"_s, mid},
                                                       {u"sdpMLineIndex"_s, mline}})
                                 .toJson(QJsonDocument::Compact)
                                 .toStdString());
                         trickle->set_target(target);
                         sendSignal(response);
                     });
    // Serves both peers: m_toClient makes offers and m_fromClient makes answers, so the flag alone
    // picks the message field.
    QObject::connect(peer, &GstPeer::described, this, [this](bool offer, const QString &sdp) {
        livekit::SignalResponse response;
        auto *description = offer ? response.mutable_offer() : response.mutable_answer();
        description->set_type(offer ? "offer" : "answer");
        description->set_sdp(sdp.toStdString());
        sendSignal(response);
    });
}

void StandInSfu::onConnection()
{
    QWebSocket *socket = m_server.nextPendingConnection();
    // A second socket is turned away before its header is recorded or a peer is touched, so the
    // running session goes on undisturbed.
    if (m_client) {
        socket->close();
        socket->deleteLater();
        return;
    }
    m_client = socket;
    const QByteArray authorization = socket->request().rawHeader("Authorization");
    authorizations.push_back(authorization);
    // Seven characters are cut off, so "Bearer budi" joins as "budi"; without the header the
    // identity is empty.
    const QString identity = QString::fromUtf8(authorization.mid(7)); // "Bearer <identity>"
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, &StandInSfu::onRequest);
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        // A newer socket may hold m_client by the time this runs, so it is cleared only if it is
        // still this one.
        if (m_client == socket)
            m_client = nullptr;
        socket->deleteLater();
    });

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    livekit::SignalResponse response;
    auto *join = response.mutable_join();
    join->mutable_room()->set_sid("RM_standin");
    join->mutable_room()->set_name("rapat");
    auto *me = join->mutable_participant();
    me->set_sid("PA_me");
    me->set_identity(identity.toStdString());
    me->set_name("Dewi");
    me->set_metadata(R"({"role":"host"})");
    me->set_state(livekit::ParticipantInfo::JOINED);
    me->set_joined_at(now);
    auto *other = join->add_other_participants();
    other->set_sid("PA_tamu");
    other->set_identity("tamu");
    other->set_name("Tamu");
    other->set_state(livekit::ParticipantInfo::ACTIVE);
    other->set_joined_at(now - 60);
    auto *camera = other->add_tracks();
    // The two sids return in the stream and track names given to addSendBranch below, and the size
    // is the one in its caps, so change them together.
    camera->set_sid("TR_tamu_cam");
    camera->set_type(livekit::VIDEO);
    camera->set_source(livekit::CAMERA);
    camera->set_width(320);
    camera->set_height(240);
    if (m_guestMicrophone) {
        auto *mic = other->add_tracks();
        mic->set_sid("TR_tamu_mic");
        mic->set_type(livekit::AUDIO);
        mic->set_source(livekit::MICROPHONE);
    }
    join->set_subscriber_primary(true);
    join->set_ping_interval(5);
    join->set_ping_timeout(15);
    // The join goes out before the new peers are started, so none of their offers or candidates
    // can reach the client ahead of it.
    sendSignal(response);

    QString error;
    // This peer makes no offer of its own; it waits for the client's, which onRequest answers. The
    // assignment also destroys a peer left from an earlier connection.
    m_fromClient = std::make_unique<GstPeer>(u"standin-from"_s, peerOptions());
    wire(m_fromClient.get(), livekit::PUBLISHER);
    QObject::connect(m_fromClient.get(), &GstPeer::dataReceived, this,
                     [this](const QString &, const QByteArray &bytes) {
                         livekit::DataPacket packet;
                         if (packet.ParseFromArray(bytes.constData(), int(bytes.size())))
                             packets.push_back(packet);
                     });
    QObject::connect(m_fromClient.get(), &GstPeer::videoFrame, this,
                     [this](const QString &, const QVideoFrame &) { ++framesFromClient; });
    m_fromClient->start({}, &error);

    // The other participant's camera, offered on the client's subscribing connection.
    m_toClient = std::make_unique<GstPeer>(u"standin-to"_s, peerOptions());
    wire(m_toClient.get(), livekit::SUBSCRIBER);
    m_toClient->start({}, &error);
    m_toClient->addSendBranch(
        u"camera"_s,
        u"videotestsrc is-live=true pattern=ball ! video/x-raw,width=320,height=240,framerate=15/1"
        " ! vp8enc deadline=1 cpu-used=8 ! rtpvp8pay pt=96"
        " ! capsfilter caps=\"application/x-rtp,media=video,encoding-name=VP8,payload=96\""_s,
        u"PA_tamu|TR_tamu_cam"_s, u"TR_tamu_cam"_s, &error);
    if (m_guestMicrophone)
        m_toClient->addSendBranch(
            u"mic"_s,
            u"audiotestsrc is-live=true wave=sine ! audioconvert ! audioresample ! opusenc"
            " ! rtpopuspay pt=111"
            " ! capsfilter caps=\"application/x-rtp,media=audio,encoding-name=OPUS,payload=111\""_s,
            u"PA_tamu|TR_tamu_mic"_s, u"TR_tamu_mic"_s, &error);
    // The label is the one sendData uses. The channel and the branches are added before
    // createOffer so that the first offer already describes them.
    m_toClient->createDataChannel(u"_reliable"_s, true);
    m_toClient->createOffer();
}

void StandInSfu::onRequest(const QByteArray &bytes)
{
    livekit::SignalRequest request;
    if (!request.ParseFromArray(bytes.constData(), int(bytes.size())))
        return;
    switch (request.message_case()) {
    case livekit::SignalRequest::kOffer:
        publisherOffers.push_back(QString::fromStdString(request.offer().sdp()));
        if (m_fromClient) {
            // The client's offer has to be in place first, because an answer is made against the
            // remote description.
            m_fromClient->setRemoteDescription(true, QString::fromStdString(request.offer().sdp()));
            m_fromClient->createAnswer();
        }
        break;
    case livekit::SignalRequest::kAnswer:
        if (m_toClient)
            m_toClient->setRemoteDescription(false, QString::fromStdString(request.answer().sdp()));
        break;
    case livekit::SignalRequest::kTrickle: {
        // Targets other than SUBSCRIBER go to m_fromClient. After dropNetwork both pointers are
        // null and the candidate is ignored.
        GstPeer *peer = request.trickle().target() == livekit::SUBSCRIBER ? m_toClient.get()
                                                                          : m_fromClient.get();
        // Text that is not valid JSON gives an empty object, and a missing sdpMLineIndex reads as
        // 0.
        const QJsonObject init =
            QJsonDocument::fromJson(QByteArray::fromStdString(request.trickle().candidateinit()))
                .object();
        if (peer)
            peer->addIceCandidate(init.value(u"sdpMLineIndex"_s).toInt(),
                                  init.value(u"candidate"_s).toString());
        break;
    }
    case livekit::SignalRequest::kAddTrack: {
        addedTracks.push_back(request.add_track());
        livekit::SignalResponse response;
        auto *published = response.mutable_track_published();
        // The cid is the client's own id for the track; echoing it lets the client match this
        // reply to its request. A cid of "mic1" gets the sid "TR_pub_mic1".
        published->set_cid(request.add_track().cid());
        published->mutable_track()->set_sid("TR_pub_" + request.add_track().cid());
        published->mutable_track()->set_type(request.add_track().type());
        published->mutable_track()->set_source(request.add_track().source());
        sendSignal(response);
        break;
    }
    case livekit::SignalRequest::kMute:
        mutes.push_back(request.mute());
        break;
    case livekit::SignalRequest::kSubscription:
        // Both subscribing and unsubscribing are recorded, but unsubscribing changes nothing in
        // what is sent.
        subscriptions.push_back(request.subscription());
        // A track asked for again is offered again, on the section it had.
        if (request.subscription().subscribe() && m_toClient)
            m_toClient->createOffer();
        break;
    case livekit::SignalRequest::kLeave:
        // Only noted: the socket and the peers stay up until the client closes or a test drops
        // them.
        leaveReceived = true;
        break;
    default:
        break;
    }
}

} // namespace velto::meet::sfu::test

#include "moc_standin_sfu.cpp"
