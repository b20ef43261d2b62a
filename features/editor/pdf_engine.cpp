/*
 * Opens PDF files and JPEG pictures as documents, draws and measures their pages, and builds new
 * PDFs from them. A PdfDoc with a renderer object is a PDF file; one without is a single picture
 * page, and the methods branch on that. PageRef adds extra turns and marks to a page without
 * touching the document, and composePdf walks a list of them, choosing for each page between
 * copying it, embedding its JPEG and drawing it into a new one. The last functions turn character
 * boxes from PDF user space into fractions of the displayed page and merge them into lines. Page
 * indexes count from 0, while page numbers in messages count from 1.
 */
#include "features/editor/pdf_engine.h"

#include "features/editor/editor_common.h"
#include "features/editor/mark_paint.h"
#include "features/editor/pdf_page_tree.h"
#include "pdfcheck/page_text.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>
#include <QPolygonF>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {
Q_LOGGING_CATEGORY(lcPdfEngine, "velto.editor")
} // namespace

PdfPasswordError::PdfPasswordError() : std::runtime_error("PDF ini dilindungi kata sandi.") {}

// toStdString() encodes as UTF-8, which message() relies on when it reads what() back.
PdfEngineError::PdfEngineError(const QString &message) : std::runtime_error(message.toStdString())
{}

// Constructor and destructor are defined here because the header only forward-declares
// QPdfDocument, and std::unique_ptr needs the complete type to delete it.
PdfDoc::PdfDoc() = default;
PdfDoc::~PdfDoc() = default;

PdfDocPtr PdfDoc::open(const QString &path, const QString &password)
{
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<PdfDoc> doc(new PdfDoc);
    doc->m_pdf = std::make_unique<QPdfDocument>();
    // The password has to be set before load(), which is where the file is decrypted.
    if (!password.isEmpty())
        doc->m_pdf->setPassword(password);
    const QPdfDocument::Error error = doc->m_pdf->load(path);
    if (error == QPdfDocument::Error::IncorrectPassword)
        throw PdfPasswordError();
    if (error != QPdfDocument::Error::None)
        throw PdfEngineError(u"PDF tidak dapat dibuka."_s);
    doc->m_path = path;
    doc->m_password = password;
    // Read once here: every call into the library waits for its one lock, which a page being
    // drawn or read on another thread holds, and the window asks for sizes all the time.
    const int pages = doc->m_pdf->pageCount();
    // A negative count would become a huge size_t, so it is held at 0; the loop below then adds
    // nothing.
    doc->m_sizes.reserve(static_cast<std::size_t>(std::max(pages, 0)));
    for (int i = 0; i < pages; ++i)
        doc->m_sizes.push_back(doc->m_pdf->pagePointSize(i));
    // Nothing that fails in this block stops the file from opening. m_pages then stays null and
    // m_frames empty, so pageRotation() gives 0, the origin is (0, 0) and composePdf draws the
    // pages instead of copying them.
    try {
        const pagetree::Part *tree = pagetree::part();
        if (!tree)
            throw std::runtime_error("no page-tree part");
        std::unique_ptr<pagetree::Tree> pages = tree->open(path, password);
        // One index must mean the same page in both libraries, so the tree is kept only when the
        // page counts agree.
        if (static_cast<int>(pages->frames().size()) == doc->m_pdf->pageCount()) {
            // The frames are copied first, since the move on the next line leaves the local
            // pointer null.
            doc->m_frames = pages->frames();
            doc->m_pages = std::move(pages);
        } else {
            qCWarning(lcPdfEngine) << "page trees disagree; the pages are composed as pictures";
        }
    } catch (const std::exception &e) {
        // A damaged file the renderer still reads: its pages are drawn when they are composed.
        qCWarning(lcPdfEngine) << "page tree unreadable:" << e.what();
    }
    return doc;
}

