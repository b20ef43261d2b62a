#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

class QVideoSink;

namespace velto::core {
class ClockTimer;
class SfuRoom;
} // namespace velto::core

namespace velto::meet {

class MeetApi;
class MeetTranscriber;
enum class TranscriberStatus;

// The choices a join is made with: from the pre-join page, or built by a direct join.
struct MeetJoinPrefs
{
    bool mic = true;
    bool cam = true;
    bool backCamera = false;
    QString name;
    bool speaker = true;
    std::optional<QString> output; // an audio output device id; none = the speaker choice
};

// The last microphone and camera choice, "meet.last.mic" and "meet.last.cam".
struct MeetMediaPrefs
{
    bool cam = true;
    bool mic = true;
    [[nodiscard]] static MeetMediaPrefs load(bool defaultCam);
    static void save(std::optional<bool> cam, std::optional<bool> mic);
};

// The meeting room: admission (with the waiting room), the join on the SFU, the room's events,
// its timers and polls, its data messages and the user's own controls, and leaving.
class MeetRoomScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString slug READ slug NOTIFY changed)
    Q_PROPERTY(bool audioOnly READ audioOnly NOTIFY changed)
    Q_PROPERTY(bool direct READ direct NOTIFY changed)
    // "loading", "prejoin", "connecting", "connected" or "ended".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The status page's message: what is being prepared, or why the session ended (a failure in
    // its friendly Indonesian words, any other text cut to a readable length).
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    Q_PROPERTY(bool joining READ joining NOTIFY changed)
    Q_PROPERTY(bool hasRoom READ hasRoom NOTIFY changed)
    Q_PROPERTY(QVariantMap meeting READ meeting NOTIFY changed)
    Q_PROPERTY(QString defaultName READ defaultName NOTIFY changed)
    Q_PROPERTY(bool isModerator READ isModerator NOTIFY changed)
    Q_PROPERTY(QString myName READ myName NOTIFY changed)
    Q_PROPERTY(QString myIdentity READ myIdentity NOTIFY changed)
    Q_PROPERTY(bool micEnabled READ micEnabled NOTIFY changed)
    Q_PROPERTY(bool camEnabled READ camEnabled NOTIFY changed)
    Q_PROPERTY(bool screenSharing READ screenSharing NOTIFY changed)
    Q_PROPERTY(bool handRaised READ handRaised NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(QString recordingMode READ recordingMode NOTIFY changed)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY changed)
    Q_PROPERTY(bool captionsOn READ captionsOn NOTIFY changed)
    Q_PROPERTY(int unread READ unread NOTIFY changed)
    Q_PROPERTY(int waitingCount READ waitingCount NOTIFY changed)
    Q_PROPERTY(QVariantMap newGuest READ newGuest NOTIFY changed)
    Q_PROPERTY(QVariantMap mediaRequest READ mediaRequest NOTIFY changed)
    // [{identity, name}] of raised hands, in the order they went up.
    Q_PROPERTY(QVariantList hands READ hands NOTIFY changed)
    // [{emoji, name, key}] of floating reactions, oldest first.
    Q_PROPERTY(QVariantList reactions READ reactions NOTIFY changed)
    // [{name, text}] of caption lines, oldest first (the interim line last).
    Q_PROPERTY(QVariantList captionLines READ captionLines NOTIFY changed)
    // The tiles: [{identity, name, initials, color, local, speaking, micOn, quality, camera,
    // screen, moderator, hand, pinned}], the user first.
    Q_PROPERTY(QVariantList participants READ participants NOTIFY changed)
    // {kind: "grid"|"duo"|"stage", main: index, screen: bool}.
    Q_PROPERTY(QVariantMap arrangement READ arrangement NOTIFY changed)
    Q_PROPERTY(QVariantList chatMessages READ chatMessages NOTIFY changed)
    Q_PROPERTY(bool chatOpen READ chatOpen WRITE setChatOpen NOTIFY changed)
    // A chat message is on its way; the sheet keeps its text until the server has it.
    Q_PROPERTY(bool chatSending READ isChatSending NOTIFY changed)
    // The running time from the earliest join of anyone present (within a day): "mm:ss" or
    // "h:mm:ss".
    Q_PROPERTY(QString elapsed READ elapsed NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString pinnedIdentity READ pinnedIdentity NOTIFY changed)
    // The status page offers "Gabung lagi" (no final message such as an ended meeting).
    Q_PROPERTY(bool canRejoin READ canRejoin NOTIFY changed)
    Q_PROPERTY(bool recordingBusy READ recordingBusy NOTIFY changed)
    // The raised-hands banner: its title, and whether only the user's own hand is up.
    Q_PROPERTY(QString handTitle READ handTitle NOTIFY changed)
    Q_PROPERTY(bool onlyMyHand READ onlyMyHand NOTIFY changed)
    // [{id, name, createdAt}] of the waiting room (moderators only).
    Q_PROPERTY(QVariantList waitingGuests READ waitingGuests NOTIFY changed)
    Q_PROPERTY(QString spotlightIdentity READ spotlightIdentity NOTIFY changed)
    // Transcription: the server's state, the device transcriber's and the menu tile's label.
    Q_PROPERTY(bool serverMode READ serverMode NOTIFY changed)
    Q_PROPERTY(bool serverTxEnabled READ serverTxEnabled NOTIFY changed)
    Q_PROPERTY(bool serverTxActive READ serverTxActive NOTIFY changed)
    Q_PROPERTY(int serverTxLines READ serverTxLines NOTIFY changed)
    Q_PROPERTY(bool transcribeOn READ transcribeOn NOTIFY changed)
    // "off", "starting", "listening", "paused" or "error".
    Q_PROPERTY(QString txStatus READ txStatus NOTIFY changed)
    Q_PROPERTY(int linesSaved READ linesSaved NOTIFY changed)
    Q_PROPERTY(bool txPrompt READ txPrompt NOTIFY changed)
    Q_PROPERTY(bool txBusy READ txBusy NOTIFY changed)
    Q_PROPERTY(QString transcriptionLabel READ transcriptionLabel NOTIFY changed)
    Q_PROPERTY(bool transcriptionTileActive READ transcriptionTileActive NOTIFY changed)
    Q_PROPERTY(bool speakerOn READ speakerOn NOTIFY changed)
    // [{id, label, icon, selected}] of the audio outputs the user may pick from.
    Q_PROPERTY(QVariantList audioOutputs READ audioOutputs NOTIFY changed)

