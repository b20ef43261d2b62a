/*
 * Draws the pieces the faces are built from, in card units and at the positions the caller passes
 * in. Text goes through the careers::poster layout, and text and field return a height so that
 * callers can stack pieces downwards. Helpers that change the pen, brush or clip save the painter
 * first and restore it, so the caller's own settings survive.
 */
#include "features/idcard/idcard_face_kit.h"

#include "core/theme/fonts.h"

#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard::face {

QColor at(QRgb rgb, qreal opacity)
{
    // fromRgb drops the alpha byte of its argument, so opacity alone decides: at(0xFFFFFFFF, 0.08)
    // is white at 8%.
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(float(opacity));
    return color;
}

TextStyle style(int weight, qreal size, const QColor &color, qreal spacing, qreal lineHeight,
                int maxLines, Qt::Alignment align)
{
    TextStyle s;
    s.family = u"PlusJakartaSans"_s;
    s.weight = weight;
    s.size = size;
    s.color = color;
    s.spacing = spacing;
    s.lineHeight = lineHeight;
    s.maxLines = maxLines;
    s.align = align;
    return s;
}

qreal height(const QString &text, const TextStyle &style, qreal width)
{
    return careers::poster::textHeight(text, style, width);
}

qreal width(const QString &text, const TextStyle &style)
{
    return careers::poster::textWidth(text, style);
}

qreal text(QPainter &painter, const QString &text, const TextStyle &style, const QRectF &box)
{
    careers::poster::drawText(painter, text, style, box);
    // The height follows from the text at this width and not from the height of box, so callers
    // may pass a box with room to spare and still stack tightly.
    return height(text, style, box.width());
}

const QImage &logoImage(bool light)
{
    // Loaded on the first call and kept; C++ runs this once even if a worker thread and the screen
    // arrive together.
    static const QImage white(u":/assets/brand/velto-logo-white.png"_s);
    static const QImage dark(u":/assets/brand/velto-logo-dark.png"_s);
    return light ? white : dark;
}

