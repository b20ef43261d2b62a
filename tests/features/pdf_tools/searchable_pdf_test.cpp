/*
 * Checks the writer that puts scanned JPEG pages into a PDF with an invisible text layer, so that
 * the words can be searched. Most tests compare the produced bytes, from the text and number
 * helpers up to page content and file structure. The last one loads a finished file with Qt's PDF
 * module, which shows that an independent reader accepts it and finds the words.
 */
#include "features/pdf_tools/searchable_pdf.h"

#include "tests/support/test_env.h"

#include <QBuffer>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::pdf_tools;

namespace {

// Makes a blank white JPEG of the given size. The pixel format decides the number of colour
// components: RGB32 gives three, Grayscale8 gives one.
QByteArray searchableJpeg(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

TEST(SearchablePdf, ZeroPagesIsAWholeFileByteForByte)
{
    // The xref table holds byte offsets, so any change in length moves every later entry. The
    // header takes 15 bytes, where object 1 starts; that object takes 49, which puts object 2 at
    // 64. startxref must be the offset of the table itself, 368.
    const QByteArray expected =
        "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"
        "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
        "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
        "3 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding "
        ">>\nendobj\n"
        "4 0 obj\n<< /Creator <FEFF00560065006C0074006F002000440075007A002020140020005300630061006E"
        "00200044006F006B0075006D0065006E> /Producer (Velto Duz) >>\nendobj\n"
        "xref\n0 5\n0000000000 65535 f \n0000000015 00000 n \n0000000064 00000 n \n"
        "0000000116 00000 n \n0000000213 00000 n \n"
        "trailer\n<< /Size 5 /Root 1 0 R /Info 4 0 R >>\nstartxref\n368\n%%EOF\n";
    const QByteArray bytes = buildSearchablePdf({});
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.mid(368, 4), "xref");
}

TEST(SearchablePdf, TextRules)
{
    EXPECT_EQ(pdfNum(595.28), u"595.28"_s);
    EXPECT_EQ(pdfNum(100.0), u"100"_s);
    EXPECT_EQ(pdfNum(0.5), u"0.5"_s);
    EXPECT_EQ(pdfNum(0.0004), u"0"_s);
    // Parentheses and backslashes are escaped because they delimit or escape PDF strings. The é is
    // byte 0xE9, written in octal as \351.
    EXPECT_EQ(pdfLiteral(u"a(b)\\é"_s), u"(a\\(b\\)\\\\\\351)"_s);
    // Typographic quotes, dashes and the ellipsis get plain equivalents and the tab becomes a
    // space. The emoji is two UTF-16 units but must give a single question mark.
    EXPECT_EQ(latin1Safe(u"\u201Cx\u201D \u2018y\u2019 a\u2013b\u2014c\u2026\tz 😀"_s),
              u"\"x\" 'y' a-b-c... z ?"_s);
    // Widths are in thousandths of the font size, so these three characters take 1.08 pt at size
    // 1.
    EXPECT_DOUBLE_EQ(helveticaWidth(u"'`é"_s), (191 + 333 + 556) / 1000.0);
    EXPECT_EQ(pdfTextString(u"A—"_s), u"<FEFF00412014>"_s);
}

TEST(SearchablePdf, JpegHeaderGivesSizeAndComponents)
{
    // Width and height differ so that swapping them would be noticed.
    const auto rgb = jpegInfo(searchableJpeg(37, 21));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->width, 37);
    EXPECT_EQ(rgb->height, 21);
    EXPECT_EQ(rgb->components, 3);
    EXPECT_EQ(jpegInfo(searchableJpeg(8, 8, QImage::Format_Grayscale8))->components, 1);
    EXPECT_FALSE(jpegInfo("not a jpeg"));
    EXPECT_FALSE(jpegInfo(QByteArray("\xFF\xD8", 2)));
}

