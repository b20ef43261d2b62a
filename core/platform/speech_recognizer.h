#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace velto::core {

// The device's speech-to-text service as the meeting transcriber and the AI composer's dictation
// use it. Results (with the alternative hypotheses and their confidences), the sound level,
// status texts ("listening", "notListening", "done") and error texts ("error_audio",
// "error_no_match", texts naming a permission …) arrive as signals on the UI thread.
class SpeechRecognizer : public QObject
{
    Q_OBJECT
public:
    struct ListenOptions
    {
        bool partialResults = true;
        bool dictation = true;
        bool punctuation = true;
        bool onDeviceOnly = false;
        bool haptics = false;
        bool cancelOnError = false;
        std::chrono::milliseconds pauseFor{4000};
        std::chrono::milliseconds listenFor{300'000};
        QString localeId;
    };

    // One hypothesis of what was said, with the recogniser's confidence (0..1, -1 unknown).
    struct Hypothesis
    {
        QString words;
        double confidence = -1;
    };

    using QObject::QObject;

    // Whether the recogniser can be used at all.
    virtual bool initialize() = 0;
    // The identifiers of the recognition locales; throws when they cannot be read.
    [[nodiscard]] virtual QStringList locales() = 0;
    // False when listening could not start.
    virtual bool listen(const ListenOptions &options) = 0;
    virtual void cancel() = 0;
    // Ends listening and delivers what was heard so far as the final result; a recogniser that
    // cannot finish early simply cancels.
    virtual void stop() { cancel(); }
    [[nodiscard]] virtual bool isListening() const = 0;

    // The installed recogniser: the test's or demo's when set, else the system one. No system
    // recogniser understands Indonesian here, so the system one reports itself unusable.
    [[nodiscard]] static SpeechRecognizer &shared();
    // Replaces the shared recogniser (tests); null restores the system one. Not owned.
    static void setShared(SpeechRecognizer *recognizer);

Q_SIGNALS:
    void result(const QString &words, bool final);
    // The same result with every hypothesis, the best first (its words are those of result()).
    void hypotheses(const QList<velto::core::SpeechRecognizer::Hypothesis> &alternatives,
                    bool final);
    // The microphone's sound level while listening, in decibels as the platform reports them.
    void soundLevel(double level);
    void status(const QString &text);
    void error(const QString &text);
};

} // namespace velto::core
