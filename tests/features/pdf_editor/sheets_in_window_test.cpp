/*
 * Opens the storage, editor and PDF tool sheets one after another in a QML window and measures
 * where they land. The fixture signs in, makes its DriveApi the shared instance and scripts long
 * answers in the test backend; several sheets get their rows from JavaScript arrays in the case
 * table instead. The test wraps each table entry in a small QML document, loads it at two window
 * widths, opens the sheet, waits until it has settled and compares scene rectangles with the
 * window size. Each round has an engine and window of its own, while the backend and the DriveApi
 * serve the whole run.
 */
#include "core/api/auth_image_provider.h"
#include "core/theme/fonts.h"
#include "features/drive/drive_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// The storage's long lists behind the sheets: files, conversations and the people of an access.
class SheetsInWindow : public velto::test::ApiTest
{
protected:
    SheetsInWindow()
    {
        allowSlowAnswers();
        signIn();
        // The sheets are created from QML source and are handed no api object, so the storage has
        // to be reachable through this shared instance before the first document loads.
        velto::drive::DriveApi::setInstance(&drive);
        Json files = Json::array();
        Json sessions = Json::array();
        Json people = Json::array();
        for (int i = 1; i <= 40; ++i) {
            // Names count from 1, so the case table can wait for a first row (Berkas 1.pdf) or for
            // the last one (Percakapan 40). Changing the 40 rounds means changing that last name
            // too.
            const std::string n = std::to_string(i);
            files.push_back({{"id", "f" + n},
                             {"name", "Berkas " + n + ".pdf"},
                             {"mime", "application/pdf"},
                             {"size", 4096},
                             {"updatedAt", "2026-12-01 10:00:00"}});
            sessions.push_back({{"id", "s" + n},
                                {"title", "Percakapan " + n},
                                {"messageCount", 2},
                                {"updatedAt", "2026-12-01 10:00:00"}});
            // Only the first 12 rounds add a person. The one list answers two requests below: the
            // members of f1 and the users.
            if (i <= 12)
                people.push_back({{"userId", "u" + n},
                                  {"id", "u" + n},
                                  {"name", "Rekan " + n},
                                  {"email", "rekan" + n + "@kantor.invalid"},
                                  {"permission", "viewer"}});
        }
        backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", files}, {"total", 40}});
        backend.onJson("GET", u"/drive/api/ai/sessions"_s, 200, {{"sessions", sessions}});
        // The path holds the id f1, the same one the drive-access case passes to show(). The two
        // have to change together.
        backend.onJson("GET", u"/drive/api/files/f1/access"_s, 200,
                       {{"visibility", "private"}, {"members", people}});
        backend.onJson("GET", u"/drive/api/access/users"_s, 200, {{"users", people}});
    }
    // The instance is cleared here because drive, a member, is destroyed right after this body;
    // otherwise the shared instance would point at a dead object.
    ~SheetsInWindow() override { velto::drive::DriveApi::setInstance(nullptr); }

    // Built from the base class's client, which already exists because bases are constructed
    // before members.
    velto::drive::DriveApi drive{*client};
};

