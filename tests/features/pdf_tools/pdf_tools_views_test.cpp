/*
 * Loads the PDF tools' QML screens in a test window and checks what a user would see, mostly at a
 * wide and a narrow width. Each test finds the screen's state object and items by object name,
 * drives them through the state or a mouse click, and polls with waitFor, because answers and
 * animations arrive through the event loop. Screenshots are kept along the way, and each loaded
 * scene must end without QML warnings. The fixture answers the capabilities request, and some
 * tests also replace the Drive API or the colour theme, both process-wide, and restore them on
 * exit.
 */
#include "core/theme/velto_palette.h"
#include "features/drive/drive_api.h"
#include "features/pdf_tools/pdf_compare_screen_state.h"
#include "features/pdf_tools/pdf_redact_state.h"
#include "features/pdf_tools/pdf_tool_screen_state.h"
#include "features/pdf_tools/pdf_tools_api.h"
#include "features/pdf_tools/pdf_tools_hub_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/text_pdf.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;
using namespace velto::pdf_tools;

namespace {

class PdfToolsViewsTest : public velto::test::ApiTest
{
protected:
    // The screens create their own state objects, so the API is handed to them through the global
    // instance, which has to be set before any screen is loaded. The server offers only merge and
    // compress, which leaves tools such as OCR unavailable in the hub.
    PdfToolsViewsTest()
    {
        allowSlowAnswers();
        signIn();
        api = std::make_unique<PdfToolsApi>(*client);
        PdfToolsApi::setInstance(api.get());
        backend.onJson("GET", u"/pdf/capabilities"_s, 200,
                       {{"ops", {{"merge", true}, {"compress", true}}}});
    }
    // Clears the global pointer while the API still exists, since the member is destroyed only
    // after this body has run.
    ~PdfToolsViewsTest() override { PdfToolsApi::setInstance(nullptr); }

    std::unique_ptr<PdfToolsApi> api;
};

TEST_F(PdfToolsViewsTest, HubShowsGroupsSearchAndUnavailableTools)
{
    for (const int width : {1280, 420}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfToolsHubScreen.qml"_s),
                             {QSize(width, 900), {}}));
        auto *hub = qobject_cast<PdfToolsHubState *>(qml.find(u"pdfToolsHubState"_s));
        ASSERT_TRUE(hub);
        // The tile must exist before the next wait, whose condition uses the item without a null
        // check.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pdfTool_ocr"_s) != nullptr; }));
        // The suffix depends on the capabilities answer, in which "ocr" is not listed, so the
        // label is polled until that answer has been applied.
        ASSERT_TRUE(qml.waitFor([&] {
            return qml.item(u"pdfTool_ocr"_s)
                ->property("accessibleLabel")
                .toString()
                .endsWith(u". Belum tersedia di server"_s);
        }));
        EXPECT_EQ(qml.property(u"pdfToolsHubBar"_s, "title"), u"Alat PDF"_s);
        EXPECT_TRUE(qml.item(u"pdfScanTile"_s)->isVisible());
        qml.keepScreenshot(u"pdf-hub-"_s + QString::number(width));
        // No tool matches this query. The scan tile has to disappear with the others, or it would
        // stand beside the message that nothing was found.
        hub->setQuery(u"zzz"_s);
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pdfToolsEmpty"_s)->isVisible(); }));
        EXPECT_FALSE(qml.item(u"pdfScanTile"_s)->isVisible());
        EXPECT_TRUE(qml.noWarnings());
    }
}

TEST_F(PdfToolsViewsTest, ToolScreenShowsFilesOptionsAndItsRunButton)
{
    // The list mixes tools the fixture's server offers with ones it does not. Each must still open
    // without warnings, show the file picker and keep the run button disabled, as no file has been
    // chosen.
    for (const char *tool : {"watermark", "protect", "page_numbers", "header_footer", "to_jpg",
                             "merge", "compress", "unlock", "ocr"}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfToolScreen.qml"_s),
                             {QSize(420, 900), {{u"toolId"_s, QString::fromLatin1(tool)}}}));
        auto *state = qobject_cast<PdfToolScreenState *>(qml.find(u"pdfToolState"_s));
        ASSERT_TRUE(state);
        EXPECT_EQ(qml.property(u"pdfToolBar"_s, "title"), state->tool().value(u"title"_s));
        EXPECT_FALSE(qml.property(u"pdfToolRun"_s, "enabled").toBool());
        EXPECT_TRUE(qml.item(u"pdfToolPick"_s)->isVisible());
        qml.keepScreenshot(u"pdf-tool-"_s + QString::fromLatin1(tool) + u"-420"_s);
        EXPECT_TRUE(qml.noWarnings()) << tool;
    }
}

