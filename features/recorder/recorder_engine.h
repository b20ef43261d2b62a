#pragma once

#include "features/recorder/recorder_store.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
class Recorder;
} // namespace velto::core

namespace velto::recorder {

// The phase of the one capture the engine runs.
enum class RecorderPhase { Idle, Starting, Recording, Paused, Stopping };

// Captures a meeting from the microphone into one recording: permission, the audio file, pause
// and resume, live levels and the per-second waveform, markers, progress saves, the meeting's
// location and the hand-over to the transcription runner. It also repairs recordings that an
// ended process left unfinished.
class RecorderEngine final : public QObject
{
    Q_OBJECT
public:
    static RecorderEngine &instance();

    // Starts a capture, or returns the running one. Throws std::runtime_error with the text to
    // show when it cannot start.
    QCoro::Task<RecordingPtr> start(std::optional<int> numSpeakers, bool transcribe, QString title);
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    // A marker at the current capture time, or nothing without an active capture.
    std::optional<RecordingMarker> addMarker();
    // The completed recording, or null when nothing was active.
    QCoro::Task<RecordingPtr> stop();
    // Starts the transcription runner (once per process).
    void attach();
    // Marks recordings a crash left in "recording" as done, with a note.
    void recoverInterrupted();
    // Joins the numbered segment files of an interrupted recording into its audio file.
    void finishInterrupted(const RecordingPtr &recording);
    // Fills the place and project of a recording's location; false on any failure.
    static QCoro::Task<bool> resolvePlace(RecordingPtr recording, bool overwrite = false);

    [[nodiscard]] RecorderPhase phase() const { return m_phase; }
    [[nodiscard]] bool isActive() const { return m_phase != RecorderPhase::Idle; }
    [[nodiscard]] const RecordingPtr &current() const { return m_current; }
    [[nodiscard]] const std::optional<QString> &lastError() const { return m_lastError; }
    [[nodiscard]] double level() const { return m_level; }
    [[nodiscard]] const std::vector<double> &levels() const { return m_levels; }
    [[nodiscard]] bool systemPaused() const { return m_systemPaused; }
    [[nodiscard]] qint64 elapsedMs() const;
    [[nodiscard]] int segmentsSaved() const;
    [[nodiscard]] int segmentsUploaded() const;

    // Tests: forget the recorder and every live value.
    void resetForTests();
    // One second of the capture (the ticker's timeout; tests call it directly).
    void tick();
    // One level report in dBFS.
    void onLevel(double dbfs);

Q_SIGNALS:
    // Anything the live screen shows changed.
    void changed();

private:
    RecorderEngine();
    void startCapture(const RecordingPtr &recording);
    void onRecorderState(int state);
    void saveProgress();
    void clearCapture();
    QCoro::Task<> captureLocation(RecordingPtr recording);

    std::unique_ptr<core::Recorder> m_recorder;
    RecorderPhase m_phase = RecorderPhase::Idle;
    RecordingPtr m_current;
    std::optional<QString> m_lastError;
    double m_level = 0;
    std::vector<double> m_levels;
    double m_peak = 0;
    bool m_systemPaused = false;
    bool m_pausing = false;
    std::unique_ptr<core::ClockTimer> m_ticker;
    std::vector<QMetaObject::Connection> m_subscriptions;
    int m_ticks = 0;
    // Capture time without pauses: finished stretches plus the running one.
    qint64 m_clockBaseMs = 0;
    std::optional<qint64> m_clockStartMs;
};

} // namespace velto::recorder
