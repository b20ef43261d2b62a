#pragma once

#include "features/chat/call/call_media.h"

#include <memory>

namespace velto::chat {

// One pending create-offer or create-answer, completed on the object's own thread.
class CallMediaReply final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QString sdp;
    QString error;
Q_SIGNALS:
    void done();
};

// The call's media on a WebRTC pipeline of our own: the microphone through noise suppression
// and Opus, the camera through VP8 (from the start, or added later by renegotiation), one peer
// connection with ICE, and the other side's audio and video played out.
class GstCallMedia final : public CallMedia
{
    Q_OBJECT
public:
    struct Options
    {
        QString audioSink = QStringLiteral("autoaudiosink");
        // Gathers candidates on 127.0.0.1 only (the ICE library leaves loopback out otherwise).
        bool loopbackIce = false;
    };

    explicit GstCallMedia(Options options, QObject *parent = nullptr);
    ~GstCallMedia() override;

    QCoro::Task<> capture(bool video) override;
    [[nodiscard]] bool hasVideo() const override;
    void createPeer(const core::Json &configuration) override;
    [[nodiscard]] bool hasPeer() const override;
    QCoro::Task<core::Json> createOffer() override;
    QCoro::Task<core::Json> createAnswer() override;
    QCoro::Task<> setRemoteDescription(core::Json description) override;
    void addIceCandidate(const core::Json &candidate) override;
    [[nodiscard]] Signaling signaling() const override;
    [[nodiscard]] bool gatheringComplete() const override;
    [[nodiscard]] core::Json localDescription() const override;
    QCoro::Task<> addCamera() override;
    void setMicEnabled(bool on) override;
    void setCameraEnabled(bool on) override;
    void setRenderers(CallVideoRenderer *local, CallVideoRenderer *remote) override;
    bool switchCamera() override;
    void release() override;

    // Bytes of the other side's media that reached this side, by kind.
    [[nodiscard]] qint64 receivedAudioBytes() const;
    [[nodiscard]] qint64 receivedVideoBytes() const;
    // Pipelines of calls that have not been freed yet, in this process.
    [[nodiscard]] static int livePipelines();

    struct Impl;

private:
    QCoro::Task<core::Json> describe(bool offer);

    std::unique_ptr<Impl> d;
};

} // namespace velto::chat
