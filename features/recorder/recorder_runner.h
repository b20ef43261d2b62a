#pragma once

#include "features/recorder/recorder_sync.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
class Connectivity;
} // namespace velto::core

namespace velto::recorder {

// The background queue of server transcription: takes every stored recording with an active
// job and advances it until it waits, then sleeps until the shortest wait, a kick, the network's
// return or the program's return to the foreground. Sign-out stops it.
class TranscriptionRunner final : public QObject
{
    Q_OBJECT
public:
    static TranscriptionRunner &instance();

    // Starts listening to network return and foreground; effective once. Also kicks.
    void start();
    // Runs the queue now (or once more after the run in progress).
    void kick();
    // Asks the gateway to drop the recording's job; every failure is ignored.
    QCoro::Task<> forget(RecordingPtr recording);

    [[nodiscard]] TranscriptionSync &sync();
    [[nodiscard]] TranscribeBackend &backend() { return *m_backend; }
    // Whether a run is in progress (tests).
    [[nodiscard]] bool isRunning() const { return m_running; }
    // Completed runs since the process started (tests).
    [[nodiscard]] int runs() const { return m_runs; }
    // Whether a wake-up is pending, and when (tests).
    [[nodiscard]] std::optional<std::chrono::milliseconds> pendingWait() const { return m_wait; }

    // The recording the engine captures now, or nothing.
    std::function<std::optional<QString>()> liveRecordingId;
    // The connection kind; the system's connectivity unless a test replaces it.
    TranscriptionSync::NetworkProbe network;

    // Tests: a backend over another client (nullptr: the process client) and a fresh state.
    void useBackend(std::unique_ptr<TranscribeBackend> backend);
    // Forgets the timer and drops any run in progress (sign-out).
    void reset();

    [[nodiscard]] static NetKind netKindOf(const QStringList &kinds);

Q_SIGNALS:
    // A run of the queue ended (tests wait for it).
    void ranOnce();

private:
    TranscriptionRunner();
    QCoro::Task<> run();
    QCoro::Task<NetKind> systemNetwork();

    std::unique_ptr<TranscribeBackend> m_backend;
    std::unique_ptr<TranscriptionSync> m_sync;
    std::unique_ptr<core::ClockTimer> m_timer;
    std::unique_ptr<core::Connectivity> m_connectivity;
    std::optional<std::chrono::milliseconds> m_wait;
    bool m_running = false;
    bool m_rerun = false;
    bool m_started = false;
    int m_generation = 0;
    int m_runs = 0;
};

} // namespace velto::recorder
