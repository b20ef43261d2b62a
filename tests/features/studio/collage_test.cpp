/*
 * Checks the collage feature from its layout table up to the exported picture. The first two tests
 * call plain functions on fractional cell rectangles, which run from 0 to 1 and turn into pixels
 * only once a size and a gap are given. The fixture then writes solid-colour photos to temporary
 * files and drives a CollageScreenState with them, so that one pixel read back tells which photo
 * landed in which cell. Loads finish asynchronously, so a test waits for them before it looks at
 * pixels or exports.
 */
#include "features/studio/collage_layouts.h"
#include "features/studio/collage_screen_state.h"

#include "core/platform/app_files.h"
#include "core/work_pool.h"
#include "tests/support/await.h"
#include "tests/support/held_work_pool.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;
using velto::test::await;

using velto::test::HeldWorkPool;

namespace {

TEST(CollageLayoutsTest, CountsFirstLayoutsAndDroppedDuplicates)
{
    // Both arrays are indexed by n - 2, since two photos is the smallest collage: counts[0]
    // belongs to n = 2 and counts[7] to n = 9.
    const int counts[] = {2, 6, 8, 9, 9, 9, 9, 7};
    const char *first[] = {"r2", "r3", "r22", "r23", "r33", "r34", "r44", "r333"};
    for (int n = 2; n <= 9; ++n) {
        const auto layouts = collageLayouts(n);
        EXPECT_EQ(static_cast<int>(layouts.size()), counts[n - 2]) << n;
        EXPECT_EQ(layouts.front().id, QString::fromLatin1(first[n - 2])) << n;
        for (const auto &l : layouts)
            EXPECT_EQ(static_cast<int>(l.cells.size()), n) << l.id.toStdString();
    }
    auto ids = [](int n) {
        QStringList out;
        for (const auto &l : collageLayouts(n))
            out << l.id;
        return out;
    };
    // The whole table in its order (59 layouts).
    const char *const all[] = {
        "r2 c2",
        "r3 c3 r12 c12 r21 c21",
        "r22 c22 r13 c13 r31 c31 r4 c4",
        "r23 c23 r32 c32 r14 c14 r212 c212 big5",
        "r33 c33 r222 c222 r24 c24 r123 c123 big6",
        "r34 c34 r43 c43 r232 c232 r133 c133 big7",
        "r44 c44 r233 c233 r323 c323 r2222 c2222 big8",
        "r333 c333 r414 c414 r234 c234 big9",
    };
    for (int n = 2; n <= 9; ++n)
        EXPECT_EQ(ids(n).join(u' '), QString::fromLatin1(all[n - 2])) << n;
    // Column cells stack from the top, column by column.
    const auto c212 = collageLayouts(5)[7];
    // Index 7 is the eighth id in the row for five photos. Its columns hold 2, 1 and 2 cells, so
    // cell 2 fills the middle column and cell 4 is the lower half of the last one.
    ASSERT_EQ(c212.id, u"c212"_s);
    EXPECT_EQ(c212.cells[2], QRectF(1.0 / 3, 0, 1.0 / 3, 1));
    EXPECT_EQ(c212.cells[4], QRectF(2.0 / 3, 0.5, 1.0 / 3, 0.5));
    // Photo counts outside the table take the nearest row: 1 gives the layouts for 2, and 12 those
    // for 9.
    EXPECT_EQ(ids(1), ids(2));
    EXPECT_EQ(ids(12), ids(9));
    // The signature writes x, y, width and height of each cell with three decimals and joins the
    // cells with a bar.
    EXPECT_EQ(collageSignature(collageLayouts(2).front().cells),
              u"0.000,0.000,0.500,1.000|0.500,0.000,0.500,1.000"_s);
    // big6: the last small cell alone spans the right half.
    const auto big6 = collageLayouts(6).back();
    EXPECT_EQ(big6.id, u"big6"_s);
    EXPECT_EQ(big6.cells.back(), QRectF(0.5, 2.0 / 3, 0.5, 1.0 / 3));
}

TEST(CollageLayoutsTest, GappedCellRectangles)
{
    const auto r2 = collageLayouts(2).front();
    // The gap of 20 appears at both outer edges and once between the cells: (1000 - 3 × 20) / 2 =
    // 470 wide and 1000 - 2 × 20 = 960 high.
    EXPECT_EQ(collageCellRect(r2.cells[0], {1000, 1000}, 20), QRectF(20, 20, 470, 960));
    EXPECT_EQ(collageCellRect(r2.cells[1], {1000, 1000}, 20), QRectF(510, 20, 470, 960));
    EXPECT_EQ(collageCellRect(r2.cells[1], {1000, 800}, 0), QRectF(500, 0, 500, 800));
    // A gap of 40 is larger than the whole 10-pixel canvas, so the subtraction would go negative;
    // the cell keeps a side of 1 instead.
    const QRectF tiny = collageCellRect(r2.cells[0], {10, 10}, 40);
    EXPECT_DOUBLE_EQ(tiny.width(), 1);
    EXPECT_DOUBLE_EQ(tiny.height(), 1);
    // The longer side becomes 4096 and the other follows the ratio: 4096 × 0.8 = 3276.8, rounded
    // to 3277, and 4096 × 9 / 16 = 2304.
    EXPECT_EQ(collageOutputSize(0.8), QSize(3277, 4096));
    EXPECT_EQ(collageOutputSize(16.0 / 9), QSize(4096, 2304));
}

class CollageStateTest : public velto::test::EnvTest
{
protected:
    // Writes a one-colour PNG under the given name and returns its path. The encoding goes through
    // memory because AppFiles takes bytes, and PNG keeps the colour exact.
    QString photo(const QString &name, QColor color, int w = 120, int h = 80)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString path = await(velto::core::AppFiles::tempPath(name));
        await(velto::core::AppFiles::write(path, bytes));
        return path;
    }
    void waitLoaded(CollageScreenState &collage)
    {
        // The spy exists before the first check, and the loop looks at all photos again after each
        // signal, because one change need not mean that the last picture has arrived. The 5000 ms
        // limit counts per signal, not for the whole wait.
        QSignalSpy changed(&collage, &CollageScreenState::changed);
        auto all = [&] {
            for (int i = 0; i < collage.count(); ++i)
                if (!collage.loaded(i))
                    return false;
            return true;
        };
        while (!all())
            ASSERT_TRUE(changed.wait(5000));
    }
};

