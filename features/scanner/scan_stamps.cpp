/*
 * Draws stamps on scanned pages, both into decoded page images and live in a Qt Quick item. A
 * stamp's position and size are fractions of the page, so one value gives the same proportions at
 * screen size and at full resolution. Framed stamps get their geometry from one layout function,
 * shared by the painter and the outline used for hit testing, so a change there moves both
 * together. Watermarks bypass that layout and run across the page. Stamps travel to and from the
 * item's property as variant maps.
 */
#include "features/scanner/scan_stamps.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {

struct ScanStampLayout
{
    QFont font;
    QRectF text; // centred on the origin
    double boxW = 0;
    double boxH = 0;
    double fs = 0;
};

QFont scanStampFont(double pixelSize, double spacing)
{
    QFont font;
    // Font pixel sizes must be positive, so a very small page still gets 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// Every measure scales with the page width. On a page 1000 wide, size 0.38 gives bw 380 and, for
// kinds other than copy, fs 41.8; a single line is then at least 50.16 high and its box at least
// 96.14.
ScanStampLayout scanStampLayoutOf(QSizeF size, const ScanStamp &stamp)
{
    ScanStampLayout out;
    const double bw = stamp.size * size.width();
    out.fs = (stamp.kind == u"copy"_s ? 0.085 : 0.11) * bw;
    out.font = scanStampFont(out.fs, 0.04 * out.fs);
    const QFontMetricsF metrics(out.font);
    const QRectF bound = metrics.boundingRect(QRectF(0, 0, std::max(1.0, bw - out.fs), 1e6),
                                              Qt::AlignHCenter | Qt::TextWordWrap, stamp.text);
    // Lines 1.2 font sizes apart.
    const int lines = int(stamp.text.count(u'\n')) + 1;
    // Only explicit line breaks are counted here; wrapped lines come in through the measured
    // bound.
    const double height = std::max(bound.height(), lines * 1.2 * out.fs);
    // A word too long to wrap widens the box beyond the requested size.
    out.boxW = std::max(bw, bound.width() + out.fs);
    out.boxH = height + 1.1 * out.fs;
    out.text = QRectF(-out.boxW / 2, -height / 2, out.boxW, height);
    return out;
}

} // namespace

// An unknown kind gets the same text as a paid stamp.
QString defaultStampText(const QString &kind, const QDate &today)
{
    if (kind == u"copy"_s)
        return u"SALINAN SESUAI ASLI"_s;
    if (kind == u"date"_s)
        return u"DITERIMA\n"_s + QLocale(u"id_ID"_s).toString(today, u"d MMM yyyy"_s).toUpper();
    if (kind == u"watermark"_s)
        return u"ARSIP VELTO"_s;
    return u"LUNAS"_s;
}

ScanStamp newScanStamp(const QString &kind, const QString &text)
{
    const bool date = kind == u"date"_s;
    // The left edge at 0.55 plus the width 0.38 ends at 0.93, inside the page unless long text
    // widens the box.
    return ScanStamp{
        kind, text, 0.55, 0.78, 0.38, date ? 0.0 : -8.0, date ? 0xFF2456A5u : 0xFFC63D2Au};
}

// Turns a drag in view units into page fractions: 30 on a box 300 wide moves x from 0.55 to 0.65.
// A side without extent leaves its coordinate alone.
ScanStamp movedScanStamp(ScanStamp stamp, double dx, double dy, QSizeF box)
{
    if (box.width() > 0)
        stamp.x = std::clamp(stamp.x + dx / box.width(), -0.1, 0.95);
    if (box.height() > 0)
        stamp.y = std::clamp(stamp.y + dy / box.height(), -0.05, 0.97);
    return stamp;
}

