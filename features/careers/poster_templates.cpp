/*
 * Draws a job poster on a logical canvas 360 units wide and rasterises it at whatever pixel width
 * the caller asks for. renderPoster creates the image and sets the scale, then paintPoster makes
 * sure the fonts are registered, clips, fills the background and picks one of three layouts. A
 * layout paints its backdrop directly and then builds an ordered list of blocks, each pairing a
 * function that gives a height for a width with one that draws into a box, and hands the list to
 * column. The two halves of a block must agree on widths, insets and text styles, or text will not
 * fit the space measured for it. The format, palette and font state is built on first use and
 * shared for the life of the process.
 */
#include "features/careers/poster_templates.h"

#include "core/theme/fonts.h"
#include "features/careers/poster_kit.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using namespace poster;

// Every coordinate and font size in the layouts is in these units, so changing the width alters
// all proportions; the height follows from the format in posterHeight.
constexpr qreal kCanvas = 360;

// Multiplies the colour's own alpha instead of replacing it, so a colour already at 0.5 with a
// factor of 0.5 ends at 0.25. The colour is taken by value and the palette stays untouched.
QColor posterAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

TextStyle posterInter(const QColor &color, qreal size, int weight = 400, qreal lineHeight = 1.35,
                      int maxLines = 0)
{
    TextStyle s;
    s.color = color;
    s.size = size;
    s.weight = weight;
    s.lineHeight = lineHeight;
    s.maxLines = maxLines;
    return s;
}

// Here spacing is a fraction of the size, stored as an absolute distance: size 11 with 0.22 gives
// 2.42 units between letters. Changing the size later does not rescale it.
TextStyle posterLabel(const QColor &color, qreal size, qreal spacing, int weight = 700)
{
    TextStyle s = posterInter(color, size, weight, 1.2);
    s.spacing = spacing * size;
    return s;
}

// The default spacing is negative, which tightens large type, and it scales with the size passed
// in: 46 at -0.03 gives -1.38 units.
TextStyle posterDisplay(const QColor &color, qreal size, qreal height = 0.98, qreal spacing = -0.03,
                        int weight = 800)
{
    TextStyle s;
    s.family = u"Bricolage Grotesque"_s;
    s.color = color;
    s.size = size;
    s.weight = weight;
    s.lineHeight = height;
    s.spacing = spacing * size;
    return s;
}

TextStyle posterSerif(const QColor &color, qreal size)
{
    TextStyle s;
    s.family = u"Instrument Serif"_s;
    s.italic = true;
    s.color = color;
    s.size = size;
    s.lineHeight = 1.08;
    return s;
}

// Works on a copy, so a shared style can be capped for one use without affecting the others.
TextStyle posterLimit(TextStyle s, int lines)
{
    s.maxLines = lines;
    return s;
}

// The brand lockup: mark, "VELTO", a rule and "Karier"; its height.
qreal posterBrand(QPainter &p, const QPointF &at, const PosterPalette &c)
{
    // The spacing is set after posterDisplay because that function would multiply it by the size;
    // 2.2 is meant in units.
    const TextStyle word = [&] {
        TextStyle s = posterDisplay(c.foreground, 16, 1.2, 0, 800);
        s.spacing = 2.2;
        return s;
    }();
    const TextStyle career = posterInter(c.muted, 12.5, 500, 1.2);
    // Must equal the height that posterBrandBlock and the first block of posterRegister report,
    // since both reserve 20 units and ignore the value returned here.
    const qreal h = 20;
    mark(p, at, 20, c.markColor, c.markAccent);
    // The mark takes 20 units and 8 stay free before the word. Each text is then centred in the
    // 20-unit row by its own line height: the word at (20 - 19.2) / 2 = 0.4 and the second at (20
    // - 15) / 2 = 2.5.
    qreal x = at.x() + 28;
    const qreal wordW = textWidth(u"VELTO"_s, word);
    drawText(p, u"VELTO"_s, word, QRectF(x, at.y() + (h - 16 * 1.2) / 2, wordW + 4, 20));
    x += wordW + 9;
    p.fillRect(QRectF(x, at.y() + 2, 1, 16), posterAlpha(c.foreground, 0.28));
    x += 10;
    drawText(p, u"Karier"_s, career, QRectF(x, at.y() + (h - 12.5 * 1.2) / 2, 120, 20));
    return h;
}

// The palette is captured by value because the block is returned and drawn later, after this
// function's reference parameter has gone out of scope.
Block posterBrandBlock(const PosterPalette &c)
{
    return {[](qreal) { return 20.0; },
            [c](QPainter &p, const QRectF &box) { posterBrand(p, box.topLeft(), c); }};
}

