#pragma once

#include "features/absensi/offline_clock_entry.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
class VovOda;
} // namespace velto::core

namespace velto::absensi {

class AttendanceVault;

// The device's queue of offline clock-ins: one sealed file per entry in "attq", loaded once per
// process, replayed to POST "/absensi/clock" one user at a time. Every change emits changed().
class AttendanceQueue final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxOpenPerUser = 20;

    // A queue over folder (default: "attq" in the data folder) and the given client (default:
    // the process client).
    explicit AttendanceQueue(QString folder = {}, core::VovOda *api = nullptr,
                             QObject *parent = nullptr);
    ~AttendanceQueue() override;

    static AttendanceQueue &instance();
    // Replaces the process queue (tests); nullptr restores the default.
    static void setInstance(AttendanceQueue *queue);

    // Reads the folder once; later calls wait for the same load. Never throws.
    QCoro::Task<> ensureLoaded();
    // Stores entry (replacing one with its id) and seals it to disk. Throws ApiException when the
    // user already has 20 open entries, std::invalid_argument for an id that cannot name a file,
    // and the write's failure.
    QCoro::Task<> add(OfflineClockEntry entry);
    // Removes the entry and its file; never throws.
    QCoro::Task<> dismiss(QString id);
    // The entries of sub, newest capture first (memory only).
    [[nodiscard]] std::vector<OfflineClockEntry> entriesFor(const QString &sub) const;
    [[nodiscard]] const OfflineClockEntry *find(const QString &id) const;

    // One replay pass for sub (see the .cpp); joins a pass already running.
    QCoro::Task<> sync(QString sub, bool force = false);
    [[nodiscard]] bool isSyncing() const { return m_syncing; }
    [[nodiscard]] bool isRetryArmed() const;

    // Called after a pass that delivered at least one entry.
    std::function<void()> onSynced;
    // The subject id of the signed-in user; a pass for anyone else sends nothing. Unset: no check.
    std::function<QString()> currentUser;

    // Forgets the retry timer (the session ended).
    void stopRetry();

    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] QString filePath(const QString &id) const;
    // Retry delay after a retryable failure counted as attempt number attempts.
    [[nodiscard]] static qint64 retryDelayMs(int attempts);

Q_SIGNALS:
    void changed();
    void loadFinished();
    void passFinished();
    // Delivered clock-ins changed today's attendance status on the server.
    void statusStale();

private:
    QCoro::Task<> load();
    QCoro::Task<> readFile(QString path, bool mayDelete);
    QCoro::Task<> write(OfflineClockEntry entry);
    QCoro::Task<> runPass(QString sub, bool force);
    QCoro::Task<int> deliver(QString id);
    void scheduleRetry(const QString &sub);
    void store(OfflineClockEntry entry);
    [[nodiscard]] OfflineClockEntry *findMutable(const QString &id);
    [[nodiscard]] bool hasSealedFiles() const;
    [[nodiscard]] qint64 nowMs() const;

    QString m_folder;
    core::VovOda *m_api;
    std::unique_ptr<AttendanceVault> m_vault;
    std::vector<OfflineClockEntry> m_entries;
    bool m_loadStarted = false;
    bool m_loaded = false;
    bool m_syncing = false;
    bool m_passRunning = false;
    std::exception_ptr m_passFailure;
    std::unique_ptr<core::ClockTimer> m_retry;
    QString m_retrySub;
};

} // namespace velto::absensi
