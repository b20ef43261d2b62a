/*
 * Paints the head back to front in fixed scene units, with the face centred near x 200 and y 168,
 * where a smaller y is higher on screen. The entry method turns the pose and the look into a few
 * shared anchors: a face centre, separate left and right half widths, and feature positions that
 * slide further than the face when it turns. The part painters take those anchors as arguments,
 * read further colours and pose values from the look and pose members, and change neither. Since
 * later strokes cover earlier ones, the order of the calls decides what overlaps what.
 */
#include "features/assistant/avatar/avatar_paint_kit.h"
#include "features/assistant/avatar/avatar_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

// The head: face, ears, blush, eyes, brows, nose, mouth and the face accessories.
namespace velto::assistant {

using namespace paintkit;

namespace {

constexpr double kHeadPi = std::numbers::pi;

// An open arc of the ellipse in rect from startRad sweeping sweepRad, both clockwise on screen.
QPainterPath headArc(const QRectF &rect, double startRad, double sweepRad)
{
    QPainterPath path;
    // QPainterPath angles run counter-clockwise in degrees.
    path.arcMoveTo(rect, -startRad * 180 / kHeadPi);
    // The arc has to begin at the very angle given to arcMoveTo, or arcTo would first draw a
    // straight line to its own start.
    path.arcTo(rect, -startRad * 180 / kHeadPi, -sweepRad * 180 / kHeadPi);
    return path;
}

} // namespace

void AvatarPainter::head(QPainter &p) const
{
    // Everything that must stay aligned between parts is worked out once here. The nod moves the
    // features through n, while the face outline and the ears take no nod at all, so a nod reads
    // as the features sliding over a still head.
    const double w = this->w();
    const double h = this->h();
    const double t = std::clamp(m_pose.turn, -1.0, 1.0);
    const double n = 7 * m_pose.nod;
    const double cx = 200 + 5 * t;
    // A turn widens one half of the face and narrows the other: at t = 1 the left half is 1.07 w
    // and the right 0.93 w. The clamp on t bounds this change to 7 percent.
    const double wL = (1 + 0.07 * t) * w;
    const double wR = (1 - 0.07 * t) * w;
    // Features travel further than the outline, which gives the turn its depth. At t = 1 the face
    // centre is at 205, the eyes centre on 218 and the nose, with its 14.3 factor, on 219.3.
    const double fx = cx + 13 * t;
    const double ey = 172 + n;
    const double mx = cx + 12.35 * t;
    const double my = 231 + 0.9 * n;
    const QColor skin = argb(m_look.skin);
    const QColor shadow = argb(m_look.skinShadow);

    const QPainterPath face = facePath(cx, wL, wR, h, m_look.jawWidth);
    // Ears go down before the face so that the face covers their inner part. The hijab style
    // leaves them out.
    if (m_look.hairStyle != HairStyle::hijab)
        ears(p, cx, wL, wR, t);
    // Shadow under the chin. The face is filled over its upper part, so what stays visible is the
    // part below the jaw.
    p.fillPath(ovalPath(centred({cx, 168 + 0.86 * h}, 1.1 * w, 34)), alpha(shadow, 0.55));
    p.fillPath(face, withStops(QRadialGradient(cx - 14 + 7.8 * t, 156, 1.35 * h),
                               {{0, shade(skin, 0.06)}, {0.58, skin}, {1, shadow}}));
    // The hijab is painted between the face and the features, so blush, brows and mouth stay on
    // top of it; the other hair styles come after the features.
    if (m_look.hairStyle == HairStyle::hijab)
        hijabFrame(p, cx, wL, wR);
    const QColor blush = argb(0xFFE8837A);
    for (const int s : {-1, 1}) {
        const QPointF c(fx + 44 * s, 208 + n);
        // The gradient radius of 22 is half the oval's size and ends at zero alpha, so the blush
        // has no visible rim. Its centre alpha runs from 0.14 at rest to 0.30 at cheek 1.
        p.fillPath(ovalPath(centred(c, 44, 44)),
                   withStops(QRadialGradient(c, 22), {{0, alpha(blush, 0.14 + 0.16 * m_pose.cheek)},
                                                      {1, alpha(blush, 0)}}));
    }
    if (m_look.ageLines)
        ageLines(p, fx, n);
    nose(p, cx + 14.3 * t, 206 + n);
    eyes(p, fx, ey);
    brows(p, fx, ey);
    mouth(p, mx, my);
    if (m_look.mustache)
        mustache(p, mx, my);
    // Comes after eyes and brows because the lenses tint what lies behind them, and before the
    // hair so that locks can fall over the arms.
    if (m_look.glasses)
        glasses(p, fx, ey, cx, wL, wR);
    switch (m_look.hairStyle) {
    case HairStyle::longBob:
        hairLongFront(p, cx, w);
        break;
    case HairStyle::shortTextured:
        hairShort(p, cx, w, h);
        break;
    case HairStyle::hijab:
        break;
    case HairStyle::greySidePart:
        hairGrey(p, cx, w, h);
        break;
    case HairStyle::curly:
        hairCurly(p, cx, w, h);
        break;
    }
    // Needs the mouth position as well as the head's, because the microphone follows the mouth
    // while the cups stay at the ears.
    if (m_look.headset)
        headset(p, cx, wL, wR, h, mx, my);
    if (m_look.earrings)
        earrings(p, cx, wL, wR);
}

// Runs clockwise from the crown over the right side to the chin and back up the left. Each side
// uses its own half width, and both meet at cx, so the outline stays closed at any turn. The chin
// ends at 168 + 0.975 h, not 168 + h, because a cubic reaches only three quarters of the way to
// its control points.
QPainterPath AvatarPainter::facePath(double cx, double wL, double wR, double h, double jaw)
{
    // Pulls the lower cheek curve outwards. At jaw 0.64, j is 0.86 and the curve arrives at the
    // chin along (-0.44 wR, 0.2 h), parallel to the way the chin curve leaves, (-0.22 wR, 0.1 h),
    // so the join is smooth; other values bend it slightly.
    const double j = jaw + 0.22;
    QPainterPath path(QPointF(cx, 168 - h));
    path.cubicTo(cx + 0.6 * wR, 168 - h, cx + wR, 168 - 0.62 * h, cx + wR, 168 - 0.1 * h);
    path.cubicTo(cx + wR, 168 + 0.32 * h, cx + j * wR, 168 + 0.7 * h, cx + 0.42 * wR,
                 168 + 0.9 * h);
    path.cubicTo(cx + 0.2 * wR, 168 + h, cx - 0.2 * wL, 168 + h, cx - 0.42 * wL, 168 + 0.9 * h);
    path.cubicTo(cx - j * wL, 168 + 0.7 * h, cx - wL, 168 + 0.32 * h, cx - wL, 168 - 0.1 * h);
    path.cubicTo(cx - wL, 168 - 0.62 * h, cx - 0.6 * wL, 168 - h, cx, 168 - h);
    path.closeSubpath();
    return path;
}

void AvatarPainter::ears(QPainter &p, double cx, double wL, double wR, double t) const
{
    for (const int s : {-1, 1}) {
        const double half = s < 0 ? wL : wR;
        const double x = cx + 0.97 * s * half;
        // The ear on the side turned away narrows and the other widens: at t = 1 the right one is
        // 15 wide and the left 25.
        const double width = 20 * (1 - 0.25 * s * t);
        const QRectF oval(x - width / 2, 161, width, 34);
        p.fillPath(ovalPath(oval), argb(m_look.skin));
        // Both arcs sweep 0.8 pi clockwise and trace the outer rim: the right one passes through
        // angle 0, the left one through pi.
        const double start = s > 0 ? -0.4 * kHeadPi : 0.6 * kHeadPi;
        p.strokePath(headArc(oval.adjusted(4, 4, -4, -4), start, 0.8 * kHeadPi),
                     strokePen(argb(m_look.skinShadow), 2.2));
    }
}

// An eye is built from two corners and two lid heights. The same upper lid curve serves as the
// edge of the white, the shadow on the eyeball and the lid line, so these cannot drift apart.
void AvatarPainter::eyes(QPainter &p, double fx, double ey) const
{
    const double o = std::clamp(m_pose.eyeOpen, 0.0, 1.1);
    const bool female = m_look.female;
    const QColor shadow = argb(m_look.skinShadow);
    const QColor iris = argb(m_look.iris);
    const QPen lid = strokePen(argb(0xFF1E1714), female ? 3.0 : 2.4, Qt::RoundCap);
    for (const int s : {-1, 1}) {
        const double ex = fx + 31 * s;
        const QPointF co(ex + 15.5 * s, ey - (female ? 1.8 : 0.8));
        const QPointF ci(ex - 15.5 * s, ey + 0.6);
        // Corners are known as outer and inner, but the curves run from left to right, so they are
        // swapped according to the side.
        const QPointF l = s < 0 ? co : ci;
        const QPointF r = s < 0 ? ci : co;
        // Nearly shut eyes become one downward curve, and the iris, crease and lashes are skipped.
        if (o < 0.14) {
            p.strokePath(quadPath(l + QPointF(0, 1), {ex, ey + 5}, r + QPointF(0, 1)), lid);
            continue;
        }
        // This is a control height, not the lid itself: at o = 1 it lies 11.6 above ey, and the
        // lid peaks at about 8.7.
        const double yt = ey - 8.6 * 1.35 * o;
        // A raised cheek pushes the lower lid up, from a control depth of 6.72 at cheek 0 to about
        // 3.7 at cheek 1. Just above the closed limit the lower lid stays level with ey.
        const double yb = o >= 0.15 ? ey + 5.6 * 1.2 * (1 - 0.45 * m_pose.cheek) : ey;
        QPainterPath upper(l);
        upper.cubicTo(ex - 8.525, yt, ex + 7.75, yt, r.x(), r.y());
        QPainterPath shape = upper;
        shape.cubicTo(ex + 7.75, yb, ex - 7.75, yb, l.x(), l.y());
        shape.closeSubpath();
        QPainterPath crease(QPointF(l.x() + 2 * s, l.y() - 4));
        crease.cubicTo(ex - 7.75, yt - 6, ex + 7.75, yt - 6, r.x() - 2 * s, r.y() - 4);
        p.strokePath(crease, strokePen(alpha(shadow, 0.55), 1.6));
        p.fillPath(shape, argb(0xFFFBF7F2));
        p.save();
        // Clipping to the eye shape lets the lids cut off the iris wherever the gaze moves it.
        // Intersecting keeps a clip the caller may have set, and the restore below brings that one
        // back.
        p.setClipPath(shape, Qt::IntersectClip);
        const QPointF ic(ex + 6 * m_pose.gazeX, ey + 0.6 + 3.4 * m_pose.gazeY);
        p.fillPath(ovalPath(centred(ic, 15.2, 15.2)),
                   withStops(QRadialGradient(ic + QPointF(0, 1.5), 7.6),
                             {{0, shade(iris, 0.12)}, {0.65, iris}, {1, shade(iris, -0.08)}}));
        p.fillPath(ovalPath(centred(ic, 7.2, 7.2)), argb(0xFF0E0A08));
        p.fillPath(ovalPath(centred(ic + QPointF(-2.4, -2.7), 3.8, 3.8)), Qt::white);
        p.fillPath(ovalPath(centred(ic + QPointF(2.4, 2.2), 1.8, 1.8)), alpha(Qt::white, 0.7));
        // Only the half of this wide stroke that lies inside the clip shows, as a shadow cast on
        // the eyeball. The lid line follows after the restore so that it keeps its full width.
        p.strokePath(upper, strokePen(alpha(shadow, 0.35), 5));
        p.restore();
        p.strokePath(upper, lid);
        if (female) {
            p.strokePath(linePath(co, co + QPointF(4.5 * s, -3.5)), strokePen(argb(0xFF1E1714), 2));
        }
        QPainterPath lash(QPointF(l.x() + 2, l.y() + 1));
        lash.cubicTo(ex - 7.75, yb, ex + 7.75, yb, r.x() - 2, r.y() + 1);
        p.strokePath(lash, strokePen(alpha(shadow, 0.5), 1.1));
    }
}

void AvatarPainter::brows(QPainter &p, double fx, double ey) const
{
    const double k = m_look.browWeight * (m_look.female ? 0.82 : 1);
    for (const int s : {-1, 1}) {
        // Thinking is lopsided: at browThink 1 the right brow rises by 6 and the left one drops by
        // 2.
        const double d = s > 0 ? -6 * m_pose.browThink : 2 * m_pose.browThink;
        const double yb = ey - 22 - 7 * m_pose.browRaise + d;
        // Worry tilts the brow, lifting the inner end by up to 7 at browWorry 1 while the outer
        // end sinks by 2.
        const QPointF p0(fx + 18 * s, yb + 2 - 7 * m_pose.browWorry);
        const QPointF p2(fx + 49 * s, yb + 3 + 2 * m_pose.browWorry);
        const QPointF p1(fx + 32 * s, yb - (m_look.female ? 8 : 6));
        taper(p, p0, p1, p2, argb(m_look.browColor), 6.4 * k, 3.2 * k);
    }
}

// Fills a stroke of changing width, which a pen cannot draw. The quadratic curve is sampled at 13
// points, each is pushed out to both sides along the normal, and the two rows form one polygon.
void AvatarPainter::taper(QPainter &p, QPointF p0, QPointF p1, QPointF p2, const QColor &color,
                          double startWidth, double endWidth)
{
    QPointF left[13];
    QPointF right[13];
    for (int i = 0; i <= 12; ++i) {
        const double u = i / 12.0;
        const QPointF b = (1 - u) * (1 - u) * p0 + 2 * (1 - u) * u * p1 + u * u * p2;
        const QPointF d = 2 * (1 - u) * (p1 - p0) + 2 * u * (p2 - p1);
        double len = std::hypot(d.x(), d.y());
        // Coinciding control points give a zero direction; a length of 1 avoids dividing by zero
        // and makes the normal zero there.
        if (len == 0)
            len = 1;
        const QPointF nrm(-d.y() / len, d.x() / len);
        // The last factor slims both ends to 0.65 of their width and leaves the middle whole.
        // Widths 6.4 and 3.2 give half widths of 2.08, 2.4 and 1.04 at start, middle and end.
        const double hw =
            (startWidth + (endWidth - startWidth) * u) / 2 * (1 - 0.35 * (2 * u - 1) * (2 * u - 1));
        left[i] = b + hw * nrm;
        right[i] = b - hw * nrm;
    }
    QPainterPath path(left[0]);
    for (int i = 1; i <= 12; ++i)
        path.lineTo(left[i]);
    // The second side is walked backwards so that the outline goes round the shape instead of
    // crossing itself.
    for (int i = 12; i >= 0; --i)
        path.lineTo(right[i]);
    path.closeSubpath();
    p.fillPath(path, color);
}

// The point (a, b) lies just above the tip's underline, and all strokes are offsets from it, so
// the nose moves as one piece.
void AvatarPainter::nose(QPainter &p, double a, double b) const
{
    const QColor shadow = argb(m_look.skinShadow);
    p.strokePath(quadPath({a - 4, b - 20}, {a - 6, b - 4}, {a - 1, b + 1}),
                 strokePen(alpha(shadow, 0.35), 2.2, Qt::RoundCap));
    p.strokePath(quadPath({a - 9, b + 2}, {a, b + 8}, {a + 9, b + 2}),
                 strokePen(alpha(shadow, 0.75), 2.2, Qt::RoundCap));
    p.fillPath(ovalPath(centred({a + 1, b - 4}, 9, 6)), alpha(shade(argb(m_look.skin), 0.08), 0.6));
}

void AvatarPainter::mouth(QPainter &p, double a, double b) const
{
    const double op = std::clamp(m_pose.mouthOpen, 0.0, 1.0);
    const double wd = std::clamp(m_pose.mouthWide, 0.0, 1.0);
    const double rd = std::clamp(m_pose.mouthRound, 0.0, 1.0);
    const double sm = std::clamp(m_pose.smile, -1.0, 1.0);
    const QColor lips = argb(m_look.lips);
    // Half the mouth's width: 16.5 at rest, 21.78 at full wide, 10.89 at full round.
    const double g = 16.5 * (1 + 0.32 * wd - 0.34 * rd) * (1 + 0.12 * sm);
    // A smile lifts the corners by up to 6.5 while the middle stays at b; a negative one lowers
    // them.
    const double yc = b - 6.5 * sm;
    // The opening depends on mouthOpen as a factor in both terms, so rounding the lips alone never
    // parts them. Fully open it is 21, or 16.38 when also fully wide.
    const double depth = 21 * op * (1 - 0.22 * wd) + 3 * op * rd;
    const double yv = b + depth;
    const double thick = 6.2 + 1.5 * rd;
    const double yw = yv + 0.9 * thick - 2 * sm;
    QPainterPath lipPath(QPointF(a - g, yc));
    lipPath.cubicTo(a - 0.6 * g, b - 6.2 - 2 * rd, a - 6, b - 7.7, a, b - 5.4);
    lipPath.cubicTo(a + 6, b - 7.7, a + 0.6 * g, b - 6.2 - 2 * rd, a + g, yc);
    lipPath.cubicTo(a + 0.7 * g, yw, a - 0.7 * g, yw, a - g, yc);
    lipPath.closeSubpath();
    p.fillPath(lipPath, withStops(QLinearGradient(a, b - 8, a, yv + 8),
                                  {{0, shade(lips, -0.04)}, {0.5, lips}, {1, shade(lips, 0.06)}}));
    // With neither wide nor round, the inside appears from a mouthOpen of about 0.06. Below that a
    // single parting line stands in for it.
    if (depth > 1.2) {
        QPainterPath inside(QPointF(a - g + 3, yc + 0.5));
        inside.cubicTo(a - 0.5 * g, b - 1.5, a + 0.5 * g, b - 1.5, a + g - 3, yc + 0.5);
        inside.cubicTo(a + 0.6 * g, yv - 1.5 * sm, a - 0.6 * g, yv - 1.5 * sm, a - g + 3, yc + 0.5);
        inside.closeSubpath();
        p.fillPath(inside, argb(0xFF4A1A1E));
        p.save();
        p.setClipPath(inside, Qt::IntersectClip);
        // The teeth grow with the opening until depth reaches about 15.5, then stay the same
        // height. The clip trims them to the inner lip.
        p.fillRect(QRectF(a - g, b - 2.5, 2 * g, std::min(0.42 * depth, 6.5) + 2),
                   argb(0xFFF6F1EA));
        if (depth > 7)
            p.fillPath(ovalPath(centred({a, yv - 1}, 1.1 * g, 0.55 * depth)), argb(0xFFC0545A));
        p.restore();
    } else {
        QPainterPath parting(QPointF(a - g + 1, yc + 0.4));
        parting.cubicTo(a - 0.4 * g, b + 1.2 + 1.5 * sm, a + 0.4 * g, b + 1.2 + 1.5 * sm, a + g - 1,
                        yc + 0.4);
        p.strokePath(parting, strokePen(shade(lips, -0.22), 1.8, Qt::RoundCap));
    }
    p.fillPath(ovalPath(centred({a + 2, yv + 0.45 * thick}, 0.6 * g, 2.6)), alpha(Qt::white, 0.18));
    if (sm > 0.35) {
        // The creases fade in from zero alpha at a smile of 0.35 to 0.325 at a full one, so they
        // do not pop up.
        const QPen crease =
            strokePen(alpha(argb(m_look.skinShadow), (sm - 0.35) * 0.5), 1.6, Qt::RoundCap);
        p.strokePath(headArc(centred({a - g - 2, yc}, 8, 10), 0.6 * kHeadPi, 0.7 * kHeadPi),
                     crease);
        p.strokePath(headArc(centred({a + g + 2, yc}, 8, 10), -0.3 * kHeadPi, 0.7 * kHeadPi),
                     crease);
    }
}

void AvatarPainter::ageLines(QPainter &p, double a, double n) const
{
    const QColor shadow = argb(m_look.skinShadow);
    for (const int s : {-1, 1}) {
        p.strokePath(quadPath({a + 15 * s, 210 + n}, {a + 27 * s, 226 + n}, {a + 25 * s, 244 + n}),
                     strokePen(alpha(shadow, 0.55), 1.8, Qt::RoundCap));
        p.strokePath(quadPath({a + 22 * s, 186 + n}, {a + 31 * s, 190 + n}, {a + 40 * s, 186 + n}),
                     strokePen(alpha(shadow, 0.35), 1.8, Qt::RoundCap));
    }
    p.strokePath(quadPath({a - 22, 116 + n}, {a, 112 + n}, {a + 22, 116 + n}),
                 strokePen(alpha(shadow, 0.3), 1.8, Qt::RoundCap));
}

void AvatarPainter::mustache(QPainter &p, double a, double b) const
{
    // Lifts the whole shape evenly, by 3 at mouthOpen 1, to keep it off the opening lips.
    const double k = 3 * m_pose.mouthOpen;
    QPainterPath path(QPointF(a - 25, b - 2 - k));
    path.cubicTo(a - 18, b - 13 - k, a - 6, b - 14 - k, a, b - 10 - k);
    path.cubicTo(a + 6, b - 14 - k, a + 18, b - 13 - k, a + 25, b - 2 - k);
    path.cubicTo(a + 14, b - 6 - k, a + 6, b - 6 - k, a, b - 5 - k);
    path.cubicTo(a - 6, b - 6 - k, a - 14, b - 6 - k, a - 25, b - 2 - k);
    path.closeSubpath();
    p.fillPath(path, shade(argb(m_look.hair), -0.12));
}

void AvatarPainter::glasses(QPainter &p, double fx, double ey, double cx, double wL,
                            double wR) const
{
    const QPen frame = strokePen(argb(0xFF262B31), 2.6);
    for (const int s : {-1, 1}) {
        const double ex = fx + 31 * s;
        const QPainterPath lens = roundRectPath(QRectF(ex - 21, ey - 14, 42, 30), 10);
        p.fillPath(lens, alpha(argb(0xFFDDEBF2), 0.12));
        p.strokePath(linePath({ex - 13, ey + 10}, {ex - 3, ey - 9}),
                     strokePen(alpha(Qt::white, 0.28), 3));
        p.strokePath(lens, frame);
        const double half = s < 0 ? wL : wR;
        // The arm starts at the lens edge, 31 + 21 = 52 from fx, and ends near the face edge
        // measured from cx. As the two centres part in a turn, one arm shortens and the other
        // lengthens.
        p.strokePath(linePath({fx + 52 * s, ey - 4}, {cx + 0.96 * s * half, ey - 2}), frame);
    }
    p.strokePath(quadPath({fx - 10, ey - 2}, {fx, ey - 7}, {fx + 10, ey - 2}), frame);
}

void AvatarPainter::headset(QPainter &p, double cx, double wL, double wR, double h, double mx,
                            double my) const
{
    const QColor dark = argb(0xFF2B3440);
    // The band's peak is at 168.5 - 0.9375 h, within the head's outline, so it shows only because
    // it is painted over the hair.
    QPainterPath band(QPointF(cx - 1.03 * wL, 170));
    band.cubicTo(cx - 1.12 * wL, 168 - 1.25 * h, cx + 1.12 * wR, 168 - 1.25 * h, cx + 1.03 * wR,
                 170);
    p.strokePath(band, strokePen(dark, 6.5, Qt::RoundCap));
    p.strokePath(quadPath({cx - 0.7 * wL, 168 - 0.86 * h}, {cx, 168 - 1.1 * h},
                          {cx + 0.7 * wR, 168 - 0.86 * h}),
                 strokePen(alpha(Qt::white, 0.18), 2));
    for (const int s : {-1, 1}) {
        const double x = cx + 1.02 * s * (s < 0 ? wL : wR);
        p.fillPath(ovalPath(QRectF(QPointF(x - 11, 159), QPointF(x + 11, 193))), dark);
        p.fillPath(ovalPath(QRectF(QPointF(x + 2 * s - 6, 165), QPointF(x + 2 * s + 6, 187))),
                   argb(0xFF465569));
    }
    QPainterPath boom(QPointF(cx - wL, 188));
    // The boom starts at a fixed height by the left cup and ends relative to the mouth, so it
    // bends along with nods and turns.
    boom.cubicTo(cx - wL, 226, mx - 34, my + 10, mx - 20, my + 4);
    p.strokePath(boom, strokePen(dark, 3.6, Qt::RoundCap));
    p.fillPath(roundRectPath(centred({mx - 18, my + 4}, 12, 8), 4), argb(0xFFEA4A1F));
}

void AvatarPainter::earrings(QPainter &p, double cx, double wL, double wR) const
{
    // Heights are fixed like those of the ears, whose lower edge is at 195; the stud starts just
    // below, at 198.4.
    for (const int s : {-1, 1}) {
        const double x = cx + 0.99 * s * (s < 0 ? wL : wR);
        p.fillPath(ovalPath(centred({x, 202}, 7.2, 7.2)), argb(0xFFE2B866));
        p.fillPath(ovalPath(centred({x, 211}, 9.2, 9.2)), argb(0xFFD9A84E));
        p.fillPath(ovalPath(centred({x - 1.2, 209.8}, 2.8, 2.8)), alpha(Qt::white, 0.7));
    }
}

} // namespace velto::assistant
