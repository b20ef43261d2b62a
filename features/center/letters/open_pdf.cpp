#include "features/center/letters/open_pdf.h"

#include "core/pdf/pdf_check.h"

#include <QFileInfo>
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

namespace {

// The reason a PDF could not be opened, as the user reads it.
std::string openPdfFailure(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        return "Berkas PDF tidak ditemukan.";
    case QPdfDocument::Error::IncorrectPassword:
        return "PDF ini dilindungi kata sandi.";
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return "Pengamanan PDF ini tidak didukung.";
    default:
        return "PDF tidak dapat dibuka.";
    }
}

} // namespace

PdfPages openPdf(const QString &path)
{
    // This load cannot wait for the checker: the file must have passed it on its way in.
    if (QFileInfo::exists(path) && !core::pdf::passedBefore(path))
        throw std::runtime_error(core::pdf::pdfRefusedText().toStdString());
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None)
        throw std::runtime_error(openPdfFailure(error));
    PdfPages pages;
    for (int i = 0; i < document.pageCount(); ++i) {
        const QSizeF size = document.pagePointSize(i);
        // A page the library cannot measure makes every placement on it meaningless.
        if (!(size.width() > 0 && size.height() > 0))
            throw std::runtime_error("Halaman " + std::to_string(i + 1) +
                                     " PDF tidak dapat dibaca.");
        pages.pagesPt.push_back(size);
    }
    document.close();
    if (pages.pagesPt.empty())
        throw std::runtime_error("PDF tidak memiliki halaman.");
    return pages;
}

} // namespace velto::center::letters
