/*
 * Loads engagement data and shapes it into the variant values of the blocks: pinned polls, the
 * today card, poll lists and badge shelves. EngageProvider carries the first two: it counts
 * watchers, loads when the first one arrives and numbers its runs, so that only the newest may set
 * the value, while compute() supplies the content. The two shelf states start detached requests of
 * their own, and each answer that arrives rebuilds the shown value and emits changed. The shaping
 * of the today card and the shelves sits in functions that take plain records and make no
 * requests.
 */
#include "features/engagement/engage_blocks.h"

#include "core/async.h"
#include "core/features/features_controller.h"
#include "core/qml_singleton.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_asm.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

void EngageProvider::watch()
{
    // Only the step from 0 to 1 loads; later watchers share the value that is there or on its way.
    // Each watch needs one unwatch, or the count never returns to 0 and the value is never
    // dropped.
    if (++m_watchers == 1)
        invalidate();
}

void EngageProvider::unwatch()
{
    // The zero test comes first, so an unmatched unwatch can't take the count below 0. With two
    // watchers the first unwatch leaves 1 and returns; the second goes on to clear the value.
    if (m_watchers == 0 || --m_watchers > 0)
        return;
    // Nobody shows it any more: the value goes, and a late answer is dropped.
    ++m_generation;
    setValue({});
}

// Emits even if the new value equals the old one.
void EngageProvider::setValue(const QVariant &value)
{
    m_value = value;
    Q_EMIT valueChanged();
}

void EngageProvider::invalidate()
{
    // Without watchers no request is made; the next first watcher loads afresh anyway.
    if (m_watchers == 0)
        return;
    // The lambda captures nothing: a coroutine keeps its parameters in its own frame, while
    // captures would die with the lambda object. The QPointer turns null if the provider is
    // destroyed during the wait.
    auto run = [](QPointer<EngageProvider> self, quint64 gen) -> QCoro::Task<> {
        QVariant value = co_await self->compute();
        // If two calls run as generations 4 and 5, the answer of 4 is dropped whichever arrives
        // first, so older data can't replace newer.
        if (self && gen == self->m_generation)
            self->setValue(value);
    };
    core::detach(run(this, ++m_generation), lcEngage(), "engage block");
}

PinnedPolls &PinnedPolls::instance()
{
    // Created at first use and never deleted, so it takes no part in static destruction at exit.
    // EngageToday::instance does the same.
    static auto *polls = new PinnedPolls;
    return *polls;
}

PinnedPolls *PinnedPolls::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<PinnedPolls>();
}

QCoro::Task<QVariant> PinnedPolls::compute()
{
    QList<Poll> polls;
    try {
        polls = co_await EngageApi::instance().pinnedPolls();
    } catch (const std::exception &e) {
        // After the log line a failure looks like an empty list, and both end in a null value.
        qCDebug(lcEngage) << "pinned polls failed:" << e.what();
    }
    if (polls.isEmpty())
        co_return QVariant();
    QVariantList cards;
    for (qsizetype i = 0; i < polls.size() && i < 3; ++i) {
        QVariantMap card = polls[i].toVariant();
        // At most three cards are built, and the first one's footer tells of the rest: with 5
        // polls it ends in "+2 polling lain", with 3 or fewer nothing is added.
        const qsizetype more = i == 0 && polls.size() > 3 ? polls.size() - 3 : 0;
        QString footer = polls[i].creator.name + u" · "_s + QString::number(polls[i].voterCount) +
                         u" sudah memilih"_s;
        if (more > 0)
            footer += u" · +"_s + QString::number(more) + u" polling lain"_s;
        card.insert(u"footer"_s, footer);
        card.insert(u"label"_s, u"Polling penting: "_s + polls[i].question + u". "_s +
                                    pollDeadlineText(polls[i]) + u". Ketuk untuk memilih."_s);
        cards.append(card);
    }
    co_return cards;
}

EngageToday &EngageToday::instance()
{
    static auto *today = new EngageToday;
    return *today;
}

EngageToday *EngageToday::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<EngageToday>();
}