Block posterFootnote(const PosterPalette &c)
{
    TextStyle s = posterInter(c.muted, 8.5, 400, 1.35, 1);
    s.spacing = 0.1;
    return text(u"PT Velto Karyanta · Seluruh proses rekrutmen tidak dipungut biaya."_s, s);
}

// Moves the origin to the centre before rotating, so the rings and label can be drawn around (0,
// 0) and tilt together. The save and restore keep the transform, pen and brush from reaching what
// is drawn next.
void posterStamp(QPainter &p, const QPointF &centre, const QColor &c)
{
    p.save();
    p.translate(centre);
    // The angle is given in radians and QPainter takes degrees: -0.21 is about -12 degrees, which
    // is counterclockwise on screen.
    p.rotate(-0.21 * 180 / M_PI);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2.4));
    // A pen straddles its path, so the radius is reduced by half the pen width to end the outer
    // edge at exactly 46. The inner ring does the same with 0.5 to end at 41.
    p.drawEllipse(QPointF(0, 0), 46 - 1.2, 46 - 1.2);
    p.setPen(QPen(c, 1));
    p.drawEllipse(QPointF(0, 0), 46 - 5 - 0.5, 46 - 5 - 0.5);
    TextStyle label = posterLabel(c, 10, 0.12, 900);
    label.align = Qt::AlignHCenter;
    // Two lines of size 10 at the label's line height of 1.2 make 24 units, so the text box runs
    // from -12 to 12 and sits centred in the rings.
    const qreal h = 2 * 10 * 1.2;
    drawText(p, u"REKRUTMEN\nDIBUKA"_s, label, QRectF(-40, -h / 2, 80, h));
    p.restore();
}

// The grid and stamp go down first, straight on the canvas, so the column's text lies over them.
// Only spacing depends on tall; the order of the blocks is the same for each format.
void posterEditorial(QPainter &p, const PosterData &d, const PosterPalette &c, bool tall,
                     const QRectF &all)
{
    grid(p, all, posterAlpha(c.foreground, 0.05), 24);
    // Puts the stamp's right edge 22 units from the canvas edge and its top at 58, independent of
    // the column. This relies on the canvas rectangle starting at 0, 0.
    posterStamp(p, QPointF(all.width() - 22 - 46, 58 + 46), c.accent);
    std::vector<Block> blocks{posterBrandBlock(c), roomyGap(tall ? 150 : 100)};
    const QString kicker = d.kicker.toUpper();
    blocks.push_back({[](qreal) { return 11 * 1.2; },
                      [kicker, c](QPainter &q, const QRectF &box) {
                          q.fillRect(QRectF(box.left(), box.center().y() - 1, 20, 2), c.accent);
                          TextStyle s = posterLimit(posterLabel(c.accent, 11, 0.22, 800), 1);
                          drawText(q, kicker, s, box.adjusted(28, 0, 0, 0));
                      }});
    blocks.push_back(gap(12));
    blocks.push_back(
        text(d.headline, posterLimit(posterDisplay(c.foreground, posterFit(d.headline, 46)), 4)));
    // A tagline of nothing but spaces adds neither text nor its gap. The size choice counts the
    // untrimmed characters: up to 60 are set at 23, longer ones at 19.
    if (!d.tagline.trimmed().isEmpty()) {
        blocks.push_back(gap(10));
        blocks.push_back(
            text(d.tagline,
                 posterLimit(posterSerif(c.taglineColor, d.tagline.size() <= 60 ? 23 : 19), 3)));
    }
    blocks.push_back(flexible());
    const qreal inset = tall ? 11 : 7.5;
    for (qsizetype i = 0; i < d.highlights.size(); ++i) {
        const QString line = d.highlights[i];
        // Pads to two digits: index 0 becomes "01" and index 9 becomes "10".
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const TextStyle body = posterInter(c.foreground, 13, 500, 1.3, 2);
        // The text is measured at w - 26 and drawn at the same reduced width, the 26 units being
        // the number's column. If the two differ, the text may wrap to another line count than the
        // height allows for.
        blocks.push_back(
            {[line, body, inset](qreal w) { return 2 * inset + textHeight(line, body, w - 26); },
             [line, body, inset, number, c](QPainter &q, const QRectF &box) {
                 q.fillRect(QRectF(box.left(), box.top(), box.width(), 1),
                            posterAlpha(c.foreground, 0.16));
                 TextStyle n = posterLabel(c.accent, 10, 0, 800);
                 n.spacing = 0.8;
                 drawText(q, number, n, QRectF(box.left(), box.top() + inset, 26, 20));
                 drawText(
                     q, line, body,
                     QRectF(box.left() + 26, box.top() + inset, box.width() - 26, box.height()));
             }});
    }
    blocks.push_back(gap(tall ? 26 : 12));
    const QString facts = posterFacts(d);
    // Without facts only the text is left out; the gaps before and after it remain, so the
    // call-to-action bar keeps some distance from the highlights.
    if (!facts.isEmpty())
        blocks.push_back(text(facts, posterInter(c.muted, 11, 500, 1.35, 1)));
    blocks.push_back(gap(10));
    const QString cta = d.cta;
    const QString url = d.url;
    blocks.push_back({[](qreal) { return 12 + qrBox(34) + 12; },
                      [cta, url, c](QPainter &q, const QRectF &box) {
                          q.save();
                          q.setPen(Qt::NoPen);
                          q.setBrush(c.accent);
                          q.drawRoundedRect(box, 4, 4);
                          q.restore();
                          // The bar is laid out from the right: 14 units of margin, the QR code,
                          // 10 units, the address, 10 units, and the call to action gets what
                          // remains. The QR code's 12-unit offset matches the padding in the
                          // block's height.
                          const qreal qrX = box.right() - 14 - qrBox(34);
                          qr(q, QPointF(qrX, box.top() + 12), url, 34);
                          TextStyle u = posterInter(posterAlpha(c.onAccent, 0.92), 10.5, 600);
                          u.maxLines = 1;
                          // The address takes its natural width plus one unit of slack, but no
                          // more than half the bar, so a long one cannot push out the call to
                          // action.
                          const qreal uw = std::min(textWidth(url, u) + 1, box.width() / 2);
                          const qreal mid = box.center().y();
                          drawText(q, url, u, QRectF(qrX - 10 - uw, mid - 10.5 * 1.35 / 2, uw, 20));
                          const TextStyle t = posterInter(c.onAccent, 14, 800, 1.35, 1);
                          drawText(q, cta, t,
                                   QRectF(box.left() + 14, mid - 14 * 1.35 / 2,
                                          qrX - 10 - uw - 10 - box.left() - 14, 20));
                      }});
    blocks.push_back(gap(10));
    blocks.push_back(posterFootnote(c));
    column(p, all.adjusted(26, 26, -26, -20), blocks);
}

