#pragma once

#include <QRectF>
#include <QString>

#include <vector>

class QPdfDocument;

namespace velto::pdfcheck {

// A page's text as the rendering library reads it, with one box per character in the page's PDF
// user space (y counting upwards from the bottom of a page pageHeight points tall); a null box
// where the library draws nothing (spaces, line breaks).
struct PageTextBoxes
{
    QString text;
    std::vector<QRectF> boxes;
};

[[nodiscard]] PageTextBoxes readPageText(QPdfDocument &document, int page, double pageHeight);

} // namespace velto::pdfcheck
