#include "core/theme/fonts.h"
#include "features/page_editor/page_editor_state.h"
#include "features/pdf_tools/pdf_thumbs.h"

#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;
using namespace velto::page_editor;

namespace {

// Where a grid cell's tile is drawn from the cell at this moment (zero once its slide is over).
QPointF drawnOffset(QQuickItem *cell)
{
    QPointF drawn;
    EXPECT_TRUE(QMetaObject::invokeMethod(cell, "drawnOffset", Q_RETURN_ARG(QPointF, drawn)));
    return drawn;
}

class PageEditorViewsTest : public velto::test::EnvTest
{
protected:
    // Thumbnails drawn at once: the cache's own pause waits on the test's clock.
    PageEditorViewsTest()
    {
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        velto::pdf_tools::PdfThumbCache::instance().setRenderer(
            [](velto::editor::PdfDocPtr doc, int page, QSize pixels) -> QCoro::Task<QImage> {
                co_return doc->render(page, pixels);
            });
    }
    ~PageEditorViewsTest() override { velto::pdf_tools::PdfThumbCache::instance().setRenderer({}); }

    static QVariantMap laporan()
    {
        const QString path = velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s;
        return {{u"path"_s, path}, {u"name"_s, u"laporan.pdf"_s}};
    }
};

TEST_F(PageEditorViewsTest, EachToolOpensItsModeWithTilesBarsAndMainButton)
{
    struct Case
    {
        const char *tool;
        int width;
        const char *title;
        const char *button;
        bool addTile;
    };
    const Case cases[] = {
        {"organize", 1280, "Atur halaman", "Simpan PDF", true},
        {"split", 420, "Pisah PDF", "Pisahkan", false},
        {"extract", 420, "Ekstrak halaman", "Ekstrak", false},
        {"rotate", 1280, "Atur halaman", "Simpan PDF", true},
    };
    for (const Case &c : cases) {
        QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s),
                     {QSize(c.width, 900),
                      {{u"source"_s, laporan()}, {u"toolId"_s, QString::fromLatin1(c.tool)}}}));
        auto *editor = qobject_cast<PageEditorState *>(qml.find(u"pageEditorState"_s));
        ASSERT_TRUE(editor);
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pageTile_0"_s) != nullptr; })) << c.tool;
        EXPECT_EQ(qml.property(u"pageEditorBar"_s, "title").toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(qml.text(u"pageMainButton"_s), QString::fromUtf8(c.button));
        EXPECT_EQ(qml.item(u"pageAddTile"_s)->isVisible(), c.addTile) << c.tool;
        if (QString::fromLatin1(c.tool) == u"rotate"_s) {
            EXPECT_TRUE(
                qml.text(u"pageEditorHint"_s).startsWith(u"Pilih halaman lalu ketuk Putar"_s));
        }
        if (editor->mode() == PageEditorState::Split) {
            // The split kinds share the band's width, and 420 pixels hold three columns.
            EXPECT_GT(qml.item(u"pageSplitKinds"_s)->width(), c.width / 2) << c.tool;
            ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pageTile_2"_s) != nullptr; }));
            EXPECT_EQ(qml.item(u"pageTile_2"_s)->parentItem()->y(),
                      qml.item(u"pageTile_0"_s)->parentItem()->y());
        }
        editor->tap(0, false);
        if (editor->mode() != PageEditorState::Split) {
            EXPECT_EQ(qml.property(u"pageEditorBar"_s, "title").toString(), u"1 dipilih"_s);
        }
        qml.keepScreenshot(u"page-editor-"_s + QString::fromLatin1(c.tool) + u"-"_s +
                           QString::number(c.width));
        EXPECT_TRUE(qml.noWarnings()) << c.tool;
    }
}

