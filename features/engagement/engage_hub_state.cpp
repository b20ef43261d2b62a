/*
 * Serves the hub page from two separate requests: start() calls reload() for the summary and
 * detaches loadContext() for the administrator flag, so a failed context leaves the summary alone.
 * fetch() returns the summary as a map and puts the unseen badges aside in m_unseen, where
 * onLoaded() finds them and emits celebrate() at most once per object. markSeen() later hands the
 * ids it is given to reportSeen().
 */
#include "features/engagement/engage_hub_state.h"

#include "core/async.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

namespace {
QVariantList badgeMaps(const QList<BadgeEntry> &badges)
{
    QVariantList maps;
    for (const BadgeEntry &b : badges)
        maps.append(b.toVariant());
    return maps;
}

} // namespace

EngageHubState::EngageHubState(QObject *parent) : EngageLoader(parent) {}

void EngageHubState::start()
{
    reload();
    core::detach(loadContext(), lcEngage(), "engage context");
}

QCoro::Task<> EngageHubState::loadContext()
{
    // The object may be destroyed while the request is pending, and the coroutine would then
    // resume with a dangling this. After the co_await, members are reached only through self, once
    // it is known to be non-null.
    QPointer<EngageHubState> self(this);
    try {
        const EngageContext context = co_await EngageApi::instance().context();
        if (!self)
            co_return;
        self->m_canAdmin = context.canAdmin;
        // The tiles property shares this signal, so a view bound to it reads the list again and
        // gains the quiz tile.
        Q_EMIT self->canAdminChanged();
    } catch (const std::exception &) {
        // Without a context the quiz tile stays hidden; nothing else depends on it.
    }
}

QVariantList EngageHubState::tiles() const
{
    const auto tile = [](const QString &title, const QString &subtitle, const QString &route,
                         const QString &icon, const QString &accent) {
        return QVariantMap{{u"title"_s, title},
                           {u"subtitle"_s, subtitle},
                           {u"route"_s, route},
                           {u"icon"_s, icon},
                           {u"accent"_s, accent}};
    };
    QVariantList list = {
        tile(u"Lencana"_s, u"Koleksi & progres"_s, u"/engage/badges"_s, u"military_tech"_s,
             u"#FF451A"_s),
        tile(u"Papan Peringkat"_s, u"Mingguan, positif saja"_s, u"/engage/leaderboard"_s,
             u"leaderboard"_s, u"#2456A5"_s),
        tile(u"Kudos"_s, u"Apresiasi rekan"_s, u"/engage/kudos"_s, u"volunteer_activism"_s,
             u"#C1356F"_s),
        tile(u"Hari Spesial"_s, u"Ulang tahun & masa kerja"_s, u"/engage/celebrations"_s, u"cake"_s,
             u"#C99A5F"_s),
        tile(u"Polling"_s, u"Suara tim"_s, u"/engage/polls"_s, u"how_to_vote"_s, u"#1F8A5B"_s),
        tile(u"Acara"_s, u"Team building & RSVP"_s, u"/engage/events"_s, u"celebration"_s,
             u"#6A4A9A"_s),
        tile(u"Turnamen"_s, u"Kompetisi mingguan"_s, u"/engage/tournaments"_s, u"emoji_events"_s,
             u"#B8650F"_s),
        tile(u"Pengaturan"_s, u"Privasi & ulang tahun"_s, u"/engage/settings"_s, u"tune"_s,
             u"#5B6B7F"_s)};
    // Appended last, so the other tiles keep their places when the flag arrives late.
    if (m_canAdmin)
        list.append(tile(u"Kelola Kuis"_s, u"Bank soal Kuis VELTO"_s, u"/engage/admin/quiz"_s,
                         u"quiz"_s, u"#0E7C86"_s));
    return list;
}

QCoro::Task<QVariant> EngageHubState::fetch()
{
    const EngageMe me = co_await EngageApi::instance().me();
    m_unseen = badgeMaps(me.unseen);
    // Cut to the first three entries below; a shorter list passes whole.
    QVariantList recent = badgeMaps(me.recent);
    co_return QVariantMap{{u"week"_s, me.week},
                          {u"earned"_s, me.earned},
                          {u"total"_s, me.total},
                          {u"ontimeStreak"_s, me.stats.value(u"ontimeStreak"_s)},
                          {u"timesheetStreak"_s, me.stats.value(u"timesheetStreak"_s)},
                          {u"kudosReceived"_s, me.stats.value(u"kudosReceived"_s)},
                          {u"recent"_s, recent.mid(0, 3)}};
}

void EngageHubState::onLoaded()
{
    // An answer without unseen badges returns before the flag is set, so a later load can still
    // celebrate.
    if (m_celebrated || m_unseen.isEmpty())
        return;
    // Set before the signal, so a handler that causes another load cannot start a second
    // celebration.
    m_celebrated = true;
    Q_EMIT celebrate(m_unseen);
}

// m_unseen is not cleared here; m_celebrated is what keeps this object from celebrating the same
// badges again.
void EngageHubState::markSeen(const QStringList &ids)
{
    reportSeen(ids);
}

} // namespace velto::engage

#include "moc_engage_hub_state.cpp"
