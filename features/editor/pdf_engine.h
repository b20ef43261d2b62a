#pragma once

#include "features/editor/pdf_mark.h"
#include "features/editor/pdf_page_tree.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPdfDocument;

namespace velto::editor {

// The document needs a password and none, or a wrong one, was given.
class PdfPasswordError : public std::runtime_error
{
public:
    PdfPasswordError();
};

// A page the library could not draw, a picture it could not read, a file it could not open.
class PdfEngineError : public std::runtime_error
{
public:
    explicit PdfEngineError(const QString &message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// A page's text and one box per character of it, in the page's unrotated PDF user space (left,
// top, right, bottom in points, y up); a character the library draws nothing for has an empty box.
struct PageText
{
    QString text;
    std::vector<QRectF> boxes;
};

// One open document: a PDF file read by the rendering library, or a one-page document made on
// the device from a JPEG picture. A PDF file is held twice: the rendering library draws it and
// reads its text, the page-tree library knows its pages' own rotation and boxes and copies its
// pages into new documents. The calls here are plain and blocking: screens reach them through
// the engine thread (pdf_engine_async.h), documents a background job opens for itself excepted.
class PdfDoc
{
public:
    ~PdfDoc();
    PdfDoc(const PdfDoc &) = delete;
    PdfDoc &operator=(const PdfDoc &) = delete;

    // Opens the PDF file; throws PdfPasswordError when it is locked and the password is missing
    // or wrong, PdfEngineError for any other fault.
    [[nodiscard]] static std::shared_ptr<PdfDoc> open(const QString &path,
                                                      const QString &password = {});
    // A one-page document showing the JPEG over the whole page of pageSize points.
    [[nodiscard]] static std::shared_ptr<PdfDoc> fromJpeg(QByteArray jpeg, QSizeF pageSize);

    [[nodiscard]] int pageCount() const;
    // Width and height in points as displayed (after the page's own rotation).
    [[nodiscard]] QSizeF pageSize(int index) const;
    // The page's own rotation in quarter turns.
    [[nodiscard]] int pageRotation(int index) const;
    // The page drawn at pixels over white, turned by quarterTurns clockwise beyond its own
    // rotation; a null image when the library gives nothing.
    [[nodiscard]] QImage render(int index, QSize pixels, int quarterTurns = 0) const;
    // The page's text; empty for a picture page.
    [[nodiscard]] QString pageText(int index) const;
    // One box per character of pageText(), in the page's unrotated PDF user space (left, top,
    // right, bottom in points, y up).
    [[nodiscard]] std::vector<QRectF> charBoxes(int index) const;
    // The text and its character boxes, read in one pass over the page.
    [[nodiscard]] PageText textGeometry(int index) const;
    // The JPEG of a picture page; empty for a page of a PDF file.
    [[nodiscard]] QByteArray jpeg() const { return m_jpeg; }
    [[nodiscard]] bool isPicture() const { return !m_pdf; }
    // The file a PDF document was opened from and the password it was opened with; empty for a
    // document made on the device.
    [[nodiscard]] QString filePath() const { return m_path; }
    [[nodiscard]] QString filePassword() const { return m_password; }

private:
    friend class PdfDocPages;

    PdfDoc();
    std::unique_ptr<QPdfDocument> m_pdf;
    // Null for a picture document and for a file only the rendering library could read (its
    // pages are then composed as pictures).
    std::unique_ptr<pagetree::Tree> m_pages;
    // What the page-tree library says of each page (pdf_page_tree.h).
    std::vector<pagetree::PageFrame> m_frames;
    QByteArray m_jpeg;
    QSizeF m_jpegPage;
    QString m_path;
    QString m_password;
    // Every page's size in points as displayed.
    std::vector<QSizeF> m_sizes;
};

using PdfDocPtr = std::shared_ptr<PdfDoc>;

// One page of an open document as the user arranges it: extra quarter turns and marks.
struct PageRef
{
    PageRef(PdfDocPtr document, int pageIndex, int quarterTurns = 0, QString sourceLabel = {});

    PdfDocPtr document;
    int pageIndex = 0;
    int quarterTurns = 0;
    std::vector<PdfMarkPtr> marks;
    QString key;
    QString sourceLabel;

    // The page's own rotation plus the extra turns, in quarter turns 0..3.
    [[nodiscard]] int rotation() const;
    // The displayed size in points, to which all page fractions refer.
    [[nodiscard]] QSizeF size() const;
    // A new reference to the same page with a new key and a new list of the same marks.
    [[nodiscard]] PageRef copyFresh() const;
};

using StatusCallback = std::function<void(const QString &)>;

// The pixel size a page of size points flattens to with at most maxPixels on its longer side and
// at most maxScale (normally 3) pixels per point.
[[nodiscard]] QSize flattenPixels(QSizeF size, double maxPixels = 2400, double maxScale = 3);
// The page with its marks burned in, as JPEG bytes (quality 90).
[[nodiscard]] QByteArray flattenPage(const PageRef &ref, double maxPixels = 2400,
                                     double maxScale = 3);
// A new PDF of the pages in order; pages with marks (when applyMarks) and, with flattenRotated,
// rotated pages become upright picture pages.
[[nodiscard]] QByteArray composePdf(const std::vector<PageRef> &refs, bool applyMarks = true,
                                    bool flattenRotated = false,
                                    const StatusCallback &onStatus = {});
// A white one-page document of the given size in points.
[[nodiscard]] PdfDocPtr blankPdfPage(QSizeF size);
// A one-page document showing the picture, 595 points wide; throws "Gambar tidak dapat dibaca".
[[nodiscard]] PdfDocPtr pdfFromImage(const QString &path);
// A straightened copy of the document written under name, or nothing when no page is rotated.
[[nodiscard]] std::optional<QString> normalizeForSigning(const PdfDocPtr &document,
                                                         const QString &name,
                                                         const StatusCallback &onStatus = {});
// Writes bytes to a new temporary file for name and gives its path.
[[nodiscard]] QString writeTempPdf(const QByteArray &bytes, const QString &name);
// Today as "7 Maret 2026".
[[nodiscard]] QString todayStamp();

// A character box of the page text as fractions of the displayed page.
[[nodiscard]] QRectF pdfRectToFraction(const QRectF &box, const PageRef &ref);
// Character boxes start..end merged into one rectangle per printed line, in page fractions.
[[nodiscard]] std::vector<QRectF> textLineRects(const QString &text,
                                                const std::vector<QRectF> &boxes, int start,
                                                int end, const PageRef &ref);
// As textLineRects, for character boxes already given as fractions of the displayed page.
[[nodiscard]] std::vector<QRectF>
textLinesOfFractions(const QString &text, const std::vector<QRectF> &fractions, int start, int end);

} // namespace velto::editor
