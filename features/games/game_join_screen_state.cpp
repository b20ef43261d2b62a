/*
 * Looks up the room behind an invitation code and decides whether the screen plays, offers to
 * watch or shows an error. load() takes the normalized code, asks the server in a detached
 * coroutine and puts the outcome in m_room, m_watchRoom or m_error; view() derives the screen from
 * which of them is set. joinErrorFor() turns failures into texts, and watch() makes an offered
 * room the played one. A lookup writes its result only while its number still equals m_generation.
 */
#include "features/games/game_join_screen_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/deeplinks/room_invite.h"
#include "core/format/friendly_error.h"
#include "features/games/game_models.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {

// The server's code is tested before the HTTP status: "locked" with status 404 still reads as
// locked, and a 404 means not found only when no earlier code matched. An empty optional equals
// none of the codes. The last value of each result is canRetry, which is false for an expired
// code, a removed player and an unavailable game.
JoinError joinErrorFor(const std::optional<QString> &code, int status, const QString &roomCode,
                       const std::optional<QString> &error)
{
    if (code == u"code_expired")
        return {u"Kode sudah kedaluwarsa"_s,
                u"Kode room "_s + roomCode +
                    u" sudah tidak berlaku. Minta host membuat kode baru, lalu buka tautan "
                    u"barunya."_s,
                u"timer_off"_s, false};
    if (code == u"locked")
        return {u"Room dikunci host"_s,
                u"Host sedang tidak menerima pemain baru. Coba lagi setelah host membuka "
                u"kuncinya."_s,
                u"lock"_s, true};
    if (code == u"kicked")
        return {u"Tidak bisa bergabung"_s, u"Kamu sudah dikeluarkan dari room ini oleh host."_s,
                u"person_off"_s, false};
    if (code == u"rate_code")
        return {u"Terlalu banyak percobaan"_s,
                u"Terlalu banyak kode yang salah. Tunggu beberapa menit, lalu coba lagi."_s,
                u"hourglass_bottom"_s, true};
    if (code == u"game_unavailable")
        return {u"Permainan tidak tersedia"_s,
                u"Permainan untuk room ini sedang tidak tersedia untuk akunmu."_s,
                u"videogame_asset_off"_s, false};
    if (code == u"not_found" || status == 404)
        return {u"Room tidak ditemukan"_s,
                u"Room "_s + roomCode + u" tidak ditemukan atau permainannya sudah berakhir."_s,
                u"meeting_room"_s, true};
    // Reached by codes not named above, and by failures without a code unless the status is 404. A
    // missing message goes to friendlyError() as an empty string.
    return {u"Tidak bisa bergabung"_s, core::friendlyError(error.value_or(QString())),
            u"wifi_off"_s, true};
}

GameJoinScreenState::GameJoinScreenState(QObject *parent) : QObject(parent) {}

GameJoinScreenState::~GameJoinScreenState() = default;

void GameJoinScreenState::setRoom(const QString &room)
{
    if (room == m_roomText)
        return;
    // Kept as given, since code() normalizes it on each read. No lookup starts here, so load() has
    // to follow.
    m_roomText = room;
    Q_EMIT roomChanged();
}

QString GameJoinScreenState::code() const
{
    return core::normalizeRoomCode(m_roomText);
}

QString GameJoinScreenState::view() const
{
    // The order matters: watch() sets m_room and leaves m_watchRoom in place, so "play" has to be
    // tested first.
    if (m_room)
        return u"play"_s;
    if (m_watchRoom)
        return u"watch"_s;
    return m_error ? u"error"_s : u"loading"_s;
}

QString GameJoinScreenState::playGame() const
{
    return m_room ? m_room->gameId() : QString();
}

QString GameJoinScreenState::playRoom() const
{
    // This is the code of the room the server returned, not the text that was set; it is empty
    // until view() is "play".
    return m_room ? m_room->code() : QString();
}

