/*
 * Draws the marks of a PDF page and measures the boxes they are hit by. Positions are fractions of
 * the page, x of its width and y of its height, while line widths and font sizes are fractions of
 * the width. paintMark and markBounds both turn away marks with unusable numbers, then branch on
 * the family. They share markBox and layoutMarkText, so a change there moves the drawing and the
 * hit area together. paintMarksInLayer sends the same drawing through a transparent image first.
 */
#include "features/editor/mark_paint.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {

// A laid-out text with its extent in pixels. QTextLayout cannot be copied, so the pointer is what
// lets the struct be returned and owned by the caller.
struct MarkTextLayout
{
    std::unique_ptr<QTextLayout> layout;
    double width = 0;  // widest line
    double height = 0; // all lines
};

QString markContent(const PdfMark &mark)
{
    if (mark.type == u"check"_s)
        return u"✓"_s;
    if (mark.type == u"cross"_s)
        return u"✗"_s;
    return mark.text;
}

// Letters larger than this are larger than any page is drawn: a mark that asks for more is drawn
// at this size rather than handing the font engine a number it cannot hold.
constexpr double kMaxFontPixels = 16384;

bool finitePoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Whether the numbers a mark is drawn and measured by are numbers at all. Marks follow the text
// and boxes of opened files, so a NaN or an infinity may reach them: such a mark is neither drawn
// nor hit, and a stroke leaves out only the points that are not numbers.
bool markMeasurable(const PdfMark &mark)
{
    switch (mark.family()) {
    case PdfMark::Family::Stroke:
        return std::isfinite(mark.width);
    // Only the numbers a type really uses are tested, so a NaN line width does not hide a "redact"
    // box, which never reads it.
    case PdfMark::Family::Box: {
        const bool sized = finitePoint(mark.at) && std::isfinite(mark.size.width()) &&
                           std::isfinite(mark.size.height());
        if (mark.type == u"rect"_s || mark.type == u"ellipse"_s)
            return sized && std::isfinite(mark.width);
        if (mark.type == u"edittext"_s)
            return sized && std::isfinite(mark.fontSize);
        return sized;
    }
    case PdfMark::Family::Text:
        return finitePoint(mark.at) && std::isfinite(mark.fontSize);
    }
    return false;
}

MarkTextLayout layoutMarkText(const PdfMark &mark, const QSizeF &size)
{
    const double w = size.width();
    const bool glyph = mark.type == u"check"_s || mark.type == u"cross"_s;
    // On a page 1000 pixels wide, a font size of 0.02 gives 20 pixels for text and 32 for a check
    // or cross.
    const double px = std::clamp(mark.fontSize * w * (glyph ? 1.6 : 1.0), 0.5, kMaxFontPixels);
    QFont font;
    // QFont takes whole pixels above zero, hence the rounding and the floor of 1; line spacing
    // keeps using the unrounded px.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setWeight(glyph ? QFont::Black : QFont::Medium);
    double wrap = 0;
    if (mark.type == u"note"_s)
        wrap = 0.45 * w;
    else if (mark.type == u"edittext"_s && mark.size.width() > 0)
        wrap = std::max(1.0, mark.size.width() * w);
    else
        wrap = w * std::clamp(1.0 - mark.at.x(), 0.1, 1.0);

    MarkTextLayout out;
    out.layout = std::make_unique<QTextLayout>(markContent(mark), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    out.layout->setTextOption(option);
    const double lineHeight = px * 1.25;
    // Lines that would start below the page are never seen nor hit, and a text of a million
    // letters would take minutes to lay out in full on every paint: laying out stops there, and
    // for a text placed pages above the page, after four pages' height of lines.
    const double top = mark.at.y() * size.height();
    out.layout->beginLayout();
    for (;;) {
        if (top + out.height > size.height() || out.height > 4 * size.height())
            break;
        QTextLine line = out.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrap);
        line.setPosition(QPointF(0, out.height + (lineHeight - line.height()) / 2));
        // The width actually used, not the wrap width, so the card of a short note stays narrow.
        out.width = std::max(out.width, line.naturalTextWidth());
        out.height += lineHeight;
    }
    out.layout->endLayout();
    return out;
}

// fromRgba keeps the alpha byte; QColor built straight from the number would make the colour
// opaque.
QColor markQColor(quint32 argb)
{
    return QColor::fromRgba(argb);
}

