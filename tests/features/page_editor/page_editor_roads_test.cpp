#include "features/page_editor/page_editor_state.h"
#include "features/pdf_tools/pdf_thumbs.h"

#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;
using namespace velto::page_editor;

// The page editor taken as a person at a desk takes it: the mouse on the tiles and buttons, the
// keys of the screen, and the ways out.
namespace {

// The shown item below from whose text or tooltip is text (a button, a label).
QQuickItem *shownWithText(QQuickItem *from, const QString &text)
{
    if (!from || !from->isVisible())
        return nullptr;
    if (from->property("text").toString() == text || from->property("tooltip").toString() == text)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = shownWithText(child, text))
            return found;
    }
    return nullptr;
}

class PageEditorRoadsTest : public velto::test::EnvTest
{
protected:
    PageEditorRoadsTest()
    {
        velto::pdf_tools::PdfThumbCache::instance().setRenderer(
            [](velto::editor::PdfDocPtr doc, int page, QSize pixels) -> QCoro::Task<QImage> {
                co_return doc->render(page, pixels);
            });
    }
    ~PageEditorRoadsTest() override { velto::pdf_tools::PdfThumbCache::instance().setRenderer({}); }

    // Opens the editor on a file of its own; false when its tiles do not show.
    bool open(const QString &path, const QString &tool = u"organize"_s)
    {
        const QVariantMap source{{u"path"_s, path}, {u"name"_s, u"berkas.pdf"_s}};
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s),
                      {QSize(1280, 900),
                       {{u"source"_s, source}, {u"toolId"_s, tool}, {u"slideMs"_s, 0}}}))
            return false;
        editor = qobject_cast<PageEditorState *>(qml.find(u"pageEditorState"_s));
        return editor && qml.waitFor([&] { return !editor->loading(); });
    }
    bool openPages(int count, const QString &tool = u"organize"_s)
    {
        const QString path =
            velto::test::writePdf(dir.filePath(u"berkas.pdf"_s), velto::test::plainPdf(count));
        return open(path, tool) && qml.waitFor([&] { return tile(count - 1) != nullptr; });
    }
    // The tile shown at the position (the grid keeps tiles aside for reuse, named as they were).
    QQuickItem *tile(int position) const
    {
        QQuickItem *grid = qml.item(u"pageGrid"_s);
        const auto cells = qvariant_cast<QQuickItem *>(grid->property("contentItem"))->childItems();
        for (QQuickItem *cell : cells) {
            QQuickItem *found =
                QmlSmoke::findItem(cell, u"pageTile_"_s + QString::number(position));
            if (found && cell->isVisible())
                return found;
        }
        return nullptr;
    }
    // A point of the tile's cell, where the tile rests once it has slid there, once a whole
    // frame has left it in place (a cell whose page moved is placed in the next frame's layout).
    QPoint middleOf(int position) const
    {
        const auto at = [&] {
            QQuickItem *cell = tile(position)->parentItem();
            return cell->mapToScene({cell->width() / 2, cell->height() / 3}).toPoint();
        };
        QPoint seen = at();
        for (int round = 0; round < 10; ++round) {
            QSignalSpy frame(qml.window(), &QQuickWindow::frameSwapped);
            qml.window()->update();
            if (!frame.wait(5000))
                break;
            const QPoint now = at();
            if (now == seen)
                break;
            seen = now;
        }
        return seen;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(qml.window(), k, modifiers);
        QCoreApplication::processEvents();
    }
    QQuickItem *screen() const { return qobject_cast<QQuickItem *>(qml.root()); }
    int turnsAt(int position) const { return editor->pages()[position].turns; }
    QString title() const { return qml.property(u"pageEditorBar"_s, "title").toString(); }
    // Whether the dialog of that name stands open.
    bool opened(const QString &name) const
    {
        QVariant dialogs;
        QMetaObject::invokeMethod(qml.root(), "dialogs", Q_RETURN_ARG(QVariant, dialogs));
        QObject *dialog = dialogs.value<QObject *>()->findChild<QObject *>(name);
        return dialog && dialog->property("opened").toBool();
    }
    QQuickItem *shown(const QString &text) const
    {
        return shownWithText(qml.window()->contentItem(), text);
    }

    void doubleClickOpensOnlyTheViewer(const QString &tool);

    QTemporaryDir dir;
    QmlSmoke qml;
    PageEditorState *editor = nullptr;
};

