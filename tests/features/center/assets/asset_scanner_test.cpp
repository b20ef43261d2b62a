/*
 * Checks asset label scanning from the outside in: reading text out of a label, placing the scan
 * window, decoding generated barcode pictures, and keeping the recent list. After those plain
 * function checks, the fixture tests drive AssetScannerState against a scripted backend. A scanned
 * text becomes a request, the answer becomes a signal caught by a QSignalSpy, and the test then
 * plays the user by calling back into the scanner. The busy flag ties the steps together: a scan
 * sets it, and it clears once the sheet, form or page that followed is reported done. Permissions
 * are granted before a scanner is used, because tiles and failure sheets depend on them.
 */
#include "core/platform/file_picker.h"
#include "core/scan/barcode_reader.h"
#include "core/scan/code_scan_camera.h"
#include "features/center/assets/asset_actions.h"
#include "features/center/assets/asset_scanner_state.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

// Defined ahead of the ZXing headers because the preprocessor reads it while including them;
// defined later it would have no effect here.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterError;
using velto::core::Json;
namespace assets = velto::center::assets;

namespace {

// A label as the printer makes it: the code drawn black on white with a quiet zone.
QImage labelImage(const std::string &text, ZXing::BarcodeFormat format, int width, int height)
{
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
    // The size comes from the encoded matrix and not from the arguments, so the loops below stay
    // inside both the matrix and the image whatever size the writer settles on.
    QImage image(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// The table fixes the order of preference. A UUID after /assets/ in a web address is taken as an
// id; failing that, the query is read, where code beats asset even when it comes second
// (asset=B&code=A gives A) and escapes are decoded (AST%2F7 gives AST/7). If neither fits, the
// whole text is the code. The asset: prefix is dropped in either letter case, but the case of the
// code after it is kept.
TEST(AssetScanPayload, EveryFormOfALabel)
{
    const QString id = u"0f8fad5b-d9cb-469f-a165-70867728950e"_s;
    const struct
    {
        QString text;
        QString code;
        // When true, the id must be present and equal to the expected code, so one column serves
        // for both.
        bool hasId;
    } cases[] = {
        {u"  AST-0001 "_s, u"AST-0001"_s, false},
        {u"ASSET: ast-0001"_s, u"ast-0001"_s, false},
        {u"asset:LAP-9"_s, u"LAP-9"_s, false},
        {u"https://center.example/assets/"_s + id + u"/detail?x=1"_s, id, true},
        {u"https://center.example/app/assets/"_s + id, id, true},
        {u"https://center.example/assets/AST-1"_s, u"https://center.example/assets/AST-1"_s, false},
        {u"https://center.example/p?asset=AST%2F7"_s, u"AST/7"_s, false},
        {u"https://center.example/p?asset=B&code=A"_s, u"A"_s, false},
        {u"https://center.example/assets/short?code=Z-1"_s, u"Z-1"_s, false},
        // A bare id outside a web address is looked up as a code.
        {id, id, false},
        // No host: not a web address.
        {u"mailto:x?code=1"_s, u"mailto:x?code=1"_s, false},
    };
    for (const auto &c : cases) {
        const assets::ScanPayload payload = assets::parseAssetPayload(c.text);
        EXPECT_EQ(payload.code, c.code) << c.text.toStdString();
        EXPECT_EQ(payload.id.has_value(), c.hasId) << c.text.toStdString();
        // The optional is read only in rows that expect an id, since dereferencing an empty one is
        // undefined.
        if (c.hasId) {
            EXPECT_EQ(*payload.id, c.code);
        }
    }
}

TEST(AssetScanWindow, SquareOfSeventyPercentAtThirtyEightPercentHeight)
{
    // For this view the side is 0.7 * 400 = 280, which leaves 60 on the left. The centre lies at
    // 0.38 * 800 = 304, so the top is 304 - 140 = 164.
    const QRectF window = velto::core::scanWindow(QSizeF(400, 800));
    EXPECT_EQ(window, QRectF(60, 304 - 140, 280, 280));
    // A 1280x720 frame filling a 400x800 view is cropped at its sides: 720 rows over 800 points.
    const QRect inFrame = velto::core::frameWindow(QSize(1280, 720), QSizeF(400, 800), window);
    // Height decides the scale: 800 / 720 is about 1.111, which makes the frame about 1422 points
    // wide. The view shows the middle 400 of them, so dx is about -511. Going back to frame
    // pixels, the left edge is (60 + 511.1) / 1.111 = 514, the width 252 and the top 147.6.
    const double scale = 800.0 / 720.0;
    const double dx = (400 - 1280 * scale) / 2;
    EXPECT_EQ(inFrame.left(), qFloor((60 - dx) / scale));
    // The tolerances leave room for rounding the window to whole frame pixels.
    EXPECT_NEAR(inFrame.width(), 280 / scale, 1.5);
    EXPECT_NEAR(inFrame.top(), 164 / scale, 1);
    // A frame without a size, or a window that lies wholly beside the frame, gives an empty
    // rectangle instead of a negative or clamped one.
    EXPECT_TRUE(velto::core::frameWindow(QSize(), QSizeF(400, 800), window).isEmpty());
    EXPECT_TRUE(velto::core::frameWindow(QSize(100, 100), QSizeF(400, 800), QRectF(-900, 0, 10, 10))
                    .isEmpty());
}

TEST(AssetBarcodeReader, ReadsEachLabelFormatAndOnlyInsideTheWindow)
{
    // The EAN-13 text has to carry a fitting check digit. With weights 1 and 3 in turn, the first
    // twelve digits add up to 139, so the last digit must be 1 to reach 140. Changing any other
    // digit means working it out again.
    const struct
    {
        ZXing::BarcodeFormat format;
        std::string text;
        int width, height;
    } cases[] = {{ZXing::BarcodeFormat::QRCode, "asset:AST-0001", 240, 240},
                 {ZXing::BarcodeFormat::Code128, "AST-0002", 400, 120},
                 {ZXing::BarcodeFormat::Code39, "AST-3", 400, 120},
                 {ZXing::BarcodeFormat::EAN13, "8991234567891", 400, 120},
                 {ZXing::BarcodeFormat::DataMatrix, "AST-0005", 200, 200}};
    for (const auto &c : cases) {
        const QImage label = labelImage(c.text, c.format, c.width, c.height);
        // Comparing whole lists also catches a code reported twice or text added around it.
        EXPECT_EQ(velto::core::readBarcodes(label), QStringList{QString::fromStdString(c.text)})
            << ZXing::ToString(c.format);
    }
    // The label on the right half of a wide frame: seen whole, not through a window on the left.
    const QImage label = labelImage("AST-0009", ZXing::BarcodeFormat::QRCode, 200, 200);
    QImage frame(640, 240, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background must be painted before the label
    // is drawn on it.
    frame.fill(Qt::white);
    {
        // The inner scope ends the painter before the frame is read.
        QPainter painter(&frame);
        painter.drawImage(400, 20, label);
    }
    EXPECT_EQ(velto::core::readBarcodes(frame), QStringList{u"AST-0009"_s});
    // The label starts at x = 400 and the window ends at x = 320, so the same frame that gave a
    // code above must give none here.
    EXPECT_TRUE(velto::core::readBarcodes(frame, QRect(0, 0, 320, 240)).isEmpty());
    EXPECT_TRUE(velto::core::readBarcodes(QImage()).isEmpty());

    QTemporaryDir dir;
    const QString photo = dir.filePath(u"label.jpg"_s);
    // Goes through a lossy JPEG at another size, closer to a real photo than the exact pixels used
    // above. ASSERT is used because reading a file that was not saved would prove nothing.
    ASSERT_TRUE(label.scaled(600, 600).save(photo, "JPG", 90));
    EXPECT_EQ(velto::core::readBarcodeFile(photo), QStringList{u"AST-0009"_s});
    const QString blank = dir.filePath(u"blank.png"_s);
    // The left 300 columns end before the label at x = 400, which leaves a valid picture with no
    // code in it.
    ASSERT_TRUE(frame.copy(0, 0, 300, 240).save(blank));
    EXPECT_TRUE(velto::core::readBarcodeFile(blank).isEmpty());
    // This path was never written: an unreadable file gives an empty list, just like a picture
    // without codes.
    EXPECT_TRUE(velto::core::readBarcodeFile(dir.filePath(u"none.png"_s)).isEmpty());
}

// Two labels photographed together, side by side.
QImage twoLabels(const std::string &left, const std::string &right)
{
    QImage picture(560, 260, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The first label covers x 20 to 240 and the second starts at 320, so 80 white pixels lie
    // between them on top of each label's own margin.
    painter.drawImage(20, 20, labelImage(left, ZXing::BarcodeFormat::QRCode, 220, 220));
    painter.drawImage(320, 20, labelImage(right, ZXing::BarcodeFormat::QRCode, 220, 220));
    return picture;
}

TEST(AssetBarcodeReader, PictureFileGivesEveryCode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dua.png"_s);
    ASSERT_TRUE(twoLabels("AST-0011", "AST-0012").save(path));
    QStringList codes = velto::core::readBarcodeFile(path);
    // Sorted because this test is about finding both codes, not about the order in which the
    // decoder reports them.
    codes.sort();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(codes, (QStringList{u"AST-0011"_s, u"AST-0012"_s}));
}

TEST(CodeScanCamera, ErrorPanelTexts)
{
    EXPECT_EQ(velto::core::cameraErrorText(u"permissionDenied"_s),
              u"Izin kamera ditolak. Aktifkan izin kamera untuk Velto Duz di Pengaturan."_s);
    // Every other failure in words: no code name reaches the person.
    EXPECT_EQ(velto::core::cameraErrorText(u"noCamera"_s),
              u"Kamera tidak dapat dibuka (tidak ada kamera)."_s);
    EXPECT_EQ(velto::core::cameraErrorText(u"genericError"_s),
              u"Kamera tidak dapat dibuka (kamera bermasalah atau dipakai aplikasi lain)."_s);
    // A failure with no wording of its own falls back to the general sentence, without a reason in
    // brackets.
    EXPECT_EQ(velto::core::cameraErrorText(u"resourceError"_s), u"Kamera tidak dapat dibuka."_s);
}

TEST(AssetScanRecent, FrontUniqueAtMostSix)
{
    std::vector<Json> recent;
    for (int i = 1; i <= 7; ++i)
        assets::pushRecent(recent, {{"id", std::to_string(i)}});
    // Seven records go in, newest at the front, so record 1 falls off the end and the list runs
    // from 7 down to 2.
    ASSERT_EQ(recent.size(), 6u);
    EXPECT_EQ(recent.front()["id"], "7");
    EXPECT_EQ(recent.back()["id"], "2");
    // Record 4 is already in the list. Pushing it again must move it to the front with the new
    // data, not add a second copy or push out record 2. Records are matched by id, as the
    // differing status shows.
    assets::pushRecent(recent, {{"id", "4"}, {"status", "assigned"}});
    ASSERT_EQ(recent.size(), 6u);
    EXPECT_EQ(recent.front()["status"], "assigned");
    EXPECT_EQ(
        std::count_if(recent.begin(), recent.end(), [](const Json &r) { return r["id"] == "4"; }),
        1);
}

// Signs in and sets up the CenterApi that the scanners in these tests share. Permissions are left
// to each test, which calls grant before the code that depends on them.
class AssetScannerTest : public velto::test::ApiTest
{
protected:
    AssetScannerTest() : center(*client) { signIn(); }

    // Scripts the answer to auth/me and loads the session from it, the same way permissions reach
    // the application. A later call replaces the earlier set, which the tests that compare
    // permissions rely on.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true}, {"data", {{"permissions", permissions}}}});
        // Waits for the session, so the new permissions are in force when grant returns.
        velto::test::await(center.loadSession());
    }

    // The order of the tiles is kept, so comparisons check their position as well as their
    // presence.
    static QStringList labels(const QVariantList &tiles)
    {
        return velto::test::memberTexts(tiles, u"label"_s);
    }

    // A fixture member outlives the locals of a test body, so scanners built on it are destroyed
    // first.
    CenterApi center;
};

TEST_F(AssetScannerTest, QuickTilesByPermissionAndCustody)
{
    const Json free = {{"id", "a1"}, {"status", "available"}};
    // Differs from the free record in the holder's name alone. The status stays "available", so
    // the tiles must follow the name and not the status.
    const Json held = {{"id", "a1"}, {"status", "available"}, {"assigned_to_name", "Budi"}};
    // Detail and Label need no permission. The assign permission offers lending for a free asset,
    // and return or hand-over for a held one. The last row is held too but lacks that permission,
    // so it shows neither of those two.
    const struct
    {
        std::vector<std::string> permissions;
        Json record;
        QStringList tiles;
    } cases[] = {
        {{}, free, {u"Detail"_s, u"Label"_s}},
        {{"operational:asset:assign"}, free, {u"Detail"_s, u"Pinjamkan"_s, u"Label"_s}},
        {{"operational:asset:assign"},
         held,
         {u"Detail"_s, u"Kembalikan"_s, u"Alihkan"_s, u"Label"_s}},
        {{"operational:asset:edit", "operational:asset:transfer",
          "operational:asset:reminder:manage"},
         held,
         {u"Detail"_s, u"Pindah"_s, u"Foto"_s, u"Label"_s, u"Surat jalan"_s, u"Pengingat"_s}},
    };
    for (const auto &c : cases) {
        grant(c.permissions);
        EXPECT_EQ(labels(assets::quickTiles(center, c.record)), c.tiles) << c.record;
    }
}

TEST_F(AssetScannerTest, FailureSheetByErrorKindAndPermission)
{
    // Passes the error on as an exception pointer, so failureSheet has to work out the kind of
    // error itself. X-9 is the code that was looked up.
    const auto sheet = [this](const CenterError &error) {
        return assets::failureSheet(center, std::make_exception_ptr(error), u"X-9"_s);
    };
    grant({});
    QVariantMap notFound = sheet(CenterError(404, u"Tidak ada"_s, u"ASSET_NOT_FOUND"_s));
    EXPECT_EQ(notFound.value(u"title"_s), u"Kode tidak terdaftar"_s);
    EXPECT_EQ(notFound.value(u"text"_s), u"\"X-9\" tidak ditemukan di master aset."_s);
    EXPECT_FALSE(notFound.value(u"canCreate"_s).toBool());
    // The same error again with one more permission: the offer to create the asset is what
    // changes.
    grant({"operational:asset:create"});
    notFound = sheet(CenterError(404, u"Tidak ada"_s, u"ASSET_NOT_FOUND"_s));
    EXPECT_TRUE(notFound.value(u"canCreate"_s).toBool());
    // Without a code the service itself is missing.
    const QVariantMap missing = sheet(CenterError(404, u"Not Found"_s));
    EXPECT_EQ(missing.value(u"title"_s), u"Gagal mencari aset"_s);
    EXPECT_EQ(missing.value(u"text"_s),
              u"Layanan Velto Center belum tersedia di aplikasi. Coba lagi nanti."_s);
    EXPECT_FALSE(missing.value(u"canCreate"_s).toBool());
    // Status 0 stands for no answer at all. The sheet shows the standard connection text and not
    // the error's own message.
    EXPECT_EQ(sheet(CenterError(0, u"x"_s)).value(u"text"_s), velto::test::kNoConnection);
}

TEST_F(AssetScannerTest, BusyDropsCodesUntilTheQuickSheetAndItsActionAreDone)
{
    grant({"operational:asset:edit"});
    // Answers are kept back here, so the look-up stays open until the test releases it and the
    // busy state can be examined meanwhile.
    std::vector<velto::test::Responder> held;
    backend.on("GET", u"/center/api/v1/assets/lookup"_s,
               [&held](const auto &, auto r) { held.push_back(std::move(r)); });
    assets::AssetScannerState scanner(center);
    QSignalSpy sheets(&scanner, &assets::AssetScannerState::quickSheetRequested);
    QSignalSpy camera(&scanner, &assets::AssetScannerState::cameraWanted);
    scanner.handle(u"asset:AST-1"_s);
    // Busy and the hint are set before handle returns, without waiting for the request. A camera
    // that reports the same label many times in a row therefore starts one look-up.
    EXPECT_TRUE(scanner.isBusy());
    EXPECT_EQ(scanner.hint(), u"Mencari aset…"_s);
    // The last code keeps the raw text with its prefix, while the request further down carries the
    // parsed AST-1.
    EXPECT_EQ(scanner.lastCode(), u"asset:AST-1"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), 1u);
    scanner.detected({QString(), u"AST-2"_s}); // dropped: busy
    held.front().json(200, {{"success", true},
                            {"data", {{"id", "a1"}, {"asset_code", "AST-1"}, {"name", "Bor"}}}});
    ASSERT_EVENTUALLY_EQ(sheets.size(), 1);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/lookup"_s), 1);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"code"_s), u"AST-1"_s);
    EXPECT_EQ(scanner.recent().size(), 1);
    // The sheet stays open: still busy. "Pindah" stops the camera and opens the location sheet.
    scanner.handle(u"AST-3"_s);
    // The location sheet is asked for by the scanner's actions object, so the spy listens there
    // and not on the scanner.
    QSignalSpy locations(scanner.actions(), &assets::AssetActions::locationSheetRequested);
    scanner.quickChosen(u"move"_s);
    ASSERT_EVENTUALLY_EQ(locations.size(), 1);
    // This is the first camera signal since the scan: the look-up and the quick sheet left the
    // camera running, and opening the location sheet stopped it.
    ASSERT_EQ(camera.size(), 1);
    EXPECT_FALSE(camera.at(0).at(0).toBool());
    EXPECT_TRUE(scanner.isBusy());
    scanner.resume(); // the sheet closed
    // Busy clears some time after resume returns, so this must wait instead of checking at once.
    ASSERT_EVENTUALLY_TRUE(!scanner.isBusy());
    EXPECT_TRUE(camera.last().at(0).toBool());
    // Still one request, so neither AST-2 nor AST-3 was sent or queued for later.
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(scanner.hint(), u"Arahkan ke QR atau barcode label aset"_s);
}

TEST_F(AssetScannerTest, FailedLookUpShowsItsSheetAndClearsBusyWhenItCloses)
{
    grant({"operational:asset:create"});
    backend.onJson("GET", u"/center/api/v1/assets/lookup"_s, 404,
                   {{"success", false}, {"code", "ASSET_NOT_FOUND"}, {"message", "Tidak ada"}});
    assets::AssetScannerState scanner(center);
    QSignalSpy failures(&scanner, &assets::AssetScannerState::failureSheetRequested);
    QSignalSpy forms(&scanner, &assets::AssetScannerState::formRequested);
    // The spaces must be gone both from the message below and from the code filled into the form.
    scanner.handle(u" BARU-1 "_s);
    ASSERT_EVENTUALLY_EQ(failures.size(), 1);
    EXPECT_EQ(failures.at(0).at(0).toMap().value(u"text"_s),
              u"\"BARU-1\" tidak ditemukan di master aset."_s);
    EXPECT_TRUE(scanner.isBusy());
    // True means the user chose to create the asset, which opens the form and also ends the busy
    // state.
    scanner.failureClosed(true);
    ASSERT_EVENTUALLY_TRUE(!scanner.isBusy());
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms.at(0).at(0).value<velto::center::FormPageState *>();
    EXPECT_EQ(form->title(), u"Aset baru"_s);
    EXPECT_EQ(form->textOf(u"asset_code"_s), u"BARU-1"_s);
    // These values were not typed by anyone: a new asset starts with them, and they are sent on
    // saving.
    EXPECT_EQ(form->values().value(u"category"_s), u"other"_s);
    EXPECT_EQ(form->values().value(u"status"_s), u"available"_s);
    // A failed look-up leaves no recent entry.
    EXPECT_TRUE(scanner.recent().isEmpty());

    // Saved, it is created (not an edit of some asset) and its page opens in the form's place.
    backend.on("POST", u"/center/api/v1/assets"_s, [](const auto &request, auto r) {
        // Echoes the sent fields and adds an id. Since a9 occurs nowhere else, the page opened
        // below must have taken it from this answer.
        Json created = request.json();
        created["id"] = "a9";
        r.json(201, {{"success", true}, {"data", created}});
    });
    QSignalSpy details(&scanner, &assets::AssetScannerState::detailRequested);
    form->edit(u"name"_s, u"Bor Baru"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(details.size(), 1);
    EXPECT_EQ(details.at(0).at(0).toString(), u"a9"_s);
    const Json body = backend.requests().back().json();
    EXPECT_EQ(body["asset_code"], "BARU-1");
    EXPECT_EQ(body["name"], "Bor Baru");
    EXPECT_EQ(body["category"], "other");
    // Neither the scan nor the edit set the tracking mode or the condition, so both come from the
    // form's own defaults.
    EXPECT_EQ(body["tracking_mode"], "asset");
    EXPECT_EQ(body["condition"], "good");
    EXPECT_EQ(body["status"], "available");
}

TEST_F(AssetScannerTest, PickModeHandsTheFirstAssetBackAndKeepsNoRecent)
{
    grant({});
    const QString id = u"0f8fad5b-d9cb-469f-a165-70867728950e"_s;
    // Scripts the address of one asset, not the look-up by code: a scanned web address holding a
    // UUID is fetched directly by that id.
    backend.onJson("GET", u"/center/api/v1/assets/"_s + id, 200,
                   {{"success", true}, {"data", {{"id", id.toStdString()}, {"name", "Bor"}}}});
    assets::AssetScannerState scanner(center);
    scanner.setPickMode(true);
    QSignalSpy picked(&scanner, &assets::AssetScannerState::assetPicked);
    QSignalSpy sheets(&scanner, &assets::AssetScannerState::quickSheetRequested);
    scanner.handle(u"https://center.example/assets/"_s + id);
    ASSERT_EVENTUALLY_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).toMap().value(u"name"_s), u"Bor"_s);
    EXPECT_TRUE(scanner.recent().isEmpty());
    EXPECT_EQ(sheets.size(), 0);
    // Pick mode has no sheet to wait for, so busy clears without a call to resume.
    ASSERT_EVENTUALLY_TRUE(!scanner.isBusy());
}

TEST_F(AssetScannerTest, DetailModeStopsTheCameraUntilThePageIsBack)
{
    grant({});
    backend.onJson("GET", u"/center/api/v1/assets/lookup"_s, 200,
                   {{"success", true}, {"data", {{"id", "a1"}, {"name", "Bor"}}}});
    assets::AssetScannerState scanner(center);
    // With quick mode off, a found asset goes straight to its page and no quick sheet is shown.
    scanner.setQuickMode(false);
    QSignalSpy pages(&scanner, &assets::AssetScannerState::detailRequested);
    QSignalSpy camera(&scanner, &assets::AssetScannerState::cameraWanted);
    scanner.handle(u"AST-1"_s);
    ASSERT_EVENTUALLY_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).at(0).toString(), u"a1"_s);
    // Unlike the quick sheet, the page stops the camera right away, and the scanner stays busy
    // until resume reports that the page is gone.
    EXPECT_FALSE(camera.at(0).at(0).toBool());
    EXPECT_TRUE(scanner.isBusy());
    scanner.resume();
    ASSERT_EVENTUALLY_TRUE(!scanner.isBusy());
    EXPECT_TRUE(camera.last().at(0).toBool());
}