void paintStroke(QPainter &painter, const QSizeF &size, const PdfMark &mark)
{
    const double w = size.width();
    std::vector<QPointF> points;
    points.reserve(mark.points.size());
    for (const QPointF &p : mark.points) {
        const QPointF pixel(p.x() * w, p.y() * size.height());
        // Tested after scaling, so a product that overflows to infinity is left out too.
        if (finitePoint(pixel))
            points.push_back(pixel);
    }
    if (points.empty())
        return;
    const bool highlight = mark.type == u"highlight"_s;
    QColor color = markQColor(mark.color);
    // Replaces whatever alpha the mark's colour had. Together with Multiply below, it tints white
    // paper and leaves black letters black.
    if (highlight)
        color.setAlphaF(0.38f);
    QPen pen(color, mark.width * w * (highlight ? 4 : 1));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(highlight ? Qt::SquareCap : Qt::RoundCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(highlight ? QPainter::CompositionMode_Multiply
                                         : QPainter::CompositionMode_SourceOver);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path(points.front());
    // A path with a single point draws nothing; this tiny line lets the pen's caps show a dot.
    if (points.size() == 1)
        path.lineTo(points.front() + QPointF(0.1, 0));
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    painter.drawPath(path);
    if (mark.type == u"arrow"_s && points.size() >= 2) {
        const QPointF p = points.back();
        const QPointF q = points[points.size() - 2];
        // The head follows the last segment only. For one pointing right with a 4 pixel line,
        // theta is 0 and length 16, so the two strokes run from the tip to about 14.4 pixels back
        // and 7 up or down.
        const double theta = std::atan2(p.y() - q.y(), p.x() - q.x());
        const double length = std::max(mark.width * w * 4, 8.0);
        for (const double phi : {theta + M_PI - 0.45, theta + M_PI + 0.45})
            painter.drawLine(p, p + QPointF(length * std::cos(phi), length * std::sin(phi)));
    }
    painter.restore();
}

// A negative size gives a rectangle with negative width or height: x at 0.5 and width -0.2 on 1000
// pixels run from 500 to 300. markBounds normalizes it for that reason.
QRectF markBox(const PdfMark &mark, const QSizeF &size)
{
    return {QPointF(mark.at.x() * size.width(), mark.at.y() * size.height()),
            QPointF((mark.at.x() + mark.size.width()) * size.width(),
                    (mark.at.y() + mark.size.height()) * size.height())};
}

void paintBox(QPainter &painter, const QSizeF &size, const PdfMark &mark)
{
    const QRectF r = markBox(mark, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (mark.type == u"hlbox"_s) {
        QColor color = markQColor(mark.color);
        color.setAlphaF(0.38f);
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(r, color);
    } else if (mark.type == u"rect"_s || mark.type == u"ellipse"_s) {
        painter.setPen(QPen(markQColor(mark.color), mark.width * size.width()));
        painter.setBrush(Qt::NoBrush);
        if (mark.type == u"rect"_s)
            painter.drawRect(r);
        else
            painter.drawEllipse(r);
    } else if (mark.type == u"whiteout"_s) {
        painter.fillRect(r, Qt::white);
    } else if (mark.type == u"redact"_s) {
        painter.fillRect(r, Qt::black);
    } else if (mark.type == u"image"_s) {
        if (mark.image.isNull()) {
            // Without picture data a faint grey area keeps the box visible.
            painter.fillRect(r, QColor::fromRgba(0x22000000));
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(r, mark.image);
        }
    } else if (mark.type == u"edittext"_s) {
        // The white goes first to cover what the page shows there. The new text wraps at the box's
        // width but is not cut at its height.
        painter.fillRect(r, Qt::white);
        const MarkTextLayout text = layoutMarkText(mark, size);
        painter.setPen(markQColor(mark.color));
        text.layout->draw(&painter, r.topLeft());
    }
    painter.restore();
}

void paintText(QPainter &painter, const QSizeF &size, const PdfMark &mark)
{
    const MarkTextLayout text = layoutMarkText(mark, size);
    const QPointF at(mark.at.x() * size.width(), mark.at.y() * size.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (mark.type == u"note"_s) {
        // The card's padding, 12 pixels on a page 1000 wide, so a text of 200 by 50 gets a card of
        // 224 by 74. markBounds repeats the factor 0.012, and the two must stay equal.
        const double g = 0.012 * size.width();
        const QRectF card(at, QSizeF(text.width + 2 * g, text.height + 2 * g));
        QPainterPath shape;
        shape.addRoundedRect(card, 0.6 * g, 0.6 * g);
        // Shadow, card and side stripe are painted in this order, each over the one before.
        painter.fillPath(shape.translated(0, 0.25 * g), QColor::fromRgba(0x33000000));
        painter.fillPath(shape, QColor::fromRgba(0xFFFFF3A6));
        painter.fillRect(QRectF(at, QPointF(at.x() + 0.5 * g, at.y() + text.height + 2 * g)),
                         QColor::fromRgba(0xFFF2C200));
        // Notes have a fixed ink; the mark's own colour is not used.
        painter.setPen(QColor::fromRgba(0xFF3B2F00));
        text.layout->draw(&painter, at + QPointF(g, g));
    } else {
        painter.setPen(markQColor(mark.color));
        text.layout->draw(&painter, at);
    }
    painter.restore();
}

} // namespace

void paintMark(QPainter &painter, const QSizeF &size, const PdfMark &mark)
{
    if (!markMeasurable(mark))
        return;
    switch (mark.family()) {
    case PdfMark::Family::Stroke:
        paintStroke(painter, size, mark);
        break;
    case PdfMark::Family::Box:
        paintBox(painter, size, mark);
        break;
    case PdfMark::Family::Text:
        paintText(painter, size, mark);
        break;
    }
}

// The list's order is the stacking order, later marks on top; null entries are skipped.
void paintMarks(QPainter &painter, const QSizeF &size, const std::vector<PdfMarkPtr> &marks)
{
    for (const auto &mark : marks) {
        if (mark)
            paintMark(painter, size, *mark);
    }
}

// Inside the layer, highlighters multiply only with the marks below them there. The finished layer
// is then laid over the painter's content as plain transparency, so they do not multiply with that
// content.
void paintMarksInLayer(QPainter &painter, const QSizeF &size, const std::vector<PdfMarkPtr> &marks)
{
    if (marks.empty() || size.isEmpty())
        return;
    // The layer has the pixels the area covers on the device, so marks stay as sharp as when
    // they are drawn directly.
    const QSizeF covered = painter.deviceTransform().mapRect(QRectF(QPointF(0, 0), size)).size();
    // An area 500 wide at a scale of 2 gets 1000 pixels. The cap bounds the image's memory at
    // large zooms, where the layer is stretched when drawn.
    const QSize pixels(static_cast<int>(std::ceil(std::min(covered.width(), 16384.0))),
                       static_cast<int>(std::ceil(std::min(covered.height(), 16384.0))));
    if (pixels.isEmpty())
        return;
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted.
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn as an image.
        QPainter inLayer(&layer);
        inLayer.setRenderHints(painter.renderHints());
        // Each axis has its own factor, so rounding up or the cap still lets the area fill the
        // layer exactly.
        inLayer.scale(pixels.width() / size.width(), pixels.height() / size.height());
        paintMarks(inLayer, size, marks);
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRectF(QPointF(0, 0), size), layer);
    painter.restore();
}

// The box is in the same pixels paintMark draws with, plus a margin that makes thin marks easier
// to hit. It is empty for a mark that is not drawn for its numbers.
QRectF markBounds(const PdfMark &mark, const QSizeF &size)
{
    const double w = size.width();
    if (!markMeasurable(mark))
        return {};
    switch (mark.family()) {
    case PdfMark::Family::Stroke: {
        QRectF r;
        for (const QPointF &p : mark.points) {
            // Each point counts as a square of 2 pixels, so a single dot or a level line still has
            // an area to unite.
            const QRectF dot(p.x() * w - 1, p.y() * size.height() - 1, 2, 2);
            if (finitePoint(dot.topLeft()))
                r = r.isNull() ? dot : r.united(dot);
        }
        if (r.isNull())
            return {};
        // With a width of 0.004 on 1000 pixels, a line grows by 10 on each side and a highlighter,
        // whose pen is 16 thick, by 18.
        const double grow =
            mark.type == u"highlight"_s ? mark.width * w * 3 + 6 : mark.width * w + 6;
        return r.adjusted(-grow, -grow, grow, grow);
    }
    case PdfMark::Family::Box:
        // Normalized first, since the margin would shrink a box of negative size instead of
        // widening it.
        return markBox(mark, size).normalized().adjusted(-8, -8, 8, 8);
    case PdfMark::Family::Text: {
        const MarkTextLayout text = layoutMarkText(mark, size);
        const double pad = mark.type == u"note"_s ? 0.012 * w : 0;
        const QRectF r(mark.at.x() * w, mark.at.y() * size.height(), text.width + 2 * pad,
                       text.height + 2 * pad);
        return r.adjusted(-6, -6, 6, 6);
    }
    }
    return {};
}

} // namespace velto::editor