TEST_F(PageEditorRoadsTest, ClicksSelectAndTheKeysTurnDeleteUndoAndRedoAfterAnyButton)
{
    ASSERT_TRUE(openPages(6));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, middleOf(1));
    ASSERT_TRUE(qml.waitFor([&] { return editor->selectedCount() == 1; }));
    EXPECT_EQ(title(), u"1 dipilih"_s);
    // Shift+click adds the pages from the one clicked before.
    QTest::mouseClick(qml.window(), Qt::LeftButton, Qt::ShiftModifier, middleOf(3));
    ASSERT_TRUE(qml.waitFor([&] { return editor->selectedCount() == 3; }));
    EXPECT_EQ(title(), u"3 dipilih"_s);

    key(Qt::Key_R);
    EXPECT_EQ(turnsAt(1), 1);
    // A button pressed with the mouse leaves the keys working.
    ASSERT_TRUE(qml.click(qml.item(u"pageBar_right"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return turnsAt(1) == 2; }));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(turnsAt(1), 1);
    ASSERT_TRUE(qml.click(qml.item(u"pageUndo"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return turnsAt(1) == 0; }));
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(turnsAt(1), 1);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(turnsAt(1), 2);

    key(Qt::Key_Delete);
    EXPECT_EQ(editor->pageCount(), 3);
    EXPECT_TRUE(qml.waitFor([&] { return shown(u"3 halaman dihapus"_s) != nullptr; }));
    EXPECT_EQ(title(), u"Atur halaman"_s);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedCount(), 3);
    key(Qt::Key_Escape);
    EXPECT_EQ(editor->selectedCount(), 0);
    EXPECT_EQ(qml.property(u"pageEditorBar"_s, "backLabel").toString(), u"Kembali"_s);
    qml.keepScreenshot(u"page-editor-keys"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorRoadsTest, InSplitModeOnlyTheSelectionKeysWork)
{
    ASSERT_TRUE(openPages(4, u"split"_s));
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedCount(), 4);
    EXPECT_EQ(title(), u"Pisah PDF"_s);
    key(Qt::Key_R);
    key(Qt::Key_Delete);
    EXPECT_EQ(editor->pageCount(), 4);
    EXPECT_EQ(turnsAt(0), 0);
    EXPECT_FALSE(editor->canUndo());
    key(Qt::Key_Escape);
    EXPECT_EQ(editor->selectedCount(), 0);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorRoadsTest, AMouseDragMovesAPageLiveAndIsOneUndoStep)
{
    ASSERT_TRUE(openPages(5));
    const QString first = editor->pages()[0].id;
    const auto drag = [&](int from, int to, const std::function<bool()> &whileHeld) {
        const QPoint start = middleOf(from);
        const QPoint end = middleOf(to);
        QTest::mouseMove(qml.window(), start);
        QTest::mousePress(qml.window(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(qml.window(), start + (end - start) * step / 10, 16);
        const bool held = qml.waitFor(whileHeld);
        QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, end);
        return held && qml.waitFor([&] { return editor->dragId().isEmpty(); });
    };
    ASSERT_TRUE(
        drag(0, 3, [&] { return editor->pages()[3].id == first && !editor->dragId().isEmpty(); }));
    EXPECT_EQ(editor->history().undoCount(), 1u);
    // The hint speaks of clicking once the mouse is used.
    EXPECT_TRUE(qml.text(u"pageEditorHint"_s).startsWith(u"Klik untuk memilih"_s));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->pages()[0].id, first);

    // Two pages selected move as a block on the drop, before the page they are dropped on.
    const QString fourth = editor->pages()[3].id;
    const QString fifth = editor->pages()[4].id;
    editor->tap(3, false);
    editor->tap(4, false);
    ASSERT_TRUE(drag(4, 1, [&] { return tile(1)->property("dropBar").toBool(); }));
    const QStringList order{editor->pages()[1].id, editor->pages()[2].id};
    EXPECT_EQ(order, (QStringList{fourth, fifth}));
    EXPECT_EQ(editor->history().undoCount(), 1u);
    EXPECT_EQ(editor->selectedCount(), 2);
    EXPECT_TRUE(qml.noWarnings());
}

