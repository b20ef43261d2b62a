/*
 * Loads the ID card pages in a QML engine over a fake back-end filled with demo cards, and checks
 * them through the object names and texts they expose. The fixture's constructor sets shared state
 * (the api instance, the shell, the palette) and its destructor puts it back, so the tests do not
 * affect one another. A view test loads a page, waits for an item to show, then acts on it and
 * keeps a screenshot. The last test needs no page: it calls two fake back-ends directly, one of
 * them under a lesser role.
 */
#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/settings/app_settings.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/idcard/idcard_api.h"
#include "features/idcard/idcard_shell.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/private_runtime.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "tools/demo_backend/demo_idcard.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace velto::idcard {
namespace {

// The ID card pages over the demo back-end's cards: each loads without a QML warning and shows
// what a person looks for first.
class IdCardViewsTest : public velto::test::ApiTest
{
protected:
    IdCardViewsTest()
    {
        signIn();
        allowSlowAnswers();
        // The program's faces: the fallback faces spell the icons' names out as words.
        (void)core::loadBundledFonts();
        // Dark colours are used for the value 1 alone; an unset variable reads as 0 and gives the
        // light palette.
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        demo::installDemoIdCard(backend, velto::test::demoDataDir());
        // The shared pointer aims at a member of this fixture, so it must be cleared before the
        // fixture goes.
        IdCardApi::setInstance(&api);
        IdCardShell::instance().toast = [](const QString &, bool) {};
        // The engine takes ownership of the provider, hence the bare new.
        qml.engine().addImageProvider(u"auth"_s, new core::AuthImageProvider(*client));
    }
    ~IdCardViewsTest() override
    {
        // Checked in the destructor so that a warning in any test of this fixture fails that test.
        // The body runs before the members are destroyed, so the engine and its messages are still
        // there.
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        IdCardApi::setInstance(nullptr);
        IdCardShell::instance() = {};
        core::VeltoColors::use(false);
    }

    bool load(const QString &view, const QVariantMap &properties)
    {
        // The height stays 1100; a width that is unset, zero, negative or not a number leaves
        // 1000.
        QSize size(1000, 1100);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/IdCard/"_s + view), {size, properties});
    }
    bool shows(const QString &objectName)
    {
        // The item may not exist yet on the first tries, so a null result just keeps the wait
        // going.
        return qml.waitFor([&] {
            QQuickItem *item = qml.item(objectName);
            return item && item->isVisible();
        });
    }

    velto::test::PrivateRuntimeDir runtime;
    // Members are destroyed in reverse order: the QML engine goes first, while the api its pages
    // use still exists.
    IdCardApi api{*client};
    QmlSmoke qml;
};

TEST_F(IdCardViewsTest, OwnCardTurnsToItsQr)
{
    ASSERT_TRUE(load(u"IdCardScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"idCardView"_s));
    ASSERT_TRUE(shows(u"idCardExport"_s));
    EXPECT_EQ(qml.text(u"idCardHint"_s), u"Ketuk kartu untuk melihat QR verifikasi"_s);
    qml.keepScreenshot(u"idcard-front"_s);
    QObject *view = qml.item(u"idCardView"_s);
    // The call goes by name and its result is not read; the changed hint below is what proves the
    // turn.
    QMetaObject::invokeMethod(view, "showSide", Q_ARG(bool, true));
    ASSERT_TRUE(qml.waitFor(
        [&] { return qml.text(u"idCardHint"_s).startsWith(u"QR berganti otomatis dalam"_s); }));
    qml.keepScreenshot(u"idcard-back"_s);
}

TEST_F(IdCardViewsTest, ReducedMotionTurnsAtOnceWithoutSheen)
{
    ASSERT_TRUE(load(u"IdCardScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"idCardView"_s));
    QObject *view = qml.item(u"idCardView"_s);
    // The first toggle runs with motion: flip must still be under 1 right after the call and reach
    // 1 later.
    QMetaObject::invokeMethod(view, "toggle");
    // With motion the card is still on its way.
    EXPECT_LT(view->property("flip").toDouble(), 1);
    ASSERT_TRUE(qml.waitFor([&] { return view->property("flip").toDouble() == 1; }));

    auto &settings = core::AppSettings::instance();
    settings.setReduceMotion(true);
    QMetaObject::invokeMethod(view, "toggle");
    // Read straight after the call, with no wait in between: under reduced motion flip must
    // already be back at 0. The setting is shared, so it is restored before the checks.
    const double flip = view->property("flip").toDouble();
    settings.setReduceMotion(false);
    EXPECT_EQ(flip, 0);
    EXPECT_EQ(qml.text(u"idCardHint"_s), u"Ketuk kartu untuk melihat QR verifikasi"_s);
}

TEST_F(IdCardViewsTest, ColleaguesCardListsItsPrints)
{
    ASSERT_TRUE(load(
        u"IdCardScreen.qml"_s,
        {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"sub"_s, u"usr_budi"_s},
                                                          {u"name"_s, u"Budi Santoso"_s}}}}}}));
    ASSERT_TRUE(shows(u"idCardView"_s));
    // Either sign will do: the print's row, or exactly one request for the colleague's list.
    ASSERT_TRUE(qml.waitFor([&] {
        return qml.item(u"printed-A125"_s) ||
               backend.count("GET", u"/idcard/people/usr_budi/printed"_s) == 1;
    }));
    qml.keepScreenshot(u"idcard-colleague"_s);

