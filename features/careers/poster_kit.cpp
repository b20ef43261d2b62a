/*
 * Breaks, measures and paints poster text, and stacks it with spaces into columns, besides drawing
 * the mark, the grid and the QR block. Measuring and painting share one line breaker, posterBreak,
 * so the height a text block reports is the height its lines take when drawn at the same width.
 * The block makers only pack closures; nothing is measured or painted until column runs, which
 * first asks for heights, then shrinks or shares the room, then paints from top to bottom. Fonts
 * and metrics are tied to one small static image, and the drawing functions restore the painter's
 * state when they change it.
 */
#include "features/careers/poster_kit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

#include <qrencode.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers::poster {

namespace {

// Posters are drawn on 72-dpi images, where a point is a pixel: sizes keep their fractions and
// metrics do not depend on the screen.
QImage *posterMetricsDevice()
{
    static QImage device = [] {
        // A 72-dpi image needs 72 / 0.0254 = 2834.6 dots per metre, rounded here to 2835. The
        // pixels are not used; the image only lends its resolution to fonts and metrics.
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// Binding the font to the metrics device makes a size of 12 points come out as 12 units on every
// screen. Hinting is off so that glyph widths are not rounded to whole pixels and line breaks hold
// at any scale.
QFont posterFont(const TextStyle &style)
{
    QFont font(style.family);
    font.setPointSizeF(style.size);
    font.setWeight(QFont::Weight(style.weight));
    font.setItalic(style.italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return QFont(font, posterMetricsDevice());
}

struct PosterLines
{
    QStringList lines;
};

// Breaks each paragraph on its own and stops as soon as style.maxLines is reached; 0 sets no
// limit. An empty text has no lines at all, so it takes no height.
PosterLines posterBreak(const QString &text, const TextStyle &style, qreal width)
{
    PosterLines out;
    if (text.isEmpty())
        return out;
    const QFont font = posterFont(style);
    const QFontMetricsF metrics(font, posterMetricsDevice());
    const QStringList paragraphs = text.split(u'\n');
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString &paragraph = paragraphs[p];
        const bool laterParagraphs = p + 1 < paragraphs.size();
        QTextLayout layout(paragraph, font, posterMetricsDevice());
        // A word wider than the box (a link, a name without spaces) breaks inside itself
        // rather than running past the edge, so that line limits and ellipses still hold.
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width comes first: it decides how many characters the line holds, which
            // textLength reports just below. Positions count from the start of the paragraph, not
            // of the whole text.
            line.setLineWidth(width);
            const int end = line.textStart() + line.textLength();
            // True while the last allowed line is being made: with maxLines 3 and two lines
            // already stored, 2 + 1 equals 3.
            const bool atLimit = style.maxLines > 0 && out.lines.size() + 1 == style.maxLines;
            if (atLimit && !style.ellipsis) {
                out.lines << paragraph.mid(line.textStart(), line.textLength());
                layout.endLayout();
                return out;
            }
            // An ellipsis is due only when something is left over, in this paragraph or a later
            // one. A text that fills its last line exactly keeps it as it is.
            if (atLimit && (end < paragraph.size() || laterParagraphs)) {
                // The last line allowed takes the rest and ends in an ellipsis.
                QString rest = paragraph.mid(line.textStart()).trimmed();
                // Here the paragraph itself fits, so elidedText would see nothing to cut although
                // later paragraphs are dropped. The mark is added by hand, and elidedText still
                // shortens the line if the mark makes it too wide.
                if (end >= paragraph.size())
                    rest += u"…"_s;
                out.lines << metrics.elidedText(rest, Qt::ElideRight, width);
                layout.endLayout();
                return out;
            }
            out.lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            out.lines << QString();
        if (style.maxLines > 0 && out.lines.size() >= style.maxLines)
            return out;
    }
    return out;
}

} // namespace

QStringList textLines(const QString &text, const TextStyle &style, qreal width)
{
    return posterBreak(text, style, width).lines;
}

// Two lines at size 12 and line height 1.35 take 2 * 12 * 1.35 = 32.4 units. The font's own line
// spacing plays no part.
qreal textHeight(const QString &text, const TextStyle &style, qreal width)
{
    return qreal(posterBreak(text, style, width).lines.size()) * style.size * style.lineHeight;
}

qreal textWidth(const QString &text, const TextStyle &style)
{
    return QFontMetricsF(posterFont(style), posterMetricsDevice()).horizontalAdvance(text);
}

// Only the box's top, sides and width count: lines that do not fit its height are painted below
// it, without clipping.
void drawText(QPainter &painter, const QString &text, const TextStyle &style, const QRectF &box)
{
    const QFont font = posterFont(style);
    const QFontMetricsF metrics(font, posterMetricsDevice());
    // For example, size 20 and line height 1.5 give a line box of 30; with ascent 19 and descent 5
    // the baseline lies (30 - 24) / 2 + 19 = 22 below its top.
    const qreal line = style.size * style.lineHeight;
    // The glyphs stand in the middle of their line box, as the line height is spread above and
    // below them.
    const qreal baseline = (line - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    painter.save();
    painter.setFont(font);
    painter.setPen(style.color);
    qreal y = box.top();
    for (const QString &part : posterBreak(text, style, box.width()).lines) {
        qreal x = box.left();
        const qreal w = metrics.horizontalAdvance(part);
        if (style.align & Qt::AlignRight)
            x = box.right() - w;
        else if (style.align & Qt::AlignHCenter)
            x = box.left() + (box.width() - w) / 2;
        painter.drawText(QPointF(x, y + baseline), part);
        y += line;
    }
    painter.restore();
}

// The empty paint function is allowed: column tests it before calling.
Block gap(qreal height)
{
    return {[height](qreal) { return height; }, {}, 0};
}

Block roomyGap(qreal height)
{
    Block b = gap(height);
    b.shrinkable = true;
    return b;
}

// With a positive weight column never asks for this height and gives the block a share of the room
// left instead.
Block flexible(qreal weight)
{
    return {[](qreal) { return 0.0; }, {}, weight};
}

// Content and style are captured by value, so the block stays valid after the caller's strings are
// gone.
Block text(const QString &content, const TextStyle &style)
{
    return {[content, style](qreal width) { return textHeight(content, style, width); },
            [content, style](QPainter &p, const QRectF &box) { drawText(p, content, style, box); },
            0};
}

// Blocks that are still too tall after shrinking are not cut; they run on past the bottom of the
// area.
void column(QPainter &painter, const QRectF &area, const std::vector<Block> &blocks)
{
    std::vector<qreal> heights;
    heights.reserve(blocks.size());
    qreal fixed = 0;
    qreal weights = 0;
    qreal spare = 0;
    for (const Block &b : blocks) {
        heights.push_back(b.flex > 0 ? 0 : b.height(area.width()));
        fixed += heights.back();
        weights += b.flex;
        if (b.shrinkable)
            spare += 0.75 * heights.back();
    }
    if (fixed > area.height() && spare > 0) {
        // give is the part of the spare room that is needed, at most all of it. In an area of 300
        // with 340 of content and two roomy gaps of 40, spare is 60 and give is 2/3, so each gap
        // drops to 20.
        const qreal give = std::min(1.0, (fixed - area.height()) / spare);
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].shrinkable) {
                // The total goes down before the height does, since both lines work from the old
                // height.
                fixed -= give * 0.75 * heights[i];
                heights[i] -= give * 0.75 * heights[i];
            }
    }
    const qreal room = std::max<qreal>(0, area.height() - fixed);
    qreal y = area.top();
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Room of 90 shared by weights 1 and 2 gives 30 and 60. In an overfull column room is 0
        // and flexible blocks vanish.
        const qreal h = blocks[i].flex > 0 ? room * blocks[i].flex / weights : heights[i];
        if (blocks[i].paint)
            blocks[i].paint(painter, QRectF(area.left(), y, area.width(), h));
        y += h;
    }
}

