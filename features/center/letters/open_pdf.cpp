#include "features/center/letters/open_pdf.h"

#include <QPdfDocument>

#include <algorithm>
#include <stdexcept>

namespace velto::center::letters {

QSizeF PdfPages::pageMm(int index) const
{
    if (pagesPt.empty())
        return {210, 297};
    const QSizeF pt = pagesPt[std::clamp(index, 0, pageCount() - 1)];
    return {pt.width() * 25.4 / 72, pt.height() * 25.4 / 72};
}

PdfPages openPdf(const QString &path)
{
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None)
        throw std::runtime_error("the PDF cannot be opened (" +
                                 std::to_string(static_cast<int>(error)) + ")");
    PdfPages pages;
    for (int i = 0; i < document.pageCount(); ++i)
        pages.pagesPt.push_back(document.pagePointSize(i));
    return pages;
}

} // namespace velto::center::letters
