// Office documents read and laid out into PDFs for the demo's conversions, and the ZIP files they
// come in.
#include "tools/demo_backend/demo_pdf_convert.h"

#include <QBuffer>
#include <QCollator>
#include <QFont>
#include <QPdfWriter>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QXmlStreamReader>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

// 64 MiB, counted over all entries of one ZIP together and not for each entry.
constexpr qint64 kUnzipMax = 64LL << 20;

// ---- Reading office documents

QString demoEntry(const std::vector<std::pair<std::string, QByteArray>> &entries,
                  const std::string &name)
{
    // The path must match exactly. A missing entry gives an empty string, which demoParagraphs
    // refuses as unreadable XML, while the shared strings of a workbook may be missing without
    // harm.
    for (const auto &[path, bytes] : entries) {
        if (path == name)
            return QString::fromUtf8(bytes);
    }
    return {};
}

// The entries whose names start with prefix and end with ".xml", in natural order (slide2
// before slide10).
std::vector<QString> demoParts(const std::vector<std::pair<std::string, QByteArray>> &entries,
                               const std::string &prefix)
{
    std::vector<std::pair<QString, QString>> found;
    for (const auto &[path, bytes] : entries) {
        // The size test comes first because size() - 4 would wrap around for a shorter path and
        // make substr throw. The last test leaves out files in folders below prefix.
        if (path.rfind(prefix, 0) == 0 && path.size() > 4 &&
            path.substr(path.size() - 4) == ".xml" &&
            path.find('/', prefix.size()) == std::string::npos)
            found.emplace_back(QString::fromStdString(path), QString::fromUtf8(bytes));
    }
    QCollator natural;
    natural.setNumericMode(true);
    std::sort(found.begin(), found.end(),
              [&](const auto &a, const auto &b) { return natural.compare(a.first, b.first) < 0; });
    std::vector<QString> out;
    for (auto &f : found)
        out.push_back(std::move(f.second));
    return out;
}

// One block of a laid-out document: a paragraph, a table or a page break.
struct DemoBlock
{
    enum class Kind { Paragraph, Heading, Table, PageBreak };
    Kind kind = Kind::Paragraph;
    // Used by Paragraph and Heading; rows is filled for Table only, and a PageBreak leaves both
    // empty.
    QString text;
    std::vector<QStringList> rows;
};

// Paragraphs of an XML part: elements named paragraph hold text in elements named textTag
// (tabs and breaks as given); a page break element "br" of type page starts a new page.
std::vector<DemoBlock> demoParagraphs(const QString &xml, const QString &paragraph,
                                      const QStringList &textTags)
{
    // Names are compared without their namespace prefix, so "p" matches w:p, a:p and text:p alike.
    // Text gathers in current until the paragraph ends, and depth tells whether the reader is
    // inside one.
    std::vector<DemoBlock> out;
    QXmlStreamReader reader(xml);
    QString current;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            if (name == paragraph) {
                ++depth;
                current.clear();
            } else if (textTags.contains(name)) {
                // This reads on to the end of the element, so the characters branch below does not
                // see the same text again.
                current += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == u"tab"_s) {
                current += u'\t';
            } else if (name == u"br"_s) {
                const auto attributes = reader.attributes();
                const bool page =
                    std::any_of(attributes.begin(), attributes.end(), [](const auto &a) {
                        return a.name() == u"type"_s && a.value() == u"page"_s;
                    });
                // The break is queued at once but the paragraph only at its end, so a paragraph
                // holding a break follows it whole: "A", break, "B" gives a PageBreak and then
                // "AB".
                if (page)
                    out.push_back({DemoBlock::Kind::PageBreak, {}, {}});
                else
                    current += u'\n';
            } else if (name == u"line-break"_s) {
                current += u'\n';
            }
        } else if (reader.isCharacters() && depth > 0 && !reader.isWhitespace()) {
            current += reader.text();
        } else if (reader.isEndElement() && reader.name() == paragraph && depth > 0) {
            --depth;
            out.push_back({DemoBlock::Kind::Paragraph, current, {}});
            current.clear();
        }
    }
    // A parse error also ends the loop, so it is checked here; the blocks read up to then are
    // dropped.
    if (reader.hasError())
        throw DemoConvertError("Dokumen tidak dapat dibaca.");
    return out;
}

