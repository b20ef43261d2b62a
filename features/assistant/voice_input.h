#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
class SpeechRecognizer;
} // namespace velto::core

namespace velto::assistant {

// One further reading of an utterance.
struct VoiceAlternative
{
    std::optional<double> confidence;
    QString text;
};

// What one listening run heard.
struct VoiceUtterance
{
    QString text;
    std::optional<double> confidence;
    std::vector<VoiceAlternative> alternatives;
    std::optional<QByteArray> wav;
    qint64 speechEndMs = 0;
};

// The 16-bit mono 16 kHz WAV file of the samples.
[[nodiscard]] QByteArray wavFromPcm16(const QByteArray &pcm);
// Whether speech heard while the assistant talks is the user rather than its own voice.
[[nodiscard]] bool isBargeIn(const QString &heard, const QString &spoken);
// Yes, no, or neither, for a short reply to an offer.
[[nodiscard]] std::optional<bool> confirmIntent(const QString &text);

// The raw recording of an utterance for the server's recogniser. This desktop program has no
// such capture: it never starts, so utterances carry no audio.
class UtteranceCapture final
{
public:
    QCoro::Task<bool> start();
    QCoro::Task<std::optional<QByteArray>> stop();
    QCoro::Task<> cancel();
    [[nodiscard]] bool silentInput() const { return false; }
    [[nodiscard]] qint64 lastVoiceMs() const { return 0; }

    // Counts a run in which the capture recorded silence while words were heard.
    static void reportSilent();
    // True once two such runs were counted on this device.
    [[nodiscard]] static bool disabledOnDevice();
};

// Turns what the user says into one utterance per listening run, ending it by its own pause
// rules rather than the recogniser's.
class VoiceInput final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString heard READ heard NOTIFY heardChanged)

public:
    using FinalCallback = std::function<void(const VoiceUtterance &)>;
    using TextCallback = std::function<void(const QString &)>;

    explicit VoiceInput(QObject *parent = nullptr);
    ~VoiceInput() override;

    QCoro::Task<bool> init();
    QCoro::Task<bool> start(bool autoStop, FinalCallback onFinal, TextCallback onPartial,
                            TextCallback onSpeculate, bool withCapture);
    QCoro::Task<> stop();
    QCoro::Task<> cancel();
    void dispose();

    // Microphone level 0..1 and the text heard so far in the run.
    [[nodiscard]] double level() const { return m_level; }
    [[nodiscard]] QString heard() const { return m_heard; }
    [[nodiscard]] bool available() const { return m_available; }
    [[nodiscard]] QString localeId() const { return m_localeId; }
    [[nodiscard]] bool captureDisabled() const { return m_captureDisabled; }

    [[nodiscard]] static std::chrono::milliseconds endPauseFor(const QString &text);
    [[nodiscard]] static bool speculatable(const QString &text);

Q_SIGNALS:
    void levelChanged();
    void heardChanged();

private:
    struct Run;
    void onResult(const QString &words, bool final);
    void onStatus(const QString &status);
    void arm(const QString &text);
    void deliver(const QString &text);
    QCoro::Task<> deliverNow(std::shared_ptr<Run> run, QString text);
    bool startCaptureOnly();
    void clearTimers();
    void setLevel(double level);
    void setHeard(const QString &text);

    core::SpeechRecognizer &m_recognizer;
    UtteranceCapture m_capture;
    bool m_available = false;
    QString m_localeId = QStringLiteral("id_ID");
    bool m_captureOnly = false;
    bool m_captureDisabled = false;
    double m_level = 0;
    QString m_heard;
    std::optional<double> m_confidence;
    std::vector<VoiceAlternative> m_alternatives;
    qint64 m_lastChangeMs = 0;
    std::unique_ptr<core::ClockTimer> m_specTimer;
    std::unique_ptr<core::ClockTimer> m_endTimer;
    std::unique_ptr<core::ClockTimer> m_silenceTimer;
    std::unique_ptr<core::ClockTimer> m_statusTimer;
    QString m_specText;
    QString m_endText;
    std::shared_ptr<Run> m_run;
};

} // namespace velto::assistant
