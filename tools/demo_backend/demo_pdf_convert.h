#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>
#include <vector>

class QPdfDocument;

namespace velto::demo {

// A conversion the demo cannot make from what it was given; the message is the answer's error.
class DemoConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The demo's conversions, made here from the uploaded files: the text the rendering library
// reads from each page laid into Office Open XML packages, page pictures into slides, office
// documents laid out into new PDFs, PDF/A written by Qt's PDF writer, and the recognition of
// scanned pages as an invisible text layer. meta receives the keys the program shows.
[[nodiscard]] QByteArray demoPdfToDocx(QPdfDocument &doc, nlohmann::ordered_json &meta);
[[nodiscard]] QByteArray demoPdfToXlsx(QPdfDocument &doc, bool singleSheet,
                                       nlohmann::ordered_json &meta);
[[nodiscard]] QByteArray demoPdfToPptx(QPdfDocument &doc, nlohmann::ordered_json &meta);
// level 1, 2 or 3: the part of PDF/A the file declares (its content follows PDF/A-1b, which
// the later parts accept).
[[nodiscard]] QByteArray demoPdfToPdfa(QPdfDocument &doc, int level, nlohmann::ordered_json &meta);
[[nodiscard]] QByteArray demoPdfOcr(QPdfDocument &doc, bool pdfa, nlohmann::ordered_json &meta);
// A PDF/A-1b file declared as part 2 or 3 in its metadata (its content follows both).
[[nodiscard]] QByteArray demoPdfaPart(const QByteArray &pdf, int level);
// A .docx, .xlsx, .pptx, .odt, .ods, .odp, .txt, .csv, .html or .htm file as a PDF.
[[nodiscard]] QByteArray demoOfficeToPdf(const QByteArray &bytes, const QString &name, bool pdfa);

// The entries of a ZIP file read from memory (at most 64 MiB unpacked).
[[nodiscard]] std::vector<std::pair<std::string, QByteArray>> demoUnzip(const QByteArray &zip);
// A ZIP file of the entries, in their order.
[[nodiscard]] QByteArray demoZip(const std::vector<std::pair<std::string, QByteArray>> &entries);

} // namespace velto::demo
