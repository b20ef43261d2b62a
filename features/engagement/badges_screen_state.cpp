/*
 * Builds the data behind the badge screen: one person's shelf of badges, their progress and
 * statistics, and for the viewer's own screen the assessment badges as well. fetch() turns the
 * server's shelf into one map of ready-to-show texts and numbers, and onLoaded() then looks in the
 * catalogue it kept for a badge to celebrate. The assessment badges load separately, once their
 * feature is on, and have their own change signal. A refresh asks the server for newly earned
 * badges, reloads and celebrates them; markSeen() afterwards starts the assessment reload that was
 * held back. Coroutines here can outlast the object, so they check a QPointer after waiting.
 */
#include "features/engagement/badges_screen_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/features/features_controller.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_asm.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

namespace {
// What the badge detail sheet shows under the description: {pill, pillTone ("ok" or
// "neutral", empty when a bar shows instead), bar (0..1), caption}.
QVariantMap badgeDetail(const BadgeEntry &badge, const QVariantMap &cell, const BadgeFamily *family)
{
    // An earned badge needs no progress, so this comes first. The cell must already hold the
    // badge's own map, since the date text is taken from it.
    if (badge.earned) {
        const QString earned = cell.value(u"earnedText"_s).toString();
        return {{u"pill"_s, earned.isEmpty() ? u"Sudah diraih"_s : u"Diraih "_s + earned},
                {u"pillTone"_s, u"ok"_s}};
    }
    // Without a family there is no current value to measure, and a threshold below 1 would make
    // the division below meaningless, so a plain "not yet" pill is shown.
    if (!family || badge.threshold < 1)
        return {{u"pill"_s, u"Belum diraih"_s}, {u"pillTone"_s, u"neutral"_s}};
    const qint64 value = family->value;
    const QString unit = metricUnit(badge.metric);
    // A value past the threshold leaves 0 to go, not a negative number. For a threshold of 10 and
    // a value of 7 without a unit, the caption reads "7 / 10 · 3 lagi" and the bar stands at 0.7.
    const qint64 left = std::clamp<qint64>(badge.threshold - value, 0, badge.threshold);
    return {{u"bar"_s, std::clamp(double(value) / double(badge.threshold), 0.0, 1.0)},
            {u"caption"_s, QString::number(value) + u" / "_s + QString::number(badge.threshold) +
                               (unit.isEmpty() ? QString() : u' ' + unit) + u" · "_s +
                               QString::number(left) + u" lagi"_s}};
}

// Plain pointers to UTF-16 literals keep the table constexpr; u16() makes the QStrings when tiles
// are built.
struct StatRow
{
    const char16_t *key;
    const char16_t *label;
    const char16_t *icon;
    const char16_t *tone;
};

// The row order is the tile order on screen. Each key is also the name under which the value is
// looked up in the statistics, so it must match the server's data.
constexpr StatRow kStats[] = {
    {u"ontimeStreak", u"Streak tepat waktu", u"local_fire_department", u"#FF451A"},
    {u"timesheetStreak", u"Streak timesheet", u"timelapse", u"#2456A5"},
    {u"tasksDone", u"Tugas selesai", u"task_alt", u"#1F8A5B"},
    {u"kudosReceived", u"Kudos diterima", u"volunteer_activism", u"#C1356F"},
    {u"kudosSent", u"Kudos dikirim", u"favorite", u"#C1356F"},
    {u"meetingsHosted", u"Rapat dipandu", u"videocam", u"#6A4A9A"},
    {u"knowledgeDocs", u"Dokumen pustaka", u"menu_book", u"#0E7C86"},
    {u"eventsAttended", u"Acara dihadiri", u"celebration", u"#B8650F"},
    {u"gameWins", u"Menang game", u"sports_esports", u"#2456A5"},
    {u"quizCorrect", u"Jawaban kuis benar", u"quiz", u"#1F8A5B"},
    {u"tournamentWins", u"Juara turnamen", u"emoji_events", u"#C99A5F"},
    {u"tenureYears", u"Tahun di VELTO", u"workspace_premium", u"#5B6B7F"}};

// Reads up to the terminating zero, so it suits only terminated strings such as the literals in
// the table.
QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Gives a tile for each row of the table, whatever its value, so the grid keeps its shape.
QVariantList statTiles(const EngageStats &stats)
{
    QVariantList tiles;
    for (const StatRow &row : kStats) {
        const QString key = u16(row.key);
        QString label = u16(row.label);
        // Only the two streaks have a record beside the current value. A record of 12 gives
        // "Streak tepat waktu · terbaik 12"; below 1 the label stays bare.
        const QString best = key == u"ontimeStreak"      ? u"ontimeBest"_s
                             : key == u"timesheetStreak" ? u"timesheetBest"_s
                                                         : QString();
        if (!best.isEmpty() && stats.value(best) >= 1)
            label += u" · terbaik "_s + QString::number(stats.value(best));
        tiles.append(QVariantMap{{u"key"_s, key},
                                 {u"label"_s, label},
                                 {u"icon"_s, u16(row.icon)},
                                 {u"tone"_s, u16(row.tone)},
                                 {u"value"_s, stats.value(key)}});
    }
    return tiles;
}

} // namespace