PdfDocPtr PdfDoc::fromJpeg(QByteArray jpeg, QSizeF pageSize)
{
    // m_pdf stays null, which is what marks a picture document. The bytes are not examined here:
    // data that is no JPEG shows up later as a null image from render() or as an exception from
    // composePdf.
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
    // A picture has one page, so the index is not looked at. For a PDF an index out of range gives
    // an invalid size, not an exception.
    if (!m_pdf)
        return m_jpegPage;
    return index >= 0 && index < static_cast<int>(m_sizes.size())
               ? m_sizes[static_cast<std::size_t>(index)]
               : QSizeF();
}

int PdfDoc::pageRotation(int index) const
{
    // The rendering library applies a page's own rotation to its size and pictures but does not
    // report it; the page tree does.
    if (index < 0 || index >= static_cast<int>(m_frames.size()))
        return 0;
    return m_frames[static_cast<std::size_t>(index)].rotation;
}

QImage PdfDoc::render(int index, QSize pixels, int quarterTurns) const
{
    // In C++ the remainder of a negative number is negative, so 4 is added before the second
    // remainder: -1 becomes 3 and 5 becomes 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    QImage drawn;
    if (m_pdf) {
        QPdfDocumentRenderOptions options;
        // The enum counts clockwise quarter turns from 0 to 3, so the normalized number can be
        // cast directly.
        options.setRotation(static_cast<QPdfDocumentRenderOptions::Rotation>(turns));
        // The library wants the size of the turned picture.
        drawn = m_pdf->render(index, pixels, options);
    } else {
        QImage picture = QImage::fromData(m_jpeg);
        if (picture.isNull())
            return {};
        // The turn comes before the scaling because pixels is the size of the turned picture; the
        // other order would give an image with its sides swapped.
        if (turns != 0)
            picture = picture.transformed(QTransform().rotate(90.0 * turns));
        drawn = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (drawn.isNull())
        return {};
    // Areas the page leaves transparent turn white here, and the result has no alpha channel.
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
    // This reads the whole page and drops the text; a caller that needs both should call
    // textGeometry() once.
    return textGeometry(index).boxes;
}

PageText PdfDoc::textGeometry(int index) const
{
    if (!m_pdf)
        return {};
    pdfcheck::PageTextBoxes read = pdfcheck::readPageText(*m_pdf, index, pageSize(index).height());
    return {std::move(read.text), std::move(read.boxes)};
}

namespace {

// Atomic because page references are also built on the engine thread, for example by
// normalizeForSigning when it runs there.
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

// Each construction draws a new key, while copying a PageRef keeps the old one. The document must
// not be null, as rotation() and size() dereference it.
PageRef::PageRef(PdfDocPtr doc, int index, int turns, QString label)
    : document(std::move(doc)), pageIndex(index), quarterTurns(turns), key(engineNextKey()),
      sourceLabel(std::move(label))
{}

// A page whose own rotation is 3 with 2 extra turns gives 5, hence 1.
int PageRef::rotation() const
{
    return (((document->pageRotation(pageIndex) + quarterTurns) % 4) + 4) % 4;
}

// pageSize() already includes the page's own rotation, so only the extra turns count here: 595 x
// 842 with one extra turn is 842 x 595. Using rotation() would swap the sides of a page rotated by
// itself a second time.
QSizeF PageRef::size() const
{
    const QSizeF s = document->pageSize(pageIndex);
    return (((quarterTurns % 4) + 4) % 4) % 2 == 1 ? s.transposed() : s;
}

// The list is new but its pointers are shared, so a change made to a mark through one reference
// shows in the other.
PageRef PageRef::copyFresh() const
{
    PageRef copy(document, pageIndex, quarterTurns, sourceLabel);
    copy.marks = marks;
    return copy;
}

// The smaller of the two limits wins. For 595 x 842 points 2400 / 842 is about 2.85, under 3,
// which gives 1696 x 2400 pixels; for 300 x 400 points the limit of 3 applies and gives 900 x
// 1200. Each side is at least 1 pixel, even for an empty size.
QSize flattenPixels(QSizeF size, double maxPixels, double maxScale)
{
    const double longer = std::max(size.width(), size.height());
    const double scale = longer > 0 ? std::min(maxPixels / longer, maxScale) : 1.0;
    return {std::max(1, static_cast<int>(std::lround(size.width() * scale))),
            std::max(1, static_cast<int>(std::lround(size.height() * scale)))};
}

// The page is drawn already turned and the marks go on top at the same pixel size, so both share
// the displayed page's coordinates. The number in the error is the page's place in its source
// document, not in the output.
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

namespace {

struct EngineJpegInfo
{
    int width = 0;
    int height = 0;
    int components = 0;
};

// Reads the frame header of a JPEG: the picture goes into the PDF as it is, so its size and
// colour channels must be known without decoding it.
std::optional<EngineJpegInfo> engineJpegInfo(const QByteArray &jpeg)
{
    const auto *b = reinterpret_cast<const unsigned char *>(jpeg.constData());
    const qsizetype n = jpeg.size();
    // A JPEG starts with the bytes FF D8.
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    qsizetype i = 2;
    // Four bytes must be left: two for the marker and two for the segment length.
    while (i + 4 <= n) {
        if (b[i] != 0xFF) {
            ++i;
            continue;
        }
        const unsigned char marker = b[i + 1];
        // A marker may be preceded by extra FF bytes, so the scan moves one byte and looks again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone; reading a length after them would take unrelated bytes for
        // one.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            i += 2;
            continue;
        }
        const int length = (b[i + 2] << 8) | b[i + 3];
        // C4, C8 and CC lie inside the range of frame markers but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The last byte read below is b[i + 9].
            if (i + 10 > n)
                return std::nullopt;
            // The header stores the height before the width, each with the high byte first: 04 B0
            // is 1200.
            EngineJpegInfo info{(b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6], b[i + 9]};
            if (info.width <= 0 || info.height <= 0)
                return std::nullopt;
            return info;
        }
        // The length counts its own two bytes but not the marker's, so a length of 16 moves the
        // scan on by 18.
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

// Builds the output document: pages copied from the sources' page trees, and pages that show one
// JPEG each (pictures, blank sheets and flattened pages).
class PdfDocPages
{
public:
    PdfDocPages()
    {
        const pagetree::Part *tree = pagetree::part();
        if (!tree)
            throw std::runtime_error("no page-tree part");
        m_out = tree->writer();
    }

    // A page of size points showing the JPEG over its whole area, turned by quarterTurns.
    void addPicture(const QByteArray &jpeg, QSizeF size, int quarterTurns, const void *shareKey,
                    int number)
    {
        // Checked before the writer is touched, so a picture without a readable header adds no
        // page.
        const auto info = engineJpegInfo(jpeg);
        if (!info)
            throw PdfEngineError(u"Halaman "_s + QString::number(number) +
                                 u" tidak dapat dirender"_s);
        m_out->addPicture({jpeg, info->width, info->height, info->components}, size, quarterTurns,
                          shareKey);
    }

    // The source page as it is, only its rotation attribute set to rotation quarter turns.
    void addCopy(const PdfDoc &source, int index, int rotation)
    {
        // Dereferences the page tree, so hasPageTree() must have been true for the source.
        m_out->addCopy(*source.m_pages, index, rotation);
    }

    [[nodiscard]] QByteArray write() { return m_out->write(); }

    [[nodiscard]] static bool hasPageTree(const PdfDoc &doc) { return doc.m_pages != nullptr; }
    [[nodiscard]] static QSizeF pictureSize(const PdfDoc &doc) { return doc.m_jpegPage; }
    [[nodiscard]] static QPointF origin(const PdfDoc &doc, int index)
    {
        // Without frames, as for a picture or a file only the renderer could read, user space is
        // taken to start at (0, 0).
        if (index < 0 || index >= static_cast<int>(doc.m_frames.size()))
            return {};
        return doc.m_frames[static_cast<std::size_t>(index)].origin;
    }

private:
    std::unique_ptr<pagetree::Writer> m_out;
};

QByteArray composePdf(const std::vector<PageRef> &refs, bool applyMarks, bool flattenRotated,
                      const StatusCallback &onStatus)
{
    if (refs.empty())
        throw PdfEngineError(u"Tidak ada halaman untuk disusun."_s);
    try {
        PdfDocPages out;
        for (std::size_t i = 0; i < refs.size(); ++i) {
            const PageRef &ref = refs[i];
            const int number = static_cast<int>(i) + 1;
            // Flattening is decided first, so a marked picture page is drawn anew instead of
            // keeping its bytes. With applyMarks false the marks are left out of the output.
            const bool flatten =
                (applyMarks && !ref.marks.empty()) || (flattenRotated && ref.rotation() != 0);
            if (flatten) {
                if (onStatus)
                    onStatus(u"Menerapkan anotasi halaman "_s + QString::number(number) + u"…"_s);
                // The turns are already in the pixels and in ref.size(), so the new page gets a
                // rotation of 0.
                out.addPicture(flattenPage(ref), ref.size(), 0, nullptr, number);
            } else if (ref.document->isPicture()) {
                // The picture keeps its bytes; a turn is the page's rotation attribute.
                out.addPicture(ref.document->jpeg(), PdfDocPages::pictureSize(*ref.document),
                               ref.quarterTurns, ref.document.get(), number);
            } else if (PdfDocPages::hasPageTree(*ref.document)) {
                // addCopy sets the attribute rather than adding to it, so it needs the total: own
                // rotation 1 and one extra turn give 2.
                out.addCopy(*ref.document, ref.pageIndex, ref.rotation());
            } else {
                // Only the renderer could read the file: its pages go in as pictures.
                const PageRef plain(ref.document, ref.pageIndex, ref.quarterTurns);
                // Twice the longer side in points as the pixel limit means 2 pixels per point: 842
                // points become 1684 pixels.
                const double longer = std::max(ref.size().width(), ref.size().height());
                out.addPicture(flattenPage(plain, longer * 2), ref.size(), 0, nullptr, number);
            }
        }
        // The callback may throw to cancel, as the one from postedStatus does. This is the last
        // such point; write() then runs to its end.
        if (onStatus)
            onStatus(u"Menyusun PDF…"_s);
        return out.write();
    } catch (const PdfEngineError &) {
        // PdfEngineError is itself a std::exception, so without this handler coming first the page
        // message, or a PdfCancelled, would be replaced by the general text below.
        throw;
    } catch (const std::exception &e) {
        qCWarning(lcPdfEngine) << "compose failed:" << e.what();
        throw PdfEngineError(u"PDF tidak dapat disusun."_s);
    }
}

PdfDocPtr blankPdfPage(QSizeF size)
{
    // A few pixels are enough, since the picture is stretched over the whole page whatever its
    // size in points.
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    return PdfDoc::fromJpeg(engineJpeg(white, 95), size);
}

PdfDocPtr pdfFromImage(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file while reading. The picture is encoded anew below,
    // so the turn has to be in the pixels by then.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw PdfEngineError(u"Gambar tidak dapat dibaca"_s);
    // Only shrinks: 4000 x 3000 becomes 2000 x 1500, which the last line turns into a page of 595
    // x 446.25 points.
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
    // The references carry no marks, so only the rotated pages are drawn as pictures; the others
    // go in as composePdf normally adds them.
    return writeTempPdf(composePdf(refs, true, true, onStatus), name);
}

QString writeTempPdf(const QByteArray &bytes, const QString &name)
{
    const QString path = editorTempPath(name);
    // QSaveFile does not create missing directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves no partial file under path. The conditions run from left to right and stop at the
    // first failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PdfEngineError(u"Berkas tidak dapat ditulis."_s);
    keepPrivate(path);
    return path;
}

QString todayStamp()
{
    // The locale is fixed, so the month name is Indonesian whatever the system language.
    return QLocale(u"id_ID"_s).toString(QDate::currentDate(), u"d MMMM yyyy"_s);
}

QRectF pdfRectToFraction(const QRectF &box, const PageRef &ref)
{
    const QSizeF reported = ref.document->pageSize(ref.pageIndex);
    const int own = ref.document->pageRotation(ref.pageIndex);
    // An odd rotation of its own has swapped the reported sides; they are swapped back to get the
    // unrotated page that user space refers to.
    const double w0 = own % 2 == 1 ? reported.height() : reported.width();
    const double h0 = own % 2 == 1 ? reported.width() : reported.height();
    const int rot = ref.rotation();
    // User space starts at the visible box's corner, which need not be (0, 0).
    const QPointF origin = PdfDocPages::origin(*ref.document, ref.pageIndex);
    auto map = [&](double ux, double uy) -> QPointF {
        const double x = ux - origin.x();
        const double y = uy - origin.y();
        // Each case turns a point with y up into one with y down on the page as displayed. With
        // one turn the lower left corner (0, 0) lands at the top left, with three turns at the
        // lower right (h0, w0).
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
    // Mapping can exchange the corners, so the smaller and larger coordinates are sorted out
    // below. Unrotated on a page 842 high, y values of 712 and 700 become 130 and 142.
    const QPointF a = map(box.left(), box.top());
    const QPointF b = map(box.right(), box.bottom());
    return QRectF(
        QPointF(std::min(a.x(), b.x()) / size.width(), std::min(a.y(), b.y()) / size.height()),
        QPointF(std::max(a.x(), b.x()) / size.width(), std::max(a.y(), b.y()) / size.height()));
}

std::vector<QRectF> textLineRects(const QString &text, const std::vector<QRectF> &boxes, int start,
                                  int end, const PageRef &ref)
{
    std::vector<QRectF> fractions;
    fractions.reserve(boxes.size());
    // Every box is converted, including those outside start..end, so that indexes still match the
    // text.
    for (const QRectF &box : boxes)
        fractions.push_back(pdfRectToFraction(box, ref));
    return textLinesOfFractions(text, fractions, start, end);
}

std::vector<QRectF> textLinesOfFractions(const QString &text, const std::vector<QRectF> &fractions,
                                         int start, int end)
{
    std::vector<QRectF> out;
    std::optional<QRectF> current;
    // end is exclusive, and both limits are held to the boxes that exist.
    for (int i = std::max(0, start); i < end && i < static_cast<int>(fractions.size()); ++i) {
        // Line breaks are skipped, not used to split: only the position of the boxes decides where
        // a line ends.
        if (i < text.size() && (text[i] == u'\n' || text[i] == u'\r'))
            continue;
        const QRectF &r = fractions[static_cast<std::size_t>(i)];
        // Passed over only if neither side is positive; a box with height but no width still
        // counts.
        if (!(r.width() > 0) && !(r.height() > 0))
            continue;
        // A box joins the line if its centre is less than 0.6 line heights away vertically and the
        // gap before it is under 3 heights. At a height of 0.02 that is 0.012 and 0.06. A box
        // further left gives a negative gap and passes. The height is that of the merged
        // rectangle, so it can grow as boxes join.
        if (current && std::abs(r.center().y() - current->center().y()) < 0.6 * current->height() &&
            r.left() - current->right() < 3 * current->height()) {
            current = current->united(r);
            continue;
        }
        if (current)
            out.push_back(*current);
        current = r;
    }
    // The last line has no following box to close it.
    if (current)
        out.push_back(*current);
    return out;
}

} // namespace velto::editor
