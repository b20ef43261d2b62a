#pragma once

#include "core/json.h"
#include "features/ai/ai_events.h"
#include "features/ai/ai_models.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::core {
class CancelToken;
class VovOda;
} // namespace velto::core

namespace velto::assistant {

// A desk document whose lists have the wrong kind.
class DeskFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The user's desk preferences; the settings sheet edits a copy.
struct AssistantPrefs
{
    bool reducedMotion = false;
    bool captions = true;
    bool handsFree = false;
    bool voice = true;
    double speechRate = 1.0;
    bool autoOpen = false;
    bool debugTiming = false;

    [[nodiscard]] static AssistantPrefs fromJson(const core::Json &map);
    [[nodiscard]] core::Json toJson() const;
    friend bool operator==(const AssistantPrefs &, const AssistantPrefs &) = default;
};

// A place in the app that the assistant can open.
struct DeskDestination
{
    QString label;
    QString route = QStringLiteral("/");
    QString icon;
    std::optional<QString> reason;
    bool autoOpen = false;

    [[nodiscard]] static DeskDestination fromJson(const core::Json &map);
    // The route before its first "?".
    [[nodiscard]] QString path() const;
};

// What the server says about one character of the desk.
struct AssistantCharacterInfo
{
    QString id;
    QString tagline;
    QString greeting;
    QString sample;
    QStringList suggestions;
    QStringList fillers;

    // Throws DeskFormatError when "suggestions" or "fillers" is present but not a list.
    [[nodiscard]] static AssistantCharacterInfo fromJson(const core::Json &map);
};

// The desk document.
struct DeskInfo
{
    QString defaultCharacter = QStringLiteral("tirsa");
    AssistantPrefs prefs;
    QHash<QString, QString> welcome;
    std::vector<DeskDestination> quick;
    std::map<QString, AssistantCharacterInfo> characters;
    bool ttsEnabled = false;
    QHash<QString, QString> lines;
    bool sttEnabled = false;

    // Throws DeskFormatError.
    [[nodiscard]] static DeskInfo fromJson(const core::Json &map);
    [[nodiscard]] const AssistantCharacterInfo *character(const QString &id) const;
};

// One saved assistant conversation.
struct AssistantThreadInfo
{
    QString id;
    QString title = QStringLiteral("Percakapan");
    std::optional<QString> character;
    std::optional<QString> updatedAt;
    bool panel = false;

    [[nodiscard]] static AssistantThreadInfo fromJson(const core::Json &map);
};

// A sentence synthesised by the server.
struct SpeechClip
{
    QString id;
    QString url;
    qint64 durationMs = 0;
    QByteArray envelope; // one amplitude byte per frame
    double fps = 0;
    double pitch = 1;
    double rate = 1;
    std::optional<QByteArray> audio; // the whole file, when sent inline

    [[nodiscard]] static SpeechClip fromJson(const core::Json &map);
    // Loudness 0..1 at this play position; -1 without an envelope.
    [[nodiscard]] double amplitudeAt(double ms) const;
};

struct SttHypothesis
{
    QString text;
    double confidence = 0;
    QString source;

    [[nodiscard]] static SttHypothesis fromJson(const core::Json &map);
    [[nodiscard]] core::Json toJson() const;
};

// The server's recognition of one utterance.
struct SttResult
{
    QString text;
    QString source;
    double confidence = 0;
    bool lowConfidence = false;
    std::optional<QString> repeat;
    std::vector<SttHypothesis> hypotheses;
    std::optional<bool> material;

    [[nodiscard]] static SttResult fromJson(const core::Json &map);
    // The recognition record sent with the following chat turn.
    [[nodiscard]] core::Json meta() const;
};

// One line of the desk conversation; changes while its turn runs.
struct DeskLine
{
    DeskLine(QString character, bool mine, QString text = {}, bool streaming = false)
        : mine(mine), character(std::move(character)), text(std::move(text)), streaming(streaming)
    {}

    bool mine;
    QString character;
    QString text;
    bool streaming;
    std::optional<QString> error;
    std::vector<ai::AiFile> files;
    std::vector<ai::AiApproval> approvals;
    std::optional<QString> heard;
    QStringList alternatives;
    bool voice = false;
};

// An alternative reading of an utterance from the device recogniser.
struct SttAlternative
{
    QString text;
    std::optional<double> confidence;
};

// What is sent to the server's recogniser.
struct SttRequest
{
    std::vector<SttAlternative> alternatives;
    std::optional<QString> compare;
    QString device;
    std::optional<double> deviceConfidence;
    std::optional<QString> threadId;
    QByteArray audio;
};

// One chat turn to the desk.
struct DeskChatRequest
{
    QString character;
    QString input = QStringLiteral("text"); // "voice" or "text"
    QString message;
    std::optional<QString> threadId;
    bool voice = false;
    bool speculative = false;
    std::optional<core::Json> stt;
};

// The client of the assistant desk's endpoints and the local cache of speech clips.
class AssistantApi final
{
public:
    explicit AssistantApi(core::VovOda &api);
    static AssistantApi &instance();
    // Replaces the process client (tests); null restores it.
    static void setInstance(AssistantApi *api);
    [[nodiscard]] core::VovOda &client() const { return m_api; }

    // The streamed turn; every event goes to sink until it returns false.
    QCoro::Task<> chat(std::shared_ptr<core::CancelToken> cancel, DeskChatRequest request,
                       ai::AiEventSink sink);
    QCoro::Task<> panel(std::shared_ptr<core::CancelToken> cancel, QStringList characters,
                        QString question, std::optional<QString> threadId, bool voice,
                        ai::AiEventSink sink);
    QCoro::Task<DeskInfo> desk();
    QCoro::Task<SpeechClip> tts(QString text, QString character);
    QCoro::Task<SttResult> stt(SttRequest request);
    QCoro::Task<> learnCorrection(QString heard, QString meant);
    QCoro::Task<AssistantPrefs> saveProfile(std::optional<QString> defaultCharacter,
                                            std::optional<AssistantPrefs> prefs);
    QCoro::Task<std::vector<AssistantThreadInfo>> threads();
    QCoro::Task<std::vector<ai::AiMessage>> threadMessages(QString id);
    // The clip's audio as a local file, produced once per clip and process.
    QCoro::Task<QString> audioFile(SpeechClip clip);

    // The clip table's size (tests) and emptying it (tests).
    [[nodiscard]] static int clipTableSize();
    static void clearClipTable();
    // The cache key of a clip: its id, else a hash of its address.
    [[nodiscard]] static QString clipKey(const SpeechClip &clip);
    // The folder of the clip files.
    [[nodiscard]] static QString clipFolder();

private:
    QCoro::Task<> streamEvents(QString path, std::shared_ptr<const core::Json> body,
                               std::shared_ptr<core::CancelToken> cancel, ai::AiEventSink sink);
    QCoro::Task<> produceClip(SpeechClip clip, QString path);

    core::VovOda &m_api;
};

} // namespace velto::assistant