TEST_F(AssetScannerTest, AnswerForAClosedScreenIsDropped)
{
    grant({});
    std::vector<velto::test::Responder> held;
    backend.on("GET", u"/center/api/v1/assets/lookup"_s,
               [&held](const auto &, auto r) { held.push_back(std::move(r)); });
    // Held by pointer so the test can destroy the scanner while its request is still open.
    auto scanner = std::make_unique<assets::AssetScannerState>(center);
    scanner->handle(u"AST-1"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), 1u);
    // Destroyed before the answer is sent, so whatever waits for that answer must not touch the
    // scanner any more.
    scanner.reset();
    held.front().json(200, {{"success", true}, {"data", {{"id", "a1"}}}});
    // Nothing is left to reach: a second request proves the loop ran past the answer.
    backend.onJson("GET", u"/center/api/v1/ping"_s, 200, {{"success", true}, {"data", true}});
    velto::test::await(center.get(u"/ping"_s));
}

TEST_F(AssetScannerTest, UpdatedRecordIsAToastAndReplacesItsRecentChip)
{
    grant({"operational:asset:assign"});
    backend.onJson("GET", u"/center/api/v1/assets/lookup"_s, 200,
                   {{"success", true},
                    {"data", {{"id", "a1"}, {"asset_code", "AST-1"}, {"status", "available"}}}});
    // The updated record differs from the looked-up one in status and holder. The toast, the
    // recent chip and the tiles below must all show these new values.
    backend.onJson("POST", u"/center/api/v1/assets/a1/assign"_s, 200,
                   {{"success", true},
                    {"data",
                     {{"id", "a1"},
                      {"asset_code", "AST-1"},
                      {"status", "assigned"},
                      {"assigned_to_name", "Budi"}}}});
    assets::AssetScannerState scanner(center);
    QStringList toasts;
    // Keeps the message and ignores the error flag that comes with each toast.
    QObject::connect(&scanner, &assets::AssetScannerState::toast,
                     [&](const QString &message, bool) { toasts.append(message); });
    QSignalSpy sheets(&scanner, &assets::AssetScannerState::quickSheetRequested);
    QSignalSpy forms(scanner.actions(), &assets::AssetActions::formRequested);
    scanner.handle(u"AST-1"_s);
    ASSERT_EVENTUALLY_EQ(sheets.size(), 1);
    scanner.quickChosen(u"assign"_s);
    ASSERT_EVENTUALLY_EQ(forms.size(), 1);
    auto *form = forms.at(0).at(0).value<velto::center::FormPageState *>();
    form->edit(u"assigned_to_name"_s, u"Budi"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(toasts, QStringList{u"AST-1 diperbarui · Dipinjam"_s});
    EXPECT_EQ(scanner.recent().front().toMap().value(u"line"_s), u"AST-1 · Dipinjam"_s);
    // A recent chip opens its sheet at once, without a new look-up.
    scanner.resume();
    ASSERT_EVENTUALLY_TRUE(!scanner.isBusy());
    scanner.openRecent(0);
    ASSERT_EVENTUALLY_EQ(sheets.size(), 2);
    // Return and hand-over appear in place of lending, so the sheet was built from the updated
    // record and not from the first answer.
    EXPECT_EQ(labels(sheets.last().at(0).toMap().value(u"tiles"_s).toList()),
              QStringList({u"Detail"_s, u"Kembalikan"_s, u"Alihkan"_s, u"Label"_s}));
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/assets/lookup"_s), 1);
    scanner.quickChosen(QString());
}

// Answers a file choice without a dialog, whatever was asked for. The path must be set before the
// scanner opens the gallery.
class OnePicture final : public velto::core::FilePicker
{
public:
    QCoro::Task<QStringList> pickFiles(velto::core::FilePickRequest) override
    {
        co_return QStringList{path};
    }
    QString path;
};

TEST_F(AssetScannerTest, PictureWithoutACodeIsAnErrorToast)
{
    OnePicture picker;
    QTemporaryDir dir;
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    picker.path = dir.filePath(u"kosong.png"_s);
    ASSERT_TRUE(blank.save(picker.path));
    // The instance is shared by the whole process and points at a local of this test, so it is set
    // back to null further down, once the picture has been handled.
    velto::core::FilePicker::setInstance(&picker);
    grant({});
    assets::AssetScannerState scanner(center);
    QSignalSpy toasts(&scanner, &assets::AssetScannerState::toast);
    scanner.fromGallery();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    velto::core::FilePicker::setInstance(nullptr);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Tidak ada QR/barcode di gambar itu."_s);
    // The flag marks the toast as an error.
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
    EXPECT_FALSE(scanner.isBusy());
}

TEST_F(AssetScannerTest, PictureWithTwoCodesLooksUpTheFirstTheDecoderFound)
{
    OnePicture picker;
    QTemporaryDir dir;
    picker.path = dir.filePath(u"dua.png"_s);
    ASSERT_TRUE(twoLabels("AST-0021", "AST-0022").save(picker.path));
    // Decodes the same file first to learn which code comes first. The order belongs to the
    // decoder, so the expectation uses this list and not a fixed text.
    const QStringList codes = velto::core::readBarcodeFile(picker.path);
    ASSERT_EQ(codes.size(), 2);
    velto::core::FilePicker::setInstance(&picker);
    grant({});
    backend.onJson(
        "GET", u"/center/api/v1/assets/lookup"_s, 200,
        {{"success", true}, {"data", {{"id", "a1"}, {"asset_code", "AST-0021"}, {"name", "Bor"}}}});
    assets::AssetScannerState scanner(center);
    QSignalSpy toasts(&scanner, &assets::AssetScannerState::toast);
    scanner.fromGallery();
    // Once the request has gone out the picture has been picked and read, so the picker can be
    // taken away.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/assets/lookup"_s), 1);
    velto::core::FilePicker::setInstance(nullptr);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"code"_s), codes.first());
    // A second code in the picture is passed over silently: one look-up, no message.
    EXPECT_TRUE(toasts.isEmpty());
}

} // namespace
