#pragma once

#include <QCoroTask>
#include <QSizeF>
#include <QString>

#include <vector>

namespace velto::center::letters {

// An opened PDF as the stamp placement needs it: its pages' sizes in PDF points.
struct PdfPages
{
    std::vector<QSizeF> pagesPt;
    [[nodiscard]] int pageCount() const { return static_cast<int>(pagesPt.size()); }
    // The size of page index i (clamped into the document) in millimetres; A4 portrait when the
    // document has no pages.
    [[nodiscard]] QSizeF pageMm(int index) const;
};

// Reads every page's size in points of the PDF file at path from the checker's verdict (kept per
// file, so a file checked on its way in costs nothing; the window's thread never loads it);
// throws std::runtime_error with the reason in Indonesian when the file is missing, locked,
// refused or has no page.
[[nodiscard]] QCoro::Task<PdfPages> openPdf(QString path);

} // namespace velto::center::letters
