/*
 * Builds new files in memory from an open PDF: Word, Excel and PowerPoint packages, and PDFs
 * redrawn as page pictures over text. The Word and Excel paths take page text from demoPageLines,
 * write XML parts as byte strings and give the named parts to demoZip; the slides carry page
 * pictures instead. The PDF paths go through demoRedrawWithText, after which demoPdfaPart may
 * change the declared PDF/A part. In the packages, relationship ids come from list positions, so
 * the order in which parts are pushed must match the ids written into the XML. The conversions
 * report their counts and flags through meta.
 */
#include "tools/demo_backend/demo_pdf_convert.h"

#include "tools/demo_backend/demo_scan.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QRegularExpression>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

using Json = nlohmann::ordered_json;

// ---- Text of the pages

// One line of a page's text with where it lies on the page, in points.
struct DemoLine
{
    // Trimmed when it comes from demoPageLines, though the box beside it was measured on the
    // untrimmed run.
    QString text;
    // Origin at the top left with y growing downwards, which is also how the painter of
    // demoRedrawWithText counts, so boxes are used there without conversion.
    QRectF box;
};

// The page's lines as the rendering library reads them.
std::vector<DemoLine> demoPageLines(QPdfDocument &doc, int page)
{
    // Cuts the page's whole text at line ends and asks for the box of each piece by its character
    // offset. Blank pieces are dropped, so an empty result means a page without readable text;
    // callers use that to choose recognition.
    std::vector<DemoLine> out;
    const QString all = doc.getAllText(page).text();
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        // Either line end character closes a line. In "ab\r\ncd" the first line is 0 to 2, the
        // next starts and ends at 3 and is dropped as empty, and "cd" starts at 4.
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QString line = all.mid(start, end - start);
        if (!line.trimmed().isEmpty()) {
            // The offsets are those of the uncut text, not of the trimmed line: trimming before
            // this call would shift the selection to other characters.
            const QPdfSelection sel = doc.getSelectionAtIndex(page, static_cast<int>(start),
                                                              static_cast<int>(end - start));
            out.push_back({line.trimmed(), sel.boundingRectangle()});
        }
        start = end + 1;
    }
    return out;
}

// What the demo's recognition reads on a page without text: its sample letter, in rows.
std::vector<DemoLine> demoRecognised(QSizeF page)
{
    // Places the rows by fractions of the page, so they fit its proportions. On a page 842 points
    // high the first row starts at 168.4, the next 75.78 lower at 244.18, and each is about 29.5
    // high.
    std::vector<DemoLine> out;
    double y = page.height() * 0.2;
    for (const QString &line : demoScanLines()) {
        out.push_back(
            {line, QRectF(page.width() * 0.1, y, page.width() * 0.8, page.height() * 0.035)});
        y += page.height() * 0.09;
    }
    return out;
}

// ---- XML

QString demoXml(QString text)
{
    // Control characters other than tab and the line ends are not allowed in XML 1.0.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    // Escapes the double quote as well as the angle brackets and the ampersand, so the result also
    // serves inside attribute values such as a sheet's name.
    return text.toHtmlEscaped();
}

// Must be the first bytes of a part, since XML allows nothing before the declaration; the builders
// below therefore start with it.
QByteArray demoXmlHead()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

// Namespace of the relationship files themselves, not of the types listed in them.
const char *const kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// The closing slash lets a short type such as "worksheet" be appended. The workbook cuts the slash
// off again to get the namespace of its r: attributes.
const char *const kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The position in the list is the id: the first pair becomes rId1. Whoever adds or reorders pairs
// must change the ids written in the part that refers to them. Targets go in unescaped and are
// relative to the folder of the owning part.
QByteArray demoRels(const std::vector<std::pair<QString, QString>> &rels)
{
    // Each pair: relationship type (after the common base) and target; ids rId1, rId2, …
    QByteArray out = demoXmlHead() + "<Relationships xmlns=\"" + kRelsNs + "\">";
    int id = 1;
    for (const auto &[type, target] : rels) {
        out += "<Relationship Id=\"rId" + QByteArray::number(id++) + "\" Type=\"" + kRelBase +
               type.toUtf8() + "\" Target=\"" + target.toUtf8() + "\"/>";
    }
    return out + "</Relationships>";
}

