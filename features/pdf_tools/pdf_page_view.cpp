#include "features/pdf_tools/pdf_page_view.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

namespace velto::pdf_tools {

PdfPageView::PdfPageView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setFillColor(Qt::white);
}

void PdfPageView::setProvider(QObject *provider)
{
    if (m_provider == provider)
        return;
    m_provider = provider;
    invalidate();
}

void PdfPageView::setPageIndex(int index)
{
    if (m_page == index)
        return;
    m_page = index;
    invalidate();
}

void PdfPageView::setRevision(int revision)
{
    if (m_revision == revision)
        return;
    m_revision = revision;
    invalidate();
}

void PdfPageView::invalidate()
{
    m_image = QImage();
    Q_EMIT changed();
    update();
}

void PdfPageView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_image = QImage();
        update();
    }
}

QSize PdfPageView::renderSize(QSizeF pagePoints, QSizeF itemPixels)
{
    const double most = 300.0 / 72.0;
    const double scale =
        pagePoints.width() > 0 ? std::min(itemPixels.width() / pagePoints.width(), most) : 1.0;
    return QSize(std::max(1, qRound(pagePoints.width() * scale)),
                 std::max(1, qRound(pagePoints.height() * scale)));
}

void PdfPageView::paint(QPainter *painter)
{
    const auto *source = dynamic_cast<const PdfPageProvider *>(m_provider.data());
    const editor::PdfDocPtr doc = source ? source->pageDocument() : nullptr;
    if (!doc || m_page < 0 || m_page >= doc->pageCount() || width() <= 0 || height() <= 0)
        return;
    if (m_image.isNull()) {
        const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        m_image = doc->render(m_page, renderSize(doc->pageSize(m_page), size() * ratio));
    }
    if (!m_image.isNull())
        painter->drawImage(boundingRect(), m_image);
}

} // namespace velto::pdf_tools
