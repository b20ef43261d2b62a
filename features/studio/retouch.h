#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace velto::studio {

// What a brush stroke does: paint the blurred copy, clear to transparency, or paint the
// untouched picture back.
enum class RetouchMode { Blur, Erase, Restore };

// One brush stroke, kept relative to the picture so that the strokes drawn on the preview replay
// unchanged on the full-size photo.
struct RetouchStroke
{
    RetouchMode mode = RetouchMode::Blur;
    // Diameter as a fraction of the picture's width.
    double size = 0.06;
    // 0 gives hard edges, 1 the softest.
    double softness = 0.5;
    // The track in picture-relative coordinates; points outside 0..1 are kept.
    QList<QPointF> points;

    // The track in an area of the given size; a single point becomes a tiny segment so that a
    // round cap paints a dot as wide as the brush.
    [[nodiscard]] QPainterPath path(const QSizeF &extent) const;
};

// The blur strength of a picture: proportional to its smaller side, so the preview and the full
// picture look alike.
[[nodiscard]] double retouchSigma(const QSize &picture);

// True when some stroke erases.
[[nodiscard]] bool retouchErases(const QList<RetouchStroke> &strokes);

// The retouched picture composed at pixels for a drawing area of size: the picture (or, when
// given, a layer already holding the strokes before these), then each stroke in order over it.
[[nodiscard]] QImage retouchLayer(const QSize &pixels, const QSizeF &size, const QImage &picture,
                                  const QImage &blurred, const QList<RetouchStroke> &strokes,
                                  const QImage &start = {});

// Draws the retouched picture into (0, 0)–size: the picture, then each stroke in order over it.
void paintRetouch(QPainter &canvas, const QSizeF &size, const QImage &picture,
                  const QImage &blurred, const QList<RetouchStroke> &strokes);
// The layer size paintRetouch composes in for a canvas: size in device pixels.
[[nodiscard]] QSize retouchPixels(const QPainter &canvas, const QSizeF &size);

} // namespace velto::studio