// Declares the content type of the package's parts. Override names need a leading slash, unlike
// the entry names given to demoZip. The defaults are ready XML for further extensions, such as png
// for the slides' pictures.
QByteArray demoContentTypes(const std::vector<std::pair<QString, QString>> &overrides,
                            const QByteArray &defaults = {})
{
    QByteArray out =
        demoXmlHead() +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/"
        "vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
        defaults;
    for (const auto &[part, type] : overrides)
        out +=
            "<Override PartName=\"" + part.toUtf8() + "\" ContentType=\"" + type.toUtf8() + "\"/>";
    return out + "</Types>";
}

// Spreadsheet letters of a zero-based column: 0 is A, 25 is Z, 26 is AA.
QString demoColumn(int index)
{
    QString out;
    // Letters have no zero digit, hence the step to a one-based index and the minus one in each
    // round. For 26 the index becomes 27: 26 % 26 gives A, the index falls to 1, which gives
    // another A in front, and then to 0.
    for (++index; index > 0; index = (index - 1) / 26)
        out.prepend(QChar(u'A' + (index - 1) % 26));
    return out;
}

// ---- Writing PDFs

QByteArray demoQpdfBytes(QPDFWriter &writer)
{
    // Memory output has to be chosen before write, and the buffer can be fetched after it. The
    // bytes are copied into the returned array, so nothing depends on the writer or its buffer
    // afterwards.
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char *>(buffer->getBuffer()),
            static_cast<qsizetype>(buffer->getSize())};
}

// Gives a PDF writer whose painter units are points. The buffer is borrowed: it must be open and
// outlive the writer.
std::unique_ptr<QPdfWriter> demoWriter(QBuffer &buffer, QSizeF points, bool pdfa)
{
    auto writer = std::make_unique<QPdfWriter>(&buffer);
    if (pdfa)
        writer->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    // At 72 dots an inch one painter unit is one point, so page sizes and text boxes can be drawn
    // with as they are.
    writer->setResolution(72);
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    // ExactMatch keeps the given size; the default policy may replace it with a standard paper
    // size close to it.
    writer->setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer->setCreator(u"Velto Duz demo"_s);
    return writer;
}

// Every page as a picture at dpi over an invisible layer of its text: the page's own text where
// it has some, else (when recognise) what the demo's recognition reads. chars counts the text.
QByteArray demoRedrawWithText(QPdfDocument &doc, double dpi, bool pdfa, bool recognise,
                              qint64 &chars)
{
    // Receives the file through the buffer and is complete once the painter has ended. A document
    // without pages creates no writer and gives an empty array.
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    chars = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QSizeF pt = doc.pagePointSize(i);
        // The first page's size has to be set before the painter begins, so the writer is made
        // here and not ahead of the loop.
        if (!writer) {
            writer = demoWriter(buffer, pt, pdfa);
            painter.begin(writer.get());
        } else {
            // The size applies to pages started afterwards, so it is set before newPage; the other
            // way round each page would take the size of the one before.
            writer->setPageSize(QPageSize(pt, QPageSize::Point, QString(), QPageSize::ExactMatch));
            writer->newPage();
        }
        std::vector<DemoLine> lines = demoPageLines(doc, i);
        if (lines.empty() && recognise)
            lines = demoRecognised(pt);
        // The text first, the picture over it: readers find and copy the words, nobody sees them.
        for (const DemoLine &line : lines) {
            QFont font(u"DejaVu Sans"_s);
            // The letters take 80 % of the line's height, with a floor of 4 so that a flat or
            // empty box still gets a valid font size. A box 20 high gives 16.
            font.setPixelSize(std::max(4, static_cast<int>(line.box.height() * 0.8)));
            painter.setFont(font);
            painter.setPen(Qt::black);
            const double width = QFontMetricsF(font).horizontalAdvance(line.text);
            painter.save();
            // Moves the origin to the baseline, a fifth of the height above the bottom of the box,
            // leaving room for descenders.
            painter.translate(line.box.left(), line.box.bottom() - line.box.height() * 0.2);
            // Stretches the text sideways to the width it has on the page, so that selecting it
            // marks the right place: a box 200 wide over text that measures 160 scales by 1.25.
            // The test avoids a division by zero and a scale that would flatten the text.
            if (width > 0 && line.box.width() > 0)
                painter.scale(line.box.width() / width, 1);
            painter.drawText(QPointF(0, 0), line.text);
            painter.restore();
            // One more for the line's end; "Halo" counts as 5. Lengths are in UTF-16 units.
            chars += line.text.size() + 1;
        }
        // Points to pixels: a page of 595 by 842 at 200 dpi becomes 1653 by 2339.
        const QSize px((pt * dpi / 72).toSize());
        // An opaque format filled with white, because the picture has to hide the text drawn
        // before it. Parts the renderer leaves transparent come out white.
        QImage image(px, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter page(&image);
        page.drawImage(0, 0, doc.render(i, px));
        page.end();
        painter.drawImage(QRectF(QPointF(0, 0), pt), image);
    }
    // Ending the painter finishes the PDF in the buffer, so it must happen while the writer still
    // exists, and before out is returned.
    if (writer)
        painter.end();
    writer.reset();
    return out;
}
} // namespace