void logo(QPainter &painter, qreal x, qreal y, qreal w, bool light)
{
    const QImage &image = logoImage(light);
    // A picture that fails to load draws nothing, while back still leaves logoHeight free for it.
    if (image.isNull())
        return;
    const QRectF box(x, y, w, logoHeight(w));
    const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void shadow(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
            const QPointF &offset, qreal blur)
{
    // A blur is approximated by rings that grow outwards and fade, which keeps a face a pure
    // vector drawing at every scale.
    constexpr int kSteps = 10;
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF base = rect.translated(offset);
    for (int i = kSteps; i >= 1; --i) {
        const qreal grow = blur * qreal(i) / kSteps / 2;
        QColor layer = color;
        // The rings are filled shapes lying on top of each other, so their opacity adds up towards
        // the middle. With a blur of 18 the outermost grows by 9 at 0.02 of the colour's alpha and
        // the innermost by 0.9 at 0.2; the ten factors sum to 1.1, close to the full colour.
        layer.setAlphaF(color.alphaF() * 2.0f / kSteps * float(kSteps - i + 1) / kSteps);
        painter.setBrush(layer);
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

void photo(QPainter &painter, const QRectF &box, const PhotoFrame &frame, const QImage &image,
           const QString &initials)
{
    constexpr qreal kRadius = 28;
    shadow(painter, box, kRadius, QColor::fromRgba(0x40000000), QPointF(0, 10), 24);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame.frame);
    painter.drawRoundedRect(box, kRadius, kRadius);
    const QRectF inner = box.adjusted(frame.inset, frame.inset, -frame.inset, -frame.inset);
    // A smaller radius inside keeps the frame equally wide round the corners.
    const qreal innerRadius = kRadius - frame.inset;
    QPainterPath clip;
    clip.addRoundedRect(inner, innerRadius, innerRadius);
    // Also rounds the placeholder drawn below; intersecting leaves the caller's clip in force.
    painter.setClipPath(clip, Qt::IntersectClip);
    if (!image.isNull()) {
        // Cover: the picture is scaled to fill the area and cropped around its centre.
        const QSizeF covered =
            QSizeF(image.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
        // A 300 x 600 picture in a 200 x 200 area becomes 200 x 400, and the clip cuts 100 off the
        // top and the bottom.
        const QRectF target(inner.center() - QPointF(covered.width(), covered.height()) / 2,
                            covered);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    } else {
        painter.setBrush(frame.placeholder);
        painter.drawRect(inner);
        const TextStyle s = style(800, 96, frame.initialsColor, 0, 1.2, 1, Qt::AlignHCenter);
        const qreal h = height(initials, s, inner.width());
        text(painter, initials, s,
             QRectF(inner.left(), inner.center().y() - h / 2, inner.width(), h));
    }
    painter.restore();
}

qreal fieldHeight()
{
    // 15 + 6 + 22.8 = 43.8, from the font sizes, line heights and gap in field; a change there has
    // to be repeated here.
    return 12.5 * 1.2 + 6 + 19 * 1.2;
}

qreal field(QPainter &painter, const QPointF &topLeft, qreal w, const QString &label,
            const QString &value, bool dark)
{
    const QColor labelColor = dark ? at(kPaper, 0.55) : QColor::fromRgb(kMuted);
    const QColor valueColor = QColor::fromRgb(dark ? kPaper : kInk);
    const qreal labelH = text(painter, label, style(700, 12.5, labelColor, 1.6, 1.2, 1),
                              QRectF(topLeft, QSizeF(w, 20)));
    text(painter, value, style(700, 19, valueColor, 0.3, 1.2, 1),
         QRectF(topLeft.x(), topLeft.y() + labelH + 6, w, 30));
    // The fixed height and not the measured one, so the value's text cannot shift whatever the
    // caller places next.
    return fieldHeight();
}

namespace {

QString pillLabel(bool active)
{
    return active ? u"AKTIF"_s : u"TIDAK AKTIF"_s;
}

TextStyle pillStyle(const QColor &color)
{
    return style(800, 15, color, 1.4, 1.2, 1);
}

} // namespace

qreal statusPillWidth(bool active)
{
    // Left padding, dot, gap, label and right padding; statusPill uses the first three again to
    // place the dot and the label. The colour has no effect on the width.
    return 12 + 11 + 8 + width(pillLabel(active), pillStyle(Qt::black)) + 14;
}

// The pill hangs from its right edge, so the longer inactive label grows to the left; cy is its
// vertical middle.
void statusPill(QPainter &painter, qreal right, qreal cy, bool active, bool dark)
{
    struct Tones
    {
        QRgb base;
        qreal fill;
        QRgb border;
        QRgb text;
    };
    Tones tones{};
    if (dark)
        tones = active ? Tones{0xFF2E9E6A, 0.18, 0xFF4CB884, 0xFF7FD6A8}
                       : Tones{0xFFD8442C, 0.18, 0xFFF5826F, 0xFFF5A090};
    else
        tones = active ? Tones{0xFF2E9E6A, 0.16, 0xFF2E9E6A, 0xFF1B744C}
                       : Tones{0xFFD8442C, 0.16, 0xFFD8442C, 0xFFB22B17};
    const qreal w = statusPillWidth(active);
    const qreal h = 6 + 15 * 1.2 + 6;
    const QRectF box(right - w, cy - h / 2, w, h);
    painter.save();
    painter.setPen(QPen(QColor::fromRgb(tones.border), 2));
    painter.setBrush(at(tones.base, tones.fill));
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 40, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(tones.border));
    painter.drawEllipse(QRectF(box.left() + 12, cy - 5.5, 11, 11));
    painter.restore();
    text(painter, pillLabel(active), pillStyle(QColor::fromRgb(tones.text)),
         QRectF(box.left() + 12 + 11 + 8, box.top() + 6, w, 15 * 1.2));
}

// topLeft is the corner of the 64-unit square around the bracket in both cases; for the lower
// right one the strokes meet at the opposite corner.
void bracket(QPainter &painter, const QPointF &topLeft, bool topLeftCorner)
{
    painter.save();
    QPen pen(QColor::fromRgb(kSignal), 7);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    const qreal x = topLeft.x();
    const qreal y = topLeft.y();
    if (topLeftCorner) {
        path.moveTo(x, y + 64);
        path.lineTo(x, y);
        path.lineTo(x + 64, y);
    } else {
        path.moveTo(x + 64, y);
        path.lineTo(x + 64, y + 64);
        path.lineTo(x, y + 64);
    }
    painter.drawPath(path);
    painter.restore();
}

void qrCode(QPainter &painter, const QRectF &box, const QString &text)
{
    const QByteArray data = text.toUtf8();
    // Version 0 lets the library pick the smallest code that holds the data, and level M tolerates
    // roughly 15% damage. Text too long for a code gives null, and nothing is drawn.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return;
    const int n = code->width;
    // box is taken as square and filled to its edge, with no blank border: 33 modules in 278 units
    // make cells of about 8.4.
    const qreal cell = box.width() / n;
    // The low bit of a module says dark or light. One path for the dark ones avoids the hairline
    // gaps that edge smoothing leaves between shapes painted one by one.
    QPainterPath modules;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            if (code->data[row * n + col] & 1)
                modules.addRect(
                    QRectF(box.left() + col * cell, box.top() + row * cell, cell, cell));
    modules.setFillRule(Qt::WindingFill);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(kInk));
    painter.drawPath(modules);
    painter.restore();
}

void pin(QPainter &painter, const QPointF &topLeft, qreal size, const QColor &color)
{
    // The icon font's "place" glyph, drawn by its ligature name.
    TextStyle s = style(400, size, color, 0, 1.0, 1);
    // style has set the text font; without the icon font the word itself would appear instead of
    // the pin.
    s.family = QString::fromUtf16(core::kBundledIconFamily);
    careers::poster::drawText(painter, u"place"_s, s, QRectF(topLeft, QSizeF(size * 2, size)));
}

} // namespace velto::idcard::face