QCoro::Task<QVariant> EngageToday::compute()
{
    auto celebrationsTask =
        [](QPointer<EngageToday>) -> QCoro::Task<std::optional<CelebrationsData>> {
        try {
            co_return co_await EngageApi::instance().celebrations(1);
        } catch (const std::exception &) {
            co_return std::nullopt;
        }
    };
    auto meTask = [](QPointer<EngageToday>) -> QCoro::Task<std::optional<EngageMe>> {
        try {
            co_return co_await EngageApi::instance().me();
        } catch (const std::exception &) {
            co_return std::nullopt;
        }
    };
    // Both start at once; neither failure fails the card.
    auto pendingCelebrations = celebrationsTask(this);
    auto pendingMe = meTask(this);
    // Both tasks must exist before this first await. A QCoro task starts when it is created, so
    // creating the second one later would make the requests wait for each other.
    const std::optional<CelebrationsData> celebrations = co_await std::move(pendingCelebrations);
    const std::optional<EngageMe> me = co_await std::move(pendingMe);
    co_return engageTodayValue(celebrations, me);
}

// Changes the shown card in place, without a new request. The same person may be listed for a
// birthday and an anniversary, so sub and kind must both match.
void EngageToday::markGreeted(const QString &sub, const QString &kind)
{
    QVariantMap map = value().toMap();
    for (const char16_t *list : {u"mine", u"others"}) {
        QVariantList rows = map.value(QString::fromUtf16(list)).toList();
        for (QVariant &row : rows) {
            // Variant lists and maps are copied out, so each level has to be written back: the row
            // into the list, the list into the map, and the map through setValue.
            QVariantMap c = row.toMap();
            if (c.value(u"person"_s).toMap().value(u"sub"_s) == sub && c.value(u"kind"_s) == kind)
                c.insert(u"greeted"_s, true);
            row = c;
        }
        map.insert(QString::fromUtf16(list), rows);
    }
    setValue(map);
}

QVariant engageTodayValue(const std::optional<CelebrationsData> &celebrations,
                          const std::optional<EngageMe> &me)
{
    if (!celebrations && !me)
        return {};
    const QList<Celebrant> today = celebrations ? celebrations->today() : QList<Celebrant>();
    const qint64 streak = me ? me->stats.value(u"ontimeStreak"_s) : 0;
    const qint64 week = me ? me->week : 0;
    const QList<BadgeEntry> unseen = me ? me->unseen : QList<BadgeEntry>();
    // A streak below 3 is not enough to show the card by itself, but it does appear once something
    // else does. A streak of 2 with 0 points gives null; with 5 points it gives the chips "🔥 2
    // hari" and "5 poin".
    if (today.isEmpty() && unseen.isEmpty() && streak < 3 && week <= 0)
        return {};
    QVariantList mine;
    QVariantList others;
    int otherCount = 0;
    for (const Celebrant &c : today) {
        QVariantMap row = c.toVariant();
        if (c.isMe) {
            // The user's own rows are all kept and stay out of otherCount, so they take no place
            // from colleagues.
            row.insert(u"line"_s, c.kind == u"birthday"
                                      ? u"Selamat ulang tahun! 🎂 Semoga harimu menyenangkan."_s
                                      : u"Selamat "_s + row.value(u"yearsText"_s).toString() +
                                            u" tahun bersama VELTO! 🏅"_s);
            mine.append(row);
            continue;
        }
        // Counts colleagues beyond the three rows too: with 5 of them, three rows are built and
        // moreText is "+2 rekan lainnya".
        ++otherCount;
        if (others.size() < 3) {
            row.insert(u"line"_s, c.kind == u"birthday"
                                      ? u"🎂 Ulang tahun"_s
                                      : u"🏅 "_s + row.value(u"yearsText"_s).toString() +
                                            u" tahun di VELTO"_s);
            others.append(row);
        }
    }
    QStringList chips;
    if (streak > 0)
        chips.append(u"🔥 "_s + QString::number(streak) + u" hari"_s);
    if (week > 0)
        chips.append(QString::number(week) + u" poin"_s);
    QVariantMap badge;
    if (!unseen.isEmpty()) {
        badge = unseen.first().toVariant();
        // One unseen badge is named, several are only counted; the map's other fields and the
        // route still come from the first.
        badge.insert(u"text"_s, unseen.size() == 1 ? u"Lencana baru: "_s + unseen.first().name
                                                   : QString::number(unseen.size()) +
                                                         u" lencana baru menunggumu!"_s);
        badge.insert(u"route"_s, u"/engage/badges?celebrate="_s + uriComponent(unseen.first().id));
    }
    return QVariantMap{{u"chips"_s, chips},
                       {u"mine"_s, mine},
                       {u"others"_s, others},
                       {u"moreText"_s, otherCount > 3 ? u"+"_s + QString::number(otherCount - 3) +
                                                            u" rekan lainnya"_s
                                                      : QString()},
                       {u"badge"_s, badge.isEmpty() ? QVariant() : QVariant(badge)}};
}