// A finger after the mouse: the hint and the drags go back to the touch ways.
TEST_F(PageEditorRoadsTest, ATouchAfterTheMouseBringsBackTheTapWording)
{
    ASSERT_TRUE(openPages(3));
    QTest::mouseMove(qml.window(), middleOf(0));
    ASSERT_TRUE(qml.waitFor([&] { return editor->pointerMode(); }));
    static QPointingDevice *touch = QTest::createTouchDevice();
    QTest::touchEvent(qml.window(), touch).press(0, middleOf(2));
    QTest::touchEvent(qml.window(), touch).release(0, middleOf(2));
    ASSERT_TRUE(qml.waitFor([&] { return !editor->pointerMode(); }));
    EXPECT_TRUE(qml.text(u"pageEditorHint"_s).startsWith(u"Ketuk untuk memilih"_s));
    // The finger's tap still reached its tile.
    EXPECT_EQ(editor->selectedCount(), 1);
    // And the mouse moved again speaks of clicking again.
    QTest::mouseMove(qml.window(), middleOf(1));
    ASSERT_TRUE(qml.waitFor([&] { return editor->pointerMode(); }));
    EXPECT_TRUE(qml.noWarnings());
}

// The way without a mouse: the selection from the range picker, moved by "Pindah ke…".
TEST_F(PageEditorRoadsTest, TheKeyboardMovesTheSelectionThroughPindahKe)
{
    ASSERT_TRUE(openPages(5));
    const QString second = editor->pages()[1].id;
    editor->pickRange(u"2-3"_s);
    ASSERT_EQ(editor->selectedCount(), 2);
    ASSERT_TRUE(qml.click(qml.item(u"pageBar_move"_s)));
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *field = qml.item(u"pageMoveField"_s);
        return field && field->hasActiveFocus();
    }));
    QTest::keyClick(qml.window(), Qt::Key_6);
    key(Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return editor->pages()[3].id == second; }));
    EXPECT_EQ(editor->selectedCount(), 2);
    // Back at the grid, the keys answer again.
    ASSERT_TRUE(qml.waitFor([&] { return !opened(u"pageMoveDialog"_s); }));
    ASSERT_TRUE(qml.waitFor([&] { return screen()->hasActiveFocus(); }));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->pages()[1].id, second);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorRoadsTest, LeavingWithChangesAsksAndStayingKeepsTheHistory)
{
    ASSERT_TRUE(openPages(3));
    QSignalSpy left(qml.root(), SIGNAL(backRequested()));
    editor->rotate(1, 0);
    ASSERT_TRUE(editor->canUndo());
    const auto pressBack = [&] {
        return qml.click(shownWithText(qml.item(u"pageEditorBar"_s), u"Kembali"_s)) &&
               qml.waitFor([&] { return opened(u"pageLeaveDialog"_s); });
    };
    ASSERT_TRUE(pressBack());
    EXPECT_TRUE(shown(u"Perubahan belum disimpan."_s));
    ASSERT_TRUE(qml.click(shown(u"Lanjut edit"_s)));
    // Closed, the question gives the keys back to the editor.
    ASSERT_TRUE(qml.waitFor([&] { return screen()->hasActiveFocus(); }));
    EXPECT_EQ(left.count(), 0);
    EXPECT_TRUE(editor->canUndo());
    // Escape closes the question as "Lanjut edit" does.
    ASSERT_TRUE(pressBack());
    key(Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return screen()->hasActiveFocus(); }));
    EXPECT_EQ(left.count(), 0);
    EXPECT_EQ(turnsAt(0), 1);
    ASSERT_TRUE(pressBack());
    qml.keepScreenshot(u"page-editor-leave"_s);
    ASSERT_TRUE(qml.click(shown(u"Buang"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return left.count() == 1; }));
    EXPECT_FALSE(editor->canUndo());
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorRoadsTest, ADamagedFileShowsTheBrokenViewWhoseKembaliLeavesAtOnce)
{
    const QString path =
        velto::test::writeHostilePdf(dir.path(), velto::test::HostilePdf::SelfKids);
    ASSERT_TRUE(open(path));
    QSignalSpy left(qml.root(), SIGNAL(backRequested()));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pageEditorError"_s)->isVisible(); }));
    EXPECT_EQ(qml.property(u"pageEditorError"_s, "message").toString(),
              u"Berkas mungkin rusak. Coba alat \"Perbaiki PDF\" lebih dulu."_s);
    EXPECT_FALSE(qml.item(u"pageMenuButton"_s)->isVisible());
    qml.keepScreenshot(u"page-editor-broken"_s);
    ASSERT_TRUE(qml.click(shownWithText(qml.item(u"pageEditorError"_s), u"Kembali"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return left.count() == 1; }));
    EXPECT_FALSE(opened(u"pageLeaveDialog"_s));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorRoadsTest, TheViewerTurnsByKeysAndButtonsAndTheWheelZooms)
{
    ASSERT_TRUE(openPages(3));
    QTest::mouseDClick(qml.window(), Qt::LeftButton, {}, middleOf(0));
    const auto viewerTitle = [&] { return qml.text(u"pageZoomTitle"_s); };
    ASSERT_TRUE(qml.waitFor([&] { return viewerTitle() == u"Halaman 1 dari 3"_s; }));
    QQuickItem *bar = qml.item(u"pageZoomTitle"_s)->parentItem();
    // On the first page there is no way back.
    EXPECT_FALSE(shownWithText(bar, u"Sebelumnya"_s)->isEnabled());
    key(Qt::Key_Left);
    EXPECT_EQ(viewerTitle(), u"Halaman 1 dari 3"_s);
    key(Qt::Key_Right);
    EXPECT_EQ(viewerTitle(), u"Halaman 2 dari 3"_s);
    ASSERT_TRUE(qml.click(shownWithText(bar, u"Berikutnya"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return viewerTitle() == u"Halaman 3 dari 3"_s; }));
    EXPECT_FALSE(shownWithText(bar, u"Berikutnya"_s)->isEnabled());
    // After the button the arrows still turn.
    key(Qt::Key_Left);
    EXPECT_EQ(viewerTitle(), u"Halaman 2 dari 3"_s);

    // The wheel zooms the page shown, up to six times.
    QQuickItem *view = qml.item(u"pageZoomView_1"_s);
    ASSERT_TRUE(view);
    ASSERT_TRUE(qml.waitFor([&] {
        const QPointF middle = view->mapToScene({view->width() / 2, view->height() / 2});
        return qml.window()->contentItem()->contains(middle);
    }));
    const QPoint middle = view->mapToScene({view->width() / 2, view->height() / 2}).toPoint();
    // And after a click on the page.
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, middle);
    key(Qt::Key_Right);
    EXPECT_EQ(viewerTitle(), u"Halaman 3 dari 3"_s);
    key(Qt::Key_Left);
    ASSERT_EQ(viewerTitle(), u"Halaman 2 dari 3"_s);
    const auto wheel = [&](int steps) {
        QWheelEvent event(middle, qml.window()->mapToGlobal(middle), {}, {0, 120 * steps},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qml.window(), &event);
    };
    wheel(1);
    ASSERT_TRUE(qml.waitFor([&] { return view->scale() > 1.1; }));
    for (int i = 0; i < 20; ++i)
        wheel(1);
    EXPECT_DOUBLE_EQ(view->scale(), 6);
    qml.keepScreenshot(u"page-editor-viewer-zoomed"_s);
    for (int i = 0; i < 30; ++i)
        wheel(-1);
    EXPECT_DOUBLE_EQ(view->scale(), 1);
    key(Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return screen()->hasActiveFocus(); }));
    // Closed, the viewer gives the keys back to the editor.
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedCount(), 3);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorRoadsTest, TheSplitBandIsPressedThroughItsKinds)
{
    ASSERT_TRUE(openPages(4, u"split"_s));
    QQuickItem *kinds = qml.item(u"pageSplitKinds"_s);
    const auto press = [&](const QString &text) {
        return qml.click(shownWithText(qml.window()->contentItem(), text));
    };
    // Every N pages: "Kurangi" stops at one page a file, "Tambah" at the page count.
    ASSERT_TRUE(qml.click(QmlSmoke::findItem(kinds, u"segment_1"_s)));
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.text(u"pageEveryLabel"_s) == u"1 halaman / berkas"_s; }));
    EXPECT_FALSE(shown(u"Kurangi"_s)->isEnabled());
    for (int every = 2; every <= 4; ++every) {
        ASSERT_TRUE(press(u"Tambah"_s));
        ASSERT_TRUE(qml.waitFor([&] { return editor->every() == every; }));
    }
    EXPECT_FALSE(shown(u"Tambah"_s)->isEnabled());
    EXPECT_EQ(qml.text(u"pageEditorHint"_s), u"Setiap 4 halaman menjadi satu berkas."_s);
    EXPECT_EQ(qml.text(u"pageMainButton"_s), u"Pisahkan"_s);
    ASSERT_TRUE(press(u"Kurangi"_s));
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.text(u"pageMainButton"_s) == u"Pisahkan (2 berkas)"_s; }));
    EXPECT_TRUE(shown(u"B2 · hal 4"_s));

    // Typed ranges: the plan follows every key; a text that does not parse disables the button.
    ASSERT_TRUE(qml.click(QmlSmoke::findItem(kinds, u"segment_2"_s)));
    QQuickItem *field = qml.item(u"pageRangeField"_s);
    ASSERT_TRUE(qml.click(field));
    ASSERT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));
    for (const char c : std::string("1, 2-3, x"))
        QTest::keyClick(qml.window(), c);
    ASSERT_TRUE(qml.waitFor([&] { return editor->summaryBad(); }));
    EXPECT_FALSE(qml.item(u"pageMainButton"_s)->isEnabled());
    qml.keepScreenshot(u"page-editor-split-range-error"_s);
    QTest::keyClick(qml.window(), Qt::Key_Backspace);
    QTest::keyClick(qml.window(), Qt::Key_Backspace);
    QTest::keyClick(qml.window(), Qt::Key_Backspace);
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.text(u"pageMainButton"_s) == u"Pisahkan (2 berkas)"_s; }));
    EXPECT_TRUE(shown(u"B2 · hal 2–3"_s));

    // Cut marks: one command marks every page, one clears them, each one undo step; a trip to
    // another mode keeps them.
    ASSERT_TRUE(qml.click(QmlSmoke::findItem(kinds, u"segment_0"_s)));
    ASSERT_TRUE(press(u"Potong tiap halaman"_s));
    ASSERT_TRUE(qml.waitFor([&] { return editor->cutCount() == 3; }));
    ASSERT_TRUE(press(u"Hapus semua potongan"_s));
    ASSERT_TRUE(qml.waitFor([&] { return editor->cutCount() == 0; }));
    EXPECT_FALSE(shown(u"Hapus semua potongan"_s));
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(editor->cutCount(), 3);
    editor->setMode(PageEditorState::Organize);
    editor->setMode(PageEditorState::Split);
    ASSERT_TRUE(qml.waitFor([&] { return tile(1) && tile(1)->property("cutMark").toBool(); }));
    EXPECT_EQ(qml.text(u"pageMainButton"_s), u"Pisahkan (4 berkas)"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Held near the grid's lower edge, a dragged page carries the grid along, and the page it was
// taken from stays alive as the source of the drag.
TEST_F(PageEditorRoadsTest, ADragHeldAtTheLowerEdgeScrollsTheGrid)
{
    ASSERT_TRUE(openPages(40));
    QQuickItem *grid = qml.item(u"pageGrid"_s);
    const QString first = editor->pages()[0].id;
    const QPoint start = middleOf(0);
    const QPoint edge = grid->mapToScene({grid->width() / 2, grid->height() - 36}).toPoint();
    const double top = grid->property("contentY").toDouble();
    QTest::mouseMove(qml.window(), start);
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(qml.window(), start + (edge - start) * step / 10, 16);
    ASSERT_TRUE(qml.waitFor([&] { return grid->property("contentY").toDouble() > top + 300; }));
    EXPECT_EQ(editor->dragId(), first);
    // Moving off the edge zone stops it.
    const QPoint middle = grid->mapToScene({grid->width() / 2, grid->height() / 2}).toPoint();
    QTest::mouseMove(qml.window(), middle, 16);
    ASSERT_TRUE(
        qml.waitFor([&] { return grid->parentItem()->property("scrollSpeed").toDouble() == 0; }));
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(qml.waitFor([&] { return editor->dragId().isEmpty(); }));
    EXPECT_NE(editor->pages()[0].id, first);
    EXPECT_EQ(editor->history().undoCount(), 1u);
    EXPECT_TRUE(qml.noWarnings());
}

// Without the mouse at all: Tab to the menu, "Pilih rentang…" by the arrows, the range typed,
// then Tab to "Pindah ke…" and the place typed.
TEST_F(PageEditorRoadsTest, TheKeyboardAloneSelectsARangeAndMovesIt)
{
    ASSERT_TRUE(openPages(5));
    const QString second = editor->pages()[1].id;
    const auto tabTo = [&](const QString &name) {
        QQuickItem *target = qml.item(name);
        for (int i = 0; i < 30 && !target->hasActiveFocus(); ++i)
            key(Qt::Key_Tab);
        return target->hasActiveFocus();
    };
    ASSERT_TRUE(tabTo(u"pageMenuButton"_s));
    key(Qt::Key_Space);
    // The menu opens on its first entry; the one below it picks a range.
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *first = qml.item(u"kitMenu_selectAll"_s);
        return first && first->hasActiveFocus();
    }));
    key(Qt::Key_Down);
    ASSERT_TRUE(qml.item(u"kitMenu_range"_s)->hasActiveFocus());
    key(Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *field = qml.item(u"pageRangePickField"_s);
        return field && field->hasActiveFocus();
    }));
    for (const char c : std::string("2-3"))
        QTest::keyClick(qml.window(), c);
    key(Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return editor->selectedCount() == 2; }));
    ASSERT_TRUE(qml.waitFor([&] { return screen()->hasActiveFocus(); }));
    ASSERT_TRUE(tabTo(u"pageBar_move"_s));
    key(Qt::Key_Space);
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *field = qml.item(u"pageMoveField"_s);
        return field && field->hasActiveFocus();
    }));
    key(Qt::Key_6);
    key(Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return editor->pages()[3].id == second; }));
    EXPECT_TRUE(qml.noWarnings());
}