QString GameJoinScreenState::errorTitle() const
{
    return m_error ? m_error->title : QString();
}

QString GameJoinScreenState::errorMessage() const
{
    return m_error ? m_error->message : QString();
}

QString GameJoinScreenState::errorIcon() const
{
    return m_error ? m_error->icon : QString();
}

bool GameJoinScreenState::canRetry() const
{
    return m_error && m_error->canRetry;
}

bool GameJoinScreenState::watchPlaying() const
{
    return m_watchRoom && m_watchRoom->status() == u"playing";
}

bool GameJoinScreenState::watchPrivate() const
{
    return m_watchRoom && m_watchRoom->isPrivate();
}

QString GameJoinScreenState::watchLine() const
{
    if (!m_watchRoom)
        return {};
    const GameRoomInfo &room = *m_watchRoom;
    // Without a game name and a host the first line reads "Room · 2/4 pemain."; the full stop is
    // added last so that it follows the host when there is one.
    QString line = (room.gameName().isEmpty() ? u"Room"_s : room.gameName()) + u" · "_s +
                   u"%1/%2 pemain"_s.arg(room.players()).arg(room.maxPlayers());
    if (!room.hostName().isEmpty())
        line += u" · host "_s + room.hostName();
    return line + u".\nKamu tetap bisa masuk sebagai penonton."_s;
}

void GameJoinScreenState::load()
{
    const QString code = this->code();
    // An empty code ends here without a request, and without a retry, since asking again would
    // find the same empty link.
    if (code.isEmpty()) {
        m_error = JoinError{u"Kode room kosong"_s, u"Tautan undangan ini tidak berisi kode room."_s,
                            u"link_off"_s, false};
        Q_EMIT changed();
        return;
    }
    // Clearing both takes view() back to "loading", unless m_room is set: a room being played is
    // kept, and the view stays on "play".
    m_error.reset();
    m_watchRoom.reset();
    Q_EMIT changed();
    // If load() runs again while lookup 1 waits, the number becomes 2 and the answer to lookup 1
    // is dropped, whichever arrives last.
    const int generation = ++m_generation;
    auto run = [](QPointer<GameJoinScreenState> self, QString code,
                  int generation) -> QCoro::Task<> {
        std::shared_ptr<const GameRoomInfo> room;
        std::optional<JoinError> error;
        try {
            GameRoomInfo found = co_await GamesApi::instance().room(code);
            room = std::make_shared<const GameRoomInfo>(std::move(found));
        } catch (const core::ApiException &e) {
            error = joinErrorFor(e.code(), e.status(), code, e.message());
        } catch (const std::exception &) {
            // A failure that is no ApiException is shown as a room not found, which allows a
            // retry.
            error = joinErrorFor(u"not_found"_s, 404, code, std::nullopt);
        }
        if (!self || generation != self->m_generation)
            co_return;
        // Without an error room is set, as the try block ran to its end. For example, an outsider
        // to a full lobby that is no duel fills m_watchRoom, while one who finds a free place
        // fills m_room and plays at once.
        if (error) {
            self->m_error = error;
        } else {
            // Outsiders of a running game or a full lobby are offered to watch; everyone else
            // goes straight into the room.
            const bool watch =
                !room->member() && !room->isDuel() &&
                (room->status() == u"playing" || (room->status() == u"lobby" && room->full()));
            (watch ? self->m_watchRoom : self->m_room) = room;
        }
        Q_EMIT self->changed();
    };
    core::detach(run(QPointer<GameJoinScreenState>(this), code, generation), lcGames(),
                 "room lookup");
}

void GameJoinScreenState::watch()
{
    // Does nothing unless a lookup offered a room to watch; a second call stops at m_room.
    if (!m_watchRoom || m_room)
        return;
    // Both pointers now share one GameRoomInfo, and view() changes from "watch" to "play".
    m_room = m_watchRoom;
    Q_EMIT changed();
}

} // namespace velto::games

#include "moc_game_join_screen_state.cpp"