// Every sheet of the storage, the editors and the PDF tools stands inside the window, wide and
// narrow, however long its list: it rises from the window's bottom edge although the item it is
// declared in (a scrolling page's content) runs far below, its body scrolls and its last control
// (the footer's button, or the end of its list) is in sight.
TEST_F(SheetsInWindow, EverySheetKeepsItsLastControlInsideTheWindow)
{
    // One sheet to measure. The texts in declaration and open are pasted into the same QML
    // document, so they share its ids: a case can declare a state object next to the sheet and
    // call it in open, as drive-ai-sessions does with ai.
    struct Case
    {
        // Appears in the failure trace and in the screenshot's name.
        const char *name;
        // The sheet, with the id sheet, and what it needs.
        const char *declaration;
        // What opens it.
        const char *open;
        // An item that shows once its content is there.
        QString ready;
        // The control at its foot.
        QString last;
    };
    // Where a sheet ends in a list rather than a button, the list or scroller itself is the last
    // control. The plain QtObjects given as screen and editor carry just the properties and
    // functions written here; a sheet that starts to use another one needs it added to its case.
    const Case cases[] = {
        {"editor-drive-picker", "EditorDrivePickerSheet { id: sheet }", "sheet.show([\"pdf\"])",
         u"editorDrivePickerRow_Berkas 1.pdf"_s, u"editorDrivePickerList"_s},
        {"drive-ai-sessions",
         "DriveAiState { id: ai; onSessionsReady: sheet.open() }\n"
         "DriveAiSessionsSheet { id: sheet; ai: ai }",
         "ai.showSessions()", u"driveAiSession_Percakapan 40"_s, u"driveAiSessionsHint"_s},
        {"drive-menu", "DriveMenuSheet { id: sheet }",
         "sheet.show({header: {title: \"Berkas 1.pdf\", subtitle: \"4 KB\"}, tiles: [\"Bagikan\", "
         "\"Unduh\", \"Pindah\", \"Hapus\"].map(l => ({key: l, glyph: \"share\", label: l})), "
         "rows: Array.from({length: 24}, (_, i) => ({key: \"r\" + i, glyph: \"info\", label: "
         "\"Tindakan \" + (i + 1)}))}, \"f1\")",
         u"tile_Bagikan"_s, u"sheetScroller"_s},
        {"folder-tree", "FolderTreeSheet { id: sheet }",
         "sheet.show(Array.from({length: 40}, (_, i) => ({id: \"d\" + i, name: \"Folder \" + (i "
         "+ 1), fileCount: i})), \"VelDrive Saya\", \"Pindahkan ke\", \"\")",
         u"treeRow_Folder 1"_s, u"folderTreeList"_s},
        {"drive-file-picker", "DriveFilePickerSheet { id: sheet }",
         "sheet.show([], \"Batasi ke file\", \"Velto AI hanya membaca file terpilih\", true, \"\")",
         u"driveFilePickerRow_Berkas 1.pdf"_s, u"driveFilePickerConfirm"_s},
        {"drive-access", "DriveAccessSheet { id: sheet }",
         "sheet.show(\"f1\", \"Berkas 1.pdf\", false)", u"driveAccessSearch"_s,
         u"driveAccessSave"_s},
        {"pdf-tool-pick",
         "PdfToolPickSheet { id: sheet; screen: QtObject {\n"
         "  function chainTools(index) { return Array.from({length: 20}, (_, i) => ({id: \"t\" + "
         "i, title: \"Alat \" + (i + 1), subtitle: \"Memproses PDF\", icon: \"tune\", color: "
         "\"#c0392b\"})) }\n"
         "  function chain(index, id) {} } }",
         "sheet.show(0)", u"pdfToolPickList"_s, u"pdfToolPickList"_s},
        {"drive-share", "DriveShareSheet { id: sheet }", "sheet.show(\"Berkas 1.pdf\", true)",
         u"shareTitle"_s, u"shareCreate"_s},
        {"drive-filter",
         "DriveScreenState { id: drive }\nDriveFilterSheet { id: sheet; drive: drive }",
         "sheet.open()", u"driveExtField"_s, u"driveApplyFilters"_s},
        {"drive-invite", "DriveTeamState { id: team }\nDriveInviteSheet { id: sheet; team: team }",
         "sheet.open()", u"driveInviteEmail"_s, u"driveInviteSend"_s},
        {"drive-api-key",
         "DriveApiKeysState { id: keys }\nDriveApiKeySheet { id: sheet; keys: keys }",
         "sheet.open()", u"driveApiKeyName"_s, u"driveApiKeySubmit"_s},
        {"page-results",
         "PageResultsSheet { id: sheet; editor: QtObject {\n"
         "  property var outputs: Array.from({length: 16}, (_, i) => ({name: \"Bagian \" + (i + "
         "1) + \".pdf\", pages: 2, saved: false}))\n"
         "  property bool saving: false\n"
         "  function groupColor(index) { return \"#2e86c1\" }\n"
         "  function stopSaving() {}\n  function openOutput(index) {}\n"
         "  function shareAll() {}\n  function saveAll() {} } }",
         "sheet.open()", u"pageResult_0"_s, u"pageSaveAll"_s},
    };
    (void)velto::core::loadBundledFonts();
    // A failed ASSERT leaves the whole test, so the cases after it do not run; a failed EXPECT
    // lets the loop go on.
    for (const Case &c : cases) {
        // Only the width changes, the height stays 800. Twelve sheets at two sizes make 24
        // documents.
        for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
            // All rounds fail on the same source lines, so the trace tells them apart, for example
            // "drive-menu at 420".
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
            velto::test::QmlSmoke qml;
            // The engine takes ownership of the provider, so it is not deleted here, and each new
            // engine needs one of its own.
            qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
            // A QML id cannot be looked up from C++, so the root offers the sheet as the property
            // shown and the opening code as openSheet(). The sheet's parent is 3000 high in a
            // window of 800: a sheet placed at the foot of its parent would end 2200 pixels below
            // the window's edge and fail the bottom check.
            const QByteArray source = QByteArray("import QtQuick\nimport QtQuick.Controls\n"
                                                 "import Velto.Core\nimport Velto.Widgets\n"
                                                 "import Velto.Drive\nimport Velto.Editor\n"
                                                 "import Velto.PdfTools\nimport Velto.PageEditor\n"
                                                 "Item {\n"
                                                 "  property QtObject shown: sheet\n"
                                                 "  function openSheet() { ") +
                                      c.open +
                                      " }\n"
                                      "  Item { width: parent.width; height: 3000\n" +
                                      c.declaration + "\n  }\n}\n";
            ASSERT_TRUE(qml.loadSource(source, {size, {}}));
            auto *sheet = qml.root()->property("shown").value<QObject *>();
            ASSERT_TRUE(sheet);
            QMetaObject::invokeMethod(qml.root(), "openSheet");
            QQuickItem *last = nullptr;
            // Position 1.0 is fully open; measuring sooner would catch the sheet on its way up.
            // Both items are looked up afresh at each poll, since rows may be created only once
            // the backend has answered. isVisible() stays true for an item outside the window,
            // which is why the rectangles are still compared below.
            ASSERT_TRUE(qml.waitFor([&] {
                last = qml.item(c.last);
                QQuickItem *ready = qml.item(c.ready);
                return sheet->property("position").toDouble() == 1.0 && ready &&
                       ready->isVisible() && last && last->isVisible();
            }));
            // Laid out with the content that arrived.
            (void)qml.window()->grabWindow();
            auto *ground = sheet->property("background").value<QQuickItem *>();
            ASSERT_TRUE(ground);
            // Scene coordinates start at the window's top left corner, so both rectangles can be
            // compared with the window size directly.
            const QRectF whole = ground->mapRectToScene(ground->boundingRect());
            const QRectF foot = last->mapRectToScene(last->boundingRect());
            // Half a pixel is allowed for fractional layout: in a window 800 high a bottom of
            // 800.5 passes and 801 fails.
            EXPECT_LE(whole.bottom(), size.height() + 0.5) << "sheet bottom " << whole.bottom();
            EXPECT_GE(whole.top(), 0);
            EXPECT_GE(whole.left(), 0);
            EXPECT_LE(whole.right(), size.width() + 0.5);
            // A control squeezed to no height could meet the bottom check without being in sight.
            EXPECT_GT(foot.height(), 0);
            EXPECT_LE(foot.bottom(), size.height() + 0.5)
                << "last control bottom " << foot.bottom();
            EXPECT_GE(foot.top(), whole.top());
            EXPECT_LE(foot.right(), size.width() + 0.5);
            // The width is part of the name, so the two sizes of a sheet give different names:
            // sheet-drive-menu-1280 and sheet-drive-menu-420.
            qml.keepScreenshot(u"sheet-%1-%2"_s.arg(QString::fromLatin1(c.name)).arg(size.width()));
            // Errors in QML bindings and handlers are reported as warnings at run time and do not
            // stop the document, so a sheet can stand in the right place and still fail here.
            EXPECT_TRUE(qml.noWarnings());
        }
    }
}

} // namespace
