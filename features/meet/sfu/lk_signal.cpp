// The room client: the signalling messages, and the two peer connections they negotiate.

#include "features/meet/sfu/lk_engine_impl.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet::sfu {

// The track id that a media section announces, by its media id.
QHash<QString, QString> trackIdsByMid(const QString &sdp)
{
    // Each media section is gathered in mid and track, then stored when the next "m=" line or the
    // end of the text is reached. A section with "a=mid:1" and "a=msid:stream TR_a" gives 1 ->
    // TR_a.
    QHash<QString, QString> result;
    QString mid;
    QString track;
    const auto flush = [&] {
        // A section that lacks either id, such as one for data, leaves no entry. Clearing both
        // keeps its values from leaking into the next section.
        if (!mid.isEmpty() && !track.isEmpty())
            result.insert(mid, track);
        mid.clear();
        track.clear();
    };
    for (const QString &raw : sdp.split(u'\n')) {
        // SDP lines end in a carriage return and a line feed; trimming removes the carriage return
        // that the split leaves, which would otherwise become part of the ids.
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
    // No "m=" line follows the last section, so it has to be stored here.
    flush();
    return result;
}

// The target is bound into the candidate handler, because both connections share one signalling
// channel and the server must know which of them a candidate belongs to. The remaining handlers do
// not depend on it.
void LkEngine::Impl::wirePeer(GstPeer *peer, livekit::SignalTarget target)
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
    // An offer comes from negotiatePublisher and an answer from onOffer; both end up here once the
    // description is ready, and the flag picks the field of the message.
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
    QObject::connect(peer, &GstPeer::videoFrame, q,
                     [this](const QString &mid, const QVideoFrame &frame) { onFrame(mid, frame); });
    QObject::connect(peer, &GstPeer::branchFailed, q,
                     [this](const QString &key, const QString &message) {
                         // The device went (or never opened): the track stays, muted, and
                         // the room reads the source as off.
                         qWarning("room: a local track stopped: %s", qPrintable(message));
                         // The key is the number of the SfuTrackSource written as text, and it
                         // leads back to the entry in own.
                         const auto it = own.find(SfuTrackSource(key.toInt()));
                         if (it == own.end())
                             return;
                         // Read before applyEnabled switches the source off, as it depends on the
                         // state at the moment of failure. The iterator is used again afterwards,
                         // so applyEnabled must leave the entry in own.
                         const bool told = !it->sid.isEmpty() && it->enabled;
                         applyEnabled(it.key(), false);
                         it->failed = true;
                         if (!told)
                             emitSimple(Kind::TrackMuted, local.identity, it->sid);
                     });
}

