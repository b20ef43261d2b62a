#pragma once

#include "features/games/game_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::games {

struct InstalledGame;

// The games catalogue: the installed modules with their update and withdrawal states, the
// modules still to install, and the user's and open rooms; installs, updates and removals with
// their progress.
class GamesScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The catalogue has loaded once (before that the catalogue shows placeholder rows).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The catalogue could not be reached: the offline note shows.
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    // The catalogue's failure, empty when none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // One map per installed module, by name: id, name, description, pill, pillTone, players,
    // icon, busy, progress, progressText, percentText, takedown, updateLabel, groupPlay.
    Q_PROPERTY(QVariantList installed READ installed NOTIFY changed)
    // One map per catalogue module not installed, in catalogue order: id, name, description,
    // pills, icon, busy, progress, progressText, percentText, compatible, needLabel.
    Q_PROPERTY(QVariantList catalog READ catalog NOTIFY changed)
    // The rooms to resume or join (own ones first, open ones not among them): code, name,
    // line, icon.
    Q_PROPERTY(QVariantList rooms READ rooms NOTIFY changed)
    Q_PROPERTY(QString roomsTitle READ roomsTitle NOTIFY changed)
    // "Tambah permainan" when something is installed, else "Katalog".
    Q_PROPERTY(QString catalogTitle READ catalogTitle NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // The games a group can play together: the catalogue's multiplayer modules this version
    // runs: id, name, players, icon.
    Q_PROPERTY(QVariantList groupGames READ groupGames NOTIFY changed)

public:
    explicit GamesScreenState(QObject *parent = nullptr);
    ~GamesScreenState() override;

    [[nodiscard]] bool isLoaded() const { return m_modules.has_value(); }
    [[nodiscard]] bool isOffline() const { return m_offline; }
    [[nodiscard]] const QString &errorText() const { return m_error; }
    [[nodiscard]] QVariantList installed() const;
    [[nodiscard]] QVariantList catalog() const;
    [[nodiscard]] QVariantList rooms() const;
    [[nodiscard]] QString roomsTitle() const;
    [[nodiscard]] QString catalogTitle() const;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] QVariantList groupGames() const;

    // Loads the registry, the catalogue and the rooms (at start, pull to refresh, retry).
    Q_INVOKABLE void load();
    // Installs or updates the catalogue's module.
    Q_INVOKABLE void install(const QString &id);
    // Removes the module from this computer (after the person confirmed).
    Q_INVOKABLE void uninstall(const QString &id);
    // Plays an installed module that is not withdrawn and not busy.
    Q_INVOKABLE void play(const QString &id);
    // The join screen's location for a code typed in the join dialog; empty when nothing was
    // typed.
    Q_INVOKABLE [[nodiscard]] static QString joinLocation(const QString &typed);
    // The player's location that makes a room for the chat and invites it.
    Q_INVOKABLE [[nodiscard]] static QString groupPlayLocation(const QString &gameId,
                                                               const QString &conversationId);
    // A mission of the daily challenge was tapped: plays its game, offers to install it, or
    // says it is not there.
    Q_INVOKABLE void openMission(const QString &gameId);
    // The person agreed to install the mission's game: installs it, then plays it.
    Q_INVOKABLE void installAndPlay(const QString &gameId);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // Opens an in-app location (the player, the update screen).
    void openRequested(const QString &location);
    // The mission's game is in the catalogue but not here: the install question.
    void missionInstallAsked(const QString &gameId, const QString &title, const QString &text);

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runInstall(GameModule module);
    QCoro::Task<> runInstallAndPlay(GameModule module);
    [[nodiscard]] const GameModule *moduleOf(const QString &id) const;
    [[nodiscard]] QString iconOf(const GameModule *module, const InstalledGame *entry) const;
    [[nodiscard]] QVariantMap progressOf(const QString &id) const;

    std::optional<std::vector<GameModule>> m_modules;
    std::vector<GameRoomInfo> m_mine;
    std::vector<GameRoomInfo> m_open;
    QString m_error;
    bool m_offline = false;
    int m_generation = 0;
};

} // namespace velto::games
