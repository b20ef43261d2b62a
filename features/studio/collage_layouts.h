#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace velto::studio {

// One collage layout: its id ("r23", "c23", "big5") and its cells, in fractions of the canvas,
// photo i in cell i.
struct CollageLayout
{
    QString id;
    std::vector<QRectF> cells;
};

// The layouts for a photo count (clamped to 2..9), in the order offered.
[[nodiscard]] std::vector<CollageLayout> collageLayouts(int count);
// The pixel rectangle of a fractional cell on a canvas, with gap pixels at the border and between
// neighbours; never narrower or lower than 1 pixel.
[[nodiscard]] QRectF collageCellRect(const QRectF &cell, const QSizeF &size, double gap);
// The key that tells two cell lists apart, order included.
[[nodiscard]] QString collageSignature(const std::vector<QRectF> &cells);

} // namespace velto::studio
