/*
 * Checks a PDF through the shared checker and hands back its page sizes, or throws the sentence
 * that tells why it can't be used. Sizes stay in points as stored and become millimetres in
 * pageMm().
 */
#include "features/center/letters/open_pdf.h"

#include "core/pdf/pdf_check.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace velto::center::letters {

QSizeF PdfPages::pageMm(int index) const
{
    // This return also guards the clamp, whose upper bound would be -1 without pages.
    if (pagesPt.empty())
        return {210, 297};
    const QSizeF pt = pagesPt[std::clamp(index, 0, pageCount() - 1)];
    // A point is 1/72 inch and an inch 25.4 mm: 612 pt give 215.9 mm.
    return {pt.width() * 25.4 / 72, pt.height() * 25.4 / 72};
}

QCoro::Task<PdfPages> openPdf(QString path)
{
    if (!QFileInfo::exists(path))
        throw std::runtime_error("Berkas PDF tidak ditemukan.");
    const core::pdf::PdfCheck check = co_await core::pdf::checkPdf(path);
    // Tested before passed(), so a locked file gets its own message instead of the general
    // refusal.
    if (check.verdict == core::pdf::PdfVerdict::NeedsPassword)
        throw std::runtime_error("PDF ini dilindungi kata sandi.");
    if (!check.passed())
        throw std::runtime_error(core::pdf::pdfRefusedText().toStdString());
    PdfPages pages;
    for (qsizetype i = 0; i < check.pageSizes.size(); ++i) {
        // The negated test below also catches a size that is not a number.
        const QSizeF size = check.pageSizes[i];
        // A page the library cannot measure makes every placement on it meaningless.
        if (!(size.width() > 0 && size.height() > 0))
            throw std::runtime_error("Halaman " + std::to_string(i + 1) +
                                     " PDF tidak dapat dibaca.");
        pages.pagesPt.push_back(size);
    }
    if (pages.pagesPt.empty())
        throw std::runtime_error("PDF tidak memiliki halaman.");
    co_return pages;
}

} // namespace velto::center::letters