BadgesScreenState::BadgesScreenState(QObject *parent) : EngageLoader(parent)
{
    // The feature set can arrive or change while the screen is open. asmShown() depends on it,
    // hence the signal even when nothing loads. Passing this as the context ends the connection
    // with the object.
    connect(&core::FeaturesController::instance(), &core::FeaturesController::featureSetChanged,
            this, [this] {
                Q_EMIT asmChanged();
                startAssessment();
            });
}

// Stricter than own(): a person who opens their own shelf through an explicit id does not get the
// assessment part, because m_sub is then not empty.
bool BadgesScreenState::wantsAssessment() const
{
    return m_sub.isEmpty() && assessmentEnabled();
}

bool BadgesScreenState::asmShown() const
{
    // An empty list that was loaded still counts as shown; only a list that never arrived hides
    // the section.
    return wantsAssessment() && m_asm.has_value();
}

QVariantList BadgesScreenState::asmBadges() const
{
    QVariantList rows;
    if (!m_asm)
        return rows;
    // The "new" mark comes from m_asmNew and not from the badge's own seen flag, because a reload
    // after the report may bring the badge back as seen.
    for (const assessment::AsmBadge &badge : *m_asm)
        rows.append(asmBadgeRow(badge, m_asmNew.contains(badge.id), m_certificates));
    return rows;
}

// Starts the first load at most once, however often the feature set changes. Later reloads call
// loadAssessment() directly and so pass by this guard.
void BadgesScreenState::startAssessment()
{
    if (m_asmStarted || !wantsAssessment())
        return;
    m_asmStarted = true;
    core::detach(loadAssessment(), lcEngage(), "assessment badges");
}

QCoro::Task<> BadgesScreenState::loadAssessment()
{
    // The object may be destroyed while a request is pending, so members are reached through this
    // pointer after the waits, and only once it has been checked.
    QPointer<BadgesScreenState> self(this);
    assessment::AssessmentApi &api = assessment::AssessmentApi::instance();
    // Both requests run at once; each failure only drops its own answer.
    QCoro::Task<QList<assessment::AsmBadge>> badgesCall = api.badges();
    QCoro::Task<QList<assessment::CertSummary>> certificatesCall = api.certificates();
    std::optional<QList<assessment::AsmBadge>> badges;
    std::optional<QList<assessment::CertSummary>> certificates;
    try {
        badges = co_await std::move(badgesCall);
    } catch (const std::exception &) {
    }
    try {
        certificates = co_await std::move(certificatesCall);
    } catch (const std::exception &) {
    }
    if (!self)
        co_return;
    // A request that failed leaves its optional empty, and the earlier badges or certificates then
    // stay as they were instead of being wiped by a reload.
    if (badges)
        self->m_asm = std::move(badges);
    if (certificates)
        self->m_certificates = std::move(*certificates);
    // Ids are only added to m_asmNew here, never removed, so a badge marked on the first load is
    // still marked after a refresh.
    QStringList unseen;
    if (self->m_asm)
        for (const assessment::AsmBadge &badge : *self->m_asm)
            if (!badge.seen) {
                unseen.append(badge.id);
                self->m_asmNew.insert(badge.id);
            }
    Q_EMIT self->asmChanged();
    if (!unseen.isEmpty()) {
        // Shown now, so reported seen now; the mark stays for the rest of the visit.
        auto report = [](QStringList ids) -> QCoro::Task<> {
            try {
                co_await assessment::AssessmentApi::instance().badgesSeen(std::move(ids));
            } catch (const std::exception &) {
            }
        };
        // The lambda captures nothing and takes the ids by value: a coroutine keeps its parameters
        // in its own frame, while captures would vanish with the lambda at the end of this block.
        core::detach(report(unseen), lcEngage(), "assessment badges seen");
    }
}

