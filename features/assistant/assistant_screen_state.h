#pragma once

#include "features/assistant/assistant_api.h"
#include "features/assistant/desk_turn_timing.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class CancelToken;
class ClockTimer;
class DeviceTts;
} // namespace velto::core

namespace velto::assistant {

class AssistantDesk;
class AvatarController;
class DeskSignal;
class ServerTts;
class SpeechQueue;
class VoiceInput;
struct SpeechItem;
struct VoiceUtterance;

// A chat turn started while the user still speaks, adopted when the final words match.
struct SpecTurn
{
    SpecTurn(QString text, QString character);
    QString text;
    QString character;
    std::shared_ptr<core::CancelToken> cancel;
    std::vector<ai::AiEvent> buffer;
    std::function<void(const ai::AiEvent &)> sink;
    bool done = false;
    std::exception_ptr error;
    std::shared_ptr<DeskSignal> finished;
    QDateTime startedAt;
};

// How a turn was asked for.
struct DeskSendOptions
{
    bool panel = false;
    QStringList cast;
    std::shared_ptr<SpecTurn> spec;
    std::optional<QDateTime> speechEnd;
    QString input = QStringLiteral("text");
    std::optional<core::Json> stt;
    std::optional<QString> heard;
    QStringList alternatives;
};

// The assistant desk page: the conversation with the character at the desk, its speech, the
// listening loop, destination offers and the desk's preferences.
class AssistantScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::assistant::AssistantDesk *desk READ desk CONSTANT)
    Q_PROPERTY(velto::assistant::VoiceInput *voice READ voice CONSTANT)
    // The desk as the page shows it, rebuilt on every change (see view()).
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    Q_PROPERTY(QString typed READ typed WRITE setTyped NOTIFY typedChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    // The page is the one on screen: covered by another page, the desk falls silent, stops
    // listening and lets an offer's countdown go.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    explicit AssistantScreenState(QObject *parent = nullptr);
    ~AssistantScreenState() override;

    [[nodiscard]] AssistantDesk *desk() const { return m_desk; }
    [[nodiscard]] VoiceInput *voice() const { return m_voice; }
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] QString typed() const { return m_typed; }
    void setTyped(const QString &text);
    [[nodiscard]] bool dark() const { return m_dark; }
    void setDark(bool dark);
    [[nodiscard]] bool shown() const { return m_shown; }
    void setShown(bool shown);

    // The route's values ("c", "thread", "q"); the desk starts loading on the first call.
    Q_INVOKABLE void open(const QVariantMap &args);
    Q_INVOKABLE void retry();
    // Sends the typing box's text (or the given text).
    Q_INVOKABLE void sendTyped();
    Q_INVOKABLE void sendText(const QString &text);
    Q_INVOKABLE void chooseClarify(int index);
    Q_INVOKABLE void openQuick(int index);
    Q_INVOKABLE void openOffered();
    Q_INVOKABLE void dismissDest();
    // The stop button: the running turn is cancelled and the desk falls silent.
    Q_INVOKABLE void stopTurn();
    // A tap on the character at the desk silences it.
    Q_INVOKABLE void tapActive();
    Q_INVOKABLE void callSpecialist(const QString &id);
    Q_INVOKABLE void pttStart();
    Q_INVOKABLE void pttEnd();
    Q_INVOKABLE void toggleHandsFree();
    Q_INVOKABLE void decide(int line, int approval, const QString &decision);
    // A file card of an answer: the file opens with the system's program, or with share its
    // folder is shown.
    Q_INVOKABLE void openFile(const QVariantMap &file, bool share = false);
    // A link in an answer's text.
    Q_INVOKABLE void openLink(const QString &address);

    // The sheets: heard text, history, settings, specialists and the panel composer.
    Q_INVOKABLE void correctHeard(const QString &chosen);
    Q_INVOKABLE void loadThreads();
    Q_INVOKABLE void openHistoryThread(const QString &id);
    Q_INVOKABLE void saveSettings(const QVariantMap &prefs);
    // The specialist picker opens: its star starts on the default the server holds.
    Q_INVOKABLE void specialistsReset();
    Q_INVOKABLE void setDefaultCharacter(const QString &id);
    // face: the picker's own figure of the character, driven while its sample sounds.
    Q_INVOKABLE void playSample(const QString &id,
                                velto::assistant::AvatarController *face = nullptr);
    Q_INVOKABLE void panelReset();
    Q_INVOKABLE void panelToggle(const QString &id);
    Q_INVOKABLE void startPanel(const QString &question);

    // For the tests and the benchmark.
    [[nodiscard]] const std::vector<std::shared_ptr<DeskLine>> &lines() const { return m_lines; }
    [[nodiscard]] SpeechQueue &speech() const { return *m_speech; }
    [[nodiscard]] core::DeviceTts &deviceTts() const { return *m_deviceTts; }
    [[nodiscard]] const std::optional<TurnTiming> &timing() const { return m_timing; }
    [[nodiscard]] QString active() const { return m_active; }
    [[nodiscard]] QStringList guests() const { return m_guests; }
    [[nodiscard]] QString caption() const { return m_caption; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool handsFree() const { return m_handsFree; }
    [[nodiscard]] bool listening() const { return m_listening; }
    [[nodiscard]] const std::optional<DeskDestination> &dest() const { return m_dest; }
    [[nodiscard]] const std::optional<DeskInfo> &deskInfo() const { return m_deskInfo; }
    [[nodiscard]] const AssistantPrefs &prefs() const { return m_prefs; }
    [[nodiscard]] std::optional<QString> threadId() const { return m_threadId; }
    [[nodiscard]] int countdown() const { return m_countdown; }
    [[nodiscard]] QString modeLabel() const;
    [[nodiscard]] bool voiceOn() const;
    [[nodiscard]] bool reduceMotion() const;
    [[nodiscard]] AvatarController *avatar(const QString &id) const;
    // One event of the running turn, applied to the desk.
    void onEvent(const ai::AiEvent &event);
    QCoro::Task<> send(QString text, DeskSendOptions options = {});
    QCoro::Task<> load();
    void applyPrefs();
    // Replaces the desk's preferences by ones the settings sheet stored.
    void setPrefs(const AssistantPrefs &prefs);

Q_SIGNALS:
    void changed();
    void typedChanged();
    void shownChanged();
    void toast(const QString &text, bool bad);
    // A destination was opened (the page pushes it).
    void navigate(const QString &route);
    // A reopened conversation is shown in the transcript.
    void transcriptRequested();

private:
    struct Choice
    {
        QString label;
        QString message;
    };

    void touch();
    void greetLater();
    QCoro::Task<> greet();
    QCoro::Task<> openThread(QString id);
    QCoro::Task<> prefetchFillers(QString id);
    QCoro::Task<> openDest(DeskDestination destination);
    void startAutoOpen();
    void autoOpenTick();
    QCoro::Task<> decideApproval(std::shared_ptr<DeskLine> line, int index, QString decision);
    void onSpeechStart(const SpeechItem &item);
    void onSpeechIdle();
    void onAudioInterrupted();
    void fail(const QString &message);
    void finishTurnVisuals();
    QCoro::Task<> runTurn(QString text, DeskSendOptions options, QString character,
                          std::shared_ptr<core::CancelToken> token, quint64 turnId);
    QCoro::Task<> speakReply(QString text, QString emotion, std::chrono::milliseconds limit);
    void fillerDue(quint64 turnId, QString character);
    [[nodiscard]] QString eventCharacter(const core::Json &data) const;
    [[nodiscard]] const AssistantCharacterInfo *info(const QString &id) const;
    [[nodiscard]] QVariantMap lineMap(const DeskLine &line) const;
    [[nodiscard]] QVariantList suggestionList() const;

    // Voice loop.
    QCoro::Task<> listen(bool ptt);
    void onPartial(const QString &text);
    void speculate(const QString &text);
    void onUtterance(const VoiceUtterance &utterance);
    QCoro::Task<> finalizeWithServer(VoiceUtterance utterance, std::shared_ptr<SpecTurn> spec,
                                     QDateTime speechEnd);
    QCoro::Task<> askRepeat(SttResult result, QStringList alternatives);
    QCoro::Task<> runSpec(std::shared_ptr<SpecTurn> spec);
    QCoro::Task<> correct(std::shared_ptr<DeskLine> line, QString candidate);
    QCoro::Task<> fetchThreads();
    QCoro::Task<> reopen(QString id);
    QCoro::Task<> storePrefs(AssistantPrefs prefs);
    QCoro::Task<> storeDefault(QString id);
    QCoro::Task<> sample(QString id, QPointer<AvatarController> face);
    [[nodiscard]] QVariantMap sheetsView() const;

    AssistantDesk *m_desk;
    VoiceInput *m_voice;
    std::unique_ptr<core::DeviceTts> m_deviceTts;
    std::unique_ptr<ServerTts> m_serverTts;
    SpeechQueue *m_speech;
    QTimer m_repaint;
    std::unique_ptr<core::ClockTimer> m_fillerTimer;
    std::unique_ptr<core::ClockTimer> m_guestTimer;
    std::unique_ptr<core::ClockTimer> m_autoOpenTimer;
    std::unique_ptr<core::ClockTimer> m_relistenTimer;
    std::optional<QString> m_routeCharacter;
    std::optional<QString> m_routeThread;
    bool m_opened = false;
    bool m_closed = false;
    bool m_dark = false;
    bool m_shown = true;
    QString m_typed;
    std::optional<DeskInfo> m_deskInfo;
    std::optional<QString> m_loadError;
    QString m_active = QStringLiteral("tirsa");
    QStringList m_guests;
    std::vector<std::shared_ptr<DeskLine>> m_lines;
    std::shared_ptr<DeskLine> m_live;
    std::shared_ptr<DeskLine> m_lastVoiceLine;
    QString m_caption;
    std::optional<QString> m_captionBy;
    std::optional<QString> m_stepLabel;
    std::optional<DeskDestination> m_dest;
    bool m_awaitingConfirm = false;
    std::optional<QString> m_handoffTo;
    std::vector<Choice> m_choices;
    std::optional<TurnTiming> m_timing;
    bool m_sentenceSeen = false;
    std::map<QString, std::vector<std::optional<SpeechClip>>> m_fillerClips;
    AssistantPrefs m_prefs;
    std::optional<QString> m_threadId;
    int m_countdown = 0;
    bool m_busy = false;
    bool m_handsFree = false;
    bool m_listening = false;
    bool m_ptt = false;
    bool m_serverStt = false;
    bool m_finalizing = false;
    bool m_listenStarting = false;
    std::shared_ptr<core::CancelToken> m_turnCancel;
    quint64 m_turnSeq = 0;
    quint64 m_currentTurn = 0;
    quint64 m_fillerTurn = 0;
    QString m_fillerCharacter;
    std::shared_ptr<SpecTurn> m_spec;
    int m_nodWords = 0;
    quint64 m_greetSeq = 0;
    // Sheets.
    std::optional<std::vector<AssistantThreadInfo>> m_threads;
    bool m_threadsLoading = false;
    QString m_threadsError;
    std::optional<QString> m_defaultCharacter;
    std::optional<QString> m_pickerDefault;
    bool m_savingDefault = false;
    std::optional<QString> m_samplePlaying;
    QStringList m_panelCast;
};

} // namespace velto::assistant
