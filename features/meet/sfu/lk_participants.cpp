// The room client: who is in the room, their tracks, and the data they send.

#include "features/meet/sfu/lk_engine_impl.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu {

// Turns the server's messages about people, tracks and data into the records in local and remotes,
// and into events for the room. onParticipant sorts each update into the local record, a new
// remote, a changed remote or a departure. Records are changed before the events about them go
// out, so a listener that reads them back sees the new state. Adding and updating a remote both
// pass through holdBackAudio, which enters the audio tracks of silenced people in
// unsubscribedSids, and markSubscribed refuses the tracks listed there. Own tracks take another
// route, through onTrackPublished and onServerMute.
QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// A source the server names wins outright, and the type is looked at only when the source is none
// of the four known ones.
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

// Two server reasons, a deleted room and a closed one, become the same RoomDeleted. A reason not
// listed here becomes Unknown, so a new server value still ends the room normally.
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

QDateTime joinTime(const livekit::ParticipantInfo &info)
{
    // Milliseconds are preferred because they are finer: 1500 gives one and a half seconds after
    // the epoch. When that field is zero the whole seconds are used, and when both are zero the
    // result is an invalid QDateTime.
    if (info.joined_at_ms() > 0)
        return QDateTime::fromMSecsSinceEpoch(info.joined_at_ms(), Qt::UTC);
    if (info.joined_at() > 0)
        return QDateTime::fromSecsSinceEpoch(info.joined_at(), Qt::UTC);
    return {};
}

// The pointer goes straight into remotes, so it must not be kept across anything that adds or
// removes a participant.
Participant *LkEngine::Impl::remoteBySid(const QString &sid)
{
    for (Participant &p : remotes)
        if (p.sid == sid)
            return &p;
    return nullptr;
}

Participant *LkEngine::Impl::remoteByIdentity(const QString &identity)
{
    for (Participant &p : remotes)
        if (p.identity == identity)
            return &p;
    return nullptr;
}

// Speaker and quality updates can name the local participant as well as a remote one, so local is
// compared first.
Participant *LkEngine::Impl::anyBySid(const QString &sid)
{
    if (sid == local.sid)
        return &local;
    return remoteBySid(sid);
}

Participant LkEngine::Impl::fromInfo(const livekit::ParticipantInfo &info)
{
    Participant p;
    p.sid = text(info.sid());
    p.identity = text(info.identity());
    p.name = text(info.name());
    p.metadata = text(info.metadata());
    for (const auto &[key, value] : info.attributes())
        p.attributes.insert(text(key), text(value));
    p.joinedAt = joinTime(info);
    // The last value is the subscribed flag. The server's record does not say whether media has
    // arrived here, so each track starts as unsubscribed; compareTracks carries the old flag over
    // and markSubscribed sets it.
    for (const auto &t : info.tracks())
        p.tracks.push_back({text(t.sid()), sourceOf(t.source(), t.type()), t.muted(), false});
    return p;
}

void LkEngine::Impl::onParticipant(const livekit::ParticipantInfo &info)
{
    const QString identity = text(info.identity());
    // Updates can be about this client too. They must be caught here, or the local participant
    // would be added to remotes as somebody else.
    if (identity == local.identity || text(info.sid()) == local.sid) {
        updateLocal(fromInfo(info));
        return;
    }
    Participant *known = remoteByIdentity(identity);
    // A departure for someone who is not in remotes is dropped without an event. The check also
    // keeps removeRemote from being called for an unknown identity.
    if (info.state() == livekit::ParticipantInfo::DISCONNECTED) {
        if (known)
            removeRemote(identity);
        return;
    }
    if (known)
        updateRemote(*known, fromInfo(info));
    else
        addRemote(fromInfo(info));
}

// Copies just the metadata, name and attributes. The track list in next is left aside, because
// local.tracks is kept by onTrackPublished from the entries in own.
void LkEngine::Impl::updateLocal(const Participant &next)
{
    const QString identity = next.identity;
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
}

void LkEngine::Impl::removeRemote(const QString &identity)
{
    // The identity must be in remotes, since the lookup is dereferenced unchecked. A full copy is
    // taken because the record is erased on the next line while its tracks are still needed for
    // the events.
    const Participant gone = *remoteByIdentity(identity);
    remotes.removeIf([&](const Participant &p) { return p.identity == identity; });
    // Events run from the inside out: each track is unsubscribed if it was subscribed, then
    // unpublished, and the participant goes last. A listener can therefore let go of tracks while
    // it still knows their owner.
    for (const Track &t : gone.tracks) {
        if (t.subscribed)
            emitSimple(Kind::TrackUnsubscribed, identity, t.sid);
        emitSimple(Kind::TrackUnpublished, identity, t.sid);
    }
    emitSimple(Kind::ParticipantDisconnected, identity);
}

