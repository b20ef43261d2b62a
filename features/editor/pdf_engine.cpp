#include "features/editor/pdf_engine.h"

#include "features/editor/editor_common.h"
#include "features/editor/mark_paint.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QSaveFile>

#include <atomic>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

PdfPasswordError::PdfPasswordError() : std::runtime_error("PDF ini dilindungi kata sandi.") {}

PdfEngineError::PdfEngineError(const QString &message) : std::runtime_error(message.toStdString())
{}

PdfDoc::~PdfDoc() = default;

PdfDocPtr PdfDoc::open(const QString &path, const QString &password)
{
    std::shared_ptr<PdfDoc> doc(new PdfDoc);
    doc->m_pdf = std::make_unique<QPdfDocument>();
    if (!password.isEmpty())
        doc->m_pdf->setPassword(password);
    const QPdfDocument::Error error = doc->m_pdf->load(path);
    if (error == QPdfDocument::Error::IncorrectPassword)
        throw PdfPasswordError();
    if (error != QPdfDocument::Error::None)
        throw PdfEngineError(u"PDF tidak dapat dibuka."_s);
    return doc;
}

PdfDocPtr PdfDoc::fromJpeg(QByteArray jpeg, QSizeF pageSize)
{
    std::shared_ptr<PdfDoc> doc(new PdfDoc);
    doc->m_jpeg = std::move(jpeg);
    doc->m_jpegPage = pageSize;
    return doc;
}

int PdfDoc::pageCount() const
{
    return m_pdf ? m_pdf->pageCount() : 1;
}

QSizeF PdfDoc::pageSize(int index) const
{
    return m_pdf ? m_pdf->pagePointSize(index) : m_jpegPage;
}

int PdfDoc::pageRotation(int) const
{
    // The rendering library applies a page's own rotation to its size and its pictures and does
    // not report it, so every page counts as upright here.
    return 0;
}

QImage PdfDoc::render(int index, QSize pixels, int quarterTurns) const
{
    const int turns = ((quarterTurns % 4) + 4) % 4;
    QImage drawn;
    if (m_pdf) {
        QPdfDocumentRenderOptions options;
        options.setRotation(static_cast<QPdfDocumentRenderOptions::Rotation>(turns));
        // The library wants the size of the turned picture.
        drawn = m_pdf->render(index, pixels, options);
    } else {
        QImage picture = QImage::fromData(m_jpeg);
        if (picture.isNull())
            return {};
        if (turns != 0)
            picture = picture.transformed(QTransform().rotate(90.0 * turns));
        drawn = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (drawn.isNull())
        return {};
    QImage out(drawn.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, drawn);
    painter.end();
    return out;
}

QString PdfDoc::pageText(int index) const
{
    return m_pdf ? m_pdf->getAllText(index).text() : QString();
}

std::vector<QRectF> PdfDoc::charBoxes(int index) const
{
    std::vector<QRectF> boxes;
    if (!m_pdf)
        return boxes;
    const int count = static_cast<int>(pageText(index).size());
    const double height = pageSize(index).height();
    boxes.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The library gives boxes from the page's top; the engine's boxes count y upwards.
        const QRectF r = m_pdf->getSelectionAtIndex(index, i, 1).boundingRectangle();
        boxes.emplace_back(QPointF(r.left(), height - r.top()),
                           QPointF(r.right(), height - r.bottom()));
    }
    return boxes;
}

namespace {

std::atomic<qint64> engineKeyCounter{1};

QString engineNextKey()
{
    return u"p"_s + QString::number(engineKeyCounter.fetch_add(1));
}

QByteArray engineJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", quality);
    return bytes;
}

} // namespace

PageRef::PageRef(PdfDocPtr doc, int index, int turns, QString label)
    : document(std::move(doc)), pageIndex(index), quarterTurns(turns), key(engineNextKey()),
      sourceLabel(std::move(label))
{}

int PageRef::rotation() const
{
    return (((document->pageRotation(pageIndex) + quarterTurns) % 4) + 4) % 4;
}

QSizeF PageRef::size() const
{
    const QSizeF s = document->pageSize(pageIndex);
    return (((quarterTurns % 4) + 4) % 4) % 2 == 1 ? s.transposed() : s;
}

PageRef PageRef::copyFresh() const
{
    PageRef copy(document, pageIndex, quarterTurns, sourceLabel);
    copy.marks = marks;
    return copy;
}

QSize flattenPixels(QSizeF size, double maxPixels, double maxScale)
{
    const double longer = std::max(size.width(), size.height());
    const double scale = longer > 0 ? std::min(maxPixels / longer, maxScale) : 1.0;
    return {std::max(1, static_cast<int>(std::lround(size.width() * scale))),
            std::max(1, static_cast<int>(std::lround(size.height() * scale)))};
}

QByteArray flattenPage(const PageRef &ref, double maxPixels, double maxScale)
{
    const QSize pixels = flattenPixels(ref.size(), maxPixels, maxScale);
    QImage page = ref.document->render(ref.pageIndex, pixels, ref.quarterTurns);
    if (page.isNull())
        throw PdfEngineError(u"Halaman "_s + QString::number(ref.pageIndex + 1) +
                             u" tidak dapat dirender"_s);
    if (!ref.marks.empty()) {
        QPainter painter(&page);
        paintMarks(painter, QSizeF(pixels), ref.marks);
    }
    return engineJpeg(page, 90);
}

