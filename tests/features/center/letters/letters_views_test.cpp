// The letters screens over the demo back-end's letters world: each loads without a QML warning
// and shows what a person looks for first. Pictures land in VELTO_SCREENSHOT_DIR.
#include "core/api/auth_image_provider.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/letters/reauth_sheet_state.h"
#include "features/center/letters/stamp_placement.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_letters.h"
#include "widgets/velto_one_app_state.h"

#include <QAccessible>
#include <QClipboard>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

// One row of the parameterised test: which QML file to load, which item proves that it shows its
// data, and a picture name that does three jobs. It names the screenshot, becomes the test's name,
// and tells propertiesFor which route to open when one view appears in two rows.
struct ScreenCase
{
    const char *view;
    // Looked up with qml->item, and it must be visible as well as present, so an item that exists
    // but is hidden does not pass.
    const char *marker;
    // Holds exactly one hyphen and differs from row to row, because the suite's name generator
    // turns it into the test's name.
    const char *picture;
};

// Fixture for the letters screens. The constructor points process-wide state (colours, CenterApi
// instance, navigator, environment) at this test's own objects, and the destructor puts it back.
// Each test fills qml itself, with loadView or by hand when it needs another window size or other
// properties, and the destructor then checks that harness for QML warnings.
class LettersViewTestBase : public velto::test::ApiTest
{
protected:
    // client belongs to the ApiTest base, which is constructed before this class's members, so
    // center can take it here.
    LettersViewTestBase() : center(*client)
    {
        allowSlowAnswers();
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        signIn();
        // Unset or non-numeric variables read as 0, so only a value of 1 switches the colours
        // over; anything else gives the default set.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        // The instance is a plain pointer to a member of this fixture, so the destructor must
        // clear it before center is destroyed.
        CenterApi::setInstance(&center);
        // Stands in for the real navigation: it returns true for any location and goes nowhere, so
        // a screen that navigates stays loaded for the checks that follow.
        velto::center::setNavigator([](const QString &) { return true; });
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        // The demo's letters are dated from today.
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
        // By now the fixture's clock agrees with the machine's. msecsTo is positive when the
        // machine is ahead, so a fixture clock two hours behind was moved forward by 7,200,000 ms,
        // and one that was ahead was moved back.
        velto::demo::installDemoLetters(backend, velto::test::demoDataDir());
        // The public verification service answers on the same listener here.
        velto::demo::installDemoLettersVerify(backend);
        // The environment belongs to the whole process, so the value would reach later tests if
        // the destructor did not unset it.
        qputenv("VELTO_CENTER_WEB", backend.baseUrl().toUtf8());
    }
    // Checks first and dismantles afterwards: the messages live in the harness and are lost with
    // it. The check is an EXPECT because GoogleTest's ASSERT macros return from the function,
    // which a destructor does not allow.
    ~LettersViewTestBase() override
    {
        // A test that stops before it makes a harness leaves qml null.
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        // The window and its QML objects go while the navigator and the CenterApi instance are
        // still set, so nothing in QML outlives the globals it was loaded with.
        qml.reset();
        velto::center::setNavigator({});
        qunsetenv("VELTO_CENTER_WEB");
        // Back to the default colours whatever VELTO_SHOT_DARK said, so tests outside this fixture
        // do not inherit the choice.
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    // Loads one of the letters' views in a window of size, with the route it is opened on;
    // with signedImages, pictures are fetched with the session's header.
    [[nodiscard]] bool loadView(const QString &view, bool signedImages = false,
                                QSize size = QSize(1000, 1100))
    {
        // A fresh harness for the view. The tests that use loadView call it once, on an empty qml.
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = size;
        // With an empty picture name propertiesFor takes its default branch: the "sign" tab, the
        // document list, or the code SG-502-A1DW.
        options.initialProperties = propertiesFor(view, {});
        if (signedImages)
            qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/"_s + view), options);
    }

    // Chooses the initial properties by the view's file name, and for three views also by the
    // picture name, which tells their two rows apart. The maps name records by id, such as letter
    // 502 or stamp st-1, so those ids have to agree with the demo data.
    QVariantMap propertiesFor(const QString &view, const QString &picture)
    {
        // One signer with a place already set on page 1, used by the signing screen's letter
        // below.
        const QVariantMap signer{
            {u"user_id"_s, u"101"_s},
            {u"placement"_s,
             QVariantMap{{u"page"_s, 1}, {u"x"_s, 60}, {u"y"_s, 78}, {u"w"_s, 30}, {u"h"_s, 8}}}};
        // Only "letters-out" opens the outgoing tab; any other picture name, the empty one
        // included, opens "sign".
        if (view == u"LettersScreen.qml"_s)
            return {{u"route"_s,
                     QVariantMap{{u"args"_s, QVariantMap{{u"tab"_s, picture == u"letters-out"_s
                                                                        ? u"out"_s
                                                                        : u"sign"_s}}}}}};
        if (view == u"LetterDetailScreen.qml"_s)
            return {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"502"_s}}}}}};
        // "my-document" goes straight to document 701 through its location; otherwise the same
        // routes component starts at the list.
        if (view == u"MyDocumentsRoutes.qml"_s)
            return {{u"route"_s, QVariantMap{{u"location"_s, picture == u"my-document"_s
                                                                 ? u"/documents/mine/701"_s
                                                                 : u"/documents/mine"_s}}}};
        // Two codes for one screen: the one chosen by "verify-unverified" must lead to the
        // unverified marker, the other to the ordinary title.
        if (view == u"LetterVerifyResultScreen.qml"_s)
            return {
                {u"route"_s,
                 QVariantMap{{u"args"_s, QVariantMap{{u"code"_s, picture == u"verify-unverified"_s
                                                                     ? u"VLT-507-CX1B"_s
                                                                     : u"SG-502-A1DW"_s}}}}}};
        // This screen takes the letter itself as a map, not a route with an id to load it by.
        if (view == u"SignLetterScreen.qml"_s)
            return {{u"letter"_s, QVariantMap{{u"id"_s, u"501"_s},
                                              {u"letter_number"_s, u"001/UND/XII/2026"_s},
                                              {u"signers"_s, QVariantList{signer}}}}};
        if (view == u"StampDetailScreen.qml"_s)
            return {{u"stampId"_s, u"st-1"_s}};
        if (view == u"LetterCountersScreen.qml"_s)
            return {{u"letterType"_s, QVariantMap{{u"id"_s, u"t-sj"_s},
                                                  {u"code"_s, u"SJ"_s},
                                                  {u"reset_period"_s, u"yearly"_s}}}};
        if (view == u"LetterFromAssetsScreen.qml"_s)
            return {{u"route"_s, QVariantMap()}};
        // The expected hash is a four-letter word, which can never equal a SHA-256 written as 64
        // hex digits. The viewer is therefore opened with a hash that does not match its file.
        if (view == u"LetterPdfScreen.qml"_s)
            return {{u"letterId"_s, u"502"_s},
                    {u"title"_s, u"Permohonan izin"_s},
                    {u"expectedSha256"_s, u"beda"_s}};
        // The order counts: the reordering test expects Sari Contoh first and Agus Contoh second
        // when the editor opens.
        if (view == u"SignersEditorScreen.qml"_s)
            return {
                {u"letter"_s,
                 QVariantMap{{u"id"_s, u"503"_s},
                             {u"signers"_s,
                              QVariantList{QVariantMap{{u"user_id"_s, u"12"_s},
                                                       {u"signer_name"_s, u"Sari Contoh"_s}},
                                           QVariantMap{{u"user_id"_s, u"7"_s},
                                                       {u"signer_name"_s, u"Agus Contoh"_s}}}}}}};
        // Views not listed above, such as SignaturePadScreen.qml, load with no initial properties
        // at all.
        return {};
    }

    // Declared before qml, so it is destroyed after it: members go in reverse order.
    CenterApi center;
    // Null until a test makes its harness. A test that loads several views in turn replaces it,
    // and the destructor sees only the last one.
    std::unique_ptr<QmlSmoke> qml;
};

