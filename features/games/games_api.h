#pragma once

#include "core/json.h"
#include "features/games/game_models.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
} // namespace velto::core

namespace velto::games {

// What the server says of one module when a game is opened.
enum class GameAvailability {
    available,
    missing,
    takedown,
    offline,
};

// The rooms the user is in and the open rooms to join.
struct GameRooms
{
    std::vector<GameRoomInfo> mine;
    std::vector<GameRoomInfo> open;
};

// The catalogue: its modules in answer order, and whether the answer carried a "modules" list
// at all (an answer without one says nothing about which modules were taken down).
struct GameCatalog
{
    std::vector<GameModule> modules;
    bool listed = false;
};

// The answer of check(): the module only when it is available.
struct GameCheck
{
    GameAvailability availability = GameAvailability::offline;
    std::optional<GameModule> module;
};

// The games facade over the main API ("/games/…"): catalogue, availability, bundle download,
// install reports, rooms, invitations, voice, the realtime ticket, the daily challenge and the
// league. Holds no state beside the client. Module ids are checked before they enter a path: a
// bad id fails with ApiException status 0 without a request.
class GamesApi final
{
public:
    explicit GamesApi(core::VovOda &api);

    // The process facade, on the shared API client.
    static GamesApi &instance();
    // Replaces the process facade (tests); null restores the default.
    static void setInstance(GamesApi *api);

    QCoro::Task<GameCatalog> catalog(QString appVersion);
    QCoro::Task<GameRooms> rooms();
    QCoro::Task<GameRoomInfo> room(QString code);
    QCoro::Task<GameRoomInfo> preview(QString code);
    QCoro::Task<GameCheck> check(QString id, QString appVersion);
    QCoro::Task<> download(GameModule module, QString savePath,
                           std::function<void(double)> onProgress = {});
    // Never fail.
    QCoro::Task<> reportInstalled(QString id, QString version);
    QCoro::Task<> reportUninstalled(QString id);
    QCoro::Task<QUrl> wsUrl();
    QCoro::Task<core::Json> invite(QString code, std::optional<QString> conversationId = {},
                                   QStringList subs = {});
    QCoro::Task<core::Json> voiceToken(QString code);
    QCoro::Task<core::Json> challenge();
    QCoro::Task<core::Json> league(QString period);

private:
    QCoro::Task<GameRoomInfo> fetchRoom(QString code, bool preview);

    core::VovOda &m_api;
};

} // namespace velto::games
