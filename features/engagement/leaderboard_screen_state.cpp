/*
 * Drives the leaderboard screen in two stages: the catalogue of boards and metrics is loaded first
 * and settles a valid selection, then the selected board's result is loaded. Choosing a board,
 * metric or week stores the choice, announces it and starts another board load. The getters derive
 * their values from the stored catalogue, result and selection when read, so one changed() signal
 * refreshes them together. The rows model is the exception: it holds its own entries and unit, and
 * refreshRows() has to be called when either changes.
 */
#include "features/engagement/leaderboard_screen_state.h"

#include "core/async.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_load.h"
#include "features/engagement/engage_log.h"
#include "features/engagement/leaderboard_rows.h"
#include "features/engagement/leaderboard_view.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

// The rows model is a child of this object, which deletes it; the pointer stays the same for the
// whole life, as its CONSTANT property promises.
LeaderboardScreenState::LeaderboardScreenState(QObject *parent)
    : QObject(parent), m_rows(new LeaderboardRows(this))
{}

// Defined here because the header just declares LbMeta and LbResult, which the unique pointers
// need complete to delete.
LeaderboardScreenState::~LeaderboardScreenState() = default;

QString LeaderboardScreenState::view() const
{
    return loadView(bool(m_meta), m_metaError);
}

QVariantList LeaderboardScreenState::boards() const
{
    QVariantList list;
    if (m_meta)
        for (const LbBoard &b : m_meta->boards)
            list.append(QVariantMap{{u"id"_s, b.id}, {u"title"_s, b.title}});
    return list;
}

// Empty while there is no catalogue, or when the selected id is not in it.
QString LeaderboardScreenState::boardTitle() const
{
    if (m_meta)
        for (const LbBoard &b : m_meta->boards)
            if (b.id == m_board)
                return b.title;
    return {};
}

QVariantList LeaderboardScreenState::metrics() const
{
    QVariantList list;
    if (m_meta)
        for (const LbMeta::Metric &m : m_meta->metrics)
            list.append(QVariantMap{
                {u"id"_s, m.id}, {u"label"_s, m.label}, {u"selected"_s, m.id == m_metric}});
    return list;
}

QVariantList LeaderboardScreenState::weeks() const
{
    QVariantList list = leaderboardWeeks(currentWeekMonday());
    for (QVariant &week : list) {
        QVariantMap map = week.toMap();
        // The selection is marked by comparing values, so an empty m_week matches a week whose
        // value is empty.
        map.insert(u"selected"_s, map.value(u"value"_s).toString() == m_week);
        week = map;
    }
    return list;
}

QString LeaderboardScreenState::weekCaption() const
{
    return m_result ? m_result->weekLabel.value_or(QString()) : QString();
}

bool LeaderboardScreenState::optedOut() const
{
    // Either answer is enough: the catalogue may say so before a board has loaded.
    if (m_meta && m_meta->optedOut)
        return true;
    return m_result && m_result->optedOut;
}

QString LeaderboardScreenState::unit() const
{
    return leaderboardUnit(m_metric);
}

QVariantList LeaderboardScreenState::podium() const
{
    QVariantList places;
    if (!m_result)
        return places;
    const QString word = unit();
    // podiumOrder gives positions in the entries, in the order to draw them; the position also
    // goes to leaderboardEntry.
    for (const int i : podiumOrder(int(m_result->entries.size())))
        places.append(leaderboardEntry(m_result->entries.at(i), i, word));
    return places;
}

void LeaderboardScreenState::refreshRows()
{
    // The rows get their own shared copy, so replacing m_result later does not touch what they
    // show. Without a result they get an empty list, not null.
    auto entries =
        std::make_shared<const QList<LbEntry>>(m_result ? m_result->entries : QList<LbEntry>());
    m_rows->reset(std::move(entries), unit());
}

bool LeaderboardScreenState::empty() const
{
    return m_result && m_result->entries.isEmpty();
}

QString LeaderboardScreenState::participantsText() const
{
    if (!m_result)
        return {};
    return QString::number(m_result->participants) +
           u" peserta · hanya pencapaian positif yang ditampilkan"_s;
}

QString LeaderboardScreenState::meText() const
{
    return m_result ? meBarText(*m_result, unit(), optedOut()) : QString();
}

QVariantList LeaderboardScreenState::rules() const
{
    QVariantList list;
    if (m_meta)
        for (const LbMeta::PointsRule &r : m_meta->pointsRules)
            list.append(QVariantMap{{u"label"_s, r.label.isEmpty() ? r.kind : r.label},
                                    {u"points"_s, u"+"_s + QString::number(r.points)}});
    return list;
}

