/*
 * Encodes a text as a QR symbol with libqrencode and paints it as square modules. Changing the
 * text or the level encodes again at once and stores the matrix, so paint() only draws what is
 * stored; changing the ink just repaints.
 */
#include "widgets/qr_code_item.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace velto::ui {

namespace {

// The comparison is case-sensitive, and any value other than L, Q or H gives level M.
QRecLevel qrLevelOf(const QString &level)
{
    if (level == u"L")
        return QR_ECLEVEL_L;
    if (level == u"Q")
        return QR_ECLEVEL_Q;
    if (level == u"H")
        return QR_ECLEVEL_H;
    return QR_ECLEVEL_M;
}

} // namespace

QrMatrix QrMatrix::encode(const QString &text, const QString &level)
{
    QrMatrix matrix;
    if (text.isEmpty())
        return matrix;
    const QByteArray data = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits. A null result, such as for
    // text too long for any symbol, returns the empty matrix of size 0.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()),
                          reinterpret_cast<const unsigned char *>(data.constData()), 0,
                          qrLevelOf(level)),
        &QRcode_free);
    if (!code)
        return matrix;
    matrix.size = code->width;
    matrix.dark.resize(size_t(code->width) * size_t(code->width));
    // The lowest bit of each byte tells whether the module is dark; the other bits describe its
    // role in the symbol.
    for (size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = (code->data[i] & 1) != 0;
    return matrix;
}

QrCodeItem::QrCodeItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Modules can have fractional sizes, and smoothed edges would leave faint seams between
    // neighbours.
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_matrix = QrMatrix::encode(m_text, m_level);
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::setLevel(const QString &level)
{
    if (level == m_level)
        return;
    m_level = level;
    m_matrix = QrMatrix::encode(m_text, m_level);
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::setInk(const QColor &ink)
{
    if (ink == m_ink)
        return;
    m_ink = ink;
    Q_EMIT inkChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    const QRectF area = boundingRect();
    painter->fillRect(area, Qt::white);
    if (m_matrix.size == 0)
        return;
    // A quiet zone of four modules on every side, as scanners expect.
    const int total = m_matrix.size + 8;
    // With 21 modules in a 290 by 290 item, total is 29 and a module is 10 wide; the origin is 145
    // - 105 = 40, which leaves exactly the four quiet modules.
    const qreal module = std::min(area.width(), area.height()) / total;
    const QPointF origin(area.center().x() - module * m_matrix.size / 2,
                         area.center().y() - module * m_matrix.size / 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_ink);
    for (int y = 0; y < m_matrix.size; ++y) {
        for (int x = 0; x < m_matrix.size; ++x) {
            if (m_matrix.isDark(x, y))
                painter->drawRect(
                    QRectF(origin.x() + x * module, origin.y() + y * module, module, module));
        }
    }
}

} // namespace velto::ui

#include "moc_qr_code_item.cpp"
