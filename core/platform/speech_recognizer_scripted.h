#pragma once

#include "core/platform/speech_recognizer.h"

#include <optional>

namespace velto::core {

// A recogniser driven by the test: it records what was asked and says what it is told to.
class ScriptedSpeechRecognizer final : public SpeechRecognizer
{
    Q_OBJECT
public:
    using SpeechRecognizer::SpeechRecognizer;

    bool initialize() override;
    QStringList locales() override;
    bool listen(const ListenOptions &options) override;
    void cancel() override;
    void stop() override;
    [[nodiscard]] bool isListening() const override { return m_listening; }

    // The script.
    void setUsable(bool usable) { m_usable = usable; }
    // Locales to list; none = the list cannot be read.
    void setLocales(std::optional<QStringList> locales) { m_locales = std::move(locales); }
    void setListenFails(bool fails) { m_listenFails = fails; }
    // A recognised text; a final one ends the listening run as the system recogniser does.
    void say(const QString &words, bool final);
    // As say(), with further hypotheses after words (the best first).
    void sayAlternatives(const QList<Hypothesis> &alternatives, bool final);
    // The microphone hears this level.
    void hear(double level) { Q_EMIT soundLevel(level); }
    void fail(const QString &text);
    // The listening run ends on its own (silence or the length limit).
    void finish();

    // What was asked.
    [[nodiscard]] int initializeCalls() const { return m_initializeCalls; }
    [[nodiscard]] int listenCalls() const { return m_listenCalls; }
    [[nodiscard]] int cancelCalls() const { return m_cancelCalls; }
    [[nodiscard]] int stopCalls() const { return m_stopCalls; }
    [[nodiscard]] const std::optional<ListenOptions> &lastOptions() const { return m_options; }

private:
    bool m_usable = true;
    std::optional<QStringList> m_locales = QStringList{};
    bool m_listenFails = false;
    bool m_listening = false;
    int m_initializeCalls = 0;
    int m_listenCalls = 0;
    int m_cancelCalls = 0;
    int m_stopCalls = 0;
    std::optional<ListenOptions> m_options;
};

} // namespace velto::core
