/*
 * Fetches kudos from EngageApi in coroutines and turns them into the maps and texts that QML
 * shows. KudosListState owns the fetched list and lends KudosCards a pointer to it, so the two
 * change in a fixed order: the list is swapped or grown around a call to reset or added. Requests
 * run detached and may end after their object is gone or after a newer request, so each result is
 * checked against a QPointer and a generation number before it is stored. The highlights follow
 * the same pattern for one month at a time, while the detail screen just supplies a fetch for its
 * base class.
 */
#include "features/engagement/kudos_states.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/engage_json.h"
#include "features/engagement/engage_log.h"

#include <QPointer>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

QVariantMap kudosCard(const Kudos &kudos)
{
    QVariantMap card = kudos.toVariant();
    card.insert(u"timeText"_s, core::relativeTime(kudos.createdAt));
    return card;
}

QVariantMap kudosDetailCard(const Kudos &kudos)
{
    QVariantMap card = kudosCard(kudos);
    card.insert(u"sentText"_s, core::formatDate(kudos.createdAt, true));
    return card;
}

// Accepts null, which gives an empty model. The cards are cleared before the resize, because a
// resize alone would keep the old cards of the rows that remain.
void KudosCards::reset(const QList<Kudos> *kudos)
{
    beginResetModel();
    m_kudos = kudos;
    m_cards.clear();
    m_cards.resize(kudos ? kudos->size() : 0);
    endResetModel();
}

// Expects the list to have grown already. Rows are counted from m_cards, so the model still
// reports the old count until the resize between the begin and end calls. With 20 cards and a list
// grown to 40, first is 20 and rows 20 to 39 are inserted.
void KudosCards::added(qsizetype first)
{
    const qsizetype size = m_kudos ? m_kudos->size() : 0;
    // Nothing was added; an insert whose last row lies before its first is not allowed by the
    // model's contract.
    if (first >= size)
        return;
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(size - 1));
    m_cards.resize(size);
    endInsertRows();
}

const QVariant &KudosCards::cardAt(qsizetype row) const
{
    // An invalid QVariant marks a card not made yet. The cache is mutable so that the const data()
    // can fill it, and the row must be within m_cards. The relative time text is fixed at this
    // moment and stays until the next reset.
    QVariant &card = m_cards[row];
    if (!card.isValid())
        card = kudosCard(m_kudos->at(row));
    return card;
}

QVariantList KudosCards::all() const
{
    QVariantList out;
    out.reserve(m_cards.size());
    for (qsizetype row = 0; row < m_cards.size(); ++row)
        out.append(cardAt(row));
    return out;
}

int KudosCards::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant KudosCards::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return cardAt(index.row());
}

QHash<int, QByteArray> KudosCards::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}

KudosListState::KudosListState(QObject *parent) : QObject(parent) {}

// Defined here because the header just declares Kudos, and destroying m_items needs the complete
// type.
KudosListState::~KudosListState() = default;

int KudosListState::count() const
{
    return m_items ? static_cast<int>(m_items->size()) : 0;
}

// Any scope other than "received" and "sent" gets the wall's texts. The property is CONSTANT, so
// bindings do not follow a later change of scope.
QVariantMap KudosListState::empty() const
{
    if (m_scope == u"received")
        return {{u"title"_s, u"Belum ada kudos untukmu"_s},
                {u"message"_s, u"Kudos dari rekan akan muncul di sini. Terus semangat!"_s},
                {u"action"_s, false}};
    if (m_scope == u"sent")
        return {{u"title"_s, u"Belum mengirim kudos"_s},
                {u"message"_s, u"Apresiasi kecil berarti besar — kirim kudos pertamamu."_s},
                {u"action"_s, true}};
    return {{u"title"_s, u"Dinding masih sepi"_s},
            {u"message"_s, u"Jadilah yang pertama mengapresiasi rekan kerja."_s},
            {u"action"_s, true}};
}

void KudosListState::retry()
{
    m_error.clear();
    Q_EMIT changed();
    load();
}

void KudosListState::load()
{
    // The lambda captures nothing: a coroutine keeps copies of its parameters, but captures would
    // die with the lambda when load() returns.
    auto run = [](QPointer<KudosListState> self, QString scope, quint64 gen) -> QCoro::Task<> {
        try {
            KudosPage page = co_await EngageApi::instance().kudos(scope);
            if (!self || gen != self->m_generation)
                co_return;
            auto items = std::make_unique<QList<Kudos>>(std::move(page.items));
            // The model moves to the new list before the assignment below frees the old one,
            // otherwise it would hold a dangling pointer.
            self->m_cards.reset(items.get());
            self->m_items = std::move(items);
            Q_EMIT self->itemsChanged();
            self->m_hasMore = page.hasMore;
            self->m_loaded = true;
            self->m_error.clear();
        } catch (const std::exception &e) {
            if (!self || gen != self->m_generation)
                co_return;
            // The kudos already shown stay; a failed reload just adds the error text.
            self->m_error = errText(e);
        }
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_scope, ++m_generation), lcEngage(), "kudos list");
}

