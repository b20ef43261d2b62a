#include "features/meet/sfu/lk_engine.h"

#include "features/meet/sfu/gst_peer.h"

#include "livekit_sfu.pb.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QVideoSink>
#include <QWebSocket>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu {

using core::SfuConnectionQuality;
using core::SfuDisconnectReason;
using core::SfuTrackSource;
using Kind = EngineEvent::Kind;

namespace {

constexpr int kConnectTimeoutMs = 20'000;
constexpr int kProtocolVersion = 13;
const QString kReliable = u"_reliable"_s;
const QString kLossy = u"_lossy"_s;

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

SfuTrackSource sourceOf(livekit::TrackSource source, livekit::TrackType type)
{
    switch (source) {
    case livekit::CAMERA:
        return SfuTrackSource::Camera;
    case livekit::MICROPHONE:
        return SfuTrackSource::Microphone;
    case livekit::SCREEN_SHARE:
        return SfuTrackSource::ScreenShare;
    case livekit::SCREEN_SHARE_AUDIO:
        return SfuTrackSource::ScreenShareAudio;
    default:
        // An older publisher leaves the source out: its kind still tells camera from microphone.
        return type == livekit::VIDEO   ? SfuTrackSource::Camera
               : type == livekit::AUDIO ? SfuTrackSource::Microphone
                                        : SfuTrackSource::Unknown;
    }
}

SfuConnectionQuality qualityOf(livekit::ConnectionQuality quality)
{
    switch (quality) {
    case livekit::POOR:
        return SfuConnectionQuality::Poor;
    case livekit::GOOD:
        return SfuConnectionQuality::Good;
    case livekit::EXCELLENT:
        return SfuConnectionQuality::Excellent;
    case livekit::LOST:
        return SfuConnectionQuality::Lost;
    default:
        return SfuConnectionQuality::Unknown;
    }
}

SfuDisconnectReason reasonOf(livekit::DisconnectReason reason)
{
    switch (reason) {
    case livekit::CLIENT_INITIATED:
        return SfuDisconnectReason::ClientInitiated;
    case livekit::DUPLICATE_IDENTITY:
        return SfuDisconnectReason::DuplicateIdentity;
    case livekit::SERVER_SHUTDOWN:
        return SfuDisconnectReason::ServerShutdown;
    case livekit::PARTICIPANT_REMOVED:
        return SfuDisconnectReason::ParticipantRemoved;
    case livekit::ROOM_DELETED:
    case livekit::ROOM_CLOSED:
        return SfuDisconnectReason::RoomDeleted;
    case livekit::STATE_MISMATCH:
        return SfuDisconnectReason::StateMismatch;
    case livekit::JOIN_FAILURE:
        return SfuDisconnectReason::JoinFailure;
    case livekit::SIGNAL_CLOSE:
        return SfuDisconnectReason::SignalClosed;
    case livekit::CONNECTION_TIMEOUT:
        return SfuDisconnectReason::ConnectionTimeout;
    case livekit::MEDIA_FAILURE:
        return SfuDisconnectReason::MediaFailure;
    default:
        return SfuDisconnectReason::Unknown;
    }
}

struct Track
{
    QString sid;
    SfuTrackSource source = SfuTrackSource::Unknown;
    bool muted = false;
    bool subscribed = false;
};

struct Participant
{
    QString sid;
    QString identity;
    QString name;
    QString metadata;
    QMap<QString, QString> attributes;
    bool speaking = false;
    float level = 0;
    SfuConnectionQuality quality = SfuConnectionQuality::Unknown;
    QDateTime joinedAt;
    QList<Track> tracks;

    core::SfuParticipant view(bool local) const
    {
        core::SfuParticipant p;
        p.sid = sid;
        p.identity = identity;
        p.name = name;
        p.metadata = metadata;
        p.attributes = attributes;
        p.isLocal = local;
        p.speaking = speaking;
        p.audioLevel = level;
        p.quality = quality;
        p.joinedAt = joinedAt;
        for (const Track &t : tracks)
            p.tracks.push_back({t.sid, t.source, t.muted, local || t.subscribed});
        return p;
    }
};

// One of the user's own tracks: its send branch, its client id until the server names it.
struct LocalTrack
{
    QString cid;
    QString sid;
    SfuTrackSource source = SfuTrackSource::Unknown;
    bool enabled = false;
    bool failed = false; // its device stopped; switching it on again starts a new track
};

QDateTime joinTime(const livekit::ParticipantInfo &info)
{
    if (info.joined_at_ms() > 0)
        return QDateTime::fromMSecsSinceEpoch(info.joined_at_ms(), Qt::UTC);
    if (info.joined_at() > 0)
        return QDateTime::fromSecsSinceEpoch(info.joined_at(), Qt::UTC);
    return {};
}

// The track id that a media section announces, by its media id.
QHash<QString, QString> trackIdsByMid(const QString &sdp)
{
    QHash<QString, QString> result;
    QString mid;
    QString track;
    const auto flush = [&] {
        if (!mid.isEmpty() && !track.isEmpty())
            result.insert(mid, track);
        mid.clear();
        track.clear();
    };
    for (const QString &raw : sdp.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u"m="_s))
            flush();
        else if (line.startsWith(u"a=mid:"_s))
            mid = line.mid(6);
        else if (line.startsWith(u"a=msid:"_s))
            track = line.mid(7).section(u' ', 1, 1);
        else if (track.isEmpty() && line.startsWith(u"a=ssrc:"_s) && line.contains(u" msid:"_s))
            track = line.section(u" msid:"_s, 1).section(u' ', 1, 1);
    }
    flush();
    return result;
}

} // namespace

