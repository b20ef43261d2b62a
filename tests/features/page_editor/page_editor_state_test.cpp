/*
 * Drives the page editor's state without a screen and checks what the user would see of it: page
 * order, titles, toasts, output names, undo steps and the rows told to the tiles. The fixture
 * hands an already opened PDF straight to the editor, and the first test goes through the real
 * loading path instead. Pages are recognised by their number in the opened file or by their id,
 * since positions shift with every move. Steps within a test build on each other, so an expected
 * order or count often rests on the edits above it. Two further tests cover reading a result ZIP
 * and sharing one thumbnail render between equal pages.
 */
#include "features/page_editor/page_editor_state.h"
#include "features/page_editor/zip_results.h"
#include "features/pdf_tools/pdf_thumbs.h"

#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::page_editor;
using velto::core::Json;
using velto::editor::EditorSource;
using velto::editor::PdfDoc;
using velto::editor::PdfDocPtr;

namespace {

// A PDF of n pages, the k-th (from 0) 500 + k points wide, so pages tell themselves apart.
PdfDocPtr pagesDoc(int n)
{
    // Temporary names carry only the millisecond: tests running side by side need names of
    // their own.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".pdf"_s;
    // Each page is first a one-page PDF of its own, so every reference names page 0 of a different
    // document; composing them gives the one file under test. The third page, for example, is 502
    // by 800 points.
    std::vector<velto::editor::PageRef> refs;
    for (int k = 0; k < n; ++k)
        refs.emplace_back(velto::editor::blankPdfPage(QSizeF(500 + k, 800)), 0);
    return PdfDoc::open(velto::editor::writeTempPdf(velto::editor::composePdf(refs, false), name));
}

class PageEditorStateTest : public velto::test::EnvTest
{
protected:
    // Adopting an open document skips the checker and the loading, so the pages are there when
    // this returns and no event loop has to run. The name matters as well: output names are built
    // from "Laporan".
    void open(int n, int mode = PageEditorState::Organize)
    {
        const PdfDocPtr doc = pagesDoc(n);
        editor.setMode(mode);
        editor.adopt(EdSource{EditorSource{u"/tmp/Laporan.pdf"_s, u"Laporan.pdf"_s, std::nullopt},
                              doc, std::nullopt});
    }
    // The page list as the pages' numbers in the opened file ("b" for a blank page), with "'"
    // after a page whose id is not the first of its number.
    QString order() const
    {
        // After pages 2 and 4 are duplicated this reads "1 2 2' 3 4 4' 5". The mark goes by place,
        // not by age: whichever of two equal pages stands second gets it, so after the originals
        // are removed the copies read as plain numbers.
        QStringList out;
        QSet<int> seen;
        for (const EdPage &page : editor.pages()) {
            if (page.blank) {
                out << u"b"_s;
                continue;
            }
            out << QString::number(page.srcPage) + (seen.contains(page.srcPage) ? u"'"_s : u""_s);
            seen.insert(page.srcPage);
        }
        return out.join(u' ');
    }
    // A blank page inserted, made on the engine thread.
    void blank()
    {
        // The call returns before the page exists. Reading the order straight away would see the
        // old list, so the helper waits until the editor is no longer busy.
        editor.insertBlank();
        ASSERT_EVENTUALLY_TRUE(!editor.busy());
    }
    // Positions count from 0. A plain tap toggles a page, so without the clearing first a page
    // that was already selected would drop out.
    void select(std::initializer_list<int> positions)
    {
        editor.clearSelection();
        for (const int p : positions)
            editor.tap(p, false);
    }

    PageEditorState editor;
};

// The page editor loads only a file the checker passed: a hostile one ends as a broken file.
TEST_F(PageEditorStateTest, StartRefusesAHostileFileAndOpensASoundOne)
{
    QTemporaryDir dir;
    const QString hostile =
        velto::test::writeHostilePdf(dir.path(), velto::test::HostilePdf::SelfKids);
    // Made before the start so that it covers the whole check: the file is to be refused without
    // holding up the event loop for longer than the bound.
    velto::test::LoopProbe probe;
    editor.start(EditorSource{hostile, u"x.pdf"_s, std::nullopt}.toVariant(),
                 PageEditorState::Organize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.loading(); }, 15000));
    EXPECT_EQ(editor.loadError(), u"broken"_s);
    EXPECT_EQ(editor.pageCount(), 0);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));

    const QString sound =
        velto::test::writePdf(dir.filePath(u"ok.pdf"_s), velto::test::plainPdf(4));
    // A second editor, so the error left by the refused file cannot colour the result for the
    // sound one.
    PageEditorState opened;
    opened.start(EditorSource{sound, u"ok.pdf"_s, std::nullopt}.toVariant(),
                 PageEditorState::Organize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.loading(); }, 15000));
    EXPECT_EQ(opened.loadError(), QString());
    EXPECT_EQ(opened.pageCount(), 4);
}