TEST_F(PageEditorViewsTest, MovedTilesSlideAndTheViewerDrawsTurnedPagesSharpUpTo220Dpi)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s),
                         {QSize(1280, 900), {{u"source"_s, laporan()}, {u"slideMs"_s, 240}}}));
    auto *editor = qobject_cast<PageEditorState *>(qml.find(u"pageEditorState"_s));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pageTile_2"_s) != nullptr; }));
    const double cellW = qml.item(u"pageTile_0"_s)->width() + 8;

    // The last page dragged to the front: it slides in from two cells to the right, the two it
    // passed from one cell to the left.
    const QString last = editor->pages()[2].id;
    editor->dragStart(last);
    editor->dragOver(last, 0);
    editor->dragEnd();
    const auto slideOf = [&](int position) {
        return qml.item(u"pageTile_"_s + QString::number(position))->parentItem();
    };
    ASSERT_TRUE(qml.waitFor([&] { return slideOf(0)->property("pageId") == last; }));
    EXPECT_EQ(slideOf(0)->property("slideFrom").toPointF(), QPointF(2 * cellW, 0));
    EXPECT_EQ(slideOf(1)->property("slideFrom").toPointF(), QPointF(-cellW, 0));
    EXPECT_GT(drawnOffset(slideOf(0)).x(), 0) << "the slide runs";
    ASSERT_TRUE(qml.waitFor([&] { return drawnOffset(slideOf(0)).isNull(); }));

    // A portrait page turned once is shown on its side, drawn at the size it is shown.
    editor->rotate(1, 1);
    QQuickItem *zoom = qml.item(u"pageZoom_1"_s);
    ASSERT_TRUE(zoom);
    QMetaObject::invokeMethod(zoom, "clicked");
    const int index = editor->pages()[1].index;
    QQuickItem *view = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        view = qml.item(u"pageZoomView_"_s + QString::number(index));
        return view && view->property("pixels").toSize().width() > 0;
    }));
    EXPECT_EQ(qml.property(u"pageZoomTitle"_s, "text").toString(), u"Halaman 2 dari 3"_s);
    const QSizeF points = editor->pages()[1].shownSize();
    ASSERT_GT(points.width(), points.height());
    const QSize drawn = view->property("pixels").toSize();
    EXPECT_GT(drawn.width(), drawn.height());
    EXPECT_GT(drawn.width(), 640) << "not through the thumbnails";
    EXPECT_NEAR(drawn.width(), view->width(), 1);
    // Zoomed six times it is drawn finer, but never past 220 dots per inch.
    view->setProperty("zoom", 6);
    ASSERT_TRUE(qml.waitFor([&] { return view->property("pixels").toSize() != drawn; }));
    EXPECT_NEAR(view->property("pixels").toSize().width(), points.width() * 220 / 72, 1);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorViewsTest,
       ADroppedBlockIsShownByTheTilesAlreadyInViewSlidingOnFromWhereItsPagesAreDrawn)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s),
                         {QSize(1280, 900), {{u"source"_s, laporan()}, {u"slideMs"_s, 1000}}}));
    auto *editor = qobject_cast<PageEditorState *>(qml.find(u"pageEditorState"_s));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pageTile_2"_s) != nullptr; }));
    const double cellW = qml.item(u"pageTile_0"_s)->width() + 8;
    const auto cellAt = [&](int position) {
        return qml.item(u"pageTile_"_s + QString::number(position))->parentItem();
    };
    std::vector<QPointer<QQuickItem>> shown;
    for (int position = 0; position < 3; ++position)
        shown.emplace_back(cellAt(position));
    const QString first = editor->pages()[0].id;
    const QString second = editor->pages()[1].id;
    const QString third = editor->pages()[2].id;
    editor->tap(1, false);
    editor->tap(2, false);
    ASSERT_EQ(editor->selectedCount(), 2);
    editor->dragStart(second);
    editor->dropBlock(0);
    editor->dragEnd();
    // The same tiles, no new ones, each showing the page now at its place and sliding from
    // where that page stood.
    const QStringList order{second, third, first};
    const QPointF from[] = {{cellW, 0}, {cellW, 0}, {-2 * cellW, 0}};
    for (int position = 0; position < 3; ++position) {
        QQuickItem *cell = cellAt(position);
        EXPECT_EQ(cell, shown[static_cast<std::size_t>(position)].data()) << position;
        EXPECT_EQ(cell->property("pageId").toString(), order[position]) << position;
        EXPECT_EQ(cell->property("slideFrom").toPointF(), from[position]) << position;
        EXPECT_FALSE(drawnOffset(cell).isNull()) << position;
    }
    qml.keepScreenshot(u"page-editor-block-dropped"_s);
    EXPECT_EQ(editor->history().undoCount(), 1u);

    // A second drop while those tiles still slide: each page goes on from where its tile is
    // drawn now, not from its old cell.
    ASSERT_TRUE(qml.waitFor([&] {
        const double left = drawnOffset(cellAt(0)).x() / cellW;
        return left > 0 && left < 0.9;
    }));
    std::vector<QPointF> drawn;
    for (int position = 0; position < 3; ++position)
        drawn.push_back(drawnOffset(cellAt(position)));
    editor->clearSelection();
    editor->tap(1, false);
    editor->tap(2, false);
    ASSERT_EQ(editor->selectedCount(), 2);
    editor->dragStart(first);
    editor->dropBlock(0);
    editor->dragEnd();
    // third (drawn near cell 1) to 0, first (near 2) to 1, second (near 0) to 2.
    const QPointF carried[] = {QPointF(cellW, 0) + drawn[1], QPointF(cellW, 0) + drawn[2],
                               QPointF(-2 * cellW, 0) + drawn[0]};
    const QStringList back{third, first, second};
    for (int position = 0; position < 3; ++position) {
        QQuickItem *cell = cellAt(position);
        ASSERT_EQ(cell->property("pageId").toString(), back[position]) << position;
        const QPointF start = cell->property("slideFrom").toPointF();
        EXPECT_NEAR(start.x(), carried[position].x(), 0.01) << position;
        EXPECT_NEAR(start.y(), carried[position].y(), 0.01) << position;
    }
    EXPECT_EQ(editor->history().undoCount(), 2u);
    editor->undo();
    ASSERT_TRUE(qml.waitFor([&] { return cellAt(0)->property("pageId") == second; }));
    editor->undo();
    ASSERT_TRUE(qml.waitFor([&] { return cellAt(0)->property("pageId") == first; }));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorViewsTest, ALockedPdfWhosePasswordIsCancelledShowsTheLockView)
{
    QmlSmoke qml;
    const QString path = velto::test::demoDataDir() + u"/pdf/terkunci.pdf"_s;
    const QVariantMap source{{u"path"_s, path}, {u"name"_s, u"terkunci.pdf"_s}};
    QmlSmoke::Options options{QSize(420, 900), {{u"source"_s, source}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s), options));
    auto *editor = qobject_cast<PageEditorState *>(qml.find(u"pageEditorState"_s));
    ASSERT_TRUE(editor);
    // The prompt comes once the checker has looked at the file.
    QSignalSpy asked(editor, &PageEditorState::passwordRequested);
    ASSERT_TRUE(asked.count() > 0 || asked.wait(10000));
    // Escape in the prompt cancels it.
    const auto promptFocused = [&] {
        QQuickItem *field = qml.item(u"pdfPasswordField"_s);
        return field && field->hasActiveFocus();
    };
    ASSERT_TRUE(qml.waitFor(promptFocused));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return editor->loadError() == u"password"_s; }));
    EXPECT_TRUE(qml.item(u"pageEditorError"_s)->isVisible());
    EXPECT_EQ(qml.property(u"pageEditorError"_s, "actionLabel").toString(), u"Masukkan sandi"_s);
    // The file opens on the engine thread: the prompt comes again once it has been tried.
    const int before = asked.count();
    ASSERT_TRUE(qml.click(
        velto::test::QmlSmoke::findItem(qml.item(u"pageEditorError"_s), u"emptyAction"_s)));
    ASSERT_TRUE(asked.count() > before || asked.wait(10000));
    ASSERT_TRUE(qml.waitFor(promptFocused));
    for (const char c : std::string("rahasia"))
        QTest::keyClick(qml.window(), c);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return editor->pageCount() == 2; }));
    EXPECT_TRUE(qml.noWarnings());
}