void KudosListState::more()
{
    if (m_loadingMore || !m_hasMore || !m_items || m_items->isEmpty())
        return;
    m_loadingMore = true;
    Q_EMIT changed();
    auto run = [](QPointer<KudosListState> self, QString scope, QString before,
                  quint64 gen) -> QCoro::Task<> {
        try {
            KudosPage page = co_await EngageApi::instance().kudos(scope, before);
            // The generation is passed on without being raised, so a load() started later makes
            // this page stale and its items are dropped.
            if (self && gen == self->m_generation && self->m_items) {
                // The next page is asked for by the time of the last kudos, so it can repeat ones
                // already shown; the ids filter these out. If the list holds a and b and the page
                // brings b and c, just c is appended.
                QSet<QString> shown;
                for (const Kudos &k : *self->m_items)
                    shown.insert(k.id);
                // This is the row count before the append, not the time parameter of the same
                // name. The append may move the elements, but the model points at the QList
                // itself, which stays in place.
                const qsizetype before = self->m_items->size();
                for (Kudos &k : page.items)
                    if (!shown.contains(k.id)) {
                        shown.insert(k.id);
                        self->m_items->append(std::move(k));
                    }
                // An empty page ends the paging even if the server says there is more. Moving
                // items out does not change the page's size, so the test still holds here.
                self->m_hasMore = page.hasMore && !page.items.isEmpty();
                if (self->m_items->size() > before) {
                    self->m_cards.added(before);
                    Q_EMIT self->itemsChanged();
                }
            }
        } catch (const std::exception &) {
            // Silent: scrolling again tries again.
        }
        if (!self)
            co_return;
        // Cleared for a stale or failed page too, since more() refuses to start while the flag is
        // set.
        self->m_loadingMore = false;
        Q_EMIT self->changed();
    };
    core::detach(run(this, m_scope, m_items->last().createdAt, m_generation), lcEngage(),
                 "kudos more");
}

KudosHighlightsState::KudosHighlightsState(QObject *parent) : QObject(parent)
{
    // The month is kept as its first day, so that comparing two dates compares their months.
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    m_month = QDate(today.year(), today.month(), 1);
}

// Uses the server's label once data is there, and until then, or if the label is empty, the
// Indonesian name of m_month.
QString KudosHighlightsState::title() const
{
    const QString label = m_data.value(u"label"_s).toString();
    if (!m_data.isEmpty() && !label.isEmpty())
        return u"Sorotan "_s + label;
    return u"Sorotan "_s + core::Dates::indonesian().toString(m_month, u"MMMM yyyy"_s);
}

bool KudosHighlightsState::canGoForward() const
{
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    // In June 2025, a shown May gives 2025-05-01 < 2025-06-01 and may move on; June itself may
    // not.
    return m_month < QDate(today.year(), today.month(), 1);
}

void KudosHighlightsState::shift(int delta)
{
    if (delta > 0 && !canGoForward())
        return;
    m_month = m_month.addMonths(delta);
    // Emptying the data makes loading() true and lets title() fall back to the month's own name,
    // so the old month's figures are not shown under the new one.
    m_data.clear();
    Q_EMIT changed();
    reload();
}

void KudosHighlightsState::reload()
{
    auto run = [](QPointer<KudosHighlightsState> self, QString month,
                  quint64 gen) -> QCoro::Task<> {
        try {
            const KudosHighlights h = co_await EngageApi::instance().highlights(month);
            // A month the user has already left is not shown.
            if (!self || gen != self->m_generation)
                co_return;
            QVariantList receivers;
            // mid() copes with shorter lists, so fewer than eight receivers are simply all taken.
            for (const auto &c : h.topReceivers.mid(0, 8))
                receivers.append(
                    QVariantMap{{u"person"_s, c.person.toVariant()},
                                {u"count"_s, c.count},
                                {u"label"_s, c.person.name + u", "_s + QString::number(c.count) +
                                                 u" kudos"_s}});
            QStringList values;
            for (const auto &v : h.topValues.mid(0, 5))
                values.append(u"#"_s + v.value + u" · "_s + QString::number(v.count));
            QStringList givers;
            for (const auto &g : h.topGivers.mid(0, 3))
                givers.append(g.person.firstName());
            self->m_data = {{u"label"_s, h.label},
                            {u"total"_s, h.total},
                            {u"totalText"_s, QString::number(h.total) + u" kudos terkirim"_s},
                            {u"receivers"_s, receivers},
                            {u"values"_s, values},
                            {u"givers"_s, givers.isEmpty()
                                              ? QString()
                                              : u"Penebar apresiasi: "_s + givers.join(u", "_s)}};
            self->m_failed = false;
        } catch (const std::exception &) {
            if (!self || gen != self->m_generation)
                co_return;
            // The data is left alone: if the same month was already shown it stays visible, and
            // hidden() becomes true just when there is none.
            self->m_failed = true;
        }
        Q_EMIT self->changed();
    };
    // The month travels as text such as "2025-06".
    core::detach(run(this, m_month.toString(u"yyyy-MM"_s), ++m_generation), lcEngage(),
                 "kudos highlights");
}

QCoro::Task<QVariant> KudosDetailState::fetch()
{
    // Nothing of this object is used after the await; the card is built from the local kudos
    // alone.
    const Kudos kudos = co_await EngageApi::instance().kudosOne(m_id);
    co_return kudosDetailCard(kudos);
}

} // namespace velto::engage

#include "moc_kudos_states.cpp"
