#pragma once

#include <QCoroTask>
#include <QList>
#include <QSizeF>
#include <QString>

#include <stdexcept>

namespace velto::core::pdf {

// What the checker made of a PDF from outside.
enum class PdfVerdict {
    Passed,        // the program may load it
    NeedsPassword, // locked: the program's library stops at the lock before reading any page
    Refused,       // a loop, too many pages, too large, too slow, or the checker died on it
};

struct PdfCheck
{
    PdfVerdict verdict = PdfVerdict::Refused;
    int pageCount = 0;
    // Each page's size in points, as the program's library reads it (a passed file).
    QList<QSizeF> pageSizes;
    // Why, for the log (never shown).
    QString reason;
    [[nodiscard]] bool passed() const { return verdict == PdfVerdict::Passed; }
};

// The text a screen shows for a refused file, unless it has its own.
[[nodiscard]] QString pdfRefusedText();

// A file the checker refused; what() is pdfRefusedText().
class PdfRefusedError : public std::runtime_error
{
public:
    PdfRefusedError();
};

// Opens the file at path in the checker, a child process with its own memory and time limit
// that loads it with the program's PDF library, bounds its pages and their content and draws its
// first page. The window's thread only waits for the child's answer. The verdict is kept per
// file (path, size, time of change), so a screen that opens a checked file again pays nothing.
// A password, if given, reaches the child on its standard input.
[[nodiscard]] QCoro::Task<PdfCheck> checkPdf(QString path, QString password = {});

// Completes when the program may load the file: it passed, or it is locked and the library will
// stop at the lock (a road then asks for the password and comes back with it). Throws
// PdfRefusedError otherwise.
[[nodiscard]] QCoro::Task<> requireSafePdf(QString path, QString password = {});

// Whether the file, as it is now, passed the checker before (no process is started): the load
// functions that cannot wait use it to refuse a file that came round the gate.
[[nodiscard]] bool passedBefore(const QString &path);

// The checker program: data/velto-pdf-check beside the application's library.
[[nodiscard]] QString checkerProgram();

// Forgets every verdict (the session's reset, and tests).
void forgetPdfChecks();

} // namespace velto::core::pdf