// m_mine is known only after fetch() has its answer. Until then a shelf opened by id counts as
// another person's, even if it turns out to be the viewer's.
bool BadgesScreenState::own() const
{
    return m_sub.isEmpty() || m_mine;
}

QString BadgesScreenState::title() const
{
    if (own())
        return u"Lencana & Streak"_s;
    // Reads the user map that fetch() returns. Before that data exists the name is empty and the
    // title is the bare "Lencana".
    const QString first = data().toMap().value(u"user"_s).toMap().value(u"firstName"_s).toString();
    return first.isEmpty() ? u"Lencana"_s : u"Lencana "_s + first.trimmed();
}

QCoro::Task<QVariant> BadgesScreenState::fetch()
{
    const BadgeShelf shelf = co_await EngageApi::instance().badges(m_sub);
    m_mine = shelf.mine;
    const bool other = !m_sub.isEmpty() && !shelf.mine;
    QVariantMap families;
    // These pointers refer into the local shelf, which lives until the function ends; they must
    // not be stored in a member or put into the result.
    QHash<QString, const BadgeFamily *> familyOf;
    if (shelf.families)
        for (const BadgeFamily &f : *shelf.families) {
            families.insert(f.family, QVariant::fromValue(f.title));
            familyOf.insert(f.family, &f);
        }

    // Groups by family in catalogue order; another person's shelf shows earned badges only.
    QStringList order;
    // A QHash has no order of its own, so the separate list records each family when its first
    // badge appears.
    QHash<QString, QList<BadgeEntry>> groups;
    m_catalog.clear();
    qint64 earned = 0;
    // The kept catalogue and the earned count take in each badge before the filter below, so the
    // total and the celebration lookup do not depend on whose shelf it is.
    for (const BadgeEntry &b : shelf.catalog) {
        m_catalog.append(b.toVariant());
        earned += b.earned ? 1 : 0;
        if (other && !b.earned)
            continue;
        if (!groups.contains(b.family))
            order.append(b.family);
        groups[b.family].append(b);
    }
    QVariantList shelves;
    for (const QString &family : order) {
        QList<BadgeEntry> list = groups.value(family);
        // Sorts by tier; the stable sort leaves badges of equal tier in catalogue order.
        std::stable_sort(list.begin(), list.end(),
                         [](const BadgeEntry &a, const BadgeEntry &b) { return a.tier < b.tier; });
        QVariantList cells;
        int got = 0;
        for (const BadgeEntry &b : list) {
            QVariantMap cell = b.toVariant();
            const bool locked = !b.earned;
            got += b.earned ? 1 : 0;
            cell.insert(u"locked"_s, locked);
            // Without a usable threshold the badge's name is the label. Otherwise it is the
            // threshold, followed by the unit if the metric has one: 10 alone, or 10 with its
            // unit.
            cell.insert(u"label"_s,
                        b.threshold < 1 || metricUnit(b.metric).isEmpty()
                            ? (b.threshold < 1 ? b.name : QString::number(b.threshold))
                            : QString::number(b.threshold) + u' ' + metricUnit(b.metric));
            cell.insert(u"isNew"_s, b.earned && !b.seen);
            // Another person's shelf has no families: no progress there.
            const BadgeFamily *family = familyOf.value(b.family, nullptr);
            // An invalid value means "no bar", which differs from a bar at 0 for a locked badge
            // with no progress yet.
            cell.insert(
                u"progress"_s,
                family && locked && b.threshold > 0
                    ? QVariant(std::clamp(double(family->value) / double(b.threshold), 0.0, 1.0))
                    : QVariant());
            cell.insert(u"detail"_s, badgeDetail(b, cell, family));
            cells.append(cell);
        }
        // A badge's family may be absent from the family list, and on another person's shelf all
        // are. The first badge's title then stands in; the list is never empty, because a family
        // is recorded only together with a badge.
        const QString title =
            families.contains(family) ? families.value(family).toString() : list.first().title;
        // "3/5" means three earned of five. Another person's shelf lists earned badges only, so a
        // count there would always read as complete and is left out.
        shelves.append(QVariantMap{
            {u"title"_s, title},
            {u"count"_s,
             other ? QString() : QString::number(got) + u'/' + QString::number(list.size())},
            {u"badges"_s, cells}});
    }

    QVariantList progress;
    bool anyNext = false;
    if (!other && shelf.families) {
        QList<BadgeFamily> list = *shelf.families;
        // Families nearest to their next badge come first, and ties keep the server's order.
        std::stable_sort(list.begin(), list.end(), [](const BadgeFamily &a, const BadgeFamily &b) {
            return a.progress > b.progress;
        });
        for (const BadgeFamily &f : list) {
            // A family without a next badge has nothing left to reach and gets no row. If no
            // family has one, anyNext stays false and the result reports allDone.
            if (!f.nextId)
                continue;
            anyNext = true;
            QVariantMap next;
            // If the next badge is not in the catalogue, the map stays empty: the caption then
            // ends without a name and the row takes the default colour.
            for (const BadgeEntry &b : shelf.catalog)
                if (b.id == *f.nextId)
                    next = b.toVariant();
            const QString unit = metricUnit(f.metric);
            QString caption = QString::number(f.remaining) +
                              (unit.isEmpty() ? QString() : u' ' + unit) + u" lagi"_s;
            if (!next.isEmpty())
                caption += u" menuju "_s + next.value(u"name"_s).toString();
            progress.append(QVariantMap{
                {u"title"_s, f.title},
                {u"tiers"_s, f.maxTier > 0
                                 ? QString::number(f.tier) + u'/' + QString::number(f.maxTier)
                                 : QString()},
                {u"progress"_s, f.progress},
                {u"caption"_s, caption},
                {u"next"_s, next.isEmpty() ? QVariant() : QVariant(next)},
                {u"color"_s, next.isEmpty() ? u"#FF451A"_s : next.value(u"tint"_s).toString()}});
        }
    }
    const qint64 total = shelf.catalog.size();
    // The ring is full for another person, since their total is not shown, and 0 for an empty
    // catalogue, which avoids dividing by zero; 12 of 48 gives 0.25. "allDone" is also true when
    // there are no families or the shelf is another person's, as the progress loop never ran, so
    // it means something only together with "hasFamilies".
    co_return QVariantMap{
        {u"user"_s, shelf.user.toVariant()},
        {u"own"_s, !other},
        {u"earned"_s, earned},
        {u"total"_s, total},
        {u"ring"_s, other ? 1.0 : (total > 0 ? double(earned) / double(total) : 0.0)},
        {u"headerTitle"_s, other ? shelf.user.name : u"Koleksi kamu"_s},
        {u"headerLine"_s, other ? QString::number(earned) + u" lencana diraih"_s
                                : QString::number(earned) + u" dari "_s + QString::number(total) +
                                      u" lencana diraih"_s},
        {u"stats"_s, !other && shelf.stats && !shelf.stats->isEmpty() ? statTiles(*shelf.stats)
                                                                      : QVariantList()},
        {u"hasFamilies"_s, !other && shelf.families && !shelf.families->isEmpty()},
        {u"progress"_s, progress},
        {u"allDone"_s, !anyNext},
        {u"shelves"_s, shelves},
        {u"emptyTitle"_s, other ? u"Belum ada lencana"_s : u"Katalog kosong"_s},
        {u"emptyMessage"_s, other ? shelf.user.firstName() +
                                        u" belum meraih lencana. Kirim kudos untuk menyemangati!"_s
                                  : u"Lencana akan muncul di sini."_s}};
}