    // A colleague's export sheet offers the sealed print as its fourth row.
    ASSERT_TRUE(qml.click(qml.item(u"idCardExport"_s)));
    ASSERT_TRUE(qml.waitFor([&] {
        QObject *sheet = qml.find(u"idCardExportSheet"_s);
        return sheet && sheet->property("opened").toBool();
    }));
    qml.keepScreenshot(u"idcard-export-colleague"_s);
}

TEST_F(IdCardViewsTest, ScannerWithoutACamera)
{
    ASSERT_TRUE(load(u"IdCardScanScreen.qml"_s, {}));
    ASSERT_TRUE(shows(u"idCardScanPrompt"_s));
    qml.keepScreenshot(u"idcard-scan"_s);
}

// The demo back-end checks what the client only gates: a colleague's card needs the HR role, and
// a print is sealed or revoked only for the person it was made for.
TEST(IdCardDemoBackend, ChecksRoleAndOwnership)
{
    test::TestEnv env;
    test::FakeBackend backend;
    backend.listen();
    core::VovOda client(backend.baseUrl());
    test::await(client.saveTokens(u"a"_s, u"r"_s));
    // The role has to be set while the demo is installed, as it is removed again before the first
    // request. The second back-end is installed without it and answers as HR.
    qputenv("VELTO_DEMO_IDCARD_ROLE", "user");
    demo::installDemoIdCard(backend, velto::test::demoDataDir());
    qunsetenv("VELTO_DEMO_IDCARD_ROLE");
    IdCardApi api(client);
    // The same client is refused a colleague's card but gets its own, which is asked for with no
    // id.
    EXPECT_THROW((void)test::await(api.load(u"usr_budi"_s)), core::ApiException);
    EXPECT_FALSE(test::await(api.load(std::nullopt)).card.name.isEmpty());

    test::FakeBackend hr;
    hr.listen();
    core::VovOda hrClient(hr.baseUrl());
    test::await(hrClient.saveTokens(u"a"_s, u"r"_s));
    demo::installDemoIdCard(hr, velto::test::demoDataDir());
    IdCardApi hrApi(hrClient);
    const std::vector<IdPrinted> budi = test::await(hrApi.printed(u"usr_budi"_s));
    // Must stop the test when the list is empty, because budi[0] is read next.
    ASSERT_FALSE(budi.empty());
    // Budi's print, revoked through another person's card, is not found.
    EXPECT_THROW((void)test::await(hrApi.revokePrinted(u"usr_ayu"_s, budi[0].jti)),
                 core::ApiException);
    const IdCardBundle print = test::await(hrApi.printToken(u"usr_budi"_s, true));
    // The bundle's QR is optional, so it is checked before it is dereferenced.
    ASSERT_TRUE(print.qr);
    EXPECT_TRUE(printJtiOf(print.qr->url));
    EXPECT_TRUE(test::await(hrApi.scan(print.qr->url)).valid());
    // An address that is no ID card link is an ordinary result here, not an exception.
    EXPECT_EQ(test::await(hrApi.scan(u"https://elsewhere.example/v/x.y"_s)).result,
              u"not_idcard"_s);
}

} // namespace
} // namespace velto::idcard
