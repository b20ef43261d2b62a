#pragma once

#include "features/meet/sfu/sfu_engine.h"

#include <QObject>

#include <memory>

namespace velto::meet::sfu {

// The room client: the room's signalling (protocol buffers over a WebSocket) with a publishing
// and a subscribing peer connection, and the reliable and lossy data channels on the publishing
// one. Video goes out as one VP8 layer, sound as Opus.
class LkEngine final : public QObject, public Engine
{
    Q_OBJECT

public:
    LkEngine(const core::SfuRoomOptions &options, const EngineConfig &config,
             QObject *parent = nullptr);
    ~LkEngine() override;

    void setListener(EngineListener *listener) override;
    void connectTo(const QString &url, const QString &token) override;
    void disconnectFrom() override;
    [[nodiscard]] bool isConnected() const override;
    [[nodiscard]] core::SfuParticipant localParticipant() const override;
    [[nodiscard]] QList<core::SfuParticipant> remoteParticipants() const override;
    [[nodiscard]] QString roomMetadata() const override;
    QString setMicrophoneEnabled(bool on) override;
    QString setCameraEnabled(bool on, const core::SfuVideoCapture &capture) override;
    QString setScreenShareEnabled(bool on) override;
    [[nodiscard]] bool microphoneEnabled() const override;
    [[nodiscard]] bool cameraEnabled() const override;
    [[nodiscard]] bool screenShareEnabled() const override;
    QString publishData(const QByteArray &payload, bool reliable, const QStringList &destinations,
                        const QString &topic) override;
    void attachVideo(const QString &identity, core::SfuTrackSource source,
                     QVideoSink *sink) override;
    void detachVideo(QVideoSink *sink) override;
    void setAudioOutput(const QString &deviceId) override;
    void setAudioReceived(const QString &identity, bool on) override;
    // Whether sound of identity arrives here and is played.
    [[nodiscard]] bool audioPlayed(const QString &identity) const;
    // The bit rate the microphone's encoder is set to, in bit/s; 0 while nothing is published.
    [[nodiscard]] int microphoneBitrate() const;

    // The signalling address for a room address: ws or wss, with the room path and the options.
    [[nodiscard]] static QUrl signalUrl(const QString &url);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace velto::meet::sfu
