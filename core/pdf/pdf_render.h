#pragma once

#include <QCoroTask>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace velto::core::pdf {

// A page drawn in a render child, or why it was not.
struct PdfPageImage
{
    // The page over white (RGB32); null when it was not drawn.
    QImage image;
    // Why not, for the log (never shown).
    QString failure;
    // The page took longer than a page may, or the child died on it: the page is refused for as
    // long as the file stays as it is.
    bool refused = false;
    // The file is gone, or no longer opens as it did (a screen holding the document open in the
    // program may still draw its own copy).
    bool unreadable = false;
    [[nodiscard]] bool drawn() const { return !image.isNull(); }
};

// A page's text read in a render child, or why it was not.
struct PdfPageText
{
    QString text;
    // A box a character of text, in the page's PDF user space (y counting upwards); null where
    // the library draws nothing (spaces, line breaks).
    std::vector<QRectF> boxes;
    // As for a page's picture.
    QString failure;
    bool refused = false;
    bool unreadable = false;
    // The text was read (a page may have none).
    bool read = false;
};

// The processor time one page may take to draw (starting the child and loading the file
// included), and the time on the clock, for a machine so loaded that the child hardly runs.
inline constexpr int kPdfPageMillis = 4000;
inline constexpr int kPdfPageWallMillis = 12000;

// Whether a queued page is still wanted: asked on the window's thread before a child draws it.
using PdfPageWanted = std::function<bool()>;

// Draws a page of the PDF file at path, width pixels wide (its height follows the page, at most
// maxHeight), in a child process of the checker's: the rendering library, which serialises every
// call behind one lock, then runs outside the program, so a page that draws for ever or eats
// memory costs a killed child and a failed page instead of a blocked window or PDF thread.
// Several children draw pages of one file side by side; a child is kept open for further pages
// of its file for a while. The newest request is drawn first; a request no longer wanted when its
// turn comes is dropped (a null image, failure "not wanted"). A password reaches the child on
// its standard input. quarterTurns turns the page clockwise beyond its own rotation; width is
// then the turned picture's.
[[nodiscard]] QCoro::Task<PdfPageImage> renderPdfPage(QString path, int page, int width,
                                                      int maxHeight = 8192, QString password = {},
                                                      PdfPageWanted wanted = {},
                                                      int quarterTurns = 0);

// Reads the text of a page of the PDF file at path with a box a character, in a render child
// under the same bounds as a page's drawing: a page whose text the library reads for ever costs
// a killed child instead of the PDF thread.
[[nodiscard]] QCoro::Task<PdfPageText>
readPdfPageText(QString path, int page, QString password = {}, PdfPageWanted wanted = {});

// Starts a few render children on the file before any page is asked (the gate does while it
// checks the file, whose pages are then asked for at once), so that the first pages need not wait
// for children to start and load it. The children need no checked file: they run in bounds.
void warmPdfRenderers(const QString &path, const QString &password = {});
// Ends the idle render children of the file (the gate refused it).
void stopPdfRenderersOf(const QString &path);

// Ends every render child and forgets the refused pages (at exit, sign-out, and in tests).
void stopPdfRenderers();

// How many render children run now (tests and the benchmark).
[[nodiscard]] int pdfRendererCount();

} // namespace velto::core::pdf
