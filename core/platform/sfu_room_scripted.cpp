/*
 * Plays a room in memory. Script calls change the local or remote participants before they emit
 * the matching signal, so a slot that reads the room back sees the new state. Requests such as
 * published data and capture settings are recorded for later inspection. The coroutines never
 * suspend, so their work is done when the call returns, while a thrown SfuError surfaces when the
 * task is awaited. Local and remote tracks take their sid numbers from one counter.
 */
#include "core/platform/sfu_room_scripted.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

ScriptedSfuRoom::ScriptedSfuRoom(SfuRoomOptions options, QString localIdentity)
    : m_options(std::move(options))
{
    m_local.identity = std::move(localIdentity);
    // Built from the member because localIdentity has been moved from; the default "me" gives
    // "PA_me".
    m_local.sid = u"PA_"_s + m_local.identity;
    m_local.isLocal = true;
}

QCoro::Task<> ScriptedSfuRoom::connectTo(QString url, QString token)
{
    m_url = std::move(url);
    m_token = std::move(token);
    // The exchange clears the scripted failure as it is read, so it hits one attempt and the next
    // can succeed. The url and token are already stored, so a failed attempt can be inspected too.
    if (auto failure = std::exchange(m_connectFailure, std::nullopt))
        throw SfuError(failure->toStdString());
    m_connected = true;
    co_return;
}

QCoro::Task<> ScriptedSfuRoom::disconnectFrom()
{
    // Counts calls made while not connected as well: two calls on a connected room give a count of
    // 2 but one signal.
    ++m_disconnectCalls;
    if (!std::exchange(m_connected, false))
        co_return;
    Q_EMIT disconnected(SfuDisconnectReason::ClientInitiated);
}

// Keeps at most one local track per source and emits only on a real change; asking for the state
// it already has does nothing.
void ScriptedSfuRoom::setLocalTrack(SfuTrackSource source, bool on)
{
    // Checked before the list is searched, so a failing device throws even when its track is
    // already on. Switching off is not refused.
    if (on && m_deviceFailures.contains(source))
        throw SfuError(m_deviceFailures.value(source).toStdString());
    for (qsizetype i = 0; i < m_local.tracks.size(); ++i) {
        if (m_local.tracks[i].source != source)
            continue;
        // Copied out first, since removeAt destroys the track that holds it and the signal still
        // needs it.
        const QString sid = m_local.tracks[i].sid;
        if (on)
            return;
        m_local.tracks.removeAt(i);
        Q_EMIT localTrackUnpublished(sid);
        return;
    }
    if (!on)
        return;
    // Numbers are not reused: in a fresh room the microphone gets TR_L1, and after switching off
    // and on again TR_L2.
    const QString sid = u"TR_L"_s + QString::number(++m_trackCount);
    m_local.tracks.append({sid, source, false, true});
    Q_EMIT localTrackPublished(sid);
}

QCoro::Task<> ScriptedSfuRoom::setMicrophoneEnabled(bool on)
{
    setLocalTrack(SfuTrackSource::Microphone, on);
    // Makes this a coroutine, so an exception from setLocalTrack is kept in the task and rethrown
    // at co_await.
    co_return;
}

QCoro::Task<> ScriptedSfuRoom::setCameraEnabled(bool on, SfuVideoCapture capture)
{
    // Stored before the device is tried, so the capture is kept even if switching on fails.
    // Switching off leaves the last one in place.
    if (on)
        m_cameraCapture = capture;
    setLocalTrack(SfuTrackSource::Camera, on);
    co_return;
}

QCoro::Task<> ScriptedSfuRoom::setScreenShareEnabled(bool on)
{
    setLocalTrack(SfuTrackSource::ScreenShare, on);
    co_return;
}

bool ScriptedSfuRoom::isMicrophoneEnabled() const
{
    // The track's presence decides; its muted flag is not looked at.
    return m_local.track(SfuTrackSource::Microphone) != nullptr;
}

bool ScriptedSfuRoom::isCameraEnabled() const
{
    return m_local.track(SfuTrackSource::Camera) != nullptr;
}

bool ScriptedSfuRoom::isScreenShareEnabled() const
{
    return m_local.track(SfuTrackSource::ScreenShare) != nullptr;
}

QCoro::Task<> ScriptedSfuRoom::publishData(QByteArray payload, bool reliable,
                                           QStringList destinations, QString topic)
{
    // A refused send leaves no entry in m_sent.
    if (!m_connected)
        throw SfuError("not connected");
    m_sent.push_back({std::move(payload), reliable, std::move(destinations), std::move(topic)});
    co_return;
}

// The scripted room carries no pictures: tiles with a sink simply stay dark.
void ScriptedSfuRoom::attachVideo(const QString &, SfuTrackSource, QVideoSink *) {}

void ScriptedSfuRoom::detachVideo(QVideoSink *) {}

