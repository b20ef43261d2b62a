/*
 * Loads the drive feature's QML screens in a real engine and window and checks them against a test
 * backend. Routes are registered first, because a screen fetches as soon as it loads; after that a
 * test finds items and state objects by object name and works them through methods, signals or
 * simulated mouse and keyboard input. What the test sees is the result of answers, layout and
 * animations, so most checks wait for a condition first. The theme colours are global, so a test
 * that changes them sets them back at its end. Screenshots are kept along the way, and many tests
 * end by requiring that QML gave no warnings.
 */
#include "core/api/auth_image_provider.h"
#include "core/json_variant.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "core/theme/velto_theme.h"
#include "features/drive/drive_access_sheet.h"
#include "features/drive/drive_details_screen.h"
#include "features/drive/drive_preview_state.h"
#include "features/drive/drive_screen_state.h"
#include "widgets/back_layers.h"

#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/image_bytes.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextLayout>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DrivePreviewState;
using velto::drive::DriveScreenState;
using velto::test::QmlSmoke;
using velto::test::Responder;

namespace {

// Answers the requests that the browser makes on opening: an editor, the figures, one folder and
// one PDF. A test that needs something else registers the route again before it loads its screen.
class DriveViewsTest : public velto::drive::test::DriveTest
{
protected:
    DriveViewsTest()
    {
        allowSlowAnswers();
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", "editor"}, {"id", "me"}}}});
        backend.onJson("GET", u"/drive/api/dashboard"_s, 200,
                       {{"stats", {{"bytes", 2048}, {"files", 3}, {"needsOcr", 1}}}});
        // The extra pair of braces makes an array with one object in it; with one pair less the
        // value would be the folder object itself.
        backend.onJson("GET", u"/drive/api/folders"_s, 200,
                       {{"folders", {{{"id", "d1"}, {"name", "Keuangan"}}}}});
        backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", {rekap()}}, {"total", 1}});
        // The listed PDF has a thumbnail: a page that draws it gets one, not a refusal.
        backend.on("GET", u"/drive/api/files/f1/thumbnail"_s, [](const auto &, Responder r) {
            // An image of the right type is enough here, since no test reads its pixels.
            r.bytes(200, velto::test::solidImageBytes(46, 46, Qt::white), "image/png");
        });
    }

    // The browser as the program opens it, its thumbnails through the signed-in image provider,
    // once its one file is listed; null when it did not load or list.
    DriveScreenState *openBrowser(QmlSmoke &qml, int width = 1280)
    {
        // The engine takes ownership of the provider, so it is not deleted here. It has to be
        // added before the screen loads, because the rows ask for their thumbnails as soon as they
        // are made.
        qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveScreen.qml"_s),
                      {QSize(width, 900), {{u"route"_s, QVariantMap{}}}}))
            return nullptr;
        auto *state = qobject_cast<DriveScreenState *>(qml.find(u"driveState"_s));
        // Waiting for exactly one file means that a test which lists more has to load the screen
        // itself, as the one on rows and rights does.
        if (!state || !qml.waitFor([&] { return state->fileCount() == 1; }))
            return nullptr;
        return state;
    }

    // The one file of the listing, the user's own PDF.
    static Json rekap()
    {
        // The owner's id is that of the signed-in user, and that ownership is what gives this file
        // the trash action in the rows and menus.
        return {{"id", "f1"},      {"name", "Rekap.pdf"}, {"mime", "application/pdf"},
                {"ownerId", "me"}, {"ownerName", "Dewi"}, {"size", 1024}};
    }
};

TEST_F(DriveViewsTest, TheBrowserShowsItsBarStripFoldersAndFiles)
{
    // Each view gets an engine and a window of its own, so the selection made at the end of the
    // first round cannot reach the second.
    for (const bool grid : {false, true}) {
        QmlSmoke qml;
        // The thumbnails come through the signed-in image provider, as in the program.
        qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveScreen.qml"_s),
                             {QSize(1280, 900), {{u"route"_s, QVariantMap{}}}}));
        auto *state = qobject_cast<DriveScreenState *>(qml.find(u"driveState"_s));
        ASSERT_TRUE(state);
        // The listing and the figures are separate requests that can finish in either order; the
        // count below needs the first and the detail line the second.
        ASSERT_TRUE(
            qml.waitFor([&] { return state->files().size() == 1 && state->statsLoaded(); }));
        // Set in both rounds, so that neither depends on the view the state starts with.
        state->setGrid(grid);
        EXPECT_EQ(qml.property(u"driveBar"_s, "title"), u"VelDrive"_s);
        // Only the OCR figure was sent; the two that are missing from the answer read as 0.
        EXPECT_EQ(state->statsDetail(), u"0 terindeks · 1 perlu OCR · 0 baru minggu ini"_s);
        EXPECT_TRUE(qml.item(u"driveNew"_s)->isVisible());
        if (!grid) {
            EXPECT_EQ(qml.text(u"driveCount"_s), u"1 folder · 1 file"_s);
            EXPECT_TRUE(qml.item(u"driveFile_Rekap.pdf"_s));
            EXPECT_TRUE(qml.item(u"driveFolder_Keuangan"_s));
        } else {
            // The cards are made after the switch to the grid, so they are waited for, while the
            // list rows are expected to be there already.
            EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"driveCard_Rekap.pdf"_s) != nullptr; }));
        }
        qml.keepScreenshot(grid ? u"drive_grid"_s : u"drive_list"_s);
        // Selecting comes after the screenshot, which therefore shows the plain bar. The selection
        // bar follows the state through bindings, so its title is read without waiting.
        state->toggleSelect(u"f1"_s);
        EXPECT_EQ(qml.property(u"driveSelectionBar"_s, "title"), u"1 dipilih"_s);
    }
}

TEST_F(DriveViewsTest, TheFilePreviewShowsACardForOtherFiles)
{
    QmlSmoke qml;
    // The thumbnails come through the signed-in image provider, as in the program.
    qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    // The file is handed over as a property of the screen, the way the browser would describe it.
    // Its type belongs to no viewer, and no route for it is registered in this test.
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DrivePreviewScreen.qml"_s),
                         {QSize(900, 700),
                          {{u"file"_s, QVariantMap{{u"id"_s, u"z1"_s},
                                                   {u"name"_s, u"data.xyz"_s},
                                                   {u"mime"_s, u"application/x-xyz"_s},
                                                   {u"summary"_s, u"Ringkas."_s}}}}}));
    EXPECT_EQ(qml.text(u"drivePreviewTitle"_s), u"data.xyz"_s);
    qml.keepScreenshot(u"drive_preview_other"_s);
}

