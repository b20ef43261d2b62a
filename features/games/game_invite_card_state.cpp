/*
 * Turns a room code and a game id into the texts, icon and route of an invitation card. Once the
 * code is set, load() fills m_room or m_gone from a process-wide cache or a server lookup, and
 * loadIcon() then gets the picture; the getters compute their texts from these fields on each
 * read. Lookups run as detached coroutines that hold the card through a QPointer, so a card
 * destroyed meanwhile still leaves its answer in the cache for others.
 */
#include "features/games/game_invite_card_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/deeplinks/room_invite.h"
#include "features/games/game_models.h"
#include "features/games/games_api.h"
#include "features/games/games_log.h"

#include <QHash>
#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {
namespace {

struct CachedRoom
{
    std::shared_ptr<const GameRoomInfo> room; // null: the room is gone
    qint64 fetchedAt = 0;
};

// Keyed by room code. Age alone removes nothing: a stale entry stays until a new lookup of the
// same code replaces it or resetCaches() runs.
QHash<QString, CachedRoom> &roomCache()
{
    static QHash<QString, CachedRoom> cache;
    return cache;
}

// Keyed by game id. An entry without a value records a failed fetch, so that icon is not asked for
// again; no entry means that no fetch has finished yet.
QHash<QString, std::optional<QByteArray>> &iconCache()
{
    static QHash<QString, std::optional<QByteArray>> cache;
    return cache;
}

} // namespace

GameInviteCardState::GameInviteCardState(QObject *parent) : QObject(parent) {}

GameInviteCardState::~GameInviteCardState() = default;

void GameInviteCardState::resetCaches()
{
    roomCache().clear();
    iconCache().clear();
}

void GameInviteCardState::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    // Both signals are needed: code and route notify through inviteChanged, while line and
    // accessibleLabel contain the code but notify through changed.
    Q_EMIT inviteChanged();
    Q_EMIT changed();
}

void GameInviteCardState::setGame(const QString &game)
{
    if (game == m_game)
        return;
    m_game = game;
    Q_EMIT inviteChanged();
}

QString GameInviteCardState::title() const
{
    if (m_room && !m_room->gameName().isEmpty())
        return u"Main "_s + m_room->gameName();
    return u"Undangan main game"_s;
}

QString GameInviteCardState::line() const
{
    if (m_gone)
        return u"Kode "_s + m_code;
    if (!m_room)
        return u"Kode room "_s + m_code;
    QStringList parts;
    // A two-word name gives its first word. For a blank name value(0) gives an empty string, and
    // the host part is left out.
    const QString host = m_room->hostName().trimmed().split(u' ', Qt::SkipEmptyParts).value(0);
    if (!host.isEmpty())
        parts.append(u"Host "_s + host);
    parts.append(u"%1/%2 pemain"_s.arg(m_room->players()).arg(m_room->maxPlayers()));
    if (m_room->status() == u"playing")
        parts.append(u"sedang main"_s);
    return parts.join(u" · "_s);
}

// The first reason that applies wins, and no reason means the reader can join. The result is also
// empty before the lookup answers or after it failed, so such a card stays joinable. A lock stops
// outsiders only: a member gets no note and can return.
QString GameInviteCardState::note() const
{
    if (m_gone)
        return u"Room sudah berakhir"_s;
    if (!m_room)
        return {};
    if (m_room->kicked())
        return u"Kamu dikeluarkan host"_s;
    if (m_room->expired())
        return u"Kode kedaluwarsa"_s;
    if (m_room->locked() && !m_room->member())
        return u"Room dikunci host"_s;
    return {};
}

bool GameInviteCardState::joinable() const
{
    return note().isEmpty();
}

QString GameInviteCardState::buttonText() const
{
    return m_room && m_room->member() ? u"Kembali ke room"_s : u"Gabung"_s;
}

bool GameInviteCardState::isPrivate() const
{
    return m_room && m_room->isPrivate();
}

QString GameInviteCardState::accessibleLabel() const
{
    const QString tail = joinable() ? u"Ketuk untuk gabung"_s : note();
    return title() + u". "_s + line() + u". "_s + tail;
}

