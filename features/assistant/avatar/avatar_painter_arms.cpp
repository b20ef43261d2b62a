/*
 * Draws the arms for the gesture named in the pose. gestureArms picks the shoulder and wrist
 * positions and the hand's shape from the name, the weight and the time; arm then draws the limb
 * and its cuff or sleeve, and sets up a local frame at the wrist in which hand draws the fingers,
 * palm and thumb. The pose supplies all the motion, so the same pose gives the same picture.
 */
#include "features/assistant/avatar/avatar_paint_kit.h"
#include "features/assistant/avatar/avatar_painter.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <numbers>

// The arms: drawn only while a gesture plays, rising from below the box as it fades in.
namespace velto::assistant {

using namespace paintkit;

// An unknown gesture name matches no branch and draws nothing.
void AvatarPainter::gestureArms(QPainter &p) const
{
    const double w = m_pose.gestureWeight;
    if (m_pose.gesture.isEmpty() || w <= 0.001)
        return;
    const double g = m_pose.gestureTime;
    const double ph = 2 * std::numbers::pi * g;
    // Blends from a resting point below the box to the gesture's point by the weight. At w = 0.5 a
    // wrist going from (90, 590) to (68, 262) is at (79, 426).
    const auto lerp = [w](QPointF a, QPointF b) { return a + (b - a) * w; };
    const QString &name = m_pose.gesture;
    if (name == u"melambai") {
        arm(p, lerp({50, 640}, {32, 470}), lerp({90, 590}, {68, 262}), Hand::open, true,
            0.42 * w * std::sin(2.1 * ph) - 0.12);
    } else if (name == u"menunjuk") {
        arm(p, lerp({350, 640}, {320, 480}), lerp({310, 590}, {386, 336 + 3 * std::sin(3 * g)}),
            Hand::point, false, 1.05 + 0.05 * std::sin(2.2 * g));
    } else if (name == u"menjelaskan") {
        // The two hands use different frequencies and phases, so they do not move in step.
        arm(p, lerp({50, 640}, {64, 520}),
            lerp({90, 590}, {118 + 9 * std::sin(3.1 * g), 338 + 11 * std::cos(2.4 * g)}),
            Hand::open, true, 0.12 * std::sin(3.1 * g) - 0.55);
        arm(p, lerp({350, 640}, {336, 520}),
            lerp({310, 590}, {284 + 9 * std::sin(1 + 2.6 * g), 344 + 11 * std::sin(2.2 * g)}),
            Hand::open, false, 0.12 * std::sin(2.6 * g) + 0.55);
    } else if (name == u"tepuk_tangan") {
        // The absolute value makes the hands meet twice per sine period. At c = 0 the wrists are
        // 32 units apart, at c = 1 they are 60 apart.
        const double c = std::abs(std::sin(2.3 * ph));
        arm(p, lerp({50, 640}, {80, 520}), lerp({90, 590}, {184 - 14 * c, 322}), Hand::open, true,
            0.32);
        arm(p, lerp({350, 640}, {320, 520}), lerp({310, 590}, {216 + 14 * c, 322}), Hand::open,
            false, -0.32);
    } else if (name == u"berpikir") {
        arm(p, lerp({50, 640}, {130, 520}), lerp({90, 590}, {178, 288}), Hand::point, true, -0.32);
    } else if (name == u"jempol") {
        arm(p, lerp({350, 640}, {284, 520}), lerp({310, 590}, {304, 318}), Hand::thumb, false,
            0.05);
    }
}

// u points along the arm and m across it. For an arm going straight up, u is (0, -1) and m is (1,
// 0). The limb narrows from 46 units at the shoulder to 32 at the wrist.
void AvatarPainter::arm(QPainter &p, QPointF shoulder, QPointF wrist, Hand handShape,
                        bool unmirrored, double rotation) const
{
    const QPointF d = wrist - shoulder;
    double n = std::hypot(d.x(), d.y());
    // Avoids a division by zero when both points coincide; u and m are then zero and the limb
    // collapses to a point.
    if (n == 0)
        n = 1;
    const QPointF u = d / n;
    const QPointF m(-d.y() / n, d.x() / n);
    const QColor outfit = argb(m_look.outfitColor);
    const QColor sleeve = m_look.outfit == Outfit::polo ? argb(m_look.skin) : outfit;
    const QPainterPath limb =
        polygonPath({shoulder + 23 * m, wrist + 16 * m, wrist - 16 * m, shoulder - 23 * m});
    p.fillPath(limb,
               withStops(QLinearGradient(shoulder + 23 * m, shoulder - 23 * m),
                         {{0, shade(sleeve, 0.04)}, {0.5, sleeve}, {1, shade(sleeve, -0.12)}}));
    // A polo leaves the arm in the skin's colour with a short sleeve near the shoulder. Other
    // outfits get a cuff 20 units before the wrist, a little wider than the limb there so that it
    // covers both edges.
    if (m_look.outfit == Outfit::polo) {
        const QPointF q = shoulder + 22 * u;
        p.strokePath(linePath(q + 24 * m, q - 24 * m), strokePen(outfit, 18));
    } else {
        const QPointF q = wrist - 20 * u;
        const QColor cuff =
            m_look.outfit == Outfit::shirtLanyard ? shade(outfit, 0.12) : argb(m_look.outfitInner);
        p.strokePath(linePath(q + 17.5 * m, q - 17.5 * m), strokePen(cuff, 8));
    }
    p.save();
    p.translate(wrist);
    p.rotate(rotation * 180 / std::numbers::pi);
    // A negative x scale mirrors the hand and moves its thumb to the other side. The rotation is
    // applied outside the mirroring, so a positive angle turns either hand clockwise.
    p.scale(unmirrored ? 1.55 : -1.55, 1.55);
    hand(p, handShape);
    p.restore();
}

// Works with the wrist near the origin and the fingers towards negative y. The order matters:
// fingers reach 6 units below their base, and the palm painted next hides those ends; the thumb
// goes on top.
void AvatarPainter::hand(QPainter &p, Hand shape) const
{
    const QColor skin = argb(m_look.skin);
    const QColor shadow = argb(m_look.skinShadow);
    const QBrush skinPaint = withStops(QLinearGradient(-14, 0, 14, 0),
                                       {{0, shade(skin, 0.03)}, {0.55, skin}, {1, shadow}});
    const QPen outline = strokePen(alpha(shadow, 0.8), 1.1);
    const auto part = [&](const QPainterPath &path) {
        p.fillPath(path, skinPaint);
        p.strokePath(path, outline);
    };
    static constexpr double kFingerX[] = {-10.5, -3.5, 3.5, 10.5};
    static constexpr double kFingerWidth[] = {7.4, 7.4, 7.4, 6.4};
    static constexpr double kOpen[] = {15, 19, 18, 14};
    static constexpr double kPoint[] = {24, 7, 6, 5};
    static constexpr double kThumb[] = {6, 6.5, 6, 5};
    const double *lengths = shape == Hand::open ? kOpen : shape == Hand::point ? kPoint : kThumb;
    for (int i = 0; i < 4; ++i) {
        const double width = kFingerWidth[i];
        // Fans the open hand from -0.12 to 0.12 radians; closed hands keep their fingers parallel.
        const double tilt = shape == Hand::open ? (i - 1.5) * 0.08 : 0;
        p.save();
        p.translate(kFingerX[i], -26);
        p.rotate(tilt * 180 / std::numbers::pi);
        part(roundRectPath(QRectF(QPointF(-width / 2, -lengths[i]), QPointF(width / 2, 6)),
                           width / 2));
        p.restore();
    }
    const double y0 = shape == Hand::open ? -28 : -30;
    part(roundRectPath(QRectF(QPointF(-15, y0), QPointF(15, y0 + 30)), 11));
    // A closed hand gets a line across the palm's top, where the folded fingers end.
    if (shape != Hand::open)
        p.strokePath(linePath({-10, -26}, {12, -26}), outline);
    p.save();
    if (shape == Hand::thumb) {
        p.translate(-12, -26);
        p.rotate(-0.15 * 180 / std::numbers::pi);
        part(roundRectPath(QRectF(QPointF(-4.5, -18), QPointF(4.5, 4)), 4.5));
    } else {
        p.translate(-13, -10);
        p.rotate(-0.95 * 180 / std::numbers::pi);
        part(roundRectPath(QRectF(QPointF(-4.5, -17), QPointF(4.5, 3)), 4.5));
    }
    p.restore();
}

} // namespace velto::assistant