struct LkEngine::Impl
{
    LkEngine *q = nullptr;
    core::SfuRoomOptions options;
    EngineConfig config;
    EngineListener *listener = nullptr;

    QWebSocket *socket = nullptr;
    GstPeer *publisher = nullptr;
    GstPeer *subscriber = nullptr;
    QTimer pingTimer;
    QTimer connectTimer;
    enum class Phase { Idle, Connecting, Connected, Closed } phase = Phase::Idle;
    bool joined = false;
    bool publisherBusy = false;  // an offer is out
    bool publisherAgain = false; // tracks were added while it was out
    bool reconnectingShown = false;

    QString roomMetadata;
    QString echoProbe;
    Participant local;
    QList<Participant> remotes;              // in the order they were learned of
    QHash<QString, QString> trackByMid;      // subscriber media id -> track sid
    QHash<QString, QString> pendingMidTrack; // from the last offer
    QHash<SfuTrackSource, LocalTrack> own;
    int nextCid = 1;

    struct Attached
    {
        QPointer<QVideoSink> sink;
        QString identity;
        SfuTrackSource source;
    };
    QList<Attached> sinks;
    QHash<QString, QVideoFrame> lastFrame; // "identity/source" -> last frame

    void emitEvent(EngineEvent event)
    {
        if (listener)
            listener->engineEvent(event);
    }
    void emitSimple(Kind kind, const QString &identity = {}, const QString &sid = {})
    {
        EngineEvent e;
        e.kind = kind;
        e.identity = identity;
        e.sid = sid;
        emitEvent(e);
    }

    void send(const livekit::SignalRequest &request)
    {
        if (!socket)
            return;
        std::string bytes;
        request.SerializeToString(&bytes);
        socket->sendBinaryMessage(QByteArray::fromStdString(bytes));
    }

    Participant *remoteBySid(const QString &sid)
    {
        for (Participant &p : remotes)
            if (p.sid == sid)
                return &p;
        return nullptr;
    }
    Participant *remoteByIdentity(const QString &identity)
    {
        for (Participant &p : remotes)
            if (p.identity == identity)
                return &p;
        return nullptr;
    }
    Participant *anyBySid(const QString &sid)
    {
        if (sid == local.sid)
            return &local;
        return remoteBySid(sid);
    }

    static Participant fromInfo(const livekit::ParticipantInfo &info)
    {
        Participant p;
        p.sid = text(info.sid());
        p.identity = text(info.identity());
        p.name = text(info.name());
        p.metadata = text(info.metadata());
        for (const auto &[key, value] : info.attributes())
            p.attributes.insert(text(key), text(value));
        p.joinedAt = joinTime(info);
        for (const auto &t : info.tracks())
            p.tracks.push_back({text(t.sid()), sourceOf(t.source(), t.type()), t.muted(), false});
        return p;
    }

    // --- connection ---------------------------------------------------------------------------

    void fail(const QString &message)
    {
        const bool wasConnecting = phase == Phase::Connecting;
        close();
        if (wasConnecting) {
            EngineEvent e;
            e.kind = Kind::ConnectFailed;
            e.message = message;
            emitEvent(e);
        }
    }

    void end(SfuDisconnectReason reason)
    {
        if (phase == Phase::Connecting) {
            fail(u"Tidak dapat terhubung ke ruang meeting."_s);
            return;
        }
        const bool wasConnected = phase == Phase::Connected;
        close();
        if (wasConnected) {
            EngineEvent e;
            e.kind = Kind::Disconnected;
            e.reason = reason;
            emitEvent(e);
        }
    }

