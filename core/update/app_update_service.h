#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace velto::core {

class VovOda;

// One answer of the update feed beside the version that runs.
struct AppUpdateInfo
{
    // A newer build is offered (only the boolean true counts).
    bool update = false;
    // The offered build must be installed before the program can be used.
    bool mandatory = false;
    // The offered build's "version" and "buildNumber" (truncated; 0 when absent).
    QString version;
    qint64 buildNumber = 0;
    QString currentVersion;

    [[nodiscard]] static AppUpdateInfo from(const Json &answer, const QString &currentVersion);
};

// Keeps the program up to date: asks the update feed which build is current for this platform and
// channel, at most every 4 hours, and remembers the offer. The update prompts show in the root
// navigation handed over by the router; this build has no update screens yet, so an offer is
// only logged and announced.
class AppUpdateService final : public QObject
{
    Q_OBJECT
public:
    // Uses api for the feed (tests); the program's service uses the process client.
    explicit AppUpdateService(VovOda *api = nullptr, QObject *parent = nullptr);
    ~AppUpdateService() override;

    static AppUpdateService &instance();

    // The root navigation the prompts show in; nothing is shown until it is set.
    void setNavigator(QObject *navigator) { m_navigator = navigator; }
    [[nodiscard]] QObject *navigator() const { return m_navigator; }

    // The update check: asks the feed when the last successful ask is more than 4 hours ago, or
    // at once while the last offer of this run is mandatory. Never throws; callers do not wait.
    QCoro::Task<> check();
    // One request to the feed; nothing on any failure (the last check time then stays). A call
    // while one runs gets nothing and sends nothing.
    QCoro::Task<std::optional<AppUpdateInfo>> fetch();

    [[nodiscard]] const std::optional<AppUpdateInfo> &lastInfo() const { return m_lastInfo; }
    // The stored channel: "beta" or "stable" (also when none is stored).
    [[nodiscard]] static QString channel();

    // The installed build number: what follows "+" in the application version, 0 when none.
    [[nodiscard]] static qint64 installedBuild(const QString &applicationVersion);

Q_SIGNALS:
    // The feed offers a newer build (lastInfo holds it).
    void updateOffered();

private:
    VovOda *m_api;
    QPointer<QObject> m_navigator;
    std::optional<AppUpdateInfo> m_lastInfo;
    bool m_fetching = false;
};

} // namespace velto::core
