/*
 * Writes a three-page PDF by hand: an A4 sheet with both card faces, then a page for the front and
 * one for the back. The small helpers turn millimetres, text and JPEG bytes into PDF fragments;
 * buildPrintPdf() numbers them as objects, then joins them and records where each begins for the
 * closing table. sealOverlays() is separate, but repeats the back face's positions from that
 * layout, so the two must change together. Positions are in millimetres from the page's bottom
 * left corner.
 */
#include "features/idcard/idcard_export.h"

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard::IdCardExport {
namespace {

// A PDF unit is 1/72 inch, so the 54 mm card width is written as 153.071.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kCardW = 54.0;
constexpr double kCardH = 85.6;

QByteArray pdfNum(double mm)
{
    return QByteArray::number(mm * kPointsPerMm, 'f', 3);
}

QByteArray pdfPlain(double value)
{
    return QByteArray::number(value, 'f', 3);
}

QByteArray streamObject(const QByteArray &entries, const QByteArray &data)
{
    // Length counts the data alone, not the line breaks around it.
    return "<< " + entries + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
           data + "\nendstream";
}

// A face image with its corner 2 mm outside the trimmed corner (x, y), and its crop marks.
QByteArray cardOnPage(const QByteArray &name, double x, double y)
{
    // The matrix stretches the unit-square image to 58 x 89.6 mm, so 2 mm of picture lies beyond
    // each cut edge.
    QByteArray out = "q " + pdfNum(kCardW + 4) + " 0 0 " + pdfNum(kCardH + 4) + " " +
                     pdfNum(x - 2) + " " + pdfNum(y - 2) + " cm /" + name + " Do Q\n";
    out += "q 0 0 0 RG 0.25 w\n";
    const struct
    {
        double cx, cy;
        int ex, ey;
    } corners[] = {{x, y, -1, -1},
                   {x, y + kCardH, -1, 1},
                   {x + kCardW, y, 1, -1},
                   {x + kCardW, y + kCardH, 1, 1}};
    for (const auto &c : corners) {
        // Marks run from 3 to 8 mm outside the corner, clear of the 2 mm bleed: for a bottom
        // corner at y 171.4, from 168.4 down to 163.4.
        out += pdfNum(c.cx) + " " + pdfNum(c.cy + 3 * c.ey) + " m " + pdfNum(c.cx) + " " +
               pdfNum(c.cy + 8 * c.ey) + " l S\n";
        out += pdfNum(c.cx + 3 * c.ex) + " " + pdfNum(c.cy) + " m " + pdfNum(c.cx + 8 * c.ex) +
               " " + pdfNum(c.cy) + " l S\n";
    }
    out += "Q\n";
    return out;
}

QByteArray label(double x, double y, double size, const QString &text)
{
    // The font size is already in points, so it skips the millimetre conversion. pdfText() leaves
    // only ASCII, so toLatin1() loses nothing.
    return "BT /F1 " + pdfPlain(size) + " Tf " + pdfNum(x) + " " + pdfNum(y) + " Td (" +
           pdfText(text).toLatin1() + ") Tj ET\n";
}

QByteArray imageObject(const IdJpeg &image)
{
    // The JPEG bytes go in undecoded, so the image must be 8-bit RGB with exactly this width and
    // height.
    return streamObject("/Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width) +
                            " /Height " + QByteArray::number(image.height) +
                            " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode",
                        image.bytes);
}

QByteArray pageObject(double wMm, double hMm, const QByteArray &images, int contents)
{
    const QByteArray box = "[0 0 " + pdfNum(wMm) + " " + pdfNum(hMm) + "]";
    // Objects 2 (page tree) and 3 (font) are fixed numbers here; buildPrintPdf() must append them
    // in those places.
    return "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " /TrimBox " + box +
           " /Resources << /Font << /F1 3 0 R >> /XObject << " + images + " >> >> /Contents " +
           QByteArray::number(contents) + " 0 R >>";
}

} // namespace

QString pdfText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Each UTF-16 unit outside printable ASCII becomes a dash, so a character stored as a
        // surrogate pair gives two.
        out += (u >= 0x20 && u <= 0x7E) ? c : QChar(u'-');
    }
    // Backslashes go first; otherwise those added before the parentheses would be doubled.
    out.replace(u"\\"_s, u"\\\\"_s);
    out.replace(u"("_s, u"\\("_s);
    out.replace(u")"_s, u"\\)"_s);
    return out;
}