// Draws one row of the card inside the height computed by rowHeight in posterRegisterCard: 7 units
// above the value, 7 below and a 1-unit rule at the bottom. The value's style and its 78-unit
// indent are repeated there and have to change together.
void posterRegisterRow(QPainter &q, const QRectF &box, const QString &label, const QString &value,
                       const PosterPalette &c)
{
    drawText(q, label.toUpper(), posterLimit(posterLabel(c.muted, 8.5, 0.14), 1),
             QRectF(box.left(), box.top() + 7 + 2, 78, 12));
    // A blank value is shown as a dash, so the row stays in place and the card has the same three
    // rows for every posting.
    drawText(q, value.trimmed().isEmpty() ? u"—"_s : value,
             posterInter(c.foreground, 12, 600, 1.25, 2),
             QRectF(box.left() + 78, box.top() + 7, box.width() - 78, box.height()));
    q.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1),
               posterAlpha(c.foreground, 0.14));
}

// The returned block's closures hold copies of the data, palette and styles, although the first
// two arrive as references, so the block can outlive this call.
Block posterRegisterCard(const PosterData &d, const PosterPalette &c)
{
    const TextStyle head = posterLimit(posterDisplay(c.foreground, posterFit(d.headline, 38)), 3);
    const bool tagline = !d.tagline.trimmed().isEmpty();
    const TextStyle serif =
        posterLimit(posterSerif(c.taglineColor, d.tagline.size() <= 60 ? 19 : 16), 3);
    const TextStyle value = posterInter(c.foreground, 12, 600, 1.25, 2);
    const QList<std::pair<QString, QString>> rows{
        {u"Lokasi"_s, d.location}, {u"Tipe"_s, d.employmentType}, {u"Batas"_s, d.deadline}};
    // Measures the dash in place of a blank value, just as posterRegisterRow draws it. The 14
    // covers the padding above and below, the 1 covers the rule.
    const auto rowHeight = [value](const QString &v, qreal w) {
        return 14 + 1 + textHeight(v.trimmed().isEmpty() ? u"—"_s : v, value, w - 78);
    };
    // Adds up the same steps that the drawing function takes with y: the number line and its 8
    // units, the headline, the optional tagline with 8 before it, 12 units, the 1.3 rule and the
    // rows. A change to one needs the same change in the other.
    auto inner = [=](qreal w) {
        qreal h = 9.5 * 1.35 + 8 + textHeight(d.headline, head, w);
        if (tagline)
            h += 8 + textHeight(d.tagline, serif, w);
        h += 12 + 1.3;
        for (const auto &[label, v] : rows)
            h += rowHeight(v, w);
        return h;
    };
    // The 32 is the left and right padding of 16 each, and 14 and 10 are the top and bottom
    // padding; they match the box adjustment made when drawing.
    return {[inner](qreal w) { return 14 + inner(w - 32) + 10; },
            [=](QPainter &q, const QRectF &box) {
                q.save();
                q.setPen(QPen(c.foreground, 1.3));
                q.setBrush(Qt::NoBrush);
                // Insetting by half of the 1.3 pen keeps the whole stroke within the block's box.
                q.drawRect(box.adjusted(0.65, 0.65, -0.65, -0.65));
                q.restore();
                const QRectF in = box.adjusted(16, 14, -16, -10);
                qreal y = in.top();
                TextStyle mono = posterInter(c.muted, 9.5, 600, 1.35, 1);
                mono.family = u"JetBrains Mono"_s;
                drawText(q, u"No. "_s + d.number, mono, QRectF(in.left(), y, in.width(), 14));
                TextStyle kick = posterLimit(posterLabel(c.accent, 8.5, 0.18, 800), 1);
                kick.align = Qt::AlignRight;
                drawText(q, d.kicker.toUpper(), kick,
                         QRectF(in.center().x(), y + 1.5, in.width() / 2, 14));
                y += 9.5 * 1.35 + 8;
                const qreal hh = textHeight(d.headline, head, in.width());
                drawText(q, d.headline, head, QRectF(in.left(), y, in.width(), hh));
                y += hh;
                if (tagline) {
                    y += 8;
                    const qreal th = textHeight(d.tagline, serif, in.width());
                    drawText(q, d.tagline, serif, QRectF(in.left(), y, in.width(), th));
                    y += th;
                }
                y += 12;
                q.fillRect(QRectF(in.left(), y, in.width(), 1.3), c.foreground);
                y += 1.3;
                for (const auto &[label, v] : rows) {
                    const qreal rh = rowHeight(v, in.width());
                    posterRegisterRow(q, QRectF(in.left(), y, in.width(), rh), label, v, c);
                    y += rh;
                }
            }};
}

