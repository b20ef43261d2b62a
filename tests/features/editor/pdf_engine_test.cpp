#include "features/editor/pdf_engine.h"

#include "tests/support/demo_data.h"
#include "tests/support/test_env.h"
#include "tests/support/text_pdf.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::editor;

namespace {

class PdfEngineTest : public velto::test::EnvTest
{
protected:
    static QString fixture(const char *name)
    {
        return velto::test::demoDataDir() + u"/pdf/"_s + QString::fromLatin1(name);
    }
    // The composed file reopened; the page-tree checker must find nothing wrong with it.
    static PdfDocPtr reopen(const QByteArray &bytes)
    {
        const QString path = writeTempPdf(bytes, u"hasil.pdf"_s);
        QProcess check;
        check.start(u"qpdf"_s, {u"--check"_s, path});
        check.waitForFinished();
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        return PdfDoc::open(path);
    }
    // How much of the rectangle (in page fractions) is dark on the page drawn at its size.
    static double inkIn(const PageRef &ref, const QRectF &fraction)
    {
        const QSize pixels = ref.size().toSize();
        const QImage page = ref.document->render(ref.pageIndex, pixels, ref.quarterTurns);
        const QRect r = QRect(QPoint(int(fraction.left() * pixels.width()),
                                     int(fraction.top() * pixels.height())),
                              QPoint(int(fraction.right() * pixels.width()),
                                     int(fraction.bottom() * pixels.height())))
                            .intersected(page.rect());
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return double(dark) / std::max(1, r.width() * r.height());
    }
};

TEST(PdfEngineSizes, FlattenedPixelSizes)
{
    struct Case
    {
        QSizeF points;
        QSize pixels;
    };
    for (const Case &c : {Case{{595, 842}, {1696, 2400}}, Case{{612, 792}, {1836, 2376}},
                          Case{{100, 100}, {300, 300}}})
        EXPECT_EQ(flattenPixels(c.points), c.pixels) << c.points.width();
    // 300 dpi needs more than the usual 3 pixels per point.
    EXPECT_EQ(flattenPixels({595, 842}, 3508, 300.0 / 72), QSize(2479, 3508));
}

TEST_F(PdfEngineTest, QuarterTurnsSwapTheSizeAndTurnThePicture)
{
    const auto doc = PdfDoc::open(fixture("laporan.pdf"));
    ASSERT_EQ(doc->pageCount(), 3);
    const PageRef upright(doc, 0);
    PageRef turned(doc, 0, 1);
    const PageRef full(doc, 0, 4);
    EXPECT_EQ(upright.size(), QSizeF(595, 842));
    EXPECT_EQ(turned.size(), QSizeF(842, 595));
    EXPECT_EQ(full.size(), upright.size());
    EXPECT_EQ(full.rotation(), 0);
    EXPECT_EQ(turned.rotation(), 1);
    const QImage picture = QImage::fromData(flattenPage(turned));
    EXPECT_EQ(picture.size(), QSize(2400, 1696));
    EXPECT_NE(turned.key, upright.key);
    const PageRef copy = turned.copyFresh();
    EXPECT_NE(copy.key, turned.key);
}

TEST_F(PdfEngineTest, ComposeKeepsOrderSizesAndBurnsMarksOnlyWhenAsked)
{
    const auto doc = PdfDoc::open(fixture("laporan.pdf"));
    PageRef marked(doc, 2);
    auto box = makeMark(u"redact"_s, 0xFF000000);
    box->at = {0, 0};
    box->size = {1, 0.5};
    marked.marks.push_back(box);
    QStringList statuses;
    const std::vector<PageRef> refs{PageRef(doc, 1, 1), marked};
    const auto out =
        reopen(composePdf(refs, true, false, [&](const QString &s) { statuses << s; }));
    ASSERT_EQ(out->pageCount(), 2);
    EXPECT_NEAR(out->pageSize(0).width(), 842, 1);
    EXPECT_NEAR(out->pageSize(1).width(), 595, 1);
    EXPECT_EQ(statuses, (QStringList{u"Menerapkan anotasi halaman 2…"_s, u"Menyusun PDF…"_s}));
    const QImage burnt = out->render(1, {100, 141});
    EXPECT_LT(qGray(burnt.pixel(50, 30)), 40);

    const auto plain = reopen(composePdf({marked}, false));
    const QImage clean = plain->render(0, {100, 141});
    EXPECT_GT(qGray(clean.pixel(50, 30)), 200);

    // A copy shares its marks: moving one moves it in both; removing from the copy does not.
    PageRef copy = marked.copyFresh();
    copy.marks.front()->at = {0.5, 0.5};
    EXPECT_EQ(marked.marks.front()->at, QPointF(0.5, 0.5));
    copy.marks.clear();
    EXPECT_EQ(marked.marks.size(), 1u);
    EXPECT_FALSE(normalizeForSigning(doc, u"x.pdf"_s));
}

TEST_F(PdfEngineTest, CharacterBoxesBecomeLineRectangles)
{
    const auto doc = PdfDoc::open(fixture("laporan.pdf"));
    const PageRef ref(doc, 0);
    const QString text = doc->pageText(0);
    const auto boxes = doc->charBoxes(0);
    ASSERT_EQ(static_cast<int>(boxes.size()), text.size());
    const auto lines = textLineRects(text, boxes, 0, static_cast<int>(text.size()), ref);
    ASSERT_EQ(lines.size(), 2u);
    // "Laporan..." stands at 72 pt from the left, its baseline 760 pt up an 842 pt page.
    EXPECT_NEAR(lines[0].left(), 72.0 / 595, 0.01);
    EXPECT_NEAR(lines[0].bottom(), (842.0 - 760) / 842, 0.01);
    EXPECT_LT(lines[0].bottom(), lines[1].top() + 0.01);
    EXPECT_TRUE(textLineRects(u"\n\r"_s, {QRectF(), QRectF()}, 0, 2, ref).empty());

    // Turned a quarter: the same box lies along the right edge, read downwards.
    const PageRef turned(doc, 0, 1);
    const QRectF box(QPointF(72, 780), QPointF(172, 760));
    const QRectF f = pdfRectToFraction(box, turned);
    EXPECT_NEAR(f.left(), 760.0 / 842, 1e-9);
    EXPECT_NEAR(f.top(), 72.0 / 595, 1e-9);
    EXPECT_NEAR(f.bottom(), 172.0 / 595, 1e-9);
}

TEST_F(PdfEngineTest, TheTextIsReadInOnePassWithBoxesWhereTheLibrarySeesEachCharacter)
{
    const QString written = velto::test::writeTextPdf(env.path(u"teks.pdf"_s), 1);
    for (const QString &path : {fixture("laporan.pdf"), fixture("putar.pdf"), written}) {
        const auto doc = PdfDoc::open(path);
        const PageText geometry = doc->textGeometry(0);
        ASSERT_EQ(geometry.text, doc->pageText(0)) << path.toStdString();
        ASSERT_EQ(static_cast<int>(geometry.boxes.size()), geometry.text.size());
        // The library's own answer, one character at a time.
        QPdfDocument library;
        ASSERT_EQ(library.load(path), QPdfDocument::Error::None);
        const double height = doc->pageSize(0).height();
        int compared = 0;
        // The first lines are enough (the library takes a millisecond a character).
        for (int i = 0; i < std::min<int>(160, static_cast<int>(geometry.text.size())); ++i) {
            // Spaces carry no ink: neither a lookup nor a line rectangle needs their boxes.
            const QRectF r = library.getSelectionAtIndex(0, i, 1).boundingRectangle();
            if (r.isEmpty() || geometry.text[i].isSpace())
                continue;
            const QRectF exact(QPointF(r.left(), height - r.top()),
                               QPointF(r.right(), height - r.bottom()));
            const QRectF got = geometry.boxes[static_cast<std::size_t>(i)].normalized();
            const QRectF want = exact.normalized();
            // Where a run holds several characters they share its width evenly: within a
            // character or two of where the library puts each.
            EXPECT_NEAR(got.center().x(), want.center().x(), 1.0 * want.height())
                << path.toStdString() << " " << i;
            EXPECT_NEAR(got.center().y(), want.center().y(), 0.5 * want.height())
                << path.toStdString() << " " << i;
            ++compared;
        }
        EXPECT_GT(compared, 10) << path.toStdString();
    }
    // A page the library sees character by character gets the library's boxes exactly.
    const auto doc = PdfDoc::open(written);
    const PageText geometry = doc->textGeometry(0);
    QPdfDocument library;
    library.load(written);
    const QRectF r = library.getSelectionAtIndex(0, 3, 1).boundingRectangle();
    const double height = doc->pageSize(0).height();
    EXPECT_EQ(geometry.boxes[3],
              QRectF(QPointF(r.left(), height - r.top()), QPointF(r.right(), height - r.bottom())));
}

TEST_F(PdfEngineTest, LineRectanglesCoverTheDrawnTextOnTurnedAndOffsetPages)
{
    // putar.pdf: a page turned a quarter by its own rotation, its media box starting at (20, 30).
    const auto turned = PdfDoc::open(fixture("putar.pdf"));
    const auto plain = PdfDoc::open(fixture("laporan.pdf"));
    EXPECT_EQ(turned->pageRotation(0), 1);
    EXPECT_EQ(plain->pageRotation(0), 0);
    EXPECT_EQ(PageRef(turned, 0).size(), QSizeF(842, 595));
    for (const auto &doc : {plain, turned}) {
        for (int turns = 0; turns < 4; ++turns) {
            const PageRef ref(doc, 0, turns);
            const QString text = doc->pageText(0);
            const auto lines =
                textLineRects(text, doc->charBoxes(0), 0, static_cast<int>(text.size()), ref);
            ASSERT_FALSE(lines.empty());
            // The line's rectangle is far darker than the page as a whole.
            EXPECT_GT(inkIn(ref, lines.front()), 10 * inkIn(ref, QRectF(0, 0, 1, 1)))
                << doc->pageCount() << " " << turns;
        }
    }
}

TEST_F(PdfEngineTest, ComposeCopiesPagesWithTheirTextAndTurnsThemByTheirAttribute)
{
    const auto doc = PdfDoc::open(fixture("laporan.pdf"));
    const auto turned = PdfDoc::open(fixture("putar.pdf"));
    const auto locked = PdfDoc::open(fixture("terkunci.pdf"), u"rahasia"_s);
    const auto photo = blankPdfPage({300, 200});
    // The same page twice, turned two ways; a turned page turned once more; a locked page.
    const std::vector<PageRef> refs{PageRef(doc, 0),    PageRef(doc, 0, 1),   PageRef(turned, 0, 1),
                                    PageRef(locked, 1), PageRef(photo, 0, 1), PageRef(doc, 2, 3)};
    const auto out = reopen(composePdf(refs));
    ASSERT_EQ(out->pageCount(), 6);
    const int expected[] = {0, 1, 2, 0, 1, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out->pageRotation(i), expected[i]) << i;
        EXPECT_EQ(out->pageSize(i), refs[static_cast<std::size_t>(i)].size()) << i;
    }
    // Copied, not drawn: the words are still text, also those of the locked source.
    EXPECT_EQ(out->pageText(0), doc->pageText(0));
    EXPECT_TRUE(out->pageText(1).contains(u"Laporan"_s));
    EXPECT_EQ(out->pageText(2), turned->pageText(0));
    EXPECT_EQ(out->pageText(3), locked->pageText(1));
    EXPECT_FALSE(out->pageText(3).isEmpty());
    EXPECT_TRUE(out->pageText(4).isEmpty());
}

