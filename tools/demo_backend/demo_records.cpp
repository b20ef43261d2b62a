/*
 * Small helpers for reading requests and records, plus a writer for a one-sheet XLSX. The readers
 * return empty text or an empty list when there is nothing to read, so handlers can use the result
 * directly. The workbook is put together as XML text and packed by demoZip.
 */
#include "tools/demo_backend/demo_records.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_pdf_convert.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace velto::demo {

std::string recordText(const core::Json &record, const char *key)
{
    if (!record.is_object())
        return {};
    // A single lookup with find also covers the missing key, which operator[] on a const record
    // must not be given.
    const auto it = record.find(key);
    if (it == record.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    // dump() writes the number as JSON does, so 12 becomes "12". Booleans, null, arrays and
    // objects fall through to "".
    if (it->is_number())
        return it->dump();
    return {};
}

QString queryText(const test::RecordedRequest &request, const QString &key)
{
    // QUrlQuery leaves "+" as it is, so form-style spaces are replaced by hand: "budi+santoso"
    // becomes "budi santoso".
    return request.query.queryItemValue(key, QUrl::FullyDecoded).replace(u'+', u' ').trimmed();
}

QStringList segmentsAfter(const QString &path, QStringView base)
{
    // Splits before decoding, so an encoded slash stays within its segment: "/a/b%2Fc" after "/a"
    // gives the one segment "b/c". Only the length of base is used, so the caller must pass a path
    // that begins with it.
    QStringList out;
    for (const QStringView part :
         QStringView(path).mid(base.size()).split(u'/', Qt::SkipEmptyParts))
        out.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return out;
}

namespace {

// Escapes double quotes too, which the sheet name needs because it is placed in an attribute.
QByteArray xmlEscape(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped().toUtf8();
}

} // namespace

QByteArray demoWorkbook(const std::vector<std::vector<std::string>> &rows,
                        const std::string &sheetName)
{
    QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    for (size_t r = 0; r < rows.size(); ++r) {
        // Row numbers in a sheet start at 1, hence r + 1. Cells carry no reference of their own,
        // so their order in the row sets the column.
        sheet += "<row r=\"" + QByteArray::number(qulonglong(r + 1)) + "\">";
        // Inline strings keep the text in the sheet itself, so the package needs no shared strings
        // part.
        for (const std::string &cell : rows[r])
            sheet += "<c t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xmlEscape(cell) +
                     "</t></is></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    std::vector<std::pair<std::string, QByteArray>> entries;
    entries.emplace_back("[Content_Types].xml",
                         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)");
    entries.emplace_back("_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    entries.emplace_back("xl/workbook.xml",
                         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name=")" +
                             xmlEscape(sheetName) +
                             R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    // Links the rId1 used in workbook.xml to the sheet part; the id and the target path must match
    // the other entries.
    entries.emplace_back("xl/_rels/workbook.xml.rels",
                         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)");
    entries.emplace_back("xl/worksheets/sheet1.xml", sheet);
    return demoZip(entries);
}

} // namespace velto::demo
