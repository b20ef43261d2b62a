#pragma once

#include "features/org/org_models.h"

#include <QHash>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velto::org {

// One link of the chart from a parent card to a child card.
struct OrgEdge
{
    bool dotted = false;
    QString from;
    QString to;
};

// Where each placed card stands: offsets in the order placed (leaves as reached, parents after
// their children), the chart's extent and the links.
struct OrgLayout
{
    std::vector<std::pair<QString, QPointF>> offsets;
    QSizeF size;
    std::vector<OrgEdge> edges;

    // The offset of a card, or nothing when it was not placed.
    [[nodiscard]] std::optional<QPointF> offsetOf(const QString &id) const;

    static constexpr double kLeafPitch = 228;
    static constexpr double kRootGap = 20;
    static constexpr double kRowPitch = 174;
    static constexpr double kCardWidth = 208;
    static constexpr double kCardHeight = 118;
};

// The positions of an organisation as a tree: roots, children, ancestors, descendant counts, a
// search and the chart's leaf-cursor layout. Every walk carries a visited set, so repeated ids
// and parent cycles never loop.
class OrgTree final
{
public:
    explicit OrgTree(std::vector<OrgPosition> positions);
    // The maps point into the positions: a tree is never copied.
    OrgTree(const OrgTree &) = delete;
    OrgTree &operator=(const OrgTree &) = delete;

    [[nodiscard]] const std::vector<OrgPosition> &positions() const { return m_positions; }
    [[nodiscard]] const OrgPosition *byId(const QString &id) const;
    [[nodiscard]] std::vector<const OrgPosition *> roots() const;
    [[nodiscard]] std::vector<const OrgPosition *> childrenOf(const QString &id) const;
    [[nodiscard]] OrgLayout layout(const QSet<QString> &collapsed) const;
    [[nodiscard]] int descendantCount(const QString &id) const;
    // The ids of positions whose title, unit name and holder names hold every word of query.
    [[nodiscard]] QStringList search(const QString &query,
                                     const std::function<QString(const QString &)> &unitName) const;
    // Parent first, topmost last.
    [[nodiscard]] QStringList ancestorsOf(const QString &id) const;

private:
    void group() const;

    std::vector<OrgPosition> m_positions;
    mutable bool m_grouped = false;
    mutable QHash<QString, const OrgPosition *> m_byId;
    // Parent id → children in list order.
    mutable QHash<QString, std::vector<const OrgPosition *>> m_children;
    mutable std::vector<const OrgPosition *> m_roots;
};

} // namespace velto::org
