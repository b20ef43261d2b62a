/*
 * Loads the real login view in a window and checks its layout, texts, focus and keyboard handling
 * against canned backend answers. The fixture hands the auth controller and the API client to the
 * state class before a test loads the view; tests then find items by object name, act through
 * clicks, keys or the state object, and poll until the view has followed. The resend countdown
 * follows the manual clock, while loading, focus and entrances need real time. The fixture also
 * fails a test whose view left warnings behind.
 */
#include "features/auth/login_screen_state.h"

#include "core/auth/auth_controller.h"
#include "core/platform/launcher.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::auth::LoginScreenState;
using velto::core::AuthController;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

const QUrl kView(u"qrc:/qt/qml/Velto/Auth/LoginScreen.qml"_s);

class LoginViewTest : public velto::test::ApiTest
{
protected:
    // The services must be set before the view is loaded, because the state object is found inside
    // the view and not built by the test.
    LoginViewTest()
    {
        allowSlowAnswers();
        velto::core::Launcher::setInstance(&launcher);
        auth = std::make_unique<AuthController>(*client);
        velto::test::await(auth->restore());
        LoginScreenState::setServices(auth.get(), client.get());
    }
    // Warnings are read while the helper still exists. The view then goes before the services and
    // the launcher that its state may use.
    ~LoginViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings());
        qml.reset();
        LoginScreenState::setServices(nullptr, nullptr);
        velto::core::Launcher::setInstance(nullptr);
    }

    // Looks the state up on each call, because loading a new view brings a new object; a pointer
    // kept from an earlier view would dangle. Null when the view holds no such object.
    LoginScreenState *state()
    {
        return qobject_cast<LoginScreenState *>(qml->find(u"loginState"_s));
    }
    // Emits the button's signal directly, without a mouse event, so neither its position nor its
    // enabled state matters. A missing button fails the test but returns from this helper alone;
    // the caller runs on.
    void click(const QString &name)
    {
        // The mode segments come from a Repeater: found in the visual tree.
        QObject *button = qml->item(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(button, "clicked");
    }

    velto::core::FakeLauncher launcher;
    std::unique_ptr<AuthController> auth;
    std::unique_ptr<velto::test::QmlSmoke> qml = std::make_unique<velto::test::QmlSmoke>();
};

TEST_F(LoginViewTest, ColumnIsCentredAtMost460WideWithMarginsOfAtLeast24)
{
    // 1280 leaves (1280 - 460) / 2 = 410 on each side; 400 is too narrow for 460 and keeps 24 on
    // each side, so 400 - 48 = 352 remain.
    for (const auto &[size, x, width] :
         {std::tuple{QSize(1280, 800), 410.0, 460.0}, std::tuple{QSize(400, 800), 24.0, 352.0}}) {
        // One view at a time: the smoke helper collects the messages of one engine.
        qml.reset();
        // The reset has to come first: a plain assignment would build the new helper before
        // destroying the old one, and two would exist for a moment.
        qml = std::make_unique<velto::test::QmlSmoke>();
        QmlSmoke &view = *qml;
        ASSERT_TRUE(view.load(kView, {size, {}}));
        auto *column = qobject_cast<QQuickItem *>(view.find(u"loginColumn"_s));
        ASSERT_NE(column, nullptr);
        EXPECT_DOUBLE_EQ(column->x(), x) << size.width();
        EXPECT_DOUBLE_EQ(column->width(), width) << size.width();
        EXPECT_DOUBLE_EQ(column->y(), 24.0);
    }
}

