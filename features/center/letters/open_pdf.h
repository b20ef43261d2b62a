#pragma once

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

// Opens the PDF file at path with the PDF rendering facility; throws std::runtime_error with
// the facility's reason when it cannot be read.
[[nodiscard]] PdfPages openPdf(const QString &path);

} // namespace velto::center::letters