// Works on identities alone: one can be silenced before it joins, and stays silenced if it leaves
// and returns.
void ScriptedSfuRoom::setAudioReceived(const QString &identity, bool on)
{
    if (on)
        m_silenced.remove(identity);
    else
        m_silenced.insert(identity);
}

// The pointer aims into m_remote, so use it before that list changes.
SfuParticipant *ScriptedSfuRoom::remote(const QString &identity)
{
    for (auto &p : m_remote)
        if (p.identity == identity)
            return &p;
    return nullptr;
}

void ScriptedSfuRoom::addParticipant(const QString &identity, const QString &name,
                                     const QString &metadata)
{
    // A repeated identity keeps its first name and metadata and emits nothing.
    if (remote(identity))
        return;
    SfuParticipant p;
    p.sid = u"PA_"_s + identity;
    p.identity = identity;
    p.name = name;
    p.metadata = metadata;
    m_remote.append(p);
    Q_EMIT participantConnected(identity);
}

void ScriptedSfuRoom::removeParticipant(const QString &identity)
{
    for (qsizetype i = 0; i < m_remote.size(); ++i) {
        if (m_remote[i].identity == identity) {
            m_remote.removeAt(i);
            Q_EMIT participantDisconnected(identity);
            return;
        }
    }
}

void ScriptedSfuRoom::setSpeaking(const QStringList &identities)
{
    // The list is the complete set of speakers: if A was speaking and the call names only B, A
    // turns false.
    m_local.speaking = identities.contains(m_local.identity);
    for (auto &p : m_remote)
        p.speaking = identities.contains(p.identity);
    Q_EMIT activeSpeakersChanged(identities);
}

void ScriptedSfuRoom::setQuality(const QString &identity, SfuConnectionQuality quality)
{
    // An unknown identity changes nothing and stays silent; for a known one the signal goes out
    // even when the value is the same.
    if (identity == m_local.identity)
        m_local.quality = quality;
    else if (auto *p = remote(identity))
        p->quality = quality;
    else
        return;
    Q_EMIT connectionQualityChanged(identity, quality);
}

void ScriptedSfuRoom::setMetadata(const QString &identity, const QString &metadata)
{
    if (identity == m_local.identity)
        m_local.metadata = metadata;
    else if (auto *p = remote(identity))
        p->metadata = metadata;
    else
        return;
    Q_EMIT participantMetadataChanged(identity);
}

// Reaches remote participants only, and no signal announces the change.
void ScriptedSfuRoom::setJoinedAt(const QString &identity, const QDateTime &at)
{
    if (auto *p = remote(identity))
        p->joinedAt = at;
}

void ScriptedSfuRoom::publishTrack(const QString &identity, SfuTrackSource source, bool muted,
                                   bool subscribed)
{
    auto *p = remote(identity);
    if (!p)
        return;
    for (auto &t : p->tracks) {
        if (t.source != source)
            continue;
        // Both flags are updated before either signal. Republishing an unmuted, subscribed camera
        // with muted true keeps its sid and emits trackMuted alone; republishing it unchanged
        // emits nothing.
        const bool wasMuted = std::exchange(t.muted, muted);
        const bool wasSubscribed = std::exchange(t.subscribed, subscribed);
        if (wasMuted != muted)
            muted ? Q_EMIT trackMuted(identity, t.sid) : Q_EMIT trackUnmuted(identity, t.sid);
        if (wasSubscribed != subscribed)
            subscribed ? Q_EMIT trackSubscribed(identity, t.sid)
                       : Q_EMIT trackUnsubscribed(identity, t.sid);
        return;
    }
    const QString sid = u"TR_R"_s + QString::number(++m_trackCount);
    p->tracks.append({sid, source, muted, subscribed});
    // Publication is announced before subscription, so a slot learns of the track before its
    // media.
    Q_EMIT trackPublished(identity, sid);
    if (subscribed)
        Q_EMIT trackSubscribed(identity, sid);
}

void ScriptedSfuRoom::unpublishTrack(const QString &identity, SfuTrackSource source)
{
    auto *p = remote(identity);
    if (!p)
        return;
    for (qsizetype i = 0; i < p->tracks.size(); ++i) {
        if (p->tracks[i].source == source) {
            const QString sid = p->tracks[i].sid;
            p->tracks.removeAt(i);
            Q_EMIT trackUnpublished(identity, sid);
            return;
        }
    }
}

void ScriptedSfuRoom::receiveData(const QByteArray &payload, const QString &identity,
                                  const QString &topic)
{
    Q_EMIT dataReceived(payload, identity, topic);
}

void ScriptedSfuRoom::dropConnection(SfuDisconnectReason reason)
{
    // Shares the flag with disconnectFrom, so a connection ends with one disconnected signal,
    // whichever comes first.
    if (!std::exchange(m_connected, false))
        return;
    Q_EMIT disconnected(reason);
}

} // namespace velto::core

#include "moc_sfu_room_scripted.cpp"
