/*
 * Builds the elbow lines between parent and child cards and paints those near the window. setEdges
 * turns the QML list into links with ready bounds, so that paint can skip a link without building
 * its path. Each setter asks for a repaint.
 */
#include "features/org/org_edges.h"

#include <QPainter>
#include <QPen>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

QPainterPath edgePath(const QPointF &p, const QPointF &c)
{
    const double half = OrgLayout::kCardWidth / 2;
    // For p at 0, 0 and c at 114, 174 the rail lies at (118 + 174) / 2 = 146, and the line runs
    // 104, 118 to 104, 146 to 218, 146 to 218, 174.
    const double m = (p.y() + OrgLayout::kCardHeight + c.y()) / 2;
    QPainterPath path(QPointF(p.x() + half, p.y() + OrgLayout::kCardHeight));
    path.lineTo(p.x() + half, m);
    path.lineTo(c.x() + half, m);
    path.lineTo(c.x() + half, c.y());
    return path;
}

QPen edgePen(const QColor &colour, bool dotted)
{
    constexpr double width = 1.4;
    QPen pen(colour, width);
    // Flat caps keep dashes and gaps at their set lengths; square caps would lengthen each dash
    // into the gap.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // A dash pattern is counted in pen widths: 5 px dashes and 4 px gaps running on through
    // the corners of the one path.
    if (dotted)
        pen.setDashPattern({5 / width, 4 / width});
    return pen;
}

OrgEdges::OrgEdges(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void OrgEdges::setEdges(const QVariantList &edges)
{
    m_edges = edges;
    m_links.clear();
    m_links.reserve(static_cast<std::size_t>(edges.size()));
    for (const QVariant &entry : edges) {
        const QVariantMap edge = entry.toMap();
        const QPointF p(edge.value(u"px"_s).toDouble(), edge.value(u"py"_s).toDouble());
        const QPointF c(edge.value(u"cx"_s).toDouble(), edge.value(u"cy"_s).toDouble());
        // The elbow's box, a pen's width wider on each side.
        const QRectF bounds = edgePath(p, c).boundingRect().adjusted(-2, -2, 2, 2);
        m_links.push_back({p, c, edge.value(u"dotted"_s).toBool(), bounds});
    }
    Q_EMIT edgesChanged();
    update();
}

void OrgEdges::setWindow(const QRectF &window)
{
    if (window == m_window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
    update();
}

void OrgEdges::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    Q_EMIT colourChanged();
    update();
}

void OrgEdges::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Links are in chart coordinates and the item starts at the window's corner: with the window
    // at 500, 300, chart point 520, 310 is painted at 20, 10.
    painter->translate(-m_window.topLeft());
    for (const Link &link : m_links) {
        // A child straight below its parent has an elbow of zero width, which QRectF never counts
        // as intersecting; the margin added in setEdges keeps such a link visible.
        if (!link.bounds.intersects(m_window))
            continue;
        painter->setPen(edgePen(m_colour, link.dotted));
        painter->drawPath(edgePath(link.parent, link.child));
    }
}

} // namespace velto::org