// Adds the parameter to the shared fixture in a class of its own, so the TEST_F tests can use
// LettersViewTestBase without being given a ScreenCase.
class LettersViewTest : public LettersViewTestBase, public ::testing::WithParamInterface<ScreenCase>
{};

TEST_P(LettersViewTest, ShowsTheDemoData)
{
    const ScreenCase &c = GetParam();
    const QString view = QString::fromUtf8(c.view);
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    QSize size(1000, 1100);
    // VELTO_SHOT_WIDTH changes only the width: 420 gives a window of 420 by 1100. Unset,
    // non-numeric, zero or negative values keep 1000.
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        size.setWidth(width);
    options.windowSize = size;
    // The picture name goes along here, unlike in loadView, so that rows sharing a view open on
    // different routes.
    options.initialProperties = propertiesFor(view, QString::fromUtf8(c.picture));
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/"_s + view), options));
    const QString marker = QString::fromUtf8(c.marker);
    // The data arrives after the load, so the marker is polled for; until its part of the view is
    // built, item returns null.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *found = qml->item(marker);
        return found && found->isVisible();
    })) << marker.toStdString();
    // The condition is never true, so this is simply a pause of 300 ms in which the screen can
    // settle before its picture is taken. The result is ignored on purpose.
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    qml->keepScreenshot(QString::fromUtf8(c.picture));
}

// LettersScreen, MyDocumentsRoutes and LetterVerifyResultScreen stand here twice, with a different
// marker and picture each time. A new row for a view that needs initial properties also needs a
// branch in propertiesFor.
INSTANTIATE_TEST_SUITE_P(
    Screens, LettersViewTest,
    ::testing::Values(
        ScreenCase{"LettersScreen.qml", "signNow", "letters-sign"},
        // The rows of the outgoing letters, under the header the list view makes itself.
        ScreenCase{"LettersScreen.qml", "letterTitle", "letters-out"},
        ScreenCase{"LetterDetailScreen.qml", "verificationCard", "letter-detail"},
        ScreenCase{"SignLetterScreen.qml", "stampSection", "letter-sign"},
        ScreenCase{"LetterPdfScreen.qml", "hashStrip", "letter-pdf"},
        ScreenCase{"SignaturePadScreen.qml", "signaturePad", "signature-pad"},
        ScreenCase{"LetterComposeScreen.qml", "signersBlock", "letter-compose"},
        ScreenCase{"SignersEditorScreen.qml", "signersBlock", "signers-editor"},
        ScreenCase{"IncomingLetterScreen.qml", "incomingScanPanel", "incoming-new"},
        ScreenCase{"MyDocumentsRoutes.qml", "waitingHeader", "my-documents"},
        ScreenCase{"MyDocumentsRoutes.qml", "myDocumentSign", "my-document"},
        ScreenCase{"LetterVerifyScreen.qml", "verifyManual", "verify-scanner"},
        ScreenCase{"MySignatureScreen.qml", "mySignatureCards", "my-signature"},
        ScreenCase{"LetterFromAssetsScreen.qml", "assetLinesBlock", "from-assets"},
        ScreenCase{"LetterNumberingScreen.qml", "numberingGeneral", "letter-numbering"},
        ScreenCase{"LetterCountersScreen.qml", "counterSet", "letter-counters"},
        ScreenCase{"LetterTemplatesScreen.qml", "templateRow", "letter-templates"},
        ScreenCase{"LetterheadsPdfScreen.qml", "letterheadCard", "letterheads-pdf"},
        ScreenCase{"StampLibraryScreen.qml", "stampCard", "stamp-library"},
        ScreenCase{"StampDetailScreen.qml", "stampCaption", "stamp-detail"},
        ScreenCase{"LetterSettingsScreen.qml", "letterSignatureCards", "letter-settings"},
        ScreenCase{"LetterVerifyResultScreen.qml", "verifyTitle", "verify-result"},
        ScreenCase{"LetterVerifyResultScreen.qml", "verifyUnverified", "verify-unverified"}),
    [](const auto &info) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so
        // "letters-sign" becomes "letters_sign". Only the first hyphen is replaced, so a second
        // one would stay and make the name invalid; with no hyphen at all, find returns npos and
        // replace throws.
        return std::string(info.param.picture)
            .replace(std::string(info.param.picture).find('-'), 1, "_");
    });

} // namespace

namespace {

// A fully signed document offers its filed copy: the toast carries "Buka".
TEST_F(LettersViewTestBase, AFullySignedDocumentOffersItsCopy)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    // A narrow window: the toast's message must wrap.
    options.windowSize = QSize(420, 800);
    // Document 703 is opened directly by its location, without passing through the list.
    options.initialProperties = {
        {u"route"_s, QVariantMap{{u"location"_s, u"/documents/mine/703"_s}}}};
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/MyDocumentsRoutes.qml"_s), options));
    // Presence is enough here: the title serves only as a place in the item tree from which the
    // page is found.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"myDocumentTitle"_s) != nullptr; }));
    QQuickItem *title = qml->item(u"myDocumentTitle"_s);
    QObject *state = nullptr;
    QQuickItem *page = title;
    // Climbs from the title through its parent items until one has myDocumentState as a direct
    // child. On a hit, page stays at that owner, which is the item hidden and shown below. If the
    // climb passes the root, both page and state end up null.
    for (; page && !state; page = state ? page : page->parentItem())
        state = page->findChild<QObject *>(u"myDocumentState"_s, Qt::FindDirectChildrenOnly);
    // Ends the test before page is used: a null state also means that page ran out of parents.
    ASSERT_NE(state, nullptr);
    // The signature completes while the signing page still covers the document: the toast is
    // made on a hidden page and must show its action once the page is back.
    page->setVisible(false);
    // Called on the object's own thread, so signedAll has run when this returns, with the page
    // still hidden.
    QMetaObject::invokeMethod(state, "signedAll");
    // A pause with the page hidden, so that the toast is made in that state and not after the page
    // returns.
    qml->waitFor([] { return false; }, std::chrono::milliseconds(100));
    page->setVisible(true);
    // Visible alone would not do: an action laid out while its page was hidden could be left with
    // no width or at position 0. Both must be positive, which shows that the row was laid out
    // again.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *action = qml->item(u"toastAction"_s);
        return action && action->isVisible() && action->width() > 0 && action->x() > 0;
    })) << qml->item(u"toastAction"_s)->width()
        << " " << qml->item(u"toastAction"_s)->x();
    EXPECT_EQ(qml->text(u"toastAction"_s), u"Buka"_s);
    // Its text stands out on the toast's dark ground.
    auto *label = qml->item(u"toastAction"_s)->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(label, nullptr);
    const QColor ink = label->property("color").value<QColor>();
    const QColor ground = qml->item(u"toast"_s)->property("color").value<QColor>();
    // Lightness runs from 0 to 1 and the difference is taken without its sign, so light on dark
    // and dark on light both count. Ink at 0.9 on a ground of 0.2 differs by 0.7 and passes; 0.5
    // on 0.3 does not.
    EXPECT_GT(std::abs(ink.lightnessF() - ground.lightnessF()), 0.3)
        << ink.name().toStdString() << " on " << ground.name().toStdString();
}

} // namespace