TEST_F(LoginViewTest, ShowsTheFormAndTheErrorOfAFailedSignIn)
{
    ASSERT_TRUE(qml->load(kView, {QSize(1280, 800), {}}));
    qml->keepScreenshot(u"login-1280x800"_s);
    EXPECT_FALSE(qml->property(u"loginLoading"_s, "visible").toBool());
    // No spinner is left behind the restored session: a stopped one still fades out on the
    // render thread and keeps the window drawing frames nobody sees.
    QQuickItem *loading = qml->item(u"loginLoading"_s);
    ASSERT_NE(loading, nullptr);
    for (const QQuickItem *item : loading->findChildren<QQuickItem *>())
        EXPECT_FALSE(item->inherits("QQuickBusyIndicator")) << item->metaObject()->className();
    // The form opens in code mode; the second segment switches it to the password form.
    EXPECT_EQ(qml->text(u"loginPrimary"_s), u"Kirim kode"_s);
    EXPECT_EQ(qml->text(u"loginIdentifierLabel"_s), u"Email atau nomor WhatsApp"_s);
    click(u"loginMode1"_s);
    EXPECT_EQ(qml->text(u"loginPrimary"_s), u"Masuk"_s);

    // The tags in the answer check that server text is shown literally and not rendered as markup.
    backend.onJson("POST", u"/auth/password"_s, 401, {{"error", "<b>Kata sandi</b> salah."}});
    click(u"loginPrimary"_s);
    ASSERT_TRUE(qml->waitFor([&] { return qml->property(u"loginError"_s, "visible").toBool(); }));
    EXPECT_EQ(qml->text(u"errorNoteText"_s), u"<b>Kata sandi</b> salah."_s);
    EXPECT_EQ(qml->property(u"errorNoteText"_s, "textFormat").toInt(), int(Qt::PlainText));
}

TEST_F(LoginViewTest, CodeModeShowsTheSentLineAndTheResendCountdown)
{
    backend.onJson("POST", u"/auth/otp/request"_s, 200,
                   {{"challengeId", "c1"}, {"channel", "whatsapp"}, {"masked", "b***@velto.id"}});
    ASSERT_TRUE(qml->load(kView, {QSize(400, 800), {}}));
    state()->setIdentifier(u"budi@velto.id"_s);
    click(u"loginPrimary"_s);
    // The changed label shows that the answer has arrived and the view has moved on to the code
    // step.
    ASSERT_TRUE(
        qml->waitFor([&] { return qml->text(u"loginPrimary"_s) == u"Verifikasi & masuk"_s; }));
    EXPECT_EQ(qml->text(u"loginCodeSent"_s), u"Kode dikirim lewat WhatsApp ke b***@velto.id."_s);
    // The code field takes the focus at once: its hint shows although the field is centred (the
    // style's own placeholder hides there), and its label sits on the outline above the text.
    auto *codeField = qml->item(u"loginCode"_s);
    ASSERT_NE(codeField, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return codeField->hasActiveFocus(); }));
    EXPECT_TRUE(qml->property(u"loginCodeHint"_s, "visible").toBool());
    EXPECT_EQ(qml->text(u"loginCodeHint"_s), u"••••••"_s);
    auto *codeLabel = qml->item(u"loginCodeLabel"_s);
    ASSERT_NE(codeLabel, nullptr);
    // Maps the middle of the label into the field's coordinates, where 0 is the field's top edge.
    // Within one pixel of it the label sits on the outline; the position is polled until it gets
    // there.
    ASSERT_TRUE(qml->waitFor([&] {
        return std::abs(codeLabel->mapToItem(codeField, QPointF(0, codeLabel->height() / 2)).y()) <=
               1;
    }));
    // Two digits are enough to hide the hint and too few to be sent by themselves.
    state()->setCode(u"12"_s);
    EXPECT_FALSE(qml->property(u"loginCodeHint"_s, "visible").toBool());
    EXPECT_EQ(qml->text(u"loginResend"_s), u"Kirim ulang (60s)"_s);
    EXPECT_FALSE(qml->property(u"loginResend"_s, "enabled").toBool());
    // The whole countdown passes in one step of the manual clock, so the texts can be read right
    // after it.
    env.clock.advance(std::chrono::seconds(60));
    EXPECT_EQ(qml->text(u"loginResend"_s), u"Kirim ulang"_s);
    EXPECT_TRUE(qml->property(u"loginResend"_s, "enabled").toBool());
}

