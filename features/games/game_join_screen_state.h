#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::games {

class GameRoomInfo;

// Why a room cannot be joined, as the join screen shows it.
struct JoinError
{
    QString title;
    QString message;
    QString icon;
    bool canRetry = false;
};

// The reason for a failed room lookup: by the server's code first, then by the status.
[[nodiscard]] JoinError joinErrorFor(const std::optional<QString> &code, int status,
                                     const QString &roomCode, const std::optional<QString> &error);

// The page a room invitation or a typed code leads to: it looks the room up by its cleaned
// code and then plays it, offers to watch a running or full room, or says why it cannot be
// joined.
class GameJoinScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The room code as the route gave it.
    Q_PROPERTY(QString room READ room WRITE setRoom NOTIFY roomChanged)
    Q_PROPERTY(QString code READ code NOTIFY roomChanged)
    // "loading", "error", "watch" or "play".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    // The room to play (once view is "play"), as the server spelled it.
    Q_PROPERTY(QString playGame READ playGame NOTIFY changed)
    Q_PROPERTY(QString playRoom READ playRoom NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString errorIcon READ errorIcon NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(bool watchPlaying READ watchPlaying NOTIFY changed)
    Q_PROPERTY(bool watchPrivate READ watchPrivate NOTIFY changed)
    Q_PROPERTY(QString watchLine READ watchLine NOTIFY changed)

public:
    explicit GameJoinScreenState(QObject *parent = nullptr);
    ~GameJoinScreenState() override;

    [[nodiscard]] const QString &room() const { return m_roomText; }
    void setRoom(const QString &room);
    [[nodiscard]] QString code() const;
    [[nodiscard]] QString view() const;
    [[nodiscard]] QString playGame() const;
    [[nodiscard]] QString playRoom() const;
    [[nodiscard]] QString errorTitle() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QString errorIcon() const;
    [[nodiscard]] bool canRetry() const;
    [[nodiscard]] bool watchPlaying() const;
    [[nodiscard]] bool watchPrivate() const;
    [[nodiscard]] QString watchLine() const;

    // Looks the room up; again on "Coba lagi".
    Q_INVOKABLE void load();
    // "Tonton": plays the offered room as it is.
    Q_INVOKABLE void watch();

Q_SIGNALS:
    void roomChanged();
    void changed();

private:
    QString m_roomText;
    std::shared_ptr<const GameRoomInfo> m_room;
    std::shared_ptr<const GameRoomInfo> m_watchRoom;
    std::optional<JoinError> m_error;
    int m_generation = 0;
};

} // namespace velto::games
