#pragma once

// The boundary between the application and the room client library, which is loaded only when a
// room opens. Both sides see only this header: plain abstract classes and the room structs, so
// that nothing of the application's own code is linked twice into one process.

#include "core/platform/sfu_room.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QVideoSink;

namespace velto::meet::sfu {

// Raised on the thread that owns the engine (the UI thread), in the order the room changed.
struct EngineEvent
{
    enum class Kind {
        Connected,
        ConnectFailed, // message says why
        Disconnected,  // reason
        Reconnecting,
        Reconnected,
        ParticipantConnected,
        ParticipantDisconnected,
        ParticipantMetadataChanged,
        ParticipantNameChanged,
        ParticipantAttributesChanged,
        ActiveSpeakersChanged, // identities
        ConnectionQualityChanged,
        TrackPublished,
        TrackUnpublished,
        TrackSubscribed,
        TrackUnsubscribed,
        TrackMuted,
        TrackUnmuted,
        LocalTrackPublished,
        LocalTrackUnpublished,
        DataReceived, // payload, identity ("" from the server), topic
        RoomMetadataChanged,
    };
    Kind kind = Kind::Connected;
    QString identity;
    QString sid;
    QString topic;
    QString message;
    QByteArray payload;
    QStringList identities;
    core::SfuDisconnectReason reason = core::SfuDisconnectReason::Unknown;
    core::SfuConnectionQuality quality = core::SfuConnectionQuality::Unknown;
};

class EngineListener
{
public:
    virtual ~EngineListener() = default;
    virtual void engineEvent(const EngineEvent &event) = 0;
};

// Where live media comes from and goes to, as media-pipeline element descriptions.
struct EngineConfig
{
    QString microphone;
    QString camera;
    QString screen;
    QString audioSink = QStringLiteral("autoaudiosink");
    // ICE on 127.0.0.1 only (the loopback tests).
    bool loopbackIce = false;
};

class Engine
{
public:
    virtual ~Engine() = default;
    virtual void setListener(EngineListener *listener) = 0;

    // Answers with Connected or ConnectFailed.
    virtual void connectTo(const QString &url, const QString &token) = 0;
    // Tells the server, closes the connections; raises Disconnected(ClientInitiated) once when it
    // was connected.
    virtual void disconnectFrom() = 0;
    [[nodiscard]] virtual bool isConnected() const = 0;

    [[nodiscard]] virtual core::SfuParticipant localParticipant() const = 0;
    [[nodiscard]] virtual QList<core::SfuParticipant> remoteParticipants() const = 0;
    [[nodiscard]] virtual QString roomMetadata() const = 0;

    // Each returns "" or the reason it failed, fit to show.
    virtual QString setMicrophoneEnabled(bool on) = 0;
    virtual QString setCameraEnabled(bool on, const core::SfuVideoCapture &capture) = 0;
    virtual QString setScreenShareEnabled(bool on) = 0;
    [[nodiscard]] virtual bool microphoneEnabled() const = 0;
    [[nodiscard]] virtual bool cameraEnabled() const = 0;
    [[nodiscard]] virtual bool screenShareEnabled() const = 0;

    virtual QString publishData(const QByteArray &payload, bool reliable,
                                const QStringList &destinations, const QString &topic) = 0;

    virtual void attachVideo(const QString &identity, core::SfuTrackSource source,
                             QVideoSink *sink) = 0;
    virtual void detachVideo(QVideoSink *sink) = 0;
    virtual void setAudioOutput(const QString &deviceId) = 0;
    // Stops or resumes receiving one remote participant's sound, for this client only, including
    // the tracks they publish later; an identity that is not in the room is left alone.
    virtual void setAudioReceived(const QString &identity, bool on) = 0;
};

// The one symbol the library exports. It returns nullptr when abi differs from its own.
inline constexpr int kEngineAbi = 2;
inline constexpr const char *kEngineEntry = "velto_sfu_create_engine";
using CreateEngine = Engine *(*)(int abi, const core::SfuRoomOptions *options,
                                 const EngineConfig *config);

} // namespace velto::meet::sfu
