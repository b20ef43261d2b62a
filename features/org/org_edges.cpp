#include "features/org/org_edges.h"

#include <QPainter>
#include <QPen>

using namespace Qt::Literals::StringLiterals;

namespace velto::org {

QPainterPath edgePath(const QPointF &p, const QPointF &c)
{
    const double half = OrgLayout::kCardWidth / 2;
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
    Q_EMIT edgesChanged();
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
    for (const QVariant &entry : std::as_const(m_edges)) {
        const QVariantMap edge = entry.toMap();
        const QPointF p(edge.value(u"px"_s).toDouble(), edge.value(u"py"_s).toDouble());
        const QPointF c(edge.value(u"cx"_s).toDouble(), edge.value(u"cy"_s).toDouble());
        painter->setPen(edgePen(m_colour, edge.value(u"dotted"_s).toBool()));
        painter->drawPath(edgePath(p, c));
    }
}

} // namespace velto::org
