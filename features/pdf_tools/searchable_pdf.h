#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto::pdf_tools {

// One recognised word: its text and box in pixels of the page image (origin top left).
struct OcrBox
{
    QString text;
    double x = 0, y = 0, w = 0, h = 0;
};

// One page of a searchable PDF: its JPEG, the image's pixel size, its words and its size in
// points.
struct SearchablePage
{
    QByteArray jpeg;
    int width = 0;
    int height = 0;
    std::vector<OcrBox> boxes;
    double pageWidth = 0;
    double pageHeight = 0;
};

struct SearchablePdfOptions
{
    QString title;
    QString subject;
    QStringList keywords;
    bool fitA4 = false;
};

struct JpegInfo
{
    int width = 0;
    int height = 0;
    int components = 0;
};

// A PDF 1.4 file of the page images with an invisible text layer over each word. Pure: takes
// values, returns bytes; callers run it on a background worker.
[[nodiscard]] QByteArray buildSearchablePdf(const std::vector<SearchablePage> &pages,
                                            const SearchablePdfOptions &options = {});
[[nodiscard]] std::optional<JpegInfo> jpegInfo(const QByteArray &bytes);
[[nodiscard]] QString latin1Safe(const QString &text);
[[nodiscard]] double helveticaWidth(const QString &text);
// The number format of the file: three decimals, trailing zeros and point dropped.
[[nodiscard]] QString pdfNum(double value);
[[nodiscard]] QString pdfLiteral(const QString &text);
[[nodiscard]] QString pdfTextString(const QString &text);

} // namespace velto::pdf_tools