// Fits a square of 13 units including its stroke, with the outline inset by half the pen. The
// tick's points are offsets from the same corner, so it moves with the box but does not scale.
void posterCheck(QPainter &q, const QPointF &at, const PosterPalette &c)
{
    q.save();
    q.setPen(QPen(c.foreground, 1.3));
    q.setBrush(Qt::NoBrush);
    q.drawRect(QRectF(at + QPointF(0.65, 0.65), QSizeF(13 - 1.3, 13 - 1.3)));
    QPainterPath tick;
    tick.moveTo(at + QPointF(3.2, 6.8));
    tick.lineTo(at + QPointF(5.6, 9.2));
    tick.lineTo(at + QPointF(10, 4.2));
    QPen pen(c.accent, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    q.setPen(pen);
    q.drawPath(tick);
    q.restore();
}

void posterRegister(QPainter &p, const PosterData &d, const PosterPalette &c, bool tall,
                    const QRectF &all)
{
    std::vector<Block> blocks;
    blocks.push_back({[](qreal) { return 20.0; },
                      [c](QPainter &q, const QRectF &box) {
                          posterBrand(q, box.topLeft(), c);
                          // Two lines of size 8 at 1.2 take 19.2 units, which just fits the 20
                          // reserved for this block.
                          TextStyle s = posterLabel(c.muted, 8, 0.2);
                          s.align = Qt::AlignRight;
                          drawText(q, u"REGISTER\nLOWONGAN"_s, s,
                                   QRectF(box.right() - 120, box.top(), 120, 20));
                      }});
    blocks.push_back(roomyGap(tall ? 64 : 22));
    // A blank department falls back to a general caption, so the tab above the card is never
    // empty.
    const QString tab =
        (d.department.trimmed().isEmpty() ? u"Lowongan kerja"_s : d.department).toUpper();
    blocks.push_back(
        {[](qreal) { return 6 + 9.5 * 1.2 + 5; },
         [tab, c](QPainter &q, const QRectF &box) {
             const TextStyle s = posterLimit(posterLabel(c.onAccent, 9.5, 0.16, 800), 1);
             // The tab is as wide as its text plus 12 units before and 16 after, limited to the
             // column. A text of 100 units gives a tab of 128, and the drawing below takes those
             // 28 off again.
             const qreal w = std::min(box.width(), 12 + textWidth(tab, s) + 16);
             QPainterPath shape;
             // Follows the outline from the bottom left with a 6-unit curve at the top left and a
             // 14-unit one at the top right. The bottom is square because the card is the very
             // next block, with no gap between, and the tab is to sit on its edge.
             shape.moveTo(box.left(), box.bottom());
             shape.lineTo(box.left(), box.top() + 6);
             shape.quadTo(box.left(), box.top(), box.left() + 6, box.top());
             shape.lineTo(box.left() + w - 14, box.top());
             shape.quadTo(box.left() + w, box.top(), box.left() + w, box.top() + 14);
             shape.lineTo(box.left() + w, box.bottom());
             shape.closeSubpath();
             q.fillPath(shape, c.accent);
             drawText(q, tab, s, QRectF(box.left() + 12, box.top() + 6, w - 28, 9.5 * 1.2));
         }});
    blocks.push_back(posterRegisterCard(d, c));
    blocks.push_back(flexible());
    blocks.push_back(text(u"YANG KAMI CARI"_s, posterLabel(c.accent, 9.5, 0.2, 800)));
    blocks.push_back(gap(8));
    const qreal inset = tall ? 12 : 7;
    for (const QString &line : d.highlights) {
        const TextStyle body = posterInter(c.foreground, 12.5, 400, 1.3, 2);
        blocks.push_back(
            {[line, body, inset](qreal w) {
                 // The minimum of 14.5 is the check box's 13 units plus its offset of 1.5, so a
                 // one-line highlight still leaves room for the box.
                 return std::max<qreal>(14.5, textHeight(line, body, w - 23)) + inset;
             },
             [line, body, c](QPainter &q, const QRectF &box) {
                 posterCheck(q, box.topLeft() + QPointF(0, 1.5), c);
                 drawText(q, line, body,
                          QRectF(box.left() + 23, box.top(), box.width() - 23, box.height()));
             }});
    }
    blocks.push_back(flexible());
    blocks.push_back({[](qreal) { return 1.0; },
                      [c](QPainter &q, const QRectF &box) {
                          q.fillRect(box, posterAlpha(c.foreground, 0.25));
                      }});
    blocks.push_back(gap(12));
    const QString cta = d.cta;
    const QString url = d.url;
    blocks.push_back(
        {[](qreal) { return std::max<qreal>(40, qrBox(40)); },
         [cta, url, c](QPainter &q, const QRectF &box) {
             // The mark, QR code and texts are all placed from the block's bottom edge, so they
             // share a baseline even if the QR code's box is taller than the 40-unit mark.
             const qreal markX = box.right() - 40;
             const qreal qrX = markX - 10 - qrBox(40);
             mark(q, QPointF(markX, box.bottom() - 40), 40, c.markColor, c.markAccent);
             qr(q, QPointF(qrX, box.bottom() - qrBox(40)), url, 40);
             const qreal w = qrX - 10 - box.left();
             const TextStyle t = posterLimit(posterDisplay(c.foreground, 17, 1.1, -0.01, 700), 1);
             const TextStyle u = posterInter(c.accent, 11, 700, 1.35, 1);
             const qreal uh = 11 * 1.35;
             drawText(q, url, u, QRectF(box.left(), box.bottom() - uh, w, uh));
             // Stacks upwards: the address line of 14.85 units, 3 units of space, then the call to
             // action's 18.7.
             drawText(q, cta, t, QRectF(box.left(), box.bottom() - uh - 3 - 17 * 1.1, w, 17 * 1.1));
         }});
    blocks.push_back(gap(10));
    blocks.push_back(posterFootnote(c));
    column(p, all.adjusted(24, 24, -24, -18), blocks);
}

Block posterPills(const QStringList &items, const PosterPalette &c)
{
    const TextStyle s = posterInter(c.foreground, 11.5, 600, 1.35, 1);
    const qreal h = 7 + 11.5 * 1.35 + 7;
    // One routine serves measuring and drawing, so both break the rows at the same places for the
    // same width. It returns the total height and fills in the boxes only when given a list.
    const auto place = [items, s, h](qreal width, QList<QRectF> *out) {
        qreal x = 0;
        qreal y = 0;
        for (const QString &item : items) {
            // The 24 is the 12-unit padding on both sides. A pill wider than the row is cut to the
            // row's width.
            const qreal w = std::min(width, 24 + textWidth(item, s) + 1);
            // With a width of 308 and pills of 150, 140 and 100, the second starts at 157 and ends
            // at 297, so it fits; the third would start at 304 and moves to a new row. Two rows
            // are 29.525 + 7 + 29.525 = 66.05 high.
            if (x > 0 && x + w > width) {
                x = 0;
                y += h + 7;
            }
            if (out)
                out->append(QRectF(x, y, w, h));
            x += w + 7;
        }
        // No highlights means no height; y + h alone would reserve an empty row.
        return items.isEmpty() ? 0.0 : y + h;
    };
    return {[place](qreal w) { return place(w, nullptr); },
            [place, items, s, c](QPainter &q, const QRectF &box) {
                QList<QRectF> boxes;
                place(box.width(), &boxes);
                for (qsizetype i = 0; i < boxes.size(); ++i) {
                    const QRectF r = boxes[i].translated(box.topLeft());
                    q.save();
                    q.setPen(QPen(posterAlpha(c.foreground, 0.55), 1.1));
                    q.setBrush(Qt::NoBrush);
                    q.drawRoundedRect(r.adjusted(0.55, 0.55, -0.55, -0.55), r.height() / 2,
                                      r.height() / 2);
                    q.restore();
                    drawText(q, items[i], s, r.adjusted(12, 7, -12, -7));
                }
            }};
}

void posterBold(QPainter &p, const PosterData &d, const PosterPalette &c, const QRectF &all)
{
    const QColor faint = posterAlpha(c.foreground, 0.14);
    // On the 360-unit canvas the mark spans x from 156 to 456 and starts 40 above the top, so it
    // runs off two edges on purpose and depends on the clip set in paintPoster. Both of its
    // colours are the same faint one, which makes it a single-tone backdrop.
    mark(p, QPointF(all.width() + 96 - 300, -40), 300, faint, faint);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QRectF(all.width() - 32 - 34, 96, 34, 34));
    p.restore();
    std::vector<Block> blocks{posterBrandBlock(c), flexible(3)};
    blocks.push_back(
        text(d.kicker.toUpper(),
             posterLimit(posterDisplay(posterAlpha(c.foreground, 0.82), 20, 0.98, 0.02, 700), 1)));
    blocks.push_back(gap(4));
    blocks.push_back(
        text(d.headline,
             posterLimit(posterDisplay(c.foreground, posterFit(d.headline, 54), 0.94, -0.035), 4)));
    blocks.push_back(gap(14));
    blocks.push_back({[](qreal) { return 4.0; },
                      [c](QPainter &q, const QRectF &box) {
                          q.fillRect(QRectF(box.left(), box.top(), 56, 4), c.accent);
                      }});
    if (!d.tagline.trimmed().isEmpty()) {
        blocks.push_back(gap(14));
        blocks.push_back(
            text(d.tagline, posterInter(posterAlpha(c.foreground, 0.92), 14, 500, 1.4, 3)));
    }
    blocks.push_back(flexible(2));
    blocks.push_back(posterPills(d.highlights, c));
    blocks.push_back(flexible(2));
    const QString cta = d.cta;
    const QString url = d.url;
    const QString facts = posterFacts(d);
    blocks.push_back({[](qreal) { return std::max<qreal>(11 + 13 * 1.35 + 11, qrBox(38)); },
                      [cta, url, facts, c](QPainter &q, const QRectF &box) {
                          const qreal qrX = box.right() - qrBox(38);
                          qr(q, QPointF(qrX, box.bottom() - qrBox(38)), url, 38);
                          const TextStyle t = posterInter(c.onAccent, 13, 800, 1.35, 1);
                          const qreal pillH = 11 + 13 * 1.35 + 11;
                          const qreal room = qrX - 10 - box.left();
                          // The 36 is the 18-unit padding on both sides. Limiting the pill to 60%
                          // of the room left of the QR code keeps space for the address and facts
                          // beside it.
                          const qreal pillW = std::min(room * 0.6, 36 + textWidth(cta, t) + 1);
                          const QRectF pill(box.left(), box.bottom() - pillH, pillW, pillH);
                          q.save();
                          q.setPen(Qt::NoPen);
                          q.setBrush(c.accent);
                          q.drawRoundedRect(pill, pillH / 2, pillH / 2);
                          q.restore();
                          drawText(q, cta, t, pill.adjusted(18, 11, -18, -11));
                          const qreal colX = pill.right() + 12;
                          const qreal colW = qrX - 10 - colX;
                          TextStyle u = posterInter(c.foreground, 10.5, 700, 1.35, 1);
                          u.align = Qt::AlignRight;
                          TextStyle f = posterInter(c.muted, 9.5, 400, 1.35, 1);
                          f.align = Qt::AlignRight;
                          const qreal fh = facts.isEmpty() ? 0 : 9.5 * 1.35;
                          const qreal uh = 10.5 * 1.35;
                          // Centres the one or two lines on the pill. With facts they are 14.175 +
                          // 12.825 = 27 high against a pill of 39.55, leaving 6.275 above and
                          // below; without facts fh is 0 and the address alone is centred.
                          const qreal top = box.bottom() - (uh + fh) - (pillH - uh - fh) / 2;
                          drawText(q, url, u, QRectF(colX, top, colW, uh));
                          if (!facts.isEmpty())
                              drawText(q, facts, f, QRectF(colX, top + uh, colW, fh));
                      }});
    blocks.push_back(gap(12));
    blocks.push_back(posterFootnote(c));
    column(p, all.adjusted(26, 26, -26, -20), blocks);
}

} // namespace

