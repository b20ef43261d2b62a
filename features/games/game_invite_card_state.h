#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::games {

class GameRoomInfo;

// The card a chat message shows for a game-room invite link: which game, who hosts it, how
// full it is, and whether the reader can still join. Room lookups are shared by every card of
// the process for two minutes (a room that is gone included), game icons for the process's life,
// so a chat full of invitations asks the server once per room and game.
class GameInviteCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY inviteChanged)
    Q_PROPERTY(QString game READ game WRITE setGame NOTIFY inviteChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool joinable READ joinable NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool roomLoaded READ roomLoaded NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY changed)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)
    // Where tapping the card leads: the room's join screen.
    Q_PROPERTY(QString route READ route NOTIFY inviteChanged)

public:
    // A lookup is used again while younger than this.
    static constexpr qint64 kRoomCacheMs = 120000;

    explicit GameInviteCardState(QObject *parent = nullptr);
    ~GameInviteCardState() override;

    [[nodiscard]] const QString &code() const { return m_code; }
    void setCode(const QString &code);
    [[nodiscard]] const QString &game() const { return m_game; }
    void setGame(const QString &game);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString line() const;
    [[nodiscard]] QString note() const;
    [[nodiscard]] bool joinable() const;
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] bool roomLoaded() const { return m_room != nullptr; }
    [[nodiscard]] bool isPrivate() const;
    [[nodiscard]] const QString &iconSource() const { return m_iconSource; }
    [[nodiscard]] QString accessibleLabel() const;
    [[nodiscard]] QString route() const;

    // Looks the room up (or takes a fresh shared lookup) and the game's icon; once per card.
    Q_INVOKABLE void load();

    // The icon's bytes as the card shows them: an SVG document when a "<" is within the first
    // 64 bytes of at least 5, else a raster picture.
    [[nodiscard]] static QString iconSourceFor(const QByteArray &bytes);
    // Forgets the shared lookups (tests).
    static void resetCaches();

Q_SIGNALS:
    void inviteChanged();
    void changed();

private:
    void apply(std::shared_ptr<const GameRoomInfo> room);
    void loadIcon();

    QString m_code;
    QString m_game;
    bool m_loaded = false;
    bool m_gone = false;
    std::shared_ptr<const GameRoomInfo> m_room;
    QString m_iconSource;
};

} // namespace velto::games