TEST_F(PageEditorStateTest, EveryEditIsOneUndoStepAndRefusedEditsNone)
{
    open(5);
    QSignalSpy toasts(&editor, &PageEditorState::toast);
    // Removing all five pages is refused: a toast tells why, no undo step appears, and the
    // selection stays, which the title shows.
    editor.selectAll();
    editor.remove();
    EXPECT_EQ(toasts.takeFirst().at(0).toString(), u"Minimal satu halaman harus tersisa."_s);
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(editor.title(), u"5 dipilih"_s);

    select({1, 3});
    editor.duplicate();
    // Positions 1 and 3 hold pages 2 and 4. Each copy lands right behind its original, and the
    // selection stays with the originals, now at positions 1 and 4.
    EXPECT_EQ(order(), u"1 2 2' 3 4 4' 5"_s);
    EXPECT_EQ(editor.selectedCount(), 2);
    // Taken before the removal, because only the id can tell a copy from its original afterwards:
    // both print as 2.
    const QString copyId = editor.pages()[2].id;
    editor.remove();
    EXPECT_EQ(toasts.takeLast().at(0).toString(), u"2 halaman dihapus"_s);
    EXPECT_EQ(order(), u"1 2 3 4 5"_s);
    EXPECT_EQ(editor.pages()[1].id, copyId) << "the selected originals went, the copies stay";
    EXPECT_EQ(editor.selectedCount(), 0);
    editor.undo();
    EXPECT_EQ(order(), u"1 2 2' 3 4 4' 5"_s);
    EXPECT_EQ(editor.selectedCount(), 0) << "undo brings pages back, not their selection";
    editor.undo();
    EXPECT_EQ(order(), u"1 2 3 4 5"_s);
    EXPECT_FALSE(editor.canUndo());
    editor.redo();
    EXPECT_EQ(order(), u"1 2 2' 3 4 4' 5"_s);
    // Two undos and one redo leave the removal still waiting to be redone; this turn has to drop
    // it.
    editor.rotate(1, 0);
    EXPECT_FALSE(editor.canRedo()) << "a change after an undo forgets the redo steps";

    // The duplication and the turn above are already two steps, so 61 more make 63. The history
    // keeps 60 and lets the rest go.
    for (int i = 0; i < 61; ++i)
        editor.rotate(1, 0);
    EXPECT_EQ(editor.history().undoCount(), 60u);
}

TEST_F(PageEditorStateTest, TurnsWrapAndSwapTheShownSize)
{
    open(2);
    // The first argument is quarter turns, the second the position. One turn back from 0 wraps to
    // 3, and an odd number of turns swaps width and height, so 500 by 800 shows as 800 by 500.
    editor.rotate(-1, 0);
    EXPECT_EQ(editor.pages()[0].turns, 3);
    EXPECT_EQ(editor.pages()[0].shownSize(), QSizeF(800, 500));
    // Four quarter turns end at 0 again, so the summary counts one turned page, not two, though
    // both were touched.
    for (int i = 0; i < 4; ++i)
        editor.rotate(1, 1);
    EXPECT_EQ(editor.pages()[1].turns, 0);
    EXPECT_EQ(editor.summary(), u"2 halaman · 1 diputar"_s);
}