// Turns the state of a single connection into the state of the room. While connected, a run of
// Disconnected, Disconnected, Connected raises Reconnecting once and Reconnected once, because
// reconnectingShown remembers what was told. A Disconnected during the connecting phase is
// ignored, and Failed ends the room in any phase.
void LkEngine::Impl::onPeerState(GstPeer::State state)
{
    if (state == GstPeer::State::Connected) {
        if (phase == Phase::Connecting) {
            phase = Phase::Connected;
            // Stopped along with the change of phase, so the connect timeout cannot fire on a room
            // that is already open.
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

// Allows one offer in flight at a time. Of three calls in a row, the first creates an offer and
// the other two just set publisherAgain; onAnswer then makes one more offer that covers both.
void LkEngine::Impl::negotiatePublisher()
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

void LkEngine::Impl::onSignal(const QByteArray &bytes)
{
    livekit::SignalResponse response;
    if (!response.ParseFromArray(bytes.constData(), int(bytes.size())))
        return;
    switch (response.message_case()) {
    case livekit::SignalResponse::kJoin:
        // A second join message is ignored, so the room is not set up twice.
        if (!joined)
            onJoin(response.join());
        break;
    case livekit::SignalResponse::kOffer:
        onOffer(response.offer());
        break;
    case livekit::SignalResponse::kAnswer:
        onAnswer(response.answer());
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
        // Stored before the event, which carries no text of its own: a listener reads the new
        // value back through the engine.
        roomMetadata = text(response.room_update().room().metadata());
        emitSimple(Kind::RoomMetadataChanged);
        break;
    case livekit::SignalResponse::kConnectionQuality:
        onQuality(response.connection_quality());
        break;
    default:
        break;
    }
}

void LkEngine::Impl::onOffer(const livekit::SessionDescription &offer)
{
    if (!subscriber)
        return;
    const QString sdp = text(offer.sdp());
    // Holds the sections of this offer alone, while trackByMid keeps growing over all offers. The
    // loops below therefore touch just what this offer names.
    pendingMidTrack = trackIdsByMid(sdp);
    // The server's own table is put in second, so it overrides what was read from the SDP for the
    // same media id.
    for (const auto &[mid, track] : offer.mid_to_track_id())
        pendingMidTrack.insert(text(mid), text(track));
    for (auto it = pendingMidTrack.cbegin(); it != pendingMidTrack.cend(); ++it) {
        trackByMid.insert(it.key(), it.value());
        // Set before the media arrives, and again when a section is given another track.
        subscriber->setReceivedAudioMuted(it.key(), unsubscribedSids.contains(it.value()));
    }
    // The map and the mutes above have to be ready by now, as the remote description can bring in
    // media, and onRemoteTrack looks its sid up in trackByMid. The answer is created afterwards
    // because it replies to this description.
    subscriber->setRemoteDescription(true, sdp);
    subscriber->createAnswer();
    // A track sent again on a media section that already receives brings no new stream, so it is
    // subscribed from the offer.
    for (auto it = pendingMidTrack.cbegin(); it != pendingMidTrack.cend(); ++it)
        if (receivingMids.contains(it.key()))
            markSubscribed(it.value());
}

void LkEngine::Impl::onAnswer(const livekit::SessionDescription &answer)
{
    if (!publisher)
        return;
    publisher->setRemoteDescription(false, text(answer.sdp()));
    // Cleared before the repeat below; otherwise negotiatePublisher would see an offer in flight
    // and just set publisherAgain once more.
    publisherBusy = false;
    if (publisherAgain) {
        publisherAgain = false;
        negotiatePublisher();
    }
}

void LkEngine::Impl::onQuality(const livekit::ConnectionQualityUpdate &update)
{
    for (const auto &u : update.updates()) {
        // Sids that belong to nobody known are skipped. Each person found gets an event of their
        // own, the local participant included.
        if (Participant *p = anyBySid(text(u.participant_sid()))) {
            p->quality = qualityOf(u.quality());
            EngineEvent e;
            e.kind = Kind::ConnectionQualityChanged;
            e.identity = p->identity;
            e.quality = p->quality;
            emitEvent(e);
        }
    }
}

void LkEngine::Impl::onTrickle(const livekit::TrickleRequest &trickle)
{
    // Candidates for the subscriber go to that connection and all others to the publisher.
    GstPeer *peer = trickle.target() == livekit::SUBSCRIBER ? subscriber : publisher;
    if (!peer)
        return;
    const QJsonObject init =
        QJsonDocument::fromJson(QByteArray::fromStdString(trickle.candidateinit())).object();
    const QString candidate = init.value(u"candidate"_s).toString();
    // A missing index counts as the first media section.
    const int mline = init.value(u"sdpMLineIndex"_s).toInt(0);
    peer->addIceCandidate(mline, candidate);
}

void LkEngine::Impl::onRemoteTrack(const QString &mid)
{
    // Remembered even when the track is not known yet: a later offer that names a track for this
    // section finds it here and subscribes it without a new stream.
    receivingMids.insert(mid);
    const QString sid = trackByMid.value(mid);
    if (!sid.isEmpty())
        markSubscribed(sid);
}

void LkEngine::Impl::markSubscribedFromMid(const QString &sid)
{
    // The media may have arrived before the participant update that names it.
    if (arrivedMids.contains(sid))
        markSubscribed(sid);
}

// Reached from the media side and from the participant side, whichever comes second. Only remote
// tracks are searched.
void LkEngine::Impl::markSubscribed(const QString &sid)
{
    // Media of a held-back track may still be on its way until the server stops it.
    if (unsubscribedSids.contains(sid))
        return;
    // Despite its name, the set holds track sids. The sid is recorded even if no participant has
    // that track yet, so addRemote or updateRemote can finish the job through
    // markSubscribedFromMid.
    arrivedMids.insert(sid);
    for (Participant &p : remotes) {
        for (Track &t : p.tracks) {
            // The flag is tested so that repeated calls for one track raise TrackSubscribed once,
            // until holdBackAudio clears it.
            if (t.sid == sid && !t.subscribed) {
                t.subscribed = true;
                emitSimple(Kind::TrackSubscribed, p.identity, sid);
            }
        }
    }
}

} // namespace velto::meet::sfu