// A stored PDF that the checker refuses never reaches the viewer: the preview says so.
TEST_F(DriveViewsTest, AHostilePdfShowsTheRefusalInsteadOfTheViewer)
{
    // Object 2, the page tree node, lists itself among its own kids. A reader that followed the
    // tree without a check would go round in it for ever, so the file has to be refused before it
    // is rendered.
    backend.on("GET", u"/drive/api/files/h2/preview"_s, [](const auto &, Responder r) {
        r.bytes(200,
                velto::test::pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                                           "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>",
                                           "<< /Type /Page /Parent 2 0 R >>"}),
                "application/pdf");
    });
    // A preview is kept on disk under a path made from the file's id and name. A copy left by an
    // earlier run would be used instead of the answer above, so it is removed first.
    QFile::remove(DrivePreviewState::previewPath({{"id", "h2"}, {"name", "Jebakan.pdf"}}));
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DrivePreviewScreen.qml"_s),
                         {QSize(900, 700),
                          {{u"file"_s, QVariantMap{{u"id"_s, u"h2"_s},
                                                   {u"name"_s, u"Jebakan.pdf"_s},
                                                   {u"mime"_s, u"application/pdf"_s}}}}}));
    // The file has to be downloaded and checked before the view changes, so the state's own view
    // name is what is waited for.
    ASSERT_TRUE(qml.waitFor([&] {
        return qml.find(u"drivePreviewState"_s)->property("view").toString() == u"error"_s;
    }));
    EXPECT_EQ(qml.find(u"drivePreviewState"_s)->property("errorText").toString(),
              u"PDF tidak dapat dibuka."_s);
    // The viewer must not exist at all; a hidden one could already have opened the document.
    EXPECT_EQ(qml.find(u"drivePdfView"_s), nullptr);
    qml.keepScreenshot(u"drive_preview_refused_pdf"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(DriveViewsTest, DetailsAndAccessOpenFromTheFileMenu)
{
    backend.onJson("GET", u"/drive/api/files/f1/insights"_s, 200,
                   {{"totals", {{"downloads", 2}}},
                    {"versions", {{{"id", "v1"}, {"versionNumber", 1}, {"size", 10}}}},
                    {"events", {{{"action", "download"}, {"userName", "Sari"}}}}});
    // The one member, u1, and the one user who can be added, u2, are different people, so the two
    // lists below each hold one entry.
    backend.onJson(
        "GET", u"/drive/api/files/f1/access"_s, 200,
        {{"visibility", "private"},
         {"members", {{{"userId", "u1"}, {"name", "Bagus"}, {"permission", "editor"}}}}});
    backend.onJson("GET", u"/drive/api/access/users"_s, 200,
                   {{"users", {{{"id", "u2"}, {"name", "Sari"}, {"email", "s@x"}}}}});
    // The pictures of this page show the program's faces and icons, in the theme and width asked.
    (void)velto::core::loadBundledFonts();
    // The variables choose the look of the screenshots only. An unset variable reads as 0, which
    // gives the light theme here and the width of 1280 below.
    velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    const int shotWidth = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
    QmlSmoke qml;
    DriveScreenState *state = openBrowser(qml, shotWidth > 0 ? shotWidth : 1280);
    ASSERT_TRUE(state);
    // Goes through the same entry point as the file menu, so the test also covers the browser
    // opening the right page for the action.
    state->fileAction(u"f1"_s, u"details"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"driveDetailsState"_s) != nullptr; }));
    auto *details =
        qobject_cast<velto::drive::DriveDetailsScreenState *>(qml.find(u"driveDetailsState"_s));
    // The page exists before its insights have arrived, so finding it is not enough; the version
    // list depends on the answer.
    ASSERT_TRUE(qml.waitFor([&] { return details->loaded(); }));
    EXPECT_EQ(qml.text(u"detailsName"_s), u"Rekap.pdf"_s);
    EXPECT_TRUE(qml.item(u"detailsVersions"_s)->isVisible());
    qml.keepScreenshot(u"drive_details"_s);

    // The details page is left open, so the access sheet opens over it, and both states can be
    // found from here on.
    state->fileAction(u"f1"_s, u"access"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"driveAccessState"_s) != nullptr; }));
    auto *access =
        qobject_cast<velto::drive::DriveAccessSheetState *>(qml.find(u"driveAccessState"_s));
    ASSERT_TRUE(qml.waitFor([&] { return !access->loading(); }));
    EXPECT_EQ(access->members().size(), 1);
    EXPECT_EQ(access->candidates().size(), 1);
    // The sheet leaves its loading state before the button's enabled property is sure to have
    // followed, so this is waited for too.
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"driveAccessSave"_s)->isEnabled(); }));
    // The chosen visibility stands out: its check, its thicker border; the other has neither.
    const auto check = [&](const QString &label) {
        // Answers false for a mark that is missing as well as for one that is hidden.
        QQuickItem *mark = qml.item(u"visibility_"_s + label + u"_check"_s);
        return mark && mark->isVisible();
    };
    const auto border = [&](const QString &label) -> qreal {
        QQuickItem *ground = qml.item(u"visibility_"_s + label + u"_ground"_s);
        // The border is a grouped property, reachable from C++ only as an object with a width of
        // its own. A result of -1 stands for a card or border that was not found and lies below
        // any real width.
        QObject *pen = ground ? ground->property("border").value<QObject *>() : nullptr;
        return pen ? pen->property("width").toReal() : -1;
    };
    // The existence of the items is asserted apart from their state, since the two helpers above
    // would otherwise report a missing item as merely unchecked or thin.
    ASSERT_NE(qml.item(u"visibility_Terbatas_ground"_s), nullptr);
    ASSERT_NE(qml.item(u"visibility_Terbatas_check"_s), nullptr);
    // The service's "private" is shown as "Terbatas" and its "workspace" as "Seluruh workspace".
    EXPECT_TRUE(check(u"Terbatas"_s));
    EXPECT_FALSE(check(u"Seluruh workspace"_s));
    EXPECT_TRUE(
        qml.waitFor([&] { return border(u"Terbatas"_s) > border(u"Seluruh workspace"_s); }));
    // The condition is never true, so this is a pause of 400 ms in which the event loop keeps
    // running and the animations settle before the screenshot.
    qml.waitFor([] { return false; }, std::chrono::milliseconds(400));
    qml.keepScreenshot(u"drive_access"_s);
    // Changes the state directly; the cards have to follow it. Both halves are checked, the new
    // choice gaining its mark and the old one losing it.
    access->setVisibility(u"workspace"_s);
    EXPECT_TRUE(
        qml.waitFor([&] { return check(u"Seluruh workspace"_s) && !check(u"Terbatas"_s); }));
    EXPECT_TRUE(
        qml.waitFor([&] { return border(u"Seluruh workspace"_s) > border(u"Terbatas"_s); }));
    qml.keepScreenshot(u"drive_access_workspace"_s);
    // The colours are shared by the whole process, so the light theme is put back for the tests
    // that run after this one.
    velto::core::VeltoColors::use(false);
}

TEST_F(DriveViewsTest, SidePagesShowWhatTheServiceSent)
{
    // Replaces the fixture's figures: the total of 4096 bytes is 1024 of documents and 3072 of
    // images, and it is shown as "4 KB".
    backend.onJson("GET", u"/drive/api/dashboard"_s, 200,
                   Json::parse(R"({"stats": {"bytes": 4096, "files": 2, "searchable": 1},
          "categories": [{"category": "document", "files": 1, "bytes": 1024},
                         {"category": "image", "files": 1, "bytes": 3072}],
          "bandwidth": [{"day": "2026-12-17", "bytes": 10}, {"day": "2026-12-18", "bytes": 5}],
          "providers": [{"provider": "local", "files": 2, "bytes": 4096}],
          "activity": [{"actorName": "Sari", "action": "upload", "fileName": "a.pdf"}]})"));
    backend.onJson("GET", u"/drive/api/api-keys"_s, 200,
                   Json::parse(R"({"keys": [{"id": "k1", "name": "Arsip", "key_prefix": "vd"}]})"));
    backend.onJson("GET", u"/drive/api/api-keys/scopes"_s, 200,
                   Json::parse(R"({"scopes": {"read": "Baca"}})"));
    {
        // The block ends the life of the first engine and window before the second screen is
        // loaded.
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveOverviewScreen.qml"_s),
                             {QSize(1280, 900), {}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"overviewTotal"_s) != nullptr; }));
        EXPECT_EQ(qml.text(u"overviewTotal"_s), u"4 KB"_s);
        // The category "image" is shown under its label "Gambar". The total and the kinds are
        // separate items, so each is waited for.
        EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"overviewKind_Gambar"_s) != nullptr; }));
        qml.keepScreenshot(u"drive_overview"_s);
    }
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveApiKeysScreen.qml"_s),
                         {QSize(1280, 900), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveApiKeysNote"_s) != nullptr; }));
    // An item can exist before it has been laid out; a height above 0 shows that the note really
    // takes up room.
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"driveApiKeysNote"_s)->height() > 0; }));
    qml.keepScreenshot(u"drive_api_keys"_s);
}