    void close()
    {
        phase = Phase::Closed;
        pingTimer.stop();
        connectTimer.stop();
        if (socket) {
            QObject::disconnect(socket, nullptr, q, nullptr);
            socket->close();
            socket->deleteLater();
            socket = nullptr;
        }
        delete publisher;
        publisher = nullptr;
        delete subscriber;
        subscriber = nullptr;
        own.clear();
        for (Participant &p : remotes)
            for (Track &t : p.tracks)
                t.subscribed = false;
    }

    void onJoin(const livekit::JoinResponse &join)
    {
        joined = true;
        roomMetadata = text(join.room().metadata());
        local = fromInfo(join.participant());
        local.tracks.clear();
        remotes.clear();
        for (const auto &info : join.other_participants())
            remotes.push_back(fromInfo(info));
        QList<GstPeer::IceServer> servers;
        for (const auto &s : join.ice_servers()) {
            GstPeer::IceServer server;
            for (const auto &u : s.urls())
                server.urls.push_back(text(u));
            server.username = text(s.username());
            server.credential = text(s.credential());
            servers.push_back(server);
        }
        const int interval = join.ping_interval() > 0 ? join.ping_interval() : 5;
        pingTimer.start(interval * 1000);

        GstPeer::Options peerOptions;
        peerOptions.audioSink = config.audioSink;
        peerOptions.loopbackIce = config.loopbackIce;
        // The probe is named uniquely in the process: the canceller finds it by name.
        static int probes = 0;
        echoProbe = u"lkecho"_s + QString::number(++probes);
        GstPeer::Options receiving = peerOptions;
        receiving.echoProbe = echoProbe;
        subscriber = new GstPeer(u"lk-subscriber"_s, receiving, q);
        publisher = new GstPeer(u"lk-publisher"_s, peerOptions, q);
        wirePeer(subscriber, livekit::SUBSCRIBER);
        wirePeer(publisher, livekit::PUBLISHER);
        QString error;
        if (!subscriber->start(servers, &error) || !publisher->start(servers, &error)) {
            fail(error);
            return;
        }
        publisher->createDataChannel(kReliable, true);
        publisher->createDataChannel(kLossy, false);
        negotiatePublisher();
    }

    void wirePeer(GstPeer *peer, livekit::SignalTarget target)
    {
        QObject::connect(peer, &GstPeer::localCandidate, q,
                         [this, target](int mline, const QString &mid, const QString &candidate) {
                             const QJsonObject init{{u"candidate"_s, candidate},
                                                    {u"sdpMid"_s, mid},
                                                    {u"sdpMLineIndex"_s, mline}};
                             livekit::SignalRequest request;
                             auto *trickle = request.mutable_trickle();
                             trickle->set_candidateinit(
                                 QJsonDocument(init).toJson(QJsonDocument::Compact).toStdString());
                             trickle->set_target(target);
                             send(request);
                         });
        QObject::connect(peer, &GstPeer::described, q, [this](bool offer, const QString &sdp) {
            livekit::SignalRequest request;
            auto *description = offer ? request.mutable_offer() : request.mutable_answer();
            description->set_type(offer ? "offer" : "answer");
            description->set_sdp(sdp.toStdString());
            send(request);
        });
        QObject::connect(peer, &GstPeer::describeFailed, q,
                         [this] { end(SfuDisconnectReason::MediaFailure); });
        QObject::connect(peer, &GstPeer::stateChanged, q,
                         [this](GstPeer::State state) { onPeerState(state); });
        QObject::connect(peer, &GstPeer::dataReceived, q,
                         [this](const QString &, const QByteArray &data) { onData(data); });
        QObject::connect(peer, &GstPeer::remoteTrack, q,
                         [this](const QString &mid, bool) { onRemoteTrack(mid); });
        QObject::connect(
            peer, &GstPeer::videoFrame, q,
            [this](const QString &mid, const QVideoFrame &frame) { onFrame(mid, frame); });
        QObject::connect(peer, &GstPeer::branchFailed, q,
                         [this](const QString &key, const QString &message) {
                             // The device went (or never opened): the track stays, muted, and
                             // the room reads the source as off.
                             qWarning("room: a local track stopped: %s", qPrintable(message));
                             const auto it = own.find(SfuTrackSource(key.toInt()));
                             if (it == own.end())
                                 return;
                             const bool told = !it->sid.isEmpty() && it->enabled;
                             applyEnabled(it.key(), false);
                             it->failed = true;
                             if (!told)
                                 emitSimple(Kind::TrackMuted, local.identity, it->sid);
                         });
    }

