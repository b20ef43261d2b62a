/*
 * Paints a photo and its layers at a requested size. PhotoComposition::paint works in three
 * passes: the photo, then one transparent sheet holding the drawings and the preview, then texts,
 * emoji and stickers, which therefore lie above the drawings. Positions are fractions of the
 * picture and sizes follow its shorter side, so a small view and a large render match closely.
 * layerBox measures with the same font and padding that paintLayer draws with, so the two must
 * change together. paintLayerOf builds drawing layers from loosely typed values and limits them on
 * the way in.
 */
#include "features/studio/photo_paint.h"

#include "features/studio/photo_ops.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

// Text layers are sized against a photo whose shorter side is this many view pixels.
constexpr double kTextReference = 500.0;
// Font pixels of a text at scale 1 when the shorter side equals kTextReference.
constexpr double kTextBase = 30.0;

// Measuring and drawing both take their font from here, so a text fits the box computed for it. An
// empty family falls back to the application's default font.
QFont layerFontPaint(const EditorLayer &layer, double px)
{
    QFont font(layer.family.isEmpty() ? QFont().family() : layer.family);
    // Qt accepts only pixel sizes above 0, so a very small target still gets 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(layer.weight, 100, 900)));
    if (layer.kind == EditorLayer::Kind::Emoji) {
        // The colour font first: the ordinary face has black outlines of several emoji (hearts,
        // stars, the cup), which would win over the colour ones.
        font.setFamilies({u"Apple Color Emoji"_s, u"Noto Color Emoji"_s, u"Segoe UI Emoji"_s});
    }
    return font;
}

double unitPaint(const QSizeF &size)
{
    return std::min(size.width(), size.height()) / kTextReference;
}

// On a 1000 × 1500 target the unit is 1000 / 500 = 2, so scale 1 gives 30 * 1 * 2 = 60 pixels, and
// an emoji 120.
double textPixels(const EditorLayer &layer, const QSizeF &size)
{
    return kTextBase * layer.scale * unitPaint(size) *
           (layer.kind == EditorLayer::Kind::Emoji ? 2 : 1);
}

// Fractions outside 0 to 1 are not clamped and land outside the picture.
QPointF at(const QPointF &fraction, const QSizeF &size)
{
    return {fraction.x() * size.width(), fraction.y() * size.height()};
}

void paintArrowHead(QPainter &p, const QPointF &tip, const QPointF &from, double width,
                    const QColor &color)
{
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // Two equal points give no direction, and dividing by their distance would produce NaN
    // corners; an arrow of a single point therefore gets no head.
    if (len < 1e-6)
        return;
    const QPointF u(d.x() / len, d.y() / len);
    const QPointF n(-u.y(), u.x());
    // The head is 3.5 strokes long and 1.1 times as wide as long: a stroke of 4 gives 14 by 15.4.
    // A stroke of 1 would give 3.5, so the minimum of 8 keeps thin arrows readable.
    const double head = std::max(8.0, width * 3.5);
    const QPointF base = tip - u * head;
    QPolygonF triangle{tip, base + n * (head * 0.55), base - n * (head * 0.55)};
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(triangle);
    p.restore();
}

// Corners sit at multiples of 60 degrees starting at the right, so top and bottom are flat edges.
// The shape spans the full width but not the full height: in a box 100 high it reaches 43.3 above
// and below the centre.
QPolygonF hexagonIn(const QRectF &r)
{
    QPolygonF out;
    for (int k = 0; k < 6; ++k) {
        const double a = k * std::numbers::pi / 3;
        out << QPointF(r.center().x() + r.width() / 2 * std::cos(a),
                       r.center().y() + r.height() / 2 * std::sin(a));
    }
    return out;
}

