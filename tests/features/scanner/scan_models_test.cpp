/*
 * Checks the scanner's plain data rules without any image work: how a name pattern becomes a file
 * name, the geometry of a page outline in fractions, the state of a scanned page, and the quality
 * and filter tables. The page test fills a page with results and then invalidates it, to separate
 * what is derived from the photo from what must survive.
 */
#include "features/scanner/scan_models.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace velto::scanner;

namespace {

TEST(ScanName, PlaceholdersForbiddenCharactersAndSpaces)
{
    const QDateTime at(QDate(2025, 1, 7), QTime(14, 5));
    struct Case
    {
        QString pattern, docType;
        int pages, seq;
        QString expected;
    };
    // The same moment is written day first beside a time and year first in the pattern without
    // one. Numbers are padded to three digits but not cut, so 7 gives 007 and 1234 stays. Each
    // forbidden character becomes its own dash, while runs of white space shrink to one space and
    // vanish at the ends. An unknown placeholder such as {x} is left as it is.
    const Case cases[] = {
        {u"Scan {tanggal} {jam}"_s, u"Scan"_s, 1, 1, u"Scan 07-01-2025 14.05"_s},
        {u"{tanggal}_{jenis}"_s, u"Surat"_s, 1, 1, u"2025-01-07_Surat"_s},
        {u"{jenis} {nomor}"_s, u"a/b"_s, 1, 7, u"a-b 007"_s},
        {u"{nomor} {halaman}"_s, u"x"_s, 3, 1234, u"1234 3 hal"_s},
        // The document type is expanded first, so a placeholder inside it counts too.
        {u"{jenis}"_s, u"{nomor}"_s, 1, 2, u"002"_s},
        {u"  a \\ \t b:*?\"<>|  {x}\n"_s, u""_s, 1, 1, u"a - b------- {x}"_s},
        {u""_s, u"Scan"_s, 1, 1, u""_s},
        // No-break and ideographic spaces and the line separator are white space too.
        {u"a\u00A0\u00A0b\u3000\u2028c"_s, u""_s, 1, 1, u"a b c"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyScanName(c.pattern, c.docType, c.pages, c.seq, at), c.expected)
            << c.pattern.toStdString();
}

TEST(ScanQuad, AreaConvexityAndEdits)
{
    EXPECT_DOUBLE_EQ(Quad::whole().area(), 1.0);
    // The inset leaves 0.05 on each side, so the area is 0.9 * 0.9.
    EXPECT_NEAR(Quad::inset().area(), 0.81, 1e-12);
    EXPECT_TRUE(Quad::whole().isConvex());
    // Counter-clockwise listing is convex as well.
    const Quad ccw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_TRUE(ccw.isConvex());
    const Quad twoEqual{{0, 0}, {0, 0}, {1, 1}, {0, 1}};
    EXPECT_FALSE(twoEqual.isConvex());
    const Quad bowTie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_FALSE(bowTie.isConvex());
    // A corner that is not a number gives no turn at all.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(ccw.withPoint(1, {nan, 1}).isConvex());

    // withPoint returns a changed copy; index 2 is the bottom right corner, counted clockwise from
    // the top left.
    const Quad moved = Quad::whole().withPoint(2, {0.5, 0.6});
    EXPECT_EQ(moved.bottomRight, (ScanPoint{0.5, 0.6}));
    EXPECT_EQ(moved.topLeft, Quad::whole().topLeft);
    EXPECT_EQ(moved.topRight, Quad::whole().topRight);
    EXPECT_EQ(moved.bottomLeft, Quad::whole().bottomLeft);

    // Only the bottom right corner differs, by 0.5 across and 0.4 down, so its distance of about
    // 0.64 is the largest.
    EXPECT_NEAR(Quad::whole().maxDistance(moved), std::hypot(0.5, 0.4), 1e-12);
    // Without a given fraction, lerp goes 40 % of the way: from 0 towards 0.05 that is 0.02.
    EXPECT_NEAR(Quad::whole().lerp(Quad::inset()).topLeft.x, 0.02, 1e-12);
    EXPECT_EQ(Quad::inset().toString(),
              u"Quad((0.050, 0.050), (0.950, 0.050), (0.950, 0.950), (0.050, 0.950))"_s);
}

TEST(ScanPage, DefaultsIdsAndInvalidate)
{
    ScanPage a(u"/tmp/a.jpg"_s);
    ScanPage b(u"/tmp/b.jpg"_s, {Quad::inset(), ScanFilter::original, true});
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(a.id.startsWith(u"s"_s));
    EXPECT_EQ(a.quad, Quad::whole());
    EXPECT_EQ(a.filter, ScanFilter::magic);
    EXPECT_EQ(a.turns, 0);
    EXPECT_FALSE(a.composite);
    EXPECT_TRUE(b.composite);

    // Sets both what invalidate() must drop, the processed image and the recognised text, and what
    // it must keep, the size and the stamps.
    a.processed = QByteArray("jpeg");
    a.width = 10;
    a.height = 20;
    a.ocrDone = true;
    a.ocrText = u"teks"_s;
    a.ocrWords.push_back({u"teks"_s, 1, 2, 3, 4});
    a.stamps.push_back({u"copy"_s, u"SALINAN"_s});
    const auto before = a.generation;
    a.invalidate();
    EXPECT_FALSE(a.processed);
    EXPECT_FALSE(a.ocrDone);
    EXPECT_TRUE(a.ocrText.isEmpty());
    EXPECT_TRUE(a.ocrWords.empty());
    EXPECT_EQ(a.width, 10);
    EXPECT_EQ(a.height, 20);
    EXPECT_EQ(a.stamps.size(), 1u);
    // The generation must grow, by whatever step, so that the page's state before and after can be
    // told apart.
    EXPECT_GT(a.generation, before);
}

TEST(ScanQuality, TableAndStoredNames)
{
    EXPECT_EQ(scanQualityMaxSide(ScanQuality::small), 1600);
    EXPECT_EQ(scanQualityJpeg(ScanQuality::high), 90);
    EXPECT_EQ(scanQualityFromName(u"high"_s), ScanQuality::high);
    // An unknown stored name falls back to balanced instead of failing.
    EXPECT_EQ(scanQualityFromName(u"nonsense"_s), ScanQuality::balanced);
    EXPECT_EQ(scanFilterLabel(ScanFilter::inkSaver), u"Hemat tinta"_s);
}

} // namespace
