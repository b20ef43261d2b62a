#pragma once

#include "features/org/org_layout.h"

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQmlIntegration>

namespace velto::org {

// The elbow from the bottom centre of a parent card (top-left p) down to the rail half-way
// between the rows, across, and down to the top centre of the child card (top-left c).
[[nodiscard]] QPainterPath edgePath(const QPointF &p, const QPointF &c);
// The pen of the connectors: 1.4 wide; a dotted link in dashes of 5 with gaps of 4.
[[nodiscard]] QPen edgePen(const QColor &colour, bool dotted);

// The connectors of one chart layout, painted under the cards.
class OrgEdges : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // [{px, py, cx, cy, dotted}]: each link's parent and child card corners.
    Q_PROPERTY(QVariantList edges READ edges WRITE setEdges NOTIFY edgesChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)

public:
    explicit OrgEdges(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList edges() const { return m_edges; }
    void setEdges(const QVariantList &edges);
    [[nodiscard]] QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void edgesChanged();
    void colourChanged();

private:
    QVariantList m_edges;
    QColor m_colour;
};

} // namespace velto::org