// The region of the photo under r (in painted pixels), pixelated in blocks or blurred.
void paintEffect(QPainter &p, const QRectF &r, const QImage &base, const QSizeF &size, bool blur)
{
    if (base.isNull() || r.width() < 1 || r.height() < 1)
        return;
    const double sx = base.width() / size.width();
    const double sy = base.height() / size.height();
    // The region is converted to photo pixels, widened to whole ones and clipped to the photo, so
    // copy() never reads beyond the edge and adds blank pixels.
    const QRect source = QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy)
                             .toAlignedRect()
                             .intersected(base.rect());
    if (source.isEmpty())
        return;
    // Blocks of a fortieth of the photo's shorter side; a blur as wide as a thirtieth.
    const double block =
        std::max(2.0, std::min(base.width(), base.height()) / (blur ? 30.0 : 40.0));
    // A photo with a shorter side of 2000 has blocks of 50, so a 600 × 200 region shrinks to 12 ×
    // 4. Tiny regions keep at least one pixel per side.
    const QSize small(std::max(1, static_cast<int>(source.width() / block)),
                      std::max(1, static_cast<int>(source.height() / block)));
    const QImage reduced =
        base.copy(source).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The target comes from the widened source rather than from r, so the reduced pixels lie
    // exactly over the ones they replace.
    const QRectF target(source.x() / sx, source.y() / sy, source.width() / sx,
                        source.height() / sy);
    p.save();
    // Both effects enlarge the same kind of reduced picture: without smoothing its pixels become
    // hard squares, with smoothing they melt into a blur. The source is the photo alone, so at
    // full opacity the effect covers earlier drawings in its area.
    p.setRenderHint(QPainter::SmoothPixmapTransform, blur);
    p.drawImage(target, reduced, QRectF(reduced.rect()));
    p.restore();
}

// One drawing onto the drawings' own layer (so that the eraser clears drawings, never the photo).
void paintDrawing(QPainter &p, const EditorLayer &layer, const QSizeF &size, const QImage &base)
{
    if (layer.points.isEmpty())
        return;
    const double shorter = std::min(size.width(), size.height());
    // The stroke is a fraction of the shorter side: 0.012 on 1000 pixels is 12. It never falls
    // below 1, so thin strokes survive in small views.
    const double width = std::max(1.0, layer.strokeWidth * shorter);
    QColor color = QColor::fromRgba(layer.color);
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.save();
    p.setOpacity(std::clamp(layer.opacity, 0.0, 1.0));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Lines, arrows, boxes and effects use just the first and last point; points between them
    // matter only to freehand strokes, the eraser and polygons.
    const QPointF a = at(layer.points.front(), size);
    const QPointF b = at(layer.points.back(), size);
    // A drag may run up or to the left, which would give negative width or height without
    // normalizing.
    const QRectF box = QRectF(a, b).normalized();
    switch (layer.mode) {
    case PaintMode::Move:
        break;
    case PaintMode::Free:
    case PaintMode::Eraser: {
        // Clear makes pixels transparent whatever the pen colour, and full opacity makes it remove
        // them completely. It relies on p painting the separate sheet: straight on the picture it
        // would cut through the photo too.
        if (layer.mode == PaintMode::Eraser) {
            p.setOpacity(1.0);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
        }
        // A path without segments draws nothing, so a single tap becomes a dot as wide as the
        // stroke.
        if (layer.points.size() == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(a, width / 2, width / 2);
            break;
        }
        QPainterPath path(a);
        for (qsizetype i = 1; i < layer.points.size(); ++i)
            path.lineTo(at(layer.points[i], size));
        p.drawPath(path);
        break;
    }
    case PaintMode::Line:
    case PaintMode::Dashed:
    case PaintMode::DashDot:
        // Round caps would lengthen each dash by half a stroke at both ends and fill the gaps. The
        // painter holds its own copy of the pen, so the changed one must be set again.
        if (layer.mode != PaintMode::Line) {
            pen.setStyle(layer.mode == PaintMode::Dashed ? Qt::DashLine : Qt::DashDotLine);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
        }
        p.drawLine(a, b);
        break;
    case PaintMode::Arrow: {
        p.drawLine(a, b);
        // Heads are tested as bits, so a value with both bits set draws a head at each end.
        if (static_cast<int>(layer.heads) & static_cast<int>(ArrowHeads::End))
            paintArrowHead(p, b, a, width, color);
        if (static_cast<int>(layer.heads) & static_cast<int>(ArrowHeads::Start))
            paintArrowHead(p, a, b, width, color);
        break;
    }
    case PaintMode::Rect:
    case PaintMode::Circle:
    case PaintMode::Hexagon:
    case PaintMode::Polygon: {
        if (layer.fill)
            p.setBrush(color);
        if (layer.mode == PaintMode::Rect) {
            p.drawRect(box);
        } else if (layer.mode == PaintMode::Circle) {
            p.drawEllipse(box);
        } else if (layer.mode == PaintMode::Hexagon) {
            p.drawPolygon(hexagonIn(box));
        } else {
            QPolygonF polygon;
            for (const QPointF &f : layer.points)
                polygon << at(f, size);
            // drawPolygon joins the last point to the first; with two points there is no area yet,
            // so an open line is drawn.
            if (polygon.size() > 2)
                p.drawPolygon(polygon);
            else
                p.drawPolyline(polygon);
        }
        break;
    }
    case PaintMode::Pixelate:
    case PaintMode::Blur:
        paintEffect(p, box, base, size, layer.mode == PaintMode::Blur);
        break;
    }
    p.restore();
}

