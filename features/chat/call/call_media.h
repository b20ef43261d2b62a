#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace velto::chat {

class CallVideoRenderer;

// A failure of the media engine, with a description the call screen may show.
class CallMediaError : public std::runtime_error
{
public:
    explicit CallMediaError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The media side of a one-to-one call: the captured microphone (and camera) and the one peer
// connection that carries them. Session descriptions and candidates travel as the wire maps
// {"sdp", "type"} and {"candidate", "sdpMid", "sdpMLineIndex"}. All of it runs on the thread
// that created it; its signals arrive there too.
class CallMedia : public QObject
{
    Q_OBJECT
public:
    enum class Signaling { Stable, HaveLocalOffer, HaveRemoteOffer, Closed };
    enum class Connection { New, Connecting, Connected, Disconnected, Failed, Closed };

    using QObject::QObject;

    // Opens the microphone, and the camera when video is set; throws CallMediaError.
    virtual QCoro::Task<> capture(bool video) = 0;
    [[nodiscard]] virtual bool hasVideo() const = 0;
    // Builds the peer connection with the captured tracks; configuration carries
    // "iceServers" as the back-end gave it.
    virtual void createPeer(const core::Json &configuration) = 0;
    [[nodiscard]] virtual bool hasPeer() const = 0;
    // Creates an offer (an answer) and sets it as the local description; returns it.
    virtual QCoro::Task<core::Json> createOffer() = 0;
    virtual QCoro::Task<core::Json> createAnswer() = 0;
    virtual QCoro::Task<> setRemoteDescription(core::Json description) = 0;
    virtual void addIceCandidate(const core::Json &candidate) = 0;
    [[nodiscard]] virtual Signaling signaling() const = 0;
    [[nodiscard]] virtual bool gatheringComplete() const = 0;
    // The current local description with the candidates gathered so far.
    [[nodiscard]] virtual core::Json localDescription() const = 0;
    // Opens the camera during the call and adds its track to the connection; throws
    // CallMediaError.
    virtual QCoro::Task<> addCamera() = 0;
    virtual void setMicEnabled(bool on) = 0;
    virtual void setCameraEnabled(bool on) = 0;
    // Where the camera's preview and the other side's video are drawn (either may be null);
    // an engine that shows no video ignores them.
    virtual void setRenderers(CallVideoRenderer *local, CallVideoRenderer *remote)
    {
        Q_UNUSED(local);
        Q_UNUSED(remote);
    }
    // Moves the captured picture to the platform's next camera; false when that cannot be done.
    virtual bool switchCamera() { return false; }
    // Stops the capture and closes the connection; every later call does nothing.
    virtual void release() = 0;

    // The system's engine (GstCallMedia), which lives in the media part: loaded here on first use.
    // Throws CallMediaError where the part cannot be loaded.
    [[nodiscard]] static std::unique_ptr<CallMedia> createSystem();
    // Called by the media part as it is loaded.
    static void setSystemFactory(std::function<std::unique_ptr<CallMedia>()> factory);

Q_SIGNALS:
    void localCandidate(const velto::core::Json &candidate);
    void connectionChanged(velto::chat::CallMedia::Connection state);
    void remoteVideoChanged();
};

using CallMediaFactory = std::function<std::unique_ptr<CallMedia>()>;

} // namespace velto::chat