QByteArray demoPdfaPart(const QByteArray &pdf, int level)
{
    // Part 1 is what the writer already declares, so the bytes go back untouched.
    if (level <= 1)
        return pdf;
    QPDF doc;
    doc.setSuppressWarnings(true);
    // The library reads from the caller's bytes without copying them, so pdf must stay unchanged
    // until the new file has been written.
    doc.processMemoryFile("pdfa.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDFObjectHandle metadata = doc.getRoot().getKey("/Metadata");
    // Without a metadata stream there is no declaration to change, and the input is returned as it
    // came.
    if (!metadata.isStream())
        return pdf;
    const std::shared_ptr<Buffer> data = metadata.getStreamData();
    QString xmp = QString::fromUtf8(reinterpret_cast<const char *>(data->getBuffer()),
                                    static_cast<qsizetype>(data->getSize()));
    const QString part = QString::number(level);
    // XMP may hold the same property as an element or as an attribute, so both spellings are
    // handled. With level 2, an element holding 1 now holds 2; a value other than 1 is left alone.
    xmp.replace(QRegularExpression(u"<pdfaid:part>\\s*1\\s*</pdfaid:part>"_s),
                u"<pdfaid:part>"_s + part + u"</pdfaid:part>"_s);
    xmp.replace(QRegularExpression(u"pdfaid:part=\"1\""_s), u"pdfaid:part=\""_s + part + u"\""_s);
    // The new data is plain text, so the old filter and its parameters are replaced with null;
    // keeping them would make readers try to decompress it.
    metadata.replaceStreamData(xmp.toStdString(), QPDFObjectHandle::newNull(),
                               QPDFObjectHandle::newNull());
    QPDFWriter writer(doc);
    // Object streams came with PDF 1.5 and are not allowed in PDF/A-1; without them the file keeps
    // to the structure the part 1 writer gave it.
    writer.setObjectStreamMode(qpdf_o_disable);
    return demoQpdfBytes(writer);
}

// ---- Conversions

QByteArray demoPdfToDocx(QPdfDocument &doc, Json &meta)
{
    // Collects one paragraph a line, with no fonts or positions carried over.
    QByteArray body;
    // Set once a single page had to be recognised, even if the others had text of their own.
    bool recognised = false;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // The break goes in front of the second and later pages, so three pages have two breaks
        // and the document does not end on an empty page.
        if (i > 0)
            body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
        std::vector<DemoLine> lines = demoPageLines(doc, i);
        if (lines.empty()) {
            lines = demoRecognised(doc.pagePointSize(i));
            recognised = true;
        }
        for (const DemoLine &line : lines) {
            body += "<w:p><w:r><w:t xml:space=\"preserve\">" + demoXml(line.text).toUtf8() +
                    "</w:t></w:r></w:p>";
        }
    }
    // The section takes the size of the first page for the whole document, or A4 when there is
    // none. The factor 20 turns 595 by 842 points into 11900 by 16840. The section properties must
    // stay the last child of the body.
    const QSizeF first = doc.pageCount() > 0 ? doc.pagePointSize(0) : QSizeF(595, 842);
    // Page size in twentieths of a point.
    body += "<w:sectPr><w:pgSz w:w=\"" + QByteArray::number(qRound(first.width() * 20)) +
            "\" w:h=\"" + QByteArray::number(qRound(first.height() * 20)) +
            "\"/><w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" "
            "w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>";
    const QByteArray document =
        demoXmlHead() +
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>" +
        body + "</w:body></w:document>";
    meta["pages"] = doc.pageCount();
    meta["ocr"] = recognised;
    meta["aiUsed"] = false;
    // The smallest package Word opens: the content types, the root relationship that points to the
    // main part, and that part.
    return demoZip(std::vector<std::pair<std::string, QByteArray>>{
        {"[Content_Types].xml", demoContentTypes({{u"/word/document.xml"_s,
                                                   u"application/vnd.openxmlformats-officedocument."
                                                   "wordprocessingml.document.main+xml"_s}})},
        {"_rels/.rels", demoRels({{u"officeDocument"_s, u"word/document.xml"_s}})},
        {"word/document.xml", document}});
}

