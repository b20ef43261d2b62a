/*
 * Turns the flat list of positions into a tree and answers questions on it. The first lookup or
 * layout calls group, which fills the id map, the roots and the child lists once; later calls
 * reuse them. Layout gives leaves successive slots from left to right and centres each parent over
 * its children. The maps hold pointers into m_positions, so that vector must not change after
 * grouping.
 */
#include "features/org/org_layout.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

std::optional<QPointF> OrgLayout::offsetOf(const QString &id) const
{
    for (const auto &[key, offset] : offsets)
        if (key == id)
            return offset;
    return std::nullopt;
}

OrgTree::OrgTree(std::vector<OrgPosition> positions) : m_positions(std::move(positions)) {}

void OrgTree::group() const
{
    if (m_grouped)
        return;
    m_grouped = true;
    // All ids are entered before any parent is looked up, since a child may come before its parent
    // in the list. With a repeated id, byId gives the last one.
    for (const OrgPosition &p : m_positions)
        m_byId.insert(p.id, &p);
    for (const OrgPosition &p : m_positions) {
        // A position whose parent is unknown or is itself becomes a root, so it still appears on
        // the chart.
        const bool root = !p.parentId || !m_byId.contains(*p.parentId) || *p.parentId == p.id;
        if (root)
            m_roots.push_back(&p);
        else
            m_children[*p.parentId].push_back(&p);
    }
}

const OrgPosition *OrgTree::byId(const QString &id) const
{
    group();
    return m_byId.value(id, nullptr);
}

std::vector<const OrgPosition *> OrgTree::roots() const
{
    group();
    return m_roots;
}

std::vector<const OrgPosition *> OrgTree::childrenOf(const QString &id) const
{
    group();
    return m_children.value(id);
}

OrgLayout OrgTree::layout(const QSet<QString> &collapsed) const
{
    group();
    OrgLayout result;
    double cursor = 0;
    int deepest = 0;
    QSet<QString> placed;
    // Placing is a depth-first walk; a position met again (a repeated id) takes no slot.
    const std::function<double(const OrgPosition &, int)> place = [&](const OrgPosition &p,
                                                                      int depth) -> double {
        if (placed.contains(p.id))
            return cursor;
        placed.insert(p.id);
        deepest = std::max(deepest, depth);
        // A child already placed elsewhere (a repeated id) is neither a slot nor a line here: a
        // parent left with none is a leaf and takes its own slot, so no two cards overlap.
        std::vector<double> xs;
        std::vector<OrgEdge> edges;
        // A collapsed position gets no children here, so it takes a single slot like a leaf.
        if (!collapsed.contains(p.id)) {
            for (const OrgPosition *child : childrenOf(p.id)) {
                if (placed.contains(child->id))
                    continue;
                // Children are placed first because the parent's x comes from theirs.
                xs.push_back(place(*child, depth + 1));
                edges.push_back({child->dotted, p.id, child->id});
            }
        }
        double x = 0;
        if (xs.empty()) {
            x = cursor;
            cursor += OrgLayout::kLeafPitch;
        } else {
            result.edges.insert(result.edges.end(), edges.begin(), edges.end());
            // Two leaves at 0 and 228 put their parent at 114. The cursor is then 456, and the
            // next root's tree starts at 476 after the root gap.
            x = (xs.front() + xs.back()) / 2;
        }
        result.offsets.emplace_back(p.id, QPointF(x, depth * OrgLayout::kRowPitch));
        return x;
    };
    for (const OrgPosition *root : m_roots) {
        place(*root, 0);
        cursor += OrgLayout::kRootGap;
    }
    double width = 0;
    for (const auto &[id, offset] : result.offsets)
        width = std::max(width, offset.x() + OrgLayout::kCardWidth);
    // The last row needs only a card's height, not a full pitch: two rows give 2 * 174 - 56 = 292,
    // which is 174 + 118. With no positions the size is 0 by 118.
    result.size = QSizeF(width, (deepest + 1) * OrgLayout::kRowPitch - 56);
    return result;
}

int OrgTree::descendantCount(const QString &id) const
{
    // childrenOf returns a copy, so the stack can be emptied without touching the tree. The order
    // of the walk does not matter for a count.
    auto stack = childrenOf(id);
    QSet<QString> seen;
    int count = 0;
    while (!stack.empty()) {
        const OrgPosition *p = stack.back();
        stack.pop_back();
        if (seen.contains(p->id))
            continue;
        seen.insert(p->id);
        const auto children = childrenOf(p->id);
        stack.insert(stack.end(), children.begin(), children.end());
        ++count;
    }
    return count;
}

QStringList OrgTree::search(const QString &query,
                            const std::function<QString(const QString &)> &unitName) const
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList words = query.toLower().split(blanks, Qt::SkipEmptyParts);
    QStringList hits;
    QSet<QString> seen;
    // A blank query finds nothing; without this test all_of over no words would match every
    // position.
    if (words.isEmpty())
        return hits;
    for (const OrgPosition &p : m_positions) {
        QStringList texts{p.title, unitName(p.unitId)};
        for (const OrgHolder &h : p.holders)
            texts.append(h.card ? h.card->name : QString());
        // The words may match in different texts, such as one in the title and one in a holder's
        // name. As no word contains a blank, joining with a space prevents a match across two
        // texts.
        const QString haystack = texts.join(u' ').toLower();
        if (std::all_of(words.begin(), words.end(),
                        [&](const QString &w) { return haystack.contains(w); }) &&
            !seen.contains(p.id)) {
            seen.insert(p.id);
            hits.append(p.id);
        }
    }
    return hits;
}

QStringList OrgTree::ancestorsOf(const QString &id) const
{
    QStringList chain;
    const OrgPosition *p = byId(id);
    std::optional<QString> current = p ? p->parentId : std::nullopt;
    while (current) {
        const OrgPosition *parent = byId(*current);
        // The chain ends at an unknown parent, at one already listed, or on coming back to id
        // itself, so a parent cycle terminates.
        if (!parent || chain.contains(*current) || *current == id)
            break;
        chain.append(*current);
        current = parent->parentId;
    }
    return chain;
}

} // namespace velto::org