void LkEngine::Impl::addRemote(const Participant &next)
{
    remotes.push_back(next);
    // Has to come before the loop below. Once a silenced person's audio is in unsubscribedSids,
    // markSubscribedFromMid cannot mark it as subscribed.
    holdBackAudio(remotes.back());
    emitSimple(Kind::ParticipantConnected, next.identity);
    for (const Track &t : next.tracks) {
        emitSimple(Kind::TrackPublished, next.identity, t.sid);
        markSubscribedFromMid(t.sid);
    }
}

// Here known is a reference into remotes and next is a private copy. Differences are collected
// first, then the record is replaced, then the events are sent.
void LkEngine::Impl::updateRemote(Participant &known, Participant next)
{
    const QString identity = next.identity;
    // What changed, told one by one after the record is up to date.
    std::vector<std::function<void()>> told;
    if (next.metadata != known.metadata)
        told.push_back([=, this] { emitSimple(Kind::ParticipantMetadataChanged, identity); });
    if (next.name != known.name)
        told.push_back([=, this] { emitSimple(Kind::ParticipantNameChanged, identity); });
    if (next.attributes != known.attributes)
        told.push_back([=, this] { emitSimple(Kind::ParticipantAttributesChanged, identity); });
    compareTracks(known, next, told);
    // Speaking, level and quality arrive in messages of their own and are not filled in by
    // fromInfo. Without these copies, any change of name or metadata would reset them.
    next.speaking = known.speaking;
    next.level = known.level;
    next.quality = known.quality;
    known = next;
    // What a silenced participant publishes is held back as soon as it is known.
    holdBackAudio(known);
    for (const auto &tell : told)
        tell();
    // Walks the private copy and not known, so events sent meanwhile cannot disturb the loop.
    for (const Track &t : next.tracks)
        markSubscribedFromMid(t.sid);
}

// Matches tracks by sid and does two jobs: it carries the subscribed flags into next and queues
// the events in told. With known tracks A and B and next tracks B and C, it queues TrackPublished
// for C, then TrackUnpublished for A, and compares the muted flag of B.
void LkEngine::Impl::compareTracks(const Participant &known, Participant &next,
                                   std::vector<std::function<void()>> &told)
{
    const QString identity = next.identity;
    for (Track &t : next.tracks) {
        const Track *old = nullptr;
        for (const Track &o : known.tracks)
            if (o.sid == t.sid)
                old = &o;
        if (!old) {
            // The capture copies the whole track, not the reference, so the event can still be
            // sent after known has been overwritten. The other captures below rely on this too.
            told.push_back([=, this] { emitSimple(Kind::TrackPublished, identity, t.sid); });
            continue;
        }
        t.subscribed = old->subscribed;
        if (old->muted != t.muted)
            told.push_back([=, this] {
                emitSimple(t.muted ? Kind::TrackMuted : Kind::TrackUnmuted, identity, t.sid);
            });
    }
    for (const Track &o : known.tracks) {
        bool still = false;
        for (const Track &t : next.tracks)
            still = still || t.sid == o.sid;
        if (!still) {
            if (o.subscribed)
                told.push_back([=, this] { emitSimple(Kind::TrackUnsubscribed, identity, o.sid); });
            told.push_back([=, this] { emitSimple(Kind::TrackUnpublished, identity, o.sid); });
        }
    }
}

bool LkEngine::Impl::isAudio(SfuTrackSource source)
{
    return source == SfuTrackSource::Microphone || source == SfuTrackSource::ScreenShareAudio;
}

// The track ids go into the message twice, once in the flat list and once grouped under the
// participant's sid. An empty list sends nothing.
void LkEngine::Impl::sendSubscription(const Participant &p, const QStringList &sids, bool subscribe)
{
    if (sids.isEmpty())
        return;
    livekit::SignalRequest request;
    auto *update = request.mutable_subscription();
    update->set_subscribe(subscribe);
    auto *tracks = update->add_participant_tracks();
    tracks->set_participant_sid(p.sid.toStdString());
    for (const QString &sid : sids) {
        update->add_track_sids(sid.toStdString());
        tracks->add_track_sids(sid.toStdString());
    }
    send(request);
}

