#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("features/chat/conversation_screen_state.h")

namespace velto::core {
class ClockTimer;
class Recorder;
} // namespace velto::core

namespace velto::chat {

class ConversationScreenState;

// A voice note being recorded in the composer: started and sent by the microphone button,
// counted in whole seconds, cancelled by the bin. The recording lives in the private folder
// under a name nobody can guess, and is gone once sent or cancelled.
class VoiceRecording : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velto::chat::ConversationScreenState *conv READ conv WRITE setConv NOTIFY convChanged)
    Q_PROPERTY(bool recording READ isRecording NOTIFY changed)
    Q_PROPERTY(int seconds READ seconds NOTIFY changed)
    Q_PROPERTY(QString elapsed READ elapsed NOTIFY changed)

public:
    explicit VoiceRecording(QObject *parent = nullptr);
    ~VoiceRecording() override;

    [[nodiscard]] ConversationScreenState *conv() const { return m_conv; }
    void setConv(ConversationScreenState *conv);
    [[nodiscard]] bool isRecording() const { return m_recording; }
    [[nodiscard]] int seconds() const { return m_seconds; }
    // "mm:ss", minutes not wrapped (67 seconds: "01:07").
    [[nodiscard]] QString elapsed() const;

    // Starts a voice note, or stops the running one and sends it.
    Q_INVOKABLE void toggle();
    // Stops, deletes the file and leaves the recording state.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void convChanged();
    void changed();

private:
    void start();
    void finish();

    QPointer<ConversationScreenState> m_conv;
    std::unique_ptr<core::Recorder> m_recorder;
    std::unique_ptr<core::ClockTimer> m_timer;
    QString m_path;
    bool m_recording = false;
    int m_seconds = 0;
};

} // namespace velto::chat