// The add tile is reached by Tab too, and its sheet by the keys.
TEST_F(PageEditorRoadsTest, TheAddTileOpensItsSheetFromTheKeyboard)
{
    ASSERT_TRUE(openPages(3));
    QQuickItem *add = qml.item(u"pageAddTile"_s);
    for (int i = 0; i < 30 && !add->hasActiveFocus(); ++i)
        key(Qt::Key_Tab);
    ASSERT_TRUE(add->hasActiveFocus());
    qml.keepScreenshot(u"page-editor-add-focused"_s);
    key(Qt::Key_Space);
    ASSERT_TRUE(qml.waitFor([&] { return opened(u"pageAddSheet"_s); }));
    QQuickItem *blank = nullptr;
    for (int i = 0; i < 10; ++i) {
        blank = shown(u"Halaman kosong"_s);
        while (blank && !blank->inherits("QQuickAbstractButton"))
            blank = blank->parentItem();
        if (blank && blank->hasActiveFocus())
            break;
        key(Qt::Key_Tab);
    }
    ASSERT_TRUE(blank && blank->hasActiveFocus());
    key(Qt::Key_Space);
    ASSERT_TRUE(qml.waitFor([&] { return editor->pageCount() == 4; }));
    EXPECT_TRUE(editor->pages()[3].blank);
    EXPECT_TRUE(qml.noWarnings());
}