TEST_F(PageEditorStateTest, MoveToPlacesTheSelectionBeforeAPageNumber)
{
    // The selection is pages 2 and 3. The number refers to the list before they are taken out: for
    // "5" they go before page 5, leaving 1 4 2 3 5. "6", one past the last page, means the end,
    // "0" acts like "1", and text that is no number moves nothing.
    const std::pair<const char *, const char *> cases[] = {
        {"5", "1 4 2 3 5"}, {"6", "1 4 5 2 3"}, {"1", "2 3 1 4 5"},
        {"0", "2 3 1 4 5"}, {"x", "1 2 3 4 5"},
    };
    for (const auto &[number, expected] : cases) {
        PageEditorState fresh;
        fresh.adopt(EdSource{EditorSource{u"/tmp/a.pdf"_s, u"a.pdf"_s, std::nullopt}, pagesDoc(5),
                             std::nullopt});
        fresh.tap(1, false);
        fresh.tap(2, false);
        fresh.moveTo(QString::fromLatin1(number));
        QStringList got;
        for (const EdPage &page : fresh.pages())
            got << QString::number(page.srcPage);
        EXPECT_EQ(got.join(u' '), QString::fromLatin1(expected)) << number;
        // The moved pages stay selected, and so do they when the number was refused.
        EXPECT_EQ(fresh.selectedCount(), 2);
    }
}

TEST_F(PageEditorStateTest, BlankPagesGoAfterTheSelectionSizedLikeThePageBefore)
{
    open(6);
    select({1, 3});
    blank();
    // The blank goes behind the last selected page, position 3, and not behind each selected one.
    // The page before it is the fourth, hence its width of 503.
    EXPECT_EQ(order(), u"1 2 3 4 b 5 6"_s);
    EXPECT_EQ(editor.pages()[4].shownSize(), QSizeF(503, 800));
    editor.clearSelection();
    // The first blank has pushed page 6 to position 6. Turned, it shows as 800 by 505, and with
    // nothing selected the next blank goes to the end and takes that shown size.
    editor.rotate(1, 6);
    blank();
    EXPECT_EQ(order(), u"1 2 3 4 b 5 6 b"_s);
    EXPECT_EQ(editor.pages()[7].shownSize(), QSizeF(800, 505));
    // The second blank copies the size of a turned page but is not turned itself, so one page
    // counts as turned.
    EXPECT_EQ(editor.summary(), u"8 halaman · bertambah 2 dari 6 · 1 diputar"_s);
}

TEST_F(PageEditorStateTest, UndoBringsCutsBackButNotTheSelection)
{
    open(4, PageEditorState::Split);
    // While splitting, a tap sets a cut before the tapped page. Nothing can be cut off before the
    // first page, so that tap returns true for the caller to open the zoom instead. The tap at
    // position 2 gives the parts 1-2 and 3-4.
    EXPECT_TRUE(editor.tap(0, false)) << "the first page opens the zoom";
    EXPECT_FALSE(editor.tap(2, false));
    EXPECT_EQ(editor.cutCount(), 1);
    EXPECT_EQ(editor.mainLabel(), u"Pisahkan (2 berkas)"_s);
    EXPECT_EQ(editor.chips().size(), 2);
    EXPECT_EQ(editor.chips()[1].toMap().value(u"label"_s), u"B2 · hal 3\u20134"_s);
    editor.clearCuts();
    EXPECT_EQ(editor.mainLabel(), u"Pisahkan"_s);
    EXPECT_TRUE(editor.chips().isEmpty());
    // Selecting is not an undo step: the undo below therefore takes back the clearing of the cuts
    // and leaves all four pages selected.
    editor.selectAll();
    editor.undo();
    EXPECT_EQ(editor.cutCount(), 1);
    EXPECT_EQ(editor.selectedCount(), 4);
    EXPECT_FALSE(editor.selecting()) << "the selection does not show while splitting";
    // Switching modes and back empties the selection but keeps the cuts.
    editor.setMode(PageEditorState::Organize);
    editor.setMode(PageEditorState::Split);
    EXPECT_EQ(editor.selectedCount(), 0);
    EXPECT_EQ(editor.cutCount(), 1);
}

