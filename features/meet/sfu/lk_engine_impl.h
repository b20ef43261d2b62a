#pragma once

// The room client's inside, shared by the files it is split over: the connection and the public
// calls, the signalling and the two peers, the participants, and the media in and out.

#include "features/meet/sfu/gst_peer.h"
#include "features/meet/sfu/lk_engine.h"

#include "livekit_sfu.pb.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWebSocket>

#include <functional>
#include <vector>

namespace velto::meet::sfu {

using core::SfuConnectionQuality;
using core::SfuDisconnectReason;
using core::SfuTrackSource;
using Kind = EngineEvent::Kind;

inline constexpr int kConnectTimeoutMs = 20'000;
// The largest signalling frame and message taken in (a join answer for a full room is well under
// it); a larger one closes the socket with 1009, which ends the session as any signalling drop.
inline constexpr quint64 kMaxSignalMessageBytes = 4 * 1024 * 1024;
inline constexpr int kProtocolVersion = 13;
inline const QString kReliable = QStringLiteral("_reliable");
inline const QString kLossy = QStringLiteral("_lossy");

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

QString text(const std::string &s);
SfuTrackSource sourceOf(livekit::TrackSource source, livekit::TrackType type);
SfuConnectionQuality qualityOf(livekit::ConnectionQuality quality);
SfuDisconnectReason reasonOf(livekit::DisconnectReason reason);
QDateTime joinTime(const livekit::ParticipantInfo &info);

// The track id that a media section announces, by its media id.
QHash<QString, QString> trackIdsByMid(const QString &sdp);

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

    void emitEvent(EngineEvent event);
    void emitSimple(Kind kind, const QString &identity = {}, const QString &sid = {});
    void send(const livekit::SignalRequest &request);
    Participant *remoteBySid(const QString &sid);
    Participant *remoteByIdentity(const QString &identity);
    Participant *anyBySid(const QString &sid);
    static Participant fromInfo(const livekit::ParticipantInfo &info);

    // --- connection ---------------------------------------------------------------------------

    void fail(const QString &message);
    void end(SfuDisconnectReason reason);
    void close();
    void onJoin(const livekit::JoinResponse &join);
    void wirePeer(GstPeer *peer, livekit::SignalTarget target);
    void onPeerState(GstPeer::State state);
    void negotiatePublisher();
    void onSignal(const QByteArray &bytes);
    void onTrickle(const livekit::TrickleRequest &trickle);
    void onParticipant(const livekit::ParticipantInfo &info);
    void updateLocal(const Participant &next);
    void removeRemote(const QString &identity);
    void addRemote(const Participant &next);
    void updateRemote(Participant &known, Participant next);
    // Queues in told the track events that turn known's tracks into next's; next keeps what was
    // already subscribed.
    void compareTracks(const Participant &known, Participant &next,
                       std::vector<std::function<void()>> &told);
    void onOffer(const livekit::SessionDescription &offer);
    void onAnswer(const livekit::SessionDescription &answer);
    void onQuality(const livekit::ConnectionQualityUpdate &update);
    void onTrackPublished(const livekit::TrackPublishedResponse &published);
    void onServerMute(const QString &sid, bool muted);
    void onSpeakers(const livekit::SpeakersChanged &changed);
    void onRemoteTrack(const QString &mid);
    void markSubscribedFromMid(const QString &sid);
    QSet<QString> arrivedMids; // track sids whose media has arrived

    void markSubscribed(const QString &sid);
    void onData(const QByteArray &bytes);

    // --- whose sound is received --------------------------------------------------------------

    QSet<QString> silenced;         // identities whose sound this client does not take
    QSet<QString> unsubscribedSids; // their audio tracks that the server was told to hold back
    QSet<QString> receivingMids;    // subscriber media ids that already have a receiving branch
    static bool isAudio(SfuTrackSource source);
    // Asks the server to stop or resume sending these tracks of p.
    void sendSubscription(const Participant &p, const QStringList &sids, bool subscribe);
    // Holds back the audio tracks of p not yet held back, when p is silenced.
    void holdBackAudio(Participant &p);
    // Until the server stops sending a held-back track, what still arrives of it is not played.
    void quietTrack(const QString &sid, bool quiet);

    // --- video --------------------------------------------------------------------------------

    static QString frameKey(const QString &identity, SfuTrackSource source);
    void onFrame(const QString &mid, const QVideoFrame &frame);

    // --- local media --------------------------------------------------------------------------

    void applyEnabled(SfuTrackSource source, bool on);
    QString publish(SfuTrackSource source, const QString &description, int width, int height,
                    int bitrate);
    QString videoBranch(const QString &source, const core::SfuVideoCapture &capture,
                        SfuTrackSource kind) const;
    void onSocketClosed();
};

} // namespace velto::meet::sfu