// The window's toast stands above the tool's run button ("Kompres PDF"), never over it.
TEST_F(PdfToolsViewsTest, TheToastStandsAboveTheRunButton)
{
    // The scene is written to a file because it joins two components, the tool screen and a toast
    // host, as siblings in one root item.
    const QString file = env.path(u"scene.qml"_s);
    QFile qmlFile(file);
    ASSERT_TRUE(qmlFile.open(QIODevice::WriteOnly));
    qmlFile.write(R"(
import QtQuick
import Velto.PdfTools
import Velto.Widgets

Item {
    width: 420
    height: 900
    PdfToolScreen {
        anchors.fill: parent
        toolId: "compress"
    }
    ToastHost {
        id: toasts
        Component.onCompleted: toasts.show("Hasil disimpan", false, "", null)
    }
}
)");
    // Closing flushes the text to disk; the QML engine opens the file by path just below.
    qmlFile.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file), {QSize(420, 900), {}}));
    QQuickItem *run = qml.item(u"pdfToolRun"_s);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->property("text").toString(), u"Kompres PDF"_s);
    // The button's parent is the bar that holds it. Measuring from the bar's top edge means that
    // the toast may not cover the bar's padding either.
    const qreal barTop = run->parentItem()->mapToScene({0, 0}).y();
    // Both values are in scene coordinates, where y grows downwards, so the toast's bottom edge
    // has to be at or above the bar's top. Polling gives the toast time to appear and reach its
    // place.
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *toast = qml.item(u"toast"_s);
        return toast && toast->isVisible() && toast->mapToScene({0, toast->height()}).y() <= barTop;
    }));
    qml.keepScreenshot(u"pdf-tool-toast-420"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PdfToolsViewsTest, AStoredPdfIsPickedByExtensionAndDownloadedBehindTheDialog)
{
    velto::drive::DriveApi drive(*client);
    velto::drive::DriveApi::setInstance(&drive);
    backend.onJson("GET", u"/drive/api/files"_s, 200,
                   {{"files",
                     {{{"id", "k1"},
                       {"name", "Kontrak.pdf"},
                       {"size", 4096},
                       {"updatedAt", "2026-12-01 10:00:00"}}}}});
    // The download is answered once the dialog has been seen.
    std::optional<velto::test::Responder> pending;
    // Keeps the responder instead of answering, which holds the download open for as long as the
    // test needs to look at the dialog.
    backend.on("GET", u"/drive/api/files/k1/download"_s,
               [&](const auto &, velto::test::Responder r) { pending = r; });
    // Undoes both global changes even when an ASSERT leaves the test early. It is declared after
    // `drive`, so it is destroyed first and the instance pointer is cleared while the object still
    // exists.
    struct DriveApiReset
    {
        ~DriveApiReset()
        {
            velto::drive::DriveApi::setInstance(nullptr);
            velto::core::VeltoColors::use(false);
        }
    } reset;
    // Wide and light, narrow and dark.
    for (const int width : {1280, 420}) {
        velto::core::VeltoColors::use(width < 600);
        // Drops the first round's responder; otherwise the wait for a pending download would
        // succeed at once in the second round and answer a finished request.
        pending.reset();
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfToolScreen.qml"_s),
                             {QSize(width, 900), {{u"toolId"_s, u"compress"_s}}}));
        auto *state = qobject_cast<PdfToolScreenState *>(qml.find(u"pdfToolState"_s));
        QObject *sheet = qml.find(u"editorDrivePicker"_s);
        ASSERT_TRUE(state && sheet);
        // The argument is wrapped in a QVariant because that is how untyped parameters of QML
        // functions appear to invokeMethod.
        QMetaObject::invokeMethod(sheet, "show", Q_ARG(QVariant, QVariant(QStringList{u"pdf"_s})));
        // A visible row is not enough: at position 1.0 the sheet has stopped sliding, so the
        // coordinates computed for the click still match the row when it lands.
        ASSERT_TRUE(qml.waitFor([&] {
            QQuickItem *row = qml.item(u"editorDrivePickerRow_Kontrak.pdf"_s);
            return row && row->isVisible() && sheet->property("position").toDouble() == 1.0;
        }));
        EXPECT_EQ(backend.requests().back().query.queryItemValue(u"ext"_s), u"pdf"_s);
        qml.keepScreenshot(u"pdf-drive-picker-"_s + QString::number(width));
        QQuickItem *row = qml.item(u"editorDrivePickerRow_Kontrak.pdf"_s);
        QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                          row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        ASSERT_TRUE(qml.waitFor([&] {
            QQuickItem *text = qml.item(u"editorDownloadText"_s);
            return text && text->isVisible() &&
                   qml.property(u"editorDownloadDialog"_s, "opened").toBool();
        }));
        EXPECT_EQ(qml.text(u"editorDownloadText"_s), u"Mengunduh Kontrak.pdf"_s);
        qml.keepScreenshot(u"pdf-drive-download-"_s + QString::number(width));
        // The dialog may open before the request reaches the backend, so the responder is awaited
        // separately before it is used.
        ASSERT_TRUE(qml.waitFor([&] { return pending.has_value(); }));
        pending->bytes(200, QByteArray(1024, 'p'), "application/pdf");
        // The entry appears only after the download has been answered. It keeps the Drive name and
        // its link to the stored file, which a plain local file would not have.
        ASSERT_TRUE(qml.waitFor([&] { return state->fileList().size() == 1; }));
        EXPECT_EQ(state->fileList().front().name, u"Kontrak.pdf"_s);
        EXPECT_TRUE(state->fileList().front().driveFile.has_value());
        ASSERT_TRUE(qml.waitFor([&] { return !qml.item(u"editorDownloadText"_s)->isVisible(); }));
        EXPECT_TRUE(qml.noWarnings());
    }
}

