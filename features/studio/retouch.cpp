/*
 * Replays brush strokes over a picture by turning each into a soft-edged mask that either clears
 * the layer or is filled with blurred or original pixels. Strokes are stored as fractions, so one
 * list fits a small preview and the full photo. Their order matters, since each acts on what
 * earlier ones left. paintRetouch() composes the layer at the canvas's device resolution and then
 * draws it at logical size.
 */
#include "features/studio/retouch.h"

#include "features/studio/photo_ops.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace velto::studio {

// The point (0.5, 0.25) in an 800 × 600 area lands at (400, 150). Without points the path is
// empty, and retouchLayer() skips the stroke.
QPainterPath RetouchStroke::path(const QSizeF &extent) const
{
    QPainterPath out;
    if (points.isEmpty())
        return out;
    const auto at = [&](const QPointF &p) {
        return QPointF(p.x() * extent.width(), p.y() * extent.height());
    };
    const QPointF first = at(points.front());
    out.moveTo(first);
    if (points.size() == 1)
        out.lineTo(first.x() + 0.01, first.y());
    for (qsizetype i = 1; i < points.size(); ++i)
        out.lineTo(at(points[i]));
    return out;
}

double retouchSigma(const QSize &picture)
{
    // A 1000 × 800 picture gives 800 × 0.018 = 14.4.
    return std::min(picture.width(), picture.height()) * 0.018;
}

bool retouchErases(const QList<RetouchStroke> &strokes)
{
    return std::any_of(strokes.begin(), strokes.end(),
                       [](const RetouchStroke &s) { return s.mode == RetouchMode::Erase; });
}

QSize retouchPixels(const QPainter &canvas, const QSizeF &size)
{
    const double dpr = canvas.device() ? std::max(1.0, canvas.device()->devicePixelRatioF()) : 1.0;
    // Rounding up keeps a partly covered last pixel: a width of 100.3 at ratio 2 gives 201. The
    // minimum of 1 keeps the layer image valid.
    return {std::max(1, static_cast<int>(std::ceil(size.width() * dpr))),
            std::max(1, static_cast<int>(std::ceil(size.height() * dpr)))};
}

QImage retouchLayer(const QSize &pixels, const QSizeF &size, const QImage &picture,
                    const QImage &blurred, const QList<RetouchStroke> &strokes, const QImage &start)
{
    const QSizeF layerSize(pixels);
    // Strokes are laid out in units of size and then scaled to layer pixels, so size must not be
    // empty here.
    const QTransform toLayer =
        QTransform::fromScale(layerSize.width() / size.width(), layerSize.height() / size.height());
    QImage layer;
    // A start layer is used only when its size matches exactly; otherwise the picture is drawn
    // afresh, and strokes must then hold the whole list.
    if (start.size() == pixels) {
        layer = start.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    QPainter lp(&layer);
    lp.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (start.size() != pixels)
        drawScaled(lp, picture, layerSize);
    for (const RetouchStroke &stroke : strokes) {
        // A stroke of 0.06 on a width of 500 is 30 units, or 60 pixels on a layer twice as large.
        const double w = std::max(stroke.size * size.width(), 1.0) * toLayer.m11();
        const QPainterPath path = toLayer.map(stroke.path(size));
        if (path.isEmpty())
            continue;
        const double sigma = stroke.softness > 0 ? w * 0.25 * stroke.softness : 0;
        // Half the brush plus three sigmas lets the soft edge fade out inside the mask instead of
        // being cut off. With w 60 and softness 0.5, sigma is 7.5 and reach is 54.5.
        const double reach = w / 2 + sigma * 3 + 2;
        const QRect area = path.boundingRect()
                               .adjusted(-reach, -reach, reach, reach)
                               .toAlignedRect()
                               .intersected(layer.rect());
        if (area.isEmpty())
            continue;
        // The stroke's coverage, painted white and softened, only over the area it reaches.
        QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the mask is replaced by its blurred copy.
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::Antialiasing);
            QPen pen(Qt::white);
            pen.setWidthF(w);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            mp.setPen(pen);
            mp.translate(-area.topLeft());
            mp.drawPath(path);
        }
        if (sigma > 0)
            mask = blurredCopy(mask, sigma);
        if (stroke.mode == RetouchMode::Erase) {
            // Removes alpha in proportion to the mask, so a half-covered pixel keeps half its
            // opacity. The mode is reset afterwards because later strokes are drawn normally.
            lp.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            lp.drawImage(area.topLeft(), mask);
            lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
            continue;
        }
        const QImage &source = stroke.mode == RetouchMode::Blur ? blurred : picture;
        {
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::SmoothPixmapTransform);
            // Replaces the mask's white with the source's pixels while keeping the mask's coverage
            // as their alpha.
            mp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            // The whole source is stretched to the layer's size and shifted by the area's corner,
            // so it lines up with the layer even if its resolution differs.
            mp.drawImage(QRectF(QPointF(-area.topLeft()), layerSize), source,
                         QRectF(source.rect()));
        }
        lp.drawImage(area.topLeft(), mask);
    }
    lp.end();
    return layer;
}

void paintRetouch(QPainter &canvas, const QSizeF &size, const QImage &picture,
                  const QImage &blurred, const QList<RetouchStroke> &strokes)
{
    if (size.isEmpty() || picture.isNull())
        return;
    // Everything is composed in a layer of its own, so that erasing clears the picture only and
    // never what lies under it on the canvas.
    const QImage layer = retouchLayer(retouchPixels(canvas, size), size, picture, blurred, strokes);
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(QRectF(QPointF(0, 0), size), layer, QRectF(layer.rect()));
    canvas.restore();
}

} // namespace velto::studio
