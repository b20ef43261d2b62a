#pragma once

#include "features/scanner/scan_models.h"

#include <QByteArray>
#include <QDate>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQmlIntegration/qqmlintegration.h>

class QPainter;

namespace velto::scanner {

// The text a new stamp of this kind starts with ("date": received today).
[[nodiscard]] QString defaultStampText(const QString &kind,
                                       const QDate &today = QDate::currentDate());
// A new stamp of a kind with its text, at the place new stamps take.
[[nodiscard]] ScanStamp newScanStamp(const QString &kind, const QString &text);
// The stamp moved by a drag of (dx, dy) on a box of the given size, kept on the page.
[[nodiscard]] ScanStamp movedScanStamp(ScanStamp stamp, double dx, double dy, QSizeF box);
// Draws a stamp over a page of the given size; the screen and the export share it.
void paintScanStamp(QPainter &painter, QSizeF size, const ScanStamp &stamp);
// The page JPEG with its stamps burnt in (the JPEG itself when there are none).
[[nodiscard]] QImage stampedScanImage(const QByteArray &jpeg, const std::vector<ScanStamp> &stamps);

// One stamp drawn over the page view, with the routine the export uses.
class ScanStampItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // {kind, text, x, y, size, angle, color}
    Q_PROPERTY(QVariantMap stamp READ stamp WRITE setStamp NOTIFY stampChanged)
public:
    explicit ScanStampItem(QQuickItem *parent = nullptr);
    [[nodiscard]] QVariantMap stamp() const { return m_data; }
    void setStamp(const QVariantMap &stamp);
    void paint(QPainter *painter) override;
    // Whether a point of the item lies on the stamp's own box (a watermark: anywhere).
    Q_INVOKABLE bool hits(qreal x, qreal y) const;

Q_SIGNALS:
    void stampChanged();

private:
    QVariantMap m_data;
    ScanStamp m_stamp;
};

// The stamp as the views read it, and back.
[[nodiscard]] QVariantMap scanStampToVariant(const ScanStamp &stamp);
[[nodiscard]] ScanStamp scanStampFromVariant(const QVariantMap &map);
// The turned box a framed stamp covers on a page of this size (for hit tests).
[[nodiscard]] QPolygonF scanStampOutline(QSizeF size, const ScanStamp &stamp);

} // namespace velto::scanner