void paintLayer(QPainter &painter, const EditorLayer &layer, const QSizeF &size)
{
    const QRectF box = layerBox(layer, size);
    painter.save();
    // Moving to the centre before rotating makes the layer turn about its own middle, since
    // layerBox is centred on the origin.
    painter.translate(layer.center.x() * size.width(), layer.center.y() * size.height());
    painter.rotate(layer.rotation);
    if (layer.kind == EditorLayer::Kind::Sticker) {
        painter.drawImage(box, layer.image, QRectF(layer.image.rect()));
    } else {
        const double px = textPixels(layer, size);
        const QColor color = QColor::fromRgba(layer.color);
        QColor ink = color;
        if (layer.background && layer.kind == EditorLayer::Kind::Text) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRoundedRect(box, px * 0.25, px * 0.25);
            // With a background the chosen colour fills the plate, and the ink is picked to
            // contrast with it: light grey 0xC0C0C0 has lightness 0.75 and gets dark ink, pure red
            // has 0.5 and gets white.
            ink = color.lightnessF() > 0.6 ? QColor(0x0B, 0x17, 0x24) : QColor(Qt::white);
        }
        painter.setFont(layerFontPaint(layer, px));
        painter.setPen(ink);
        // Must equal the padding in layerBox; taking it off again leaves the measured text width
        // for drawText.
        const double pad = layer.background && layer.kind == EditorLayer::Kind::Text ? px * 0.4 : 0;
        const int align =
            (layer.kind == EditorLayer::Kind::Text ? layer.align : int(Qt::AlignHCenter)) |
            Qt::AlignVCenter;
        painter.drawText(box.adjusted(pad, 0, -pad, 0), align, layer.text);
    }
    painter.restore();
}

} // namespace

const std::vector<PaintModeInfo> &paintModes()
{
    // Built once on first use, so the returned reference stays valid for later calls. The key
    // strings are what paintModeOf matches against a style's mode.
    static const std::vector<PaintModeInfo> modes{
        {PaintMode::Move, u"move"_s, u"Geser"_s, u"pan_tool"_s},
        {PaintMode::Free, u"free"_s, u"Bebas"_s, u"draw"_s},
        {PaintMode::Arrow, u"arrow"_s, u"Panah"_s, u"arrow_right_alt"_s},
        {PaintMode::Line, u"line"_s, u"Garis"_s, u"horizontal_rule"_s},
        {PaintMode::Rect, u"rect"_s, u"Kotak"_s, u"crop_square"_s},
        {PaintMode::Circle, u"circle"_s, u"Lingkaran"_s, u"circle"_s},
        {PaintMode::Dashed, u"dashed"_s, u"Garis putus"_s, u"more_horiz"_s},
        {PaintMode::DashDot, u"dashdot"_s, u"Garis titik"_s, u"line_style"_s},
        {PaintMode::Hexagon, u"hexagon"_s, u"Segi enam"_s, u"hexagon"_s},
        {PaintMode::Polygon, u"polygon"_s, u"Poligon"_s, u"pentagon"_s},
        {PaintMode::Pixelate, u"pixelate"_s, u"Piksel"_s, u"blur_linear"_s},
        {PaintMode::Blur, u"blur"_s, u"Blur"_s, u"blur_on"_s},
        {PaintMode::Eraser, u"eraser"_s, u"Penghapus"_s, u"layers_clear"_s},
    };
    return modes;
}

// An unknown or empty key falls back to freehand drawing.
PaintMode paintModeOf(const QString &key)
{
    for (const PaintModeInfo &m : paintModes()) {
        if (m.key == key)
            return m.mode;
    }
    return PaintMode::Free;
}

