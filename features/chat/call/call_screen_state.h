#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>

namespace velto::chat {

class CallSession;
class ChatApi;
class ChatRealtime;

// The page of one one-to-one call: what it shows for the session's phase and which controls it
// offers. The session does the work; this turns its fields into the page's texts and rules.
class CallScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's inputs, set before start().
    Q_PROPERTY(QString conversationId MEMBER m_conversationId NOTIFY inputsChanged)
    Q_PROPERTY(QString type MEMBER m_type NOTIFY inputsChanged)
    Q_PROPERTY(QString incomingCallId MEMBER m_incomingCallId NOTIFY inputsChanged)
    Q_PROPERTY(bool accepted MEMBER m_accepted NOTIFY inputsChanged)

    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The status line is read out as it changes, except the ticking timer.
    Q_PROPERTY(bool statusLive READ statusLive NOTIFY changed)
    Q_PROPERTY(QString peerName READ peerName NOTIFY changed)
    Q_PROPERTY(QString peerAvatar READ peerAvatar NOTIFY changed)
    Q_PROPERTY(bool incomingVideo READ incomingVideo NOTIFY changed)
    Q_PROPERTY(bool showIncomingControls READ showIncomingControls NOTIFY changed)
    Q_PROPERTY(bool showCallControls READ showCallControls NOTIFY changed)
    Q_PROPERTY(bool micOn READ micOn NOTIFY changed)
    Q_PROPERTY(bool speakerOn READ speakerOn NOTIFY changed)
    Q_PROPERTY(bool video READ video NOTIFY changed)
    Q_PROPERTY(bool videoEnabled READ videoEnabled NOTIFY changed)
    Q_PROPERTY(bool cameraShown READ cameraShown NOTIFY changed)
    // "Balik": with video, where the platform has another camera to switch to.
    Q_PROPERTY(bool switchShown READ switchShown NOTIFY changed)
    Q_PROPERTY(QObject *localRenderer READ localRenderer NOTIFY changed)
    Q_PROPERTY(QObject *remoteRenderer READ remoteRenderer NOTIFY changed)
    // The other side's picture fills the page in place of the avatar.
    Q_PROPERTY(bool remoteVideoShown READ remoteVideoShown NOTIFY changed)
    Q_PROPERTY(bool localPreviewShown READ localPreviewShown NOTIFY changed)
    Q_PROPERTY(bool frontCamera READ frontCamera NOTIFY changed)
    // The window shows the call as a small picture-in-picture: only the picture, or the avatar
    // over the status line.
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    // Only an ended call lets the page be left by a back action.
    Q_PROPERTY(bool ended READ ended NOTIFY changed)

public:
    using SessionFactory = std::function<std::unique_ptr<CallSession>(CallScreenState &)>;

    explicit CallScreenState(QObject *parent = nullptr);
    // The session is built by factory when start() runs (tests hand in their own media).
    CallScreenState(SessionFactory factory, QObject *parent = nullptr);
    ~CallScreenState() override;
    // Tests hand in the sessions of pages made from QML; an empty factory restores the real one.
    static void setDefaultFactory(SessionFactory factory);

    // The route of the call page of a conversation: the id stays one path segment.
    [[nodiscard]] static QString location(const QString &conversationId, const QString &type,
                                          const QString &incomingCallId = {},
                                          bool accepted = false);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] bool statusLive() const;
    [[nodiscard]] QString peerName() const;
    [[nodiscard]] QString peerId() const;
    [[nodiscard]] QString peerAvatar() const;
    [[nodiscard]] bool incomingVideo() const;
    [[nodiscard]] bool showIncomingControls() const;
    [[nodiscard]] bool showCallControls() const;
    [[nodiscard]] bool micOn() const;
    [[nodiscard]] bool speakerOn() const;
    [[nodiscard]] bool video() const;
    [[nodiscard]] bool videoEnabled() const;
    [[nodiscard]] bool cameraShown() const;
    [[nodiscard]] bool switchShown() const;
    [[nodiscard]] QObject *localRenderer() const;
    [[nodiscard]] QObject *remoteRenderer() const;
    [[nodiscard]] bool remoteVideoShown() const;
    [[nodiscard]] bool localPreviewShown() const;
    [[nodiscard]] bool frontCamera() const;
    [[nodiscard]] bool compact() const;
    [[nodiscard]] bool ended() const;
    [[nodiscard]] CallSession *session() const { return m_session.get(); }
    [[nodiscard]] const QString &conversationId() const { return m_conversationId; }
    [[nodiscard]] const QString &type() const { return m_type; }
    [[nodiscard]] const QString &incomingCallId() const { return m_incomingCallId; }
    [[nodiscard]] bool accepted() const { return m_accepted; }

    // Opens the session once the inputs are set; later calls do nothing.
    Q_INVOKABLE void start();
    Q_INVOKABLE void accept();
    Q_INVOKABLE void decline();
    Q_INVOKABLE void end();
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void toggleSpeaker();
    // Does nothing while the rule above leaves the video control disabled.
    Q_INVOKABLE void toggleCamera();
    Q_INVOKABLE void switchCamera();
    // A back action: true when the page may close (the call has ended).
    Q_INVOKABLE bool backAllowed() const { return ended(); }

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void toast(const QString &text, bool error);
    // The page closes now.
    void closeRequested();

private:
    SessionFactory m_factory;
    std::unique_ptr<CallSession> m_session;
    QString m_conversationId;
    QString m_type = QStringLiteral("audio");
    QString m_incomingCallId;
    bool m_accepted = false;
    qsizetype m_cameraCount = 1; // read once when the call starts
};

} // namespace velto::chat
