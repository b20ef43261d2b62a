/*
 * Drives the page editor screen through one organize run against a fake server that holds its
 * answer back. The fixture signs in, installs an API object and a thumbnail renderer in
 * process-wide slots, and stores the responder of the organize request instead of answering it.
 * The test can therefore press keys and click for as long as the editor is busy, then end the
 * request itself with an error and follow the export that comes after.
 */
#include "features/page_editor/page_editor_state.h"
#include "features/pdf_tools/pdf_thumbs.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;
using velto::test::RecordedRequest;
using velto::test::Responder;
using namespace velto::page_editor;

// The page editor while the server builds its PDF: the overlay over the pages, the keys that
// would change them held back, and the fall back to the device when the server fails.
namespace {

class PageEditorBusyTest : public velto::test::ApiTest
{
protected:
    PageEditorBusyTest()
    {
        allowSlowAnswers();
        signIn();
        api = std::make_unique<velto::pdf_tools::PdfToolsApi>(*client);
        velto::pdf_tools::PdfToolsApi::setInstance(api.get());
        velto::pdf_tools::PdfThumbCache::instance().setRenderer(
            [](velto::editor::PdfDocPtr doc, int page, QSize pixels) -> QCoro::Task<QImage> {
                co_return doc->render(page, pixels);
            });
        backend.onJson("GET", u"/pdf/capabilities"_s, 200, {{"ops", {{"organize", true}}}});
        // Keeping the responder without using it leaves the request open; a filled held also tells
        // the test that the request has arrived.
        backend.on("POST", u"/pdf/run/organize"_s,
                   [this](const RecordedRequest &, Responder r) { held = r; });
    }
    // The body runs before the members are destroyed, so the shared instance pointer is cleared
    // while api still exists and never dangles.
    ~PageEditorBusyTest() override
    {
        velto::pdf_tools::PdfThumbCache::instance().setRenderer({});
        velto::pdf_tools::PdfToolsApi::setInstance(nullptr);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(qml.window(), k, modifiers);
        QCoreApplication::processEvents();
    }

    // Members are destroyed from the last to the first: the screen in qml goes before the folder
    // its PDF lies in and before the API object.
    std::unique_ptr<velto::pdf_tools::PdfToolsApi> api;
    std::optional<Responder> held;
    QTemporaryDir dir;
    QmlSmoke qml;
};

TEST_F(PageEditorBusyTest, WhileTheServerBuildsOnlyTheSelectionKeysWorkAndAFailureBuildsOnTheDevice)
{
    const QString path =
        velto::test::writePdf(dir.filePath(u"Laporan.pdf"_s), velto::test::plainPdf(4));
    const QVariantMap source{{u"path"_s, path}, {u"name"_s, u"Laporan.pdf"_s}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml"_s),
                         {QSize(1280, 900), {{u"source"_s, source}, {u"slideMs"_s, 0}}}));
    auto *editor = qobject_cast<PageEditorState *>(qml.find(u"pageEditorState"_s));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(qml.waitFor([&] { return editor->pageCount() == 4; }));
    // Connected before the button is pressed, so no emission can be missed.
    QSignalSpy exported(editor, &PageEditorState::exportRequested);
    // One edit gives the later checks their baseline: page 0 selected with turns at 1, and one
    // undo step.
    editor->tap(0, false);
    editor->rotate(1);
    ASSERT_EQ(editor->history().undoCount(), 1u);

    ASSERT_TRUE(qml.click(qml.item(u"pageMainButton"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return held.has_value(); }));
    EXPECT_TRUE(editor->busy());
    EXPECT_TRUE(qml.item(u"pageEditorBusy"_s)->isVisible());
    EXPECT_EQ(qml.text(u"pageEditorStatus"_s), u"Menyusun di server…"_s);
    EXPECT_FALSE(qml.item(u"pageUndo"_s)->isEnabled());
    EXPECT_FALSE(qml.item(u"pageMainButton"_s)->isEnabled());
    qml.keepScreenshot(u"page-editor-busy"_s);
    // The keys that change pages wait; the selection still follows its keys.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    // Page 0 is still selected, so both keys have a target: let through, R would bring turns to 2
    // and Delete would leave 3 pages.
    key(Qt::Key_R);
    key(Qt::Key_Delete);
    EXPECT_EQ(editor->pageCount(), 4);
    EXPECT_EQ(editor->pages()[0].turns, 1);
    EXPECT_EQ(editor->history().undoCount(), 1u);
    key(Qt::Key_Escape);
    EXPECT_EQ(editor->selectedCount(), 0);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedCount(), 4);
    // The overlay takes the clicks meant for the pages below it.
    QQuickItem *tile = qml.item(u"pageTile_1"_s);
    QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                      tile->mapToScene({tile->width() / 2, tile->height() / 3}).toPoint());
    EXPECT_EQ(editor->selectedCount(), 4);

    // Refused by the server, the PDF is made on the device and offered; nothing is left unsaved.
    held->json(500, {{"error", "server_error"}});
    ASSERT_TRUE(qml.waitFor([&] { return exported.count() == 1; }));
    // The second argument of the first emission is the file name, built from the source name:
    // "Laporan.pdf" gives "Laporan (disusun).pdf".
    EXPECT_EQ(exported[0][1].toString(), u"Laporan (disusun).pdf"_s);
    EXPECT_FALSE(editor->busy());
    EXPECT_FALSE(editor->canUndo());
    // The export sheet closed, the keys are the editor's again.
    QObject *sheet = qml.find(u"editorExportSheet"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    key(Qt::Key_Escape);
    auto *screen = qobject_cast<QQuickItem *>(qml.root());
    // Both conditions matter, since the next Escape goes to whichever item holds the focus.
    ASSERT_TRUE(qml.waitFor(
        [&] { return !sheet->property("visible").toBool() && screen->hasActiveFocus(); }));
    // Still 4, so the first Escape closed only the sheet and the second has a selection to clear.
    ASSERT_EQ(editor->selectedCount(), 4);
    key(Qt::Key_Escape);
    EXPECT_EQ(editor->selectedCount(), 0);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
