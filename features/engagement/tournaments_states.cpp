/*
 * Loads the tournament list and the detail page, and runs the join, leave and play requests of one
 * tournament. Both fetch methods await the API and return view data built by the functions of
 * tournament_view. The detail actions read the loaded page, so they need data first, and they
 * share m_busy, which lets one action run at a time. After a play request succeeds, m_busy stays
 * set until playerClosed clears it and reloads.
 */
#include "features/engagement/tournaments_states.h"

#include "core/async.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/leaderboard_view.h"
#include "features/engagement/tournament_view.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

QColor GameTones::gold()
{
    return medalColor(1);
}

QColor GameTones::warmTint(bool dark)
{
    return dark ? QColor(0xFF241A16) : QColor(0xFFFFF7F2);
}

QString TournamentListState::emptyTitle() const
{
    // Every status other than "finished" gets the title for running tournaments.
    return m_status == u"finished" ? u"Belum ada turnamen selesai"_s
                                   : u"Belum ada turnamen berjalan"_s;
}

QCoro::Task<QVariant> TournamentListState::fetch()
{
    // Status is copied before the await, so a tab change during the request does not alter it, and
    // nothing after the await touches the object.
    const QString status = m_status;
    const TournamentList list = co_await EngageApi::instance().tournaments(status);
    QVariantList cards;
    for (const Tournament &t : list.items)
        cards.append(tournamentCardValue(t));
    co_return cards;
}

QCoro::Task<QVariant> TournamentDetailState::fetch()
{
    const QString id = m_id;
    const double scale = m_textScale;
    const TournamentDetail detail = co_await EngageApi::instance().tournament(id);
    co_return tournamentPage(detail, scale);
}

void TournamentDetailState::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT busyChanged();
}

void TournamentDetailState::join()
{
    if (m_busy || !hasData())
        return;
    // The coroutine runs up to its first await inside this call, so busy is already on when join
    // returns and a second tap is refused.
    core::detach(runJoin(), lcEngage(), "tournament join");
}

QCoro::Task<> TournamentDetailState::runJoin()
{
    QPointer<TournamentDetailState> self(this);
    const QVariantMap page = data().toMap();
    const QString id = page.value(u"id"_s).toString();
    // The loaded page decides the direction: someone shown as joined leaves, anyone else joins.
    const bool leaving = page.value(u"joined"_s).toBool();
    setBusy(true);
    try {
        if (leaving)
            co_await EngageApi::instance().leaveTournament(id);
        else
            co_await EngageApi::instance().joinTournament(id);
        if (!self)
            co_return;
        Q_EMIT self->toast(
            leaving ? u"Kamu batal ikut turnamen"_s : u"Kamu terdaftar! Semoga menang 🏆"_s, false);
        // Busy stays on through the reload, so the next action reads the new joined value and not
        // the old one.
        co_await self->load();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT self->toast(errText(e), true);
    }
    // Reached after success and after a failure alike, so both end the busy state.
    if (self)
        self->setBusy(false);
}

void TournamentDetailState::play(const QString &matchId)
{
    if (m_busy || !hasData())
        return;
    core::detach(runPlay(matchId), lcEngage(), "tournament room");
}

// Takes matchId by value because the detached coroutine can outlive the caller's string.
QCoro::Task<> TournamentDetailState::runPlay(QString matchId)
{
    QPointer<TournamentDetailState> self(this);
    const QVariantMap page = data().toMap();
    const QString id = page.value(u"id"_s).toString();
    const QString fallbackGame = page.value(u"gameId"_s).toString();
    setBusy(true);
    try {
        // An empty id asks for a room without naming a match, as the points game does.
        const std::optional<QString> match =
            matchId.isEmpty() ? std::nullopt : std::optional<QString>(matchId);
        const MatchRoom room = co_await EngageApi::instance().matchRoom(id, match);
        if (!self)
            co_return;
        // A reply without a room code opens no player, so busy has to be cleared here;
        // playerClosed would not follow.
        if (room.roomCode.isEmpty()) {
            Q_EMIT self->toast(u"Room pertandingan belum siap. Coba lagi."_s, true);
            self->setBusy(false);
            co_return;
        }
        const QString game = room.gameId.isEmpty() ? fallbackGame : room.gameId;
        // Both parts are encoded whole, so a code can add no parameter and no path. Busy stays
        // on while the player is open; playerClosed ends it.
        Q_EMIT self->openPlayer(u"/games/play/"_s + uriComponent(game) + u"?room="_s +
                                uriComponent(room.roomCode));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        Q_EMIT self->toast(errText(e), true);
        self->setBusy(false);
    }
}

void TournamentDetailState::playerClosed()
{
    // Without an action in progress, a close report neither clears anything nor reloads.
    if (!m_busy)
        return;
    setBusy(false);
    reload();
}

} // namespace velto::engage

#include "moc_tournaments_states.cpp"