QByteArray buildPrintPdf(const IdJpeg &front, const IdJpeg &back, const QString &validityNote,
                         const QString &title)
{
    std::vector<QByteArray> objects;
    // An object's number is its place in the list, fixed when it is appended.
    const auto append = [&objects](QByteArray body) {
        objects.push_back(std::move(body));
        return int(objects.size());
    };
    append("<< /Type /Catalog /Pages 2 0 R >>");
    // Holds place 2 until the page numbers are known.
    const int pagesNumber = append({});
    const int font = append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                            "/Encoding /WinAnsiEncoding >>");
    const int frontImage = append(imageObject(front));
    const int backImage = append(imageObject(back));
    Q_UNUSED(font);
    const QByteArray both = "/F " + QByteArray::number(frontImage) + " 0 R /B " +
                            QByteArray::number(backImage) + " 0 R";

    // Two 54 mm cards with a 20 mm gap leave 41 mm on either side of the 210 mm sheet.
    QByteArray sheet = cardOnPage("F", 41, 171.4) + cardOnPage("B", 115, 171.4);
    sheet += label(41, 159.4, 8, u"DEPAN"_s);
    sheet += label(115, 159.4, 8, u"BELAKANG"_s);
    sheet += label(41, 30, 9, title);
    sheet += label(41, 24, 7.5, validityNote);
    sheet += label(41, 18, 7,
                   u"Ukuran potong 54 x 85,6 mm (CR80). Cetak skala 100% (tanpa \"fit to page\"), "
                   "potong mengikuti crop mark."_s);

    std::vector<int> pages;
    const auto page = [&](const QByteArray &content, double w, double h, const QByteArray &images) {
        // The content goes in before its page, which refers to it by number: 6 and 7 for the
        // sheet, then 8 and 9, 10 and 11.
        const int contents = append(streamObject({}, content));
        pages.push_back(append(pageObject(w, h, images, contents)));
    };
    page(sheet, 210, 297, both);
    page(cardOnPage("F", 10, 10), kCardW + 20, kCardH + 20,
         "/F " + QByteArray::number(frontImage) + " 0 R");
    page(cardOnPage("B", 10, 10), kCardW + 20, kCardH + 20,
         "/B " + QByteArray::number(backImage) + " 0 R");
    QByteArrayList kids;
    for (const int number : pages)
        kids << QByteArray::number(number) + " 0 R";
    // Numbers start at 1 and the vector at 0, hence the minus one.
    objects[size_t(pagesNumber - 1)] = "<< /Type /Pages /Kids [" + kids.join(' ') + "] /Count " +
                                       QByteArray::number(qsizetype(pages.size())) + " >>";
    const int info = append("<< /Title (" + pdfText(title).toLatin1() +
                            ") /Producer (Velto Duz) /Creator (Velto Duz ID Card) >>");

    // The four bytes above 127 mark the file as binary for programs that transfer it.
    QByteArray file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The table needs the byte position of each object's first digit, so it is taken before
        // appending.
        offsets.push_back(file.size());
        file += QByteArray::number(qsizetype(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = file.size();
    // One more than the objects, for the free entry 0: 12 objects give 13.
    const QByteArray size = QByteArray::number(qsizetype(objects.size() + 1));
    file += "xref\n0 " + size + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, including the space before the line break.
    for (const qsizetype offset : offsets)
        file += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    file += "trailer\n<< /Size " + size + " /Root 1 0 R /Info " + QByteArray::number(info) +
            " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return file;
}

core::Json sealOverlays(bool withSignature)
{
    struct Box
    {
        const char *kind;
        double left, top, right, bottom;
    };
    // Tenths of a millimetre from the card's top left corner, with y growing downwards.
    const Box signature{"signature", 150, 446, 390, 524};
    const Box stamp{"stamp", 85, 360, 335, 610};
    // Zero-based pages and the back face's corner on each: the sheet and the last page.
    const struct
    {
        int page;
        double x, y;
    } places[] = {{0, 115, 171.4}, {2, 10, 10}};
    const auto round2 = [](double v) { return std::round(v * 100) / 100; };
    core::Json out = core::Json::array();
    for (const auto &place : places) {
        for (const Box *box : {&signature, &stamp}) {
            if (box == &signature && !withSignature)
                continue;
            const double bx = (box->left + box->right) / 2;
            const double by = (box->top + box->bottom) / 2;
            core::Json entry = core::Json::object();
            entry["page"] = place.page;
            entry["kind"] = box->kind;
            // The centre, with y flipped to grow upwards: on the sheet the signature's middle
            // (270, 485) gives 115 + 27 = 142 and 171.4 + 85.6 - 48.5 = 208.5.
            entry["cx"] = round2(place.x + bx / 10);
            entry["cy"] = round2(place.y + kCardH - by / 10);
            entry["w"] = (box->right - box->left) / 10;
            entry["h"] = (box->bottom - box->top) / 10;
            out.push_back(std::move(entry));
        }
    }
    return out;
}

} // namespace velto::idcard::IdCardExport