namespace {

// The designer draws the demo's preview of the design, new or stored, once typing would pause.
TEST_F(LettersViewTestBase, TheStampDesignerShowsThePreviewOfItsDesign)
{
    // Two designs: an empty map opens the designer on a new stamp, a map with an id opens it on a
    // stored one. The save button's words and the control that appears for the shape differ
    // accordingly.
    const struct
    {
        QVariantMap stamp;
        const char *picture;
        const char *save;
        const char *marker; // a control only this shape shows
    } cases[] = {
        {{}, "stamp-designer-new", "Buat cap", "field_top_text"},
        {{{u"id"_s, u"st-3"_s},
          {u"name"_s, u"Cap Lama"_s},
          {u"allowed_role_slugs"_s, QVariantList{u"admin"_s}},
          {u"spec"_s, QVariantMap{{u"shape"_s, u"rect"_s},
                                  {u"title"_s, u"SALINAN"_s},
                                  {u"date_mode"_s, u"blank"_s},
                                  {u"color"_s, u"black"_s}}}},
         "stamp-designer-rect",
         "Simpan (versi baru bila desain berubah)",
         "word_SALINAN"},
    };
    for (const auto &c : cases) {
        // One harness at a time: a new one made while the last lives would chain to it.
        qml.reset();
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        QSize size(1000, 1100);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        // Window and stamp are set before the load, so the designer's first preview is already
        // that of the given design.
        options.windowSize = size;
        options.initialProperties = {{u"stamp"_s, c.stamp}};
        ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/StampDesignerScreen.qml"_s),
                              options));
        // The fixture's clock does not run by itself here; it is moved 450 ms at once, in place of
        // a real wait for the pause in typing.
        env.clock.advance(std::chrono::milliseconds(450));
        // Ready means that the picture was fetched and decoded, so this covers the way to the
        // back-end and back, not just the item.
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *preview = qml->item(u"stampPreview"_s);
            return preview && preview->isVisible() &&
                   preview->property("status").toInt() == 1; // Image.Ready
        })) << c.picture;
        EXPECT_EQ(qml->text(u"saveStamp"_s), QString::fromUtf8(c.save));
        // field_top_text belongs to the new design and word_SALINAN to the rectangular one, so
        // finding the marker shows that the controls followed the stamp's shape.
        QQuickItem *marker = qml->item(QString::fromUtf8(c.marker));
        ASSERT_NE(marker, nullptr) << c.marker;
        EXPECT_TRUE(marker->isVisible()) << c.marker;
        // The role card is waited for separately from the preview, so that it is in the screenshot
        // too.
        ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"roleCard"_s)->isVisible(); }));
        qml->keepScreenshot(QString::fromUtf8(c.picture));
        // Checked inside the loop because the next turn destroys this harness with its messages;
        // the fixture's destructor would check only the last case.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// How many shown items under from carry the text.
int shownWithText(QQuickItem *from, const QString &text)
{
    // A hidden item ends the search of its whole branch, since an item under an invisible parent
    // is not shown either. Null counts as nothing shown.
    if (!from || !from->isVisible())
        return 0;
    // An item without a text property yields an empty string, so it does not count as long as the
    // text asked for is not empty.
    int count = from->property("text").toString() == text ? 1 : 0;
    // Follows the visual children and adds up their counts. A title in the dialog and a copy of it
    // in a nested row would give 2.
    for (QQuickItem *child : from->childItems())
        count += shownWithText(child, text);
    return count;
}

// The outcome of a signature reads its title once, under its icon.
TEST_F(LettersViewTestBase, TheSigningOutcomeShowsItsTitleOnce)
{
    // With the signed image provider, as this screen shows pictures of stamps.
    ASSERT_TRUE(loadView(u"SignLetterScreen.qml"_s, true));
    // The failure first: closing the success would close the screen, which stands on no stack
    // here.
    for (const auto &[dialog, title] :
         {std::pair{u"signFailure"_s, u"Belum berhasil"_s},
          std::pair{u"signSuccess"_s, u"Berhasil ditandatangani"_s}}) {
        SCOPED_TRACE(dialog.toStdString());
        // A dialog is not an item in Qt Quick, so it is looked up with find as a plain object; its
        // title and icon are items.
        QObject *shown = qml->find(dialog);
        ASSERT_NE(shown, nullptr);
        QMetaObject::invokeMethod(shown, "open");
        // Waits for the opening fade to finish as well, so the screenshot does not catch the
        // dialog half transparent.
        ASSERT_TRUE(qml->waitFor([&] {
            QQuickItem *heading = qml->item(dialog + u"Title"_s);
            return heading && heading->isVisible() && heading->opacity() > 0.99;
        }));
        // Counted from the window's root, not from the dialog, so a second copy of the title
        // anywhere on screen would be noticed.
        EXPECT_EQ(shownWithText(qml->window()->contentItem(), title), 1);
        // The verified mark at 48 in the ok colour; the failure's mark at 40 in the bad one.
        QQuickItem *icon = qml->item(dialog + u"Icon"_s);
        ASSERT_NE(icon, nullptr);
        const bool good = dialog == u"signSuccess"_s;
        EXPECT_EQ(icon->property("glyph").toString(), good ? u"verified"_s : u"error"_s);
        EXPECT_EQ(icon->property("size").toReal(), good ? 48 : 40);
        EXPECT_EQ(icon->property("tone").value<QColor>(),
                  good ? velto::core::VeltoColors::ok() : velto::core::VeltoColors::bad());
        qml->keepScreenshot(dialog);
        // The failure is closed before the success opens, and visible turns false only when the
        // closing transition is over, so the two dialogs never overlap. The success stays open
        // until the harness goes.
        if (dialog == u"signFailure"_s) {
            QMetaObject::invokeMethod(shown, "close");
            ASSERT_TRUE(qml->waitFor([&] { return !shown->property("visible").toBool(); }));
        }
    }
}

} // namespace