void mark(QPainter &painter, const QPointF &topLeft, qreal d, const QColor &dots,
          const QColor &fourth)
{
    // The dots are placed on a 60-unit square and scaled: d = 120 doubles each centre and makes
    // the radius 18.
    const qreal u = d / 60;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(dots);
    for (const QPointF c : {QPointF(30, 10), QPointF(10, 30), QPointF(30, 50)})
        painter.drawEllipse(topLeft + c * u, 9 * u, 9 * u);
    painter.setBrush(fourth);
    painter.drawEllipse(topLeft + QPointF(50, 30) * u, 9 * u, 9 * u);
    painter.restore();
}

void grid(QPainter &painter, const QRectF &area, const QColor &color, qreal step)
{
    painter.save();
    // Hairlines at a fifth of the ink: smoothing them costs more than it shows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1));
    // Lines start one step in, so the left and top edges stay bare. step must be above 0, or the
    // loops would not advance.
    for (qreal x = step; x < area.width(); x += step)
        painter.drawLine(QPointF(area.left() + x, area.top()),
                         QPointF(area.left() + x, area.bottom()));
    for (qreal y = step; y < area.height(); y += step)
        painter.drawLine(QPointF(area.left(), area.top() + y),
                         QPointF(area.right(), area.top() + y));
    painter.restore();
}

QString qrText(const QString &text)
{
    return text.startsWith(u"http"_s) ? text : u"https://"_s + text;
}

void qr(QPainter &painter, const QPointF &topLeft, const QString &text, qreal z)
{
    // The margin is 0.07 z on each side, which is why qrBox is 1.14 z: at z = 100 the code starts
    // 7 units into a box of 114.
    const qreal inset = 0.07 * z;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(topLeft, QSizeF(qrBox(z), qrBox(z))), 0.08 * z, 0.08 * z);
    const QByteArray data = qrText(text).toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the data. It returns null
    // when it cannot encode, for instance when the text is too long, and then just the white box
    // is painted. The pointer frees the code on each way out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (code) {
        const int n = code->width;
        const qreal cell = z / n;
        painter.setBrush(QColor(0xFF14273D));
        QPainterPath modules;
        // The symbol is n by n bytes, row after row; the lowest bit of a byte tells a dark module,
        // the other bits are of no use here.
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col)
                if (code->data[row * n + col] & 1)
                    modules.addRect(QRectF(topLeft.x() + inset + col * cell,
                                           topLeft.y() + inset + row * cell, cell, cell));
        // One path filled in one go shows no fine seams between neighbouring modules, as separate
        // smoothed squares would. Winding fill keeps a spot filled even if two squares overlap
        // there.
        modules.setFillRule(Qt::WindingFill);
        painter.drawPath(modules);
    }
    painter.restore();
}

} // namespace velto::careers::poster