// The list is built once and never changed, so references into it stay valid until the process
// ends. The first entry is also the fallback for an unknown id, which makes the order matter.
const QList<PosterFormat> &posterFormats()
{
    static const QList<PosterFormat> formats{
        {u"ig"_s, u"Feed 4:5"_s, u"1080×1350 · Instagram/LinkedIn"_s, 1080, 1350},
        {u"story"_s, u"Story 9:16"_s, u"1080×1920 · IG/WA Story"_s, 1080, 1920},
        {u"a4"_s, u"A4 cetak"_s, u"1240×1754 · papan pengumuman"_s, 1240, 1754}};
    return formats;
}

// The colours are given by position in the member order of PosterPalette. As they are all the same
// type, two swapped values would still compile. As with the formats, the first entry is the
// fallback.
const QList<PosterPalette> &posterPalettes()
{
    // This conversion ignores the alpha bits, so the six-digit values become fully opaque colours
    // rather than transparent ones.
    const auto rgb = [](QRgb v) { return QColor::fromRgb(v); };
    static const QList<PosterPalette> palettes{
        {u"ink"_s, u"Tinta"_s, rgb(0x0B1724), rgb(0xEAF0F4), rgb(0x9AA8B6), rgb(0xEA4A1F),
         rgb(0xFFFFFF), rgb(0xC99A5F), rgb(0xEAF0F4), rgb(0xEA4A1F)},
        {u"paper"_s, u"Gading"_s, rgb(0xF6F3ED), rgb(0x0B1724), rgb(0x5B6673), rgb(0xEA4A1F),
         rgb(0xFFFFFF), rgb(0x8F6535), rgb(0x0B1724), rgb(0xEA4A1F)},
        {u"tab"_s, u"Oranye"_s, rgb(0xEA4A1F), rgb(0xFFFFFF), rgb(0xFFE1D6), rgb(0x0B1724),
         rgb(0xFFFFFF), rgb(0xF4E7D2), rgb(0xFFFFFF), rgb(0x0B1724)},
        {u"kraft"_s, u"Kraft"_s, rgb(0xF4E7D2), rgb(0x0B1724), rgb(0x6B5A44), rgb(0xC43A13),
         rgb(0xFFFFFF), rgb(0x8F6535), rgb(0x0B1724), rgb(0xEA4A1F)}};
    return palettes;
}