    void onPeerState(GstPeer::State state)
    {
        if (state == GstPeer::State::Connected) {
            if (phase == Phase::Connecting) {
                phase = Phase::Connected;
                connectTimer.stop();
                emitSimple(Kind::Connected);
            } else if (reconnectingShown) {
                reconnectingShown = false;
                emitSimple(Kind::Reconnected);
            }
        } else if (state == GstPeer::State::Disconnected && phase == Phase::Connected &&
                   !reconnectingShown) {
            // The connection may come back on its own; until then the room says it is trying.
            reconnectingShown = true;
            emitSimple(Kind::Reconnecting);
        } else if (state == GstPeer::State::Failed) {
            end(SfuDisconnectReason::MediaFailure);
        }
    }

    void negotiatePublisher()
    {
        if (!publisher)
            return;
        if (publisherBusy) {
            publisherAgain = true;
            return;
        }
        publisherBusy = true;
        publisher->createOffer();
    }

    void onSignal(const QByteArray &bytes)
    {
        livekit::SignalResponse response;
        if (!response.ParseFromArray(bytes.constData(), int(bytes.size())))
            return;
        switch (response.message_case()) {
        case livekit::SignalResponse::kJoin:
            if (!joined)
                onJoin(response.join());
            break;
        case livekit::SignalResponse::kOffer:
            if (subscriber) {
                const QString sdp = text(response.offer().sdp());
                pendingMidTrack = trackIdsByMid(sdp);
                for (const auto &[mid, track] : response.offer().mid_to_track_id())
                    pendingMidTrack.insert(text(mid), text(track));
                for (auto it = pendingMidTrack.cbegin(); it != pendingMidTrack.cend(); ++it)
                    trackByMid.insert(it.key(), it.value());
                subscriber->setRemoteDescription(true, sdp);
                subscriber->createAnswer();
            }
            break;
        case livekit::SignalResponse::kAnswer:
            if (publisher) {
                publisher->setRemoteDescription(false, text(response.answer().sdp()));
                publisherBusy = false;
                if (publisherAgain) {
                    publisherAgain = false;
                    negotiatePublisher();
                }
            }
            break;
        case livekit::SignalResponse::kTrickle:
            onTrickle(response.trickle());
            break;
        case livekit::SignalResponse::kUpdate:
            for (const auto &info : response.update().participants())
                onParticipant(info);
            break;
        case livekit::SignalResponse::kTrackPublished:
            onTrackPublished(response.track_published());
            break;
        case livekit::SignalResponse::kLeave:
            end(reasonOf(response.leave().reason()));
            break;
        case livekit::SignalResponse::kMute:
            onServerMute(text(response.mute().sid()), response.mute().muted());
            break;
        case livekit::SignalResponse::kSpeakersChanged:
            onSpeakers(response.speakers_changed());
            break;
        case livekit::SignalResponse::kRoomUpdate:
            roomMetadata = text(response.room_update().room().metadata());
            emitSimple(Kind::RoomMetadataChanged);
            break;
        case livekit::SignalResponse::kConnectionQuality:
            for (const auto &u : response.connection_quality().updates()) {
                if (Participant *p = anyBySid(text(u.participant_sid()))) {
                    p->quality = qualityOf(u.quality());
                    EngineEvent e;
                    e.kind = Kind::ConnectionQualityChanged;
                    e.identity = p->identity;
                    e.quality = p->quality;
                    emitEvent(e);
                }
            }
            break;
        default:
            break;
        }
    }

    void onTrickle(const livekit::TrickleRequest &trickle)
    {
        GstPeer *peer = trickle.target() == livekit::SUBSCRIBER ? subscriber : publisher;
        if (!peer)
            return;
        const QJsonObject init =
            QJsonDocument::fromJson(QByteArray::fromStdString(trickle.candidateinit())).object();
        const QString candidate = init.value(u"candidate"_s).toString();
        const int mline = init.value(u"sdpMLineIndex"_s).toInt(0);
        peer->addIceCandidate(mline, candidate);
    }