public:
    explicit MeetRoomScreenState(QObject *parent = nullptr);
    ~MeetRoomScreenState() override;

    [[nodiscard]] QString slug() const { return m_slug; }
    [[nodiscard]] bool audioOnly() const { return m_audioOnly; }
    [[nodiscard]] bool direct() const { return m_direct; }
    [[nodiscard]] QString phase() const { return m_phase; }
    [[nodiscard]] QString error() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool joining() const { return m_joining; }
    [[nodiscard]] bool hasRoom() const { return m_room != nullptr; }
    [[nodiscard]] QVariantMap meeting() const;
    [[nodiscard]] QString defaultName() const;
    [[nodiscard]] bool isModerator() const;
    [[nodiscard]] QString myName() const;
    [[nodiscard]] QString myIdentity() const;
    [[nodiscard]] bool micEnabled() const { return m_micEnabled; }
    [[nodiscard]] bool camEnabled() const { return m_camEnabled; }
    [[nodiscard]] bool screenSharing() const { return m_screenSharing; }
    [[nodiscard]] bool handRaised() const { return m_handRaised; }
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] QString recordingMode() const { return m_recordingMode; }
    [[nodiscard]] bool reconnecting() const { return m_reconnecting; }
    [[nodiscard]] bool captionsOn() const { return m_captionsOn; }
    [[nodiscard]] int unread() const { return m_unread; }
    [[nodiscard]] int waitingCount() const;
    [[nodiscard]] QVariantMap newGuest() const;
    [[nodiscard]] QVariantMap mediaRequest() const;
    [[nodiscard]] QVariantList hands() const;
    [[nodiscard]] QVariantList reactions() const;
    [[nodiscard]] QVariantList captionLines() const;
    [[nodiscard]] QVariantList participants() const;
    [[nodiscard]] QVariantMap arrangement() const;
    [[nodiscard]] QVariantList chatMessages() const;
    [[nodiscard]] bool chatOpen() const { return m_chatOpen; }
    [[nodiscard]] bool isChatSending() const { return m_chatSending; }
    void setChatOpen(bool open);
    [[nodiscard]] QString elapsed() const;
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QString pinnedIdentity() const { return m_pinned.value_or(QString()); }
    [[nodiscard]] bool canRejoin() const;
    [[nodiscard]] QString statusMessage() const;
    [[nodiscard]] bool recordingBusy() const { return m_recordingBusy; }
    [[nodiscard]] QString handTitle() const;
    [[nodiscard]] bool onlyMyHand() const;
    [[nodiscard]] QVariantList waitingGuests() const;
    [[nodiscard]] QString spotlightIdentity() const { return m_spotlight.value_or(QString()); }
    [[nodiscard]] bool serverMode() const;
    [[nodiscard]] bool serverTxEnabled() const;
    [[nodiscard]] bool serverTxActive() const;
    [[nodiscard]] int serverTxLines() const;
    // Device transcription may run: the server is known, not transcribing, and cannot serve.
    [[nodiscard]] bool localAllowed() const;
    [[nodiscard]] bool transcribeOn() const { return m_transcribeOn; }
    [[nodiscard]] QString txStatus() const;
    [[nodiscard]] int linesSaved() const { return m_linesSaved; }
    [[nodiscard]] bool txPrompt() const { return m_txPrompt; }
    [[nodiscard]] bool txBusy() const { return m_txBusy; }
    [[nodiscard]] QString transcriptionLabel() const;
    [[nodiscard]] bool transcriptionTileActive() const;
    [[nodiscard]] bool speakerOn() const { return m_speakerOn; }
    [[nodiscard]] QVariantList audioOutputs() const;
    // An output's name in the room's picker.
    [[nodiscard]] static QString outputLabel(const QString &id, const QString &label);

    // Test access.
    [[nodiscard]] core::SfuRoom *room() const { return m_room.get(); }
    [[nodiscard]] std::optional<QString> pinned() const { return m_pinned; }
    [[nodiscard]] std::optional<QString> spotlight() const { return m_spotlight; }
    [[nodiscard]] const std::optional<QString> &recordingId() const { return m_recordingId; }
    [[nodiscard]] int retries() const { return m_retries; }
    [[nodiscard]] int rejoinAttempts() const { return m_rejoinAttempts; }
    [[nodiscard]] bool recordingKnown() const { return m_recordingSeen.has_value(); }
    [[nodiscard]] bool serverTxKnown() const;
    [[nodiscard]] MeetTranscriber *transcriber() const { return m_transcriber.get(); }
    [[nodiscard]] const std::optional<MeetJoinPrefs> &joinPrefs() const { return m_joinPrefs; }
    // The candidate outputs (id, label); filled from the system's devices when the room opens.
    void setOutputs(QList<std::pair<QString, QString>> outputs);

    // Opens the room once with the route's arguments {slug, audio, direct, remember, invite,
    // notice}, then admits the user.
    Q_INVOKABLE void start(const QVariantMap &args);
    // Admission again from the start (the status page's retry).
    Q_INVOKABLE void load();
    // The pre-join page's join: {mic, cam, back, name, speaker, output}.
    Q_INVOKABLE void enter(const QVariantMap &prefs);
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void toggleCam();
    Q_INVOKABLE void toggleHand();
    Q_INVOKABLE void toggleScreen();
    Q_INVOKABLE void toggleCaptions();
    // The transcription tile: the server's transcription for a moderator in server mode, the
    // device transcriber otherwise.
    Q_INVOKABLE void toggleTranscribe();
    Q_INVOKABLE void setServerTranscription(bool enabled);
    // "Nanti" on the banner that offers automatic minutes.
    Q_INVOKABLE void dismissTxPrompt();
    // Speaker or earpiece.
    Q_INVOKABLE void audioRoute();
    Q_INVOKABLE void chooseOutput(const QString &id);
    Q_INVOKABLE void switchCamera();
    Q_INVOKABLE void unpin();
    // Host actions: the server first, then the room is told.
    Q_INVOKABLE void startRecording(const QString &mode);
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void muteAll();
    Q_INVOKABLE void endForAll();
    // A waiting guest ({id, name}) let in or turned away.
    Q_INVOKABLE void decideGuest(const QVariantMap &guest, bool admit);
    // The participant menu's choice: "pin", "spotlight", "mute", "request_microphone",
    // "request_camera", "promote" or "remove". Moderation needs the moderator role.
    Q_INVOKABLE void participantAction(const QString &identity, const QString &action);
    Q_INVOKABLE void react(const QString &emoji);
    // A double tap: pins the participant, or unpins when already pinned.
    Q_INVOKABLE void togglePin(const QString &identity);
    // The leave confirmation's answer: leaves without a reason.
    Q_INVOKABLE void leave();
    // A back action may close the screen: not while connected, where it asks to leave instead.
    [[nodiscard]] Q_INVOKABLE bool backAllowed() const;
    // Sends a chat message to everyone, or privately to recipient when that person is still here.
    Q_INVOKABLE void sendChat(const QString &text, const QString &recipient);
    Q_INVOKABLE void clearMediaRequest();
    // Shows a participant's camera (or screen) in a VideoOutput's sink.
    Q_INVOKABLE void attachVideo(const QString &identity, bool screen, QObject *sink);
    Q_INVOKABLE void detachVideo(QObject *sink);
    // The grid's cells for n tiles in a stage of width x height.
    Q_INVOKABLE static QVariantMap grid(int n, qreal width, qreal height);
    [[nodiscard]] static QString formatElapsed(qint64 seconds);
    // Outside text made safe to place inside a styled line.
    Q_INVOKABLE static QString escaped(const QString &text) { return text.toHtmlEscaped(); }

    // The room's received data message (public for the room client's signal).
    void onData(const QByteArray &payload, const QString &identity);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The server took the chat message: the sheet clears its input.
    void chatSent();
    // The invite sheet opens once after the first connection, when the route asked for it.
    void inviteRequested(const QVariantMap &meeting, bool moderator, const QString &notice);

