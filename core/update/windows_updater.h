#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QFile;
class QNetworkAccessManager;

namespace velto::core {

class ClockTimer;

// Downloads the installer of a newer build into the user's data folder ("updates"), resumes an
// interrupted download with a Range request, keeps its one job in "state.json" so that it
// survives restarts, retries after network failures (5, 15, 30, 60, then every 120 s), checks the
// SHA-256 the update feed gave and starts the verified installer silently. Everything runs on the
// window's thread; the file is written as it arrives and hashed on the worker pool.
class WindowsUpdater final : public QObject
{
    Q_OBJECT
public:
    // The installer's switches: no window, no message boxes, no restart, close what holds files.
    static const QStringList &installerArguments();

    static WindowsUpdater &instance();
    // An updater on folder (tests; the program's uses "updates" in the data folder).
    explicit WindowsUpdater(QString folder, QObject *parent = nullptr);
    ~WindowsUpdater() override;

    // Run 400 ms after the installer started: ends the program so that it can be replaced.
    std::function<void()> onQuit;

    [[nodiscard]] static QString abi() { return QStringLiteral("x64"); }
    // The job as the update service reads it (with "canInstall"); {"status": "none"} without one.
    [[nodiscard]] Json state();
    // Starts or restarts the download of build from address; the same build and file keep what
    // was downloaded.
    Json enqueue(qint64 build, const QString &sha256, qint64 size, const QString &address,
                 const QString &version);
    // "ok" (the installer file is ready), "missing" or "mismatch" (the part file was deleted).
    QCoro::Task<QString> verify();
    // "started" or "missing"; throws when the installer could not be started.
    QCoro::Task<QString> install();
    // Restarts an unfinished download that does not run.
    void resume();
    // Removes the job and every installer of a build that is installed already.
    void cleanup(qint64 installedBuild);
    // Stops and forgets the job and deletes its files.
    void discard();

    [[nodiscard]] const QString &folder() const { return m_folder; }
    [[nodiscard]] QString installerPath(qint64 build) const;
    [[nodiscard]] QString partPath(qint64 build) const;
    // Whether a download is running now.
    [[nodiscard]] bool isDownloading() const { return m_reply != nullptr; }
    // The delay before the next automatic retry after attempt failed ones.
    [[nodiscard]] static std::chrono::seconds retryDelay(int attempt);

Q_SIGNALS:
    // The job's stored state changed (a piece arrived, the download ended or paused).
    void jobChanged();

private:
    void load();
    void save();
    [[nodiscard]] qint64 build() const;
    void run();
    void onPiece();
    void onFinished();
    void fail(int httpStatus, const QString &error, bool diskFull);
    // The part file could not be opened or written.
    void failOnFile();
    void endRun();

    QString m_folder;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<ClockTimer> m_retry;
    int m_attempt = 0;
    qint64 m_count = 0;
    // Where this run's answer started in the file.
    qint64 m_runStart = 0;
    qint64 m_lastSaveMs = 0;
    Json m_state = Json::object();
    bool m_loaded = false;
};

} // namespace velto::core