TEST_F(PageEditorStateTest, ShiftTapsOnlyAddAndRangePicksReplace)
{
    open(6);
    editor.tap(4, true);
    EXPECT_EQ(editor.selectedPositions(), (std::vector<int>{4})) << "no anchor: a plain tap";
    // Page 4 was selected by the tap before, so this one takes it out again; otherwise it would
    // show up in the next expectation.
    editor.tap(4, false);
    editor.tap(1, false);
    editor.tap(3, true);
    EXPECT_EQ(editor.selectedPositions(), (std::vector<int>{1, 2, 3}));
    editor.tap(5, false);
    // This tap deselects position 2 yet still makes it the anchor. The Shift tap on 0 then adds 0
    // to 2 to the remaining 1, 3 and 5.
    editor.tap(2, false);
    editor.tap(0, true);
    EXPECT_EQ(editor.selectedPositions(), (std::vector<int>{0, 1, 2, 3, 5}))
        << "a Shift range only adds";
    QSignalSpy toasts(&editor, &PageEditorState::toast);
    // An open range runs to the last page. A range naming a page that does not exist is refused
    // whole, and the selection before it stays.
    editor.pickRange(u"1-"_s);
    EXPECT_EQ(editor.selectedCount(), 6);
    editor.pickRange(u"9"_s);
    EXPECT_EQ(toasts.takeFirst().at(0).toString(), u"Halaman 9 tidak ada (dokumen 6 halaman)."_s);
    EXPECT_EQ(editor.selectedCount(), 6);
    PageEditorState one;
    one.adopt(EdSource{EditorSource{u"/tmp/a.pdf"_s, u"a.pdf"_s, std::nullopt}, pagesDoc(1),
                       std::nullopt});
    QSignalSpy oneToasts(&one, &PageEditorState::toast);
    // The word picks even pages, and a document of one page has none: the range is understood but
    // matches nothing, which has its own message.
    one.pickRange(u"genap"_s);
    EXPECT_EQ(oneToasts.takeFirst().at(0).toString(), u"Tidak ada halaman yang cocok."_s);
}

TEST_F(PageEditorStateTest, ADragIsOneUndoStepOrNoneWhenTheOrderStays)
{
    open(5);
    // A drag is followed by the page's id because its position changes with every dragOver.
    const QString id = editor.pages()[4].id;
    editor.dragStart(id);
    editor.dragOver(id, 2);
    editor.dragOver(id, 0);
    editor.dragEnd();
    // A second end of the same drag must do nothing; the undo count below would show an extra
    // step.
    editor.dragEnd();
    EXPECT_EQ(order(), u"5 1 2 3 4"_s);
    EXPECT_EQ(editor.history().undoCount(), 1u);
    editor.undo();
    EXPECT_EQ(order(), u"1 2 3 4 5"_s);

    // The page leaves position 4 and comes back to it. Steps are judged by the order at the end,
    // not by the moves in between, so none is kept.
    editor.dragStart(id);
    editor.dragOver(id, 1);
    editor.dragOver(id, 4);
    editor.dragEnd();
    EXPECT_FALSE(editor.canUndo());

    select({0, 1});
    const QString block = editor.pages()[0].id;
    // Dragging a page of a selection of two takes the whole selection along; a page outside it
    // would move alone.
    EXPECT_TRUE(editor.isBlockDrag(block));
    EXPECT_FALSE(editor.isBlockDrag(editor.pages()[3].id));
    editor.dragStart(block);
    editor.dragOver(block, 3);
    EXPECT_EQ(order(), u"1 2 3 4 5"_s) << "a block moves only on its drop";
    QSignalSpy told(&editor, &PageEditorState::changed);
    // The target counts in the list with the block still in it, so 5 means behind the last page.
    editor.dropBlock(5);
    // The drop ends the drag by itself: the bars hear of it once, and the step is kept.
    EXPECT_EQ(told.count(), 1);
    EXPECT_TRUE(editor.dragId().isEmpty());
    EXPECT_FALSE(editor.blockDrag());
    EXPECT_EQ(order(), u"3 4 5 1 2"_s);
    EXPECT_EQ(editor.history().undoCount(), 1u);
    auto *tiles = qobject_cast<PageTilesModel *>(editor.tiles());
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->data(tiles->index(0), PageTilesModel::PageIdRole).toString(),
              editor.pages()[0].id);
    editor.dragEnd();
    EXPECT_EQ(told.count(), 1) << "the grid's own end of the drag changes nothing more";
    EXPECT_EQ(editor.history().undoCount(), 1u);
    // A block dropped where it stands is no step.
    const QString again = editor.pages()[3].id;
    // The block now stands at positions 3 and 4, so a drop at 3 leaves the order as it is.
    editor.dragStart(again);
    editor.dropBlock(3);
    editor.dragEnd();
    EXPECT_EQ(order(), u"3 4 5 1 2"_s);
    EXPECT_EQ(editor.history().undoCount(), 1u);
    editor.undo();
    EXPECT_EQ(order(), u"1 2 3 4 5"_s);
}

