/*
 * Draws the confetti and the ray halo of a celebration, with no clock or particle list of its own:
 * the frame follows from the progress, seed, accent and size the item has at that moment. The
 * setters store a value, emit the shared changed signal and ask for a repaint through update();
 * paint() later reads what was stored. Progress may therefore jump or run backwards and the
 * picture still fits it.
 */
#include "features/engagement/celebration_paint.h"

#include "core/random.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace velto::engage {

ConfettiItem::ConfettiItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ConfettiItem::setProgress(qreal progress)
{
    if (qFuzzyCompare(progress, m_progress))
        return;
    m_progress = progress;
    Q_EMIT changed();
    update();
}

void ConfettiItem::setSeed(int seed)
{
    if (seed == m_seed)
        return;
    m_seed = seed;
    Q_EMIT changed();
    update();
}

void ConfettiItem::setAccent(const QColor &accent)
{
    m_accent = accent;
    Q_EMIT changed();
    update();
}

// The draw is scaled by 2^20 and cut to an integer, so 0.5 gives 524288; the min holds the result
// at 1048575 even for a draw of 1.
int ConfettiItem::newSeed()
{
    // The program's one random source, so a test can fix the seed.
    return std::min(static_cast<int>(core::Random::instance().uniform() * (1 << 20)),
                    (1 << 20) - 1);
}

void ConfettiItem::paint(QPainter *painter)
{
    const double t = m_progress;
    if (t <= 0 || t >= 1)
        return;
    static const QColor palette[] = {QColor(0xFF, 0x45, 0x1A), QColor(0xC9, 0x9A, 0x5F),
                                     QColor(0x24, 0x56, 0xA5), QColor(0x1F, 0x8A, 0x5B),
                                     QColor(0xFF, 0xC9, 0x4D), QColor(0xC1, 0x35, 0x6F),
                                     QColor(Qt::white)};
    const double w0 = width();
    const double h0 = height();
    std::mt19937 random(static_cast<unsigned>(m_seed));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Opaque for the first three quarters, then a linear fade: at t = 0.9 the opacity is 1 - 0.15
    // / 0.25 = 0.4.
    const double opacity = std::clamp(t <= 0.75 ? 1.0 : 1.0 - (t - 0.75) / 0.25, 0.0, 1.0);
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < kParticles; ++i) {
        // Always all eight draws, in order, so a skipped particle does not shift the others.
        const double pick = unit(random), size = unit(random), aspect = unit(random),
                     twist = unit(random), shape = unit(random), delay = unit(random),
                     phase = unit(random), place = unit(random);
        // Seconds since this particle's own launch, which lags by up to 0.35 s: at t = 0.05 and
        // delay 0.8 it is 0.16 - 0.28 = -0.12, so the particle is not out yet.
        const double s = 3.2 * t - 0.35 * delay;
        if (s <= 0)
            continue;
        QColor color = i % 5 == 0 ? m_accent : palette[static_cast<int>(std::floor(7 * pick)) % 7];
        color.setAlphaF(opacity);
        const double w = 5 + 6 * size;
        const double h = w * (0.4 + 0.6 * aspect);
        const double phi = 2 * std::numbers::pi * phase;
        double x = 0;
        double y = 0;
        if (i % 3 == 2) {
            x = place * w0 + 18 * std::sin(3 * s + phi);
            y = (120 + 160 * aspect) * s - 20 + 40 * s * s;
        } else {
            // Multiples of three start at the left edge and lean right; the others here mirror
            // them from the right. As y grows downwards, the negative sine lifts a particle from
            // 0.92 of the height until the s * s term pulls it back.
            const double sign = i % 3 == 0 ? 1.0 : -1.0;
            const double theta = sign * (0.25 + 0.55 * place) - std::numbers::pi / 2;
            const double reach = (0.9 + 0.55 * size) * h0;
            const double x0 = i % 3 == 0 ? 0 : w0;
            x = x0 + 0.75 * reach * s * std::cos(theta) + 10 * std::sin(4 * s + phi);
            y = reach * s * std::sin(theta) + 0.92 * h0 + 0.55 * h0 * s * s;
        }
        painter->save();
        painter->translate(x, y);
        // Up to 7 radians per second either way, turned into degrees for rotate().
        painter->rotate((twist - 0.5) * 14 * s * 180 / std::numbers::pi);
        painter->setBrush(color);
        if (shape < 0.25)
            painter->drawEllipse(QPointF(0, 0), w / 2.4, w / 2.4);
        else
            painter->drawRect(QRectF(-w / 2, -h / 2, w, h));
        painter->restore();
    }
}

RaysItem::RaysItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RaysItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
    update();
}

void RaysItem::paint(QPainter *painter)
{
    const QPointF c(width() / 2, height() / 2);
    const double r = width() / 2;
    QRadialGradient glow(c, r);
    QColor inner = m_color;
    inner.setAlphaF(0.55);
    // The same colour at zero alpha, so the hue holds while the glow fades to the rim.
    QColor outer = m_color;
    outer.setAlphaF(0);
    glow.setColorAt(0, inner);
    glow.setColorAt(1, outer);
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(c, r, r);
    painter->setBrush(QColor(255, 255, 255, 26));
    for (int i = 0; i < 14; ++i) {
        // Wedges 0.18 rad wide at a spacing of about 0.45 rad leave gaps wider than the rays.
        const double a = 2 * std::numbers::pi * i / 14;
        QPainterPath ray;
        ray.moveTo(c);
        ray.lineTo(c + r * QPointF(std::cos(a - 0.09), std::sin(a - 0.09)));
        ray.lineTo(c + r * QPointF(std::cos(a + 0.09), std::sin(a + 0.09)));
        ray.closeSubpath();
        painter->drawPath(ray);
    }
}

} // namespace velto::engage

#include "moc_celebration_paint.cpp"