    void onParticipant(const livekit::ParticipantInfo &info)
    {
        const QString identity = text(info.identity());
        if (identity == local.identity || text(info.sid()) == local.sid) {
            const Participant next = fromInfo(info);
            if (next.metadata != local.metadata) {
                local.metadata = next.metadata;
                emitSimple(Kind::ParticipantMetadataChanged, identity);
            }
            if (next.name != local.name) {
                local.name = next.name;
                emitSimple(Kind::ParticipantNameChanged, identity);
            }
            if (next.attributes != local.attributes) {
                local.attributes = next.attributes;
                emitSimple(Kind::ParticipantAttributesChanged, identity);
            }
            return;
        }
        Participant *known = remoteByIdentity(identity);
        if (info.state() == livekit::ParticipantInfo::DISCONNECTED) {
            if (!known)
                return;
            const Participant gone = *known;
            remotes.removeIf([&](const Participant &p) { return p.identity == identity; });
            for (const Track &t : gone.tracks) {
                if (t.subscribed)
                    emitSimple(Kind::TrackUnsubscribed, identity, t.sid);
                emitSimple(Kind::TrackUnpublished, identity, t.sid);
            }
            emitSimple(Kind::ParticipantDisconnected, identity);
            return;
        }
        Participant next = fromInfo(info);
        if (!known) {
            remotes.push_back(next);
            emitSimple(Kind::ParticipantConnected, identity);
            for (const Track &t : next.tracks) {
                emitSimple(Kind::TrackPublished, identity, t.sid);
                markSubscribedFromMid(t.sid);
            }
            return;
        }
        // What changed, told one by one after the record is up to date.
        std::vector<std::function<void()>> told;
        if (next.metadata != known->metadata)
            told.push_back([=, this] { emitSimple(Kind::ParticipantMetadataChanged, identity); });
        if (next.name != known->name)
            told.push_back([=, this] { emitSimple(Kind::ParticipantNameChanged, identity); });
        if (next.attributes != known->attributes)
            told.push_back([=, this] { emitSimple(Kind::ParticipantAttributesChanged, identity); });
        for (Track &t : next.tracks) {
            const Track *old = nullptr;
            for (const Track &o : known->tracks)
                if (o.sid == t.sid)
                    old = &o;
            if (!old) {
                told.push_back([=, this] { emitSimple(Kind::TrackPublished, identity, t.sid); });
                continue;
            }
            t.subscribed = old->subscribed;
            if (old->muted != t.muted)
                told.push_back([=, this] {
                    emitSimple(t.muted ? Kind::TrackMuted : Kind::TrackUnmuted, identity, t.sid);
                });
        }
        for (const Track &o : known->tracks) {
            bool still = false;
            for (const Track &t : next.tracks)
                still = still || t.sid == o.sid;
            if (!still) {
                if (o.subscribed)
                    told.push_back(
                        [=, this] { emitSimple(Kind::TrackUnsubscribed, identity, o.sid); });
                told.push_back([=, this] { emitSimple(Kind::TrackUnpublished, identity, o.sid); });
            }
        }
        next.speaking = known->speaking;
        next.level = known->level;
        next.quality = known->quality;
        *known = next;
        for (const auto &tell : told)
            tell();
        for (const Track &t : next.tracks)
            markSubscribedFromMid(t.sid);
    }

    void onTrackPublished(const livekit::TrackPublishedResponse &published)
    {
        const QString cid = text(published.cid());
        for (auto it = own.begin(); it != own.end(); ++it) {
            if (it->cid != cid)
                continue;
            it->sid = text(published.track().sid());
            local.tracks.removeIf([&](const Track &t) { return t.source == it->source; });
            local.tracks.push_back({it->sid, it->source, !it->enabled, true});
            emitSimple(Kind::LocalTrackPublished, local.identity, it->sid);
            if (!it->enabled) {
                // Switched off (or failed) before the server named it.
                livekit::SignalRequest request;
                request.mutable_mute()->set_sid(it->sid.toStdString());
                request.mutable_mute()->set_muted(true);
                send(request);
            }
            negotiatePublisher();
            return;
        }
    }

    void onServerMute(const QString &sid, bool muted)
    {
        for (auto it = own.begin(); it != own.end(); ++it) {
            if (it->sid == sid && muted && it->enabled) {
                applyEnabled(it.key(), false);
                emitSimple(Kind::TrackMuted, local.identity, sid);
            }
        }
    }

    void onSpeakers(const livekit::SpeakersChanged &changed)
    {
        for (const auto &s : changed.speakers()) {
            if (Participant *p = anyBySid(text(s.sid()))) {
                p->speaking = s.active();
                p->level = s.level();
            }
        }
        EngineEvent e;
        e.kind = Kind::ActiveSpeakersChanged;
        if (local.speaking)
            e.identities.push_back(local.identity);
        for (const Participant &p : std::as_const(remotes))
            if (p.speaking)
                e.identities.push_back(p.identity);
        emitEvent(e);
    }

    void onRemoteTrack(const QString &mid)
    {
        const QString sid = trackByMid.value(mid);
        if (!sid.isEmpty())
            markSubscribed(sid);
    }

    void markSubscribedFromMid(const QString &sid)
    {
        // The media may have arrived before the participant update that names it.
        if (arrivedMids.contains(sid))
            markSubscribed(sid);
    }
    QSet<QString> arrivedMids; // track sids whose media has arrived

    void markSubscribed(const QString &sid)
    {
        arrivedMids.insert(sid);
        for (Participant &p : remotes) {
            for (Track &t : p.tracks) {
                if (t.sid == sid && !t.subscribed) {
                    t.subscribed = true;
                    emitSimple(Kind::TrackSubscribed, p.identity, sid);
                }
            }
        }
    }

