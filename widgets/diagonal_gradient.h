#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velto::core {

// A box, optionally with rounded corners, filled with a linear gradient from its top-left corner
// to its bottom-right corner. A Rectangle's gradient runs only vertically or horizontally; this
// one is drawn as a few coloured triangles, so it costs no more per frame than a Rectangle and
// nothing is redrawn while the box only moves.
class DiagonalGradient : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY startColorChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY endColorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit DiagonalGradient(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor startColor() const { return m_start; }
    void setStartColor(const QColor &color);
    [[nodiscard]] QColor endColor() const { return m_end; }
    void setEndColor(const QColor &color);
    [[nodiscard]] qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    // The colour at a point of a width × height box: the share along the diagonal is the point's
    // projection on the vector from the top-left to the bottom-right corner.
    [[nodiscard]] static QColor colorAt(QPointF point, qreal width, qreal height,
                                        const QColor &start, const QColor &end);
    // The outline of a rounded box, clockwise from the top edge; the radius is kept within half
    // the shorter side.
    [[nodiscard]] static QList<QPointF> outline(qreal width, qreal height, qreal radius);

Q_SIGNALS:
    void startColorChanged();
    void endColorChanged();
    void radiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_start;
    QColor m_end;
    qreal m_radius = 0;
};

} // namespace velto::core
