#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {

// What a person reads when the microphone cannot record (none, taken by another program, the
// media part missing): the recorder's failures say it in these words, never the platform's own.
inline constexpr const char *kMicrophoneUnusable = "Mikrofon tidak dapat dipakai saat ini.";

// Records the microphone into a compressed audio file (AAC in an MPEG-4 container). One
// recorder records one file at a time.
class Recorder : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        int bitRate = 64000;
        int sampleRate = 44100;
        int channels = 2;
        // Interval of levelReported(); 0 reports no levels.
        int levelIntervalMs = 0;
    };
    // What the recorder reports of itself.
    enum class State { Recording, Paused, Stopped };
    Q_ENUM(State)

    using QObject::QObject;

    // Whether the microphone may be used. The desktop asks nobody: a recorder that can be made
    // may record; a test double may refuse.
    [[nodiscard]] virtual bool permitted() const = 0;
    // Starts recording into path (replaced). Throws std::runtime_error when it cannot start.
    virtual void start(const QString &path, const Settings &settings) = 0;
    // Ends the file and returns its path, or none when nothing usable was recorded.
    virtual std::optional<QString> stop() = 0;
    // Stops without ending the file (the caller removes it).
    virtual void cancel() = 0;
    [[nodiscard]] virtual bool isRecording() const = 0;
    // Holds and continues the recording in the same file; nothing when not recording.
    virtual void pause() {}
    virtual void resume() {}

    // The system's recorder (a media pipeline from the microphone of CaptureDevices, or the
    // source described by VELTO_RECORDER_SOURCE), unless a test installed a factory.
    [[nodiscard]] static std::unique_ptr<Recorder> create();
    [[nodiscard]] static std::unique_ptr<Recorder> createSystem();
    // Replaces what create() makes (tests); an empty function restores the system's.
    static void setFactory(std::function<std::unique_ptr<Recorder>()> factory);

Q_SIGNALS:
    // The input's peak level in dBFS (0 is full scale), every levelIntervalMs while recording.
    void levelReported(double dbfs);
    // The recording changed state, by a call or by the system.
    void stateReported(velto::core::Recorder::State state);
};

// Test double: writes the given bytes as the recording on stop; refuses the microphone or the
// start when told to.
class FakeRecorder final : public Recorder
{
    Q_OBJECT
public:
    using Recorder::Recorder;

    [[nodiscard]] bool permitted() const override { return allow; }
    void start(const QString &path, const Settings &settings) override;
    std::optional<QString> stop() override;
    void cancel() override;
    [[nodiscard]] bool isRecording() const override { return !m_path.isEmpty(); }
    void pause() override;
    void resume() override;

    bool allow = true;
    bool failStart = false;
    QByteArray bytes = QByteArrayLiteral("m4a");
    QString lastPath;
    Settings lastSettings;
    int cancels = 0;
    int pauses = 0;
    int resumes = 0;

private:
    QString m_path;
};

} // namespace velto::core