TEST_F(PageEditorStateTest, TheTilesAreToldOfTheRowsThatChangedAndOnlyThose)
{
    open(6);
    auto *tiles = qobject_cast<PageTilesModel *>(editor.tiles());
    ASSERT_TRUE(tiles);
    QSignalSpy told(tiles, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(tiles, &QAbstractItemModel::rowsMoved);
    // The roles told with the last rows read, as names.
    QStringList roles;
    // Reads the told rows as "first-last" and empties the spy, so each call covers just what
    // happened since the one before. The role names are collected on the way for the checks that
    // follow.
    const auto rows = [&] {
        QStringList out;
        roles.clear();
        const QHash<int, QByteArray> names = tiles->roleNames();
        for (const QList<QVariant> &signal : told) {
            out << QString::number(signal[0].toModelIndex().row()) + u"-"_s +
                       QString::number(signal[1].toModelIndex().row());
            for (const int role : signal[2].value<QList<int>>())
                roles << QString::fromLatin1(names.value(role));
        }
        told.clear();
        return out.join(u' ');
    };
    const auto shows = [&](int row, int role) {
        return tiles->data(tiles->index(row), role).toString();
    };
    // A delegate told of a role sets its property again: only the roles that changed are told.
    editor.tap(3, false);
    EXPECT_EQ(rows(), u"3-3"_s) << "a selection changes one tile";
    EXPECT_EQ(roles, QStringList{u"selected"_s});
    EXPECT_EQ(tiles->data(tiles->index(3), PageTilesModel::SelectedRole).toBool(), true);
    editor.rotate(1, 1);
    EXPECT_EQ(rows(), u"1-1"_s) << "a turn changes one tile";
    EXPECT_EQ(roles, (QStringList{u"turns"_s, u"description"_s}));
    EXPECT_EQ(shows(1, PageTilesModel::DescriptionRole), u"Halaman 2, diputar"_s);

    // The last page dragged to the third place: the three pages from there on change places.
    const QString id = editor.pages()[5].id;
    editor.dragStart(id);
    // Drops whatever the start of the drag told, so the next reading covers the move alone.
    told.clear();
    editor.dragOver(id, 2);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(rows(), u"2-5"_s);
    EXPECT_EQ(roles, (QStringList{u"position"_s, u"origin"_s, u"description"_s}))
        << "moved rows keep their page, document and selection";
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(shows(row, PageTilesModel::PageIdRole), editor.pages()[row].id) << row;
    EXPECT_EQ(shows(2, PageTilesModel::OriginRole), u"asal 6"_s);
    // Page 3 was pushed from the third place to the fourth; a page away from its own number names
    // its origin.
    EXPECT_EQ(shows(3, PageTilesModel::DescriptionRole), u"Halaman 4, asal 3"_s);
    editor.dragEnd();
    EXPECT_EQ(rows(), u""_s) << "the end of a drag that moved nothing more changes no tile";

    // A block dropped keeps the rows in place: they show other pages of the same document.
    select({4, 5});
    told.clear();
    const QString block = editor.pages()[4].id;
    editor.dragStart(block);
    editor.dropBlock(0);
    EXPECT_EQ(rows(), u"0-5"_s);
    // The one move counted is still that of the single page dragged earlier.
    EXPECT_EQ(moved.count(), 1) << "no row moved";
    EXPECT_EQ(roles, (QStringList{u"pageId"_s, u"pageIndex"_s, u"turns"_s, u"origin"_s,
                                  u"selected"_s, u"description"_s}));
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(shows(row, PageTilesModel::PageIdRole), editor.pages()[row].id) << row;
        EXPECT_EQ(tiles->data(tiles->index(row), PageTilesModel::SelectedRole).toBool(), row < 2)
            << row;
    }
}

TEST_F(PageEditorStateTest, AutoScrollAndGridFollowTheirFormulas)
{
    // The three moving values lie on one line: a quarter of the distance past a point 72 pixels
    // inside the edge. At 564 of 600 that is 36 / 4 = 9, at the top edge 72 / 4 = 18 upwards, and
    // 72 above it 144 / 4 = 36. In the middle nothing scrolls.
    EXPECT_DOUBLE_EQ(PageEditorState::scrollSpeedFor(600 - 36, 600), 9);
    EXPECT_DOUBLE_EQ(PageEditorState::scrollSpeedFor(0, 600), -18);
    EXPECT_DOUBLE_EQ(PageEditorState::scrollSpeedFor(-72, 600), -36);
    EXPECT_DOUBLE_EQ(PageEditorState::scrollSpeedFor(300, 600), 0);
    const QVariantMap grid = PageEditorState::gridFor(1000);
    EXPECT_EQ(grid.value(u"columns"_s).toInt(), 6);
    // Six tiles of 156 take 936 of the 1000 pixels; the other 64 are left for the space around
    // them.
    EXPECT_DOUBLE_EQ(grid.value(u"tileWidth"_s).toDouble(), 156);
    EXPECT_EQ(PageEditorState::gridFor(200).value(u"columns"_s).toInt(), 2);
    EXPECT_EQ(PageEditorState::gridFor(4000).value(u"columns"_s).toInt(), 8);
}

