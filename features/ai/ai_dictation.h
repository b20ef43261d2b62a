#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace velto::core {
class SpeechRecognizer;
}

namespace velto::ai {

// Dictation into the AI composer: the device recogniser's words are put after what the composer
// held when dictation started. Typing while it listens ends it, so nothing the user typed is
// overwritten by a later result.
class AiDictation final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the AI workspace's state")
    // Dictation runs: the composer shows its notice and the red stop button.
    Q_PROPERTY(bool listening READ isListening NOTIFY listeningChanged)
    // How loud the microphone hears the user, 0..1, while listening.
    Q_PROPERTY(double level READ level NOTIFY levelChanged)

public:
    using ReadText = std::function<QString()>;
    using WriteText = std::function<void(const QString &)>;

    // The composer's text is read and written through these.
    AiDictation(ReadText read, WriteText write, QObject *parent = nullptr);
    ~AiDictation() override;

    [[nodiscard]] bool isListening() const { return m_listening; }
    [[nodiscard]] double level() const { return m_level; }
    // The locale the recogniser listens in (none: its default).
    [[nodiscard]] const std::optional<QString> &locale() const { return m_locale; }

    // Starts dictation, or stops it while it listens.
    Q_INVOKABLE void toggle();
    // Stops listening (also before a question is sent).
    Q_INVOKABLE void stop();
    // Drops a running dictation (the page closes).
    void cancel();

Q_SIGNALS:
    void listeningChanged();
    void levelChanged();
    void toast(const QString &text, bool bad);

private:
    void start();
    bool prepare();
    void onResult(const QString &words, bool final);
    void setListening(bool listening);

    ReadText m_read;
    WriteText m_write;
    core::SpeechRecognizer *m_recognizer = nullptr;
    bool m_ready = false;
    bool m_listening = false;
    double m_level = 0;
    std::optional<QString> m_locale;
    QString m_base;
    // What dictation last put into the composer: any other text there was typed by the user.
    QString m_written;
};

} // namespace velto::ai
