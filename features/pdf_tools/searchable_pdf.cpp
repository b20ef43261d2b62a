/*
 * Writes a PDF object by object: each page's JPEG is embedded unchanged, with the recognised words
 * laid over it as invisible Helvetica text for searching and selecting. buildSearchablePdf numbers
 * the objects by a fixed scheme, takes the drawing commands from searchablePageContent and the
 * image's size and colour components from jpegInfo. SearchableWriter collects the bytes and notes
 * where each object starts, which the closing cross-reference table needs. Page text passes
 * latin1Safe before it is measured and escaped, so one character stands for one byte.
 */
#include "features/pdf_tools/searchable_pdf.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

namespace {

// Helvetica's glyph widths for the codes 32 to 126, in thousandths of an em.
constexpr std::array<int, 95> kHelveticaWidths{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584};

// Start-of-frame markers run from C0 to CF without C4, C8 and CC, which do not describe a frame
// and so hold no image size.
bool searchableIsSof(int m)
{
    return (m >= 0xC0 && m <= 0xC3) || (m >= 0xC5 && m <= 0xC7) || (m >= 0xC9 && m <= 0xCB) ||
           (m >= 0xCD && m <= 0xCF);
}

int searchableByte(const QByteArray &b, qsizetype i)
{
    // Where char is signed, 0xFF would read as -1 and no marker comparison would match.
    return static_cast<unsigned char>(b[i]);
}

// The file as chunks joined once at the end; the JPEG data is shared, not copied, until then.
class SearchableWriter
{
public:
    void add(const QByteArray &bytes)
    {
        m_chunks.push_back(bytes);
        // The running length is also the offset of the next chunk, which beginObject and the
        // startxref value rely on.
        m_length += bytes.size();
    }
    void add(const QString &text) { add(text.toLatin1()); }
    [[nodiscard]] qsizetype length() const { return m_length; }
    void beginObject(int number)
    {
        // The offset is taken before the header is written, as a cross-reference entry points at
        // the object number itself. Offsets are kept in call order, so objects must be written as
        // 1, 2, 3 and so on without gaps.
        m_offsets.push_back(m_length);
        add(QString::number(number) + u" 0 obj\n"_s);
    }
    void object(int number, const QString &dictionary)
    {
        beginObject(number);
        add(dictionary + u"\nendobj\n"_s);
    }
    void streamObject(int number, const QString &dictionary, const QByteArray &stream)
    {
        beginObject(number);
        add(dictionary + u"\nstream\n"_s);
        add(stream);
        add(QByteArray("\nendstream\nendobj\n"));
    }
    [[nodiscard]] const std::vector<qsizetype> &offsets() const { return m_offsets; }
    [[nodiscard]] QByteArray join() const
    {
        QByteArray out;
        out.reserve(m_length);
        for (const QByteArray &chunk : m_chunks)
            out.append(chunk);
        return out;
    }

private:
    std::vector<QByteArray> m_chunks;
    std::vector<qsizetype> m_offsets;
    qsizetype m_length = 0;
};

QString searchablePageContent(const SearchablePage &page, double s, double ox, double oy)
{
    const double pw = page.pageWidth;
    const double ph = page.pageHeight;
    // A PDF image fills the unit square, so this matrix scales it to the placed page and moves it
    // by ox and oy. The q and Q pair keeps the matrix from acting on the text that follows.
    QString content = u"q "_s + pdfNum(pw * s) + u" 0 0 "_s + pdfNum(ph * s) + u' ' + pdfNum(ox) +
                      u' ' + pdfNum(oy) + u" cm /Im0 Do Q\n"_s;
    // Points per image pixel on each axis. A pixel height of 0 gives sy = 0, so f stays below 1
    // for every word and the page gets no text.
    const double sx = page.width > 0 ? pw * s / page.width : 0;
    const double sy = page.height > 0 ? ph * s / page.height : 0;
    QString lines;
    for (const OcrBox &box : page.boxes) {
        const QString t = latin1Safe(box.text).trimmed();
        if (t.isEmpty() || box.w <= 0 || box.h <= 0)
            continue;
        const double f = box.h * sy * 0.82;
        if (f < 1)
            continue;
        const double nw = helveticaWidth(t) * f;
        // Tz stretches the word across its box, in percent: a natural width of 40 points in a box
        // 50 points wide gives 125. The clamp keeps badly measured boxes from extreme stretching.
        const double z = nw > 0 ? std::clamp(box.w * sx / nw * 100, 20.0, 500.0) : 100.0;
        const double tx = box.x * sx + ox;
        // PDF counts y upwards from the bottom, the boxes downwards from the top. The box's lower
        // edge is flipped, then the baseline is raised by 18% of the height, the share the font
        // size leaves free. With ph = 800, s = 1, oy = 0, sy = 0.5 and a box at y = 100 of height
        // 20: 800 - 60 + 1.8 = 741.8.
        const double ty = oy + ph * s - (box.y + box.h) * sy + box.h * sy * 0.18;
        lines += u"/F0 "_s + pdfNum(f) + u" Tf "_s + pdfNum(z) + u" Tz 1 0 0 1 "_s + pdfNum(tx) +
                 u' ' + pdfNum(ty) + u" Tm "_s + pdfLiteral(t) + u" Tj\n"_s;
    }
    // Text mode 3 neither fills nor strokes, so the words can be selected but not seen. Mode 3 is
    // set once and holds for every line of the block.
    if (!lines.isEmpty())
        content += u"BT 3 Tr\n"_s + lines + u" ET\n"_s;
    return content;
}

} // namespace

