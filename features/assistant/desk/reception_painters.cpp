/*
 * Paints the reception room as separate vector layers and shows them in the Qt Quick scene graph
 * as ready-made pictures. The layer painters measure positions in shares of the given width and
 * height, and two free functions paint a group of layers straight onto a painter, each shifted by
 * its depth. The view instead has a pool task build the pictures, takes them over on the
 * application's thread by a queued call and turns them into textures in updatePaintNode. A
 * parallax change repeats just the placing in that last step, while a new size, pixel ratio, theme
 * or accent starts a build. Three flags tie these steps together, so that one view has at most one
 * build under way.
 */
#include "features/assistant/desk/reception_painters.h"

#include "features/assistant/avatar/avatar_paint_kit.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGTexture>
#include <QTextLayout>
#include <QThreadPool>

#include <cmath>
#include <numbers>

namespace velto::assistant {

using namespace paintkit;

namespace {

// A pair of theme values: light, dark.
QColor themed(bool dark, QRgb light, QRgb darkValue)
{
    return argb(dark ? darkValue : light);
}

// Both callers' outer colours are fully transparent, so the disc fades out at its rim and leaves
// no edge. The radius is doubled because centred() takes the full width and height.
void radialGlow(QPainter &p, QPointF centre, double radius, const QColor &from, const QColor &to)
{
    p.fillPath(ovalPath(centred(centre, 2 * radius, 2 * radius)),
               withStops(QRadialGradient(centre, radius), {{0, from}, {1, to}}));
}

// The pane shared by the back office and its reflections, which belong to different layers: both
// must take it from here, or frame and mullions would not line up. At 1000 by 600 it spans x 30 to
// 970 and y 42 to 240.
QRectF glassRect(double W, double H)
{
    return {0.03 * W, 0.07 * H, 0.94 * W, 0.33 * H};
}

void lobbyBackOffice(QPainter &p, double W, double H, bool dark)
{
    const QRectF g = glassRect(W, H);
    const QPainterPath glass = roundRectPath(g, 18);
    p.fillPath(glass, withStops(QLinearGradient(0, g.top(), 0, g.bottom()),
                                {{0, themed(dark, 0xFFE4EBF0, 0xFF1D2834)},
                                 {0.6, themed(dark, 0xFFD5DEE5, 0xFF17212B)},
                                 {1, themed(dark, 0xFFC9D2D9, 0xFF111921)}}));
    p.save();
    p.setClipPath(glass, Qt::IntersectClip);
    static constexpr QRgb kBoxes[] = {0xFFC99A5F, 0xFFB98A52, 0xFFD7B07A};
    for (int i = 0; i < 2; ++i) {
        // Two shelves 30 pixels apart, each a board 3 thick with boxes 20 tall standing on it.
        // With the pane's top at 42, the first board lies at 82 to 85 and its boxes reach from 62
        // to 82.
        const double t = g.top() + 18 + 30 * i;
        p.fillRect(QRectF(QPointF(g.left(), t + 22), QPointF(g.right(), t + 25)),
                   alpha(argb(0xFF8F6535), dark ? 0.4 : 0.55));
        for (double u = g.left() + 10; u < g.right() - 20; u += 17) {
            // The colour follows from the box's place and shelf, so every build gives the same
            // row, and the lower shelf is shifted by one colour. At u = 40 the floor is 2: index 2
            // on the first shelf, (2 + 1) % 3 = 0 on the second. The added 3 and second modulo
            // keep the index within the table even for a negative u.
            const int idx = ((static_cast<int>(std::floor(u / 17)) + i) % 3 + 3) % 3;
            p.fillPath(roundRectPath(QRectF(QPointF(u, t + 2), QPointF(u + 14, t + 22)), 2),
                       alpha(argb(kBoxes[idx]), dark ? 0.38 : 0.8));
        }
    }
    const QColor light = dark ? alpha(argb(0xFFFFD9A0), 0.16) : alpha(Qt::white, 0.55);
    for (const double fx : {0.25, 0.5, 0.75})
        radialGlow(p, {fx * W, g.top() + 4}, 60, light, alpha(light, 0));
    // The same four shares of the width as kSlots in receptionRectFor, whose small figures end at
    // 0.385 of the height, the middle line of these desks. Change both lists together, or the
    // figures no longer stand at their desks.
    for (const double s : {0.14, 0.38, 0.62, 0.86}) {
        const double x = s * W;
        // The glow goes down before the small panel, which then covers its middle and leaves a
        // halo around it.
        if (dark) {
            radialGlow(p, {x + 0.055 * H, 0.348 * H}, 0.06 * H, alpha(argb(0xFF7FB2F0), 0.28),
                       alpha(argb(0xFF7FB2F0), 0));
        }
        p.fillPath(roundRectPath(centred({x + 0.055 * H, 0.348 * H}, 0.05 * H, 0.035 * H), 3),
                   themed(dark, 0xFF1C344F, 0xFF3E6A9C));
        const QRectF desk = centred({x, 0.385 * H}, 0.19 * H, 0.05 * H);
        p.fillPath(roundRectPath(desk, 5),
                   withStops(QLinearGradient(0, desk.top(), 0, desk.bottom()),
                             {{0, themed(dark, 0xFFF6EFE4, 0xFF5A4936)},
                              {1, themed(dark, 0xFFD9C7AC, 0xFF3A2E22)}}));
    }
    p.restore();
    // Stroked after the restore: under the clip, the outer half of the 5-pixel line would be cut
    // away.
    p.strokePath(glass, strokePen(alpha(argb(0xFF242424), 0.85), 5));
}

// `base` is the foot on the counter; the head hangs 20 to the right of it and 44 above. The light
// is painted first, so that foot, arm and shade lie over it.
void deskLamp(QPainter &p, QPointF base, double width)
{
    const double bx = base.x();
    const double by = base.y();
    const QPointF hd(bx + 20, by - 44);
    radialGlow(p, hd, 120, alpha(argb(0xFFFFC978), 0.16), alpha(argb(0xFFFFC978), 0));
    // The one measure of the lamp that follows the scene: half the width, up to 220. A width of
    // 300 gives 150, and from 440 on the pool stays at 220.
    const double poolWidth = std::min(0.5 * width, 220.0);
    const QPointF pool(bx + 30, by + 10);
    p.fillPath(ovalPath(centred(pool, poolWidth, 36)),
               withStops(QRadialGradient(pool, poolWidth / 2),
                         {{0, alpha(argb(0xFFFFD58F), 0.42)}, {1, alpha(argb(0xFFFFD58F), 0)}}));
    p.fillPath(ovalPath(centred(base, 26, 7)), argb(0xFF8F6535));
    const QPen armPen = strokePen(argb(0xFFB98A52), 2.6, Qt::RoundCap);
    const QPointF elbow(bx - 6, by - 26);
    p.strokePath(linePath({bx, by - 2}, elbow), armPen);
    // The arm ends a little inside the shade, which is painted later and hides the joint.
    p.strokePath(linePath(elbow, hd - QPointF(6, 6)), armPen);
    p.save();
    // The shade is drawn around its own origin, so that it tilts about the lamp's head.
    // QPainter::rotate takes degrees, hence the conversion: 0.35 radians are about 20 degrees,
    // clockwise on screen.
    p.translate(hd);
    p.rotate(0.35 * 180 / std::numbers::pi);
    p.fillPath(
        polygonPath({{-8, -10}, {8, -10}, {15, 6}, {-15, 6}}),
        withStops(QLinearGradient(0, -10, 0, 6), {{0, argb(0xFF1F4A3A)}, {1, argb(0xFF14352A)}}));
    p.fillPath(ovalPath(centred({0, 6}, 30, 5)), argb(0xFFFFE2A8));
    p.restore();
}

// `D` is the desk's reference height from receptionDesk. The sign keeps its size in pixels
// whatever the scene's size, and is painted after the front's lines, which pass behind it.
void deskSign(QPainter &p, double cx, double D)
{
    const QRectF sign = centred({cx, D + 46}, 120, 30);
    const QPainterPath path = roundRectPath(sign, 8);
    p.fillPath(path,
               withStops(QLinearGradient(sign.topLeft(), sign.bottomRight()),
                         {{0, argb(0xFFF1D7A8)}, {0.6, argb(0xFFC99A5F)}, {1, argb(0xFFE7C58F)}}));
    p.strokePath(path, strokePen(argb(0xFF8F6535), 1.2));
    QFont big;
    big.setPixelSize(15);
    big.setWeight(QFont::Black);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QFont small;
    small.setPixelSize(7);
    small.setWeight(QFont::Bold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2.4);
    const QFontMetricsF bigMetrics(big);
    const QFontMetricsF smallMetrics(small);
    const QString word = QStringLiteral("VELTO");
    const QString sub = QStringLiteral("RESEPSIONIS");
    // The two lines of text are centred as one block by their measured heights, so another font
    // still sits in the middle. Heights of 18 and 9 give a block of 27 that starts 13.5 above the
    // sign's centre.
    const double blockHeight = bigMetrics.height() + smallMetrics.height();
    const double top = sign.center().y() - blockHeight / 2;
    // The spacing also follows the last letter, which would set each word half a space left of
    // the sign's middle.
    p.setFont(big);
    p.setPen(argb(0xFF0B1724));
    // The added 2, and the 1.2 for the lower word, are half of the letter spacings 4 and 2.4. A
    // change of spacing needs the matching change here.
    p.drawText(QRectF(cx - 62 + 2, top, 124, bigMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               word);
    p.setFont(small);
    p.setPen(argb(0xFF5B4426));
    p.drawText(QRectF(cx - 62 + 1.2, top + bigMetrics.height(), 124, smallMetrics.height()),
               Qt::AlignHCenter | Qt::AlignTop, sub);
}

void deskPlantAndBell(QPainter &p, double W, double D, bool dark)
{
    const QPointF plant(0.9 * W, D - 2);
    for (int j = 0; j <= 5; ++j) {
        // Six leaves fan out evenly around straight up, which is minus a quarter turn's half
        // circle: -pi / 2, as y grows downwards. The factor j - 2.5 runs from -2.5 to 2.5, so the
        // outermost leaves lean 0.95 radians, about 54 degrees, to either side.
        const double a = (j - 2.5) * 0.38 - std::numbers::pi / 2;
        const QPointF tip(plant.x() + 30 * std::cos(a), plant.y() + 34 * std::sin(a));
        const QPointF mid = (plant + tip) / 2;
        // Each leaf is two curves, out to the tip and back, whose control points lie 8 pixels
        // right and left of the middle. It starts at D - 10, just where the pot's upper edge is:
        // the pot is 20 high around D.
        QPainterPath leaf(QPointF(plant.x(), plant.y() - 8));
        leaf.quadTo(mid + QPointF(8, 0), tip);
        leaf.quadTo(mid - QPointF(8, 0), QPointF(plant.x(), plant.y() - 8));
        leaf.closeSubpath();
        p.fillPath(leaf, argb(j % 2 == 0 ? 0xFF2F6B4F : 0xFF3F8A63));
    }
    p.fillPath(roundRectPath(centred({0.9 * W, D}, 26, 20), 5),
               themed(dark, 0xFFF4ECDF, 0xFFCDBBA0));
    const QPointF bell(0.1 * W, D - 4);
    QPainterPath dome;
    dome.moveTo(bell);
    // Qt counts these angles counter-clockwise from three o'clock, so a start at 180 with a sweep
    // of -180 goes from the left over the top to the right. A positive sweep would turn the dome
    // upside down.
    dome.arcTo(centred(bell, 26, 24), 180, -180);
    dome.closeSubpath();
    p.fillPath(dome, withStops(QLinearGradient(bell.x() - 13, bell.y(), bell.x() + 13, bell.y()),
                               {{0, argb(0xFFE7C58F)}, {1, argb(0xFFB98A52)}}));
    p.fillRect(centred({0.1 * W, D - 2}, 32, 4), argb(0xFF8F6535));
}

// The back office's glass seen from the lobby: its reflections and mullions.
void glassReflections(QPainter &p, double W, double H, bool dark)
{
    const QRectF g = glassRect(W, H);
    // This clip is still set on return; the save and restore around the switch in
    // paintReceptionLayer take it off again.
    p.setClipPath(roundRectPath(g, 18), Qt::IntersectClip);
    for (const double fr : {0.08, 0.46, 0.8}) {
        const double x = g.left() + fr * g.width();
        p.fillPath(
            polygonPath(
                {{x, g.top()}, {x + 40, g.top()}, {x - 30, g.bottom()}, {x - 70, g.bottom()}}),
            alpha(Qt::white, dark ? 0.05 : 0.16));
    }
    for (const double fm : {0.26, 0.5, 0.74}) {
        const double x = g.left() + fm * g.width();
        p.fillRect(QRectF(QPointF(x - 1.5, g.top()), QPointF(x + 1.5, g.bottom())),
                   alpha(argb(0xFF242424), 0.5));
    }
}

// The reception desk itself, with its sign, plant, bell and (in the dark) lamp.
void receptionDesk(QPainter &p, double W, double H, const QColor &accent, bool dark)
{
    // The counter's height, which receptionRectFor repeats as 0.73 of the height to place the
    // figures behind the desk. If one changes, the other must follow, or the counter cuts the
    // figures at another place.
    const double D = 0.73 * H;
    const double cx = W / 2;
    // The rear edge bends up towards the middle. A quadratic curve passes halfway between its
    // ends' level and its control point there, so with D + 10 and D - 14 it crosses the centre at
    // D - 2.
    QPainterPath top(QPointF(-20, D + 10));
    top.quadTo(cx, D - 14, W + 20, D + 10);
    top.lineTo(W + 20, D + 34);
    top.quadTo(cx, D + 8, -20, D + 34);
    top.closeSubpath();
    p.fillPath(top, withStops(QLinearGradient(0, D - 14, 0, D + 34),
                              {{0, themed(dark, 0xFFE2BE8A, 0xFFB08654)},
                               {0.55, themed(dark, 0xFFC99A5F, 0xFF8C673A)},
                               {1, themed(dark, 0xFFA9783F, 0xFF66492A)}}));
    QPainterPath front(QPointF(-20, D + 34));
    // The same curve as the lower edge of the top, so the two shapes meet without a gap. The
    // control points of both must change together.
    front.quadTo(cx, D + 8, W + 20, D + 34);
    front.lineTo(W + 20, H + 2);
    front.lineTo(-20, H + 2);
    front.closeSubpath();
    p.fillPath(front,
               withStops(QLinearGradient(0, D, 0, H),
                         {{0, argb(0xFF1C344F)}, {0.4, argb(0xFF242424)}, {1, argb(0xFF141414)}}));
    for (const double k : {26.0, 44.0}) {
        p.strokePath(quadPath({-20, D + 34 + k}, {cx, D + 8 + k}, {W + 20, D + 34 + k}),
                     strokePen(alpha(argb(0xFFC99A5F), 0.55), 1.6));
    }
    // Lies 2 pixels below the seam between top and front and follows its curve. This is the one
    // place where a layer uses the accent.
    p.strokePath(quadPath({-20, D + 36}, {cx, D + 10}, {W + 20, D + 36}),
                 strokePen(alpha(accent, 0.9), 3));
    deskSign(p, cx, D);
    deskPlantAndBell(p, W, D, dark);
    if (dark)
        deskLamp(p, {0.2 * W, D - 6}, W);
}

} // namespace

// The painter comes back as it was given: the layers leave their own pens, fonts and clips behind,
// and the restore at the end drops them. Nothing here knows of the parallax; the caller moves the
// layer.
void paintReceptionLayer(QPainter &p, ReceptionLayer layer, QSizeF size, const QColor &accent,
                         bool dark)
{
    const double W = size.width();
    const double H = size.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (layer) {
    case ReceptionLayer::Wall:
        p.fillRect(QRectF(0, 0, W, H), withStops(QLinearGradient(0, 0, 0, H),
                                                 {{0, themed(dark, 0xFFF4ECDF, 0xFF2B221A)},
                                                  {0.6, themed(dark, 0xFFE9DCC8, 0xFF241C15)},
                                                  {1, themed(dark, 0xFFDCCBB2, 0xFF1B150F)}}));
        break;
    case ReceptionLayer::Slats: {
        const QColor slat = dark ? alpha(argb(0xFF5C4733), 0.4) : alpha(argb(0xFFCDB592), 0.35);
        // The row begins before the left edge and ends past the right one, so the sway uncovers no
        // bare wall: at depth 0.2 a parallax of 24 moves the slats by 4.8 pixels.
        for (double x = -20; x < W + 40; x += 22)
            p.fillRect(QRectF(QPointF(x, 0.42 * H), QPointF(x + 9, 0.72 * H)), slat);
        break;
    }
    case ReceptionLayer::BackOffice:
        lobbyBackOffice(p, W, H, dark);
        break;
    case ReceptionLayer::Lamps:
        for (const double fx : {0.18, 0.82}) {
            const double x = fx * W;
            const double L = 0.47 * H;
            // The cord begins at 0.40 of the height, the lower edge of the glass, and ends at the
            // shade's top.
            p.strokePath(linePath({x, 0.40 * H}, {x, L - 10}), strokePen(argb(0xFF1C344F), 1.5));
            radialGlow(p, {x, L}, dark ? 96 : 70, alpha(argb(0xFFFFD08A), dark ? 0.32 : 0.55),
                       alpha(argb(0xFFFFE2B0), 0));
            p.fillPath(
                polygonPath({{x - 9, L - 10}, {x + 9, L - 10}, {x + 17, L + 10}, {x - 17, L + 10}}),
                argb(0xFFC99A5F));
        }
        break;
    case ReceptionLayer::Floor:
        p.fillRect(QRectF(QPointF(0, 0.72 * H), QPointF(W, H)),
                   themed(dark, 0xFFCDB898, 0xFF2E241B));
        break;
    case ReceptionLayer::Glass:
        glassReflections(p, W, H, dark);
        break;
    case ReceptionLayer::Desk:
        receptionDesk(p, W, H, accent, dark);
        break;
    }
    p.restore();
}

double receptionLayerDepth(ReceptionLayer layer)
{
    switch (layer) {
    case ReceptionLayer::Wall:
    case ReceptionLayer::Floor:
        return 0;
    case ReceptionLayer::Slats:
        return 0.2;
    case ReceptionLayer::BackOffice:
    case ReceptionLayer::Glass:
        // Both are drawn around the same pane but belong to different views, so they need one
        // depth: with two, the mullions would slide against the frame.
        return 0.5;
    case ReceptionLayer::Lamps:
        return 0.35;
    case ReceptionLayer::Desk:
        return 1;
    }
    // Reached only by a value outside the enumerators. As the switch has no default, a compiler
    // that checks enum switches can point out a new layer without a depth.
    return 0;
}

namespace {

// Paints in the order of the list, so later layers cover earlier ones. The save and restore around
// each layer keep the shifts from adding up: a parallax of 10 moves the slats by 2, the back
// office by 5 and the desk by 10.
void paintLayers(QPainter &p, std::initializer_list<ReceptionLayer> layers, QSizeF size,
                 double parallax, const QColor &accent, bool dark)
{
    for (const ReceptionLayer layer : layers) {
        p.save();
        p.translate(receptionLayerDepth(layer) * parallax, 0);
        paintReceptionLayer(p, layer, size, accent, dark);
        p.restore();
    }
}

} // namespace

void paintLobby(QPainter &p, QSizeF size, double parallax, bool dark)
{
    // None of the lobby's layers reads the accent, so an invalid colour will do.
    paintLayers(p, kLobbyLayers, size, parallax, {}, dark);
}

void paintReceptionDesk(QPainter &p, QSizeF size, double parallax, const QColor &accent, bool dark)
{
    paintLayers(p, kDeskLayers, size, parallax, accent, dark);
}

// m_for is an initializer_list, which refers to its elements without owning them. The lists passed
// by LobbyView and DeskView are namespace constants that live as long as the program; a braced
// list written at the call would be gone once the constructor returns.
ReceptionLayersView::ReceptionLayersView(std::initializer_list<ReceptionLayer> layers,
                                         QQuickItem *parent)
    : QQuickItem(parent), m_for(layers)
{
    // Without this flag Qt Quick does not call updatePaintNode.
    setFlag(ItemHasContents);
}

void ReceptionLayersView::setParallax(double parallax)
{
    if (m_parallax == parallax)
        return;
    m_parallax = parallax;
    // An update is enough here: the next updatePaintNode places the pictures anew and makes no
    // texture.
    update();
    Q_EMIT changed();
}

void ReceptionLayersView::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    // The theme's colours are part of the pictures, so they must be painted again. Until that is
    // done the view goes on showing the old ones.
    rebuild();
    Q_EMIT changed();
}

void ReceptionLayersView::setAccentInput(const QColor &accent)
{
    if (m_accent == accent)
        return;
    m_accent = accent;
    rebuild();
    Q_EMIT changed();
}

// Starts a build with the present values, or, while one is running, just notes that its result
// will be out of date. However many changes come during a build, they cost one more build after
// it. Without a size or a window it does nothing; geometryChange and itemChange call it again when
// these arrive.
void ReceptionLayersView::rebuild()
{
    if (m_building) {
        m_stale = true;
        return;
    }
    m_stale = false;
    const QSizeF logical = size();
    if (logical.isEmpty() || !window())
        return;
    m_building = true;
    const double dpr = window()->effectiveDevicePixelRatio();
    // Painted on Qt's global pool: a fill painted inside one of its tasks is not split over the
    // pool again, and the window's thread never waits for the layers.
    QThreadPool::globalInstance()->start([self = QPointer<ReceptionLayersView>(this),
                                          layers = m_for, logical, dpr, accent = m_accent,
                                          dark = m_dark]() mutable {
        // Runs in a pool thread, so it works on the captured values alone and touches no member.
        // `self` is merely carried along: the view may be destroyed meanwhile, and whether it
        // still exists is tested on the thread it lives on.
        auto built = ReceptionBackdrop::build(layers, logical, dpr, accent, dark);
        // The application object is the receiver because it does not depend on the view, which may
        // be gone by now. The result is then dropped at the test of `self`.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = std::move(self), built = std::move(built), dpr]() mutable {
                if (!self)
                    return;
                self->m_building = false;
                self->m_layers = std::move(built);
                self->m_dpr = dpr;
                self->m_newLayers = true;
                ++self->m_builds;
                self->update();
                // m_building is already false here; otherwise this call would only set m_stale
                // again and no build would follow. The pictures just taken over are shown until
                // the next ones are ready.
                if (self->m_stale)
                    self->rebuild();
            },
            Qt::QueuedConnection);
    });
}