// A double click opens the viewer and leaves the page as it was: neither its selection nor, in
// split mode, its cut mark changes, and no undo step is made.
void PageEditorRoadsTest::doubleClickOpensOnlyTheViewer(const QString &tool)
{
    ASSERT_TRUE(openPages(3, tool));
    QTest::mouseDClick(qml.window(), Qt::LeftButton, {}, middleOf(1));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"pageZoomTitle"_s) == u"Halaman 2 dari 3"_s; }));
    EXPECT_EQ(editor->selectedCount(), 0);
    EXPECT_EQ(editor->cutCount(), 0);
    EXPECT_FALSE(editor->canUndo());
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PageEditorRoadsTest, ADoubleClickOnlyOpensTheViewer)
{
    doubleClickOpensOnlyTheViewer(u"organize"_s);
}

TEST_F(PageEditorRoadsTest, ADoubleClickInSplitModeMarksNoCutButAClickDoes)
{
    doubleClickOpensOnlyTheViewer(u"split"_s);
    key(Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return screen()->hasActiveFocus(); }));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, middleOf(2));
    ASSERT_TRUE(qml.waitFor([&] { return editor->cutCount() == 1; }));
    EXPECT_EQ(editor->history().undoCount(), 1u);
    EXPECT_TRUE(tile(2)->property("cutMark").toBool());
}

} // namespace