TEST_F(DriveViewsTest, AnAdministratorSetsTheUploadLimitOnItsOwnTab)
{
    // Replaces the fixture's editor and has to come before the screen loads, because the role is
    // asked for at that moment and decides whether the tabs show.
    backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                   {{"user", {{"role", "admin"}, {"id", "me"}}}});
    backend.onJson("GET", u"/drive/api/api-keys"_s, 200, {{"keys", Json::array()}});
    backend.onJson("GET", u"/drive/api/api-keys/scopes"_s, 200, Json::object());
    backend.onJson("GET", u"/drive/api/integrations"_s, 200, {{"uploadMaxMb", 1024}});
    backend.onJson("PUT", u"/drive/api/settings/upload-limit"_s, 200, Json::object());
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveApiKeysScreen.qml"_s),
                         {QSize(1280, 900), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveSettingsTabs"_s)->isVisible(); }));
    // Sets the chosen tab by its key instead of clicking it, so the test does not depend on where
    // the tab lies.
    qml.item(u"driveSettingsTabs"_s)->setProperty("chosen", u"upload"_s);
    // The field is filled from the integrations answer, so its text shows that the tab has
    // fetched.
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"driveUploadLimitField"_s) == u"1024"_s; }));
    EXPECT_TRUE(qml.item(u"driveUploadLimitTab"_s)->isVisible());
    EXPECT_EQ(qml.text(u"driveUploadLimitSave"_s), u"Simpan batas"_s);
    qml.keepScreenshot(u"drive_upload_limit"_s);
    // Emits the button's signal directly. The field was not edited, so the stored value of 1024 is
    // what gets saved.
    QMetaObject::invokeMethod(qml.item(u"driveUploadLimitSave"_s), "clicked");
    EXPECT_TRUE(qml.waitFor(
        [&] { return backend.count("PUT", u"/drive/api/settings/upload-limit"_s) == 1; }));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(DriveViewsTest, TheFilePickerAnswersTheFilesChosen)
{
    QTemporaryDir dir;
    // The sheet gives its answer through a signal, so a small QML page is written to disk to hold
    // it: the page keeps the value in a property that the test can read.
    QFile host(dir.filePath(u"PickerHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write(R"(import QtQuick
import Velto.Drive
Item {
    id: root
    property var answer: null
    width: 900
    height: 800
    DriveFilePickerSheet {
        id: sheet
        objectName: "sheet"
        onFinished: value => root.answer = value
    }
})");
    // Closing writes out what is still buffered, so the engine reads the whole page.
    host.close();
    // A file without a thumbnail: the test's engine has no signed image provider.
    backend.onJson("GET", u"/drive/api/files"_s, 200,
                   {{"files", {{{"id", "f1"}, {"name", "Rekap.pdf"}, {"size", 1024}}}}});
    // With a single choice the click on a row is already the answer; with several the click only
    // marks the row and the confirm button answers.
    for (const bool multi : {false, true}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host.fileName())));
        QObject *sheet = qml.find(u"sheet"_s);
        ASSERT_TRUE(sheet);
        // An untyped parameter of a QML function is a QVariant, so every argument is wrapped as
        // one; a plain bool or QString would not match the method.
        QMetaObject::invokeMethod(sheet, "show", Q_ARG(QVariant, QVariantList()),
                                  Q_ARG(QVariant, u"Batasi ke file"_s),
                                  Q_ARG(QVariant, u"Velto AI hanya membaca file terpilih"_s),
                                  Q_ARG(QVariant, multi), Q_ARG(QVariant, QString()));
        // The sheet opens and the listing arrives independently, and the click below needs both.
        ASSERT_TRUE(qml.waitFor([&] {
            return sheet->property("opened").toBool() &&
                   qml.item(u"driveFilePickerRow_Rekap.pdf"_s);
        }));
        QMetaObject::invokeMethod(qml.item(u"driveFilePickerRow_Rekap.pdf"_s), "clicked");
        if (multi) {
            EXPECT_EQ(qml.text(u"driveFilePickerConfirm"_s), u"Pakai 1 file"_s);
            qml.keepScreenshot(u"drive_file_picker"_s);
            QMetaObject::invokeMethod(qml.item(u"driveFilePickerConfirm"_s), "clicked");
        }
        // The property starts as null and the signal handler is its only writer, so a value other
        // than null means that the sheet has finished.
        ASSERT_TRUE(qml.waitFor([&] { return !qml.root()->property("answer").isNull(); }));
        const QVariantList answer = qml.root()->property("answer").toList();
        // A single choice is answered as a list too, so callers read both modes in the same way.
        ASSERT_EQ(answer.size(), 1);
        EXPECT_EQ(answer.front().toMap().value(u"id"_s).toString(), u"f1"_s);
        EXPECT_TRUE(qml.noWarnings());
    }
}