// With a threaded renderer Qt calls this on the render thread while the window's thread is
// blocked, which is why the members need no lock. The first part runs only after a build and gives
// the nodes their textures; the second runs each time and moves them. Before the first build the
// root simply has no children.
QSGNode *ReceptionLayersView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The layers hang under a transform node, not a plain one: the software renderer places a
    // node added later by the state it recorded for the node's parent, and it records none for a
    // plain node, so layers painted anew (the page grew when an answer came, the desk's accent
    // changed) were placed as if the view stood at the window's corner and were not clipped:
    // the room jumped left over the sidebar until the page was left.
    QSGNode *root = old ? old : new QSGTransformNode;
    if (m_newLayers) {
        m_newLayers = false;
        // The layers keep their nodes and only change their pictures.
        auto *node = static_cast<QSGImageNode *>(root->firstChild());
        // Layers and child nodes are walked in step, so child n shows layer n. The placing loop
        // below relies on that order, and so does the stacking, as later siblings are drawn over
        // earlier ones.
        for (const ReceptionBackdrop::Layer &layer : m_layers) {
            QSGTexture *picture = window()->createTextureFromImage(layer.image);
            if (node) {
                // Not every Qt release lets an owning node drop its old picture on a new one:
                // the old one goes here, once.
                QSGTexture *before = node->texture();
                node->setOwnsTexture(false);
                node->setTexture(picture);
                node->setOwnsTexture(true);
                delete before;
                node = static_cast<QSGImageNode *>(node->nextSibling());
                continue;
            }
            // A node joins the tree with its picture: the renderer reads it as it is added.
            auto *added = window()->createImageNode();
            added->setOwnsTexture(true);
            // placeOf puts a picture on whole device pixels, so each texel meets one pixel and
            // smoothing would have nothing to add.
            added->setFiltering(QSGTexture::Nearest);
            added->setTexture(picture);
            // The root deletes its layer nodes with itself, and each node deletes the texture it
            // owns.
            added->setFlag(QSGNode::OwnedByParent);
            root->appendChildNode(added);
        }
        // Nodes left over when the new list is shorter than the old one. The next sibling is read
        // first, because the delete frees the node that leads to it.
        while (node) {
            auto *next = static_cast<QSGImageNode *>(node->nextSibling());
            root->removeChildNode(node);
            delete node;
            node = next;
        }
    }
    // Each layer is wider than the view, so that the sway can move it: only the part over the
    // view is shown, so the room never paints beside the scene, whatever clips it (a renderer
    // that drops a clip would otherwise draw the room over the page's neighbours).
    const QRectF bounds(QPointF(0, 0), size());
    auto *node = static_cast<QSGImageNode *>(root->firstChild());
    for (const ReceptionBackdrop::Layer &layer : m_layers) {
        if (!node)
            break;
        // The picture's size is in device pixels and is divided by the ratio it was built for,
        // which can differ from the window's present one until a new build arrives.
        const QRectF placed(ReceptionBackdrop::placeOf(layer, m_parallax, m_dpr),
                            QSizeF(layer.image.size()) / m_dpr);
        const QRectF shown = placed.intersected(bounds);
        node->setRect(shown);
        // The source rectangle is in the picture's own pixels, so the part cut off at the left and
        // top is scaled by the ratio. A picture standing at x = -24 with a ratio of 2 is shown
        // from 0 and read from pixel 48.
        node->setSourceRect(
            QRectF((shown.topLeft() - placed.topLeft()) * m_dpr, shown.size() * m_dpr));
        node = static_cast<QSGImageNode *>(node->nextSibling());
    }
    return root;
}

void ReceptionLayersView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move of the item keeps its layers, since they depend on the size and not on the
    // position.
    if (newGeometry.size() != oldGeometry.size()) {
        // The layers of the old size stay until the new ones are painted: shown within the new
        // bounds meanwhile.
        update();
        rebuild();
    }
}

void ReceptionLayersView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A view that got its size before it had a window was turned away by rebuild, so entering one
    // starts its first build. On leaving, the window is null and there is nothing to do.
    if (change == ItemSceneChange && value.window)
        rebuild();
    if (change == ItemDevicePixelRatioHasChanged)
        rebuild();
}

LobbyView::LobbyView(QQuickItem *parent) : ReceptionLayersView(kLobbyLayers, parent) {}

DeskView::DeskView(QQuickItem *parent) : ReceptionLayersView(kDeskLayers, parent) {}

} // namespace velto::assistant