// After "Kirim kode" the card grows by the code field; on a short window the column scrolls by
// itself until the card's last button stands its margin above the window's bottom, and the
// card's top stays in sight.
TEST_F(LoginViewTest, TheGrownCardKeepsItsMarginAboveTheWindowsBottom)
{
    backend.onJson("POST", u"/auth/otp/request"_s, 200,
                   {{"challengeId", "c1"}, {"channel", "email"}, {"masked", "b***@velto.id"}});
    // 640 is the short window of the three, where the grown card has the least room. Each size
    // gets a view of its own.
    for (const QSize size : {QSize(1280, 800), QSize(420, 800), QSize(1280, 640)}) {
        qml.reset();
        qml = std::make_unique<velto::test::QmlSmoke>();
        ASSERT_TRUE(qml->load(kView, {size, {}}));
        state()->setIdentifier(u"budi@velto.id"_s);
        click(u"loginPrimary"_s);
        ASSERT_TRUE(qml->waitFor([&] { return state()->hasChallenge(); }));
        QQuickItem *last = qml->item(u"loginPasskey"_s);
        QQuickItem *form = qml->item(u"loginForm"_s);
        ASSERT_TRUE(last && form);
        // Distance from the button's lower edge to the window's bottom in scene coordinates, so
        // scrolling is included: in a window 640 high, an edge at 616 gives 24. Evaluated anew on
        // each poll.
        const auto bottomGap = [&] {
            return size.height() - last->mapToScene(QPointF(0, last->height())).y();
        };
        const auto formTop = [&] { return form->mapToScene(QPointF(0, 0)).y(); };
        // The code field must be visible as well, otherwise the gap of the card before it grew
        // could already satisfy the wait. Half a pixel is allowed for rounding.
        EXPECT_TRUE(qml->waitFor([&] {
            return qml->property(u"loginCode"_s, "visible").toBool() && bottomGap() >= 24 - 0.5;
        })) << size.width()
            << "x" << size.height() << ": " << bottomGap();
        // Guards the other end: scrolling down for the button must not push the card's top out of
        // the window.
        EXPECT_GE(formTop(), 0) << size.width() << "x" << size.height();
        // The condition cannot come true, which makes this a plain pause of 800 ms before the
        // screenshot.
        qml->waitFor([] { return false; }, std::chrono::milliseconds(800)); // the entrances
        qml->keepScreenshot(u"login-code-%1x%2"_s.arg(size.width()).arg(size.height()));
        // Checked on each pass, because the next one replaces the helper together with its
        // messages; the fixture's destructor sees just the last view.
        EXPECT_TRUE(qml->noWarnings());
    }
}

TEST_F(LoginViewTest, AWrongCodeGivesTheCodeFieldTheFocusBack)
{
    backend.onJson("POST", u"/auth/otp/request"_s, 200,
                   {{"challengeId", "c1"}, {"channel", "email"}, {"masked", "b***@velto.id"}});
    backend.onJson("POST", u"/auth/otp/verify"_s, 400, {{"error", "Kode salah."}});
    ASSERT_TRUE(qml->load(kView, {QSize(400, 800), {}}));
    state()->setIdentifier(u"budi@velto.id"_s);
    click(u"loginPrimary"_s);
    ASSERT_TRUE(qml->waitFor([&] { return state()->hasChallenge(); }));
    // Fetched before the code is sent, so that the same field is checked for focus afterwards.
    auto *codeField = qobject_cast<QQuickItem *>(qml->find(u"loginCode"_s));
    ASSERT_NE(codeField, nullptr);
    // The six digits go out by themselves; the action takes the focus off the fields meanwhile.
    state()->setCode(u"123456"_s);
    ASSERT_TRUE(qml->waitFor([&] { return qml->text(u"errorNoteText"_s) == u"Kode salah."_s; }));
    // Read without a further wait: the focus has to be back by the time the error text is shown.
    EXPECT_TRUE(codeField->hasActiveFocus());
}

