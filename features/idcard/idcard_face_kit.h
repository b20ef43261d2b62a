#pragma once

#include "features/careers/poster_kit.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The drawing pieces the card faces are made of, in card units (10 to the millimetre): text in
// the card's face, the logo, the photo frame, a labelled field, the status pill, the corner
// bracket, the QR code and soft shadows. The faces use a fixed palette of their own, the same in
// light and dark mode.
namespace velto::idcard::face {

using TextStyle = careers::poster::TextStyle;

inline constexpr QRgb kInk = 0xFF242424;
inline constexpr QRgb kPaper = 0xFFF5F3EF;
inline constexpr QRgb kMuted = 0xFF5C5852;
inline constexpr QRgb kSignal = 0xFFFF451A;
inline constexpr QRgb kCoral = 0xFFFF7A52;
inline constexpr QRgb kBronze = 0xFF85602F;
inline constexpr QRgb kSand = 0xFFB98A55;

// rgb at the given opacity.
[[nodiscard]] QColor at(QRgb rgb, qreal opacity);
// A style of the card's face: weight / size, colour, letter spacing, line height, line limit.
[[nodiscard]] TextStyle style(int weight, qreal size, const QColor &color, qreal spacing = 0,
                              qreal lineHeight = 1.2, int maxLines = 0,
                              Qt::Alignment align = Qt::AlignLeft);
[[nodiscard]] qreal height(const QString &text, const TextStyle &style, qreal width);
[[nodiscard]] qreal width(const QString &text, const TextStyle &style);
// Sets text from the top of box; returns the height it took.
qreal text(QPainter &painter, const QString &text, const TextStyle &style, const QRectF &box);

// The light ("white") or dark logo at width w, top-left at (x, y); nothing when it is missing.
void logo(QPainter &painter, qreal x, qreal y, qreal w, bool light);
[[nodiscard]] inline qreal logoHeight(qreal w)
{
    return w * 1001 / 3633;
}
// The brand image of the light or dark logo (null when it cannot be loaded).
[[nodiscard]] const QImage &logoImage(bool light);

// A soft drop shadow under a rounded rectangle.
void shadow(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
            const QPointF &offset, qreal blur);

struct PhotoFrame
{
    QColor frame;
    qreal inset = 6;
    QColor placeholder;
    QColor initialsColor;
};
// The photo frame with its shadow: the photo cropped to cover, or the initials.
void photo(QPainter &painter, const QRectF &box, const PhotoFrame &frame, const QImage &image,
           const QString &initials);

// A label over a value, 6 units apart; returns its height.
qreal field(QPainter &painter, const QPointF &topLeft, qreal w, const QString &label,
            const QString &value, bool dark);
[[nodiscard]] qreal fieldHeight();

// The status pill ("AKTIF" / "TIDAK AKTIF"), its right edge at right, centred on cy.
void statusPill(QPainter &painter, qreal right, qreal cy, bool active, bool dark);
[[nodiscard]] qreal statusPillWidth(bool active);

// The L-shaped orange corner bracket in a 64 × 64 box at topLeft.
void bracket(QPainter &painter, const QPointF &topLeft, bool topLeftCorner);

// The QR code of text filling box (square modules in the dark ink, level M).
void qrCode(QPainter &painter, const QRectF &box, const QString &text);
// A place-pin icon of the given size.
void pin(QPainter &painter, const QPointF &topLeft, qreal size, const QColor &color);

} // namespace velto::idcard::face
