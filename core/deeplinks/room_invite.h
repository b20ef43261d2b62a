#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace velto::core {

// Upper-cases text, keeps only A-Z and 0-9, and at most the first 12 of them.
[[nodiscard]] QString normalizeRoomCode(const QString &text);

// An invitation to a game room: the cleaned room code and, when the link named one, the game.
struct RoomInvite
{
    QString roomCode;
    std::optional<QString> gameId;

    // From the path parts of a link: "/g/<game>/<code>", "/join/<code>" or "/games/join" with the
    // "room" and "game" query values.
    [[nodiscard]] static std::optional<RoomInvite> fromPath(const QString &path,
                                                            const QUrlQuery &query);
    // A link of the service's web host, or of the program's scheme with the host "g" or "join".
    [[nodiscard]] static std::optional<RoomInvite> fromUri(const QUrl &uri);
    // A link as written by a person: punctuation that ends a sentence after it is left out.
    [[nodiscard]] static std::optional<RoomInvite> fromUrl(const QString &text);
    // The invite of the first invite link in running text.
    [[nodiscard]] static std::optional<RoomInvite> inText(const QString &text);

    // "/games/join?room=<code>" and, with a game, "&game=<game>", values encoded.
    [[nodiscard]] QString route() const;

    friend bool operator==(const RoomInvite &, const RoomInvite &) = default;
};

} // namespace velto::core
