#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace velto::games {

class GameHostState;

// The page's way into the program: the game calls velto({op, args}) and gets one answer object
// back; failures are answered ({"error", "code"}), never thrown into the page. Published on the
// game view's web channel; calls from a page that is not on the game's origin, and calls that
// are too large or not JSON, are refused.
class GameBridge final : public QObject
{
    Q_OBJECT

public:
    // Larger calls are refused unread.
    static constexpr qsizetype kMaxCallBytes = 256 * 1024;
    // Pictures the game asks for are refused above this size.
    static constexpr qsizetype kMaxPictureBytes = 307200;
    // The preference key of the games' sound and haptics settings.
    static constexpr char16_t kPrefsKey[] = u"games.prefs.v1";

    explicit GameBridge(GameHostState &host);

    // From the page: call number id with the JSON text of the call's first argument; the answer
    // arrives through answered with the same id.
    Q_INVOKABLE void call(int id, const QString &message);

    // Handles one call (the decoded first argument) and gives its answer.
    QCoro::Task<core::Json> handle(core::Json argument);

    // The stored preferences, null when none or unreadable.
    [[nodiscard]] static core::Json readPrefs();
    // The preferences as stored from what a game set.
    [[nodiscard]] static core::Json normalisedPrefs(const core::Json &value);
    // Whether url's path is one of the program's avatar pictures under the API base apiBase: it
    // starts with the avatar path there and climbs no folder.
    [[nodiscard]] static bool isAvatarPath(const QUrl &url, const QString &apiBase);

    // Every event of the room session, on its way to the page (the voice follows the room first).
    void onSessionEvent(const QString &type, const core::Json &payload);

Q_SIGNALS:
    void answered(int id, const QString &answer);

private:
    QCoro::Task<core::Json> dispatch(QString op, core::Json args);
    [[nodiscard]] core::Json immediateOp(const QString &op, const core::Json &args);
    [[nodiscard]] core::Json startObject() const;
    [[nodiscard]] QString dataPath(const core::Json &args) const;
    [[nodiscard]] core::Json prefsOp(const core::Json &args);
    QCoro::Task<core::Json> dataOp(core::Json args);
    QCoro::Task<core::Json> reportOp(core::Json args);
    QCoro::Task<core::Json> leaderboardOp(core::Json args);
    QCoro::Task<core::Json> avatar(QString url);
    [[nodiscard]] bool pictureAllowed(const QUrl &url) const;
    void announceBadges(const core::Json &list);
    [[nodiscard]] static bool isRoomOp(const QString &op);
    QCoro::Task<core::Json> roomOp(QString op, core::Json args);
    QCoro::Task<> autoInvite();
    QCoro::Task<core::Json> inviteOp();
    void syncVoiceRoom();
    QCoro::Task<core::Json> voiceOp(core::Json args);

    GameHostState &m_host;
    QHash<QString, std::optional<QString>> m_avatarCache;
    std::optional<QString> m_voiceRoom;
    bool m_invited = false;
};

} // namespace velto::games
