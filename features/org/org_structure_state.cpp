/*
 * Turns the organisation answer into what QML shows: cards and links for the chart, rows for the
 * list, and maps for the header and the profile sheets. A new answer enters through follow(),
 * which builds the tree and goes on to rebuild(); a new query, a toggle and a search step go there
 * too, so hits, layout, cards and links are derived together from the view, the query and the
 * collapsed set. A moved or zoomed viewport takes the shorter way through moveWindow(), which
 * leaves the layout alone. Rows, header card and project groups are computed when read.
 */
#include "features/org/org_structure_state.h"

#include "core/async.h"
#include "features/org/chart_view.h"
#include "features/org/org_api.h"
#include "features/org/org_card_model.h"
#include "features/org/org_log.h"
#include "features/people/people_api.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

namespace {

QString kindLabel(const QString &kind)
{
    if (kind == u"plt"_s)
        return u"Plt."_s;
    if (kind == u"plh"_s)
        return u"Plh."_s;
    if (kind == u"rangkap"_s)
        return u"Rangkap"_s;
    return {};
}

// Leaves out "rangkap", unlike kindLabel(): a "plt" title in the header card starts with "Plt. ",
// a "rangkap" one stays bare.
QString prefix(const QString &kind)
{
    if (kind == u"plt"_s || kind == u"plh"_s)
        return kindLabel(kind) + u" "_s;
    return {};
}

// The index is the one profile() expects. A holder without a card still gets an entry, named
// "Terisi", so the position does not look vacant.
QVariantMap holderMap(const OrgHolder &h, int index)
{
    const QString name = h.card ? h.card->name : u"Terisi"_s;
    const QString label = kindLabel(h.kind);
    return {{u"index"_s, index},
            {u"name"_s, name},
            {u"kind"_s, label},
            {u"text"_s, label.isEmpty() ? name : label + u" "_s + name},
            {u"initials"_s, h.card ? h.card->initials() : u"·"_s},
            {u"avatarUrl"_s, h.card ? h.card->avatarUrl.value_or(QString()) : QString()},
            {u"hasCard"_s, h.card.has_value()}};
}

QVariantMap profileOf(const OrgHolder &holder, const std::optional<QString> &title)
{
    if (!holder.card)
        return {};
    const OrgCard &card = *holder.card;
    QString role;
    // An acting holder is described by the position held, not by the card's own. The trim matters
    // when there is no title: "Plt. " becomes "Plt.".
    if (holder.kind == u"plt"_s || holder.kind == u"plh"_s)
        role = (kindLabel(holder.kind) + u" "_s + title.value_or(QString())).trimmed();
    else
        role = card.position.value_or(title.value_or(u"-"_s));
    return {
        {u"name"_s, card.name},
        {u"initials"_s, card.initials()},
        {u"avatarUrl"_s, card.avatarUrl.value_or(QString())},
        {u"role"_s, role},
        {u"unit"_s, card.unit.value_or(QString())},
        {u"rangkap"_s, holder.kind == u"rangkap"_s && title ? u"Rangkap: "_s + *title : QString()}};
}

} // namespace

QSet<QString> initialCollapsed(const OrgTree &tree, const OrgView &view)
{
    // With a chain A, B, C, D and the user at D, A to C are kept open. C has two ancestors and a
    // child, so it would otherwise start collapsed and hide D.
    QSet<QString> keep;
    for (const OrgMine &m : view.mine)
        for (const QString &id : tree.ancestorsOf(m.positionId))
            keep.insert(id);
    QSet<QString> result;
    for (const OrgPosition &p : view.positions)
        if (tree.ancestorsOf(p.id).size() >= 2 && !tree.childrenOf(p.id).empty() &&
            !keep.contains(p.id))
            result.insert(p.id);
    return result;
}

QStringList sortedHits(const OrgTree &tree, const QStringList &hits)
{
    // A repeated id keeps its first place in the answer.
    QHash<QString, int> order;
    const auto &positions = tree.positions();
    for (int i = 0; i < static_cast<int>(positions.size()); ++i)
        if (!order.contains(positions[static_cast<std::size_t>(i)].id))
            order.insert(positions[static_cast<std::size_t>(i)].id, i);
    // Depths are taken once here, since the comparison runs many times and would otherwise walk
    // the ancestors each time.
    QHash<QString, qsizetype> depth;
    for (const QString &id : hits)
        depth.insert(id, tree.ancestorsOf(id).size());
    QStringList sorted = hits;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const QString &a, const QString &b) {
        if (depth[a] != depth[b])
            return depth[a] < depth[b];
        return order[a] < order[b];
    });
    return sorted;
}

