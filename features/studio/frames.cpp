/*
 * Works out the size of a picture's border and paints the picture with it. All measures come from
 * one number, the border b of frameBorder(), which grows with the picture's shorter side, so a
 * small preview and the full photo get the same look. frameInsets() turns b into four margins,
 * frameOutputSize() adds them to the picture, and paintFrame() uses both again, so a canvas made
 * with frameOutputSize() is filled exactly. Shadow and neon also draw on a blurred layer.
 */
#include "features/studio/frames.h"

#include "features/studio/photo_ops.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

constexpr QRgb kNavyFrame = 0xFF0B1724;

// The pen is centred on rect, so half of width falls on either side of it. The mitre join keeps
// the corners square, where Qt's default bevel would cut them off.
void strokeRectFrame(QPainter &painter, const QRectF &rect, double width, const QColor &color)
{
    painter.save();
    QPen pen(color);
    pen.setWidthF(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

QRectF grownFrame(const QRectF &rect, double by)
{
    return rect.adjusted(-by, -by, by, by);
}

// A shape drawn on its own layer and blurred, for shadows and glows.
void paintBlurredFrame(QPainter &painter, const QSize &canvas, double sigma,
                       const std::function<void(QPainter &)> &draw)
{
    // The layer has the size of the whole framed picture and starts at the origin, so draw can use
    // the same coordinates as paintFrame().
    QImage layer(canvas, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is read for blurring.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    painter.drawImage(QPointF(0, 0), blurredCopy(layer, sigma));
}

} // namespace

const std::vector<FrameStyle> &frameStyles()
{
    // These keys are the strings that frameInsets() and paintFrame() compare with. A key without a
    // branch of its own there gets even margins and a plain filled border.
    static const std::vector<FrameStyle> styles{
        {u"none"_s, u"Tanpa"_s},    {u"solid"_s, u"Polos"_s},        {u"polaroid"_s, u"Polaroid"_s},
        {u"rounded"_s, u"Bulat"_s}, {u"double"_s, u"Garis ganda"_s}, {u"shadow"_s, u"Bayangan"_s},
        {u"film"_s, u"Film"_s},     {u"neon"_s, u"Neon"_s},          {u"paper"_s, u"Kertas"_s},
    };
    return styles;
}

QString frameLabel(const QString &style)
{
    for (const FrameStyle &s : frameStyles()) {
        if (s.key == style)
            return s.label;
    }
    // An unknown key is returned as its own label, so the caller still has something to show.
    return style;
}

const std::vector<QRgb> &studioPalette()
{
    static const std::vector<QRgb> palette{0xFFFFFFFF, 0xFF0B1724, 0xFFEA4A1F, 0xFFF2E6D0,
                                           0xFFC9A26B, 0xFF2456A5, 0xFF1F8A5B, 0xFFC1356F,
                                           0xFF6B3FA0, 0xFFFFD54F};
    return palette;
}

double frameBorder(const QSizeF &size, const FrameSpec &spec)
{
    // At thickness 0 the border is still 1.5 % of the shorter side, at 1 it is 12.5 %. For 1200 ×
    // 800 and thickness 0.4: (0.044 + 0.015) × 800 = 47.2. The floor of 2 keeps it visible on tiny
    // tiles.
    return std::max(2.0, (spec.thickness * 0.11 + 0.015) * std::min(size.width(), size.height()));
}

QMarginsF frameInsets(const QSizeF &size, const FrameSpec &spec)
{
    if (spec.isNone())
        return {};
    const double b = frameBorder(size, spec);
    if (spec.style == u"polaroid")
        return {b, b, b, 3.5 * b};
    // The shadow needs more room than the border itself: it is moved down by 0.18 b and blurred
    // with sigma 0.35 b, which leaves 1.22 b, about 3.5 sigma, below it to fade out.
    if (spec.style == u"shadow")
        return {1.4 * b, 1.4 * b, 1.4 * b, 1.4 * b};
    // The high strips at top and bottom take the film holes; the sides stay narrow.
    if (spec.style == u"film")
        return {0.45 * b, 1.6 * b, 0.45 * b, 1.6 * b};
    return {b, b, b, b};
}

QSize frameOutputSize(const QSizeF &size, const FrameSpec &spec)
{
    const QMarginsF in = frameInsets(size, spec);
    // Margins are fractions but an image has whole pixels. A polaroid of 1200 × 800 with b = 47.2
    // becomes 1294.4 × 1012.4, rounded to 1294 × 1012.
    return {static_cast<int>(std::lround(size.width() + in.left() + in.right())),
            static_cast<int>(std::lround(size.height() + in.top() + in.bottom()))};
}

bool frameIsLight(QRgb color)
{
    // Undoes the sRGB curve, because the luminance weights below hold for linear light only.
    auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double l =
        0.2126 * lin(qRed(color)) + 0.7152 * lin(qGreen(color)) + 0.0722 * lin(qBlue(color));
    // In linear light 0.5 is a bright grey: 187 still counts as dark, 188 as light.
    return l > 0.5;
}

void paintFrame(QPainter &painter, const QImage &image, const FrameSpec &spec)
{
    const QSizeF size(image.size());
    const double w = size.width();
    const double h = size.height();
    const double b = frameBorder(size, spec);
    const QMarginsF in = frameInsets(size, spec);
    const QSize outSize = frameOutputSize(size, spec);
    const QRectF out(QPointF(0, 0), QSizeF(outSize));
    // The picture keeps its own size and is only moved by the margins, which may be fractions of a
    // pixel; hence the smooth transform hint above.
    const QRectF pic(in.left(), in.top(), w, h);
    const QColor color = QColor::fromRgba(spec.color);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    auto drawPicture = [&] { painter.drawImage(pic, image, QRectF(image.rect())); };

    if (spec.isNone()) {
        drawPicture();
    } else if (spec.style == u"rounded") {
        painter.fillRect(out, color);
        QPainterPath clip;
        const double r = 0.06 * std::min(w, h);
        clip.addRoundedRect(pic, r, r);
        painter.setClipPath(clip);
        drawPicture();
        painter.setClipping(false);
    } else if (spec.style == u"double") {
        painter.fillRect(out, color);
        drawPicture();
        // The two lines must stand out from the border, so a light border gets navy lines and a
        // dark one white.
        const QColor line = frameIsLight(spec.color) ? QColor::fromRgba(kNavyFrame) : Qt::white;
        const double lw = std::max(1.0, 0.08 * b);
        strokeRectFrame(painter, grownFrame(pic, 0.3 * b), lw, line);
        strokeRectFrame(painter, grownFrame(pic, 0.62 * b), lw, line);
    } else if (spec.style == u"shadow") {
        painter.fillRect(out, color);
        const double r = 0.15 * b;
        // The shadow goes down before the picture, which then covers its middle and leaves only
        // the soft edge in view.
        paintBlurredFrame(painter, outSize, 0.35 * b, [&](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 0x66));
            p.drawRoundedRect(pic.translated(0, 0.18 * b), r, r);
        });
        QPainterPath clip;
        clip.addRoundedRect(pic, r, r);
        painter.setClipPath(clip);
        drawPicture();
        painter.setClipping(false);
    } else if (spec.style == u"film") {
        // The holes are nearly white and would vanish on a light strip, so a light colour is
        // replaced by near black.
        painter.fillRect(out, frameIsLight(spec.color) ? QColor(0x11, 0x11, 0x11) : color);
        drawPicture();
        const double f = 0.55 * b;
        const double g = 2.1 * f;
        const double holeH = 0.7 * b;
        // Only whole holes are drawn, and the space left over is shared by both ends. With b =
        // 47.2 and a width of 1242, the step g is 54.5, which gives 22 holes, the first at x0 =
        // 35.6.
        const int n = static_cast<int>(std::floor(out.width() / g));
        const double x0 = (out.width() - n * g) / 2 + (g - f) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xF4, 0xF1, 0xEA));
        for (const double cy : {in.top() / 2, out.height() - in.bottom() / 2}) {
            for (int k = 0; k < n; ++k)
                painter.drawRoundedRect(QRectF(x0 + k * g, cy - holeH / 2, f, holeH), 0.2 * f,
                                        0.2 * f);
        }
    } else if (spec.style == u"neon") {
        // The chosen colour is the glow here; the ground is navy whatever the colour.
        painter.fillRect(out, QColor::fromRgba(kNavyFrame));
        drawPicture();
        const QRectF ring = grownFrame(pic, 0.4 * b);
        paintBlurredFrame(painter, outSize, 0.3 * b, [&](QPainter &p) {
            QPen pen(color);
            pen.setWidthF(0.35 * b);
            p.setPen(pen);
            p.drawRect(ring);
        });
        // The core line is the glow colour moved 60 % towards white: a channel of 0.5 becomes 0.8.
        const QColor bright = QColor::fromRgbF(color.redF() + (1 - color.redF()) * 0.6,
                                               color.greenF() + (1 - color.greenF()) * 0.6,
                                               color.blueF() + (1 - color.blueF()) * 0.6);
        strokeRectFrame(painter, ring, std::max(1.0, 0.1 * b), bright);
    } else if (spec.style == u"paper") {
        // Only opaque pure white is swapped for the cream tone; other colours are used as they
        // are.
        painter.fillRect(out, spec.color == 0xFFFFFFFF ? QColor(0xF2, 0xE6, 0xD0) : color);
        drawPicture();
        strokeRectFrame(painter, grownFrame(pic, 0.45 * b), std::max(1.0, 0.04 * b),
                        QColor(0, 0, 0, 0x55));
    } else {
        // Solid, polaroid and unknown styles end here; polaroid differs by its margins alone.
        painter.fillRect(out, color);
        drawPicture();
    }
    painter.restore();
}

} // namespace velto::studio
