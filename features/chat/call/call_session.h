#pragma once

#include "core/json.h"
#include "features/chat/call/call_media.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;
class ChatRealtime;
class CallCoordinator;
class CallVideoRenderer;

// One one-to-one call as one side sees it, placing or answering: the call record on the
// server, the signals over the chat socket, the 2-second status poll that backs the socket up,
// and the media. It lives as long as the call screen that shows it.
class CallSession final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString endReason READ endReason NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(bool video READ video NOTIFY changed)
    Q_PROPERTY(bool micOn READ micOn NOTIFY changed)
    Q_PROPERTY(bool speakerOn READ speakerOn NOTIFY changed)
    Q_PROPERTY(bool caller READ isCaller NOTIFY changed)

public:
    struct Inputs
    {
        QString conversationId;
        QString type = QStringLiteral("audio"); // "audio" or "video"
        std::optional<QString> incomingCallId;  // absent: place a new call
        bool accepted = false;                  // accepted outside the screen already
    };

    static constexpr std::chrono::milliseconds kPollInterval{2000};
    static constexpr std::chrono::milliseconds kGatherWait{4000};
    static constexpr std::chrono::milliseconds kOfferReadPause{500};
    static constexpr int kOfferReads = 30;
    static constexpr std::chrono::milliseconds kAcceptedPause{350};
    static constexpr std::chrono::milliseconds kSecondReadPause{800};
    static constexpr std::chrono::milliseconds kCloseDelay{1600};

    CallSession(Inputs inputs, ChatApi &api, ChatRealtime &realtime, CallMediaFactory media,
                QObject *parent = nullptr);
    // Closing by any way other than ending: a call still live on the server is ended there too.
    ~CallSession() override;

    // Registers the call and starts placing or answering it.
    void open();
    // The screen went away: releases everything; a call that has an id and has not ended is
    // ended on the server.
    void close();

    [[nodiscard]] const QString &phase() const { return m_phase; }
    [[nodiscard]] QString endReason() const { return m_endReason.value_or(QString()); }
    [[nodiscard]] QString statusLine() const;
    [[nodiscard]] bool video() const { return m_video; }
    [[nodiscard]] bool micOn() const { return m_micOn; }
    [[nodiscard]] bool speakerOn() const { return m_speakerOn; }
    [[nodiscard]] bool isCaller() const;
    [[nodiscard]] bool isIncoming() const { return m_inputs.incomingCallId.has_value(); }
    [[nodiscard]] const std::optional<QString> &callId() const { return m_callId; }
    [[nodiscard]] const core::Json &callRecord() const { return *m_call; }
    // A call record has been read (or returned when placing).
    [[nodiscard]] bool hasCallRecord() const { return m_haveCall; }
    // The camera's track is enabled (it may still not exist: see video()).
    [[nodiscard]] bool cameraOn() const { return m_cameraOn; }
    [[nodiscard]] std::optional<QDateTime> connectedAt() const { return m_connectedAt; }
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] CallMedia *media() const { return m_media.get(); }
    [[nodiscard]] ChatApi &api() const { return m_api; }
    // The camera's preview and the other side's video; both live as long as the session.
    [[nodiscard]] CallVideoRenderer *localRenderer() const { return m_localRenderer.get(); }
    [[nodiscard]] CallVideoRenderer *remoteRenderer() const { return m_remoteRenderer.get(); }
    // The preview is mirrored while the camera faces the user.
    [[nodiscard]] bool frontCamera() const { return m_frontCamera; }

    Q_INVOKABLE void accept();
    Q_INVOKABLE void decline();
    Q_INVOKABLE void hangUp();
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void toggleSpeaker();
    Q_INVOKABLE void toggleCamera();
    Q_INVOKABLE void switchCamera();

    // A realtime event (the session listens to its socket; tests may hand events in directly).
    void onEvent(const core::Json &event);

Q_SIGNALS:
    void changed();
    // A short message for the user; error marks an error toast.
    void toast(const QString &text, bool error);
    // The call is over and the screen should close now (1600 ms after the end, or at once
    // when an incoming call was gone before it could be shown).
    void closeRequested();

private:
    QCoro::Task<> init();
    QCoro::Task<> startOutgoing();
    QCoro::Task<> openMedia();
    QCoro::Task<> buildPeer();
    QCoro::Task<core::Json> gathered();
    QCoro::Task<> acceptCall();
    QCoro::Task<> refreshCall();
    QCoro::Task<> pollTick();
    QCoro::Task<> applyAnswer(core::Json description);
    QCoro::Task<> answerRenegotiation(core::Json signal);
    QCoro::Task<> upgradeToVideo();
    QCoro::Task<> sendAction(QString action, std::shared_ptr<const core::Json> description = {});
    void startPolling();
    void endedBeforeOpen();
    void finish(std::optional<QString> reason, bool notify);
    void releaseMedia();
    void onConnection(CallMedia::Connection state);
    void addPendingCandidates();
    void setPhase(const QString &phase);
    void endOnServerIfLive();

    Inputs m_inputs;
    ChatApi &m_api;
    ChatRealtime &m_realtime;
    CallMediaFactory m_mediaFactory;
    std::unique_ptr<CallMedia> m_media;

    QString m_phase = QStringLiteral("starting");
    std::optional<QString> m_endReason;
    std::optional<QString> m_callId;
    std::unique_ptr<core::Json> m_call; // the last call record read
    bool m_haveCall = false;
    bool m_video = false;
    bool m_micOn = true;
    bool m_cameraOn = true;
    bool m_speakerOn = false;
    bool m_frontCamera = true;
    std::unique_ptr<CallVideoRenderer> m_localRenderer;
    std::unique_ptr<CallVideoRenderer> m_remoteRenderer;
    std::vector<core::Json> m_pendingIce;
    bool m_remoteSet = false;
    bool m_accepting = false;
    bool m_released = false;
    bool m_open = false;
    bool m_opened = false;
    bool m_endSent = false;
    std::unique_ptr<core::ClockTimer> m_pollTimer;
    std::unique_ptr<core::ClockTimer> m_ticker;
    std::unique_ptr<core::ClockTimer> m_closeTimer;
    std::optional<QDateTime> m_connectedAt;
};

} // namespace velto::chat