QString pdfNum(double value)
{
    // The 'f' format avoids exponents, which PDF numbers do not allow. 12.5 goes from "12.500" to
    // "12.5", and 3 from "3.000" through "3." to "3".
    QString text = QString::number(value, 'f', 3);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative value such as -0.0001 rounds to "-0.000" and is trimmed to "-0".
    if (text == u"-0"_s)
        text = u"0"_s;
    return text;
}

QString latin1Safe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Going by code points makes a character outside the 16-bit range one '?' instead of two.
    // Codes 127 to 159 also become '?', since the font's WinAnsi encoding gives most of them other
    // meanings than Latin-1.
    for (const char32_t cp : text.toUcs4()) {
        if (cp == 9)
            out += u' ';
        else if ((cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255))
            out += QChar(static_cast<char16_t>(cp));
        else if (cp == 0x2013 || cp == 0x2014)
            out += u'-';
        else if (cp == 0x2018 || cp == 0x2019)
            out += u'\'';
        else if (cp == 0x201C || cp == 0x201D)
            out += u'"';
        else if (cp == 0x2026)
            out += u"..."_s;
        else
            out += u'?';
    }
    return out;
}

// The width in ems, to be multiplied by the font size: "Hi" is 722 + 222 = 944, so 0.944.
// Characters outside the table count as 556, the width of a digit.
double helveticaWidth(const QString &text)
{
    int sum = 0;
    for (const QChar c : text) {
        const int u = c.unicode();
        sum += (u >= 32 && u <= 126) ? kHelveticaWidths[static_cast<std::size_t>(u - 32)] : 556;
    }
    return sum / 1000.0;
}

QString pdfLiteral(const QString &text)
{
    QString out = u"("_s;
    for (const QChar c : text) {
        const int u = c.unicode();
        if (c == u'(' || c == u')' || c == u'\\')
            out += u'\\' + c;
        else if (u >= 32 && u <= 126)
            out += c;
        else
            out += u'\\' + QString::number(u, 8).rightJustified(3, u'0');
    }
    return out + u')';
}

// Writes UTF-16 units as hex after a byte-order mark, so titles keep characters that latin1Safe
// would replace: "A" becomes <FEFF0041>.
QString pdfTextString(const QString &text)
{
    QString out = u"<FEFF"_s;
    for (const QChar c : text)
        out += QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    return out + u'>';
}

std::optional<JpegInfo> jpegInfo(const QByteArray &b)
{
    if (b.size() < 4 || searchableByte(b, 0) != 0xFF || searchableByte(b, 1) != 0xD8)
        return std::nullopt;
    qsizetype pos = 2;
    // The frame header is read up to pos + 9, so that byte must exist. A file that ends sooner
    // gives no result.
    while (pos + 9 < b.size()) {
        if (searchableByte(b, pos) != 0xFF) {
            ++pos;
            continue;
        }
        const int m = searchableByte(b, pos + 1);
        // These markers stand alone without a length field, so the two bytes after them must not
        // be taken as one.
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            pos += 2;
            continue;
        }
        const int length = (searchableByte(b, pos + 2) << 8) | searchableByte(b, pos + 3);
        // A frame header stores the height before the width, after one byte of sample precision.
        if (searchableIsSof(m)) {
            return JpegInfo{(searchableByte(b, pos + 7) << 8) | searchableByte(b, pos + 8),
                            (searchableByte(b, pos + 5) << 8) | searchableByte(b, pos + 6),
                            searchableByte(b, pos + 9)};
        }
        // The stored length counts its own two bytes but not the marker's two, hence the + 2.
        pos += length + 2;
    }
    return std::nullopt;
}