TEST_F(DriveViewsTest, AnAdministratorsSettingsOpenOnTheTeam)
{
    backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                   {{"user", {{"role", "admin"}, {"id", "me"}}}});
    backend.onJson("GET", u"/drive/api/api-keys"_s, 200, {{"keys", Json::array()}});
    backend.onJson("GET", u"/drive/api/api-keys/scopes"_s, 200, Json::object());
    backend.onJson("GET", u"/drive/api/integrations"_s, 200, {{"uploadMaxMb", 1024}});
    // The member has no status and so counts as active, which is why the menu below offers to
    // deactivate the account.
    backend.onJson("GET", u"/drive/api/admin/users"_s, 200,
                   Json::parse(R"({"users": [{"id": "u2", "name": "Bagus Pratama",
                                  "email": "bagus@demo.invalid", "role": "editor"}],
                                  "invites": [{"email": "andi@demo.invalid", "role": "viewer"}]})"));
    backend.onJson(
        "POST", u"/drive/api/admin/invites"_s, 200,
        {{"invite", {{"url", "https://drive.demo.invalid/invite/x"}}}, {"emailSent", true}});
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveApiKeysScreen.qml"_s),
                         {QSize(1280, 900), {}}));
    // No tab is chosen in this test: the member's row can only appear if an administrator's
    // settings open on the team by themselves.
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.item(u"driveTeamMember_Bagus Pratama"_s) != nullptr; }));
    EXPECT_TRUE(qml.item(u"driveTeamTab"_s)->isVisible());
    EXPECT_EQ(qml.property(u"driveTeamHeader"_s, "title"), u"Anggota (1)"_s);
    QMetaObject::invokeMethod(qml.item(u"driveTeamMember_Bagus Pratama"_s), "clicked");
    // Each entry of the sheet is named after its label, so finding the item also checks the
    // wording.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"sheetAction_Jadikan Viewer"_s) != nullptr; }));
    EXPECT_TRUE(qml.item(u"sheetAction_Nonaktifkan akun"_s));
    qml.keepScreenshot(u"drive_team_sheet"_s);
    // The member sheet is put away before the invitation sheet opens, so that the two do not lie
    // over each other in the screenshot.
    qml.find(u"driveTeamMemberSheet"_s)->setProperty("visible", false);
    QMetaObject::invokeMethod(qml.item(u"driveTeamInvite"_s), "clicked");
    // The button may exist while its sheet is still closed, so its visibility is waited for as
    // well.
    ASSERT_TRUE(qml.waitFor([&] {
        return qml.item(u"driveInviteSend"_s) != nullptr &&
               qml.item(u"driveInviteSend"_s)->isVisible();
    }));
    // No address is typed: the sheet leaves that decision to the server, which accepts the
    // invitation in this test.
    QMetaObject::invokeMethod(qml.item(u"driveInviteSend"_s), "clicked");
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.find(u"driveInviteResult"_s)->property("opened").toBool(); }));
    EXPECT_EQ(qml.text(u"driveInviteUrl"_s), u"https://drive.demo.invalid/invite/x"_s);
    qml.keepScreenshot(u"drive_invite_result"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(DriveViewsTest, TheGalleryShowsAlbumsAndMonths)
{
    backend.onJson("GET", u"/drive/api/galleries"_s, 200,
                   Json::parse(R"({"galleries": [{"id": "a1", "name": "Proyek", "createdBy": "me",
                                  "itemCount": 1}]})"));
    // The two files lie in different months, October and November, and one is a picture and the
    // other a video, so the page has to make two groups and show both kinds.
    backend.onJson("GET", u"/drive/api/gallery/media"_s, 200,
                   Json::parse(R"({"files": [{"id": "m1", "name": "a.jpg", "mime": "image/jpeg",
                                  "createdAt": "2026-11-03T04:00:00Z"},
                                  {"id": "m2", "name": "b.webm", "mime": "video/webm",
                                  "createdAt": "2026-10-03T04:00:00Z"}]})"));
    QmlSmoke qml;
    qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveGalleryScreen.qml"_s),
                         {QSize(1280, 900), {}}));
    // m2 is the older of the two and stands in the later month group, so by the time it exists the
    // media have been listed.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveMedia_m2"_s) != nullptr; }));
    EXPECT_EQ(qml.property(u"driveGalleryBar"_s, "title"), u"Galeri"_s);
    EXPECT_TRUE(qml.item(u"driveAlbum_Proyek"_s));
    // The fixture's user is an editor, who may create albums.
    EXPECT_TRUE(qml.item(u"driveAlbumNew"_s)->isVisible());
    qml.keepScreenshot(u"drive_gallery"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(DriveViewsTest, TheAiPageAnswersWithItsSourcesAndTheGeneratorShowsItsForm)
{
    backend.onJson("GET", u"/drive/api/ai/sessions"_s, 200, {{"sessions", Json::array()}});
    // The answer is registered before the screen loads and names one source, which the page has to
    // show as an item of its own.
    backend.onJson("POST", u"/drive/api/ai/chat"_s, 200,
                   Json::parse(R"({"sessionId": "s9", "answer": "## Ringkasan\n- **Rekap** siap",
                                  "sources": [{"id": "f1", "name": "Rekap.pdf",
                                  "mime": "application/pdf"}]})"));
    {
        // The block closes the chat page with its engine before the generator is loaded.
        QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveAiScreen.qml"_s), {QSize(1280, 900), {}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveAiGenerate"_s) != nullptr; }));
        qml.keepScreenshot(u"drive_ai_empty"_s);
        // Setting the text and emitting the click takes the same path as typing a question,
        // without needing the field to have the focus.
        qml.item(u"driveAiField"_s)->setProperty("text", u"Apa isi rekap?"_s);
        QMetaObject::invokeMethod(qml.item(u"driveAiSend"_s), "clicked");
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveAiSource_Rekap.pdf"_s) != nullptr; }));
        // The item keeps the Markdown as it was received; turning it into formatted text is a
        // matter of display and does not change this property.
        EXPECT_EQ(qml.item(u"driveAiAnswer"_s)->property("source").toString(),
                  u"## Ringkasan\n- **Rekap** siap"_s);
        qml.keepScreenshot(u"drive_ai_answer"_s);
        EXPECT_TRUE(qml.noWarnings());
    }
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveGenerateScreen.qml"_s),
                         {QSize(1280, 900), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveGenerateStart"_s) != nullptr; }));
    EXPECT_EQ(qml.text(u"driveGenerateStart"_s), u"Buat dokumen"_s);
    // The button's wording depends on the chosen type, so it has to change with the click and
    // without a request.
    QMetaObject::invokeMethod(qml.item(u"driveGenerateType_pptx"_s), "clicked");
    EXPECT_EQ(qml.text(u"driveGenerateStart"_s), u"Buat presentasi"_s);
    qml.keepScreenshot(u"drive_generate"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Each file the question is limited to stands as a chip whose name and remove button fit inside
// it, and the chips fit inside their row; a long name is cut at 150.
TEST_F(DriveViewsTest, TheScopeChipsShowWhole)
{
    (void)velto::core::loadBundledFonts();
    backend.onJson("GET", u"/drive/api/ai/sessions"_s, 200, {{"sessions", Json::array()}});
    // The name is far wider than the limit on a chip's text, while the other file's name fits; the
    // pair covers both sides of the limit.
    const Json longName = {{"id", "f2"},
                           {"name", "Laporan keuangan tahunan gabungan semua cabang 2026.xlsx"},
                           {"mime", "application/vnd.ms-excel"}};
    QmlSmoke qml;
    // The files are passed in as the browser passes them, converted from JSON to a list of maps.
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveAiScreen.qml"_s),
                         {QSize(1280, 900),
                          {{u"files"_s, QVariantList{velto::core::toVariant(rekap()),
                                                     velto::core::toVariant(longName)}}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveAiScopeChip_Rekap.pdf"_s) != nullptr; }));
    for (const QString &name : {u"Rekap.pdf"_s, QString::fromStdString(longName["name"])}) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem *chip = qml.item(u"driveAiScopeChip_"_s + name);
        ASSERT_NE(chip, nullptr);
        QQuickItem *row = chip->parentItem();
        // The chip is parented to the list's content item and not to the list, so the search
        // climbs until it meets the view. The class is private to Qt Quick and is therefore
        // recognised by name.
        while (row && !row->inherits("QQuickListView"))
            row = row->parentItem();
        ASSERT_NE(row, nullptr);
        // Positions are relative to each item's parent, so the chip's rectangle is brought into
        // the list's coordinates before it is compared with the list's height.
        const QRectF inRow = chip->mapRectToItem(row, chip->boundingRect());
        EXPECT_GE(inRow.top(), 0);
        EXPECT_LE(inRow.bottom(), row->height());
        const auto parts = chip->findChildren<QQuickItem *>();
        ASSERT_FALSE(parts.isEmpty());
        for (QQuickItem *part : parts) {
            // Hidden parts and parts without a width draw nothing, so their position does not
            // matter.
            if (!part->isVisible() || part->width() <= 0)
                continue;
            const QRectF inChip = part->mapRectToItem(chip, part->boundingRect());
            // Half a pixel of tolerance allows for the fractions that centring and text metrics
            // produce.
            EXPECT_GE(inChip.top(), -0.5) << part->metaObject()->className();
            EXPECT_LE(inChip.bottom(), chip->height() + 0.5) << part->metaObject()->className();
            EXPECT_LE(inChip.right(), chip->width() + 0.5) << part->metaObject()->className();
            // The label is recognised by its full text, which it keeps even when it is drawn
            // shortened.
            if (part->property("text").toString() == name) {
                EXPECT_LE(part->width(), 150.5);
                // Only the long name may be cut; a truncated short one would mean that the limit
                // is applied too early.
                EXPECT_EQ(part->property("truncated").toBool(), name != u"Rekap.pdf"_s);
            }
        }
    }
    EXPECT_TRUE(qml.noWarnings());
}

// A stored conversation opens at its end at once; a question's answer glides the list down to
// it. The generator's card reads in both themes: its title and line stand out from its ground.
TEST_F(DriveViewsTest, TheConversationGlidesToItsEndAndTheGeneratorCardReadsInBothThemes)
{
    // Twenty-four messages, with the user and the assistant taking turns, are meant to be more
    // than the window can show. The test asserts this further down, since a list that fits is at
    // its end without moving.
    Json stored = Json::array();
    for (int i = 0; i < 24; ++i)
        stored.push_back({{"role", i % 2 == 0 ? "user" : "assistant"},
                          {"content", "Baris " + std::to_string(i) + "\n- satu\n- dua\n- tiga"}});
    backend.onJson("GET", u"/drive/api/ai/sessions/s1/messages"_s, 200, {{"messages", stored}});
    backend.onJson("POST", u"/drive/api/ai/chat"_s, 200,
                   {{"sessionId", "s1"},
                    {"answer", "## Jawaban\n- satu\n- dua\n- tiga\n- empat\n- lima\n- enam"}});
    // An editor: the generator's card shows.
    velto::test::await(api->loadMe());
    ASSERT_TRUE(api->canEdit());
    Json sessions = Json::array();
    // The handler reads the variable when a request comes in, so changing it below changes the
    // next answer without registering the route again.
    backend.on("GET", u"/drive/api/ai/sessions"_s, [&](const auto &, Responder r) {
        r.json(200, {{"sessions", sessions}});
    });
    (void)velto::core::loadBundledFonts();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        velto::core::VeltoColors::use(dark);
        const QString theme = dark ? u"dark"_s : u"light"_s;
        {
            // The first theme leaves a stored conversation in the variable, so it is emptied again
            // for the second.
            sessions = Json::array();
            QmlSmoke qml;
            ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveAiScreen.qml"_s),
                                 {QSize(1280, 800), {}}));
            QQuickItem *card = nullptr;
            // The lambda looks the card up anew at each poll and keeps what it found, so after the
            // wait the pointer is the visible card.
            ASSERT_TRUE(qml.waitFor(
                [&] { return (card = qml.item(u"driveAiGenerate"_s)) && card->isVisible(); }));
            (void)qml.window()->grabWindow();
            // The card's ground is taken at its starting colour, and the colours are read after a
            // frame has been drawn in the current theme.
            const QColor ground = velto::core::VeltoColors::heroStart();
            for (const QString &name : {u"driveAiGenerateTitle"_s, u"driveAiGenerateLine"_s}) {
                QQuickItem *label = QmlSmoke::findItem(card, name);
                ASSERT_TRUE(label) << name.toStdString();
                const QColor ink = label->property("color").value<QColor>();
                // Lightness runs from 0 to 1 and the difference has to exceed 0.45: white ink at
                // 1.0 passes on a ground of 0.5, but not on one of 0.6.
                EXPECT_GT(std::abs(ink.lightnessF() - ground.lightnessF()), 0.45)
                    << name.toStdString() << " " << ink.name().toStdString() << " on "
                    << ground.name().toStdString();
            }
            qml.keepScreenshot(u"drive_ai_empty_"_s + theme);
            EXPECT_TRUE(qml.noWarnings());
        }
        // One conversation is now stored. A new screen is loaded for it, since the sessions are
        // read when the page opens.
        sessions = {{{"id", "s1"}, {"title", "Kontrak"}, {"messageCount", 24}}};
        QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveAiScreen.qml"_s), {QSize(1280, 800), {}}));
        QObject *glide = qml.find(u"driveAiEndGlide"_s);
        ASSERT_TRUE(glide);
        QQuickItem *list = qml.item(u"driveAiMessages"_s);
        ASSERT_TRUE(list);
        // Once set it stays set, so a glide seen at any poll is remembered even when it has ended
        // by the next one.
        bool glided = false;
        ASSERT_TRUE(qml.waitFor([&] {
            glided = glided || glide->property("running").toBool();
            return list->isVisible() && list->property("count").toInt() == 24 &&
                   list->property("atYEnd").toBool();
        })) << list->property("count").toInt()
            << " " << list->property("contentY").toDouble() << " "
            << list->property("contentHeight").toDouble() << " " << list->height() << " "
            << list->isVisible();
        // Without this the check for the end would prove nothing, because a short list is at its
        // end from the start.
        EXPECT_GT(list->property("contentHeight").toDouble(), list->height());
        EXPECT_FALSE(glided) << "a stored conversation opens at its end at once";
        qml.keepScreenshot(u"drive_ai_stored_"_s + theme);

        // The glide starts where the reader is and only goes down: the rows already shown stay
        // in place while the question and its answer are added.
        const double before = list->property("contentY").toDouble();
        // contentY grows downwards, so the smallest value seen is the highest place the list has
        // been.
        double highest = before;
        double last = before;
        bool backwards = false;
        const auto follow = [&] {
            // A step up counts only beyond half a pixel: from 900 to 899.7 is taken as rounding,
            // from 900 to 899.4 as going backwards.
            const double y = list->property("contentY").toDouble();
            highest = std::min(highest, y);
            backwards = backwards || y < last - 0.5;
            last = y;
        };
        // Read on every frame the window makes, as a person would see it.
        const QMetaObject::Connection frames =
            QObject::connect(qml.window(), &QQuickWindow::afterAnimating, list, follow);
        qml.item(u"driveAiField"_s)->setProperty("text", u"Apa isi kontrak?"_s);
        QMetaObject::invokeMethod(qml.item(u"driveAiSend"_s), "clicked");
        ASSERT_TRUE(qml.waitFor([&] {
            follow();
            glided = glided || glide->property("running").toBool();
            // The 24 stored messages, the question and its answer make 26. The glide must have
            // been seen and must be over, or the checks would read a list that is still moving.
            return list->property("count").toInt() == 26 && glided &&
                   !glide->property("running").toBool();
        }));
        // The handler refers to local variables that are destroyed before the window, so it must
        // not stay connected past them.
        QObject::disconnect(frames);
        EXPECT_GE(highest, before - 0.5) << "the list left the reader's place";
        EXPECT_FALSE(backwards) << "the list went up on its way to the end";
        EXPECT_TRUE(list->property("atYEnd").toBool());
        qml.keepScreenshot(u"drive_ai_answered_"_s + theme);
        EXPECT_TRUE(qml.noWarnings());
    }
    velto::core::VeltoColors::use(false);
}