QString PollListState::emptyTitle() const
{
    if (m_status == u"closed")
        return u"Belum ada polling selesai"_s;
    if (m_status == u"mine")
        return u"Kamu belum membuat polling"_s;
    // Every status other than closed and mine gets this text.
    return u"Tidak ada polling aktif"_s;
}

QCoro::Task<QVariant> PollListState::fetch()
{
    // An empty conversation is passed as no conversation at all. A failure is not caught here and
    // reaches whoever awaits fetch.
    const QList<Poll> polls = co_await EngageApi::instance().polls(
        m_status, m_conversation.isEmpty() ? std::nullopt : std::optional<QString>(m_conversation));
    QVariantList cards;
    for (const Poll &p : polls)
        cards.append(p.toVariant());
    co_return cards;
}

namespace {

// Newest first by the date text; undated badges last.
QList<BadgeEntry> newestFirst(QList<BadgeEntry> badges)
{
    // The sort is stable, so badges with equal dates keep the order they came in.
    std::stable_sort(badges.begin(), badges.end(), [](const auto &a, const auto &b) {
        return a.earnedAt.value_or(QString()) > b.earnedAt.value_or(QString());
    });
    return badges;
}

QVariantList badgeValues(const QList<BadgeEntry> &badges, qsizetype limit)
{
    QVariantList values;
    // mid gives the whole list when it is shorter than the limit.
    for (const BadgeEntry &b : badges.mid(0, limit))
        values.append(b.toVariant());
    return values;
}

} // namespace

MyBadgeShelfState::MyBadgeShelfState(QObject *parent) : QObject(parent)
{
    connect(&core::FeaturesController::instance(), &core::FeaturesController::featureSetChanged,
            this, [this] {
                // A feature just switched on gets its request first; compose then applies the new
                // flag at once, which hides loaded badges when it was switched off.
                startAssessment();
                compose();
            });
}

QVariant MyBadgeShelfState::shelfValue(const std::optional<EngageMe> &me,
                                       const std::optional<QList<assessment::AsmBadge>> &asm_)
{
    // Null means that neither source has answered; a set but empty badge list counts as an answer.
    if (!me && !asm_)
        return {};
    // (date, badge) pairs of both kinds, newest first by the date text; undated ones last.
    QList<std::pair<QString, QVariantMap>> pairs;
    if (me)
        for (const BadgeEntry &b : me->recent)
            pairs.append({b.earnedAt.value_or(QString()), b.toVariant()});
    if (asm_)
        for (const assessment::AsmBadge &b : *asm_) {
            QVariantMap view = b.toVariant();
            view.insert(u"kind"_s, u"asm"_s);
            pairs.append({b.earnedAt.value_or(QString()), view});
        }
    // Both kinds are sorted together before the cut to ten, so the newest ten remain whatever
    // their kind.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QVariantList badges;
    for (const auto &pair : pairs.mid(0, 10))
        badges.append(pair.second);
    // With 4 of 20 badges, 2 competency badges and a streak of 6 the subtitle reads "4/20 lencana
    // · 2 lencana asesmen · 🔥 6 hari tepat waktu". Parts without data are left out.
    QStringList parts;
    if (me)
        parts.append(QString::number(me->earned) + u'/' + QString::number(me->total) +
                     u" lencana"_s);
    if (asm_)
        parts.append(QString::number(asm_->size()) + u" lencana asesmen"_s);
    if (me)
        if (const qint64 streak = me->stats.value(u"ontimeStreak"_s); streak > 0)
            parts.append(u"🔥 "_s + QString::number(streak) + u" hari tepat waktu"_s);
    return QVariantMap{{u"title"_s, me ? u"Lencana & Streak"_s : u"Lencana"_s},
                       {u"subtitle"_s, parts.join(u" · "_s)},
                       {u"badges"_s, badges},
                       {u"route"_s, me ? u"/engage/badges"_s : u"/assessment"_s}};
}

