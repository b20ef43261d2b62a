#pragma once

#include "features/assistant/assistant_api.h"
#include "features/assistant/avatar/avatar_controller.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace velto::core {
class AudioPlayer;
class DeviceTts;
} // namespace velto::core

namespace velto::assistant {

class DeskSignal;

// The clip of one sentence: settled at most once, possibly with none.
struct ClipSlot
{
    ClipSlot();
    void settle(std::optional<SpeechClip> value);
    std::shared_ptr<DeskSignal> settled;
    std::optional<SpeechClip> clip;
};

// One sentence to say.
struct SpeechItem
{
    SpeechItem(QString character, int index, QString text);

    QString character;
    int index;
    QString text;
    std::optional<QString> emotion;
    std::optional<QString> gesture;
    std::optional<QString> look;
    bool speak = true;
    std::shared_ptr<ClipSlot> clip;
};

// The platform's audio session for spoken audio: it tells when a call or another program took
// the sound over. The desktop has no such session; the system one never reports anything.
class AudioSession : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Throws when the session cannot be configured.
    virtual void configureForSpeech() {}

Q_SIGNALS:
    // An interruption began or ended, or the output became noisy (headphones unplugged).
    void interrupted();
};

// The server's speech synthesis, when the desk has it.
class ServerTts final
{
public:
    bool enabled = true;
    // The clip of the text, or none (switched off, empty text, any failure).
    QCoro::Task<std::optional<SpeechClip>> synth(QString text, QString character);
};

// Says a conversation's sentences one at a time in index order: the server's clip when it is
// there in time, else the device voice, else a silent pause of the estimated length.
class SpeechQueue final : public QObject
{
    Q_OBJECT
public:
    using ItemCallback = std::function<void(const SpeechItem &)>;

    SpeechQueue(core::DeviceTts &tts, std::unique_ptr<core::AudioPlayer> player,
                std::unique_ptr<AudioSession> session, QObject *parent = nullptr);
    ~SpeechQueue() override;

    void add(SpeechItem item);
    void attach(int index, std::optional<SpeechClip> clip);
    bool filler(const SpeechItem &item, std::optional<SpeechClip> clip);
    QCoro::Task<> playNow(SpeechItem item, std::optional<SpeechClip> clip);
    void interrupt();
    void reset();
    [[nodiscard]] std::optional<SpeechLevel> probe() const;
    void dispose();

    [[nodiscard]] const SpeechItem *current() const { return m_current ? &*m_current : nullptr; }
    [[nodiscard]] bool speaking() const { return m_current.has_value(); }
    [[nodiscard]] bool pumping() const { return m_pumping; }
    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] core::AudioPlayer &player() const { return *m_player; }
    [[nodiscard]] AudioSession &session() const { return *m_session; }

    bool deviceOnly = false;
    bool voiceOn = true;
    double rate = 1.0;
    ItemCallback onStart;
    ItemCallback onStartOverride;
    std::function<void()> onIdle;
    std::function<void()> onInterrupted;

    // A sentence's estimated length in ms, capped at upper.
    [[nodiscard]] static qint64 estimateMs(const QString &text, qint64 upper);

private:
    QCoro::Task<> pump(int generation);
    QCoro::Task<> playItem(SpeechItem item, std::optional<SpeechClip> clip, int generation);
    QCoro::Task<bool> playClip(const SpeechItem &item, SpeechClip clip, int generation);
    QCoro::Task<> playDevice(const SpeechItem &item, int generation);
    void started(const SpeechItem &item);
    void setupSession();
    void idle();

    core::DeviceTts &m_tts;
    std::unique_ptr<core::AudioPlayer> m_player;
    std::unique_ptr<AudioSession> m_session;
    std::map<int, SpeechItem> m_pending;
    int m_next = 0;
    int m_generation = 0;
    bool m_pumping = false;
    bool m_disposed = false;
    std::optional<SpeechItem> m_current;
    std::optional<SpeechClip> m_currentClip;
    std::optional<qint64> m_estimateStart;
    qint64 m_estimateMs = 0;
    bool m_spokeSinceReset = false;
};

} // namespace velto::assistant
