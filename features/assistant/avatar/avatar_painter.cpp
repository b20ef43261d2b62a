/*
 * Paints the figure back to front and decides when a view needs a new picture of it.
 * AvatarPainter::paint maps the design box onto the target size, and paintAll then stacks the
 * layers, each under its own transform. On the view's side, poseUpdated compares the controller's
 * pose with the last one it requested a frame for, through avatarPictureChange, and either drops
 * the update or requests a frame. frame() then hands out a closure with its own copies of the look
 * and pose, so painting does not depend on the controller.
 */
#include "features/assistant/avatar/avatar_painter.h"

#include "features/assistant/avatar/avatar_paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velto::assistant {

using namespace paintkit;

// The amount is added to the lightness, not multiplied: 0.5 with -0.1 gives 0.4, and white with
// 0.25 stays white. The clamp is needed because fromHslF rejects values outside 0..1. A grey
// reports a hue of -1, which fromHslF accepts, so greys stay grey.
QColor shade(const QColor &color, double amount)
{
    float hue = 0;
    float sat = 0;
    float light = 0;
    float a = 0;
    color.getHslF(&hue, &sat, &light, &a);
    const double l = std::clamp(static_cast<double>(light) + amount, 0.0, 1.0);
    return QColor::fromHslF(hue, sat, static_cast<float>(l), a);
}