// Makes one sheet a page, or one for all pages. Pages without text add no rows, as nothing is
// recognised here. The sheets are gathered first and written afterwards, since the workbook part
// has to list them all.
QByteArray demoPdfToXlsx(QPdfDocument &doc, bool singleSheet, Json &meta)
{
    // A line's cells are its runs split by tabs or two or more spaces.
    const QRegularExpression split(u"\t| {2,}"_s);
    // Each sheet's name with its rows, a row being the list of its cells.
    std::vector<std::pair<QString, std::vector<QStringList>>> sheets;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // With singleSheet this holds for the first page alone, and later pages append their rows
        // to that same sheet.
        if (!singleSheet || sheets.empty())
            sheets.push_back(
                {singleSheet ? u"Semua halaman"_s : u"Halaman "_s + QString::number(i + 1), {}});
        // Runs of separators leave no empty cell: "Nama", two tabs and "Kota" fill columns A and
        // B.
        for (const DemoLine &line : demoPageLines(doc, i))
            sheets.back().second.push_back(line.text.split(split, Qt::SkipEmptyParts));
    }
    // A workbook must have at least one sheet, so a document without pages still gets an empty
    // one.
    if (sheets.empty())
        sheets.push_back({u"Halaman 1"_s, {}});
    std::vector<std::pair<std::string, QByteArray>> entries;
    std::vector<std::pair<QString, QString>> overrides{
        {u"/xl/workbook.xml"_s,
         u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"_s}};
    // Sheet n is pushed as the n-th pair, which makes its id rId and n, the one the workbook's
    // sheet list uses.
    std::vector<std::pair<QString, QString>> rels;
    QByteArray list;
    // Whole or decimal numbers with a point: "-12.50" becomes a numeric cell, while "1,250", "+5"
    // and "12 kg" stay text.
    const QRegularExpression number(u"^-?\\d+(\\.\\d+)?$"_s);
    for (size_t s = 0; s < sheets.size(); ++s) {
        const QByteArray n = QByteArray::number(static_cast<qulonglong>(s + 1));
        QByteArray data;
        int r = 1;
        for (const QStringList &row : sheets[s].second) {
            data += "<row r=\"" + QByteArray::number(r) + "\">";
            for (int c = 0; c < row.size(); ++c) {
                // Column letters and the one-based row: the third cell of row 5 is C5.
                const QByteArray ref = demoColumn(c).toUtf8() + QByteArray::number(r);
                const QString value = row[c].trimmed();
                // A matching value holds digits, a minus or a point and nothing else, so it can go
                // in unescaped; other values are escaped and stored inline, which saves a shared
                // strings part.
                if (number.match(value).hasMatch())
                    data += "<c r=\"" + ref + "\"><v>" + value.toUtf8() + "</v></c>";
                else
                    data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                            demoXml(value).toUtf8() + "</t></is></c>";
            }
            data += "</row>";
            ++r;
        }
        entries.push_back(
            {"xl/worksheets/sheet" + n.toStdString() + ".xml",
             demoXmlHead() +
                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<sheetData>" +
                 data + "</sheetData></worksheet>"});
        overrides.push_back(
            {u"/xl/worksheets/sheet"_s + QString::fromLatin1(n) + u".xml"_s,
             u"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"_s});
        rels.push_back(
            {u"worksheet"_s, u"worksheets/sheet"_s + QString::fromLatin1(n) + u".xml"_s});
        list += "<sheet name=\"" + demoXml(sheets[s].first).toUtf8() + "\" sheetId=\"" + n +
                "\" r:id=\"rId" + n + "\"/>";
    }
    // Put in front after the loop: these parts need the finished lists, yet the content types
    // should open the archive.
    entries.insert(
        entries.begin(),
        {{"[Content_Types].xml", demoContentTypes(overrides)},
         {"_rels/.rels", demoRels({{u"officeDocument"_s, u"xl/workbook.xml"_s}})},
         {"xl/workbook.xml",
          demoXmlHead() +
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
              "main\" xmlns:r=\"" +
              QByteArray(kRelBase).chopped(1) + "\"><sheets>" + list + "</sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels", demoRels(rels)}});
    meta["sheets"] = static_cast<int>(sheets.size());
    meta["pages"] = doc.pageCount();
    return demoZip(entries);
}

// Makes one slide a page, holding a picture of it, so the text cannot be edited. A presentation
// also needs a master, a layout and a theme, which are written here in minimal form.
QByteArray demoPdfToPptx(QPdfDocument &doc, Json &meta)
{
    const QByteArray ns = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships\" xmlns:p=\"http://schemas.openxmlformats.org/"
                          "presentationml/2006/main\"";
    // The opening that a shape tree must have, shared by slides, layout and master. It takes shape
    // id 1, so the slide's picture uses 2.
    const QByteArray group = "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/>"
                             "</p:nvGrpSpPr><p:grpSpPr/>";
    // A presentation has a single slide size, so the first page decides it; without pages it is A4
    // landscape.
    const QSizeF first = doc.pageCount() > 0 ? doc.pagePointSize(0) : QSizeF(842, 595);
    // English metric units: 12,700 a point, within the sizes a presentation allows.
    const qint64 cx = std::clamp<qint64>(qRound64(first.width() * 12700), 914400, 51206400);
    // A page of 595 by 842 points gives 7,556,500 by 10,693,400. The limits equal 72 and 4032
    // points.
    const qint64 cy = std::clamp<qint64>(qRound64(first.height() * 12700), 914400, 51206400);
    std::vector<std::pair<std::string, QByteArray>> entries;
    std::vector<std::pair<QString, QString>> overrides{
        {u"/ppt/presentation.xml"_s,
         u"application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"_s},
        {u"/ppt/slideMasters/slideMaster1.xml"_s,
         u"application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"_s},
        {u"/ppt/slideLayouts/slideLayout1.xml"_s,
         u"application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml"_s},
        {u"/ppt/theme/theme1.xml"_s, u"application/vnd.openxmlformats-officedocument.theme+xml"_s}};
    // The master must stay first: the presentation refers to it as rId1, and the slides count on
    // from rId2.
    std::vector<std::pair<QString, QString>> presentationRels{
        {u"slideMaster"_s, u"slideMasters/slideMaster1.xml"_s}};
    QByteArray slideIds;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const QSizeF pt = doc.pagePointSize(i);
        // Rendered at 150 dpi, so 595 by 842 points become 1240 by 1754 pixels.
        const QSize px((pt * 150 / 72).toSize());
        QImage image(px, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, doc.render(i, px));
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The page fitted and centred on the slide.
        const double k = std::min(cx / pt.width(), cy / pt.height());
        // The smaller ratio lets both sides fit. A landscape page of 842 by 595 on a slide of
        // 7,556,500 by 10,693,400 fills the width and is 5,339,807 high, which leaves 2,676,796
        // above it.
        const qint64 w = qRound64(pt.width() * k), h = qRound64(pt.height() * k);
        const QByteArray slide =
            demoXmlHead() + "<p:sld " + ns + "><p:cSld><p:spTree>" + group +
            "<p:pic><p:nvPicPr><p:cNvPr id=\"2\" name=\"Halaman " + n +
            "\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr/></p:nvPicPr>"
            "<p:blipFill><a:blip r:embed=\"rId2\"/><a:stretch><a:fillRect/></a:stretch>"
            "</p:blipFill><p:spPr><a:xfrm><a:off x=\"" +
            QByteArray::number((cx - w) / 2) + "\" y=\"" + QByteArray::number((cy - h) / 2) +
            "\"/><a:ext cx=\"" + QByteArray::number(w) + "\" cy=\"" + QByteArray::number(h) +
            "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>"
            "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>";
        entries.push_back({"ppt/slides/slide" + n.toStdString() + ".xml", slide});
        // The picture must remain the second pair, because the slide embeds it as rId2.
        entries.push_back(
            {"ppt/slides/_rels/slide" + n.toStdString() + ".xml.rels",
             demoRels({{u"slideLayout"_s, u"../slideLayouts/slideLayout1.xml"_s},
                       {u"image"_s, u"../media/image"_s + QString::fromLatin1(n) + u".png"_s}})});
        entries.push_back({"ppt/media/image" + n.toStdString() + ".png", png});
        overrides.push_back(
            {u"/ppt/slides/slide"_s + QString::fromLatin1(n) + u".xml"_s,
             u"application/vnd.openxmlformats-officedocument.presentationml.slide+xml"_s});
        presentationRels.push_back(
            {u"slide"_s, u"slides/slide"_s + QString::fromLatin1(n) + u".xml"_s});
        // Slide ids have to be 256 or more. The relationship is the slide's index plus 2, as the
        // master holds rId1: the first slide is rId2.
        slideIds += "<p:sldId id=\"" + QByteArray::number(256 + i) + "\" r:id=\"rId" +
                    QByteArray::number(i + 2) + "\"/>";
    }
    // Added after the slides; any earlier and it would take an id that the slide list counts on.
    presentationRels.push_back({u"theme"_s, u"theme/theme1.xml"_s});
    // phClr stands for the colour of whatever shape uses the style, so one fill serves all of
    // them.
    const QByteArray solid = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    const QByteArray line = "<a:ln w=\"9525\">" + solid + "</a:ln>";
    const QByteArray effect = "<a:effectStyle><a:effectLst/></a:effectStyle>";
    auto colour = [](const char *name, const char *rgb) {
        return QByteArray("<a:") + name + "><a:srgbClr val=\"" + rgb + "\"/></a:" + name + ">";
    };
    const QByteArray fonts = "<a:latin typeface=\"DejaVu Sans\"/><a:ea typeface=\"\"/>"
                             "<a:cs typeface=\"\"/>";
    // The format scheme requires at least three fills, lines, effects and background fills, hence
    // the same entry three times over.
    const QByteArray theme =
        demoXmlHead() +
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "name=\"Velto\"><a:themeElements><a:clrScheme name=\"Velto\">" +
        colour("dk1", "000000") + colour("lt1", "FFFFFF") + colour("dk2", "0B1724") +
        colour("lt2", "EEF1F4") + colour("accent1", "FF451A") + colour("accent2", "2456A5") +
        colour("accent3", "1F8A5B") + colour("accent4", "B7791F") + colour("accent5", "6B3FA0") +
        colour("accent6", "C1356F") + colour("hlink", "2456A5") + colour("folHlink", "6B3FA0") +
        "</a:clrScheme><a:fontScheme name=\"Velto\"><a:majorFont>" + fonts +
        "</a:majorFont><a:minorFont>" + fonts +
        "</a:minorFont></a:fontScheme><a:fmtScheme name=\"Velto\"><a:fillStyleLst>" + solid +
        solid + solid + "</a:fillStyleLst><a:lnStyleLst>" + line + line + line +
        "</a:lnStyleLst><a:effectStyleLst>" + effect + effect + effect +
        "</a:effectStyleLst><a:bgFillStyleLst>" + solid + solid + solid +
        "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
    // The chain a reader follows: root, presentation, master, layout, and from the layout back to
    // its master. Master and layout ids share one number range and must differ.
    entries.insert(
        entries.begin(),
        {{"[Content_Types].xml",
          demoContentTypes(overrides, "<Default Extension=\"png\" ContentType=\"image/png\"/>")},
         {"_rels/.rels", demoRels({{u"officeDocument"_s, u"ppt/presentation.xml"_s}})},
         {"ppt/presentation.xml",
          demoXmlHead() + "<p:presentation " + ns +
              "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/>"
              "</p:sldMasterIdLst><p:sldIdLst>" +
              slideIds + "</p:sldIdLst><p:sldSz cx=\"" + QByteArray::number(cx) + "\" cy=\"" +
              QByteArray::number(cy) +
              "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
              "</p:presentation>"},
         {"ppt/_rels/presentation.xml.rels", demoRels(presentationRels)},
         {"ppt/slideMasters/slideMaster1.xml",
          demoXmlHead() + "<p:sldMaster " + ns +
              "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>"
              "<p:spTree>" +
              group +
              "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" "
              "accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" "
              "accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
              "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/>"
              "</p:sldLayoutIdLst></p:sldMaster>"},
         {"ppt/slideMasters/_rels/slideMaster1.xml.rels",
          demoRels({{u"slideLayout"_s, u"../slideLayouts/slideLayout1.xml"_s},
                    {u"theme"_s, u"../theme/theme1.xml"_s}})},
         {"ppt/slideLayouts/slideLayout1.xml",
          demoXmlHead() + "<p:sldLayout " + ns +
              " type=\"blank\" preserve=\"1\"><p:cSld name=\"Kosong\"><p:spTree>" + group +
              "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>"
              "</p:sldLayout>"},
         {"ppt/slideLayouts/_rels/slideLayout1.xml.rels",
          demoRels({{u"slideMaster"_s, u"../slideMasters/slideMaster1.xml"_s}})},
         {"ppt/theme/theme1.xml", theme}});
    meta["slides"] = doc.pageCount();
    return demoZip(entries);
}

// Levels outside the range are moved to its nearest end, so 0 gives 1 and 7 gives 3.
QByteArray demoPdfToPdfa(QPdfDocument &doc, int level, Json &meta)
{
    level = std::clamp(level, 1, 3);
    qint64 chars = 0;
    // Recognition is off, so a scanned page stays a picture without text, and the character count
    // is not reported.
    const QByteArray pdf = demoPdfaPart(demoRedrawWithText(doc, 200, true, false, chars), level);
    meta["level"] = "PDF/A-" + std::to_string(level) + "b";
    return pdf;
}

// Pages that have text keep it; the others get the recognised rows. Both count towards chars.
QByteArray demoPdfOcr(QPdfDocument &doc, bool pdfa, Json &meta)
{
    qint64 chars = 0;
    QByteArray pdf = demoRedrawWithText(doc, 200, pdfa, true, chars);
    // The redraw declares part 1; this raises the declaration to part 2 and leaves pages and count
    // as they are.
    if (pdfa)
        pdf = demoPdfaPart(pdf, 2);
    meta["pages"] = doc.pageCount();
    meta["chars"] = chars;
    return pdf;
}
} // namespace velto::demo