void MyBadgeShelfState::compose()
{
    // m_asm is kept while the feature is off and only withheld here, so switching it on again
    // shows the badges without a new request.
    m_shelf = shelfValue(m_me, assessmentEnabled() ? m_asm : std::nullopt);
    Q_EMIT changed();
}

// The summary and the competency badges load independently, and each composes when it arrives, so
// the shelf may first show one kind and then both.
void MyBadgeShelfState::start()
{
    auto run = [](QPointer<MyBadgeShelfState> self) -> QCoro::Task<> {
        try {
            EngageMe me = co_await EngageApi::instance().me();
            if (!self)
                co_return;
            self->m_me = std::move(me);
            self->compose();
        } catch (const std::exception &) {
            // Without a summary the shelf shows the competency badges alone, or takes no space.
        }
    };
    core::detach(run(this), lcEngage(), "badge shelf");
    startAssessment();
}

void MyBadgeShelfState::startAssessment()
{
    // Reached from start and from each feature change, so the flag limits this object to one
    // request. It is set before the request goes out, so a second call during the wait does
    // nothing, and a failure does not clear it.
    if (m_asmRequested || !assessmentEnabled())
        return;
    m_asmRequested = true;
    auto run = [](QPointer<MyBadgeShelfState> self) -> QCoro::Task<> {
        try {
            QList<assessment::AsmBadge> badges =
                co_await assessment::AssessmentApi::instance().badges();
            // The state object may be gone after the wait, so self is tested before a member is
            // touched.
            if (!self)
                co_return;
            self->m_asm = std::move(badges);
            self->compose();
        } catch (const std::exception &) {
            // A failure leaves the shelf to the summary.
        }
    };
    core::detach(run(this), lcEngage(), "badge shelf assessment");
}

QString PersonEngageState::kudosRoute() const
{
    // Both values pass through uriComponent, since a raw '&' in a name would start a new query
    // parameter.
    return u"/engage/kudos/new?to="_s + uriComponent(m_sub) + u"&name="_s + uriComponent(m_name);
}

QVariantMap PersonEngageState::shelfValue(const BadgeShelf &shelf, const QString &sub,
                                          const QString &name, bool isMe)
{
    // The subtitle counts all earned badges, while only the newest six are handed out.
    const QList<BadgeEntry> earned = newestFirst(shelf.earned());
    // Takes the first word of the name for the kudos prompt: " Ana Maria" gives "Ana".
    const QString first = name.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
    return {
        {u"subtitle"_s, earned.isEmpty() ? u"Belum ada lencana"_s
                                         : QString::number(earned.size()) + u" lencana diraih"_s},
        {u"badges"_s, badgeValues(earned, 6)},
        {u"emptyText"_s,
         isMe ? u"Belum ada lencana"_s : u"Kirim kudos untuk menyemangati "_s + first + u'!'},
        {u"route"_s, isMe ? u"/engage/badges"_s : u"/engage/badges?sub="_s + uriComponent(sub)}};
}

void PersonEngageState::start()
{
    auto run = [](QPointer<PersonEngageState> self) -> QCoro::Task<> {
        try {
            // The user's own shelf is requested with an empty sub, the default of badges();
            // another person's with theirs.
            const QString sub = self->m_isMe ? QString() : self->m_sub;
            const BadgeShelf shelf = co_await EngageApi::instance().badges(sub);
            if (!self)
                co_return;
            self->m_shelf = shelfValue(shelf, self->m_sub, self->m_name, self->m_isMe);
            Q_EMIT self->changed();
        } catch (const std::exception &) {
            // Without the shelf only the kudos button shows.
        }
    };
    core::detach(run(this), lcEngage(), "person badges");
}

} // namespace velto::engage

#include "moc_engage_blocks.cpp"