// The order of the arguments matters: channels of 100 and 200 give 140 one way and 160 the other.
QColor mix(const QColor &a, const QColor &b)
{
    const auto lerp = [](float x, float y) { return x + (y - x) * 0.4F; };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

void AvatarPainter::paint(QPainter &p, const QSizeF &size) const
{
    const double s = avatarScale(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the box across the width and puts all spare height above it. A size of 400 x 1000
    // gives s = 1 and a shift of (0, 500); 800 x 500 gives s = 1 and a shift of (200, 0).
    p.translate((size.width() - 400 * s) / 2, size.height() - 500 * s);
    p.scale(s, s);
    // Comes after the scale, so the hop is in design units and grows with the figure.
    if (m_pose.hop > 0)
        p.translate(0, -m_pose.hop);
    paintAll(p);
    p.restore();
}

// The order is the depth: hair that hangs behind, then neck, torso and drape, then the head, then
// the arms over everything. Each transformed layer has its own save and restore, so the head's
// tilt does not reach the torso and the torso's breathing does not stretch the head.
void AvatarPainter::paintAll(QPainter &p) const
{
    p.save();
    headTransform(p);
    if (m_look.hairStyle == HairStyle::longBob)
        hairLongBack(p);
    else if (m_look.hairStyle == HairStyle::hijab)
        hijabBack(p);
    p.restore();

    p.save();
    p.translate(200, 500);
    // Scales about (200, 500), the middle of the bottom edge, so breathing lifts the shoulders
    // while the base stays put. With breath 1 and lean 0, a point at y 262 goes to 500 - 238 *
    // 1.018, about 4.3 units higher.
    p.scale(1 + 0.01 * m_pose.breath + 0.015 * m_pose.lean,
            1 + 0.018 * m_pose.breath + 0.01 * m_pose.lean);
    p.translate(-200, 4 * m_pose.lean - 500);
    neck(p);
    body(p);
    if (m_look.hairStyle == HairStyle::hijab)
        hijabDrape(p);
    p.restore();

    p.save();
    headTransform(p);
    head(p);
    p.restore();

    gestureArms(p);
}

// Turns the head about (200, 262), at the base of the neck. The tilt is in radians and
// QPainter::rotate takes degrees, hence the conversion. The back hair and the head both go through
// here, which keeps them together as the head moves.
void AvatarPainter::headTransform(QPainter &p) const
{
    p.translate(200 + m_pose.headX, 262 + m_pose.headY + 3 * m_pose.nod + 5 * m_pose.lean);
    p.rotate(m_pose.tilt * 180 / std::numbers::pi);
    p.translate(-200, -262);
}

// Runs from y 214 down to 290, past the torso's top at 262, so the body painted next hides its
// lower end. The gradient is darkest at the top, where the head shades it.
void AvatarPainter::neck(QPainter &p) const
{
    QPainterPath path(QPointF(174, 214));
    path.lineTo(226, 214);
    path.cubicTo(226, 250, 230, 272, 238, 290);
    path.lineTo(162, 290);
    path.cubicTo(170, 272, 174, 250, 174, 214);
    const QColor skin = argb(m_look.skin);
    const QColor shadow = argb(m_look.skinShadow);
    p.fillPath(path,
               withStops(QLinearGradient(200, 214, 200, 290),
                         {{0, shade(shadow, -0.04)}, {0.45, shadow}, {1, mix(skin, shadow)}}));
}

// A shoulderWidth of 1 gives s = 128 and shoulders at x 72 and 328; the female factor brings s to
// 120.32. The outline goes down to 502, two units past the box, so its lower edge does not show at
// the bottom of the picture.
QPainterPath AvatarPainter::torsoPath() const
{
    const double s = m_look.shoulderWidth * 128 * (m_look.female ? 0.94 : 1);
    const double l = 200 - s;
    const double r = 200 + s;
    QPainterPath path(QPointF(166, 262));
    path.cubicTo(130, 280, l + 10, 282, l, 306);
    path.cubicTo(l - 14, 324, l - 10, 420, l - 8, 502);
    path.lineTo(r + 8, 502);
    path.cubicTo(r + 10, 420, r + 14, 324, r, 306);
    path.cubicTo(r - 10, 282, 270, 280, 234, 262);
    path.closeSubpath();
    return path;
}

// Lays the base colour, creases and neck shadow first and the outfit's details over them.
void AvatarPainter::body(QPainter &p) const
{
    const QColor c = argb(m_look.outfitColor);
    const QPainterPath torso = torsoPath();
    const QRectF box = torso.boundingRect();
    p.fillPath(torso,
               withStops(QLinearGradient(box.left(), 0, box.right(), 0), {{0, shade(c, -0.1)},
                                                                          {0.22, c},
                                                                          {0.5, shade(c, 0.03)},
                                                                          {0.78, c},
                                                                          {1, shade(c, -0.12)}}));
    // Must stay the same formula as in torsoPath, or the creases drift away from the sides of the
    // torso. With s = 128 the left crease starts at x 102 and the right one at 298.
    const double s = m_look.shoulderWidth * 128 * (m_look.female ? 0.94 : 1);
    const QPen crease = strokePen(alpha(shade(c, -0.16), 0.55), 2.2, Qt::RoundCap);
    for (const int v : {-1, 1}) {
        p.strokePath(quadPath({200 + v * (s - 30), 330}, {200 + v * (s - 40), 410},
                              {200 + v * (s - 34), 500}),
                     crease);
    }
    p.fillPath(ovalPath(centred({200, 286}, 96, 30)),
               withStops(QRadialGradient(200, 282, 52),
                         {{0, QColor(0, 0, 0, 46)}, {1, QColor(0, 0, 0, 0)}}));
    // Both blazer outfits are drawn alike here; the drape that goes over the blazer depends on the
    // hair style and is added by paintAll.
    switch (m_look.outfit) {
    case Outfit::blazer:
    case Outfit::blazerUnderHijab:
        blazer(p);
        break;
    case Outfit::shirtLanyard:
        shirtLanyard(p);
        break;
    case Outfit::batik:
        batik(p, torso);
        break;
    case Outfit::polo:
        polo(p);
        break;
    }
}

void AvatarPainter::polo(QPainter &p) const
{
    const QColor c = argb(m_look.outfitColor);
    const QColor a = argb(m_look.outfitAccent);
    for (const int v : {-1, 1}) {
        // The factors are written as doubles because the braces would refuse to narrow an int
        // variable to a QPointF coordinate.
        p.fillPath(polygonPath({{200 + 6.0 * v, 286},
                                {200 + 36.0 * v, 258},
                                {200 + 58.0 * v, 290},
                                {200 + 30.0 * v, 300}}),
                   a);
    }
    p.fillPath(roundRectPath(centred({200, 318}, 16, 56), 3), shade(c, -0.08));
    p.fillPath(ovalPath(centred({200, 304}, 6, 6)), a);
    p.fillPath(ovalPath(centred({200, 326}, 6, 6)), a);
    p.fillPath(roundRectPath(centred({264, 338}, 26, 10), 3), alpha(a, 0.85));
}

// Lays a slanted lattice of 16 by 9 motifs, each row 30 units further right than the one above,
// and lets the clip cut it to the torso. The range of i is wide enough for that slant: the top row
// starts its hooks from x -304 to 356 and the bottom row from -64 to 596. Collecting the hooks in
// one path and the dots in another needs just two draw calls.
void AvatarPainter::batik(QPainter &p, const QPainterPath &torso) const
{
    const QColor c = argb(m_look.outfitColor);
    const QColor a = argb(m_look.outfitAccent);
    p.save();
    p.setClipPath(torso);
    QPainterPath hooks;
    QPainterPath dots;
    for (int i = -6; i <= 9; ++i) {
        for (int j = 0; j <= 8; ++j) {
            const double x0 = 44.0 * i + 30.0 * j - 40;
            const double y0 = 250 + 30.0 * j;
            hooks.moveTo(x0, y0);
            hooks.cubicTo(x0 + 16, y0 - 6, x0 + 6, y0 + 18, x0 + 24, y0 + 22);
            dots.addEllipse(QPointF(x0 + 22, y0 + 4), 2.6, 2.6);
        }
    }
    p.strokePath(hooks, strokePen(alpha(a, 0.55), 3, Qt::RoundCap));
    p.fillPath(dots, alpha(shade(a, 0.15), 0.65));
    // Drops the torso clip before the collar and the front seam are painted.
    p.restore();
    const QColor collar = shade(argb(m_look.outfitInner), -0.02);
    for (const int v : {-1, 1}) {
        p.fillPath(
            polygonPath({{200 + 3.0 * v, 298}, {200 + 36.0 * v, 258}, {200 + 50.0 * v, 282}}),
            collar);
    }
    p.fillRect(QRectF(199, 298, 2, 202), shade(c, -0.14));
}

void AvatarPainter::shirtLanyard(QPainter &p) const
{
    const QColor c = argb(m_look.outfitColor);
    const QColor a = argb(m_look.outfitAccent);
    for (const int v : {-1, 1}) {
        const QPainterPath collar =
            polygonPath({{200 + 4.0 * v, 300}, {200 + 38.0 * v, 258}, {200 + 52.0 * v, 288}});
        p.fillPath(collar, shade(c, 0.08));
        p.strokePath(collar, strokePen(shade(c, -0.15), 1.3));
    }
    p.strokePath(linePath({200, 300}, {200, 500}), strokePen(shade(c, -0.12), 1.6));
    // Gives buttons at y 330, 376, 422 and 468. The card spans 366 to 430 and is painted later, so
    // it covers the middle two.
    for (double y = 330; y < 500; y += 46)
        p.fillPath(ovalPath(centred({205, y}, 6, 6)), shade(c, 0.25));
    const QPen cord = strokePen(a, 5, Qt::RoundCap);
    // Both cords end at y 368, two units below the card's top edge, so the card hides their ends.
    p.strokePath(quadPath({166, 266}, {166, 330}, {190, 368}), cord);
    p.strokePath(quadPath({234, 266}, {234, 330}, {210, 368}), cord);
    const QRectF card = centred({200, 398}, 50, 64);
    const double top = card.top();
    p.fillPath(roundRectPath(card, 6), Qt::white);
    // Rounds the upper corners by 6 to follow the card's own radius and leaves the lower edge
    // straight; a plain rectangle would stick out at the card's corners.
    QPainterPath strip;
    strip.moveTo(card.left(), top + 15);
    strip.lineTo(card.left(), top + 6);
    strip.quadTo(card.left(), top, card.left() + 6, top);
    strip.lineTo(card.right() - 6, top);
    strip.quadTo(card.right(), top, card.right(), top + 6);
    strip.lineTo(card.right(), top + 15);
    strip.closeSubpath();
    p.fillPath(strip, a);
    p.fillPath(ovalPath(centred({200, top + 30}, 16, 16)), argb(0xFFDDE3EA));
    p.fillRect(QRectF(184, top + 43, 32, 3), argb(0xFFC9D1DB));
    p.fillRect(QRectF(189, top + 50, 22, 3), argb(0xFFC9D1DB));
}

void AvatarPainter::blazer(QPainter &p) const
{
    const QColor c = argb(m_look.outfitColor);
    const QColor a = argb(m_look.outfitAccent);
    const QColor inner = argb(m_look.outfitInner);
    p.fillPath(
        polygonPath({{164, 264}, {200, 360}, {236, 264}}),
        withStops(QLinearGradient(200, 264, 200, 360), {{0, shade(inner, -0.06)}, {1, inner}}));
    // The inner edge of each lapel runs close along the side of the V painted above, so the lapels
    // have to come after it to cover its edge.
    for (const int v : {-1, 1}) {
        const QPainterPath lapel = polygonPath({{200 + 36.0 * v, 262},
                                                {200 + 62.0 * v, 296},
                                                {200 + 44.0 * v, 318},
                                                {200 + 58.0 * v, 334},
                                                {200 + 4.0 * v, 410},
                                                {200 + 2.0 * v, 360}});
        p.fillPath(lapel, shade(c, -0.07));
        p.strokePath(lapel, strokePen(alpha(shade(c, -0.18), 0.6), 1.4));
    }
    p.fillPath(ovalPath(centred({200, 420}, 9, 9)), a);
    p.fillPath(ovalPath(centred({130, 340}, 11, 11)), a);
    p.fillPath(ovalPath(centred({130, 340}, 4.4, 4.4)), shade(a, 0.25));
}

// The smaller ratio wins, so the whole box fits: 800 x 500 gives min(2, 1) = 1.
double avatarScale(QSizeF size)
{
    return std::min(size.width() / 400, size.height() / 500);
}

AvatarChange avatarPictureChange(const AvatarPose &a, const AvatarPose &b, double scale)
{
    if (a.gesture != b.gesture || (a.gestureWeight > 0 && a.gestureTime != b.gestureTime))
        return AvatarChange::quick;
    // Roughly how far, in units of the design box, the part a channel moves travels for one
    // unit of the channel (the arm of a gesture, the head's edge for a tilt, a lid, a lip).
    struct Reach
    {
        double AvatarPose::*channel;
        double units;
        bool slow;
    };
    // A new pose channel needs a row here, or its changes alone will not lead to a repaint.
    static constexpr Reach kReaches[] = {
        {&AvatarPose::gestureWeight, 120, false},
        {&AvatarPose::hop, 1, false},
        {&AvatarPose::eyeOpen, 12, false},
        {&AvatarPose::mouthOpen, 20, false},
        {&AvatarPose::mouthWide, 20, false},
        {&AvatarPose::mouthRound, 20, false},
        {&AvatarPose::smile, 12, false},
        {&AvatarPose::cheek, 6, false},
        {&AvatarPose::browRaise, 8, false},
        {&AvatarPose::browWorry, 8, false},
        {&AvatarPose::browThink, 8, false},
        {&AvatarPose::headX, 1, true},
        {&AvatarPose::headY, 1, true},
        {&AvatarPose::tilt, 100, true},
        {&AvatarPose::turn, 40, true},
        {&AvatarPose::nod, 10, true},
        {&AvatarPose::breath, 6, true},
        {&AvatarPose::lean, 8, true},
        {&AvatarPose::gazeX, 6, true},
        {&AvatarPose::gazeY, 6, true},
    };
    constexpr double kVisible = 1.0 / 3;
    AvatarChange change = AvatarChange::none;
    for (const Reach &r : kReaches) {
        if (std::abs(a.*r.channel - b.*r.channel) * r.units * scale < kVisible)
            continue;
        if (!r.slow)
            return AvatarChange::quick;
        // Goes on looking, since a later row may still make the change quick.
        change = AvatarChange::slow;
    }
    return change;
}

AvatarView::AvatarView(QQuickItem *parent) : ui::PooledPaintItem(parent)
{
    setPresentsOnTick(true);
}

// The old connection is cut before the new one is made, otherwise both controllers would drive
// this view. Clearing m_haveShown lets the new controller's first update through without a
// comparison with the old figure's pose. A null controller is allowed: frame() then returns an
// empty frame.
void AvatarView::setController(AvatarController *controller)
{
    if (m_controller == controller)
        return;
    disconnect(m_updates);
    m_controller = controller;
    m_haveShown = false;
    if (controller) {
        m_updates = connect(controller, &AvatarController::updated, this, &AvatarView::poseUpdated);
    }
    requestFrame();
    Q_EMIT controllerChanged();
}

// Filters the updates in steps: hidden or without a controller, no visible change, slow change
// under reduced motion, and finally a slot already used. An update that passes them all is
// recorded as shown and requests a frame.
void AvatarView::poseUpdated()
{
    if (!m_controller || !isVisible())
        return;
    // The frame finished since the last tick goes on screen with this tick's other changes.
    presentReady();
    const AvatarPose &pose = m_controller->pose();
    // Numbers the fifteenths of a second on the controller's clock: times 2.00 and 2.05 both fall
    // in slot 30, and 2.07 in slot 31. Counting from the clock instead of from the last paint is
    // what makes separate figures change slot together.
    const double slot = std::floor(m_controller->frameTime() * kSlowFramesPerSecond);
    if (m_haveShown) {
        const AvatarChange change = avatarPictureChange(pose, m_shown, avatarScale(size()));
        if (change == AvatarChange::none)
            return;
        if (change == AvatarChange::slow && m_controller->reduceMotion())
            return;
        // With reduced motion a blink or a change of expression needs no more than the back
        // office's rate either; only a speaking mouth keeps every frame.
        const bool held = m_controller->background() ||
                          (m_controller->reduceMotion() && !m_controller->speaking());
        if ((change == AvatarChange::slow || held) && slot == m_shownSlot)
            return;
    }
    // Recorded only when a frame is requested, so moves too small to see add up instead of being
    // lost. If breath grows by 0.02 a tick at scale 1, the differences count 0.12, 0.24 and 0.36,
    // and the third tick passes the threshold.
    m_shown = pose;
    m_shownSlot = slot;
    m_haveShown = true;
    requestFrame();
}

ui::PooledPaintItem::Frame AvatarView::frame() const
{
    if (!m_controller)
        return {};
    // The captures are copies because the closure may run on another thread while the controller
    // moves on. AvatarPainter holds mere references, so it is built inside the closure, where the
    // copies outlive it.
    return [look = m_controller->look(), pose = m_controller->pose()](QPainter &p, QSizeF size) {
        AvatarPainter(look, pose).paint(p, size);
    };
}

} // namespace velto::assistant