// The stored conversations are opened and removed with a mouse: a click opens one, a drag to the
// left uncovers "Hapus", and a right click offers it in the row's menu.
TEST_F(DriveViewsTest, StoredConversationsAreOpenedAndRemovedWithTheMouse)
{
    // s1 comes first and is the conversation that the screen opens by itself. Both have a DELETE
    // route, one for the swipe and one for the right click.
    backend.onJson("GET", u"/drive/api/ai/sessions"_s, 200, Json::parse(R"({"sessions": [
        {"id": "s1", "title": "Kontrak", "messageCount": 2},
        {"id": "s2", "title": "Anggaran", "messageCount": 1}]})"));
    backend.onJson("GET", u"/drive/api/ai/sessions/s1/messages"_s, 200,
                   {{"messages", Json::array()}});
    backend.onJson("DELETE", u"/drive/api/ai/sessions/s1"_s, 200, Json::object());
    backend.onJson("DELETE", u"/drive/api/ai/sessions/s2"_s, 200, Json::object());
    (void)velto::core::loadBundledFonts();
    velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveAiScreen.qml"_s), {QSize(1280, 900), {}}));
    QObject *sheet = qml.find(u"driveAiSessions"_s);
    QObject *ai = qml.find(u"driveAiState"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(ai, nullptr);
    // The screen's own first load opens the newest conversation: it is done before the test
    // opens one itself.
    ASSERT_TRUE(qml.waitFor([&] {
        return ai->property("sessions").toList().size() == 2 && !ai->property("loading").toBool();
    }));
    // The screen's own load of s1 is already counted here, so the click is judged by one more
    // request and not by a fixed number.
    const int loadsBefore = backend.count("GET", u"/drive/api/ai/sessions/s1/messages"_s);
    QMetaObject::invokeMethod(ai, "showSessions");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *row = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (row = qml.item(u"driveAiSession_Kontrak"_s)); }));
    QQuickWindow *window = qml.window();

    // The sheet may still be taking the height of its rows on a loaded machine: the pointer
    // goes where a row has come to rest.
    const auto resting = [&](QQuickItem *item, QPointF local) {
        // Two polls in a row at the same place count as rest. The first comparison is with a point
        // outside the window and so cannot match by chance; an item that never settles gives (-1,
        // -1), which callers check for.
        QPointF at(-1, -1);
        const bool still = qml.waitFor([&] {
            const QPointF now = item->mapToScene(local);
            const bool same = now == at;
            at = now;
            return same;
        });
        return still ? at.toPoint() : QPoint(-1, -1);
    };

    // A click on a row opens that conversation and closes the sheet.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveAiSession_Anggaran"_s) != nullptr; }));
    // A real click at the row's place in the window, so it also shows that nothing lies over the
    // row.
    ASSERT_TRUE(qml.click(row));
    ASSERT_TRUE(qml.waitFor([&] {
        // Both effects are waited for together: the messages are asked for and the sheet is
        // closed, in whichever order they come.
        return backend.count("GET", u"/drive/api/ai/sessions/s1/messages"_s) == loadsBefore + 1 &&
               !sheet->property("opened").toBool();
    }));
    EXPECT_EQ(qml.item(u"driveAiTitle"_s)->property("text"), u"Kontrak"_s);
    QMetaObject::invokeMethod(ai, "showSessions");
    // The row is looked up again, because reopening the sheet may have made new rows and left the
    // old pointer without an item.
    ASSERT_TRUE(qml.waitFor([&] {
        return sheet->property("opened").toBool() &&
               (row = qml.item(u"driveAiSession_Kontrak"_s)) && row->isVisible();
    }));

    // The press lies at 80% of the width, which leaves room for a drag to the left of 48%. In a
    // row 400 wide the pointer goes from x = 320 to x = 128.
    const QPoint start = resting(row, QPointF(row->width() * 0.8, row->height() / 2));
    ASSERT_NE(start, QPoint(-1, -1));
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Twelve small moves, 16 ms apart, look like a hand dragging; a single jump might not be taken
    // for a swipe. The release falls where the last move ended, since 12 times 0.04 is 0.48.
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(window, start - QPoint(int(row->width() * 0.04 * step), 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(int(row->width() * 0.48), 0),
                        16);
    auto *swipe = row->property("swipe").value<QObject *>();
    // The row finishes opening with an animation after the release, and the button can be clicked
    // only once it is fully uncovered.
    ASSERT_TRUE(qml.waitFor([&] { return swipe->property("complete").toBool(); }));
    qml.keepScreenshot(u"drive_ai_sessions_swiped"_s);
    QQuickItem *remove = nullptr;
    // The uncovered area belongs to the swipe and is not a child that the row lists by name, so
    // the button is searched among the area's own children.
    for (QQuickItem *button : swipe->property("rightItem").value<QQuickItem *>()->childItems()) {
        if (button->objectName() == u"swipeAction"_s)
            remove = button;
    }
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(qml.click(remove));
    EXPECT_TRUE(
        qml.waitFor([&] { return backend.count("DELETE", u"/drive/api/ai/sessions/s1"_s) == 1; }));

    // Once the list holds the other conversation alone.
    ASSERT_TRUE(qml.waitFor([&] {
        // The removed row has to be gone as well as its entry in the state, and the pointer moves
        // on to the row that is left, since the old one is no longer valid.
        return ai->property("sessions").toList().size() == 1 &&
               qml.item(u"driveAiSession_Kontrak"_s) == nullptr &&
               (row = qml.item(u"driveAiSession_Anggaran"_s));
    }));
    // The remaining row moves up when the other disappears, so its place is taken only after it
    // has come to rest.
    const QPoint left = resting(row, row->boundingRect().center());
    ASSERT_NE(left, QPoint(-1, -1));
    QTest::mouseClick(window, Qt::RightButton, {}, left);
    QQuickItem *entry = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        // The menu can have its entries before it has its size; without a width there would be
        // nothing to click.
        entry = qml.item(u"kitMenu_0"_s);
        return entry && entry->isVisible() && entry->width() > 0;
    }));
    EXPECT_EQ(entry->property("modelData").toMap().value(u"label"_s), u"Hapus"_s);
    ASSERT_TRUE(qml.click(entry));
    EXPECT_TRUE(
        qml.waitFor([&] { return backend.count("DELETE", u"/drive/api/ai/sessions/s2"_s) == 1; }));
    EXPECT_TRUE(qml.noWarnings());
    velto::core::VeltoColors::use(false);
}