namespace {

// The letter's viewer: pages 10 apart on its dark ground, zoom kept between 1 and 20 times, the
// page counter once the document reports its pages.
TEST_F(LettersViewTestBase, ThePdfViewerZoomsWithinItsRangeAndCountsItsPages)
{
    ASSERT_TRUE(loadView(u"LetterPdfScreen.qml"_s));
    // The counter is hidden until the page count is known, so its appearance tells that the
    // document has been opened.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *counter = qml->item(u"pageCounter"_s);
        return counter && counter->isVisible();
    }));
    QQuickItem *view = qml->item(u"letterPdfView"_s);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("color").value<QColor>(), QColor(0x2B, 0x2F, 0x36));
    EXPECT_EQ(qml->property(u"letterPdfPages"_s, "spacing").toReal(), 10);
    // The pages fade in; near full opacity means that the fade has ended.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"letterPdfPages"_s)->opacity() > 0.99; }));
    EXPECT_FALSE(qml->item(u"letterPdfFailed"_s)->isVisible());
    // The page is drawn before the view goes (a picture still drawn on the image reader's thread
    // when the document goes away crashes Qt 6.4's PDF image plugin).
    const auto drawn = [&] {
        // The pages are named by an index from 0, so this is the first one.
        QQuickItem *page = qml->item(u"letterPdfPage_0"_s);
        return page && page->property("status").toInt() == 1; // Image.Ready
    };
    ASSERT_TRUE(qml->waitFor(drawn));
    for (const auto &[asked, kept] :
         {std::pair{50.0, 20.0}, std::pair{2.5, 2.5}, std::pair{0.2, 1.0}}) {
        // Asked for 50 the view keeps 20, asked for 0.2 it keeps 1, and 2.5 passes through
        // unchanged, so both ends and the middle of the range are covered. The argument must be a
        // double to match the method's signature by name.
        QMetaObject::invokeMethod(view, "zoomTo", Q_ARG(double, asked));
        EXPECT_DOUBLE_EQ(view->property("zoom").toDouble(), kept) << asked;
    }
    // The hash strip's whole hash is copied by the right button as by a long press.
    QStringList toasts;
    using velto::core::VeltoOneAppState;
    // The state is a singleton that outlives the test; with the window as context object the
    // connection ends when the window does.
    QObject::connect(&VeltoOneAppState::instance(), &VeltoOneAppState::toastRequested,
                     qml->window(), [&](const QString &text) { toasts << text; });
    QQuickItem *hash = qml->item(u"hashText"_s);
    ASSERT_NE(hash, nullptr);
    // Emptied first, so that the text found below can only have come from this click.
    QGuiApplication::clipboard()->clear();
    // The middle of the text is turned from item coordinates into scene coordinates, which are the
    // ones the window's mouse events use.
    QTest::mouseClick(qml->window(), Qt::RightButton, {},
                      hash->mapToScene(QPointF(hash->width() / 2, hash->height() / 2)).toPoint());
    EXPECT_EQ(toasts, QStringList{u"SHA-256 disalin"_s});
    // A SHA-256 has 32 bytes, so 64 hex digits; a shortened form of it would be too short to pass.
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 64);
}

// "Posisi cap": a spinner while the letter's PDF opens, the reader's own reason when it cannot,
// and once open the canvas with its 14-pixel corners, the signer's box with 4, and each slider's
// value above its handle while it is held.
TEST_F(LettersViewTestBase, TheStampPlacementOpensItsPdfAndLabelsItsSliders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"surat.pdf"_s);
    {
        // The inner scope closes the file, so all its bytes are on disk before the screen opens
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(velto::demo::demoPdf({u"Surat"_s}));
    }
    // The stamp's starting place, handed to the screen as "initial". The checks further down rely
    // on x starting at 50 and y at 70.
    const QVariantMap initial{{u"page"_s, 1},   {u"x"_s, 50},     {u"y"_s, 70},
                              {u"w"_s, 19.048}, {u"h"_s, 13.468}, {u"rotation"_s, 0}};
    // Opens the placement screen on the given path in a new harness with its own image provider.
    // Everything but the path stays the same, so the failing and the working case differ only in
    // the file.
    const auto open = [&](const QString &pdf) {
        qml = std::make_unique<QmlSmoke>();
        qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
        QmlSmoke::Options options;
        options.windowSize = QSize(420, 800);
        options.initialProperties = {
            {u"args"_s,
             QVariantMap{
                 {u"pdfPath"_s, pdf},
                 {u"stampUrl"_s, velto::center::letters::stamps::stampPreviewUrl(center, u"s1"_s)},
                 {u"signerBox"_s,
                  QVariantMap{
                      {u"page"_s, 1}, {u"x"_s, 40}, {u"y"_s, 68}, {u"w"_s, 30}, {u"h"_s, 8}}},
                 {u"stamp"_s, QVariantMap{{u"width_mm"_s, 40}}},
                 {u"initial"_s, initial}}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/StampPlacementScreen.qml"_s),
                         options);
    };

    // Nothing in the directory has this name, so the reader has to report its failure.
    ASSERT_TRUE(open(dir.filePath(u"hilang.pdf"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"placementFailed"_s)->isVisible(); }));
    // The sentence is read from the state's failure map, which shows that the reader's own reason
    // was kept.
    EXPECT_EQ(qml->find(u"placementState"_s)->property("failure").toMap().value(u"message"_s),
              u"Berkas PDF tidak ditemukan."_s);
    EXPECT_FALSE(qml->item(u"placementOpening"_s)->isVisible());

    ASSERT_TRUE(open(path));
    // The file is read on a worker: the first frames show the spinner.
    EXPECT_TRUE(qml->item(u"placementOpening"_s)->isVisible());
    // The canvas takes the spinner's place once the file is read, and the next line checks that
    // both are not shown together.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"placementCanvas"_s)->isVisible(); }));
    EXPECT_FALSE(qml->item(u"placementOpening"_s)->isVisible());
    EXPECT_EQ(qml->property(u"placementCanvas"_s, "radius").toReal(), 14);
    EXPECT_EQ(qml->property(u"signerBox"_s, "radius").toReal(), 4);

    // At a desk the arrows move the stamp a millimetre a press, and it stops at the page's edge.
    QObject *placing = qml->find(u"placementState"_s);
    QQuickItem *stampBox = qml->item(u"stampBox"_s);
    ASSERT_TRUE(placing && stampBox);
    // Active focus needs an active window; without it, forceActiveFocus alone would not make
    // hasActiveFocus true.
    qml->window()->requestActivate();
    // The Tab reason tells Qt that the keyboard brought the focus, the case in which the focus
    // frame is expected.
    stampBox->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(stampBox->hasActiveFocus());
    EXPECT_TRUE(qml->item(u"stampFocus"_s)->isVisible());
    // A millimetre is taken as 1/120 of the canvas's width: on a canvas 360 pixels wide one press
    // has to move the stamp by 3 pixels, within 0.01.
    const qreal millimetre = placing->property("canvasWidth").toReal() / 120;
    const qreal before = placing->property("stampRect").toRectF().x();
    QTest::keyClick(qml->window(), Qt::Key_Right);
    EXPECT_NEAR(placing->property("stampRect").toRectF().x() - before, millimetre, 0.01);
    // Thirty plain presses would cross only a quarter of the canvas, 30 of its 120 millimetres,
    // and not reach the edge from the starting place; with Shift they do. The presses left over at
    // the edge must not push x below 0.
    for (int press = 0; press < 30; ++press)
        QTest::keyClick(qml->window(), Qt::Key_Left, Qt::ShiftModifier);
    QVariantMap placed;
    // The return value is available at once because the call runs directly on the state's own
    // thread.
    QMetaObject::invokeMethod(placing, "result", Q_RETURN_ARG(QVariantMap, placed));
    EXPECT_EQ(placed.value(u"x"_s).toDouble(), 0);
    // Moving sideways must leave the height on the page untouched.
    EXPECT_EQ(placed.value(u"y"_s).toDouble(), 70);

    for (const auto &[slider, value] :
         {std::pair{"sizeSlider", u"100%"_s}, std::pair{"rotationSlider", u"0.0°"_s}}) {
        QQuickItem *held = qml->item(QString::fromLatin1(slider));
        QQuickItem *bubble = qml->item(QString::fromLatin1(slider) + u"Value"_s);
        ASSERT_TRUE(held && bubble) << slider;
        // The value is shown only while the handle is held, so it must be hidden before the press.
        EXPECT_FALSE(bubble->isVisible()) << slider;
        // Scrolled into the window first: the sliders stand below the canvas.
        qml->item(u"placementCanvas"_s)
            ->parentItem()
            ->parentItem()
            ->parentItem()
            ->setProperty(
                "contentY",
                held->mapToItem(qml->item(u"placementCanvas"_s)->parentItem(), {0, 0}).y() - 200);
        // Worked out after the scroll, since scrolling changes where the slider stands in the
        // window. A slider 900 below the canvas's parent gives a contentY of 700.
        const QPoint middle = held->mapToScene({held->width() / 2, held->height() / 2}).toPoint();
        // Pressed and not released: the bubble, its text and the screenshot are all checked while
        // the button is down.
        QTest::mousePress(qml->window(), Qt::LeftButton, {}, middle);
        EXPECT_TRUE(qml->waitFor([&] { return bubble->isVisible(); })) << slider;
        EXPECT_EQ(bubble->property("text").toString(), value) << slider;
        qml->keepScreenshot(u"stamp-placement-"_s + QString::fromLatin1(slider));
        // Lets go of this handle, so that the next slider is pressed with no button still down.
        QTest::mouseRelease(qml->window(), Qt::LeftButton, {}, middle);
    }
}

