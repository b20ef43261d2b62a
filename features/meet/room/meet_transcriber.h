#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
class SpeechRecognizer;
} // namespace velto::core

namespace velto::meet {

enum class TranscriberStatus { Off, Starting, Listening, Paused, Error };

// Transcribes the user's own microphone on the device, in listening runs that restart one after
// another (with a growing pause after failures) for as long as transcription is wanted and the
// microphone is on.
class MeetTranscriber : public QObject
{
    Q_OBJECT
public:
    using TextCallback = std::function<void(const QString &text, bool final)>;
    using StatusCallback =
        std::function<void(TranscriberStatus status, const std::optional<QString> &message)>;

    MeetTranscriber(TextCallback onText, StatusCallback onStatus, QObject *parent = nullptr);
    ~MeetTranscriber() override;

    // Whether the recogniser could be started.
    bool start(bool micMuted);
    void setMicMuted(bool muted);
    void stop();
    void dispose();

    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] int failures() const { return m_failures; }
    [[nodiscard]] const std::optional<QString> &localeId() const { return m_localeId; }
    // The wait before the next listening run after the current number of failures.
    [[nodiscard]] static std::chrono::milliseconds backoff(int failures);

    QString locale = QStringLiteral("id_ID");

private:
    bool init();
    void listen();
    void schedule(std::optional<std::chrono::milliseconds> delay = std::nullopt);
    void onResult(const QString &words, bool final);
    void onStatus(const QString &text);
    void onError(const QString &text);
    void set(TranscriberStatus status, std::optional<QString> message = std::nullopt);
    void cancelListening();

    TextCallback m_onText;
    StatusCallback m_onStatus;
    core::SpeechRecognizer &m_recognizer;
    bool m_ready = false;
    bool m_active = false;
    bool m_micMuted = false;
    bool m_disposed = false;
    std::optional<QString> m_localeId;
    std::unique_ptr<core::ClockTimer> m_restart;
    int m_failures = 0;
};

} // namespace velto::meet