TEST_F(PdfEngineTest, SigningStraightensOnlyTurnedPages)
{
    const auto turned = PdfDoc::open(fixture("putar.pdf"));
    const auto path = normalizeForSigning(turned, u"tte.pdf"_s);
    ASSERT_TRUE(path);
    const auto out = reopen([&] {
        QFile file(*path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }());
    EXPECT_EQ(out->pageRotation(0), 0);
    EXPECT_EQ(out->pageSize(0), QSizeF(842, 595));
    EXPECT_TRUE(out->pageText(0).isEmpty());
}

TEST_F(PdfEngineTest, PicturePagesAndTheirFailures)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    const QString path = editorTempPath(u"foto.jpg"_s);
    ASSERT_TRUE(photo.save(path, "JPEG", 50));
    const auto page = pdfFromImage(path);
    EXPECT_EQ(page->pageSize(0).width(), 595);
    EXPECT_NEAR(page->pageSize(0).height(), 446.25, 0.5);
    const QString text = editorTempPath(u"catatan.txt"_s);
    QFile note(text);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("bukan gambar");
    note.close();
    EXPECT_THROW((void)pdfFromImage(text), PdfEngineError);
    const auto blank = blankPdfPage({200, 100});
    EXPECT_EQ(blank->pageSize(0), QSizeF(200, 100));
    EXPECT_THROW((void)PdfDoc::open(fixture("terkunci.pdf")), PdfPasswordError);
    EXPECT_EQ(PdfDoc::open(fixture("terkunci.pdf"), u"rahasia"_s)->pageCount(), 2);
}

} // namespace