// A file row slides open to send, move or trash the file, with only the actions the file's rights
// allow; at a desk a right click offers them. In the trash and while selecting it has none, and a
// way back (Escape) ends a selection instead of leaving the browser. Rows are reached with Tab and
// opened with Enter.
TEST_F(DriveViewsTest, RowsWorkByPointerAndKeyboardAndBackEndsASelection)
{
    // Someone else's file that the whole workspace can see; the next one is someone else's and
    // private. With the user's own PDF they make the three cases of rights that the table below
    // expects.
    Json memo = {
        {"id", "f2"}, {"name", "Memo.docx"}, {"ownerId", "other"}, {"visibility", "workspace"}};
    Json secret = {
        {"id", "f3"}, {"name", "Rahasia.txt"}, {"ownerId", "other"}, {"visibility", "private"}};
    backend.onJson("GET", u"/drive/api/files"_s, 200,
                   {{"files", {rekap(), memo, secret}}, {"total", 3}});
    // The removal is answered, but the listing stays as registered, so the PDF is still listed
    // after the browser loads again.
    backend.onJson("DELETE", u"/drive/api/files/f1"_s, 200, Json::object());
    QmlSmoke qml;
    qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, QVariantMap{}}}}));
    auto *state = qobject_cast<DriveScreenState *>(qml.find(u"driveState"_s));
    ASSERT_TRUE(state);
    // The rights depend on the role as well as on the file, so the sign-in answer is waited for
    // along with the listing.
    ASSERT_TRUE(qml.waitFor([&] { return state->fileCount() == 3 && state->canEdit(); }));
    // The text "no row" keeps a missing row apart from a row that offers no actions, which gives
    // an empty list.
    const auto actions = [&](const QString &name) {
        QStringList labels;
        QQuickItem *row = qml.item(u"driveFile_"_s + name);
        if (!row)
            return QStringList{u"no row"_s};
        for (const QVariant &action : row->property("allActions").toList())
            labels << action.value<QObject *>()->property("label").toString();
        return labels;
    };
    // An editor may send any of the three files, move the user's own and the one shared with the
    // workspace, and trash only the user's own.
    const std::vector<std::pair<QString, QStringList>> byRights = {
        {u"Rekap.pdf"_s, {u"Kirim"_s, u"Pindahkan"_s, u"Sampah"_s}},
        {u"Memo.docx"_s, {u"Kirim"_s, u"Pindahkan"_s}},
        {u"Rahasia.txt"_s, {u"Kirim"_s}},
    };
    for (const auto &[name, expected] : byRights) {
        // The list makes its rows in turns of the event loop after the answer.
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveFile_"_s + name) != nullptr; }))
            << name.toStdString();
        EXPECT_EQ(actions(name), expected) << name.toStdString();
    }

    QQuickItem *row = qml.item(u"driveFile_Rekap.pdf"_s);
    QTest::mouseClick(qml.window(), Qt::RightButton, {},
                      row->mapToScene(row->boundingRect().center()).toPoint());
    QQuickItem *entry = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        // Menu entries are numbered from 0, so this is the third action of the row, the trash.
        entry = qml.item(u"kitMenu_2"_s);
        return entry && entry->isVisible() && entry->width() > 0;
    }));
    EXPECT_EQ(entry->property("modelData").toMap().value(u"label"_s), u"Sampah"_s);
    ASSERT_TRUE(qml.click(entry));
    EXPECT_TRUE(
        qml.waitFor([&] { return backend.count("DELETE", u"/drive/api/files/f1"_s) == 1; }));

    // The trashed file is answered again by the fixed listing. The row is waited for because the
    // reload may make the rows anew.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveFile_Rekap.pdf"_s) != nullptr; }));
    // With nothing selected and nothing open over the browser, no layer takes the request to go
    // back.
    EXPECT_FALSE(velto::core::BackLayer::requestTop());
    state->toggleSelect(u"f2"_s);
    // Selecting one file takes the actions from the rows of the others too, here from the PDF
    // while f2 is the one selected.
    EXPECT_EQ(actions(u"Rekap.pdf"_s), QStringList{});
    // Now a layer takes the request, and what it does is clear the selection; the actions return
    // with that.
    EXPECT_TRUE(velto::core::BackLayer::requestTop());
    EXPECT_EQ(state->selectedCount(), 0);
    EXPECT_EQ(actions(u"Rekap.pdf"_s), byRights.front().second);

    // At the keyboard: Shift+Tab from a folder's menu button reaches its row, Enter opens it; a
    // file row opens its file on Enter.
    QSignalSpy previews(state, &DriveScreenState::previewRequested);
    QQuickItem *file = qml.item(u"driveFile_Rekap.pdf"_s);
    // The focus is given directly, as this part is about Enter on a row and not about reaching it.
    file->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(previews.first().first().toMap().value(u"id"_s), u"f1"_s);
    QQuickItem *folder = qml.item(u"driveFolder_Keuangan"_s);
    ASSERT_TRUE(folder);
    // The focus is put on the item that follows the row in the tab order, so one Shift+Tab has to
    // lead back to the row itself.
    folder->nextItemInFocusChain(true)->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(qml.window()->activeFocusItem(), folder);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_TRUE(qml.waitFor([&] { return state->folderId() == u"d1"_s && !state->loading(); }));
    const auto listed = [&] {
        for (const auto &request : backend.requests()) {
            // The path alone is not enough, since the first listing used it too; the folder in the
            // query tells the two apart.
            if (request.path == u"/drive/api/files"_s &&
                request.query.queryItemValue(u"folder"_s) == u"d1"_s)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(qml.waitFor(listed));

    state->toggleTrash();
    // Both are needed: the flag alone would be true before the listing of the trash has arrived.
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading() && state->trash(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveFile_Rekap.pdf"_s) != nullptr; }));
    // The backend lists the same files in the trash, so the missing actions come from the trash
    // view and not from a different file.
    EXPECT_EQ(actions(u"Rekap.pdf"_s), QStringList{});
    EXPECT_TRUE(qml.noWarnings());
}

// Escape closes the pages over the browser one at a time, the top-most first: a file opened from
// the storage overview closes before the overview does, and so does the activity log opened from
// it. A page that stored something reloads the browser as it closes.
TEST_F(DriveViewsTest, PagesOverTheBrowserCloseTopMostFirstAndReloadWhatTheyChanged)
{
    QmlSmoke qml;
    DriveScreenState *state = openBrowser(qml);
    ASSERT_TRUE(state);
    // The pages over the browser share one layer and the preview has another, so both can be
    // active at the same time.
    QObject *page = qml.find(u"drivePage"_s);
    QObject *preview = qml.find(u"drivePreview"_s);
    ASSERT_TRUE(page && preview);
    QVariant shown;
    QMetaObject::invokeMethod(page, "show", Q_RETURN_ARG(QVariant, shown),
                              Q_ARG(QVariant, u"overview"_s));
    ASSERT_TRUE(page->property("active").toBool());
    // The overview is already open, so the preview has to come to lie over it.
    state->openStoredFile(
        {{u"id"_s, u"f9"_s}, {u"name"_s, u"Arsip.zip"_s}, {u"mime"_s, u"application/zip"_s}});
    ASSERT_TRUE(qml.waitFor([&] { return preview->property("active").toBool(); }));

    QTest::keyClick(qml.window(), Qt::Key_Escape);
    // Checked without waiting: a layer becomes inactive during the key press itself.
    EXPECT_FALSE(preview->property("active").toBool());
    EXPECT_TRUE(page->property("active").toBool());
    // The overview's whole activity log goes back to the overview.
    QObject *activity = qml.find(u"driveActivityLayer"_s);
    ASSERT_TRUE(activity);
    // Emitted on the page that the layer has loaded, as its own link to the whole log would do.
    QMetaObject::invokeMethod(page->property("item").value<QObject *>(), "openActivity");
    ASSERT_TRUE(activity->property("active").toBool());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_FALSE(activity->property("active").toBool());
    EXPECT_TRUE(page->property("active").toBool());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_FALSE(page->property("active").toBool());

    // Document generation stores its result in the storage: leaving it reloads the listing and
    // the figures.
    const int listings = backend.count("GET", u"/drive/api/files"_s);
    // Counted after the pages above have closed, so the comparison below sees only what the
    // generator's closing causes.
    const int figures = backend.count("GET", u"/drive/api/dashboard"_s);
    QMetaObject::invokeMethod(page, "show", Q_RETURN_ARG(QVariant, shown),
                              Q_ARG(QVariant, u"generate"_s));
    ASSERT_TRUE(page->property("active").toBool());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_FALSE(page->property("active").toBool());
    // Exactly one more request each: a second reload would miss this condition just as a missing
    // one would.
    EXPECT_TRUE(qml.waitFor([&] {
        return backend.count("GET", u"/drive/api/files"_s) == listings + 1 &&
               backend.count("GET", u"/drive/api/dashboard"_s) == figures + 1;
    }));

    // The AI asked from a file's details stands over them: going back returns to the details,
    // which still answer what changed there when they close.
    backend.onJson("GET", u"/drive/api/ai/sessions"_s, 200, {{"sessions", Json::array()}});
    backend.onJson("GET", u"/drive/api/files/f1/insights"_s, 200, Json::object());
    state->fileAction(u"f1"_s, u"details"_s);
    QQuickItem *details = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (details = qml.item(u"driveDetailsScreen"_s)); }));
    // Emits the page's own signal with the file's id, which the browser answers by opening the AI
    // over it.
    QMetaObject::invokeMethod(details, "askAi", Q_ARG(QString, u"f1"_s));
    QQuickItem *ai = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (ai = qml.item(u"driveAiScreen"_s)); }));
    // The same pointer as before shows that the details page was kept and not closed and opened
    // again.
    ASSERT_EQ(qml.item(u"driveDetailsScreen"_s), details);
    // z orders siblings only, so the layers that hold the two screens are compared and not the
    // screens themselves.
    EXPECT_GT(ai->parentItem()->z(), details->parentItem()->z());
    // Escape goes to whatever has the keyboard. Pressed before the focus has moved, it would close
    // the details below instead.
    ASSERT_TRUE(qml.waitFor([&] { return ai->hasActiveFocus(); }));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveAiScreen"_s) == nullptr; }));
    ASSERT_EQ(qml.item(u"driveDetailsScreen"_s), details);
    // The keyboard has to return to the page underneath, or the next Escape would not reach it.
    EXPECT_TRUE(details->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"driveDetailsScreen"_s) == nullptr; }));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace

