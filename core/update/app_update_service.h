#pragma once

#include "core/json.h"
#include "core/update/apk_update_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace velto::core {

class VovOda;
class WindowsUpdater;

// One answer of the update feed beside the version that runs.
struct AppUpdateInfo
{
    Json data = Json::object();
    QString currentVersion;

    [[nodiscard]] static AppUpdateInfo from(const Json &answer, const QString &currentVersion);
    // An offer made of a stored download job: never mandatory, without address, notes or changes.
    [[nodiscard]] static AppUpdateInfo fromStored(const ApkUpdateState &state,
                                                  const QString &currentVersion);

    // A newer build is offered (only the boolean true counts).
    [[nodiscard]] bool update() const;
    // The offered build must be installed before the program can be used.
    [[nodiscard]] bool mandatory() const;
    [[nodiscard]] Json latest() const;
    [[nodiscard]] QString version() const;
    [[nodiscard]] qint64 buildNumber() const;
    // As the feed gave it (not lower-cased).
    [[nodiscard]] QString sha256() const;
    [[nodiscard]] qint64 size() const;
    // "downloadUrl", else "apkUrl".
    [[nodiscard]] QString apkUrl() const;
    [[nodiscard]] QString notes() const;
    // The entries of "changes" that are maps.
    [[nodiscard]] Json changes() const;
};

enum class UpdateStage {
    Downloading,
    Paused,
    Verifying,
    Ready,
    NeedsPermission,
    Installing,
    Done,
    Failed
};

// One step of an update as the screens show it.
struct UpdateProgress
{
    UpdateStage stage = UpdateStage::Downloading;
    double fraction = 0.0;
    qint64 bytes = 0;
    QString error;  // for Failed
    QString detail; // for Paused

    [[nodiscard]] static QString stageName(UpdateStage stage);
};

// Receives the values of a progress stream; answering false ends the stream (the listener
// cancelled).
using ProgressSink = std::function<bool(const UpdateProgress &)>;

enum class UpdateSheetResult { Later, Skip, Started };

// Keeps the program up to date: asks the update feed which build is current for this platform and
// channel, decides whether to offer it (the update sheet), demand it (the blocking screen) or say
// nothing, and drives the download, check and installation of the installer through the
// platform's downloader, reporting each step to the update screens.
class AppUpdateService final : public QObject
{
    Q_OBJECT
public:
    // Shows the update sheet for an offer and gives the way it was closed.
    using SheetPresenter = std::function<QCoro::Task<UpdateSheetResult>(AppUpdateInfo)>;
    // Shows the blocking screen for a mandatory offer and completes once it is gone.
    using BlockingPresenter = std::function<QCoro::Task<>(AppUpdateInfo)>;

    // Uses api for the feed and updater for the download (tests); the program's service uses the
    // process client and downloader.
    explicit AppUpdateService(VovOda *api = nullptr, WindowsUpdater *updater = nullptr,
                              QObject *parent = nullptr);
    ~AppUpdateService() override;

    static AppUpdateService &instance();

    // The root navigation the prompts show in; nothing is shown until it is set.
    void setNavigator(QObject *navigator) { m_navigator = navigator; }
    [[nodiscard]] QObject *navigator() const { return m_navigator; }
    // The update screens' ways of showing the prompts (set when they are installed).
    void setPresenters(SheetPresenter sheet, BlockingPresenter blocking);

    // Whether a verified installer can be started here; elsewhere a finished download stops at
    // "ready" instead of starting the installer on its own.
    [[nodiscard]] bool installsHere() const { return m_installsHere; }
    void setInstallsHere(bool on) { m_installsHere = on; }

    // The update check and prompt. Never throws; callers do not wait.
    QCoro::Task<> check();
    // One request to the feed; nothing on any failure (the last check time then stays). Calls
    // while one runs share its answer.
    QCoro::Task<std::optional<AppUpdateInfo>> fetch();

    [[nodiscard]] const std::optional<AppUpdateInfo> &lastInfo() const { return m_lastInfo; }
    // The stored channel: "beta" or "stable" (also when none is stored).
    [[nodiscard]] static QString channel();
    static void setChannel(const QString &channel);

    // The downloader's job; the empty state when it cannot be asked.
    [[nodiscard]] ApkUpdateState state();
    [[nodiscard]] bool canInstall() { return state().canInstall; }
    // Watches the job of info until it ends, polling every 700 ms.
    QCoro::Task<> follow(AppUpdateInfo info, bool autoInstall, ProgressSink sink);
    // Starts or rejoins the download of info and follows it, installing when it is verified.
    QCoro::Task<> download(AppUpdateInfo info, ProgressSink sink);
    // Starts the verified installer; one value.
    QCoro::Task<> install(ProgressSink sink);

    // The installed build number: what follows "+" in the application version, 0 when none.
    [[nodiscard]] static qint64 installedBuild(const QString &applicationVersion);
    // Bytes as whole megabytes, rounded up: "21 MB".
    [[nodiscard]] static QString mb(qint64 bytes);

    [[nodiscard]] bool isShowing() const { return m_showing; }

Q_SIGNALS:
    // The running fetch ended (its callers share m_fetched).
    void fetchFinished();

private:
    QCoro::Task<std::optional<AppUpdateInfo>> runFetch();
    QCoro::Task<> runCheck();
    ApkUpdateState enqueue(const AppUpdateInfo &info);
    void discardJob();
    [[nodiscard]] bool mounted() const;
    QCoro::Task<> showSheet(AppUpdateInfo info);
    QCoro::Task<> showBlocking(AppUpdateInfo info);
    // Ends a stream with one value, or false when the listener cancelled.
    QCoro::Task<bool> installInto(const ProgressSink &sink);
    WindowsUpdater &updater();

    VovOda *m_api;
    WindowsUpdater *m_updater;
    QPointer<QObject> m_navigator;
    SheetPresenter m_sheet;
    BlockingPresenter m_blocking;
    std::optional<AppUpdateInfo> m_lastInfo;
    QSet<qint64> m_promptedBuilds;
    bool m_fetching = false;
    std::optional<AppUpdateInfo> m_fetched;
    bool m_showing = false;
    bool m_blockingShown = false;
#ifdef Q_OS_WIN
    bool m_installsHere = true;
#else
    bool m_installsHere = false;
#endif
};

} // namespace velto::core