    void onData(const QByteArray &bytes)
    {
        livekit::DataPacket packet;
        if (!packet.ParseFromArray(bytes.constData(), int(bytes.size())) || !packet.has_user())
            return;
        const auto &user = packet.user();
        // The server fills in who sent it; a packet that names nobody came from the server.
        QString identity = text(packet.participant_identity());
        if (identity.isEmpty())
            identity = text(user.participant_identity());
        if (identity.isEmpty() && !packet.participant_sid().empty())
            if (const Participant *p = remoteBySid(text(packet.participant_sid())))
                identity = p->identity;
        if (!identity.isEmpty() && identity == local.identity)
            return;
        EngineEvent e;
        e.kind = Kind::DataReceived;
        e.identity = identity;
        e.payload = QByteArray::fromStdString(user.payload());
        e.topic = user.has_topic() ? text(user.topic()) : QString();
        emitEvent(e);
    }

    // --- video --------------------------------------------------------------------------------

    static QString frameKey(const QString &identity, SfuTrackSource source)
    {
        return identity + u'/' + QString::number(int(source));
    }

    void onFrame(const QString &mid, const QVideoFrame &frame)
    {
        QString identity;
        SfuTrackSource source = SfuTrackSource::Unknown;
        if (mid.startsWith(u"local:"_s)) {
            identity = local.identity;
            source = SfuTrackSource(mid.mid(6).toInt());
        } else {
            const QString sid = trackByMid.value(mid);
            for (const Participant &p : std::as_const(remotes))
                for (const Track &t : p.tracks)
                    if (t.sid == sid) {
                        identity = p.identity;
                        source = t.source;
                    }
            if (identity.isEmpty())
                return;
        }
        const QString key = frameKey(identity, source);
        lastFrame.insert(key, frame);
        sinks.removeIf([](const Attached &a) { return a.sink.isNull(); });
        for (const Attached &a : std::as_const(sinks))
            if (a.identity == identity && a.source == source)
                a.sink->setVideoFrame(frame);
    }

    // --- local media --------------------------------------------------------------------------

    void applyEnabled(SfuTrackSource source, bool on)
    {
        auto it = own.find(source);
        if (it == own.end() || !publisher)
            return;
        it->enabled = on;
        const QString key = QString::number(int(source));
        if (source == SfuTrackSource::Microphone)
            publisher->setBranchProperty(key, "vol", "mute", !on);
        else
            publisher->setBranchProperty(key, "valve", "drop", !on);
        for (Track &t : local.tracks)
            if (t.source == source)
                t.muted = !on;
        if (!it->sid.isEmpty()) {
            livekit::SignalRequest request;
            request.mutable_mute()->set_sid(it->sid.toStdString());
            request.mutable_mute()->set_muted(!on);
            send(request);
            emitSimple(on ? Kind::TrackUnmuted : Kind::TrackMuted, local.identity, it->sid);
        }
    }

    QString publish(SfuTrackSource source, const QString &description, int width, int height,
                    int bitrate)
    {
        if (phase != Phase::Connected || !publisher)
            return u"Belum terhubung ke ruang meeting."_s;
        if (own.contains(source) && !own.value(source).failed) {
            applyEnabled(source, true);
            return {};
        }
        own.remove(source);
        const QString cid = u"TR_local_"_s + QString::number(nextCid++);
        QString error;
        if (!publisher->addSendBranch(QString::number(int(source)), description,
                                      local.sid + u'|' + cid, cid, &error))
            return error;
        own.insert(source, LocalTrack{cid, {}, source, true});
        livekit::SignalRequest request;
        auto *add = request.mutable_add_track();
        add->set_cid(cid.toStdString());
        const bool video = source != SfuTrackSource::Microphone;
        add->set_type(video ? livekit::VIDEO : livekit::AUDIO);
        add->set_source(source == SfuTrackSource::Camera        ? livekit::CAMERA
                        : source == SfuTrackSource::ScreenShare ? livekit::SCREEN_SHARE
                                                                : livekit::MICROPHONE);
        add->set_name(source == SfuTrackSource::Camera        ? "camera"
                      : source == SfuTrackSource::ScreenShare ? "screen"
                                                              : "microphone");
        if (video) {
            add->set_width(uint32_t(width));
            add->set_height(uint32_t(height));
            auto *layer = add->add_layers();
            layer->set_quality(livekit::HIGH);
            layer->set_width(uint32_t(width));
            layer->set_height(uint32_t(height));
            layer->set_bitrate(uint32_t(bitrate));
        } else {
            add->set_disable_dtx(!options.dtx);
            // Redundant audio needs an encoder that this pipeline does not have.
            add->set_disable_red(true);
        }
        send(request);
        return {};
    }