OrgStructureState::OrgStructureState(QObject *parent)
    : QObject(parent), m_cards(new OrgCardModel(this)), m_chart(new ChartView(this))
{
    connect(m_chart, &ChartView::changed, this, [this] { moveWindow(false); });
    OrgViewValue &value = orgView();
    // Connected before watch(), so a change raised while watching starts is not missed; the direct
    // follow() below picks up an answer that was already there.
    connect(&value, &core::AsyncValueBase::changed, this, &OrgStructureState::follow);
    value.watch();
    follow();
}

OrgStructureState::~OrgStructureState() = default;

void OrgStructureState::follow()
{
    const auto current = orgView().shared();
    if (current != m_view) {
        m_view = current;
        m_tree = m_view ? std::make_unique<OrgTree>(m_view->positions) : nullptr;
        // Seeded from the first answer only, so a refresh keeps what the user has opened and
        // closed since.
        if (m_view && !m_seeded) {
            m_collapsed = initialCollapsed(*m_tree, *m_view);
            m_seeded = true;
        }
    }
    // Runs even when the answer is the same object, because changed() must also tell QML that an
    // error came or went.
    rebuild();
}

OrgStructureState::Phase OrgStructureState::phase() const
{
    // The error is asked first, so a failure shows as Failed even while an earlier answer is held
    // in m_view.
    if (orgView().error())
        return Phase::Failed;
    return m_view ? Phase::Ready : Phase::Loading;
}

QVariantMap OrgStructureState::failure() const
{
    const auto error = orgView().error();
    return error ? people::failureMap(error) : QVariantMap();
}

void OrgStructureState::setAsList(bool asList)
{
    if (asList == m_asList)
        return;
    m_asList = asList;
    Q_EMIT changed();
}

void OrgStructureState::setQuery(const QString &text)
{
    // Trimmed before comparing, so a space typed after the text neither rebuilds nor resets the
    // hit reached.
    const QString trimmed = text.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    m_hitIndex = 0;
    rebuild();
}

// Starts from nothing each time, so without an answer hits, links and cards all end empty.
// changed() goes out last, when everything QML reads back is in place.
void OrgStructureState::rebuild()
{
    m_hits.clear();
    m_edges.clear();
    m_layout = {};
    std::vector<OrgCardModel::Card> cards;
    if (m_view) {
        const OrgView &view = *m_view;
        m_hits = m_tree->search(m_query, [&view](const QString &id) { return view.unitName(id); });
        const QSet<QString> hitSet(m_hits.begin(), m_hits.end());
        QSet<QString> own;
        for (const OrgMine &m : view.mine)
            own.insert(m.positionId);
        m_layout = m_tree->layout(m_collapsed);
        cards.reserve(m_layout.offsets.size());
        // Cards follow the offsets the layout gave, not the answer's positions: a position without
        // an offset gets no card, though its id can still be in m_hits.
        for (const auto &[id, offset] : m_layout.offsets) {
            const OrgPosition *p = m_tree->byId(id);
            QVariantList holders;
            for (int i = 0; i < static_cast<int>(p->holders.size()); ++i)
                holders.append(holderMap(p->holders[static_cast<std::size_t>(i)], i));
            const bool collapsed = m_collapsed.contains(id);
            cards.push_back(
                {QVariantMap{{u"id"_s, id},
                             {u"x"_s, offset.x()},
                             {u"y"_s, offset.y()},
                             {u"title"_s, p->title},
                             {u"unit"_s, view.unitName(p->unitId)},
                             {u"own"_s, own.contains(id)},
                             {u"hit"_s, hitSet.contains(id)},
                             {u"head"_s, p->isHead},
                             {u"holders"_s, holders},
                             {u"hasChildren"_s, !m_tree->childrenOf(id).empty()},
                             // Counting only where a number is shown: collapsed cards.
                             {u"hidden"_s, collapsed ? m_tree->descendantCount(id) : 0}},
                 QRectF(offset, QSizeF(OrgLayout::kCardWidth, OrgLayout::kCardHeight))});
        }
        for (const OrgEdge &edge : m_layout.edges) {
            const auto from = m_layout.offsetOf(edge.from);
            const auto to = m_layout.offsetOf(edge.to);
            if (!from || !to)
                continue;
            m_edges.append(QVariantMap{{u"px"_s, from->x()},
                                       {u"py"_s, from->y()},
                                       {u"cx"_s, to->x()},
                                       {u"cy"_s, to->y()},
                                       {u"dotted"_s, edge.dotted}});
        }
    }
    // The window first, so that the content's new size finds the cards already placed.
    moveWindow(true);
    // A forced move does not call setWindow(), because the cards get the new window here together
    // with their new contents.
    m_cards->setCards(std::move(cards), m_window);
    if (m_view)
        m_chart->setContent(QSizeF(m_layout.size.width() + 2 * ChartView::kMargin,
                                   m_layout.size.height() + 2 * ChartView::kMargin));
    Q_EMIT changed();
}