// A file that is no PDF shows the viewer's note, and no page counter.
TEST_F(LettersViewTestBase, APdfThatCannotBeShownTellsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"rusak.pdf"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes begin like a PDF but hold none of its objects, so the reader has to open the
        // file and fail on its content, not on its absence.
        file.write("%PDF-1.4 bukan dokumen");
    }
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(600, 700);
    // The view is loaded alone and takes the path directly, without the screen that would fetch a
    // letter.
    options.initialProperties = {{u"path"_s, path}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterPdfView.qml"_s), options));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *failed = qml->item(u"letterPdfFailed"_s);
        return failed && failed->isVisible();
    }));
    // The counter exists but stays hidden, since no page count was ever reported.
    EXPECT_FALSE(qml->item(u"pageCounter"_s)->isVisible());
}

} // namespace

namespace {

// The disposition's sheet lists colleagues with their initials, position and e-mail; a picked
// one shows as a chip above the list and in the count.
TEST_F(LettersViewTestBase, TheDispositionSheetPicksSeveralColleagues)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    QSize size(1000, 1100);
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        size.setWidth(width);
    options.windowSize = size;
    options.initialProperties = propertiesFor(u"LetterDetailScreen.qml"_s, {});
    // Registered before the load, and owned by the engine from here on.
    qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterDetailScreen.qml"_s), options));
    // The card comes with the letter's data, so the sheet is looked for only when the detail has
    // been built.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"verificationCard"_s) != nullptr; }));
    QObject *sheet = qml->find(u"dispositionUsers"_s);
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    // Both conditions are needed: the colleagues arrive from the back-end, and opened turns true
    // only when the opening transition has ended.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *row = qml->item(u"dispositionUser_Agus Kusuma"_s);
        return row && row->isVisible() && sheet->property("opened").toBool();
    }));
    EXPECT_EQ(qml->text(u"dispositionUsersCount"_s), u"0 dipilih"_s);
    // With nobody picked the button must be disabled, so an empty choice cannot be confirmed.
    EXPECT_FALSE(qml->item(u"dispositionUsersDone"_s)->isEnabled());
    // Emits the row's own signal by name, so the row need not be scrolled into view or hit with
    // the mouse.
    QMetaObject::invokeMethod(qml->item(u"dispositionUser_Agus Kusuma"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *chip = qml->item(u"pickedChip_Agus Kusuma"_s);
        return chip && chip->isVisible();
    }));
    EXPECT_EQ(qml->text(u"dispositionUsersCount"_s), u"1 dipilih"_s);
    EXPECT_EQ(qml->text(u"dispositionUsersDone"_s), u"Pilih 1 orang"_s);
    EXPECT_TRUE(qml->item(u"dispositionUsersDone"_s)->isEnabled());
    // The tick is told by its colour: any colour but transparent counts as shown.
    EXPECT_TRUE(qml->item(u"dispositionUser_Agus Kusuma_check"_s)->property("color") !=
                QVariant(QColor(Qt::transparent)));
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    qml->keepScreenshot(u"disposition-users"_s);
}

