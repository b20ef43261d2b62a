#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVideoFrame>

#include <memory>

typedef struct _GstObject GstObject;

namespace velto::meet::sfu {

// One WebRTC peer connection on the media pipeline's webrtcbin, with its own pipeline: what it
// sends is added as element descriptions, what it receives is decoded (video to frames handed out
// by signal, sound to the audio sink). Every signal is raised on the thread that owns the object.
class GstPeer : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString audioSink = QStringLiteral("autoaudiosink");
        bool loopbackIce = false;
        // When set, what is received is mixed and played through an echo probe of this name,
        // which a microphone's echo canceller elsewhere in the process reads from.
        QString echoProbe;
    };
    struct IceServer
    {
        QStringList urls;
        QString username;
        QString credential;
    };
    enum class State { New, Connecting, Connected, Disconnected, Failed, Closed };

    GstPeer(const QString &name, Options options, QObject *parent = nullptr);
    ~GstPeer() override;

    bool start(const QList<IceServer> &servers, QString *error);
    void stop();

    // A media branch ending in RTP, sent on a transceiver of its own, announced with the given
    // stream and track ids. Returns false (and why) when it cannot be built.
    bool addSendBranch(const QString &key, const QString &description, const QString &stream,
                       const QString &track, QString *error);
    // Sets a boolean property of a named element of a send branch (its valve, its volume).
    void setBranchProperty(const QString &key, const char *element, const char *property,
                           bool value);
    // An integer property of a named element of a send branch; -1 when there is none.
    [[nodiscard]] int intBranchProperty(const QString &key, const char *element,
                                        const char *property) const;
    [[nodiscard]] bool hasBranch(const QString &key) const;

    void createDataChannel(const QString &label, bool ordered);
    bool sendData(const QString &label, const QByteArray &data);

    void createOffer();
    void createAnswer();
    void setRemoteDescription(bool offer, const QString &sdp);
    void addIceCandidate(int mline, const QString &candidate);
    void setAudioDevice(const QString &deviceId);
    // Keeps the sound received on one media section quiet, or lets it play again; it holds for
    // a section whose media has not arrived yet.
    void setReceivedAudioMuted(const QString &mid, bool muted);
    [[nodiscard]] bool receivedAudioMuted(const QString &mid) const;

Q_SIGNALS:
    // The description was made and set as the local one.
    void described(bool offer, const QString &sdp);
    void describeFailed();
    void localCandidate(int mline, const QString &mid, const QString &candidate);
    void stateChanged(velto::meet::sfu::GstPeer::State state);
    void dataReceived(const QString &label, const QByteArray &data);
    void remoteTrack(const QString &mid, bool video);
    void videoFrame(const QString &mid, const QVideoFrame &frame);
    // A send branch stopped with an error (a camera that cannot be opened); it has been removed.
    void branchFailed(const QString &key, const QString &message);

private:
    [[nodiscard]] QString midOf(int mline) const;
    void failBranchOf(GstObject *source, const QString &message);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace velto::meet::sfu