void OrgStructureState::moveWindow(bool force)
{
    // Room made around the viewport, in pixels on screen: a pan makes the cards of a strip this
    // wide at the most.
    constexpr double kRoom = 320;
    const QSizeF viewport = m_chart->viewport();
    const bool seen = viewport.isValid() && !viewport.isEmpty();
    const double zoom = m_chart->zoom();
    QRectF view;
    if (seen) {
        const double margin = ChartView::kMargin;
        // A chart point c stands on screen at (c + margin) * zoom + tx; this solves it for the
        // viewport's top left corner. With tx -200 and zoom 2 the left edge is 100 minus the
        // margin.
        view = QRectF((-m_chart->tx()) / zoom - margin, (-m_chart->ty()) / zoom - margin,
                      viewport.width() / zoom, viewport.height() / zoom);
    } else {
        // Before the viewport has a size, every card is made, as it would be without a window.
        view = QRectF(QPointF(0, 0), m_layout.size);
    }
    // A fixed width on screen varies in chart units: 320 at zoom 1, 640 at zoom 0.5.
    const double room = kRoom / zoom;
    // With no window made yet the ratio is 0, outside the accepted range, so the first call makes
    // one.
    const double ratio = m_windowZoom > 0 ? zoom / m_windowZoom : 0;
    // Half of the room may be used up before the window moves: at zoom 1, a viewport can pan 160
    // from where the window was made without a new one.
    const bool inside = m_window.adjusted(room / 2, room / 2, -room / 2, -room / 2).contains(view);
    if (!force && seen == m_windowSeen && ratio > 0.8 && ratio < 1.25 && inside)
        return;
    m_window = view.adjusted(-room, -room, room, room);
    m_windowZoom = zoom;
    m_windowSeen = seen;
    if (!force)
        m_cards->setWindow(m_window);
    Q_EMIT windowChanged();
}

QRectF OrgStructureState::paintWindow() const
{
    return m_window.intersected(QRectF(QPointF(0, 0), m_layout.size));
}

QString OrgStructureState::hitText() const
{
    if (m_query.isEmpty())
        return {};
    return m_hits.isEmpty() ? u"Tidak ada"_s : QString::number(m_hits.size()) + u" cocok"_s;
}

