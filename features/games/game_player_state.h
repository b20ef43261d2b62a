#pragma once

#include "features/games/game_models.h"
#include "features/games/games_store.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::games {

// The player of one game module: asks the catalogue whether the module may run, installs or
// updates the local copy when needed, and says why a module cannot run; once ready the game host
// takes the whole screen.
class GamePlayerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The module, and what the game is started with (room code, launch mode, chat).
    Q_PROPERTY(QString gameId READ gameId WRITE setGameId NOTIFY changed)
    Q_PROPERTY(QString room READ room WRITE setRoom NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString conversation READ conversation WRITE setConversation NOTIFY changed)
    // "checking", "needsInstall", "installing", "blocked" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The app bar's title: the catalogue's name, else the local copy's, else the area's.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // The install button: "Pasang · <size>".
    Q_PROPERTY(QString installLabel READ installLabel NOTIFY changed)
    Q_PROPERTY(QString blockTitle READ blockTitle NOTIFY changed)
    Q_PROPERTY(QString blockMessage READ blockMessage NOTIFY changed)
    // The blocked view offers to remove the local copy (else to try again).
    Q_PROPERTY(bool canUninstall READ canUninstall NOTIFY changed)
    // A local copy is there to play.
    Q_PROPERTY(bool hasLocalCopy READ hasLocalCopy NOTIFY changed)
    // The install's share done, 0 before any came (the bar runs indeterminate).
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // The percentage, or "Memverifikasi & mengekstrak…" from 0.85 on.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY progressChanged)

public:
    enum class Phase { checking, needsInstall, installing, blocked, ready };

    explicit GamePlayerState(QObject *parent = nullptr);
    ~GamePlayerState() override;

    [[nodiscard]] const QString &gameId() const { return m_id; }
    void setGameId(const QString &id);
    [[nodiscard]] const QString &room() const { return m_room; }
    void setRoom(const QString &room);
    [[nodiscard]] const QString &mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] const QString &conversation() const { return m_conversation; }
    void setConversation(const QString &conversation);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] Phase phaseValue() const { return m_phase; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString installLabel() const;
    [[nodiscard]] const QString &blockTitle() const { return m_blockTitle; }
    [[nodiscard]] const QString &blockMessage() const { return m_blockMessage; }
    [[nodiscard]] bool canUninstall() const { return m_canUninstall; }
    [[nodiscard]] bool hasLocalCopy() const { return m_installed.has_value(); }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString percentText() const;

    // Checks the module again from the start (also the "Coba lagi" buttons).
    Q_INVOKABLE void prepare();
    // Installs the catalogue's module (the install button).
    Q_INVOKABLE void install();
    // Removes the local copy, then the player closes.
    Q_INVOKABLE void uninstall();
    // The person's answer to the update question.
    Q_INVOKABLE void answerUpdate(bool update);

Q_SIGNALS:
    void changed();
    void progressChanged();
    void toast(const QString &text, bool bad);
    // Asks whether to update to the catalogue's newer version.
    void updateAsked(const QString &title, const QString &message);
    void updateAnswered(bool update);
    // The player is done (the local copy was removed).
    void closeRequested();

private:
    QCoro::Task<> prepareGuarded();
    QCoro::Task<> prepareInner();
    QCoro::Task<> runInstall();
    void block(const QString &title, const QString &message, bool canUninstall = false);
    void setPhase(Phase phase);

    QString m_id;
    QString m_room;
    QString m_mode;
    QString m_conversation;
    Phase m_phase = Phase::checking;
    std::optional<GameModule> m_module;
    std::optional<InstalledGame> m_installed;
    QString m_blockTitle;
    QString m_blockMessage;
    bool m_canUninstall = false;
    // Each preparation has its own number; a late result of an earlier one is dropped.
    int m_generation = 0;
};

} // namespace velto::games
