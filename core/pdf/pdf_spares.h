#pragma once

#include <QString>

class QObject;
class QProcess;

namespace velto::core::pdf {

// Children of the checker program (core/pdf/pdf_check.h) for the checks and for drawing pages.
// Starting one and loading its libraries takes longer than checking a plain file and drawing
// its pages, so once the program has shown a PDF a few are kept started ahead of need, waiting
// (touching no file) for the file they are given; the bounds of what they are given are taken
// before the file is read. A spare that waits costs no processor time; the spares end when no
// PDF was opened for a while (unless a session keeps them standing by), at sign-out and at exit.

// What a child is asked to do with its file.
enum class PdfChildMode {
    Check,  // the check: one verdict line, then the child ends
    Render, // pages as asked, until its input is closed
};

// A running child for the file, owned by parent: a spare when one is ready, else one started
// now. Its standard error is dropped; the file and the password are on their way to it.
// Null when the checker program is missing.
[[nodiscard]] QProcess *startPdfChild(QObject *parent, PdfChildMode mode, const QString &path,
                                      const QString &password);

// Ends the spares (sign-out, exit, tests); the next child started makes new ones.
void stopPdfSpares();

// How many spares wait now (tests and the benchmark).
[[nodiscard]] int pdfSpareCount();

// Keeps the spares ready from now until the session ends, also after a while without a PDF:
// the session's first PDF is checked and its first pages drawn by children already started, as
// later ones are (a waiting child holds about 3 MB of its own, and maps 3 MB more of the
// libraries and fonts that the others share).
void standByPdfSpares();

// Starts the spares now, as the first child would (the benchmark, which measures a program that
// has shown a PDF before).
void preparePdfSpares();

} // namespace velto::core::pdf