QVariantMap OrgStructureState::mine() const
{
    if (!m_view)
        return {};
    const OrgView &view = *m_view;
    // The first entry flagged primary wins, then the first entry of all; null means the user has
    // no recorded position.
    const OrgMine *primary = nullptr;
    for (const OrgMine &m : view.mine)
        if (m.primary) {
            primary = &m;
            break;
        }
    if (!primary && !view.mine.empty())
        primary = &view.mine.front();
    QStringList others;
    for (const OrgMine &m : view.mine)
        if (&m != primary)
            others.append(u"+ "_s + prefix(m.kind) + m.title);
    QVariantMap card{{u"title"_s, primary ? prefix(primary->kind) + primary->title
                                          : u"Belum tercatat di struktur"_s},
                     {u"unit"_s, primary ? primary->unit.value_or(QString()) : QString()},
                     {u"others"_s, others},
                     {u"hasManager"_s, view.manager.has_value()}};
    // The note tells two cases apart: a recorded user without a manager is at the top, an
    // unrecorded one is sent to HR.
    if (!view.manager) {
        card[u"managerNote"_s] = primary ? u"Tidak ada (puncak struktur)"_s
                                         : u"Hubungi HR untuk mencatat jabatan Anda."_s;
        return card;
    }
    const OrgHolder &m = *view.manager;
    const QString name = m.card ? m.card->name : u"Terisi"_s;
    const QString line = prefix(m.kind) + view.managerTitle.value_or(QString());
    card[u"manager"_s] =
        QVariantMap{{u"name"_s, name},
                    {u"line"_s, line},
                    {u"initials"_s, m.card ? m.card->initials() : u"?"_s},
                    {u"avatarUrl"_s, m.card ? m.card->avatarUrl.value_or(QString()) : QString()},
                    {u"hasCard"_s, m.card.has_value()},
                    {u"label"_s, u"Atasan langsung: "_s + name + u", "_s +
                                     view.managerTitle.value_or(QString())}};
    return card;
}

bool OrgStructureState::canSeeHrSummary() const
{
    return m_view && m_view->canSeeHrSummary;
}

bool OrgStructureState::isEmpty() const
{
    // False until an answer has come, so loading is not taken for an organisation without
    // positions.
    return m_view && m_view->positions.empty();
}

// Searches depth first below id, not id itself, and stops at the first hit. seen is filled along
// the way, so a circle of children ends instead of recursing for ever.
bool OrgStructureState::subtreeHas(const QString &id, const QSet<QString> &hits,
                                   QSet<QString> &seen) const
{
    for (const OrgPosition *child : m_tree->childrenOf(id)) {
        if (seen.contains(child->id))
            continue;
        seen.insert(child->id);
        if (hits.contains(child->id) || subtreeHas(child->id, hits, seen))
            return true;
    }
    return false;
}

void OrgStructureState::listRows(const OrgPosition &p, int depth, const QSet<QString> &hits,
                                 QSet<QString> &visited, QVariantList &out) const
{
    // A malformed tree (a repeated id) is walked once per position, never in circles.
    if (visited.contains(p.id))
        return;
    visited.insert(p.id);
    const bool expanded = !m_collapsed.contains(p.id);
    const auto children = m_tree->childrenOf(p.id);
    QSet<QString> seen;
    // With a query, a row stays if it or something below it is a hit. For A over B over C with
    // only C a hit, A and B stay to show the way, while a branch without hits goes.
    if (!m_query.isEmpty() && !hits.contains(p.id) && !subtreeHas(p.id, hits, seen))
        return;
    QVariantList holders;
    for (int i = 0; i < static_cast<int>(p.holders.size()); ++i)
        holders.append(holderMap(p.holders[static_cast<std::size_t>(i)], i));
    out.append(QVariantMap{{u"id"_s, p.id},
                           {u"title"_s, p.title},
                           {u"unit"_s, m_view->unitName(p.unitId)},
                           {u"depth"_s, depth},
                           {u"expanded"_s, expanded},
                           {u"hasChildren"_s, !children.empty()},
                           {u"hit"_s, hits.contains(p.id)},
                           {u"dotted"_s, p.dotted},
                           {u"holders"_s, holders}});
    // A query overrides collapsing, so hits below a closed position are listed. m_collapsed is not
    // touched, so clearing the query brings the closed state back.
    if (expanded || !m_query.isEmpty())
        for (const OrgPosition *child : children)
            listRows(*child, depth + 1, hits, visited, out);
}

QVariantList OrgStructureState::rows() const
{
    QVariantList out;
    if (!m_view)
        return out;
    const QSet<QString> hits(m_hits.begin(), m_hits.end());
    QSet<QString> visited;
    // visited is shared by all roots, so a position reachable from two of them is listed once.
    for (const OrgPosition *root : m_tree->roots())
        listRows(*root, 0, hits, visited, out);
    return out;
}

