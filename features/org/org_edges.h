#pragma once

#include "features/org/org_layout.h"

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantList>
#include <QtQmlIntegration>

#include <vector>

namespace velto::org {

// The elbow from the bottom centre of a parent card (top-left p) down to the rail half-way
// between the rows, across, and down to the top centre of the child card (top-left c).
[[nodiscard]] QPainterPath edgePath(const QPointF &p, const QPointF &c);
// The pen of the connectors: 1.4 wide; a dotted link in dashes of 5 with gaps of 4.
[[nodiscard]] QPen edgePen(const QColor &colour, bool dotted);

// The connectors of one chart layout, painted under the cards: only those crossing a window of
// the chart, which the item covers, so a large chart paints no more than the room around the
// viewport.
class OrgEdges : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // [{px, py, cx, cy, dotted}]: each link's parent and child card corners.
    Q_PROPERTY(QVariantList edges READ edges WRITE setEdges NOTIFY edgesChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)
    // The part of the chart painted, in chart coordinates; the item stands where it lies.
    Q_PROPERTY(QRectF window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit OrgEdges(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList edges() const { return m_edges; }
    void setEdges(const QVariantList &edges);
    [[nodiscard]] QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    [[nodiscard]] QRectF window() const { return m_window; }
    void setWindow(const QRectF &window);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void edgesChanged();
    void colourChanged();
    void windowChanged();

private:
    struct Link
    {
        QPointF parent;
        QPointF child;
        bool dotted = false;
        QRectF bounds;
    };

    QVariantList m_edges;
    std::vector<Link> m_links;
    QColor m_colour;
    QRectF m_window;
};

} // namespace velto::org