namespace {

// The filter sheet's date range opens its dialog on the range chosen so far, inside the days it
// allows (from 1 January 2015 to today), whatever month the dialog showed before.
TEST_F(DriveViewsTest, TheFilterRangeDialogOpensOnTheDraftRange)
{
    (void)velto::core::loadBundledFonts();
    QmlSmoke qml;
    DriveScreenState *state = openBrowser(qml);
    ASSERT_TRUE(state);
    QObject *sheet = qml.find(u"driveFilterSheet"_s);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    // The draft is set on the sheet before the dialog opens and lies in a past month, so a dialog
    // that opened on the current month would be noticed.
    sheet->setProperty("draftStart", u"2024-03-05"_s);
    sheet->setProperty("draftEnd", u"2024-03-20"_s);
    QMetaObject::invokeMethod(qml.item(u"driveRangeButton"_s), "clicked");
    QObject *picker = qml.find(u"driveRangePicker"_s);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("shownYear").toInt(), 2024);
    // Months are counted from 0 here, so 2 is March, the month of the draft range.
    EXPECT_EQ(picker->property("shownMonth").toInt(), 2);
    EXPECT_EQ(picker->property("firstDay").toString(), u"2015-01-01"_s);
    // Compared with the state's own idea of today, so the test does not depend on the date on
    // which it runs.
    EXPECT_EQ(picker->property("lastDay").toString(), state->today());
    qml.keepScreenshot(u"drive_range"_s);
}

} // namespace

namespace {

// The file's and the folder's action sheets, the folder picker opened down to the file's folder
// and the two share-link sheets, each opened as the browser opens it.
TEST_F(DriveViewsTest, TheMenusThePickerAndTheShareSheetsOpenFromTheBrowser)
{
    // d3 lies in d2, which lies in d1, so reaching the file's folder takes two open levels. The
    // parent of d4 is not in the list.
    backend.onJson("GET", u"/drive/api/folders"_s, 200, Json::parse(R"({"folders": [
          {"id": "d1", "name": "Keuangan", "fileCount": 4},
          {"id": "d2", "name": "Pajak", "parentId": "d1", "fileCount": 2, "visibility": "private"},
          {"id": "d3", "name": "Tahun 2026", "parentId": "d2", "fileCount": 1},
          {"id": "d4", "name": "Arsip", "parentId": "hilang"}]})"));
    // The file is put into the deepest folder, so the picker has a path to open down to.
    Json inFolder = rekap();
    inFolder["folder"] = "d3";
    backend.onJson("GET", u"/drive/api/files"_s, 200, {{"files", {inFolder}}, {"total", 1}});
    // The answer carries both a sent mail and an error text, and the link has to be shown all the
    // same.
    backend.onJson("POST", u"/drive/api/files/f1/share"_s, 200,
                   {{"share", {{"url", "https://drive.demo.invalid/s/abc"}}},
                    {"emailSent", true},
                    {"emailError", "quota"}});
    backend.on("GET", u"/drive/api/files/f1/thumbnail"_s, [](const auto &, Responder r) {
        r.bytes(200, velto::test::solidImageBytes(46, 46, Qt::white), "image/png");
    });
    (void)velto::core::loadBundledFonts();
    velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    QmlSmoke qml;
    DriveScreenState *state = openBrowser(qml);
    ASSERT_TRUE(state);
    const auto showAndShoot = [&](const QString &sheetName, const QVariantMap &menu,
                                  const QString &id, const QString &shot) {
        // The ASSERTs in this helper end the helper and not the test, which is also why it may not
        // return a value.
        QObject *sheet = qml.find(sheetName);
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(sheet, "show", Q_ARG(QVariant, menu), Q_ARG(QVariant, id));
        // The position runs to 1 as the sheet slides in, so the screenshot is taken only when it
        // has fully arrived.
        ASSERT_TRUE(qml.waitFor([&] { return sheet->property("position").toReal() == 1.0; }));
        qml.keepScreenshot(shot);
        QMetaObject::invokeMethod(sheet, "close");
        // Waiting until the sheet has gone keeps it from covering the next one.
        ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    };
    // Every icon of the menus is one glyph of the icon font: a name the font lacks draws nothing.
    const auto drawn = [](const QString &name) {
        // The icon's name is laid out as ordinary text in the icon font, which replaces a whole
        // known name by one glyph. An unknown name stays a row of letters, so a count other than 1
        // gives it away.
        QTextLayout layout(name, QFont(velto::core::VeltoTheme::iconFamily()));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        // The glyphs are added up over all runs, because text for which another font has to step
        // in is split into several.
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs += run.glyphIndexes().size();
        return glyphs == 1;
    };
    const QVariantMap fileMenu = state->fileMenu(u"f1"_s);
    // The menu comes in two parts, the tiles at the top and the rows below, and the icons of both
    // are checked.
    for (const QString &part : {u"tiles"_s, u"rows"_s}) {
        for (const QVariant &entry : fileMenu.value(part).toList())
            EXPECT_TRUE(drawn(entry.toMap().value(u"glyph"_s).toString()))
                << entry.toMap().value(u"glyph"_s).toString().toStdString();
    }
    showAndShoot(u"driveFileMenu"_s, fileMenu, u"f1"_s, u"drive_file_menu"_s);
    showAndShoot(u"driveFolderMenu"_s, state->folderMenu(u"d1"_s), u"d1"_s, u"drive_folder_menu"_s);

