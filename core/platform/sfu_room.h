#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QVideoSink;

namespace velto::core {

// A meeting room on the company's selective forwarding unit, as the meeting screens use it. The
// client behind it is loaded only when a room is created, never at start-up; the meeting screens
// see this interface alone, so the scripted double replaces it in tests and in the demo.

enum class SfuConnectionQuality { Unknown, Lost, Poor, Good, Excellent };

enum class SfuTrackSource { Unknown, Camera, Microphone, ScreenShare, ScreenShareAudio };

enum class SfuCameraFacing { Front, Back };

// Why the room ended. ClientInitiated is a disconnect this client asked for.
enum class SfuDisconnectReason {
    Unknown,
    ClientInitiated,
    DuplicateIdentity,
    ServerShutdown,
    ParticipantRemoved,
    RoomDeleted,
    StateMismatch,
    JoinFailure,
    SignalClosed,
    ConnectionTimeout,
    MediaFailure,
};

struct SfuVideoCapture
{
    int width = 960;
    int height = 540;
    int fps = 25;
    int maxBitrate = 800'000;
    SfuCameraFacing facing = SfuCameraFacing::Front;
    bool autoFocus = true;
    bool autoExposure = true;
};

struct SfuAudioCapture
{
    bool echoCancellation = true;
    bool noiseSuppression = true;
    bool autoGainControl = true;
    bool highPassFilter = false;
    bool typingNoiseDetection = true;
};

// Fixed when the room is created; the defaults are the meeting room's settings.
struct SfuRoomOptions
{
    SfuVideoCapture camera;
    SfuVideoCapture screenShare{1920, 1080, 15, 2'500'000};
    SfuAudioCapture microphone;
    QString videoCodec = QStringLiteral("vp8");
    bool simulcast = true;
    QString backupCodec = QStringLiteral("vp8");
    bool dtx = true;
    bool red = true;
    // The microphone's highest bitrate in bit/s; 0 leaves it to the client.
    int audioMaxBitrate = 0;
    bool preConnectBuffer = false;
    bool adaptiveStream = true;
    bool dynacast = true;
};

struct SfuTrack
{
    QString sid;
    SfuTrackSource source = SfuTrackSource::Unknown;
    bool muted = false;
    // For a remote track: its media arrives here. Local tracks are always true.
    bool subscribed = false;
};

struct SfuParticipant
{
    QString sid;
    QString identity;
    QString name;
    // JSON text set by the server (it carries the participant's "role"); "" when none.
    QString metadata;
    QMap<QString, QString> attributes;
    bool isLocal = false;
    bool speaking = false;
    float audioLevel = 0;
    SfuConnectionQuality quality = SfuConnectionQuality::Unknown;
    // As the server reports it; invalid when unknown.
    QDateTime joinedAt;
    QList<SfuTrack> tracks;

    [[nodiscard]] const SfuTrack *track(SfuTrackSource source) const
    {
        for (const auto &t : tracks)
            if (t.source == source)
                return &t;
        return nullptr;
    }
};

// Thrown by connect and by the publishing calls; what() is a text fit to show.
class SfuError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SfuRoom : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<SfuRoom>(const SfuRoomOptions &)>;

    ~SfuRoom() override = default;

    // Joins the room at url (ws or wss) with the access token; returns once joined. Throws
    // SfuError.
    virtual QCoro::Task<> connectTo(QString url, QString token) = 0;
    // Leaves the room; raises disconnected(ClientInitiated) when it was connected. Never throws.
    virtual QCoro::Task<> disconnectFrom() = 0;
    [[nodiscard]] virtual bool isConnected() const = 0;

    [[nodiscard]] virtual SfuParticipant localParticipant() const = 0;
    // In the order they joined.
    [[nodiscard]] virtual QList<SfuParticipant> remoteParticipants() const = 0;
    [[nodiscard]] virtual std::optional<SfuParticipant> participant(const QString &identity) const;
    [[nodiscard]] virtual QString metadata() const = 0;

    virtual QCoro::Task<> setMicrophoneEnabled(bool on) = 0;
    // capture applies when switching on (and to a switch of facing while on).
    virtual QCoro::Task<> setCameraEnabled(bool on, SfuVideoCapture capture) = 0;
    virtual QCoro::Task<> setScreenShareEnabled(bool on) = 0;
    [[nodiscard]] virtual bool isMicrophoneEnabled() const = 0;
    [[nodiscard]] virtual bool isCameraEnabled() const = 0;
    [[nodiscard]] virtual bool isScreenShareEnabled() const = 0;

    // Sends payload to every participant, or only to those identities when given. Throws SfuError.
    virtual QCoro::Task<> publishData(QByteArray payload, bool reliable, QStringList destinations,
                                      QString topic) = 0;

    // Shows a participant's camera or screen share in sink (a QML VideoOutput's videoSink) until
    // detached or the sink is destroyed; the local participant's camera is the preview.
    virtual void attachVideo(const QString &identity, SfuTrackSource source, QVideoSink *sink) = 0;
    virtual void detachVideo(QVideoSink *sink) = 0;
    // The audio output device by its id; "" is the system's default.
    virtual void setAudioOutput(const QString &deviceId) = 0;
    // Plays or stops the sound of one remote participant's audio tracks for this client only;
    // nobody else is affected. A client that cannot stop one participant keeps playing them.
    virtual void setAudioReceived(const QString &identity, bool on);

    // A room for options from the installed factory: the test or demo one when set, else the real
    // client's; nullptr when no client is available on this machine.
    [[nodiscard]] static std::unique_ptr<SfuRoom> create(const SfuRoomOptions &options = {});
    // The real client registers itself here; creating it must stay cheap until create() is called.
    static void setSystemFactory(Factory factory);
    // Replaces the real client (tests, the demo's scripted room); an empty factory restores it.
    static void setFactory(Factory factory);

Q_SIGNALS:
    void participantConnected(const QString &identity);
    void participantDisconnected(const QString &identity);
    void participantMetadataChanged(const QString &identity);
    void participantNameChanged(const QString &identity);
    void participantAttributesChanged(const QString &identity);
    void activeSpeakersChanged(const QStringList &identities);
    void connectionQualityChanged(const QString &identity,
                                  velto::core::SfuConnectionQuality quality);
    void trackPublished(const QString &identity, const QString &sid);
    void trackUnpublished(const QString &identity, const QString &sid);
    void trackSubscribed(const QString &identity, const QString &sid);
    void trackUnsubscribed(const QString &identity, const QString &sid);
    void trackMuted(const QString &identity, const QString &sid);
    void trackUnmuted(const QString &identity, const QString &sid);
    void localTrackPublished(const QString &sid);
    void localTrackUnpublished(const QString &sid);
    // identity is "" when the server sent it; topic "" when none was given.
    void dataReceived(const QByteArray &payload, const QString &identity, const QString &topic);
    void metadataChanged();
    void reconnecting();
    void reconnected();
    void disconnected(velto::core::SfuDisconnectReason reason);
};

} // namespace velto::core
