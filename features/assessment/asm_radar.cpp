/*
 * Turns a list of scores into a radar chart drawn with QPainter. Setters store their value and end
 * in repaint(), which notifies bindings and schedules a redraw; paint() later reads those members.
 * The geometry comes from static helpers that touch no member, and axisPoint is the one formula
 * behind the rings, spokes, score polygon and number positions, so they stay aligned.
 */
#include "features/assessment/asm_radar.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::assessment {

namespace {

constexpr double kThreshold = 0.7;
// Kept free outside the full ring for the numbers. A number's centre sits kNumberGap beyond its
// axis end, which leaves 22 − 13 = 9 units to the nearer edge.
constexpr double kMargin = 22;
constexpr double kNumberGap = 13;

} // namespace

AsmRadar::AsmRadar(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QPointF AsmRadar::axisPoint(QPointF c, double r, int i, int n, double f)
{
    // Item y grows downwards, so a growing angle runs clockwise, and the quarter turn subtracted
    // puts axis 0 at the top. With n = 4, axis 1 gets angle 0 and points right.
    const double theta = i * 2 * std::numbers::pi / n - std::numbers::pi / 2;
    return c + QPointF(std::cos(theta), std::sin(theta)) * r * f;
}

QPolygonF AsmRadar::ring(QPointF c, double r, int n, double f)
{
    QPolygonF out;
    for (int i = 0; i < n; ++i)
        out.append(axisPoint(c, r, i, n, f));
    return out;
}

QPolygonF AsmRadar::scorePolygon(const std::vector<std::optional<double>> &scores, QPointF c,
                                 double r, double t)
{
    QPolygonF out;
    const int n = static_cast<int>(scores.size());
    // A missing score still adds a point, at the centre, so point i always belongs to score i. The
    // clamp comes before the scaling: 120 at t = 0.5 gives 0.5, and 85 gives 0.425.
    for (int i = 0; i < n; ++i)
        out.append(axisPoint(c, r, i, n, std::clamp(scores[i].value_or(0) / 100, 0.0, 1.0) * t));
    return out;
}

double AsmRadar::radiusIn(QSizeF area)
{
    // Zero or negative once the smaller side is 44 or less; paint() then draws nothing.
    return std::min(area.width(), area.height()) / 2 - kMargin;
}

void AsmRadar::paint(QPainter *p)
{
    const int n = static_cast<int>(m_scores.size());
    // Fewer than three axes enclose no area.
    if (n < 3)
        return;
    const QPointF c(width() / 2, height() / 2);
    const double r = radiusIn(size());
    if (r <= 0)
        return;
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(m_grid, 1.0));
    for (const double f : {0.25, 0.5, 0.75, 1.0})
        p->drawPolygon(ring(c, r, n, f));
    for (int i = 0; i < n; ++i)
        p->drawLine(c, axisPoint(c, r, i, n, 1));
    QColor ok = m_ok;
    // Scales the colour's own alpha, whereas the score fill below replaces it.
    ok.setAlphaF(ok.alphaF() * 0.55f);
    p->setPen(QPen(ok, 1.2));
    p->drawPolygon(ring(c, r, n, kThreshold));
    const QPolygonF shape = scorePolygon(m_scores, c, r, m_t);
    QColor fill = m_track;
    fill.setAlphaF(0.16f);
    p->setBrush(fill);
    p->setPen(QPen(m_track, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->drawPolygon(shape);
    p->setPen(Qt::NoPen);
    // The larger surface-coloured disc goes first and leaves a one-unit rim that separates each
    // point from the lines under it.
    for (int i = 0; i < n; ++i) {
        p->setBrush(m_surface);
        p->drawEllipse(shape[i], 4, 4);
        p->setBrush(m_scores[i] ? m_track : m_faint);
        p->drawEllipse(shape[i], 3, 3);
    }
    QFont font = p->font();
    font.setPixelSize(12); // 11.5 px rounded: pixel sizes are whole
    font.setWeight(QFont::ExtraBold);
    p->setFont(font);
    p->setPen(m_muted);
    const QFontMetricsF metrics(font);
    for (int i = 0; i < n; ++i) {
        const QPointF end = axisPoint(c, r, i, n, 1);
        // A unit vector along the axis; the early return on r <= 0 keeps this division valid.
        const QPointF dir = (end - c) / r;
        const QString label = QString::number(i + 1);
        const QSizeF box(metrics.horizontalAdvance(label), metrics.height());
        const QPointF at = end + dir * kNumberGap - QPointF(box.width() / 2, box.height() / 2);
        p->drawText(QRectF(at, box), Qt::AlignCenter, label);
    }
}

void AsmRadar::repaint()
{
    // All properties share this signal, so changing one re-evaluates the bindings on the others
    // too.
    Q_EMIT changed();
    update();
}

void AsmRadar::setScores(const QVariantList &scores)
{
    m_scoreList = scores;
    m_scores.clear();
    // An entry that is null or not a number is kept as an empty score, not dropped, because
    // positions decide the axis and its number.
    for (const QVariant &v : scores) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        m_scores.push_back(v.isValid() && !v.isNull() && ok ? std::optional<double>(d)
                                                            : std::nullopt);
    }
    repaint();
}

void AsmRadar::setProgress(double t)
{
    // The comparison is relative: against 0 only 0 itself counts as equal, so the first small step
    // of an animation is not swallowed.
    if (qFuzzyCompare(t, m_t))
        return;
    m_t = t;
    repaint();
}

// Skipping equal colours spares a redraw and a signal when a binding delivers the same value
// again.
#define VELTO_ASM_RADAR_SETTER(name, member)                                                       \
    void AsmRadar::name(const QColor &c)                                                           \
    {                                                                                              \
        if (c == member)                                                                           \
            return;                                                                                \
        member = c;                                                                                \
        repaint();                                                                                 \
    }
VELTO_ASM_RADAR_SETTER(setTrackColor, m_track)
VELTO_ASM_RADAR_SETTER(setGridColor, m_grid)
VELTO_ASM_RADAR_SETTER(setOkColor, m_ok)
VELTO_ASM_RADAR_SETTER(setSurfaceColor, m_surface)
VELTO_ASM_RADAR_SETTER(setFaintColor, m_faint)
VELTO_ASM_RADAR_SETTER(setMutedColor, m_muted)
#undef VELTO_ASM_RADAR_SETTER

} // namespace velto::assessment

#include "moc_asm_radar.cpp"
