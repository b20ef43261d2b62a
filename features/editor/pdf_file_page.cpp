#include "features/editor/pdf_file_page.h"

#include "core/async.h"
#include "core/pdf/pdf_render.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {

Q_LOGGING_CATEGORY(lcFilePage, "velto.editor.pdfpage")

// The tallest page drawn, in pixels: a strip of a page is drawn no taller.
constexpr int kMaxPageHeight = 16384;

} // namespace

void closePdfFilePages()
{
    core::pdf::stopPdfRenderers();
}

PdfFilePage::PdfFilePage(QQuickItem *parent) : QQuickPaintedItem(parent) {}

PdfFilePage::~PdfFilePage() = default;

void PdfFilePage::setPath(const QString &given)
{
    // A "file:" address is taken for the file it names.
    const QString path = given.startsWith(u"file:"_s) ? QUrl(given).toLocalFile() : given;
    if (path == m_path)
        return;
    m_path = path;
    m_image = QImage();
    m_key.clear();
    update();
    Q_EMIT pageChanged();
    polish();
}

void PdfFilePage::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    m_image = QImage();
    m_key.clear();
    update();
    Q_EMIT pageChanged();
    polish();
}

void PdfFilePage::setDrawnWidth(int width)
{
    if (width == m_drawnWidth)
        return;
    m_drawnWidth = width;
    Q_EMIT pageChanged();
    polish();
}

void PdfFilePage::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void PdfFilePage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void PdfFilePage::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        polish();
}

void PdfFilePage::updatePolish()
{
    if (m_path.isEmpty() || m_page < 0) {
        m_key.clear();
        setStatus(Null);
        return;
    }
    if (!isVisible() || !window())
        return;
    const int width =
        m_drawnWidth > 0
            ? m_drawnWidth
            : static_cast<int>(std::lround(this->width() * window()->devicePixelRatio()));
    if (width <= 0)
        return;
    const QString key = m_path + u'\n' + QString::number(m_page) + u':' + QString::number(width);
    if (key == m_key)
        return;
    m_key = key;
    if (m_image.isNull())
        setStatus(Loading);
    core::detach(render(m_path, m_page, width, key), lcFilePage(), "PDF page");
}

QCoro::Task<> PdfFilePage::render(QString path, int page, int width, QString key)
{
    QPointer<PdfFilePage> self(this);
    // The page is drawn in a render child: a page that draws for ever costs a killed child and
    // this page, never the window or the program's PDF thread. The window keeps showing the last
    // picture until the new one is there; a picture asked before and still queued when a newer
    // one is asked (or the item went away) is not drawn.
    core::pdf::PdfPageWanted wanted = [self, key] { return self && self->m_key == key; };
    // Named before the wait: GCC 12 may destroy temporaries of a co_await twice.
    QCoro::Task<core::pdf::PdfPageImage> drawing =
        core::pdf::renderPdfPage(path, page, width, kMaxPageHeight, {}, std::move(wanted));
    core::pdf::PdfPageImage drawn = co_await std::move(drawing);
    // A newer picture was asked meanwhile, or the item is gone: this one is stale.
    if (!self || key != m_key)
        co_return;
    if (!drawn.drawn()) {
        qCWarning(lcFilePage) << "page" << page << "not drawn:" << drawn.failure;
        m_image = QImage();
        update();
        setStatus(Error);
        co_return;
    }
    m_image = std::move(drawn.image);
    // The texture holds every pixel drawn, so that a zoomed page stays sharp.
    setTextureSize(m_image.size());
    update();
    setStatus(Ready);
}

void PdfFilePage::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = boundingRect();
    const QSizeF fitted = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter->drawImage(
        QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), m_image);
}

} // namespace velto::editor

#include "moc_pdf_file_page.cpp"