TEST_F(CollageStateTest, TapsSelectSwapAndALateLoadFollowsItsPhoto)
{
    const QString a = photo(u"a.png"_s, Qt::red);
    const QString b = photo(u"b.png"_s, Qt::green);
    const QString c = photo(u"c.png"_s, Qt::blue);
    CollageScreenState collage;
    // Taps are given in canvas pixels, so the size has to be set before a tap can be matched to a
    // cell. At 900 wide, the three columns of r3 are about 300 pixels each.
    collage.setCanvasSize(900, 900);
    // Swapped before anything decoded: each picture must still land on its own photo.
    collage.start({a, b, c});
    collage.swap(0, 2);
    waitLoaded(collage);
    EXPECT_EQ(collage.paths(), (QStringList{c, b, a}));
    QImage out(900, 900, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&out);
        collage.paintInto(p, QSizeF(900, 900), -1);
    }
    EXPECT_EQ(QColor(out.pixel(150, 450)), QColor(Qt::blue)); // r3: cell 0 is the left third
    EXPECT_EQ(QColor(out.pixel(750, 450)), QColor(Qt::red));

    // Tapping the selected cell again clears the selection, so the third tap is needed before
    // swapSelected has a photo to start from.
    collage.tap(150, 450);
    EXPECT_EQ(collage.selected(), 0);
    collage.tap(150, 450);
    EXPECT_EQ(collage.selected(), -1);
    collage.tap(150, 450);
    collage.swapSelected();
    EXPECT_EQ(collage.selectionText(), u"Ketuk foto lain untuk menukar"_s);
    // With a swap waiting, a tap completes it instead of just selecting: cells 0 and 2 trade
    // photos and the selection moves to the tapped cell 2.
    collage.tap(750, 450);
    EXPECT_EQ(collage.paths(), (QStringList{a, b, c}));
    EXPECT_EQ(collage.selected(), 2);
    collage.tap(5, 5); // the margin
    EXPECT_EQ(collage.selected(), 2);
    // A tab change lets the selection go but keeps the swap waiting for its second photo.
    collage.swapSelected();
    collage.setTab(u"ratio"_s);
    EXPECT_EQ(collage.selected(), -1);
    EXPECT_EQ(collage.swapFrom(), 2);
    // The waiting swap still starts from cell 2 although nothing is selected, so this tap
    // exchanges 2 and 0 and then clears swapFrom.
    collage.tap(150, 450);
    EXPECT_EQ(collage.paths(), (QStringList{c, b, a}));
    EXPECT_EQ(collage.selected(), 0);
    EXPECT_EQ(collage.swapFrom(), -1);
    // "Tukar" twice cancels the swap.
    collage.swapSelected();
    collage.swapSelected();
    EXPECT_EQ(collage.swapFrom(), -1);

    // The spy covers both removals. Going from three photos to two is silent and falls back to the
    // first layout for two; the next removal is refused, which gives the single toast.
    QSignalSpy toasts(&collage, &CollageScreenState::toast);
    collage.remove(1);
    EXPECT_EQ(collage.count(), 2);
    EXPECT_EQ(collage.layout().id, u"r2"_s);
    collage.remove(0);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().first().toString(), u"Kolase minimal 2 foto."_s);
}

TEST_F(CollageStateTest, ALoadOfARemovedPhotoIsDroppedAndExportWaitsForPictures)
{
    const QString a = photo(u"a.png"_s, Qt::red);
    const QString b = photo(u"b.png"_s, Qt::green);
    const QString c = photo(u"c.png"_s, Qt::blue);
    CollageScreenState collage;
    collage.setCanvasSize(900, 900);
    // The held pool has to be in place before start() so that the decodes queue up in it. The
    // pointer lets the test release them at a chosen moment.
    auto held = std::make_unique<HeldWorkPool>();
    collage.start({a, b, c});
    // If a picture were already loaded here, neither the refused export nor the removal before
    // arrival would be exercised.
    ASSERT_FALSE(collage.loaded(0) || collage.loaded(1) || collage.loaded(2));
    QSignalSpy toasts(&collage, &CollageScreenState::toast);
    collage.exportCollage();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().first().toString(), u"Tunggu semua foto selesai dimuat."_s);
    collage.remove(0); // before its picture arrives
    held.reset();      // every picture, the removed one's too, decodes now
    waitLoaded(collage);
    EXPECT_EQ(collage.paths(), (QStringList{b, c}));

    QSignalSpy finished(&collage, &CollageScreenState::finished);
    collage.setRatio(0.8);
    collage.exportCollage();
    // The finished signal carries the path of the written file. The wait is long because a picture
    // of 3277 × 4096 has to be drawn and encoded.
    ASSERT_TRUE(finished.wait(20000));
    const QString out = finished.first().first().toString();
    EXPECT_TRUE(out.contains(u"velto-kolase-"_s));
    const QImage image(out);
    EXPECT_EQ(image.size(), QSize(3277, 4096));
}

} // namespace
