#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <exception>
#include <map>
#include <optional>
#include <vector>

namespace velto::games {

class GameModule;
class GamesApi;
struct GameCatalog;

// A failed install, update or removal; message() is the Indonesian text shown as a toast.
class GameInstallException final : public std::exception
{
public:
    explicit GameInstallException(QString message);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// One module installed on this computer, as the registry file keeps it.
struct InstalledGame
{
    QString id;
    QString name;
    QString version = QStringLiteral("0.0.0");
    QString sha256;
    QString dir;
    QString entry = QStringLiteral("index.html");
    QString icon;
    QString description;
    bool multiplayer = false;
    int minPlayers = 1;
    int maxPlayers = 1;
    qint64 size = 0;
    QDateTime installedAt;
    QString status = QStringLiteral("published");
    std::optional<QDateTime> checkedAt;

    [[nodiscard]] core::Json toJson() const;
    // Throws std::runtime_error when a text field is not a string or a number field not a number.
    [[nodiscard]] static InstalledGame fromJson(const core::Json &map);
    [[nodiscard]] InstalledGame copyWith(const QString &newStatus, const QDateTime &checked) const;
    // The icon file, none when the module brought none.
    [[nodiscard]] std::optional<QString> iconFile() const;
};

// -1 when a is older than b, 1 when newer, 0 when their first three numbers are equal.
[[nodiscard]] int compareVersions(const QString &a, const QString &b);

// The registry and installer of game modules: downloads a bundle, checks its SHA-256, unpacks it
// into a staging folder and swaps it in for the installed version, which stays until the new one
// is in place and recorded.
class GamesStore final : public QObject
{
    Q_OBJECT

public:
    // gamesFolder empty: the data folder + "/games", resolved at first use.
    explicit GamesStore(GamesApi &api, QString gamesFolder = {}, QObject *parent = nullptr);
    ~GamesStore() override;

    static GamesStore &instance();
    // Replaces the process store (tests); null restores the default.
    static void setInstance(GamesStore *store);

    // Reads the registry once; a damaged file is logged and leaves what was read so far.
    void load();
    QCoro::Task<InstalledGame> install(GameModule module);
    // Throws std::runtime_error when the registry cannot be written.
    void uninstall(const QString &id);
    void markStatus(const QString &id, const QString &status);
    // Marks "takedown" every installed module that a catalogue answer with a module list no
    // longer carries; an answer without a list marks nothing.
    void markUnlisted(const GameCatalog &catalog);

    [[nodiscard]] std::optional<InstalledGame> get(const QString &id) const;
    [[nodiscard]] bool isInstalled(const QString &id) const;
    [[nodiscard]] bool busy(const QString &id) const;
    // The install's share done (0 to 0.9), none when no install of the id runs.
    [[nodiscard]] std::optional<double> progress(const QString &id) const;
    [[nodiscard]] std::map<QString, InstalledGame> installed() const;
    // Installed, "published" and checked by the server less than 7 whole days ago.
    [[nodiscard]] bool runnableOffline(const QString &id) const;
    [[nodiscard]] QString gamesFolder();

    // The version name of the program (before any "+build"), read once.
    [[nodiscard]] static QString appVersion();

Q_SIGNALS:
    // The registry or an install's progress changed.
    void changed();

private:
    QCoro::Task<InstalledGame> runInstall(GameModule module, QString folder);
    void save();
    void setProgress(const QString &id, double value);
    void finishInstall(const QString &id, const QString &download, const QString &staging);

    GamesApi &m_api;
    QString m_folder;
    std::map<QString, InstalledGame> m_registry;
    QHash<QString, double> m_progress;
    bool m_loaded = false;
};

} // namespace velto::games