QByteArray composePdf(const std::vector<PageRef> &refs, bool applyMarks, bool flattenRotated,
                      const StatusCallback &onStatus)
{
    // Pages are written as pictures: the writer at hand draws, it cannot copy a page's content.
    // Pages that need no burning in are drawn at 2 pixels per point, enough for reading and
    // printing, so that a large document stays quick to compose.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const PageRef &ref = refs[i];
        const bool flatten =
            (applyMarks && !ref.marks.empty()) || (flattenRotated && ref.rotation() != 0);
        QByteArray jpeg;
        if (ref.document->isPicture() && ref.quarterTurns % 4 == 0 && !flatten) {
            jpeg = ref.document->jpeg();
        } else if (flatten) {
            if (onStatus)
                onStatus(u"Menerapkan anotasi halaman "_s + QString::number(i + 1) + u"…"_s);
            jpeg = flattenPage(ref);
        } else {
            PageRef plain(ref.document, ref.pageIndex, ref.quarterTurns);
            jpeg = flattenPage(plain, std::max(ref.size().width(), ref.size().height()) * 2);
        }
        const QSizeF pt = ref.size();
        const QPageSize pageSize(pt, QPageSize::Point, QString(), QPageSize::ExactMatch);
        if (!writer) {
            writer = std::make_unique<QPdfWriter>(&buffer);
            writer->setResolution(72);
            writer->setCreator(u"Velto Duz"_s);
            writer->setPageMargins(QMarginsF(0, 0, 0, 0));
            writer->setPageSize(pageSize);
            if (!painter.begin(writer.get()))
                throw PdfEngineError(u"PDF tidak dapat disusun."_s);
        } else {
            writer->setPageSize(pageSize);
            writer->newPage();
        }
        QImage picture = QImage::fromData(jpeg, "JPEG");
        if (picture.isNull())
            throw PdfEngineError(u"Halaman "_s + QString::number(i + 1) +
                                 u" tidak dapat dirender"_s);
        painter.drawImage(QRectF(QPointF(0, 0), pt), picture);
    }
    if (onStatus)
        onStatus(u"Menyusun PDF…"_s);
    if (!writer)
        throw PdfEngineError(u"Tidak ada halaman untuk disusun."_s);
    painter.end();
    writer.reset();
    return bytes;
}

PdfDocPtr blankPdfPage(QSizeF size)
{
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    return PdfDoc::fromJpeg(engineJpeg(white, 95), size);
}

PdfDocPtr pdfFromImage(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw PdfEngineError(u"Gambar tidak dapat dibaca"_s);
    if (image.width() > 2000 || image.height() > 2000)
        image = image.scaled(2000, 2000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QByteArray jpeg = engineJpeg(image, 88);
    return PdfDoc::fromJpeg(jpeg, QSizeF(595, 595.0 * image.height() / image.width()));
}

std::optional<QString> normalizeForSigning(const PdfDocPtr &document, const QString &name,
                                           const StatusCallback &onStatus)
{
    std::vector<PageRef> refs;
    bool rotated = false;
    for (int i = 0; i < document->pageCount(); ++i) {
        refs.emplace_back(document, i);
        rotated = rotated || refs.back().rotation() != 0;
    }
    if (!rotated)
        return std::nullopt;
    return writeTempPdf(composePdf(refs, true, true, onStatus), name);
}

QString writeTempPdf(const QByteArray &bytes, const QString &name)
{
    const QString path = editorTempPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PdfEngineError(u"Berkas tidak dapat ditulis."_s);
    return path;
}

QString todayStamp()
{
    return QLocale(u"id_ID"_s).toString(QDate::currentDate(), u"d MMMM yyyy"_s);
}

QRectF pdfRectToFraction(const QRectF &box, const PageRef &ref)
{
    const QSizeF reported = ref.document->pageSize(ref.pageIndex);
    const int own = ref.document->pageRotation(ref.pageIndex);
    const double w0 = own % 2 == 1 ? reported.height() : reported.width();
    const double h0 = own % 2 == 1 ? reported.width() : reported.height();
    const int rot = ref.rotation();
    auto map = [&](double x, double y) -> QPointF {
        switch (rot) {
        case 1:
            return {y, x};
        case 2:
            return {w0 - x, y};
        case 3:
            return {h0 - y, w0 - x};
        default:
            return {x, h0 - y};
        }
    };
    const QSizeF size = ref.size();
    const QPointF a = map(box.left(), box.top());
    const QPointF b = map(box.right(), box.bottom());
    return QRectF(
        QPointF(std::min(a.x(), b.x()) / size.width(), std::min(a.y(), b.y()) / size.height()),
        QPointF(std::max(a.x(), b.x()) / size.width(), std::max(a.y(), b.y()) / size.height()));
}

std::vector<QRectF> textLineRects(const QString &text, const std::vector<QRectF> &boxes, int start,
                                  int end, const PageRef &ref)
{
    std::vector<QRectF> out;
    std::optional<QRectF> current;
    for (int i = std::max(0, start); i < end && i < static_cast<int>(boxes.size()); ++i) {
        if (i < text.size() && (text[i] == u'\n' || text[i] == u'\r'))
            continue;
        const QRectF r = pdfRectToFraction(boxes[static_cast<std::size_t>(i)], ref);
        if (!(r.width() > 0) && !(r.height() > 0))
            continue;
        if (current && std::abs(r.center().y() - current->center().y()) < 0.6 * current->height() &&
            r.left() - current->right() < 3 * current->height()) {
            current = current->united(r);
            continue;
        }
        if (current)
            out.push_back(*current);
        current = r;
    }
    if (current)
        out.push_back(*current);
    return out;
}

} // namespace velto::editor