void paintScanStamp(QPainter &painter, QSizeF size, const ScanStamp &stamp)
{
    const double W = size.width(), H = size.height();
    if (W <= 0 || H <= 0)
        return;
    const QColor ink = QColor::fromRgba(stamp.color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (stamp.kind == u"watermark"_s) {
        const double width = std::max(W, H);
        painter.setFont(scanStampFont(0.11 * W, 0.01 * W));
        painter.setOpacity(0.16);
        painter.setPen(ink);
        painter.translate(W / 2, H / 2);
        // Tilts the text along the diagonal from bottom left to top right; the stamp's own x, y,
        // size and angle play no part.
        painter.rotate(-std::atan2(H, W) * 180.0 / M_PI);
        painter.drawText(QRectF(-width / 2, -H, width, 2 * H), Qt::AlignCenter | Qt::TextWordWrap,
                         stamp.text);
        painter.restore();
        return;
    }
    const ScanStampLayout layout = scanStampLayoutOf(size, stamp);
    const double fs = layout.fs;
    // x and y name the top left corner of the unrotated box. Moving the origin to its centre makes
    // the rotation turn the stamp in place.
    painter.translate(stamp.x * W + layout.boxW / 2, stamp.y * H + layout.boxH / 2);
    painter.rotate(stamp.angle);
    QColor frame = ink;
    frame.setAlphaF(float(ink.alphaF() * 0.85));
    painter.setBrush(Qt::NoBrush);
    const QRectF outer(-layout.boxW / 2, -layout.boxH / 2, layout.boxW, layout.boxH);
    painter.setPen(QPen(frame, 0.12 * fs));
    painter.drawRoundedRect(outer, 0.25 * fs, 0.25 * fs);
    const double in = 0.22 * fs;
    painter.setPen(QPen(frame, 0.05 * fs));
    painter.drawRoundedRect(outer.adjusted(in, in, -in, -in), 0.18 * fs, 0.18 * fs);
    painter.setPen(ink);
    painter.setFont(layout.font);
    painter.drawText(layout.text, Qt::AlignCenter | Qt::TextWordWrap, stamp.text);
    painter.restore();
}

// Must repeat the painter's translate and rotate in the same order, or clicks miss the drawn
// frame.
QPolygonF scanStampOutline(QSizeF size, const ScanStamp &stamp)
{
    const ScanStampLayout layout = scanStampLayoutOf(size, stamp);
    QTransform turn;
    turn.translate(stamp.x * size.width() + layout.boxW / 2,
                   stamp.y * size.height() + layout.boxH / 2);
    turn.rotate(stamp.angle);
    return turn.map(
        QPolygonF(QRectF(-layout.boxW / 2, -layout.boxH / 2, layout.boxW, layout.boxH)));
}

QImage stampedScanImage(const QByteArray &jpeg, const std::vector<ScanStamp> &stamps)
{
    QImage image = QImage::fromData(jpeg).convertToFormat(QImage::Format_RGBA8888);
    // Converting a null image yields null, so this one check covers failed decoding too.
    if (image.isNull())
        throw std::runtime_error("Gambar tidak dapat dibaca");
    QPainter painter(&image);
    for (const ScanStamp &stamp : stamps)
        paintScanStamp(painter, QSizeF(image.size()), stamp);
    painter.end();
    return image;
}

// The colour goes as a double, which holds all 32 bits exactly; opaque ARGB values exceed a signed
// int.
QVariantMap scanStampToVariant(const ScanStamp &stamp)
{
    return {{u"kind"_s, stamp.kind},
            {u"text"_s, stamp.text},
            {u"x"_s, stamp.x},
            {u"y"_s, stamp.y},
            {u"size"_s, stamp.size},
            {u"angle"_s, stamp.angle},
            {u"color"_s, double(stamp.color)}};
}

ScanStamp scanStampFromVariant(const QVariantMap &map)
{
    return ScanStamp{map.value(u"kind"_s).toString(),
                     map.value(u"text"_s).toString(),
                     map.value(u"x"_s).toDouble(),
                     map.value(u"y"_s).toDouble(),
                     map.value(u"size"_s, 0.38).toDouble(),
                     map.value(u"angle"_s).toDouble(),
                     quint32(map.value(u"color"_s).toDouble())};
}

ScanStampItem::ScanStampItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void ScanStampItem::setStamp(const QVariantMap &stamp)
{
    if (stamp == m_data)
        return;
    m_data = stamp;
    // Updated before the signal, so handlers calling hits see the new stamp.
    m_stamp = scanStampFromVariant(stamp);
    Q_EMIT stampChanged();
    update();
}

void ScanStampItem::paint(QPainter *painter)
{
    paintScanStamp(*painter, size(), m_stamp);
}

// Takes item coordinates. A watermark counts as hit everywhere; other stamps are tested against
// their rotated box, not its bounding rectangle.
bool ScanStampItem::hits(qreal x, qreal y) const
{
    if (m_stamp.kind == u"watermark"_s)
        return true;
    return scanStampOutline(size(), m_stamp).containsPoint(QPointF(x, y), Qt::OddEvenFill);
}

} // namespace velto::scanner