TEST_F(PageEditorStateTest, OutputNamesPerMode)
{
    open(7, PageEditorState::Extract);
    // Pages 7, 2, 3, 4 of the file, in that order.
    const QString seventh = editor.pages()[6].id;
    editor.dragStart(seventh);
    editor.dragOver(seventh, 1);
    editor.dragEnd();
    ASSERT_EQ(order(), u"1 7 2 3 4 5 6"_s);
    for (const int p : {1, 2, 3, 4})
        editor.tap(p, false);
    // Numbers follow the order of the pages in the output, and just neighbouring runs are joined:
    // 7, then 2 to 4.
    EXPECT_EQ(editor.names(editor.groups()), QStringList{u"Laporan (hal 7, 2-4)"_s});
    blank();
    // The blank stands at position 5, right behind the selection, but is not selected by itself.
    // Having no number in the file, it makes the name fall back to positions 1 to 5, written as
    // 2-6.
    editor.tap(5, false);
    EXPECT_EQ(editor.names(editor.groups()), QStringList{u"Laporan (hal 2-6)"_s})
        << "with a blank page the positions name the file";

    PageEditorState split;
    split.setMode(PageEditorState::Split);
    split.adopt(EdSource{EditorSource{u"/tmp/Laporan.pdf"_s, u"Laporan.pdf"_s, std::nullopt},
                         pagesDoc(5), std::nullopt});
    split.setSplitMode(static_cast<int>(SplitMode::Every));
    // The argument is a change, not the size: one more than the starting value gives parts of two
    // pages, and the fifth page is left as a part of its own.
    split.changeEvery(1);
    EXPECT_EQ(split.names(split.groups()),
              (QStringList{u"Laporan (1 - hal 1-2)"_s, u"Laporan (2 - hal 3-4)"_s,
                           u"Laporan (3 - hal 5)"_s}));
    split.setSplitMode(static_cast<int>(SplitMode::Ranges));
    split.setRangeText(u"1-"_s);
    EXPECT_EQ(split.names(split.groups()), QStringList{u"Laporan (bagian 1)"_s});
    // One unreadable piece refuses the whole text: even the valid 1-2 gives no group, and the main
    // button is off.
    split.setRangeText(u"1-2,x"_s);
    EXPECT_TRUE(split.groups().empty());
    EXPECT_EQ(split.summary(), u"Rentang tidak dikenali: \"x\". Contoh: 1-3, 5, 8-"_s);
    EXPECT_TRUE(split.summaryBad());
    EXPECT_FALSE(split.mainEnabled());
}

TEST_F(PageEditorStateTest, TheServerBuildsOnlyWhatItCanAndIsToldTheExactPlan)
{
    open(3);
    const PagePlan plan = editor.groups();
    // Two bounds apply to the size in bytes. Exactly 40 MiB still goes, one byte more does not,
    // although 50 is given; with 10 given, 11 MiB is too much already. With false as the second
    // argument even an empty size stays away from the server.
    EXPECT_TRUE(editor.usesServer(plan, true, 50, 40LL * 1048576));
    EXPECT_FALSE(editor.usesServer(plan, true, 50, 40LL * 1048576 + 1));
    EXPECT_FALSE(editor.usesServer(plan, true, 10, 11LL * 1048576));
    EXPECT_FALSE(editor.usesServer(plan, false, 50, 0));
    editor.rotate(1, 1);
    blank();
    std::vector<EditorSource> files;
    // Fills the list of files to send along; the "file" numbers in the plan are indexes into it.
    // All three pages come from one document, so it is listed once.
    const Json options =
        editor.organizeOptions(editor.groups(), {u"Laporan (disusun)"_s}, u"rahasia"_s, files);
    // Pages count from 0 here and turns are in degrees, so one quarter turn reads 90. The blank
    // carries the size of the third page, 502 by 800. The text is compared as a whole, so the
    // order of the keys counts too.
    const std::string expected =
        R"j({"groups":[[{"file":0,"page":0,"rotate":0},{"file":0,"page":1,"rotate":90},)j"
        R"j({"file":0,"page":2,"rotate":0},{"blank":true,"width":502.0,"height":800.0}]],)j"
        R"j("names":["Laporan (disusun)"],"name":"Laporan","password":"rahasia"})j";
    EXPECT_EQ(options.dump(), expected);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, u"Laporan.pdf"_s);
}

