/*
 * Draws one PDF page into a QML item without blocking the window. Changes of page, provider,
 * revision, size or visibility only ask for a polish; updatePolish then decides whether a new
 * drawing is needed and starts it. The drawing runs as a coroutine, and its image is taken over
 * only if no later request was made meanwhile. paint() just shows the image held at that moment.
 */
#include "features/pdf_tools/pdf_page_view.h"

#include "core/async.h"
#include "core/pdf/pdf_render.h"
#include "features/editor/pdf_engine_async.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

namespace velto::pdf_tools {

namespace {
Q_LOGGING_CATEGORY(lcPageView, "velto.pdf_tools.pageview")
} // namespace

PdfPageView::PdfPageView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setFillColor(Qt::white);
}

PdfPageView::~PdfPageView() = default;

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
    // The old image must go along with the record of what was drawn; with the record kept,
    // updatePolish could take the request as done and leave the item blank.
    m_image = QImage();
    m_drawnDoc.reset();
    m_drawnPage = -1;
    // Outdates a drawing still under way: its number no longer matches, so its image is dropped.
    ++m_asked;
    Q_EMIT changed();
    update();
    polish();
}

void PdfPageView::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void PdfPageView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new drawing.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void PdfPageView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // updatePolish does nothing while the item is hidden or has no window, so it has to be asked
    // again when either changes.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        polish();
}

void PdfPageView::updatePolish()
{
    const auto *source = dynamic_cast<const PdfPageProvider *>(m_provider.data());
    const editor::PdfDocPtr doc = source ? source->pageDocument() : nullptr;
    if (!doc || m_page < 0 || m_page >= doc->pageCount() || width() <= 0 || height() <= 0 ||
        !window() || !isVisible()) {
        // Only a missing document resets the status; a hidden or still unsized item keeps the one
        // it has.
        if (!doc)
            setStatus(Null);
        return;
    }
    // Device pixels: an item 300 wide on a display with ratio 2 asks for 600.
    const QSize pixels =
        renderSize(doc->pageSize(m_page), size() * window()->effectiveDevicePixelRatio());
    // The same document, page and size are drawn already or being drawn. This also holds after a
    // failure, so a page that cannot be drawn is not tried over and over.
    if (doc == m_drawnDoc && m_page == m_drawnPage && pixels == m_drawnPixels)
        return;
    m_drawnDoc = doc;
    m_drawnPage = m_page;
    m_drawnPixels = pixels;
    // After a resize the old image stays visible, stretched, and the status remains Ready until
    // the sharper one arrives.
    if (m_image.isNull())
        setStatus(Loading);
    core::detach(draw(doc, m_page, pixels, ++m_asked), lcPageView(), "PDF page view");
}

QCoro::Task<> PdfPageView::draw(editor::PdfDocPtr doc, int page, QSize pixels, quint64 asked)
{
    QPointer<PdfPageView> self(this);
    QImage image;
    const QString path = doc->filePath();
    // A document without a file path was made on the device and skips the render child.
    bool here = path.isEmpty();
    if (!here) {
        core::pdf::PdfPageWanted wanted = [self, asked] { return self && self->m_asked == asked; };
        // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
        QCoro::Task<core::pdf::PdfPageImage> drawing = core::pdf::renderPdfPage(
            path, page, pixels.width(), pixels.height(), doc->filePassword(), std::move(wanted));
        core::pdf::PdfPageImage drawn = co_await std::move(drawing);
        if (!drawn.drawn())
            qCWarning(lcPageView) << "page" << page << "not drawn:" << drawn.failure;
        image = std::move(drawn.image);
        // The file went away after the screen opened it: the screen's own copy is drawn.
        here = drawn.unreadable;
    }
    if (here && self) {
        // A page made on the device (a picture or a blank page, quick to draw), or that copy.
        try {
            QCoro::Task<QImage> drawing =
                editor::runOnPdfEngine([doc, page, pixels] { return doc->render(page, pixels); });
            image = co_await std::move(drawing);
        } catch (const std::exception &error) {
            qCWarning(lcPageView) << "page" << page << "not drawn:" << error.what();
        }
    }
    // self comes first, as m_asked may only be read while the view exists.
    if (!self || asked != m_asked)
        co_return;
    m_image = std::move(image);
    update();
    setStatus(m_image.isNull() ? Error : Ready);
}

QSize PdfPageView::renderSize(QSizeF pagePoints, QSizeF itemPixels)
{
    const double most = 300.0 / 72.0;
    // Only the item's width sets the scale. A page of 595 x 842 points in 1190 pixels gets scale 2
    // and 1190 x 1684; in 3000 pixels the cap of about 4.17 gives 2479 x 3508.
    const double scale =
        pagePoints.width() > 0 ? std::min(itemPixels.width() / pagePoints.width(), most) : 1.0;
    // At least one pixel each way, so even a page without a size yields a size that can be drawn.
    return QSize(std::max(1, qRound(pagePoints.width() * scale)),
                 std::max(1, qRound(pagePoints.height() * scale)));
}

void PdfPageView::paint(QPainter *painter)
{
    if (!m_image.isNull())
        painter->drawImage(boundingRect(), m_image);
}

} // namespace velto::pdf_tools
