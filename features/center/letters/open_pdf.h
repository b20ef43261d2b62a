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

// Opens the PDF file at path with the PDF rendering facility and reads every page's size in
// points; throws std::runtime_error with the reason in Indonesian when the file is missing,
// locked, unreadable or has no page.
[[nodiscard]] PdfPages openPdf(const QString &path);

} // namespace velto::center::letters