TEST(PageEditorZip, EntriesComeInOrderAndPastTheCapsTheZipIsRefused)
{
    // A folder, a result and an entry whose name climbs out of any folder.
    QByteArray zip(64 * 1024, '\0');
    // Receives the number of bytes written, since the buffer itself has a fixed size.
    size_t used = 0;
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_open_memory(writer, zip.data(), static_cast<size_t>(zip.size()), &used);
    auto add = [&](const char *name, const QByteArray &data, bool folder) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, name);
        archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, data.size());
        archive_write_header(writer, entry);
        if (!data.isEmpty())
            archive_write_data(writer, data.constData(), static_cast<size_t>(data.size()));
        archive_entry_free(entry);
    };
    add("bagian/", {}, true);
    add("Laporan (1 - hal 1).pdf", "%PDF-1", false);
    add("../../.config/autostart/x.desktop", "[Desktop Entry]", false);
    // Closing writes the ZIP's directory at the end, so the length is final only after it.
    archive_write_close(writer);
    archive_write_free(writer);
    zip.resize(static_cast<qsizetype>(used));

    const std::vector<ZipEntry> entries = readZip(zip);
    // The folder gives no entry; the two files keep their order.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, u"Laporan (1 - hal 1).pdf"_s);
    EXPECT_EQ(entries[0].bytes, "%PDF-1");
    // Every slash becomes an underscore, which leaves a single file name that can no longer lead
    // to another folder.
    EXPECT_EQ(velto::editor::safeFileName(entries[1].name), u".._.._.config_autostart_x.desktop"_s);
    EXPECT_FALSE(pageOutputOpens(entries[1].name));
    // The ending is compared without regard to case.
    EXPECT_TRUE(pageOutputOpens(u"Hasil.ZIP"_s));
    EXPECT_TRUE(pageOutputOpens(entries[0].name));

    // Two files exceed a cap of one entry; below, their 6 + 15 = 21 bytes exceed a cap of 10.
    // Bytes that are no ZIP raise the same error, so a caller has one type to catch.
    EXPECT_THROW((void)readZip(zip, 1), ZipResultError);
    EXPECT_THROW((void)readZip(zip, 10, 10), ZipResultError);
    EXPECT_THROW((void)readZip("PK not a zip"), ZipResultError);
}

TEST_F(PageEditorStateTest, ADuplicatedPageStillGetsItsThumbnailWhenTheOriginalsTileIsGone)
{
    open(2);
    select({0});
    editor.duplicate();
    const EdPage &first = editor.pages()[0];
    const EdPage &copy = editor.pages()[1];
    // The copy shares document and page index with its original, so both tiles ask the cache for
    // the same picture.
    ASSERT_EQ(first.doc, copy.doc);
    auto &cache = velto::pdf_tools::PdfThumbCache::instance();
    int renders = 0;
    cache.setRenderer([&](PdfDocPtr, int, QSize pixels) -> QCoro::Task<QImage> {
        ++renders;
        co_return QImage(pixels, QImage::Format_RGB32);
    });
    bool firstWanted = true;
    auto a = cache.get(first.doc, first.index, 128, [&] { return firstWanted; });
    auto b = cache.get(copy.doc, copy.index, 128, [] { return true; });
    // The first tile goes away while both requests are open. The shared render must still run for
    // the second, which stays interested, and must run once.
    firstWanted = false;
    const std::optional<QImage> got = velto::test::await(std::move(b));
    (void)velto::test::await(std::move(a));
    EXPECT_TRUE(got.has_value());
    EXPECT_EQ(renders, 1);
    // The cache outlives the test, and its renderer refers to the local counter, so both the
    // pictures and the renderer have to go before this returns.
    cache.evictDoc(first.doc);
    cache.setRenderer({});
}

} // namespace