    QString videoBranch(const QString &source, const core::SfuVideoCapture &capture,
                        SfuTrackSource kind) const
    {
        return source +
               u" ! videoconvert ! videoscale ! videorate ! video/x-raw,width=%1,height=%2,"
               "framerate=%3/1,pixel-aspect-ratio=1/1 ! tee name=t"
               " t. ! queue ! valve name=valve drop=false"
               " ! vp8enc deadline=1 cpu-used=8 keyframe-max-dist=%3 target-bitrate=%4"
               " ! rtpvp8pay pt=96"
               " ! capsfilter caps=\"application/x-rtp,media=video,encoding-name=VP8,payload=96\""
               " t. ! queue leaky=downstream max-size-buffers=2 ! videoconvert"
               " ! video/x-raw,format=RGBA ! appsink name=\"sink-local:%5\" sync=false"
               " max-buffers=2 drop=true"_s.arg(capture.width)
                   .arg(capture.height)
                   .arg(capture.fps)
                   .arg(capture.maxBitrate)
                   .arg(int(kind));
    }

    void onSocketClosed()
    {
        if (phase == Phase::Connecting)
            fail(u"Tidak dapat terhubung ke ruang meeting."_s);
        else if (phase == Phase::Connected)
            end(SfuDisconnectReason::SignalClosed);
    }
};

LkEngine::LkEngine(const core::SfuRoomOptions &options, const EngineConfig &config, QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
    d->options = options;
    d->config = config;
    d->connectTimer.setSingleShot(true);
    QObject::connect(&d->connectTimer, &QTimer::timeout, this,
                     [this] { d->fail(u"Waktu menghubungkan ke ruang meeting habis."_s); });
    QObject::connect(&d->pingTimer, &QTimer::timeout, this, [this] {
        livekit::SignalRequest request;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        request.set_ping(now);
        d->send(request);
    });
}

LkEngine::~LkEngine()
{
    d->listener = nullptr;
    d->close();
}

void LkEngine::setListener(EngineListener *listener)
{
    d->listener = listener;
}

QUrl LkEngine::signalUrl(const QString &url)
{
    QUrl result(url.trimmed());
    if (result.scheme() == u"https"_s)
        result.setScheme(u"wss"_s);
    else if (result.scheme() == u"http"_s)
        result.setScheme(u"ws"_s);
    QString path = result.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    result.setPath(path + u"/rtc"_s);
    QUrlQuery query;
    query.addQueryItem(u"auto_subscribe"_s, u"1"_s);
    query.addQueryItem(u"sdk"_s, u"cpp"_s);
    query.addQueryItem(u"version"_s, u"1.0.0"_s);
    query.addQueryItem(u"protocol"_s, QString::number(kProtocolVersion));
    query.addQueryItem(u"adaptive_stream"_s, u"0"_s);
    result.setQuery(query);
    return result;
}

void LkEngine::connectTo(const QString &url, const QString &token)
{
    const QUrl address = signalUrl(url);
    // The token must not cross a network in the clear: plain ws only to this machine.
    const bool secure = address.scheme() == u"wss"_s ||
                        (address.scheme() == u"ws"_s && QHostAddress(address.host()).isLoopback());
    if (d->phase != Impl::Phase::Idle || !address.isValid() || address.host().isEmpty() ||
        !secure) {
        QMetaObject::invokeMethod(
            this, [this] { d->fail(u"Alamat ruang meeting tidak valid."_s); },
            Qt::QueuedConnection);
        d->phase = Impl::Phase::Connecting;
        return;
    }
    d->phase = Impl::Phase::Connecting;
    d->socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    QObject::connect(d->socket, &QWebSocket::binaryMessageReceived, this,
                     [this](const QByteArray &bytes) { d->onSignal(bytes); });
    QObject::connect(d->socket, &QWebSocket::disconnected, this, [this] { d->onSocketClosed(); });
    QNetworkRequest request(address);
    // The token travels in the header, so that it stays out of addresses that get logged.
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    d->connectTimer.start(kConnectTimeoutMs);
    d->socket->open(request);
}

void LkEngine::disconnectFrom()
{
    if (d->socket && d->phase != Impl::Phase::Closed) {
        livekit::SignalRequest request;
        request.mutable_leave()->set_reason(livekit::CLIENT_INITIATED);
        d->send(request);
        d->socket->flush();
    }
    d->end(SfuDisconnectReason::ClientInitiated);
}

bool LkEngine::isConnected() const
{
    return d->phase == Impl::Phase::Connected;
}

core::SfuParticipant LkEngine::localParticipant() const
{
    return d->local.view(true);
}