QVariantList OrgStructureState::projects() const
{
    QVariantList list;
    if (!m_view)
        return list;
    // g and l number groups and leaders the way leaderProfile() looks them up.
    int g = 0;
    for (const OrgProjectGroup &group : m_view->projects) {
        QVariantList leaders;
        int l = 0;
        for (const OrgCard &card : group.leaders)
            leaders.append(QVariantMap{{u"group"_s, g},
                                       {u"index"_s, l++},
                                       {u"name"_s, card.name},
                                       {u"initials"_s, card.initials()},
                                       {u"avatarUrl"_s, card.avatarUrl.value_or(QString())}});
        list.append(QVariantMap{{u"name"_s, group.name},
                                {u"count"_s, QString::number(group.count)},
                                {u"leaders"_s, leaders}});
        ++g;
    }
    return list;
}

QString OrgStructureState::projectNote() const
{
    if (!m_view || m_view->projects.empty())
        return {};
    qint64 total = 0;
    for (const OrgProjectGroup &group : m_view->projects)
        total += group.count;
    return QString::number(total) + u" karyawan projek di "_s +
           QString::number(m_view->projects.size()) + u" projek — lihat tampilan daftar"_s;
}

void OrgStructureState::runSearch(bool next)
{
    if (!m_view || m_hits.isEmpty())
        return;
    const QStringList sorted = sortedHits(*m_tree, m_hits);
    // Wraps: with three hits, index 2 steps to 0. The modulo also brings an index left from a
    // longer hit list back into range after a new answer.
    m_hitIndex = next ? (m_hitIndex + 1) % static_cast<int>(sorted.size()) : 0;
    const QString target = sorted[m_hitIndex];
    // Opened before the rebuild, so that the new layout can place the target. These branches stay
    // open afterwards.
    for (const QString &id : m_tree->ancestorsOf(target))
        m_collapsed.remove(id);
    rebuild();
    // The offset comes from the layout rebuild() has just made, since opening branches may have
    // moved the card.
    if (!m_asList)
        if (const auto offset = m_layout.offsetOf(target))
            m_chart->focusCard(offset->x(), offset->y());
}

void OrgStructureState::submit()
{
    runSearch(false);
}

void OrgStructureState::next()
{
    runSearch(true);
}

void OrgStructureState::toggle(const QString &id)
{
    // remove() returns false when the id was not in the set: the position was open and is now
    // closed.
    if (!m_collapsed.remove(id))
        m_collapsed.insert(id);
    rebuild();
}

QVariantMap OrgStructureState::profile(const QString &positionId, int holder) const
{
    const OrgPosition *p = m_tree ? m_tree->byId(positionId) : nullptr;
    // QML can still hold an id or index from an earlier answer, so both are checked against the
    // current one.
    if (!p || holder < 0 || holder >= static_cast<int>(p->holders.size()))
        return {};
    return profileOf(p->holders[static_cast<std::size_t>(holder)], p->title);
}

QVariantMap OrgStructureState::managerProfile() const
{
    if (!m_view || !m_view->manager)
        return {};
    return profileOf(*m_view->manager, m_view->managerTitle);
}

QVariantMap OrgStructureState::leaderProfile(int group, int leader) const
{
    if (!m_view || group < 0 || group >= static_cast<int>(m_view->projects.size()))
        return {};
    const auto &leaders = m_view->projects[static_cast<std::size_t>(group)].leaders;
    if (leader < 0 || leader >= static_cast<int>(leaders.size()))
        return {};
    // Wrapped as a "definitif" holder, so profileOf() takes the role from the card's position and
    // falls back to "Project Leader".
    return profileOf(OrgHolder{u"definitif"_s, leaders[static_cast<std::size_t>(leader)]},
                     u"Project Leader"_s);
}

void OrgStructureState::refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    Q_EMIT changed();
    // The coroutine can outlive this object, so it holds a QPointer and tests it after the await.
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while the lambda itself is gone once this statement ends.
    core::detach(
        [](QPointer<OrgStructureState> self) -> QCoro::Task<> {
            co_await orgView().refresh();
            if (self) {
                self->m_refreshing = false;
                Q_EMIT self->changed();
            }
        }(QPointer<OrgStructureState>(this)),
        lcOrg(), "structure refresh");
}

void OrgStructureState::retry()
{
    // Nothing is rebuilt here; a change that follows from this reaches the object through
    // follow().
    orgView().invalidate();
}

} // namespace velto::org