// What a thumbnail shows in a window's picture: the white paper's bounds and the dark print's,
// above the tile's zoom button (its glyph, or its name where the test has no icon font).
struct ShownPage
{
    QRect paper;
    QRect ink;
    QImage pixels; // the paper's pixels
};

ShownPage shownPage(const QImage &window, QQuickItem *thumb, QQuickItem *zoom)
{
    const QRect box = thumb->mapRectToScene(thumb->boundingRect()).toAlignedRect() & window.rect();
    const QRect button = zoom->mapRectToScene(zoom->boundingRect()).toAlignedRect();
    ShownPage out;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            if (pixel == qRgb(255, 255, 255))
                out.paper |= QRect(x, y, 1, 1);
        }
    }
    for (int y = out.paper.top(); y <= out.paper.bottom(); ++y) {
        for (int x = out.paper.left(); x <= out.paper.right(); ++x) {
            if (qGray(window.pixel(x, y)) < 160 && y < button.top())
                out.ink |= QRect(x, y, 1, 1);
        }
    }
    out.paper.translate(-box.topLeft());
    out.ink.translate(-box.topLeft());
    out.pixels = window.copy(out.paper.translated(box.topLeft()));
    return out;
}

} // namespace

TEST_F(PageEditorViewsTest, ThumbnailsShowTheirPageTurnedAndTheRightPageAfterAMove)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s),
                         {QSize(1280, 900), {{u"source"_s, laporan()}, {u"slideMs"_s, 0}}}));
    auto *editor = qobject_cast<PageEditorState *>(qml.find(u"pageEditorState"_s));
    ASSERT_TRUE(editor);
    const auto thumb = [&](int position) {
        return qml.item(u"pageThumb_"_s + QString::number(position));
    };
    const auto shown = [&](const QImage &window, int position) {
        return shownPage(window, thumb(position),
                         qml.item(u"pageZoom_"_s + QString::number(position)));
    };
    ASSERT_TRUE(qml.waitFor([&] {
        for (int i = 0; i < 3; ++i) {
            if (!thumb(i) || !thumb(i)->property("ready").toBool())
                return false;
        }
        return true;
    }));
    const QImage before = qml.window()->grabWindow();
    const ShownPage first = shown(before, 0);
    const ShownPage last = shown(before, 2);
    // Upright portrait pages on white paper, centred across the thumbnail, printed at the top
    // left.
    ASSERT_FALSE(first.ink.isEmpty());
    EXPECT_GT(first.paper.height(), first.paper.width());
    EXPECT_NEAR(first.paper.center().x(), thumb(0)->width() / 2, 2);
    EXPECT_LT(first.ink.right(), first.paper.center().x());
    EXPECT_LT(first.ink.bottom(), first.paper.center().y());
    EXPECT_NE(first.pixels, last.pixels) << "the pages print different lines";

    // Turned once, clockwise: on its side, the print at the top right.
    editor->rotate(1, 0);
    ShownPage turned;
    ASSERT_TRUE(qml.waitFor([&] {
        turned = shown(qml.window()->grabWindow(), 0);
        return turned.paper.width() > turned.paper.height();
    }));
    ASSERT_FALSE(turned.ink.isEmpty());
    EXPECT_GT(turned.ink.left(), turned.paper.center().x());
    EXPECT_LT(turned.ink.bottom(), turned.paper.center().y());
    editor->rotate(-1, 0);

    // The last two pages dropped as a block at the front: the tiles stay where they are and
    // each shows the page now at its place (the last page's picture on the middle tile, the
    // first page's on the last tile), once the selection's marks are gone again. The first
    // tile is left out: the drop's notice lies over it.
    editor->tap(1, false);
    editor->tap(2, false);
    editor->dragStart(editor->pages()[1].id);
    editor->dropBlock(0);
    editor->dragEnd();
    editor->clearSelection();
    ASSERT_TRUE(qml.waitFor([&] {
        const QImage now = qml.window()->grabWindow();
        return shown(now, 1).pixels == last.pixels && shown(now, 2).pixels == first.pixels;
    }));
    EXPECT_TRUE(qml.noWarnings());
}