// At the keyboard alone: in password mode Return in the identifier moves to the password, and
// Return there signs in with both texts as typed.
TEST_F(LoginViewTest, PasswordModeIsTypedThroughWithReturn)
{
    // A refusal is enough here: the test is about what was sent, and the error text marks the
    // moment the answer has been handled.
    backend.onJson("POST", u"/auth/password"_s, 401, {{"error", "Kata sandi salah."}});
    ASSERT_TRUE(qml->load(kView, {QSize(1280, 800), {}}));
    click(u"loginMode1"_s);
    auto *identifier = qobject_cast<QQuickItem *>(qml->find(u"loginIdentifier"_s));
    auto *password = qobject_cast<QQuickItem *>(qml->find(u"loginPassword"_s));
    ASSERT_NE(identifier, nullptr);
    ASSERT_NE(password, nullptr);
    identifier->forceActiveFocus();
    // Sends single key clicks to the window, which passes them to whichever item has the focus. A
    // wrong focus step would therefore put the text into the wrong field.
    const auto type = [this](const char *text) {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(qml->window(), *c);
    };
    type("budi");
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return password->hasActiveFocus(); }));
    // The first Return moved the focus and submitted nothing.
    EXPECT_EQ(backend.count("POST", u"/auth/password"_s), 0);
    // The outer spaces must reach the server, since they can be part of a password.
    type(" rahasia ");
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(
        qml->waitFor([&] { return qml->text(u"errorNoteText"_s) == u"Kata sandi salah."_s; }));
    ASSERT_EQ(backend.count("POST", u"/auth/password"_s), 1);
    const Json body = backend.requests().back().json();
    EXPECT_EQ(body.value("identifier", ""), "budi");
    EXPECT_EQ(body.value("password", ""), " rahasia ");
}

TEST_F(LoginViewTest, WhatsAppSheetShowsTheCodeCountdownAndQrCode)
{
    // The values feed the texts checked below: 120 seconds appear as 2:00, and the bare digits of
    // the number are shown grouped with a plus sign.
    backend.onJson("POST", u"/auth/wa/start"_s, 200,
                   {{"challengeId", "w1"},
                    {"pollToken", "p1"},
                    {"code", "VELTO-77"},
                    {"waNumber", "6281110002000"},
                    {"waLink", "https://wa.me/6281110002000?text=VELTO-77"},
                    {"expiresIn", 120}});
    // A pending status keeps the sheet waiting, so that its content can be read without a sign-in
    // closing it.
    backend.onJson("POST", u"/auth/wa/poll"_s, 200, {{"status", "pending"}});
    ASSERT_TRUE(qml->load(kView, {QSize(1280, 800), {}}));
    click(u"loginWhatsApp"_s);
    ASSERT_TRUE(qml->waitFor([&] { return qml->text(u"waCode"_s) == u"VELTO-77"_s; }));
    EXPECT_TRUE(qml->property(u"waLoginSheet"_s, "visible").toBool());
    EXPECT_EQ(qml->text(u"waSheetTitle"_s), u"Masuk lewat WhatsApp"_s);
    EXPECT_EQ(qml->text(u"waTarget"_s), u"Ke WhatsApp VELTO +62 811-1000-2000"_s);
    EXPECT_EQ(qml->text(u"waWaiting"_s), u"Menunggu · 2:00"_s);
    // The smallest QR code has 21 modules on a side, so more than 20 means that a real code was
    // built from the link.
    EXPECT_GT(qml->property(u"waQr"_s, "moduleCount").toInt(), 20);
    qml->keepScreenshot(u"whatsapp-sheet"_s);
    EXPECT_EQ(qml->text(u"waStep2"_s),
              u"Tekan kirim di WhatsApp dari nomor yang terdaftar di akun Anda."_s);

    // Leaving the sheet by its other button cancels the challenge on the server once and removes
    // the panel from the state.
    click(u"waSheetOther"_s);
    ASSERT_TRUE(qml->waitFor([&] { return backend.count("POST", u"/auth/wa/cancel"_s) == 1; }));
    EXPECT_EQ(state()->waPanel(), nullptr);
}

} // namespace