    state->fileAction(u"f1"_s, u"move"_s);
    QObject *tree = qml.find(u"folderTreeSheet"_s);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(qml.waitFor(
        [&] { return tree->property("opened").toBool() && qml.item(u"treeRow_Tahun 2026"_s); }));
    // The path down to the file's folder is open; the orphan stands at the top level.
    EXPECT_TRUE(qml.item(u"treeRow_Pajak"_s));
    // Shown at the top level because its parent is unknown; otherwise the folder could not be
    // reached in the picker at all.
    EXPECT_TRUE(qml.item(u"treeRow_Arsip"_s));
    qml.keepScreenshot(u"drive_folder_tree"_s);
    auto *search = qml.item(u"folderTreeSearch"_s);
    ASSERT_NE(search, nullptr);
    // The blanks and capitals check that the search trims the text and ignores case, so that it
    // still finds the folder d2.
    search->setProperty("text", u"  PAJ "_s);
    // A text field emits this signal for a user's edits and not when its text is set from code, so
    // it is sent by hand.
    QMetaObject::invokeMethod(search, "textEdited");
    // d3 does not match the text itself and has to go, although the folder around it does match.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"treeRow_Tahun 2026"_s) == nullptr; }));
    qml.keepScreenshot(u"drive_folder_tree_search"_s);
    QMetaObject::invokeMethod(tree, "close");
    ASSERT_TRUE(qml.waitFor([&] { return !tree->property("visible").toBool(); }));

    state->fileAction(u"f1"_s, u"share"_s);
    QObject *share = qml.find(u"driveShareSheet"_s);
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return share->property("opened").toBool(); }));
    EXPECT_EQ(qml.text(u"shareTitle"_s), u"Bagikan \"Rekap.pdf\""_s);
    qml.keepScreenshot(u"drive_share_options"_s);
    // No option is changed, so the link is made with the sheet's defaults. The result opens as a
    // sheet of its own once the answer has come.
    QMetaObject::invokeMethod(qml.item(u"shareCreate"_s), "clicked");
    QObject *result = qml.find(u"driveShareResult"_s);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return result->property("opened").toBool(); }));
    EXPECT_EQ(qml.text(u"shareUrl"_s), u"https://drive.demo.invalid/s/abc"_s);
    qml.keepScreenshot(u"drive_share_result"_s);
    EXPECT_TRUE(qml.noWarnings());
    velto::core::VeltoColors::use(false);
}

} // namespace

namespace {

// At a desk the storage sheets are worked from the keyboard: Tab reaches the file menu's rows past
// its tiles and Return chooses one; in the folder picker Tab reaches a folder and Return moves the
// file there.
TEST_F(DriveViewsTest, SheetRowsAreReachedWithTabAndChosenWithReturn)
{
    backend.onJson("GET", u"/drive/api/folders"_s, 200, Json::parse(R"({"folders": [
          {"id": "d1", "name": "Keuangan"}, {"id": "d2", "name": "Pajak"}]})"));
    backend.onJson("PATCH", u"/drive/api/files/f1"_s, 200, Json::object());
    QmlSmoke qml;
    DriveScreenState *state = openBrowser(qml);
    ASSERT_TRUE(state);
    // Tab until the item named name has the keyboard, at most limit presses.
    const auto tabTo = [&](const QString &name, int limit) {
        // The key is pressed before the focus is looked at, so an item that already has the focus
        // does not count until Tab comes back to it. The limit turns an endless round into a
        // failure.
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(qml.window(), Qt::Key_Tab);
            // The window may have no focused item at all, so the pointer is checked before its
            // name is read.
            const QQuickItem *at = qml.window()->activeFocusItem();
            if (at && at->objectName() == name)
                return true;
        }
        return false;
    };

    QObject *menu = qml.find(u"driveFileMenu"_s);
    ASSERT_NE(menu, nullptr);
    QSignalSpy details(state, &DriveScreenState::detailsRequested);
    QMetaObject::invokeMethod(menu, "show", Q_ARG(QVariant, state->fileMenu(u"f1"_s)),
                              Q_ARG(QVariant, u"f1"_s));
    ASSERT_TRUE(qml.waitFor([&] { return menu->property("opened").toBool(); }));
    // Twelve presses leave room for the tiles, which come before the rows in the tab order.
    ASSERT_TRUE(tabTo(u"sheetAction_Detail & riwayat"_s, 12));
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return details.count() == 1; }));
    EXPECT_EQ(details.first().first(), u"f1"_s);
    // The menu has to be gone before the test goes on, since an open sheet would keep the keyboard
    // to itself.
    ASSERT_TRUE(qml.waitFor([&] { return !menu->property("visible").toBool(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveDetailsScreen"_s) != nullptr; }));
    // The chosen entry really opens the details. They are closed again so that the folder picker
    // gets the keyboard.
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"driveDetailsScreen"_s) == nullptr; }));

    state->fileAction(u"f1"_s, u"move"_s);
    QObject *tree = qml.find(u"folderTreeSheet"_s);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(qml.waitFor(
        [&] { return tree->property("opened").toBool() && qml.item(u"treeRow_Pajak"_s); }));
    ASSERT_TRUE(tabTo(u"treeRow_Pajak"_s, 12));
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("PATCH", u"/drive/api/files/f1"_s) == 1; }));
    // The body is compared as text, so any field besides the folder would make this fail; the
    // file's other data must not be sent along.
    EXPECT_EQ(last("PATCH", u"/drive/api/files/f1"_s).json().dump(), R"({"folder":"d2"})");
    EXPECT_TRUE(qml.noWarnings());
}

// The office viewer waits on its placeholder card, then shows a refusal centred in its body.
TEST_F(DriveViewsTest, TheOfficeViewerWaitsOnItsCardThenCentresItsFailure)
{
    // The answer is kept back here, so the page stays in its waiting state for as long as the test
    // needs it; answering at once could skip that state unseen.
    std::optional<Responder> held;
    backend.on("GET", u"/drive/api/files/o1/office-config"_s,
               [&](const auto &, Responder r) { held = r; });
    (void)velto::core::loadBundledFonts();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(
        QUrl(u"qrc:/qt/qml/Velto/Drive/OfficeViewerScreen.qml"_s),
        {QSize(1280, 900),
         {{u"file"_s, QVariantMap{{u"id"_s, u"o1"_s}, {u"name"_s, u"Anggaran.xlsx"_s}}}}}));
    // The request has to have arrived before there is anything to answer with, and held is read
    // without a check further down.
    ASSERT_TRUE(qml.waitFor([&] { return held.has_value(); }));
    EXPECT_TRUE(qml.item(u"officeLoading"_s)->isVisible());
    EXPECT_EQ(qml.text(u"officeLoadingText"_s), u"Membuka dokumen…"_s);
    qml.keepScreenshot(u"office_loading"_s);
    // Only now does the page get its answer, a refusal, which replaces the placeholder card with
    // the error.
    held->json(404, {{"error", "Tidak ada"}});
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"officeError"_s)->isVisible(); }));
    QQuickItem *column = qml.item(u"officeErrorColumn"_s);
    ASSERT_NE(column, nullptr);
    // A column that was not centred would sit at the top of the body, at y = 0.
    EXPECT_GT(column->y(), 0.0);
    qml.keepScreenshot(u"office_failed"_s);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
