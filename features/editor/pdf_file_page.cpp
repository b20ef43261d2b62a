#include "features/editor/pdf_file_page.h"

#include "core/async.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <deque>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {

Q_LOGGING_CATEGORY(lcFilePage, "velto.editor.pdfpage")

// A file kept open on the engine thread while its pages are shown; touched only there.
struct OpenFile
{
    QString path;
    QDateTime modified;
    qint64 size = 0;
    PdfDocPtr doc;
};

// The files opened last, the newest first: a few, so that going back to a document just seen
// does not read it again.
constexpr std::size_t keptFiles = 3;

std::deque<OpenFile> &openFiles()
{
    static std::deque<OpenFile> files;
    return files;
}

// The open document for path, opened now when it is not kept (or the file changed since).
// Runs on the engine thread.
PdfDocPtr openOnEngine(const QString &path)
{
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto &files = openFiles();
    const auto kept = std::find_if(files.begin(), files.end(),
                                   [&](const OpenFile &file) { return file.path == path; });
    if (kept != files.end()) {
        if (kept->modified == modified && kept->size == size) {
            OpenFile file = std::move(*kept);
            files.erase(kept);
            files.push_front(std::move(file));
            return files.front().doc;
        }
        files.erase(kept);
    }
    static const bool closedAtExit = [] {
        qAddPostRoutine(closePdfFilePages);
        return true;
    }();
    Q_UNUSED(closedAtExit)
    PdfDocPtr doc = PdfDoc::open(path);
    files.push_front({path, modified, size, doc});
    while (files.size() > keptFiles)
        files.pop_back();
    return doc;
}

} // namespace

void closePdfFilePages()
{
    startOnPdfEngine([] { openFiles().clear(); });
    pdfEngineThread().waitForDone();
}

PdfFilePage::PdfFilePage(QQuickItem *parent) : QQuickPaintedItem(parent) {}

PdfFilePage::~PdfFilePage()
{
    m_cancel.cancel();
}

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
        m_cancel.cancel();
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
    // The picture asked before is stale: if it is still queued, it is not drawn.
    m_cancel.cancel();
    m_cancel = PdfCancel();
    if (m_image.isNull())
        setStatus(Loading);
    core::detach(render(m_path, m_page, width, key, m_cancel), lcFilePage(), "PDF page");
}

QCoro::Task<> PdfFilePage::render(QString path, int page, int width, QString key, PdfCancel cancel)
{
    QPointer<PdfFilePage> self(this);
    // The document is opened, drawn and closed on the engine thread only; the window keeps
    // showing the last picture until the new one is there.
    auto work = [path, page, width, cancel] {
        cancel.check();
        const PdfDocPtr doc = openOnEngine(path);
        if (page >= doc->pageCount())
            throw PdfEngineError(u"Halaman tidak ada."_s);
        const QSizeF points = doc->pageSize(page);
        if (points.width() <= 0 || points.height() <= 0)
            throw PdfEngineError(u"Halaman kosong."_s);
        const QSize pixels(width, std::max(1, static_cast<int>(std::lround(width * points.height() /
                                                                           points.width()))));
        cancel.check();
        QImage image = doc->render(page, pixels);
        if (image.isNull())
            throw PdfEngineError(u"Halaman tidak dapat digambar."_s);
        return image;
    };
    QImage image;
    bool failed = false;
    try {
        image = co_await runOnPdfEngine(std::move(work));
    } catch (const PdfCancelled &) {
        co_return;
    } catch (const std::exception &error) {
        qCWarning(lcFilePage) << "page" << page << "not drawn:" << error.what();
        failed = true;
    }
    // A newer picture was asked meanwhile, or the item is gone: this one is stale.
    if (!self || key != m_key)
        co_return;
    if (failed) {
        m_image = QImage();
        update();
        setStatus(Error);
        co_return;
    }
    m_image = std::move(image);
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