// Needs the catalogue that fetch() has filled. The flag is set before the search, so an id that is
// not found is not tried again on later loads, and a found one is celebrated once.
void BadgesScreenState::onLoaded()
{
    if (m_celebrated || m_celebrateId.isEmpty())
        return;
    m_celebrated = true;
    for (const QVariant &badge : m_catalog)
        if (badge.toMap().value(u"id"_s).toString() == m_celebrateId) {
            Q_EMIT celebrate({badge});
            return;
        }
}

void BadgesScreenState::refresh()
{
    // m_refreshing stays set for the whole run, including the reloads, so repeated pulls do not
    // start overlapping refreshes.
    if (m_refreshing)
        return;
    core::detach(runRefresh(), lcEngage(), "badges refresh");
}

QCoro::Task<> BadgesScreenState::runRefresh()
{
    QPointer<BadgesScreenState> self(this);
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    // Only the viewer's own badges are recomputed on the server; another person's shelf is just
    // loaded again.
    if (own()) {
        try {
            const QList<BadgeEntry> fresh = co_await EngageApi::instance().refresh();
            if (!self)
                co_return;
            // The shelf reloads first, so the new badges already appear as earned behind the
            // celebration. With nothing new, control falls through to the common reload below.
            if (!fresh.isEmpty()) {
                co_await self->load();
                if (!self)
                    co_return;
                QVariantList maps;
                for (const BadgeEntry &b : fresh)
                    maps.append(b.toVariant());
                // The competency badges load again once the celebration has closed.
                self->m_asmAfterCelebration = self->wantsAssessment();
                // This path has already reloaded the shelf, so it clears the busy flag itself and
                // returns before the second load.
                Q_EMIT self->celebrate(maps);
                self->m_refreshing = false;
                Q_EMIT self->refreshingChanged();
                co_return;
            }
        } catch (const core::ApiException &e) {
            if (!self)
                co_return;
            // Being asked to wait is not shown as an error: it gets a plain notice, with false as
            // the toast's second argument. In either case the screen still reloads below, so it
            // shows what the server holds.
            if (e.status() == 429 || e.code() == u"rate_limited"_s)
                Q_EMIT self->toast(
                    u"Data lencana sudah diperbarui barusan. Coba lagi beberapa menit lagi."_s,
                    false);
            else
                Q_EMIT self->toast(e.message(), true);
        } catch (const std::exception &) {
        }
        if (!self)
            co_return;
    }
    // The shelf and the competency badges reload side by side.
    QCoro::Task<> shelfLoad = self->load();
    if (self->wantsAssessment()) {
        QCoro::Task<> asmLoad = self->loadAssessment();
        // The shelf load was started before this wait, so waiting for the assessment first does
        // not delay it.
        co_await std::move(asmLoad);
    }
    co_await std::move(shelfLoad);
    if (!self)
        co_return;
    // Cleared only after both loads are done, so the busy state covers the slower of the two.
    self->m_refreshing = false;
    Q_EMIT self->refreshingChanged();
}

// Reports the celebrated badges, then runs the assessment reload that runRefresh() postponed.
// Clearing the flag first makes one celebration cause one reload; without a postponed reload only
// the report is sent.
void BadgesScreenState::markSeen(const QStringList &ids)
{
    reportSeen(ids);
    if (m_asmAfterCelebration) {
        m_asmAfterCelebration = false;
        core::detach(loadAssessment(), lcEngage(), "assessment badges");
    }
}

} // namespace velto::engage

#include "moc_badges_screen_state.cpp"