// Can be called again and again for the same participant: a track already in unsubscribedSids is
// skipped, so each newly published audio track is asked about once. Video tracks are left alone.
void LkEngine::Impl::holdBackAudio(Participant &p)
{
    if (!silenced.contains(p.identity))
        return;
    QStringList held;
    QStringList wereSubscribed;
    for (Track &t : p.tracks) {
        if (!isAudio(t.source) || unsubscribedSids.contains(t.sid))
            continue;
        unsubscribedSids.insert(t.sid);
        // Silences the sound locally at once, as media may go on arriving until the server acts on
        // the request sent below.
        quietTrack(t.sid, true);
        // Subscribed again only once its media comes back.
        arrivedMids.remove(t.sid);
        held.push_back(t.sid);
        if (t.subscribed) {
            t.subscribed = false;
            wereSubscribed.push_back(t.sid);
        }
    }
    sendSubscription(p, held, false);
    const QString identity = p.identity;
    // The events wait until all flags are set and the request is sent. By then the loop uses its
    // own copies of the identity and the sids, not p.
    for (const QString &sid : std::as_const(wereSubscribed))
        emitSimple(Kind::TrackUnsubscribed, identity, sid);
}

// trackByMid runs from media id to track sid, so the map is searched by value and each section
// carrying this track is set. A track without a section yet is dealt with in onOffer, which sets
// the mute from unsubscribedSids.
void LkEngine::Impl::quietTrack(const QString &sid, bool quiet)
{
    if (!subscriber)
        return;
    for (auto it = trackByMid.cbegin(); it != trackByMid.cend(); ++it)
        if (it.value() == sid)
            subscriber->setReceivedAudioMuted(it.key(), quiet);
}

void LkEngine::Impl::onTrackPublished(const livekit::TrackPublishedResponse &published)
{
    // The cid is the client's own id for a track; it links this answer to the entry in own that
    // asked for it. An answer that matches no entry is ignored.
    const QString cid = text(published.cid());
    for (auto it = own.begin(); it != own.end(); ++it) {
        if (it->cid != cid)
            continue;
        it->sid = text(published.track().sid());
        // Keeps one local track for each source: publishing a camera again replaces the old camera
        // record instead of adding a second.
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
        // The offer that carries the new track is asked for once the server has accepted it and
        // given it a sid.
        negotiatePublisher();
        return;
    }
}

void LkEngine::Impl::onServerMute(const QString &sid, bool muted)
{
    for (auto it = own.begin(); it != own.end(); ++it) {
        // Acts on a mute alone. A request to unmute changes nothing here, so the server cannot
        // switch a microphone or camera back on.
        if (it->sid == sid && muted && it->enabled) {
            applyEnabled(it.key(), false);
            emitSimple(Kind::TrackMuted, local.identity, sid);
        }
    }
}

void LkEngine::Impl::onSpeakers(const livekit::SpeakersChanged &changed)
{
    // The message lists changes, not everyone who speaks, so the flags are updated first and the
    // full list is rebuilt from them. If Ann already speaks and the message says that Ben has
    // started, the event names both.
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

void LkEngine::Impl::onData(const QByteArray &bytes)
{
    livekit::DataPacket packet;
    // Packets that cannot be parsed, and those that carry something other than user data, are
    // dropped silently.
    if (!packet.ParseFromArray(bytes.constData(), int(bytes.size())) || !packet.has_user())
        return;
    const auto &user = packet.user();
    // The server fills in who sent it; a packet that names nobody came from the server.
    QString identity = text(packet.participant_identity());
    if (identity.isEmpty())
        identity = text(user.participant_identity());
    // Last resort: the sender's sid is looked up among the remotes. If that finds nobody either,
    // the identity stays empty.
    if (identity.isEmpty() && !packet.participant_sid().empty())
        if (const Participant *p = remoteBySid(text(packet.participant_sid())))
            identity = p->identity;
    // This client's own data is not reported back to it. The test for an empty identity lets
    // server packets through even while local.identity is still empty.
    if (!identity.isEmpty() && identity == local.identity)
        return;
    EngineEvent e;
    e.kind = Kind::DataReceived;
    e.identity = identity;
    e.payload = QByteArray::fromStdString(user.payload());
    e.topic = user.has_topic() ? text(user.topic()) : QString();
    emitEvent(e);
}

} // namespace velto::meet::sfu