QByteArray buildSearchablePdf(const std::vector<SearchablePage> &pages,
                              const SearchablePdfOptions &options)
{
    // Objects 1 to 4 are the catalogue, page tree, font and document information. Page i then
    // takes 3i + 5 for the page, 3i + 6 for its content and 3i + 7 for its image, so the second
    // page has 8, 9 and 10. The writing order below must follow these numbers.
    const int n = static_cast<int>(pages.size());
    SearchableWriter w;
    // The four bytes above 127 tell tools that the file is binary, so that they do not treat it as
    // text.
    w.add(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    w.object(1, u"<< /Type /Catalog /Pages 2 0 R >>"_s);
    QStringList kids;
    for (int i = 0; i < n; ++i)
        kids << QString::number(3 * i + 5) + u" 0 R"_s;
    w.object(2, u"<< /Type /Pages /Kids ["_s + kids.join(u' ') + u"] /Count "_s +
                    QString::number(n) + u" >>"_s);
    w.object(3, u"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding "
                u"/WinAnsiEncoding >>"_s);
    QStringList info;
    if (!options.title.isEmpty())
        info << u"/Title "_s + pdfTextString(options.title);
    if (!options.subject.isEmpty())
        info << u"/Subject "_s + pdfTextString(options.subject);
    if (!options.keywords.isEmpty())
        info << u"/Keywords "_s + pdfTextString(options.keywords.join(u", "_s));
    info << u"/Creator "_s + pdfTextString(u"Velto Duz — Scan Dokumen"_s);
    info << u"/Producer (Velto Duz)"_s;
    w.object(4, u"<< "_s + info.join(u' ') + u" >>"_s);

    for (int i = 0; i < n; ++i) {
        const SearchablePage &page = pages[static_cast<std::size_t>(i)];
        double mw = page.pageWidth, mh = page.pageHeight, s = 1, ox = 0, oy = 0;
        if (options.fitA4) {
            const bool landscape = page.pageWidth > page.pageHeight;
            mw = landscape ? 841.89 : 595.28;
            mh = landscape ? 595.28 : 841.89;
            // The smaller ratio lets the whole page fit, and the rest is split into equal margins.
            // A 600 by 600 page gets s = 0.992, ox = 0 and oy = (841.89 - 595.28) / 2 = 123.3.
            s = std::min(mw / page.pageWidth, mh / page.pageHeight);
            ox = (mw - page.pageWidth * s) / 2;
            oy = (mh - page.pageHeight * s) / 2;
        }
        const int image = 3 * i + 7;
        w.object(3 * i + 5, u"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 "_s + pdfNum(mw) + u' ' +
                                pdfNum(mh) + u"] /Resources << /XObject << /Im0 "_s +
                                QString::number(image) +
                                u" 0 R >> /Font << /F0 3 0 R >> /ProcSet [/PDF /Text /ImageC] "
                                u">> /Contents "_s +
                                QString::number(3 * i + 6) + u" 0 R >>"_s);
        // Encoded before its dictionary is written, because Length must count bytes.
        const QByteArray content = searchablePageContent(page, s, ox, oy).toLatin1();
        w.streamObject(3 * i + 6, u"<< /Length "_s + QString::number(content.size()) + u" >>"_s,
                       content);
        // The JPEG's own header goes before the page's pixel size, which serves only when no frame
        // header is found, then with three components.
        const JpegInfo jpeg = jpegInfo(page.jpeg).value_or(JpegInfo{page.width, page.height, 3});
        // For four components the Decode array inverts each channel, as for JPEGs that store their
        // inks inverted.
        const QString cs = jpeg.components == 1   ? u"/DeviceGray"_s
                           : jpeg.components == 4 ? u"/DeviceCMYK /Decode [1 0 1 0 1 0 1 0]"_s
                                                  : u"/DeviceRGB"_s;
        w.streamObject(image,
                       u"<< /Type /XObject /Subtype /Image /Width "_s +
                           QString::number(jpeg.width) + u" /Height "_s +
                           QString::number(jpeg.height) + u" /ColorSpace "_s + cs +
                           u" /BitsPerComponent 8 /Filter /DCTDecode /Length "_s +
                           QString::number(page.jpeg.size()) + u" >>"_s,
                       page.jpeg);
    }
    // Taken before the table is added, as startxref must give the table's first byte.
    const qsizetype xref = w.length();
    // The count is the 3n + 4 objects plus the free entry 0, so two pages give 11. Readers find
    // entries by position, so each must be exactly 20 bytes, the space before the line break
    // included.
    QString table = u"xref\n0 "_s + QString::number(3 * n + 5) + u"\n0000000000 65535 f \n"_s;
    for (const qsizetype offset : w.offsets())
        table += QString::number(offset).rightJustified(10, u'0') + u" 00000 n \n"_s;
    table += u"trailer\n<< /Size "_s + QString::number(3 * n + 5) +
             u" /Root 1 0 R /Info 4 0 R >>\nstartxref\n"_s + QString::number(xref) + u"\n%%EOF\n"_s;
    w.add(table);
    return w.join();
}

} // namespace velto::pdf_tools
