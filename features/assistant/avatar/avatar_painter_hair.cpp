/*
 * Builds the hair styles and the hijab from outlines measured in multiples of the head's half
 * width w and height h, mostly around the line y = 168. The back pieces are painted by paintAll
 * before the body and under the head's transform, the drape after the body and under the torso's
 * transform. The front pieces take the face's centre cx, so they can follow it sideways while the
 * back pieces stay centred on x 200. Colours come from the look at each call, and nothing is kept
 * between paints.
 */
#include "features/assistant/avatar/avatar_paint_kit.h"
#include "features/assistant/avatar/avatar_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>
#include <vector>

// Hair styles and the hijab, in up to three layers at different depths of the figure.
namespace velto::assistant {

using namespace paintkit;

namespace {

constexpr double kHairPi = std::numbers::pi;

} // namespace

// Runs the gradient over the height of the given bounds, light at the top and the plain hair
// colour from 35 % down. Callers pass the bounding box of the path they fill, so the highlight
// stays at its top whatever the head's size.
QBrush AvatarPainter::hairPaint(const QRectF &bounds) const
{
    const QColor hair = argb(m_look.hair);
    return withStops(
        QLinearGradient(bounds.center().x(), bounds.top(), bounds.center().x(), bounds.bottom()),
        {{0, argb(m_look.hairLight)}, {0.35, hair}, {1, shade(hair, -0.05)}});
}

void AvatarPainter::hairLongFront(QPainter &p, double cx, double w) const
{
    // The this-> is needed: inside its own initializer the name h already means the new local
    // variable.
    const double h = this->h();
    // Goes over the crown from left to right and comes back along the fringe. With h = 96 the
    // crown's end points lie near y 58, about 14 units above 168 - h, which gives the hair some
    // volume over the head. The two sides differ on purpose in their factors, so mirroring one
    // half would change the parting.
    QPainterPath path(QPointF(cx - 1.1 * w, 202));
    path.cubicTo(cx - 1.16 * w, 126, cx - 0.82 * w, 168 - h - 14, cx - 18, 168 - h - 13);
    path.cubicTo(cx + 0.72 * w, 168 - h - 15, cx + 1.18 * w, 168 - 0.48 * h, cx + 1.12 * w, 208);
    path.cubicTo(cx + 1.02 * w, 160, cx + 0.88 * w, 168 - 0.52 * h, cx + 0.46 * w, 168 - 0.6 * h);
    path.cubicTo(cx + 0.1 * w, 168 - 0.66 * h, cx - 0.3 * w, 168 - 0.48 * h, cx - 0.56 * w,
                 168 - 0.22 * h);
    path.cubicTo(cx - 0.8 * w, 168 - 0.02 * h, cx - 0.88 * w, 178, cx - 0.93 * w, 202);
    path.closeSubpath();
    p.fillPath(path, hairPaint(path.boundingRect()));
    const QColor light = argb(m_look.hairLight);
    p.strokePath(quadPath({cx - 0.55 * w, 168 - 0.82 * h}, {cx + 0.1 * w, 168 - 1.02 * h},
                          {cx + 0.7 * w, 168 - 0.7 * h}),
                 strokePen(alpha(light, 0.55), 3, Qt::RoundCap));
    p.strokePath(quadPath({cx + 0.9 * w, 168 - 0.45 * h}, {cx + 1.05 * w, 168 - 0.1 * h},
                          {cx + 1.02 * w, 188}),
                 strokePen(alpha(light, 0.3), 3, Qt::RoundCap));
}

// Symmetric about x 200 and wider than the head, so it shows on both sides of the neck. Its lower
// end reaches y 294 and beyond, below the top of the torso, and the neck and body painted
// afterwards cover the middle of it.
void AvatarPainter::hairLongBack(QPainter &p) const
{
    const double w = this->w();
    const double top = 168 - h();
    QPainterPath path(QPointF(200, top - 14));
    path.cubicTo(200 + 1.38 * w, top - 10, 200 + 1.36 * w, 208, 200 + 1.22 * w, 294);
    path.quadTo(200 + 0.95 * w, 322, 200 + 0.55 * w, 286);
    path.lineTo(200 - 0.55 * w, 286);
    path.quadTo(200 - 0.95 * w, 322, 200 - 1.22 * w, 294);
    path.cubicTo(200 - 1.36 * w, 208, 200 - 1.38 * w, top - 10, 200, top - 14);
    path.closeSubpath();
    p.fillPath(path, shade(argb(m_look.hair), -0.04));
}

// Combines a smooth cap, which forms the sides and the fringe, with a jagged crown on top. Tufts
// and sideburns are added over the filled shape.
void AvatarPainter::hairShort(QPainter &p, double cx, double w, double h) const
{
    QPainterPath cap(QPointF(cx - w, 162));
    cap.lineTo(cx - 0.99 * w, 168 - 0.38 * h);
    cap.cubicTo(cx - 1.04 * w, 168 - 1.06 * h, cx + 1.04 * w, 168 - 1.06 * h, cx + 0.99 * w,
                168 - 0.38 * h);
    cap.lineTo(cx + w, 162);
    cap.lineTo(cx + 0.9 * w, 168 - 0.32 * h);
    cap.cubicTo(cx + 0.62 * w, 168 - 0.6 * h, cx + 0.22 * w, 168 - 0.56 * h, cx + 4, 168 - 0.6 * h);
    cap.cubicTo(cx - 0.25 * w, 168 - 0.56 * h, cx - 0.62 * w, 168 - 0.62 * h, cx - 0.9 * w,
                168 - 0.32 * h);
    cap.closeSubpath();
    QPainterPath crown;
    for (int i = 0; i <= 9; ++i) {
        // Sweeps from 1.08 to 1.92 pi, over the top of the head from left to right, since a
        // negative sine is upwards here. Even points reach 1.1 times the radius and odd ones 1.0,
        // which makes the spikes, and points 3 to 5 are lifted by 8 more. With h = 96, point 4
        // lies near y 44 and point 5 near 53.
        const double theta = (1.08 + 0.84 * i / 9.0) * kHairPi;
        const double f = i % 2 == 0 ? 1.1 : 1.0;
        const double lift = (i >= 3 && i <= 5) ? 8 : 0;
        const QPointF pt(cx + f * w * std::cos(theta), 154 - lift + 0.98 * f * h * std::sin(theta));
        if (i == 0)
            crown.moveTo(pt);
        else
            crown.lineTo(pt);
    }
    crown.lineTo(cx + 0.6 * w, 168 - 0.62 * h);
    crown.lineTo(cx - 0.6 * w, 168 - 0.62 * h);
    crown.closeSubpath();
    // Both outlines run the same way round, so a winding fill of the two is their union without
    // the cost of a path union.
    QPainterPath hair = cap;
    hair.addPath(crown);
    hair.setFillRule(Qt::WindingFill);
    p.fillPath(hair, hairPaint(hair.boundingRect()));
    p.save();
    // Keeps the tufts' round ends inside the hair, and intersecting respects a clip the painter
    // may already have. The restore after the loop lifts it again for the sideburns.
    p.setClipPath(hair, Qt::IntersectClip);
    struct Tuft
    {
        double kx, ky, len, width;
    };
    // kx and ky are fractions of w and h from (cx, 168), while len and width are in design units.
    // With cx 200, w 76 and h 96, the first tuft runs from (162, 100.8) to (176, 85.4).
    static constexpr Tuft kTufts[] = {{-0.5, 0.7, 14, 2.4},   {-0.18, 0.78, 20, 3.0},
                                      {0.12, 0.74, 16, 2.2},  {0.4, 0.7, 12, 2.6},
                                      {-0.32, 0.92, 10, 1.6}, {0.26, 0.9, 9, 1.6}};
    const QColor light = alpha(argb(m_look.hairLight), 0.45);
    for (const Tuft &t : kTufts) {
        const QPointF start(cx + t.kx * w, 168 - t.ky * h);
        p.strokePath(quadPath(start, start + QPointF(0.4 * t.len, -0.9 * t.len),
                              start + QPointF(t.len, -1.1 * t.len)),
                     strokePen(light, t.width, Qt::RoundCap));
    }
    p.restore();
    const QColor burn = alpha(shade(argb(m_look.hair), 0.08), 0.7);
    // The factor s mirrors one thin triangle to both sides of the face; its outer edge follows the
    // side of the cap.
    for (const int s : {-1, 1}) {
        p.fillPath(polygonPath({{cx + 0.99 * s * w, 168 - 0.36 * h},
                                {cx + s * w, 172},
                                {cx + 0.93 * s * w, 168 - 0.3 * h}}),
                   burn);
    }
}

// The front edge lies at 0.72 to 0.8 h above the line, against about 0.6 h in hairShort, which
// leaves a higher forehead.
void AvatarPainter::hairGrey(QPainter &p, double cx, double w, double h) const
{
    QPainterPath cap(QPointF(cx - 1.01 * w, 170));
    cap.lineTo(cx - w, 168 - 0.4 * h);
    cap.cubicTo(cx - 1.02 * w, 168 - 1.3 * h, cx + 1.04 * w, 168 - 1.32 * h, cx + w, 168 - 0.4 * h);
    cap.lineTo(cx + 1.01 * w, 170);
    cap.lineTo(cx + 0.92 * w, 168 - 0.42 * h);
    cap.cubicTo(cx + 0.7 * w, 168 - 0.78 * h, cx + 0.3 * w, 168 - 0.74 * h, cx - 0.18 * w,
                168 - 0.8 * h);
    cap.cubicTo(cx - 0.6 * w, 168 - 0.72 * h, cx - 0.85 * w, 168 - 0.62 * h, cx - 0.92 * w,
                168 - 0.4 * h);
    cap.closeSubpath();
    p.fillPath(cap, hairPaint(cap.boundingRect()));
    const QColor light = alpha(argb(m_look.hairLight), 0.7);
    p.strokePath(quadPath({cx - 0.42 * w, 168 - 0.8 * h}, {cx - 0.36 * w, 168 - 0.98 * h},
                          {cx - 0.2 * w, 168 - 1.04 * h}),
                 strokePen(light, 2.6, Qt::RoundCap));
    // Five equal strands, 0.24 w apart, starting from 0.3 w left of the centre to 0.66 w right of
    // it, all combed to the right.
    for (int i = 0; i <= 4; ++i) {
        const double x0 = cx - 0.3 * w + 0.24 * i * w;
        p.strokePath(
            quadPath({x0, 168 - 0.8 * h}, {x0 + 14, 168 - 0.96 * h}, {x0 + 30, 168 - 0.94 * h}),
            strokePen(light, 1.6, Qt::RoundCap));
    }
}

// Fills a plain cap first, so no skin shows between the curls, and then lays three arcs of round
// curls over it.
void AvatarPainter::hairCurly(QPainter &p, double cx, double w, double h) const
{
    const QColor hair = argb(m_look.hair);
    QPainterPath cap(QPointF(cx - 0.98 * w, 164));
    cap.lineTo(cx - 0.98 * w, 168 - 0.4 * h);
    cap.cubicTo(cx - w, 168 - 0.98 * h, cx + w, 168 - 0.98 * h, cx + 0.98 * w, 168 - 0.4 * h);
    cap.lineTo(cx + 0.98 * w, 164);
    cap.lineTo(cx + 0.88 * w, 168 - 0.36 * h);
    cap.cubicTo(cx + 0.5 * w, 168 - 0.58 * h, cx - 0.5 * w, 168 - 0.58 * h, cx - 0.88 * w,
                168 - 0.36 * h);
    cap.closeSubpath();
    p.fillPath(cap, hair);

    // The same seed on every paint keeps every curl in its place from frame to frame.
    QRandomGenerator curlRandom(7);
    struct Ring
    {
        int count;
        double spread, rx, ry, lift, base, range;
    };
    // The counts add up to the 26 reserved below. Each must be at least 2, because the angle step
    // divides by count - 1.
    static constexpr Ring kRings[] = {{11, 0.88, 1.0, 0.96, 2, 13, 4},
                                      {8, 0.88, 0.7, 0.78, 6, 13, 4},
                                      {7, 0.62, 0.62, 0.5, 0, 9, 3}};
    struct Curl
    {
        QPointF at;
        double radius;
    };
    std::vector<Curl> curls;
    curls.reserve(26);
    for (const Ring &ring : kRings) {
        for (int j = 0; j < ring.count; ++j) {
            // Spreads the ring evenly about 1.5 pi, straight up: a spread of 0.88 runs from 1.06
            // to 1.94 pi.
            const double theta =
                (1.5 - ring.spread / 2 + j * ring.spread / (ring.count - 1)) * kHairPi;
            // Sets just the curl's radius; the position follows from the angle. Each curl draws
            // one number in turn, so adding or removing a curl in an early ring changes the sizes
            // of the later ones. In the first two rings the radius runs from 13 to just under 17.
            const double u = curlRandom.generateDouble();
            curls.push_back({{cx + ring.rx * w * std::cos(theta),
                              152 - ring.lift + ring.ry * h * std::sin(theta)},
                             ring.base + ring.range * u});
        }
    }
    const QColor light = argb(m_look.hairLight);
    const QPen curlLine = strokePen(shade(hair, -0.08), 1.5);
    // Keeps the rings' order, so curls of the inner rings overlap those of the outer ones.
    for (const Curl &c : curls) {
        const double r = c.radius;
        // The gradient's centre sits up and to the left of the curl's own, which lights each curl
        // from that side.
        p.fillPath(ovalPath(centred(c.at, 2 * r, 2 * r)),
                   withStops(QRadialGradient(c.at + QPointF(-0.3 * r, -0.35 * r), 1.2 * r),
                             {{0, light}, {0.55, hair}, {1, shade(hair, -0.04)}}));
        QPainterPath arc;
        const QRectF box = centred(c.at, 1.24 * r, 1.24 * r);
        // Moves to the arc's start first; otherwise arcTo would draw a line to it from the path's
        // origin. The arc starts about 17 degrees below the right-hand side and runs 198 degrees
        // clockwise, along the lower part of the curl.
        arc.arcMoveTo(box, -0.3 * 180 / kHairPi);
        arc.arcTo(box, -0.3 * 180 / kHairPi, -1.1 * 180);
        p.strokePath(arc, curlLine);
    }
}

// Shared by hijabBack and hijabFrame, so the layer behind the head and the one around the face
// have the same outline and differ only in their centre.
QPainterPath AvatarPainter::hijabOuter(double x0, double w, double h)
{
    QPainterPath path(QPointF(x0, 168 - h - 22));
    path.cubicTo(x0 + 1.46 * w, 168 - h - 20, x0 + 1.42 * w, 208, x0 + 1.22 * w, 272);
    path.cubicTo(x0 + w, 306, x0 + 0.5 * w, 300, x0, 298);
    path.cubicTo(x0 - 0.5 * w, 300, x0 - w, 306, x0 - 1.22 * w, 272);
    path.cubicTo(x0 - 1.42 * w, 208, x0 - 1.46 * w, 168 - h - 20, x0, 168 - h - 22);
    path.closeSubpath();
    return path;
}

// The look's hair colours serve as the colours of the cloth in the hijab's methods.
void AvatarPainter::hijabBack(QPainter &p) const
{
    p.fillPath(hijabOuter(200, w(), h()), shade(argb(m_look.hair), -0.06));
}

// The opening uses wL to the left of cx and wR to the right, so it can be narrower on one side,
// while the outer edge uses the same w on both. Band, folds and pin are painted after the cloth
// and lie on top of it.
void AvatarPainter::hijabFrame(QPainter &p, double cx, double wL, double wR) const
{
    const double w = this->w();
    const double h = this->h();
    const QColor hair = argb(m_look.hair);
    const QColor light = argb(m_look.hairLight);
    QPainterPath opening(QPointF(cx, 168 - 0.56 * h));
    opening.cubicTo(cx + 0.62 * wR, 168 - 0.58 * h, cx + 0.9 * wR, 168 - 0.3 * h, cx + 0.9 * wR,
                    168 + 0.08 * h);
    opening.cubicTo(cx + 0.9 * wR, 168 + 0.4 * h, cx + 0.62 * wR, 168 + 0.78 * h, cx + 0.36 * wR,
                    168 + 0.9 * h);
    opening.cubicTo(cx + 0.16 * wR, 168 + 0.99 * h, cx - 0.16 * wL, 168 + 0.99 * h, cx - 0.36 * wL,
                    168 + 0.9 * h);
    opening.cubicTo(cx - 0.62 * wL, 168 + 0.78 * h, cx - 0.9 * wL, 168 + 0.4 * h, cx - 0.9 * wL,
                    168 + 0.08 * h);
    opening.cubicTo(cx - 0.9 * wL, 168 - 0.3 * h, cx - 0.62 * wL, 168 - 0.58 * h, cx,
                    168 - 0.56 * h);
    opening.closeSubpath();
    // The face's opening lies inside the hijab, so an odd-even fill of both outlines cuts it
    // out; a path subtraction would cost most of the figure's paint.
    QPainterPath frame = hijabOuter(cx, w, h);
    // The opening has to stay inside the outer outline: with the odd-even rule, a part that stuck
    // out would be filled instead of cut away.
    frame.addPath(opening);
    frame.setFillRule(Qt::OddEvenFill);
    p.fillPath(frame, withStops(QRadialGradient(cx - 20, 168 - 0.6 * h,
                                                0.8 * frame.boundingRect().width()),
                                {{0, light}, {0.55, hair}, {1, shade(hair, -0.06)}}));
    // Crosses the forehead just below the opening's upper edge: with h = 96 its middle is at about
    // y 119.5 and the edge at about 114.
    QPainterPath band(QPointF(cx - 0.82 * wL, 168 - 0.22 * h));
    band.cubicTo(cx - 0.6 * wL, 168 - 0.6 * h, cx + 0.6 * wR, 168 - 0.6 * h, cx + 0.82 * wR,
                 168 - 0.22 * h);
    p.strokePath(band, strokePen(shade(hair, -0.14), 5));
    const QPen fold = strokePen(alpha(shade(light, 0.1), 0.45), 2.4, Qt::RoundCap);
    p.strokePath(quadPath({cx - 1.18 * w, 148}, {cx - 1.12 * w, 218}, {cx - 0.82 * w, 280}), fold);
    p.strokePath(quadPath({cx + 1.2 * w, 138}, {cx + 1.16 * w, 208}, {cx + 0.9 * w, 278}), fold);
    p.strokePath(
        quadPath({cx - 0.6 * w, 168 - h - 8}, {cx, 168 - h - 18}, {cx + 0.7 * w, 168 - h - 6}),
        strokePen(alpha(Qt::white, 0.18), 2.4, Qt::RoundCap));
    const QPointF pin(cx + 0.78 * w, 168 + 1.06 * h);
    p.fillPath(ovalPath(centred(pin, 11, 11)), argb(m_look.outfitAccent));
    p.fillPath(ovalPath(centred(pin + QPointF(-1.5, -1.5), 3.6, 3.6)), alpha(Qt::white, 0.6));
}

// Moves with the chest and not with the head, because paintAll calls it under the torso's
// transform. Its upper corners lie 1.2 w from the centre at y 264, just inside the hijab's
// outline, whose corners lie 1.22 w out at y 272, so the two overlap at the sides. The lower part
// has fixed coordinates and does not widen with the shoulders.
void AvatarPainter::hijabDrape(QPainter &p) const
{
    const double s = 1.2 * w();
    const QColor hair = argb(m_look.hair);
    QPainterPath drape(QPointF(200 - s, 264));
    drape.cubicTo(60, 318, 68, 330, 104, 372);
    drape.cubicTo(150, 408, 250, 408, 296, 372);
    drape.cubicTo(332, 330, 340, 318, 200 + s, 264);
    drape.closeSubpath();
    const QRectF box = drape.boundingRect();
    p.fillPath(drape, withStops(QLinearGradient(box.center().x(), box.top(), box.center().x(),
                                                box.bottom()),
                                {{0, shade(hair, -0.04)}, {0.5, hair}, {1, shade(hair, 0.05)}}));
    const QPen fold = strokePen(alpha(shade(hair, 0.1), 0.5), 2.4, Qt::RoundCap);
    p.strokePath(quadPath({140, 300}, {160, 350}, {180, 396}), fold);
    p.strokePath(quadPath({250, 296}, {246, 350}, {230, 394}), fold);
}

} // namespace velto::assistant