EditorLayer paintLayerOf(const QVariantList &points, const QVariantMap &style)
{
    EditorLayer layer;
    layer.kind = EditorLayer::Kind::Paint;
    for (const QVariant &p : points)
        layer.points.push_back(p.toPointF());
    layer.mode = paintModeOf(style.value(u"mode"_s).toString());
    // A missing colour would convert to an invalid QColor, which reads as black; checking for the
    // key first makes the default white.
    layer.color =
        style.contains(u"color"_s) ? style.value(u"color"_s).value<QColor>().rgba() : 0xFFFFFFFF;
    // Limits the stroke to between a thousandth and a fifth of the shorter side; a width of 0.5
    // becomes 0.2.
    layer.strokeWidth = std::clamp(style.value(u"width"_s, 0.012).toDouble(), 0.001, 0.2);
    layer.fill = style.value(u"fill"_s).toBool();
    layer.opacity = std::clamp(style.value(u"opacity"_s, 1.0).toDouble(), 0.05, 1.0);
    // 1 means a head at the start and 3 at both ends; other values, including a missing one, give
    // a head at the end.
    const int heads = style.value(u"heads"_s, 2).toInt();
    layer.heads = heads == 1 ? ArrowHeads::Start : heads == 3 ? ArrowHeads::Both : ArrowHeads::End;
    return layer;
}

// The box is centred on (0, 0) and ignores the layer's position and rotation, which the caller has
// to apply.
QRectF layerBox(const EditorLayer &layer, const QSizeF &size)
{
    switch (layer.kind) {
    case EditorLayer::Kind::Text:
    case EditorLayer::Kind::Emoji: {
        const double px = textPixels(layer, size);
        const QFontMetricsF metrics(layerFontPaint(layer, px));
        const QSizeF text = metrics.size(0, layer.text);
        const double pad = layer.background && layer.kind == EditorLayer::Kind::Text ? px * 0.4 : 0;
        // The padding goes on both sides but only half of it above and below: a 200 × 70 text at
        // 60 pixels has a pad of 24 and a box of 248 × 94.
        const QSizeF box(text.width() + 2 * pad, text.height() + pad);
        return {-box.width() / 2, -box.height() / 2, box.width(), box.height()};
    }
    case EditorLayer::Kind::Sticker: {
        const double width = std::min(size.width(), size.height()) * 0.35 * layer.scale;
        // The height follows the picture's proportions: on a shorter side of 1000 a 400 × 200
        // sticker at scale 1 is 350 × 175. A null picture counts as square, which avoids dividing
        // by zero.
        const double ratio = layer.image.isNull() || layer.image.width() == 0
                                 ? 1.0
                                 : static_cast<double>(layer.image.height()) / layer.image.width();
        return {-width / 2, -width * ratio / 2, width, width * ratio};
    }
    // Drawings have no box of their own and get an empty rectangle.
    case EditorLayer::Kind::Paint:
        break;
    }
    return {};
}

void PhotoComposition::paint(QPainter &painter, const QSizeF &size,
                             const EditorLayer *preview) const
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    if (!base.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), size), base, QRectF(base.rect()));
    // The sheet costs memory as large as the target, so it is made only when there is something to
    // draw on it.
    const bool drawings =
        preview || std::any_of(layers.begin(), layers.end(), [](const EditorLayer &l) {
            return l.kind == EditorLayer::Kind::Paint;
        });
    if (drawings) {
        // Drawings share one transparent layer of their own: the eraser clears what was drawn
        // and leaves the photo under it.
        const QSize pixels(std::max(1, static_cast<int>(std::ceil(size.width()))),
                           std::max(1, static_cast<int>(std::ceil(size.height()))));
        QImage sheet(pixels, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        QPainter p(&sheet);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // List order matters: an eraser stroke clears the drawings before it, while later ones
        // stay whole. The preview comes last, as if it were the newest drawing.
        for (const EditorLayer &layer : layers) {
            if (layer.kind == EditorLayer::Kind::Paint)
                paintDrawing(p, layer, size, base);
        }
        if (preview)
            paintDrawing(p, *preview, size, base);
        p.end();
        painter.drawImage(QPointF(0, 0), sheet);
    }
    // These layers never touch the sheet, so the eraser cannot reach them; later ones cover
    // earlier ones.
    for (const EditorLayer &layer : layers) {
        if (layer.kind != EditorLayer::Kind::Paint)
            paintLayer(painter, layer, size);
    }
    painter.restore();
}

// Layers are painted anew at the fitted size instead of being scaled from a view, so text stays
// sharp. No preview is passed, so an unfinished drawing is left out. A null base has size 0 × 0
// and yields a 1 × 1 picture.
QImage PhotoComposition::render(int maxSide) const
{
    const QSizeF size = fitMaxSide(QSizeF(base.size()), maxSide);
    return renderImage(static_cast<int>(std::lround(size.width())),
                       static_cast<int>(std::lround(size.height())),
                       [this](QPainter &p, const QSizeF &s) { paint(p, s); });
}

} // namespace velto::studio
