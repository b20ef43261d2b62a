#pragma once

#include <QColor>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace velto::assessment {

// The competency map of one track: one axis per unit clockwise from the top, polygon rings at a
// quarter, half, three quarters and full, the competence ring at 0.7, and the user's scores as a
// filled polygon with a point per unit and the unit's number beyond each axis end.
class AsmRadar : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // One entry per unit: its score (0..100) or null without one.
    Q_PROPERTY(QVariantList scores READ scores WRITE setScores NOTIFY changed)
    // The grow-in, 0 to 1.
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(QColor trackColor MEMBER m_track WRITE setTrackColor NOTIFY changed)
    Q_PROPERTY(QColor gridColor MEMBER m_grid WRITE setGridColor NOTIFY changed)
    Q_PROPERTY(QColor okColor MEMBER m_ok WRITE setOkColor NOTIFY changed)
    Q_PROPERTY(QColor surfaceColor MEMBER m_surface WRITE setSurfaceColor NOTIFY changed)
    Q_PROPERTY(QColor faintColor MEMBER m_faint WRITE setFaintColor NOTIFY changed)
    Q_PROPERTY(QColor mutedColor MEMBER m_muted WRITE setMutedColor NOTIFY changed)
public:
    explicit AsmRadar(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    [[nodiscard]] QVariantList scores() const { return m_scoreList; }
    void setScores(const QVariantList &scores);
    [[nodiscard]] double progress() const { return m_t; }
    void setProgress(double t);
    void setTrackColor(const QColor &c);
    void setGridColor(const QColor &c);
    void setOkColor(const QColor &c);
    void setSurfaceColor(const QColor &c);
    void setFaintColor(const QColor &c);
    void setMutedColor(const QColor &c);

    // The point of axis i of n at fraction f of radius r around centre c.
    [[nodiscard]] static QPointF axisPoint(QPointF c, double r, int i, int n, double f);
    // The closed polygon through every axis at fraction f.
    [[nodiscard]] static QPolygonF ring(QPointF c, double r, int n, double f);
    // The scores' polygon: each score kept within 0..100, none as 0, scaled by t.
    [[nodiscard]] static QPolygonF scorePolygon(const std::vector<std::optional<double>> &scores,
                                                QPointF c, double r, double t);
    // The chart's radius in an area: half the smaller side less the numbers' margin.
    [[nodiscard]] static double radiusIn(QSizeF area);

Q_SIGNALS:
    void changed();

private:
    void repaint();

    QVariantList m_scoreList;
    std::vector<std::optional<double>> m_scores;
    double m_t = 1;
    QColor m_track, m_grid, m_ok, m_surface, m_faint, m_muted;
};

} // namespace velto::assessment
