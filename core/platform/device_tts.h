#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace velto::core {

// The platform's text-to-speech engine as the device voice drives it. Speaking completes when
// the engine has finished the text (or was stopped); progress reports the word being spoken by
// its offsets in the text.
class TtsEngine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the language ("id-ID") can be spoken; throws when the engine cannot be asked.
    virtual QCoro::Task<bool> isLanguageAvailable(QString language) = 0;
    virtual void setLanguage(const QString &language) = 0;
    // rate and pitch on the scale where 0.5 is the normal rate and 1.0 the normal pitch.
    virtual void setRate(double rate) = 0;
    virtual void setPitch(double pitch) = 0;
    // Completes when the text has been spoken or speech was stopped; throws on engine failure.
    virtual QCoro::Task<> speak(QString text) = 0;
    virtual void stop() = 0;

    // The system's engine, unless a test installed a factory.
    [[nodiscard]] static std::unique_ptr<TtsEngine> create();
    [[nodiscard]] static std::unique_ptr<TtsEngine> createSystem();
    static void setFactory(std::function<std::unique_ptr<TtsEngine>()> factory);

Q_SIGNALS:
    void progress(const QString &text, int start, int end, const QString &word);
};

// The device voice of the assistant desk: the engine's default "id-ID" voice, initialised once,
// with the share of the sentence spoken so far for the speaking character's mouth.
class DeviceTts final : public QObject
{
    Q_OBJECT
public:
    explicit DeviceTts(std::unique_ptr<TtsEngine> engine = {}, QObject *parent = nullptr);
    ~DeviceTts() override;

    // Asks the engine once; every later call returns the first answer.
    QCoro::Task<bool> init();
    // Speaks the text at the queue's rate (1 normal); completes when it has been said.
    QCoro::Task<> speak(QString text, double rate);
    QCoro::Task<> stop();

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool speaking() const { return m_speaking; }
    // 0..1 through the sentence being spoken.
    [[nodiscard]] double progress() const { return m_progress; }
    // The engine rate a queue rate becomes.
    [[nodiscard]] static double engineRate(double rate);

Q_SIGNALS:
    void initialised();

private:
    QCoro::Task<bool> runInit();
    std::unique_ptr<TtsEngine> m_engine;
    bool m_ready = false;
    bool m_speaking = false;
    double m_progress = 0;
    bool m_initStarted = false;
    std::optional<bool> m_initResult;
};

// Test double: answers what the test sets and completes speaking when told.
class FakeTtsEngine final : public TtsEngine
{
    Q_OBJECT
public:
    using TtsEngine::TtsEngine;

    QCoro::Task<bool> isLanguageAvailable(QString language) override;
    void setLanguage(const QString &language) override { this->language = language; }
    void setRate(double value) override { rate = value; }
    void setPitch(double value) override { pitch = value; }
    QCoro::Task<> speak(QString text) override;
    void stop() override;
    // Ends the sentence being spoken.
    void finish();

    bool available = true;
    bool failAsk = false;
    bool failSpeak = false;
    int asked = 0;
    QString language;
    double rate = -1;
    double pitch = -1;
    QStringList spoken;
    int stops = 0;

Q_SIGNALS:
    void finished();
};

} // namespace velto::core