std::vector<QStringList> demoXlsxRows(const QString &sheet, const QStringList &shared)
{
    std::vector<QStringList> rows;
    QXmlStreamReader reader(sheet);
    // type and column are set at each "c" element and used by the "v" or "t" elements inside it.
    QString type;
    int column = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == u"row"_s) {
            rows.emplace_back();
        } else if (name == u"c"_s && !rows.empty()) {
            type = reader.attributes().value(u"t"_s).toString();
            const QString ref = reader.attributes().value(u"r"_s).toString();
            column = 0;
            // The letters of the reference are a base-26 number with A as 1. "AB12" gives 1, then
            // 1 * 26 + 2 = 28, and less one the zero-based column 27. A cell without a reference
            // would give -1, so it is held at 0.
            for (const QChar c : ref) {
                if (!c.isLetter())
                    break;
                column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
            }
            column = std::max(0, column - 1);
        } else if ((name == u"v"_s || name == u"t"_s) && !rows.empty()) {
            QString value = reader.readElementText();
            // With type "s" the value is an index into the shared strings, not the text itself; an
            // index past their end gives an empty string.
            if (name == u"v"_s && type == u"s"_s)
                value = shared.value(value.toInt());
            QStringList &row = rows.back();
            // Checked before the padding below, so one far-off reference cannot blow a row up; a
            // row holds at most 1001 cells.
            if (column > 1000)
                continue;
            // Sheets leave out empty cells, so the gaps are padded: a row with only A1 and D1
            // becomes four cells, the middle two empty.
            while (row.size() <= column)
                row << QString();
            // Appended and not assigned, because inline text may be split over several "t"
            // elements of one cell.
            row[column] += value;
        }
    }
    if (reader.hasError())
        throw DemoConvertError("Dokumen tidak dapat dibaca.");
    return rows;
}

// Brings each supported format into the same list of blocks, so demoLayOut needs to know nothing
// of the formats. Throws DemoConvertError for an unknown extension or an unreadable document.
std::vector<DemoBlock> demoOfficeBlocks(const QByteArray &bytes, const QString &ext)
{
    if (ext == u"txt"_s || ext == u"csv"_s) {
        const QString text = QString::fromUtf8(bytes);
        if (ext == u"txt"_s) {
            std::vector<DemoBlock> out;
            // Blank lines stay as empty paragraphs, which keeps the spacing; trimming also removes
            // the carriage return of Windows line ends.
            for (const QString &line : text.split(u'\n'))
                out.push_back({DemoBlock::Kind::Paragraph, line.trimmed(), {}});
            return out;
        }
        DemoBlock table{DemoBlock::Kind::Table, {}, {}};
        // The more frequent character wins, and a tie goes to the comma. In "a;b;1,5" two
        // semicolons beat one comma, so the decimal comma stays in its cell.
        const QChar separator = text.count(u';') > text.count(u',') ? u';' : u',';
        for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
            QStringList cells;
            for (QString cell : line.trimmed().split(separator)) {
                // The size test keeps a lone quote, which both starts and ends with itself, from
                // passing as a pair.
                if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
                    cell = cell.mid(1, cell.size() - 2);
                cells << cell;
            }
            table.rows.push_back(cells);
        }
        return {table};
    }
    // Tested before unzipping, so an unknown format is reported as unsupported and not as
    // unreadable.
    if (!QStringList{u"docx"_s, u"odt"_s, u"odp"_s, u"pptx"_s, u"xlsx"_s}.contains(ext))
        throw DemoConvertError("Format dokumen ini belum didukung server demo.");
    const auto entries = demoUnzip(bytes);
    if (ext == u"docx"_s)
        return demoParagraphs(demoEntry(entries, "word/document.xml"), u"p"_s, {u"t"_s});
    if (ext == u"odt"_s || ext == u"odp"_s) {
        // Text of a paragraph lies in it and in its spans alike.
        return demoParagraphs(demoEntry(entries, "content.xml"), u"p"_s, {});
    }
    if (ext == u"pptx"_s) {
        std::vector<DemoBlock> out;
        for (const QString &slide : demoParts(entries, "ppt/slides/")) {
            // Breaks go between slides only. A slide without text adds no page of its own, since
            // demoLayOut treats several breaks in a row as one.
            if (!out.empty())
                out.push_back({DemoBlock::Kind::PageBreak, {}, {}});
            // The first paragraph of a slide that has text is taken as its title.
            bool first = true;
            for (DemoBlock &b : demoParagraphs(slide, u"p"_s, {u"t"_s})) {
                if (b.text.trimmed().isEmpty())
                    continue;
                b.kind = first ? DemoBlock::Kind::Heading : DemoBlock::Kind::Paragraph;
                first = false;
                out.push_back(std::move(b));
            }
        }
        return out;
    }
    if (ext == u"xlsx"_s) {
        QStringList shared;
        QXmlStreamReader reader(demoEntry(entries, "xl/sharedStrings.xml"));
        // Cells refer to these strings by position, so each "si" element must add exactly one
        // entry, even an empty one. Its child elements are included because formatted text is
        // split into runs. No error is raised here, as a workbook without shared strings is valid.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"si"_s)
                shared << reader.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        std::vector<DemoBlock> out;
        for (const QString &sheet : demoParts(entries, "xl/worksheets/")) {
            if (!out.empty())
                out.push_back({DemoBlock::Kind::PageBreak, {}, {}});
            out.push_back({DemoBlock::Kind::Table, {}, demoXlsxRows(sheet, shared)});
        }
        return out;
    }
    throw DemoConvertError("Format dokumen ini belum didukung server demo.");
}

