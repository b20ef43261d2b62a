#pragma once

#include <QByteArray>

#include <memory>
#include <string>

class QPDF;

namespace velto::pdfcheck {

class MappedFile;

// The scanned pages of a file: a page that is nothing but one JPEG picture laid over its whole
// visible box, upright and without annotations, shows exactly that picture stretched over the
// page, so the render child draws it by decoding the JPEG straight at the size asked (the JPEG
// decoder scales while it decodes, several times faster than drawing the page through the
// rendering library, which decodes every pixel first).
class PicturePages
{
public:
    PicturePages(const std::string &path, const std::string &password, int pageCount);
    ~PicturePages();
    PicturePages(const PicturePages &) = delete;
    PicturePages &operator=(const PicturePages &) = delete;

    // The page's JPEG when it is such a page; empty otherwise.
    [[nodiscard]] QByteArray jpegOf(int page) const;

private:
    // What the page-tree library reads the file from, for as long as it may read.
    std::unique_ptr<MappedFile> m_file;
    std::unique_ptr<QPDF> m_pdf;
    struct Pages;
    std::unique_ptr<Pages> m_pages;
};

} // namespace velto::pdfcheck