// Returns a reference into the static list. An unknown or empty id gives the first format instead
// of failing, so callers need no check.
const PosterFormat &posterFormat(const QString &id)
{
    for (const PosterFormat &f : posterFormats())
        if (f.id == id)
            return f;
    return posterFormats().first();
}

const PosterPalette &posterPalette(const QString &id)
{
    for (const PosterPalette &p : posterPalettes())
        if (p.id == id)
            return p;
    return posterPalettes().first();
}

// Chooses the size from the number of characters, not their measured width, so it needs no font.
// Surrounding spaces do not count. A headline of 25 characters with a base size of 46 falls in the
// 0.72 step and is set at 33.12; over 44 characters the size is halved.
qreal posterFit(const QString &text, qreal size)
{
    const qsizetype n = text.trimmed().size();
    if (n <= 12)
        return size;
    if (n <= 20)
        return 0.84 * size;
    if (n <= 30)
        return 0.72 * size;
    if (n <= 44)
        return 0.6 * size;
    return 0.5 * size;
}

// Blank parts are dropped along with their separator, so one remaining part stands alone and two
// blank ones give an empty string, which the layouts test for before drawing.
QString posterFacts(const PosterData &data)
{
    QStringList parts;
    for (const QString &part : {data.location, data.employmentType})
        if (!part.trimmed().isEmpty())
            parts << part;
    return parts.join(u"  ·  "_s);
}