// Builds a text document from html when that is not empty, else from blocks, and prints it to an
// A4 PDF with 18 mm margins. With neither, the result is a blank page.
QByteArray demoLayOut(const std::vector<DemoBlock> &blocks, bool landscape, bool pdfa,
                      const QString &html = {})
{
    QTextDocument doc;
    QFont font(u"DejaVu Sans"_s);
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    if (!html.isEmpty()) {
        doc.setHtml(html);
    } else {
        QTextCursor cursor(&doc);
        // A new document already holds one empty block. The first content takes it over through
        // setBlockFormat, as inserting another would leave a blank line on top.
        bool start = true;
        bool breakNext = false;
        for (const DemoBlock &block : blocks) {
            if (block.kind == DemoBlock::Kind::PageBreak) {
                // A break is only remembered and then set on the next block, so a break at the end
                // adds no empty page.
                breakNext = true;
                continue;
            }
            QTextBlockFormat format;
            if (breakNext)
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            breakNext = false;
            format.setBottomMargin(4);
            if (!start)
                cursor.insertBlock(format);
            else
                cursor.setBlockFormat(format);
            start = false;
            if (block.kind == DemoBlock::Kind::Table) {
                // The table is as wide as its longest row, with limits of 30 columns and 5000
                // rows, beyond which cells are left out. Both counts are at least 1, because
                // insertTable makes no table for zero and t would be null.
                int columns = 1;
                for (const QStringList &row : block.rows)
                    columns = std::max(columns, static_cast<int>(row.size()));
                columns = std::min(columns, 30);
                const int rows =
                    std::max(1, static_cast<int>(std::min<size_t>(block.rows.size(), 5000)));
                QTextTableFormat table;
                table.setBorder(0.5);
                table.setCellPadding(3);
                table.setCellSpacing(0);
                QTextTable *t = cursor.insertTable(rows, columns, table);
                // Short rows are normal: the cells past their end just stay empty.
                for (int r = 0; r < rows && r < static_cast<int>(block.rows.size()); ++r) {
                    for (int c = 0; c < columns && c < block.rows[static_cast<size_t>(r)].size();
                         ++c)
                        t->cellAt(r, c).firstCursorPosition().insertText(
                            block.rows[static_cast<size_t>(r)][c]);
                }
                // insertTable leaves the cursor in the first cell; without this move the next
                // block would land inside the table.
                cursor.movePosition(QTextCursor::End);
                continue;
            }
            QTextCharFormat chars;
            if (block.kind == DemoBlock::Kind::Heading) {
                chars.setFontPointSize(20);
                chars.setFontWeight(QFont::Bold);
            }
            cursor.insertText(block.text, chars);
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    if (pdfa)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setCreator(u"Velto Duz demo"_s);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
    // print runs its own painter and ends it, which writes the end of the PDF, so out is complete
    // once this returns.
    doc.print(&writer);
    buffer.close();
    return out;
}

QString demoExtension(const QString &name)
{
    // Takes what follows the last dot: "a.b.DOCX" gives "docx". A name without a dot gives an
    // empty string, which demoOfficeBlocks refuses as unsupported.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}
} // namespace

// ---- ZIP

std::vector<std::pair<std::string, QByteArray>> demoUnzip(const QByteArray &zip)
{
    std::vector<std::pair<std::string, QByteArray>> out;
    archive *reader = archive_read_new();
    archive_read_support_format_zip(reader);
    // The reader is a plain C handle, so each throw in this function has to be preceded by freeing
    // it.
    if (archive_read_open_memory(reader, zip.constData(), static_cast<size_t>(zip.size())) !=
        ARCHIVE_OK) {
        archive_read_free(reader);
        throw DemoConvertError("Dokumen tidak dapat dibaca.");
    }
    qint64 total = 0;
    archive_entry *entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK) {
        QByteArray bytes;
        char chunk[65536];
        la_ssize_t n = 0;
        while ((n = archive_read_data(reader, chunk, sizeof chunk)) > 0) {
            // Counted while unpacking, before the chunk is kept, so the limit does not rely on the
            // sizes the ZIP states.
            total += n;
            if (total > kUnzipMax) {
                archive_read_free(reader);
                throw DemoConvertError("Dokumen terlalu besar.");
            }
            bytes.append(chunk, static_cast<qsizetype>(n));
        }
        // The path may be null, and building a std::string from null is undefined.
        out.emplace_back(archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "",
                         std::move(bytes));
    }
    archive_read_free(reader);
    // The loop stops at anything but ARCHIVE_OK, and only ARCHIVE_EOF means that the whole ZIP was
    // read.
    if (status != ARCHIVE_EOF)
        throw DemoConvertError("Dokumen tidak dapat dibaca.");
    return out;
}

QByteArray demoZip(const std::vector<std::pair<std::string, QByteArray>> &entries)
{
    // The memory writer cannot grow its buffer, so room is estimated up front: the contents, each
    // name twice (it stands before the data and again in the directory at the end), 512 bytes per
    // entry and 1024 for the rest. One entry "a.pdf" of 1000 bytes gets 1024 + 1000 + 10 + 512 =
    // 2546.
    qsizetype total = 1024;
    for (const auto &e : entries)
        total += e.second.size() + static_cast<qsizetype>(e.first.size()) * 2 + 512;
    QByteArray zip(total, '\0');
    size_t used = 0;
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_open_memory(writer, zip.data(), static_cast<size_t>(zip.size()), &used);
    for (const auto &[name, bytes] : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, bytes.size());
        archive_write_header(writer, entry);
        archive_write_data(writer, bytes.constData(), static_cast<size_t>(bytes.size()));
        archive_entry_free(entry);
    }
    // Closing writes the ZIP's directory, so used is final only now. Until then zip must not be
    // resized, as the writer holds a pointer into it.
    archive_write_close(writer);
    archive_write_free(writer);
    zip.resize(static_cast<qsizetype>(used));
    return zip;
}
QByteArray demoOfficeToPdf(const QByteArray &bytes, const QString &name, bool pdfa)
{
    const QString ext = demoExtension(name);
    QByteArray pdf;
    // HTML skips the blocks, since the text document parses it itself. Of the other formats,
    // presentations are laid out in landscape.
    if (ext == u"html"_s || ext == u"htm"_s)
        pdf = demoLayOut({}, false, pdfa, QString::fromUtf8(bytes));
    else
        pdf = demoLayOut(demoOfficeBlocks(bytes, ext), ext == u"pptx"_s || ext == u"odp"_s, pdfa);
    return pdfa ? demoPdfaPart(pdf, 2) : pdf;
}

} // namespace velto::demo