TEST(SearchablePdf, WordLinesScaleSkipAndEscape)
{
    // 1000 pixels on 500 points gives 0.5 pt per pixel. Three of the seven boxes are dropped, so
    // four text lines follow the image line and the "BT" line.
    SearchablePage page{searchableJpeg(1000, 1000), 1000, 1000, {}, 500, 500};
    page.boxes = {
        {u"Halo"_s, 100, 100, 200, 50},      // a plain word
        {u"   "_s, 0, 0, 100, 40},           // only spaces
        {u"nol"_s, 0, 0, 0, 40},             // no width
        {u"kecil"_s, 0, 0, 100, 2},          // under one point
        {u"i"_s, 0, 200, 900, 40},           // stretched to the cap
        {u"panjangsekali"_s, 0, 300, 1, 40}, // squeezed to the floor
        {u"(a)\\é"_s, 0, 400, 100, 40},
    };
    const QByteArray bytes = buildSearchablePdf({page});
    const qsizetype start = bytes.indexOf("stream\nq ");
    ASSERT_GT(start, 0);
    // Skips the seven characters of "stream" and its line break, so the first line begins with the
    // image drawing.
    const QByteArray content =
        bytes.mid(start + 7, bytes.indexOf("\nendstream", start) - start - 7);
    const QList<QByteArray> lines = content.split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "q 500 0 0 500 0 0 cm /Im0 Do Q");
    EXPECT_EQ(lines[1], "BT 3 Tr");
    // F = 50 px * 0.5 pt/px * 0.82 = 20.5; natural width of "Halo" at 20.5 pt.
    EXPECT_TRUE(lines[2].startsWith("/F0 20.5 Tf ")) << lines[2].constData();
    EXPECT_TRUE(lines[2].endsWith(" Tm (Halo) Tj")) << lines[2].constData();
    // Tz is the horizontal scale in percent. The box is 450 pt wide, but an "i" at 16.4 pt is only
    // about 3.6 pt, which would need over 12000%, so the cap of 500 applies. The next line is the
    // opposite case, held at 20.
    EXPECT_TRUE(lines[3].contains(" 500 Tz ")) << lines[3].constData();
    EXPECT_TRUE(lines[4].contains(" 20 Tz ")) << lines[4].constData();
    EXPECT_TRUE(lines[5].endsWith("(\\(a\\)\\\\\\351) Tj")) << lines[5].constData();
    EXPECT_EQ(lines[6], " ET");
    EXPECT_EQ(content.count("Tj"), 4);
}

TEST(SearchablePdf, PagesWithoutWordsAndFitToA4)
{
    // These bytes have no JPEG header, so the size passed in and RGB are used instead. The page is
    // wider than tall and therefore gets landscape A4; the scale is the smaller of 841.89/1000 and
    // 595.28/700, so nothing is cut off.
    SearchablePage page{"unreadable", 640, 480, {}, 1000, 700};
    const QByteArray bytes = buildSearchablePdf({page}, {u"Judul"_s, {}, {}, true});
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 841.89 595.28]"));
    // Scaled by 0.8419 and centred vertically; no text layer after the image line.
    EXPECT_TRUE(bytes.contains("stream\nq 841.89 0 0 589.323 0 2.97"));
    EXPECT_TRUE(bytes.contains(" cm /Im0 Do Q\n\nendstream"));
    EXPECT_FALSE(bytes.contains("BT 3 Tr"));
    EXPECT_TRUE(bytes.contains("/Width 640 /Height 480 /ColorSpace /DeviceRGB"));
    EXPECT_TRUE(bytes.contains("<< /Title <FEFF004A007500640075006C> /Creator "));
    SearchablePage square{"x", 10, 10, {}, 500, 500};
    // A square page counts as portrait.
    EXPECT_TRUE(
        buildSearchablePdf({square}, {{}, {}, {}, true}).contains("/MediaBox [0 0 595.28 841.89]"));
}

class SearchablePdfReadTest : public velto::test::EnvTest
{};

TEST_F(SearchablePdfReadTest, TheRenderingLibraryFindsTheWords)
{
    SearchablePage page{searchableJpeg(1240, 1754), 1240, 1754, {}, 595.28, 841.89};
    page.boxes = {{u"Anggaran"_s, 100, 100, 300, 40}, {u"gudang"_s, 420, 100, 220, 40}};
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(buildSearchablePdf({page, page}));
    // The document is opened by name while this file is still open, so buffered bytes must reach
    // the disk first.
    file.flush();
    QPdfDocument doc;
    ASSERT_EQ(doc.load(file.fileName()), QPdfDocument::Error::None);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.getAllText(1).text().contains(u"gudang"_s));
    QPdfSearchModel search;
    search.setDocument(&doc);
    search.setSearchString(u"Anggaran"_s);
    // The search model fills in as the event loop runs, hence the wait. The same page is used
    // twice, so one hit on each makes two rows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.rowCount({}) == 2; }, 5000));
}

} // namespace