// The canvas width is a floating-point value and is multiplied first, so nothing is lost to
// integer division: 1080×1350 gives 450 and 1240×1754 about 509.23.
qreal posterHeight(const PosterFormat &format)
{
    return kCanvas * format.height / format.width;
}

// Paints in canvas units from 0, 0; scaling and positioning are up to the caller's transform. The
// painter's state is restored at the end, including the clip. An id other than "register" or
// "bold" gets the editorial layout.
void paintPoster(QPainter &painter, const PosterData &data, const QString &templateId,
                 const PosterPalette &palette, const PosterFormat &format)
{
    // Has to come before the layouts, because they measure text while being built and drawn, and a
    // missing face would be replaced by one with other widths.
    ensurePosterFonts();
    const QRectF all(0, 0, kCanvas, posterHeight(format));
    // Only the story format passes, with 640 / 360 = 1.78; the feed format has 1.25 and the A4 one
    // about 1.41.
    const bool tall = all.height() / kCanvas > 1.5;
    painter.save();
    painter.setClipRect(all);
    painter.fillRect(all, palette.background);
    if (templateId == u"register"_s)
        posterRegister(painter, data, palette, tall, all);
    else if (templateId == u"bold"_s)
        posterBold(painter, data, palette, all);
    else
        posterEditorial(painter, data, palette, tall, all);
    painter.restore();
}

