#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

// The drawing pieces the recruitment posters are built from: text set in a box with a line
// height and a line limit, a column whose flexible spaces share what is left, the brand mark,
// the grid and the QR code. Lengths are in the poster's logical units (360 across).
namespace velto::careers::poster {

// One text style: the face, its weight and size, letter spacing in units, line height as a
// multiple of the size, colour and line limit (0: any).
struct TextStyle
{
    QString family = QStringLiteral("Inter");
    int weight = 400;
    qreal size = 12;
    qreal spacing = 0;
    qreal lineHeight = 1.35;
    QColor color;
    int maxLines = 0;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft;
    // Whether a text cut at maxLines ends in an ellipsis; without one it simply stops.
    bool ellipsis = true;
};

// The lines the text is set in at width w, as drawText sets them.
[[nodiscard]] QStringList textLines(const QString &text, const TextStyle &style, qreal width);
// The height the text takes at width w.
[[nodiscard]] qreal textHeight(const QString &text, const TextStyle &style, qreal width);
// The width of the text on one line.
[[nodiscard]] qreal textWidth(const QString &text, const TextStyle &style);
// Sets the text in the box from its top, cut with an ellipsis at the line limit.
void drawText(QPainter &painter, const QString &text, const TextStyle &style, const QRectF &box);

// One block of a column: its height at a width, how it paints, and a flexible weight (a flexible
// block takes its share of the room left and paints nothing).
struct Block
{
    std::function<qreal(qreal width)> height;
    std::function<void(QPainter &, const QRectF &)> paint;
    qreal flex = 0;
    // A space that gives up to three quarters of itself when the column is too full.
    bool shrinkable = false;
};
[[nodiscard]] Block gap(qreal height);
[[nodiscard]] Block roomyGap(qreal height);
[[nodiscard]] Block flexible(qreal weight = 1);
[[nodiscard]] Block text(const QString &text, const TextStyle &style);
// Lays the blocks from the top of the area; flexible blocks share what the others leave, and a
// column that is too full takes the room from its shrinkable spaces first.
void column(QPainter &painter, const QRectF &area, const std::vector<Block> &blocks);

// The four-dot brand mark in a d × d square.
void mark(QPainter &painter, const QPointF &topLeft, qreal d, const QColor &dots,
          const QColor &fourth);
// Lines every step across the whole area.
void grid(QPainter &painter, const QRectF &area, const QColor &color, qreal step);
// The white QR block of text at size z (its box is z + 0.14 z across); "https://" goes in front
// unless the text starts with "http".
void qr(QPainter &painter, const QPointF &topLeft, const QString &text, qreal z);
[[nodiscard]] inline qreal qrBox(qreal z)
{
    return z * 1.14;
}
// The text encoded in a QR block.
[[nodiscard]] QString qrText(const QString &text);

} // namespace velto::careers::poster