QString GameInviteCardState::route() const
{
    core::RoomInvite invite{m_code, m_game.isEmpty() ? std::nullopt : std::optional(m_game)};
    return invite.route();
}

QString GameInviteCardState::iconSourceFor(const QByteArray &bytes)
{
    const bool svg = bytes.size() >= 5 && bytes.left(64).contains('<');
    return (svg ? u"data:image/svg+xml;base64,"_s : u"data:image/png;base64,"_s) +
           QString::fromLatin1(bytes.toBase64());
}

void GameInviteCardState::apply(std::shared_ptr<const GameRoomInfo> room)
{
    // Must be read before the move, which leaves room null and would make every card count as
    // gone.
    m_gone = room == nullptr;
    m_room = std::move(room);
    Q_EMIT changed();
}

void GameInviteCardState::load()
{
    if (m_loaded || m_code.isEmpty())
        return;
    // Set only once there is a code, so a call that came too early can be repeated.
    m_loaded = true;
    const qint64 now = core::Clock::instance().monotonicMs();
    const auto cached = roomCache().constFind(m_code);
    // An entry 119999 ms old is used, one of 120000 ms is fetched again. A cached null room is a
    // hit too and shows the card as gone without a request.
    if (cached != roomCache().constEnd() && now - cached->fetchedAt < kRoomCacheMs) {
        apply(cached->room);
        loadIcon();
        return;
    }
    // Everything comes in as a parameter: captures would live in the lambda object, which dies
    // when load() returns, while parameters are kept in the coroutine's frame across each
    // co_await.
    auto run = [](QPointer<GameInviteCardState> self, QString code) -> QCoro::Task<> {
        std::optional<CachedRoom> found;
        try {
            GameRoomInfo room = co_await GamesApi::instance().preview(code);
            found = CachedRoom{std::make_shared<const GameRoomInfo>(std::move(room)),
                               core::Clock::instance().monotonicMs()};
        } catch (const core::ApiException &e) {
            // A 404 is an answer worth caching. Other statuses leave found empty, so nothing is
            // stored and the next card with this code asks again.
            if (e.status() == 404)
                found = CachedRoom{nullptr, core::Clock::instance().monotonicMs()};
        }
        // Other failures leave the card neutral; the join screen says what is wrong.
        if (found)
            roomCache().insert(code, *found);
        if (!self)
            co_return;
        if (found)
            self->apply(found->room);
        self->loadIcon();
    };
    core::detach(run(QPointer<GameInviteCardState>(this), m_code), lcGames(), "invite card");
}

void GameInviteCardState::loadIcon()
{
    // The room's own game id goes before the one from the link, which serves when the room is gone
    // or its lookup failed.
    const QString game = m_room ? m_room->gameId() : m_game;
    if (game.isEmpty())
        return;
    const auto known = iconCache().constFind(game);
    if (known != iconCache().constEnd()) {
        m_iconSource = known->has_value() ? iconSourceFor(**known) : QString();
        Q_EMIT changed();
        return;
    }
    auto run = [](QPointer<GameInviteCardState> self, QString game) -> QCoro::Task<> {
        std::optional<QByteArray> bytes;
        try {
            // Encoding keeps the id a single path segment: "a/b" becomes "a%2Fb".
            const QString path = u"/games/modules/"_s +
                                 QString::fromLatin1(QUrl::toPercentEncoding(game)) + u"/icon"_s;
            bytes = co_await core::VovOda::instance().bytes(path);
        } catch (const std::exception &e) {
            qCDebug(lcGames) << "invite card: no icon for" << game << e.what();
        }
        iconCache().insert(game, bytes);
        if (!self || !bytes)
            co_return;
        self->m_iconSource = iconSourceFor(*bytes);
        Q_EMIT self->changed();
    };
    core::detach(run(QPointer<GameInviteCardState>(this), game), lcGames(), "invite card icon");
}

} // namespace velto::games

#include "moc_game_invite_card_state.cpp"
