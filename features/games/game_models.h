#pragma once

#include "core/json.h"

#include <QString>

#include <memory>
#include <optional>

namespace velto::games {

// Whether a text is an installable module id: 2 to 40 lower-case letters, digits and hyphens,
// not starting with a hyphen. Checked before the id goes into any request path or folder name.
[[nodiscard]] bool isValidModuleId(const QString &id);

// One catalogue entry of the server, read-only; every property is read from the copy of the
// server's map taken when the record was made. Integer properties throw std::runtime_error when
// the value is not a JSON number.
class GameModule final
{
public:
    explicit GameModule(const core::Json &map);

    [[nodiscard]] QString id() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString version() const;
    [[nodiscard]] QString minAppVersion() const;
    [[nodiscard]] QString sha256() const;
    [[nodiscard]] qint64 size() const;
    [[nodiscard]] bool multiplayer() const;
    [[nodiscard]] int minPlayers() const;
    [[nodiscard]] int maxPlayers() const;
    [[nodiscard]] bool bots() const;
    // False only for the JSON false: the server decides from the version the request carried.
    [[nodiscard]] bool compatible() const;
    // The icon under the API base ("/games/modules/quiz/icon"); none without one, and none for
    // anything that is not a relative "/games/" path (the bearer token goes with the request).
    [[nodiscard]] std::optional<QString> iconPath() const;
    [[nodiscard]] QString bundlePath() const;
    [[nodiscard]] QString playersLabel() const;
    [[nodiscard]] const core::Json &json() const { return *m_map; }

private:
    std::shared_ptr<const core::Json> m_map;
};

// One multiplayer room of the server, read-only, like GameModule.
class GameRoomInfo final
{
public:
    explicit GameRoomInfo(const core::Json &map);

    [[nodiscard]] QString code() const;
    [[nodiscard]] QString gameId() const;
    [[nodiscard]] QString gameName() const;
    [[nodiscard]] QString hostName() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] int players() const;
    [[nodiscard]] int maxPlayers() const;
    [[nodiscard]] bool isPrivate() const;
    // The server's "full" flag, or every seat taken when the room has a seat limit.
    [[nodiscard]] bool full() const;
    [[nodiscard]] bool isDuel() const;
    [[nodiscard]] bool member() const;
    [[nodiscard]] bool locked() const;
    [[nodiscard]] bool expired() const;
    [[nodiscard]] bool kicked() const;
    [[nodiscard]] const core::Json &json() const { return *m_map; }

private:
    std::shared_ptr<const core::Json> m_map;
};

// The public web origin that shared room links start with ("https://host", no path).
[[nodiscard]] QString gamesWebOrigin();
// The link shared with other people for a room: "/g/<game>/<code>" with a game, "/join/<code>"
// without one.
[[nodiscard]] QString gameRoomLink(const QString &game, const QString &code);

} // namespace velto::games
