#include "features/page_editor/pdf_page_view.h"

#include "core/async.h"
#include "core/pdf/pdf_render.h"
#include "features/editor/pdf_engine_async.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace velto::page_editor {

namespace {
Q_LOGGING_CATEGORY(lcPageView, "velto.page_editor")
} // namespace

PdfPageView::PdfPageView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setFillColor(Qt::white);
}

void PdfPageView::setDocument(const QVariant &document)
{
    const auto doc = document.value<editor::PdfDocPtr>();
    if (doc == m_doc)
        return;
    m_doc = doc;
    m_key.clear();
    Q_EMIT pageChanged();
    polish();
}

void PdfPageView::setPageIndex(int index)
{
    if (index == m_page)
        return;
    m_page = index;
    Q_EMIT pageChanged();
    polish();
}

void PdfPageView::setTurns(int turns)
{
    if (turns == m_turns)
        return;
    m_turns = turns;
    Q_EMIT pageChanged();
    polish();
}

void PdfPageView::setZoom(double zoom)
{
    if (zoom == m_zoom || !(zoom > 0))
        return;
    m_zoom = zoom;
    Q_EMIT zoomChanged();
    polish();
}

void PdfPageView::setMaxDpi(double dpi)
{
    if (dpi == m_maxDpi || !(dpi > 0))
        return;
    m_maxDpi = dpi;
    Q_EMIT zoomChanged();
    polish();
}

QSizeF PdfPageView::shownPoints() const
{
    if (!m_doc || m_page < 0 || m_page >= m_doc->pageCount())
        return {};
    const QSizeF size = m_doc->pageSize(m_page);
    return m_turns % 2 != 0 ? size.transposed() : size;
}

double PdfPageView::ratio() const
{
    const QSizeF points = shownPoints();
    return points.height() > 0 ? points.width() / points.height() : 0.7;
}

QSize PdfPageView::drawnSize(QSizeF pagePoints, double boxWidth, double zoom, double maxDpi)
{
    if (pagePoints.width() <= 0 || pagePoints.height() <= 0 || boxWidth <= 0)
        return {};
    // Pixels per point: as wide as the box (zoomed), at most maxDpi / 72.
    const double scale = std::min(boxWidth * zoom / pagePoints.width(), maxDpi / 72.0);
    return {std::max(1, static_cast<int>(std::lround(pagePoints.width() * scale))),
            std::max(1, static_cast<int>(std::lround(pagePoints.height() * scale)))};
}

void PdfPageView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void PdfPageView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        polish();
}

void PdfPageView::updatePolish()
{
    if (!m_doc || !isVisible() || !window())
        return;
    const double ratio = window()->devicePixelRatio();
    const QSize pixels = drawnSize(shownPoints(), width() * ratio, m_zoom, m_maxDpi);
    if (pixels.isEmpty())
        return;
    const QString key = QString::number(m_page) + u':' + QString::number(m_turns % 4) + u':' +
                        QString::number(pixels.width());
    if (key == m_key)
        return;
    m_key = key;
    core::detach(render(m_doc, m_page, pixels, m_turns % 4, key), lcPageView(), "page render");
}

QCoro::Task<> PdfPageView::render(editor::PdfDocPtr doc, int page, QSize pixels, int turns,
                                  QString key)
{
    QPointer<PdfPageView> self(this);
    // The window keeps showing the last picture until the new one is there.
    QImage image;
    bool refused = false;
    const QString path = doc->filePath();
    bool here = path.isEmpty();
    if (!here) {
        // A page of a file is drawn in a bounded child: a page that draws for ever or eats
        // memory is refused alone, and the PDF thread stays free for the other screens.
        core::pdf::PdfPageWanted wanted = [self, key] { return self && self->m_key == key; };
        // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
        QCoro::Task<core::pdf::PdfPageImage> drawing =
            core::pdf::renderPdfPage(path, page, pixels.width(), pixels.height() + 1,
                                     doc->filePassword(), std::move(wanted), turns);
        core::pdf::PdfPageImage drawn = co_await std::move(drawing);
        if (!drawn.drawn() && drawn.failure != u"not wanted")
            qCWarning(lcPageView) << "page" << page << "not drawn:" << drawn.failure;
        image = std::move(drawn.image);
        refused = drawn.refused;
        // The file went away after the editor opened it: the editor's own copy is drawn.
        here = drawn.unreadable;
    }
    if (here && self) {
        // A page made on the device (a picture or a blank page, quick to draw), or that copy.
        try {
            auto work = [doc, page, pixels, turns] { return doc->render(page, pixels, turns); };
            QCoro::Task<QImage> drawing = editor::runOnPdfEngine(std::move(work));
            image = co_await std::move(drawing);
        } catch (const std::exception &error) {
            qCWarning(lcPageView) << "page" << page << "not drawn:" << error.what();
        }
    }
    // A newer picture was asked meanwhile: this one is stale.
    if (!self || key != m_key)
        co_return;
    m_image = std::move(image);
    m_refused = refused;
    // The texture holds every pixel drawn, so that a zoomed page stays sharp; the painting
    // itself stays in the item's coordinates.
    if (!m_image.isNull())
        setTextureSize(m_image.size());
    Q_EMIT pixelsChanged();
    update();
}

void PdfPageView::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = boundingRect();
    const QSizeF fitted = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter->drawImage(
        QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), m_image);
}

} // namespace velto::page_editor