QImage renderPoster(const PosterData &data, const QString &templateId, const PosterPalette &palette,
                    const PosterFormat &format, int pixelWidth)
{
    // The height is rounded to whole pixels: a width of 720 in the A4 format gives 1018.45, so
    // 1018.
    const int pixelHeight = int(std::lround(qreal(pixelWidth) * format.height / format.width));
    // Posters are opaque: no alpha channel to paint or to encode.
    QImage image(pixelWidth, pixelHeight, QImage::Format_RGB32);
    // 72 dots per inch: a point of the text styles is one logical unit.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    // A new QImage has undefined contents, so it is filled before painting; antialiased edges then
    // blend with the background colour.
    image.fill(palette.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The vertical scale uses the rounded pixel height, so the canvas ends exactly at the last
    // row. The two scales may differ by a tiny amount, which is preferable to an uncovered or cut
    // line at the bottom.
    painter.scale(qreal(pixelWidth) / kCanvas, qreal(pixelHeight) / posterHeight(format));
    paintPoster(painter, data, templateId, palette, format);
    // Painting must be finished before the image is handed out, since a QPainter should not stay
    // active on an image that is being returned.
    painter.end();
    return image;
}

// The work runs on the first call and its result is kept, so later calls cost almost nothing and a
// failed load is not tried again. Font registration needs the GUI application object to exist by
// then.
bool ensurePosterFonts()
{
    static const bool loaded = [] {
        // The result reports only the faces added through addBundledFace; loading the serif
        // further down does not affect it.
        bool ok = core::addBundledFace(QString::fromUtf16(core::kBundledInterBoldPath));
        for (const char *face :
             {"Inter_400Regular", "Inter_500Medium", "Inter_600SemiBold", "Inter_800ExtraBold",
              "Inter_900Black", "BricolageGrotesque_700Bold", "BricolageGrotesque_800ExtraBold",
              "JetBrainsMono_600SemiBold"}) {
            const QString path =
                u":/assets/poster-fonts/"_s + QString::fromLatin1(face) + u".ttf"_s;
            // Read in place from the library (the resource is stored uncompressed), not copied.
            ok = core::addBundledFace(path) && ok;
        }
        // The serif accent is one of the program's own faces, loaded at start; a process that
        // draws posters without the program's start (an export tool, a test) adds it here.
        if (!QFontDatabase::families().contains(u"Instrument Serif"_s))
            QFontDatabase::addApplicationFont(
                u":/assets/fonts/InstrumentSerif_400Regular_Italic.ttf"_s);
        return ok;
    }();
    return loaded;
}

} // namespace velto::careers
