#pragma once

#include "core/platform/sfu_room.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <vector>

namespace velto::core {

// A room that plays what a test (or the demo) tells it: people come and go, speak, publish and
// mute tracks, send data, lose the connection. It remembers what the program asked of it.
class ScriptedSfuRoom final : public SfuRoom
{
    Q_OBJECT

public:
    struct Sent
    {
        QByteArray payload;
        bool reliable = true;
        QStringList destinations;
        QString topic;
    };

    explicit ScriptedSfuRoom(SfuRoomOptions options = {},
                             QString localIdentity = QStringLiteral("me"));

    QCoro::Task<> connectTo(QString url, QString token) override;
    QCoro::Task<> disconnectFrom() override;
    [[nodiscard]] bool isConnected() const override { return m_connected; }
    [[nodiscard]] SfuParticipant localParticipant() const override { return m_local; }
    [[nodiscard]] QList<SfuParticipant> remoteParticipants() const override { return m_remote; }
    [[nodiscard]] QString metadata() const override { return m_metadata; }
    QCoro::Task<> setMicrophoneEnabled(bool on) override;
    QCoro::Task<> setCameraEnabled(bool on, SfuVideoCapture capture) override;
    QCoro::Task<> setScreenShareEnabled(bool on) override;
    [[nodiscard]] bool isMicrophoneEnabled() const override;
    [[nodiscard]] bool isCameraEnabled() const override;
    [[nodiscard]] bool isScreenShareEnabled() const override;
    QCoro::Task<> publishData(QByteArray payload, bool reliable, QStringList destinations,
                              QString topic) override;
    void attachVideo(const QString &identity, SfuTrackSource source, QVideoSink *sink) override;
    void detachVideo(QVideoSink *sink) override;
    void setAudioOutput(const QString &deviceId) override { m_audioOutput = deviceId; }
    void setAudioReceived(const QString &identity, bool on) override;

    // The script.
    void setLocalName(const QString &name) { m_local.name = name; }
    void addParticipant(const QString &identity, const QString &name, const QString &metadata = {});
    void removeParticipant(const QString &identity);
    void setSpeaking(const QStringList &identities);
    void setQuality(const QString &identity, SfuConnectionQuality quality);
    void setMetadata(const QString &identity, const QString &metadata);
    void setJoinedAt(const QString &identity, const QDateTime &at);
    // Adds (or replaces) a remote track of source; subscribed and unmuted unless told.
    void publishTrack(const QString &identity, SfuTrackSource source, bool muted = false,
                      bool subscribed = true);
    void unpublishTrack(const QString &identity, SfuTrackSource source);
    void receiveData(const QByteArray &payload, const QString &identity = {},
                     const QString &topic = {});
    void dropConnection(SfuDisconnectReason reason);
    void startReconnecting() { Q_EMIT reconnecting(); }
    void finishReconnecting() { Q_EMIT reconnected(); }
    // The next connect throws this text.
    void failNextConnect(const QString &message) { m_connectFailure = message; }
    // Switching source on throws this text from now on (a device that cannot be opened).
    void failDevice(SfuTrackSource source, const QString &message)
    {
        m_deviceFailures.insert(source, message);
    }

    // What was asked.
    [[nodiscard]] const SfuRoomOptions &options() const { return m_options; }
    [[nodiscard]] const QString &url() const { return m_url; }
    [[nodiscard]] const QString &token() const { return m_token; }
    [[nodiscard]] const std::vector<Sent> &sent() const { return m_sent; }
    [[nodiscard]] const std::optional<SfuVideoCapture> &lastCameraCapture() const
    {
        return m_cameraCapture;
    }
    [[nodiscard]] int disconnectCalls() const { return m_disconnectCalls; }
    [[nodiscard]] const QString &audioOutput() const { return m_audioOutput; }
    // Whether identity's sound is played here (true unless the program stopped it).
    [[nodiscard]] bool audioReceived(const QString &identity) const
    {
        return !m_silenced.contains(identity);
    }

private:
    SfuParticipant *remote(const QString &identity);
    void setLocalTrack(SfuTrackSource source, bool on);

    SfuRoomOptions m_options;
    SfuParticipant m_local;
    QList<SfuParticipant> m_remote;
    QString m_metadata;
    QString m_url;
    QString m_token;
    QString m_audioOutput;
    std::optional<QString> m_connectFailure;
    QMap<SfuTrackSource, QString> m_deviceFailures;
    QSet<QString> m_silenced;
    std::optional<SfuVideoCapture> m_cameraCapture;
    std::vector<Sent> m_sent;
    int m_disconnectCalls = 0;
    int m_trackCount = 0;
    bool m_connected = false;
};

} // namespace velto::core