// The tab the user picked stays picked when the badges are counted again (as after closing a
// letter), though the screen was opened on another tab.
TEST_F(LettersViewTestBase, ACountKeepsTheTabThePersonPicked)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 900);
    // The picture name makes propertiesFor open the outgoing tab, so the starting tab differs from
    // the one picked later.
    options.initialProperties = propertiesFor(u"LettersScreen.qml"_s, u"letters-out"_s);
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LettersScreen.qml"_s), options));
    QQuickItem *tabs = nullptr;
    // Index 2 is valid only when there are at least three tabs, so the count is awaited before the
    // index is read.
    ASSERT_TRUE(qml->waitFor([&] {
        tabs = qml->item(u"letterTabs"_s);
        return tabs && tabs->property("count").toInt() > 2;
    }));
    ASSERT_EQ(tabs->property("currentIndex").toInt(), 2);
    // When the harness's search by name does not find the state, it is searched for again from two
    // parents above the tabs.
    QObject *state = qml->find(u"lettersState"_s);
    if (!state)
        state = QmlSmoke::findItem(qml->item(u"letterTabs"_s)->parentItem()->parentItem(),
                                   u"lettersState"_s);
    ASSERT_NE(state, nullptr);
    // As a click on the first tab does it.
    QMetaObject::invokeMethod(tabs, "setCurrentIndex", Q_ARG(int, 0));
    ASSERT_EQ(tabs->property("currentIndex").toInt(), 0);
    // Noted before the recount, as the screen has already asked for the dispositions while
    // loading.
    const int before = backend.count("GET", u"/center/api/v1/letters/inbox/dispositions"_s);
    QMetaObject::invokeMethod(state, "recount");
    // One more request proves that the recount really went out; without it the last check could
    // pass with nothing having happened.
    ASSERT_TRUE(qml->waitFor([&] {
        return backend.count("GET", u"/center/api/v1/letters/inbox/dispositions"_s) > before;
    }));
    // The counter rises when the request comes in, so this pause leaves time for the answer to
    // reach the screen.
    qml->waitFor([] { return false; }, std::chrono::milliseconds(300));
    // Must still be 0. A screen that went back to its opening route would show 2 here.
    EXPECT_EQ(tabs->property("currentIndex").toInt(), 0);
}

// The PIN keypad answers the keyboard: digits type, Backspace deletes, also while one of its
// keys has the focus.
TEST_F(LettersViewTestBase, ThePinPadTakesTypedDigitsAndBackspace)
{
    // Collects the PIN of each submission; an empty list means that nothing has been sent yet.
    std::vector<std::optional<QString>> sent;
    velto::center::letters::ReauthSheetState state(
        true, u"Konfirmasi tanda tangan"_s, std::nullopt,
        [&sent](std::optional<QString> pin,
                std::optional<QString>) -> QCoro::Task<std::optional<QString>> {
            // Records the PIN and returns an empty optional; the second argument is left unused.
            sent.push_back(pin);
            co_return std::nullopt;
        });
    QTemporaryDir dir;
    QFile view(dir.filePath(u"Pad.qml"_s));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write("import QtQuick\nimport Velto.Center.Letters\n"
               "Item { width: 600; height: 800; ReauthSheet { objectName: \"reauthSheet\" } }\n");
    // Closing writes out the buffered source before the engine reads the file.
    view.close();
    qml = std::make_unique<QmlSmoke>();
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(view.fileName())));
    QObject *sheet = qml->find(u"reauthSheet"_s);
    ASSERT_NE(sheet, nullptr);
    qml->window()->requestActivate();
    // The call is matched by its argument's type name, hence the full one in Q_ARG. The sheet is
    // handed a pointer to the test's own state, which the test reads directly afterwards.
    QMetaObject::invokeMethod(sheet, "show",
                              Q_ARG(velto::center::letters::ReauthSheetState *, &state));
    ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
    // 1, 2 and 9 are typed and Backspace removes the 9, so two digits remain.
    for (const auto key : {Qt::Key_1, Qt::Key_2, Qt::Key_9, Qt::Key_Backspace})
        QTest::keyClick(qml->window(), key);
    EXPECT_EQ(state.typed(), 2);
    // Four more digits after "12" make six. No Enter is pressed: the sixth digit alone has to send
    // the PIN.
    for (const auto key : {Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6})
        QTest::keyClick(qml->window(), key);
    ASSERT_TRUE(qml->waitFor([&] { return !sent.empty(); }));
    // Also shows that the deleted 9 left no trace and that the order was kept.
    EXPECT_EQ(sent.front(), u"123456"_s);
}

// The PIN sheet stands whole inside the window, wide and narrow: its last control, the switch to
// the password, is above the window's bottom.
TEST_F(LettersViewTestBase, ThePinSheetFitsTheWindow)
{
    velto::center::letters::ReauthSheetState state(
        true, u"Konfirmasi tanda tangan"_s, std::nullopt,
        [](std::optional<QString>, std::optional<QString>) -> QCoro::Task<std::optional<QString>> {
            co_return std::nullopt;
        });
    // Both windows are 800 high, so only the width changes, from 1280 to 420. The same state
    // serves both turns.
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        qml = std::make_unique<QmlSmoke>();
        ASSERT_TRUE(qml->loadSource("import QtQuick\nimport QtQuick.Controls\n"
                                    "import Velto.Center.Letters\n"
                                    "Item { ReauthSheet { objectName: \"reauthSheet\"; "
                                    "parent: Overlay.overlay } }\n",
                                    {size, {}}));
        QObject *sheet = qml->find(u"reauthSheet"_s);
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(sheet, "show",
                                  Q_ARG(velto::center::letters::ReauthSheetState *, &state));
        ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
        QQuickItem *last = nullptr;
        // A std::function because the lambda calls itself. If several visible items carry the
        // words, the last one in tree order is kept.
        std::function<void(QQuickItem *)> find = [&](QQuickItem *from) {
            if (from->isVisible() &&
                from->property("text").toString() == u"Gunakan kata sandi akun"_s)
                last = from;
            for (QQuickItem *child : from->childItems())
                find(child);
        };
        find(qml->window()->contentItem());
        ASSERT_NE(last, nullptr);
        // In scene coordinates the window runs from 0 to its height, so the two checks say that
        // the control lies wholly between top and bottom: a bottom at 812 in a window of 800 would
        // fail.
        const QRectF shown = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
        EXPECT_LE(shown.bottom(), size.height()) << size.width() << ": " << shown.bottom();
        EXPECT_GE(shown.top(), 0) << size.width();
        qml->keepScreenshot(u"reauth-pin-%1x%2"_s.arg(size.width()).arg(size.height()));
        // Asked for each size, as the next turn replaces the harness and its messages.
        EXPECT_TRUE(qml->noWarnings());
        // The sheet is closed and gone before the next harness shows the same state in a new
        // sheet.
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    }
}

} // namespace