QVariantMap LeaderboardScreenState::breakdown(int index) const
{
    // The index counts from the top of the board, podium included, so row 0 of the rows model is
    // index 3 here. An index outside the entries, such as one kept from a longer board, gives an
    // empty map.
    if (!m_result || index < 0 || index >= m_result->entries.size())
        return {};
    const LbEntry &entry = m_result->entries.at(index);
    const QString word = unit();
    return {{u"entry"_s, leaderboardEntry(entry, index, word)},
            {u"name"_s, entry.person.name},
            {u"header"_s, u"#"_s + QString::number(entry.rank) + u" · "_s +
                              QString::number(entry.value) + u' ' + word},
            {u"rows"_s, breakdownRows(entry)}};
}

void LeaderboardScreenState::loadMeta()
{
    core::detach(runLoadMeta(), lcEngage(), "leaderboard catalogue");
}

void LeaderboardScreenState::retryMeta()
{
    // The old failure is cleared and announced before the request starts, so the view can leave
    // its error state at once.
    m_metaError.clear();
    Q_EMIT changed();
    loadMeta();
}

void LeaderboardScreenState::load()
{
    core::detach(runLoad(), lcEngage(), "leaderboard");
}

void LeaderboardScreenState::chooseBoard(const QString &id)
{
    m_board = id;
    Q_EMIT changed();
    load();
}

void LeaderboardScreenState::chooseMetric(const QString &id)
{
    m_metric = id;
    // The unit follows the metric. The podium reads it anew on changed(), but the rows keep the
    // one from their last reset, so they are reset here to agree with it before the new result
    // arrives.
    refreshRows();
    Q_EMIT changed();
    load();
}

void LeaderboardScreenState::chooseWeek(const QString &value)
{
    m_week = value;
    Q_EMIT changed();
    load();
}

QCoro::Task<> LeaderboardScreenState::runLoadMeta()
{
    // The object may be destroyed during the await, so after it members are reached through this
    // pointer.
    QPointer<LeaderboardScreenState> self(this);
    try {
        LbMeta meta = co_await EngageApi::instance().leaderboards();
        if (!self)
            co_return;
        // A board chosen earlier is kept when the catalogue is loaded again; the first one is
        // taken just when none is selected.
        if (self->m_board.isEmpty() && !meta.boards.isEmpty())
            self->m_board = meta.boards.first().id;
        const bool offered = std::any_of(meta.metrics.cbegin(), meta.metrics.cend(),
                                         [&](const auto &m) { return m.id == self->m_metric; });
        // A metric that is not offered gives way to the first one offered. If the catalogue lists
        // no metrics, the present choice stays.
        if (!meta.metrics.isEmpty() && !offered)
            self->m_metric = meta.metrics.first().id;
        // Moves meta away, so the boards and metrics must be read before this.
        self->m_meta = std::make_unique<LbMeta>(std::move(meta));
        self->m_metaError.clear();
        Q_EMIT self->changed();
    } catch (const std::exception &e) {
        if (self) {
            self->m_metaError = errText(e);
            Q_EMIT self->changed();
        }
        // The board is not loaded without a fresh catalogue.
        co_return;
    }
    co_await self->runLoad();
}

QCoro::Task<> LeaderboardScreenState::runLoad()
{
    // With no board there is nothing to ask for; returning here also keeps m_loading from being
    // set.
    if (m_board.isEmpty())
        co_return;
    QPointer<LeaderboardScreenState> self(this);
    // Numbers this request. If request 1 answers after request 2 has started, it finds 2 in
    // m_sequence and leaves without touching the result or m_loading, which then belong to request
    // 2.
    const quint64 sequence = ++m_sequence;
    m_loading = true;
    Q_EMIT changed();
    const QString board = m_board;
    const std::optional<QString> metric = m_metric;
    // No week chosen is sent as no value rather than as empty text.
    const std::optional<QString> week =
        m_week.isEmpty() ? std::nullopt : std::optional<QString>(m_week);
    try {
        LbResult result = co_await EngageApi::instance().leaderboard(board, metric, week);
        if (!self || sequence != self->m_sequence)
            co_return;
        self->m_result = std::make_unique<LbResult>(std::move(result));
        self->m_error.clear();
        // Has to follow the assignment of m_result, from which it takes the entries.
        self->refreshRows();
    } catch (const std::exception &e) {
        if (!self || sequence != self->m_sequence)
            co_return;
        qCDebug(lcEngage) << "leaderboard failed:" << e.what();
        // The previous result is kept, so a failed load leaves the last board on screen beside the
        // error.
        self->m_error = errText(e);
    }
    self->m_loading = false;
    Q_EMIT self->changed();
}

} // namespace velto::engage

#include "moc_leaderboard_screen_state.cpp"