TEST_F(PdfToolsViewsTest, CompareScreenShowsBothVersionsAndTheMarkedDifferences)
{
    // Restores the light colours on every way out, including a failed ASSERT in the narrow, dark
    // round.
    struct ColoursReset
    {
        ~ColoursReset() { velto::core::VeltoColors::use(false); }
    } reset;
    QVariantList files;
    for (const char *name : {"laporan.pdf", "putar.pdf"}) {
        const QString file = QString::fromLatin1(name);
        files << velto::editor::EditorSource{velto::test::demoDataDir() + u"/pdf/"_s + file, file,
                                             std::nullopt}
                     .toVariant();
    }
    for (const int width : {1280, 420}) {
        velto::core::VeltoColors::use(width < 600);
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfCompareScreen.qml"_s),
                             {QSize(width, 900), {{u"initialFiles"_s, files}}}));
        auto *state = qobject_cast<PdfCompareScreenState *>(qml.find(u"pdfCompareState"_s));
        ASSERT_TRUE(state);
        EXPECT_EQ(qml.property(u"pdfCompareBar"_s, "title"), u"Bandingkan PDF"_s);
        // Two files are handed over on opening, so the comparison can start right away. Sharing
        // stays hidden until there is a result to share.
        EXPECT_TRUE(qml.property(u"pdfCompareRun"_s, "enabled").toBool());
        EXPECT_FALSE(qml.item(u"pdfCompareShare"_s)->isVisible());
        state->compare();
        ASSERT_TRUE(qml.waitFor([&] { return state->hasResult(); }));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pdfCompareText"_s)->isVisible(); }));
        EXPECT_TRUE(qml.item(u"pdfCompareShare"_s)->isVisible());
        EXPECT_FALSE(qml.item(u"pdfCompareIdentical"_s)->isVisible());
        // Ties the label to the state's own count instead of a fixed number: 12 added words would
        // have to read "+12 kata".
        EXPECT_EQ(qml.property(u"pdfCompareAdded"_s, "text"),
                  u"+"_s + QString::number(state->added()) + u" kata"_s);
        qml.keepScreenshot(u"pdf-compare-"_s + QString::number(width));
        EXPECT_TRUE(qml.noWarnings());
    }
}

TEST_F(PdfToolsViewsTest, ARunningFindSaysWhereItIsAndHoldsTheFindChipsAndApplyButNotDrawing)
{
    // The document has to be long enough for the search to be still running when the enabled
    // checks below are made.
    const QString path = velto::test::writeTextPdf(env.path(u"panjang.pdf"_s), 50);
    QmlSmoke qml;
    const QVariantMap source{{u"path"_s, path}, {u"name"_s, u"panjang.pdf"_s}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfRedactScreen.qml"_s),
                         {QSize(1280, 900), {{u"source"_s, source}}}));
    auto *redact = qobject_cast<PdfRedactState *>(qml.find(u"pdfRedactState"_s));
    ASSERT_TRUE(redact);
    // The search is started only once the document has finished loading.
    ASSERT_TRUE(qml.waitFor([&] { return !redact->loading(); }));
    redact->findText(u"rahasia"_s);
    ASSERT_TRUE(qml.waitFor([&] { return !redact->status().isEmpty(); }));
    // Find and apply are held during the search, while the page stays enabled so that areas can
    // still be drawn by hand.
    EXPECT_FALSE(qml.item(u"pdfRedactFind"_s)->isEnabled());
    EXPECT_FALSE(qml.item(u"pdfRedactApply"_s)->isEnabled());
    EXPECT_TRUE(qml.item(u"pdfRedactPage"_s)->isEnabled());
    qml.keepScreenshot(u"pdf-redact-finding"_s);
    ASSERT_TRUE(qml.waitFor([&] { return !redact->busy(); }));
    // The total matches the 50 passed to writeTextPdf, which shows that the search went through
    // the whole document and did not stop at the first hit.
    EXPECT_EQ(redact->total(), 50);
    EXPECT_TRUE(qml.item(u"pdfRedactFind"_s)->isEnabled());
    qml.keepScreenshot(u"pdf-redact-found"_s);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