namespace {

// The signers are put in order by their handles: dragged a row up, or moved with the arrow
// keys; with two signers the mode is a pair of chips.
TEST_F(LettersViewTestBase, SignersAreReorderedByTheirHandles)
{
    ASSERT_TRUE(loadView(u"SignersEditorScreen.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"signerHandle_1"_s) != nullptr; }));
    // The list's model is an object held in the block's "signers" property; the test reads the
    // order and the mode from it and not from the labels.
    auto *signers = qvariant_cast<QObject *>(qml->item(u"signersBlock"_s)->property("signers"));
    ASSERT_NE(signers, nullptr);
    // Reads the rows anew at each call, so it gives the order of that moment.
    const auto names = [&] {
        QStringList out;
        for (const QVariant &row : signers->property("rows").toList())
            out.append(row.toMap().value(u"name"_s).toString());
        return out;
    };
    ASSERT_EQ(names(), (QStringList{u"Sari Contoh"_s, u"Agus Contoh"_s}));

    QQuickItem *first = qml->item(u"signerHandle_0"_s);
    QQuickItem *second = qml->item(u"signerHandle_1"_s);
    const QPointF from = second->mapToScene(QPointF(second->width() / 2, second->height() / 2));
    // The distance between the middles of the two handles is the height of one row, whatever the
    // style makes it: middles at 100 and 156 give 56.
    const qreal pitch = from.y() - first->mapToScene(QPointF(0, first->height() / 2)).y();
    ASSERT_GT(pitch, 0);
    QTest::mousePress(qml->window(), Qt::LeftButton, {}, from.toPoint());
    // The drag goes up in four equal moves, because a single jump may not be taken for a drag.
    // With a row of 56 the pointer stands 14, 28, 42 and then 56 above its start.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(qml->window(), QPointF(from.x(), from.y() - pitch * step / 4).toPoint());
    QTest::mouseRelease(qml->window(), Qt::LeftButton, {},
                        QPointF(from.x(), from.y() - pitch).toPoint());
    EXPECT_EQ(names(), (QStringList{u"Agus Contoh"_s, u"Sari Contoh"_s}));

    qml->window()->requestActivate();
    // The handle is looked up again by its index, since after the drag row 0 belongs to the other
    // signer. Down moves it below its neighbour, which restores the first order.
    qml->item(u"signerHandle_0"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Down);
    EXPECT_EQ(names(), (QStringList{u"Sari Contoh"_s, u"Agus Contoh"_s}));

    ASSERT_TRUE(qml->click(qml->item(u"chip_Paralel"_s)));
    EXPECT_EQ(signers->property("mode").toString(), u"parallel"_s);
}

// A signature is drawn with the mouse as with a finger; too little ink is refused with its
// words; the chosen ink is told to the accessibility tree as the selected swatch.
TEST_F(LettersViewTestBase, TheSignaturePadDrawsWithTheMouseAndTellsTheChosenInk)
{
    qml = std::make_unique<QmlSmoke>();
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/SignaturePadScreen.qml"_s),
                          {QSize(1000, 900), {}}));
    QQuickItem *pad = qml->item(u"signaturePad"_s);
    ASSERT_NE(pad, nullptr);
    QStringList toasts;
    using velto::core::VeltoOneAppState;
    // Bad toasts are marked with "!", so a single comparison checks both the words and that it was
    // told as a failure.
    QObject::connect(
        &VeltoOneAppState::instance(), &VeltoOneAppState::toastRequested, qml->window(),
        [&](const QString &text, bool bad) { toasts << (bad ? u"!"_s : u""_s) + text; });

    const QPoint from = pad->mapToScene(QPointF(pad->width() / 3, pad->height() / 2)).toPoint();
    QTest::mousePress(qml->window(), Qt::LeftButton, {}, from);
    // Three moves of 12 across and 4 down, ending at the point of release.
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(qml->window(), from + QPoint(12 * step, 4 * step));
    QTest::mouseRelease(qml->window(), Qt::LeftButton, {}, from + QPoint(36, 12));
    // The whole press, drag and release must count as one stroke.
    ASSERT_TRUE(qml->waitFor([&] { return pad->property("strokeCount").toInt() == 1; }));
    // Four points: not yet enough to sign with.
    ASSERT_TRUE(qml->click(qml->item(u"useSignature"_s)));
    EXPECT_EQ(toasts, QStringList{u"!Goreskan tanda tangan Anda terlebih dahulu"_s});

    // The swatches share one object name, so the tree is walked to gather them all instead of
    // asking for a single item.
    QList<QQuickItem *> swatches;
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName() == u"inkSwatch"_s)
            swatches.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(qml->window()->contentItem());
    ASSERT_EQ(swatches.size(), 2);
    const auto selected = [](QQuickItem *item) {
        // Null when the item has no accessible side, which then counts as not selected.
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(item);
        return told && told->state().selected;
    };
    EXPECT_TRUE(selected(swatches[0]));
    EXPECT_FALSE(selected(swatches[1]));
    ASSERT_TRUE(qml->click(swatches[1]));
    // Both halves matter: the new swatch must be told as selected and the old one no longer.
    EXPECT_TRUE(qml->waitFor([&] { return selected(swatches[1]) && !selected(swatches[0]); }));
    EXPECT_EQ(pad->property("ink").value<QColor>(), QColor::fromRgba(0xFF1E3A8A));
}

} // namespace