QList<core::SfuParticipant> LkEngine::remoteParticipants() const
{
    QList<core::SfuParticipant> result;
    for (const Participant &p : d->remotes)
        result.push_back(p.view(false));
    return result;
}

QString LkEngine::roomMetadata() const
{
    return d->roomMetadata;
}

QString LkEngine::setMicrophoneEnabled(bool on)
{
    if (!on) {
        d->applyEnabled(SfuTrackSource::Microphone, false);
        return {};
    }
    const auto &mic = d->options.microphone;
    const QString description =
        d->config.microphone +
        u" ! audioconvert ! audioresample ! volume name=vol"
        " ! audio/x-raw,format=S16LE,rate=48000,channels=1"
        " ! webrtcdsp probe=\"%5\" echo-cancel=%6 noise-suppression=%1 gain-control=%2"
        " high-pass-filter=%3 ! audioconvert ! opusenc dtx=%4 ! rtpopuspay pt=111"
        " ! capsfilter caps=\"application/x-rtp,media=audio,encoding-name=OPUS,payload=111\""_s.arg(
            mic.noiseSuppression ? u"true"_s : u"false"_s,
            mic.autoGainControl ? u"true"_s : u"false"_s,
            mic.highPassFilter ? u"true"_s : u"false"_s, d->options.dtx ? u"true"_s : u"false"_s,
            d->echoProbe, mic.echoCancellation ? u"true"_s : u"false"_s);
    return d->publish(SfuTrackSource::Microphone, description, 0, 0, 0);
}

QString LkEngine::setCameraEnabled(bool on, const core::SfuVideoCapture &capture)
{
    if (!on) {
        d->applyEnabled(SfuTrackSource::Camera, false);
        return {};
    }
    return d->publish(SfuTrackSource::Camera,
                      d->videoBranch(d->config.camera, capture, SfuTrackSource::Camera),
                      capture.width, capture.height, capture.maxBitrate);
}

QString LkEngine::setScreenShareEnabled(bool on)
{
    if (!on) {
        d->applyEnabled(SfuTrackSource::ScreenShare, false);
        return {};
    }
    if (d->config.screen.isEmpty())
        return u"Berbagi layar tidak tersedia di sistem ini."_s;
    const core::SfuVideoCapture &capture = d->options.screenShare;
    return d->publish(SfuTrackSource::ScreenShare,
                      d->videoBranch(d->config.screen, capture, SfuTrackSource::ScreenShare),
                      capture.width, capture.height, capture.maxBitrate);
}

bool LkEngine::microphoneEnabled() const
{
    return d->own.value(SfuTrackSource::Microphone).enabled;
}

bool LkEngine::cameraEnabled() const
{
    return d->own.value(SfuTrackSource::Camera).enabled;
}

bool LkEngine::screenShareEnabled() const
{
    return d->own.value(SfuTrackSource::ScreenShare).enabled;
}

QString LkEngine::publishData(const QByteArray &payload, bool reliable,
                              const QStringList &destinations, const QString &topic)
{
    if (d->phase != Impl::Phase::Connected || !d->publisher)
        return u"Belum terhubung ke ruang meeting."_s;
    livekit::DataPacket packet;
    packet.set_kind(reliable ? livekit::DataPacket::RELIABLE : livekit::DataPacket::LOSSY);
    packet.set_participant_identity(d->local.identity.toStdString());
    auto *user = packet.mutable_user();
    user->set_payload(payload.toStdString());
    user->set_participant_identity(d->local.identity.toStdString());
    for (const QString &identity : destinations) {
        packet.add_destination_identities(identity.toStdString());
        user->add_destination_identities(identity.toStdString());
    }
    if (!topic.isEmpty())
        user->set_topic(topic.toStdString());
    std::string bytes;
    packet.SerializeToString(&bytes);
    if (!d->publisher->sendData(reliable ? kReliable : kLossy, QByteArray::fromStdString(bytes)))
        return u"Pesan tidak terkirim."_s;
    return {};
}

void LkEngine::attachVideo(const QString &identity, SfuTrackSource source, QVideoSink *sink)
{
    if (!sink)
        return;
    detachVideo(sink);
    d->sinks.push_back({sink, identity, source});
    const QVideoFrame last = d->lastFrame.value(Impl::frameKey(identity, source));
    if (last.isValid())
        sink->setVideoFrame(last);
}

void LkEngine::detachVideo(QVideoSink *sink)
{
    d->sinks.removeIf([sink](const Impl::Attached &a) { return a.sink == sink || !a.sink; });
}

void LkEngine::setAudioOutput(const QString &deviceId)
{
    if (d->subscriber)
        d->subscriber->setAudioDevice(deviceId);
}

} // namespace velto::meet::sfu

#include "moc_lk_engine.cpp"
