/*
 * Paints the reception's layers from cached images, so that a parallax move only shifts pictures
 * instead of painting them again. A change of size, pixel ratio, accent, theme or layer list
 * rebuilds the whole cache; parallax is left out of that comparison and only enters when each
 * image is placed.
 */
#include "features/assistant/desk/reception_backdrop.h"

#include "features/assistant/desk/reception_painters.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velto::assistant {

namespace {

// The first and one past the last row of image holding a pixel that is not fully transparent.
std::pair<int, int> backdropPaintedRows(const QImage &image)
{
    const auto rowUsed = [&](int y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        return std::any_of(line, line + image.width(), [](QRgb px) { return qAlpha(px) != 0; });
    };
    int first = 0;
    while (first < image.height() && !rowUsed(first))
        ++first;
    int last = image.height();
    // A fully transparent image ends with both values at the image height, an empty range that the
    // caller skips.
    while (last > first && !rowUsed(last - 1))
        --last;
    return {first, last};
}

} // namespace

std::vector<ReceptionBackdrop::Layer>
ReceptionBackdrop::build(std::initializer_list<ReceptionLayer> layers, QSizeF size, double dpr,
                         const QColor &accent, bool dark)
{
    std::vector<Layer> built;
    // Spare pixels on both sides, so that a shifted layer still has picture to show at the edges.
    const int reach = static_cast<int>(std::ceil(kReach * dpr));
    const QSize pixels(static_cast<int>(std::ceil(size.width() * dpr)) + 2 * reach,
                       static_cast<int>(std::ceil(size.height() * dpr)));
    for (const ReceptionLayer layer : layers) {
        QImage full(pixels, QImage::Format_ARGB32_Premultiplied);
        full.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image's pixels are read.
            QPainter p(&full);
            // The margin is already in device pixels, so it is applied before the scale.
            p.translate(reach, 0);
            p.scale(dpr, dpr);
            paintReceptionLayer(p, layer, size, accent, dark);
        }
        const auto [first, last] = backdropPaintedRows(full);
        if (first >= last)
            continue;
        QImage rows = full.copy(0, first, full.width(), last - first);
        rows.setDevicePixelRatio(dpr);
        // The top is kept in logical units: row 30 at ratio 2 is stored as 15.
        built.push_back({layer, std::move(rows), first / dpr});
    }
    return built;
}

QPointF ReceptionBackdrop::placeOf(const Layer &layer, double parallax, double dpr)
{
    const double shift = std::clamp(parallax, -kReach, kReach);
    // Taking off kReach cancels the left margin. Rounding to whole device pixels keeps the image
    // from being resampled: at ratio 2, an offset of 3.3 becomes 3.5.
    return {std::round((receptionLayerDepth(layer.layer) * shift - kReach) * dpr) / dpr, layer.top};
}

void ReceptionBackdrop::paint(QPainter &p, std::initializer_list<ReceptionLayer> layers,
                              QSizeF size, double parallax, const QColor &accent, bool dark)
{
    if (size.isEmpty())
        return;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Given both end iterators, std::equal also tells lists of different length apart.
    const bool sameLayers = std::equal(layers.begin(), layers.end(), m_for.begin(), m_for.end());
    if (size != m_size || dpr != m_dpr || accent != m_accent || dark != m_dark || !sameLayers) {
        m_size = size;
        m_dpr = dpr;
        m_accent = accent;
        m_dark = dark;
        m_for.assign(layers.begin(), layers.end());
        m_layers = build(layers, size, dpr, accent, dark);
    }
    for (const Layer &l : m_layers)
        p.drawImage(placeOf(l, parallax, dpr), l.image);
}

} // namespace velto::assistant