namespace {

// A CRM client picked after typing fills only the blank addressee and address: the texts typed
// before, in every field, stay on the form and reach the state.
TEST_F(LettersViewTestBase, ACrmClientKeepsWhatWasTyped)
{
    // The same check for an outgoing and an incoming letter. Each row names the picker and state
    // objects, the field for the name, the one for the address, one that the client has no value
    // for, and that field's key in the state.
    const struct
    {
        const char *view;
        const char *picker;
        const char *state;
        const char *nameField;
        const char *addressField;
        const char *otherField;
        const char *otherKey;
    } cases[] = {
        {"LetterComposeScreen.qml", "composePicker", "composeState",
         "composeText_Kepada (nama/instansi)", "composeText_Alamat tujuan", "composeText_Isi surat",
         "body"},
        {"IncomingLetterScreen.qml", "incomingPicker", "incomingState",
         "composeText_Pengirim (instansi/nama)", "composeText_Alamat pengirim",
         "composeText_Ringkasan isi", "summary"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        // The old harness goes before the new one is made, as a plain assignment would build the
        // new one first.
        qml.reset();
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = QSize(1000, 1100);
        ASSERT_TRUE(qml->load(
            QUrl(u"qrc:/qt/qml/Velto/Center/Letters/"_s + QString::fromUtf8(c.view)), options));
        QQuickItem *name = nullptr;
        ASSERT_TRUE(qml->waitFor([&] {
            name = qml->item(QString::fromUtf8(c.nameField));
            return name && name->isVisible();
        }));
        QQuickItem *address = qml->item(QString::fromUtf8(c.addressField));
        QQuickItem *other = qml->item(QString::fromUtf8(c.otherField));
        ASSERT_NE(address, nullptr);
        ASSERT_NE(other, nullptr);
        // Name and other text are filled in while the address stays blank, so one client tests
        // both keeping and filling.
        name->setProperty("text", u"Dinas Perhubungan"_s);
        other->setProperty("text", u"Mohon ditindaklanjuti."_s);

        QObject *picker = qml->find(QString::fromUtf8(c.picker));
        ASSERT_NE(picker, nullptr);
        // The client has a name too, which must not replace the typed one, and its address and
        // city come as two values inside "raw".
        const QVariantMap client{
            {u"id"_s, u"c-9"_s},
            {u"name"_s, u"PT Sinar Contoh"_s},
            {u"raw"_s, QVariantMap{{u"address"_s, u"Jl. Merdeka 1"_s}, {u"city"_s, u"Bandung"_s}}}};
        // Emits the picker's result directly, as if a client had been chosen, without opening it.
        // The result of the call is asserted because a wrong name or argument type would otherwise
        // do nothing.
        ASSERT_TRUE(QMetaObject::invokeMethod(picker, "finished", Q_ARG(QVariant, client)));

        EXPECT_EQ(name->property("text").toString().toStdString(), "Dinas Perhubungan");
        // The blank field is filled from the two values, joined with a comma and a space.
        EXPECT_EQ(address->property("text").toString().toStdString(), "Jl. Merdeka 1, Bandung");
        EXPECT_EQ(other->property("text").toString().toStdString(), "Mohon ditindaklanjuti.");
        QObject *state = qml->find(QString::fromUtf8(c.state));
        ASSERT_NE(state, nullptr);
        // The form showing a text is not enough: the state must hold it too, under the row's own
        // key.
        EXPECT_EQ(state->property("texts")
                      .toMap()
                      .value(QString::fromUtf8(c.otherKey))
                      .toString()
                      .toStdString(),
                  "Mohon ditindaklanjuti.");
        // Asked before the next turn throws this harness away.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
    }
}

} // namespace

namespace {

// The verification card's QR tile and code are buttons the keyboard reaches: Space on the code
// copies it, Enter on the QR tile opens the enlarged code.
TEST_F(LettersViewTestBase, TheVerificationCardAnswersTheKeyboard)
{
    ASSERT_TRUE(loadView(u"LetterDetailScreen.qml"_s));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *card = qml->item(u"verificationCard"_s);
        return card && card->isVisible();
    }));
    qml->window()->requestActivate();
    QQuickItem *code = qml->item(u"verificationCodeButton"_s);
    ASSERT_NE(code, nullptr);
    const QString shown = qml->text(u"verificationCode"_s);
    // An empty code would equal the cleared clipboard and let the comparison below pass without
    // any copying.
    ASSERT_FALSE(shown.isEmpty());
    QGuiApplication::clipboard()->clear();
    // Focus is set on the button, while the text compared comes from the separate verificationCode
    // item.
    code->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shown.toStdString());

    QQuickItem *qr = qml->item(u"verificationQr"_s);
    ASSERT_NE(qr, nullptr);
    qr->forceActiveFocus(Qt::TabFocusReason);
    // Key_Return is the main Enter key; the one on the number pad has another code in Qt.
    QTest::keyClick(qml->window(), Qt::Key_Return);
    QObject *sheet = qml->find(u"qrSheet"_s);
    ASSERT_NE(sheet, nullptr);
    // The sheet counts as opened only after its transition, so this is polled for.
    EXPECT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
}

} // namespace

namespace {

// The file comparison's hash line copies the whole hash, by a right click at a desk as by a long
// press.
TEST_F(LettersViewTestBase, TheComparedHashIsCopiedByARightClick)
{
    // The full hash, distinct from the shortened hashLine the card displays, so copying the
    // displayed line would fail.
    const QString hash(64, u'a');
    qml = std::make_unique<QmlSmoke>();
    // The parentheses around the check object make QML read the braces as an object and not as a
    // block of statements.
    ASSERT_TRUE(qml->loadSource(
        "import QtQuick\nimport Velto.Center.Letters\n"
        "Item { width: 420; height: 300; VerifyCheckCard { width: 400; check: ({tone: \"ok\", "
        "text: \"Berkas identik dengan versi terkini\", hash: \"" +
            hash.toUtf8() + "\", hashLine: \"SHA-256 berkas: aaaaaaaaaaaaaa…aaaaaa\"}) } }\n",
        {QSize(420, 300), {}}));
    QQuickItem *line = qml->item(u"checkHash"_s);
    ASSERT_NE(line, nullptr);
    QGuiApplication::clipboard()->clear();
    // A quarter of the way along the line, so the click falls on the left part of the item, where
    // left-aligned text begins.
    const QPoint middle = line->mapToScene({line->width() / 4, line->height() / 2}).toPoint();
    QTest::mouseClick(qml->window(), Qt::RightButton, {}, middle);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), hash.toStdString());
}

} // namespace

namespace {

// The composer's pickers open from the keyboard: Enter on the focused "Template" field opens its
// sheet as a click does.
TEST_F(LettersViewTestBase, TheComposerPickersOpenWithEnter)
{
    qml = std::make_unique<QmlSmoke>();
    QmlSmoke::Options options;
    options.windowSize = QSize(1000, 1100);
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Letters/LetterComposeScreen.qml"_s), options));
    QQuickItem *field = nullptr;
    // The pointer is set inside the condition and used after it, so it is known to be non-null and
    // visible from here on.
    ASSERT_TRUE(qml->waitFor([&] {
        field = qml->item(u"tapField_Template"_s);
        return field && field->isVisible();
    }));
    QObject *sheet = qml->find(u"templateSheet"_s);
    ASSERT_NE(sheet, nullptr);
    qml->window()->requestActivate();
    // The key goes to whichever item has the active focus, so the field must have it before Enter
    // is sent.
    field->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    EXPECT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
}

} // namespace

namespace {

// A stamp is chosen from the keyboard: Enter on a focused stamp tile selects it as a click does,
// and the keyboard stays on it.
TEST_F(LettersViewTestBase, AStampTileIsChosenWithEnter)
{
    ASSERT_TRUE(loadView(u"SignLetterScreen.qml"_s, true));
    QQuickItem *tile = nullptr;
    // Keeps the first visible stamp tile in tree order; once one is found, the rest of the walk
    // changes nothing.
    std::function<void(QQuickItem *)> find = [&](QQuickItem *from) {
        if (!tile && from->isVisible() && from->objectName().startsWith(u"stampTile_"_s))
            tile = from;
        for (QQuickItem *child : from->childItems())
            find(child);
    };
    // Searched again at each try, since the tiles appear only when the stamps have loaded.
    ASSERT_TRUE(qml->waitFor([&] {
        find(qml->window()->contentItem());
        return tile != nullptr;
    }));
    // The tile must start unselected, or Enter would have nothing to prove.
    EXPECT_FALSE(tile->property("selected").toBool());
    // The tiles are made again from the new choice: the chosen one is found anew by its name.
    const QString name = tile->objectName();
    qml->window()->requestActivate();
    tile->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    // Looks the tile up by name at each try; the old pointer may belong to an item that has been
    // destroyed since.
    EXPECT_TRUE(qml->waitFor([&] {
        QQuickItem *chosen = qml->item(name);
        return chosen && chosen->property("selected").toBool();
    }));
    // The keyboard stays on the chosen tile, made anew, for the next Tab.
    EXPECT_TRUE(qml->waitFor([&] {
        QQuickItem *chosen = qml->item(name);
        return chosen && chosen->hasActiveFocus();
    }));
    // The confirmation becomes part of the screen once a stamp is chosen.
    EXPECT_TRUE(qml->item(u"stampConfirm"_s)->isVisible());
}

} // namespace