private:
    struct Caption
    {
        QString name;
        QString text;
        qint64 at = 0;
    };
    struct Reaction
    {
        QString emoji;
        QString name;
        qint64 at = 0;
        QDateTime time;
    };

    QCoro::Task<> loadTask(bool quiet);
    // Admitted: the stored choices, the meeting record and the pre-join page, or a direct join.
    void admit(const core::Json &meeting, const core::Json &answer);
    // again: the automatic retry of a join that waits for a moderator, which shows nothing new
    // until the answer changes.
    QCoro::Task<> enterTask(MeetJoinPrefs prefs, bool again = false);
    // The devices that could not be opened when a room's media started and that the user is
    // told of: the microphone (a camera that cannot be opened simply stays off).
    struct MediaFailures
    {
        bool mic = false;
    };
    // The join's microphone and camera on the new room: a device that cannot be opened stays off
    // and the join goes on. Throws when the screen went away.
    QCoro::Task<MediaFailures> startMedia(core::SfuRoom *room, MeetJoinPrefs prefs);
    void tellMediaFailures(MediaFailures failures);
    // The connection to the room was lost: the user stays in the room while it is joined again
    // with the same identity, with the microphone, camera and screen share as they were.
    void startRejoin();
    QCoro::Task<> rejoinTask();
    void resumeRoom(std::unique_ptr<core::SfuRoom> room, const core::Json &answer);
    // The session is over: timers stopped, the session released, the status page with error.
    void endSession(std::optional<QString> error);
    // The connected room becomes the session's: audio, timers, polls and the stored choice.
    void adoptRoom(std::unique_ptr<core::SfuRoom> room, const core::Json &answer,
                   const MeetJoinPrefs &prefs);
    QCoro::Task<> leaveTask(std::optional<QString> reason);
    QCoro::Task<> releaseSession();
    QCoro::Task<> publish(core::Json message);
    QCoro::Task<> loadChatTask();
    QCoro::Task<> loadRecordingTask();
    QCoro::Task<> loadWaitingTask();
    QCoro::Task<> toggleMicTask();
    QCoro::Task<> toggleCamTask();
    QCoro::Task<> toggleScreenTask();
    QCoro::Task<> startRecordingTask(QString mode);
    QCoro::Task<> stopRecordingTask();
    QCoro::Task<> muteAllTask();
    QCoro::Task<> endForAllTask();
    QCoro::Task<> decideGuestTask(QString id, QString name, bool admit);
    QCoro::Task<> moderateTask(QString identity, QString action, QString name);
    QCoro::Task<> sendChatTask(QString text, QString recipient);
    QCoro::Task<> loadTranscriptionTask();
    QCoro::Task<> setServerTranscriptionTask(bool enabled);
    QCoro::Task<> saveLineTask(QString line);
    QCoro::Task<> switchCameraTask();
    void loadTranscription();
    void applyServerTx(const core::Json &state);
    void startTranscriber(bool automatic);
    void onTxStatus(TranscriberStatus status, const std::optional<QString> &message);
    void onTxText(const QString &text, bool final);
    void reportLocal(const QString &state, std::optional<QString> detail = std::nullopt);
    void checkLocalNoAudio(qint64 now);
    void disposeTranscriber();
    void loadChat();
    void loadChatSoon();
    void loadRecording();
    void loadWaiting();
    void refresh();
    void startTimers();
    void stopTimers();
    void startWaitingPoll();
    void tick();
    void setRecording(bool active, std::optional<QString> id, std::optional<QString> mode);
    void pushCaption(const QString &name, const QString &text);
    // Someone else's hand up or down, under the name the room client knows them by.
    void setOthersHand(const QString &identity, const QString &name, bool up);
    // The server made this user a moderator.
    void becomeModerator();
    void listen(core::SfuRoom &room);
    void onDisconnected(int reason);
    [[nodiscard]] bool isCurrent(const QObject *room) const;

    MeetApi &m_api;
    QString m_slug;
    bool m_audioOnly = false;
    bool m_direct = false;
    bool m_rememberMedia = false;
    bool m_openInvite = false;
    QString m_inviteNotice;
    bool m_started = false;

    std::unique_ptr<core::SfuRoom> m_room;
    // The JSON maps of the session: the join answer, the meeting record, the waiting banner's
    // guest and a moderator's media request.
    struct Maps;
    std::unique_ptr<Maps> m_j;
    std::optional<QString> m_error;
    QString m_phase = QStringLiteral("loading");
    bool m_joining = false;
    std::optional<MeetJoinPrefs> m_joinPrefs;
    bool m_micEnabled = true;
    bool m_camEnabled = true;
    bool m_screenSharing = false;
    bool m_speakerOn = true;
    bool m_handRaised = false;
    bool m_recording = false;
    std::optional<QString> m_recordingId;
    QString m_recordingMode = QStringLiteral("video");
    std::optional<bool> m_recordingSeen;
    bool m_recordingBusy = false;
    std::vector<std::pair<QString, QString>> m_hands;
    std::vector<Reaction> m_reactions;
    std::optional<QString> m_spotlight;
    std::optional<QString> m_pinned;
    int m_unread = 0;
    bool m_chatOpen = false;
    bool m_chatSending = false;
    bool m_chatLoaded = false;
    qint64 m_lastChatLoad = -1;
    QSet<QString> m_waitingIds;
    bool m_waitingLoaded = false;
    bool m_reconnecting = false;
    // Joining the room again after a lost connection, and what to restore on the new one.
    bool m_rejoining = false;
    int m_rejoinAttempts = 0;
    bool m_restoreScreen = false;
    // Advanced by leaving and by a new admission: a rejoin on its way from before stops.
    int m_session = 0;
    // The pre-join page's join waits for a moderator and is asked again.
    bool m_enterWaiting = false;
    bool m_captionsOn = true;
    bool m_transcribeOn = false;
    std::vector<Caption> m_captions;
    std::optional<bool> m_serverWasEnabled;
    bool m_txPrompt = false;
    bool m_txBusy = false;
    int m_txStatus = 0;
    std::unique_ptr<MeetTranscriber> m_transcriber;
    int m_linesSaved = 0;
    int m_saveFailures = 0;
    bool m_heardSpeech = false;
    std::optional<qint64> m_listeningSince;
    bool m_startReported = false;
    bool m_noAudioReported = false;
    bool m_cameraSwitching = false;
    std::optional<QString> m_outputDevice;
    QList<std::pair<QString, QString>> m_outputs; // id, label
    std::optional<QString> m_interim;
    std::optional<qint64> m_joinedAt;
    QDateTime m_joinedAtWall;
    bool m_inviteShown = false;
    int m_retries = 0;
    int m_revision = 0;

    std::unique_ptr<core::ClockTimer> m_ticker;
    std::unique_ptr<core::ClockTimer> m_statusTimer;
    std::unique_ptr<core::ClockTimer> m_chatTimer;
    std::unique_ptr<core::ClockTimer> m_waitingTimer;
    std::unique_ptr<core::ClockTimer> m_retryTimer;
    std::unique_ptr<core::ClockTimer> m_rejoinTimer;
    // How long the room may try to get its connection back on its own before it is joined again.
    std::unique_ptr<core::ClockTimer> m_stallTimer;
    std::unique_ptr<core::ClockTimer> m_chatSoonTimer;
    std::unique_ptr<core::ClockTimer> m_txStartTimer;
};

} // namespace velto::meet
