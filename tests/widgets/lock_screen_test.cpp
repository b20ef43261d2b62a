#include "core/lock/app_lock.h"
#include "widgets/lock_screen_state.h"

#include "core/platform/device_auth.h"
#include "core/platform/secure_screen.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QCoroTask>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppLock;
using velto::core::DeviceAuth;
using velto::core::FakeDeviceAuth;
using velto::core::FakeSecureScreen;
using velto::core::LockScreenState;
using velto::core::SecureScreen;

namespace {

const QUrl kLockScreen(u"qrc:/qt/qml/Velto/Widgets/LockScreen.qml"_s);
const QUrl kLockGate(u"qrc:/qt/qml/Velto/Widgets/LockGate.qml"_s);

class LockScreenTest : public ::testing::Test
{
protected:
    LockScreenTest()
    {
        DeviceAuth::setInstance(&auth);
        SecureScreen::setInstance(&screen);
        AppLock::setInstance(&lock);
    }
    ~LockScreenTest() override
    {
        qml.reset();
        AppLock::setInstance(nullptr);
        SecureScreen::setInstance(nullptr);
        DeviceAuth::setInstance(nullptr);
    }

    void TearDown() override { EXPECT_TRUE(qml->noWarnings()); }

    void lockWithPin(const QString &pin)
    {
        QCoro::waitFor(lock.setPin(pin));
        QCoro::waitFor(lock.setEnabled(true));
        QCoro::waitFor(lock.init());
        ASSERT_TRUE(lock.isLocked());
    }
    // The lock was switched on with device authentication that the device has since lost.
    void lockWithLostDeviceAuth()
    {
        auth.setSupported(true);
        auth.setAccept(true);
        QCoro::waitFor(lock.setEnabled(true));
        auth.setSupported(false);
        QCoro::waitFor(lock.init());
        ASSERT_TRUE(lock.isLocked());
    }
    LockScreenState *state() { return qobject_cast<LockScreenState *>(qml->find(u"lockState"_s)); }
    // The named item, searched through the visual tree too (a Repeater's items are not QObject
    // children of anything).
    QQuickItem *item(const QString &name) { return qml->item(name); }
    // A real click in the middle of the named item.
    void click(const QString &name)
    {
        auto *target = item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible() && target->isEnabled()) << name.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width(), target->height()) / 2);
        QTest::mouseClick(qml->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void type(const QString &digits)
    {
        for (const QChar digit : digits)
            click(u"key_"_s + digit);
    }

    velto::test::TestEnv env;
    FakeDeviceAuth auth;
    FakeSecureScreen screen;
    AppLock lock{nullptr};
    // Last, so that the view goes before the objects it shows.
    std::unique_ptr<velto::test::QmlSmoke> qml = std::make_unique<velto::test::QmlSmoke>();
};

class LockScreenSizeTest : public LockScreenTest, public ::testing::WithParamInterface<QSize>
{};

TEST_P(LockScreenSizeTest, PinPadDrivesTheStateAndUnlocks)
{
    lockWithPin(u"246810"_s);
    const QSize size = GetParam();
    ASSERT_TRUE(qml->load(kLockScreen, {size, {}}));
    ASSERT_NE(state(), nullptr);
    qml->keepScreenshot(u"lock-pin-%1x%2"_s.arg(size.width()).arg(size.height()));
    EXPECT_EQ(qml->text(u"lockTitle"_s), u"Velto Duz terkunci"_s);
    EXPECT_EQ(qml->text(u"lockSubtitle"_s), u"Masukkan PIN aplikasi"_s);

    // Every key lies inside the window.
    for (const QString &key : {u"key_1"_s, u"key_3"_s, u"key_bio"_s, u"key_del"_s}) {
        auto *k = item(key);
        ASSERT_NE(k, nullptr);
        const QRectF box = k->mapRectToScene(QRectF(0, 0, k->width(), k->height()));
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(box)) << key.toStdString();
    }
    EXPECT_FALSE(item(u"key_bio"_s)->isEnabled());

    type(u"11111"_s);
    EXPECT_EQ(state()->enteredCount(), 5);
    click(u"key_del"_s);
    EXPECT_EQ(state()->enteredCount(), 4);
    type(u"11"_s);
    ASSERT_TRUE(qml->waitFor([&] { return !state()->message().isEmpty(); }));
    EXPECT_EQ(qml->text(u"lockMessage"_s), u"PIN salah (4 kesempatan lagi)."_s);
    EXPECT_EQ(state()->enteredCount(), 0);

    click(u"key_del"_s); // nothing to delete; the message stays until the next digit
    EXPECT_EQ(state()->message(), u"PIN salah (4 kesempatan lagi)."_s);
    type(u"2"_s);
    EXPECT_TRUE(state()->message().isEmpty());
    type(u"46810"_s);
    EXPECT_TRUE(qml->waitFor([&] { return !lock.isLocked(); }));
}

// At a desk the PIN is typed on the keyboard: the number row and the keypad's digits, and
// Backspace; a digit with Ctrl or Alt is a shortcut, not a digit.
TEST_F(LockScreenTest, ThePinIsTypedOnTheKeyboard)
{
    lockWithPin(u"246810"_s);
    // Inside the gate, as the application shows it: the lock screen has the keyboard.
    ASSERT_TRUE(qml->load(kLockGate, {QSize(1280, 800), {{u"locked"_s, true}}}));
    ASSERT_NE(state(), nullptr);
    QQuickWindow *window = qml->window();
    const auto typeKeys = [window](const QString &digits) {
        for (const QChar digit : digits)
            QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
    };
    QTest::keyClick(window, Qt::Key_1);
    QTest::keyClick(window, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(state()->enteredCount(), 2);
    QTest::keyClick(window, Qt::Key_Backspace);
    QTest::keyClick(window, Qt::Key_Backspace);
    EXPECT_EQ(state()->enteredCount(), 0);
    typeKeys(u"111111"_s);
    ASSERT_TRUE(qml->waitFor([&] { return !state()->message().isEmpty(); }));
    EXPECT_EQ(state()->message(), u"PIN salah (4 kesempatan lagi)."_s);
    // A digit pressed on the pad with the mouse leaves the keyboard with the screen.
    type(u"2"_s);
    typeKeys(u"46810"_s);
    EXPECT_TRUE(qml->waitFor([&] { return !lock.isLocked(); }));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LockScreenSizeTest,
                         ::testing::Values(QSize(1280, 800), QSize(400, 800)));

TEST_F(LockScreenTest, KeySizeAndLayoutRules)
{
    EXPECT_TRUE(LockScreenState::isWide(900, 500));
    EXPECT_TRUE(LockScreenState::isCompact(900, 500));
    EXPECT_DOUBLE_EQ(LockScreenState::keySize(900, 500), 76);
    EXPECT_FALSE(LockScreenState::isWide(300, 400));
    EXPECT_TRUE(LockScreenState::isCompact(300, 400));
    EXPECT_NEAR(LockScreenState::keySize(300, 400), 48.7, 0.05);
    EXPECT_FALSE(LockScreenState::isCompact(400, 800));
    EXPECT_DOUBLE_EQ(LockScreenState::keySize(100, 100), 40);
}

TEST_F(LockScreenTest, BiometricPromptOpensByItselfAndOnlyOnce)
{
    auth.setSupported(true);
    auth.setBiometrics(true);
    auth.setHoldPrompts(true);
    lockWithPin(u"246810"_s);
    const int before = auth.prompts();
    ASSERT_TRUE(qml->load(kLockScreen, {QSize(1280, 800), {}}));
    EXPECT_EQ(auth.prompts(), before + 1);
    click(u"key_bio"_s); // the prompt is still open
    EXPECT_EQ(auth.prompts(), before + 1);
    auth.answerPrompt(true);
    EXPECT_TRUE(qml->waitFor([&] { return !lock.isLocked(); }));
}

TEST_F(LockScreenTest, RecoveryViewWhenNothingCanUnlock)
{
    lockWithLostDeviceAuth();
    bool signedOut = false;
    AppLock::setOnSignOut([&]() -> QCoro::Task<> {
        signedOut = true;
        co_return;
    });

    ASSERT_TRUE(qml->load(kLockScreen, {QSize(400, 800), {}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->find(u"recoveryTitle"_s) != nullptr; }));
    EXPECT_EQ(qml->text(u"recoveryTitle"_s), u"Kunci tidak bisa dibuka"_s);

    click(u"settingsButton"_s);
    ASSERT_TRUE(qml->waitFor([&] { return !state()->message().isEmpty(); }));
    EXPECT_EQ(state()->message(), u"Buka Setelan → Keamanan secara manual."_s);

    click(u"signOutButton"_s);
    EXPECT_TRUE(item(u"signOutWarning"_s)->isVisible());
    EXPECT_EQ(qml->text(u"signOutButton"_s), u"Ya, keluar akun"_s);
    click(u"cancelSignOutButton"_s);
    EXPECT_EQ(qml->text(u"signOutButton"_s), u"Keluar akun"_s);
    EXPECT_FALSE(signedOut);

    click(u"signOutButton"_s);
    click(u"signOutButton"_s);
    EXPECT_TRUE(qml->waitFor([&] { return !lock.isLocked(); }));
    EXPECT_TRUE(signedOut);
    EXPECT_FALSE(lock.isEnabled());
    AppLock::setOnSignOut({});
}

TEST_F(LockScreenTest, RecoveryButtonsKeepAReadableWidthInAWideWindow)
{
    lockWithLostDeviceAuth();
    ASSERT_TRUE(qml->load(kLockScreen, {QSize(1280, 800), {}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->find(u"recoveryTitle"_s) != nullptr; }));
    qml->keepScreenshot(u"lock-recovery-1280x800"_s);
    for (const QString &name : {u"settingsButton"_s, u"signOutButton"_s}) {
        const QQuickItem *button = item(name);
        ASSERT_NE(button, nullptr);
        // Not stretched across the window: a column of its own, centred.
        EXPECT_LE(button->width(), 460) << name.toStdString();
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        EXPECT_NEAR(box.center().x(), 640, 1) << name.toStdString();
    }
}

TEST_F(LockScreenTest, GateCoversTheContentWhileLockedAndWhenAway)
{
    lockWithPin(u"246810"_s);
    ASSERT_TRUE(qml->load(kLockGate, {QSize(1280, 800), {{u"locked"_s, true}}}));
    EXPECT_NE(qml->find(u"lockScreen"_s), nullptr);
    EXPECT_FALSE(item(u"gateContent"_s)->isEnabled());
    // The layer's own ground stands in only while no lock screen does.
    ASSERT_NE(item(u"lockLayerGround"_s), nullptr);
    EXPECT_FALSE(item(u"lockLayerGround"_s)->isVisible());

    qml->root()->setProperty("locked", false);
    EXPECT_TRUE(qml->waitFor([&] { return qml->find(u"lockScreen"_s) == nullptr; }));
    EXPECT_TRUE(item(u"gateContent"_s)->isEnabled());
    EXPECT_FALSE(item(u"privacyCover"_s)->isVisible());

    QCoro::waitFor(lock.setEnabled(true));
    lock.onLifecycle(Qt::ApplicationInactive);
    EXPECT_TRUE(item(u"privacyCover"_s)->isVisible());
    lock.onLifecycle(Qt::ApplicationActive);
    EXPECT_FALSE(item(u"privacyCover"_s)->isVisible());
}

// A sheet or dialog open when the lock falls due stays under the lock screen: nothing of it
// shows or takes a click above the lock.
TEST_F(LockScreenTest, AnOpenDialogStaysUnderTheLockScreen)
{
    lockWithPin(u"246810"_s);
    QFile host(env.path(u"GateHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write("import QtQuick\nimport QtQuick.Controls\nimport Velto.Widgets\n"
               "ApplicationWindow { width: 1280; height: 800; visible: true\n"
               "  property alias gate: gate\n"
               "  LockGate { id: gate; objectName: \"gate\"; anchors.fill: parent; locked: false\n"
               "    Dialog { objectName: \"openDialog\"; parent: Overlay.overlay; modal: true;\n"
               "      anchors.centerIn: parent; width: 600; height: 500 } } }\n");
    host.close();
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(host.fileName())));
    QObject *dialog = qml->find(u"openDialog"_s);
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(qml->waitFor([&] { return dialog->property("opened").toBool(); }));
    qml->find(u"gate"_s)->setProperty("locked", true);
    ASSERT_TRUE(qml->waitFor([&] { return item(u"lockScreen"_s) != nullptr; }));
    // The middle of the window, where the dialog stood, is the lock screen's: a click there on
    // the pad's "5" enters a digit.
    // The dialog itself stays open under the lock, with whatever it holds.
    EXPECT_TRUE(dialog->property("opened").toBool());
    click(u"key_5"_s);
    EXPECT_EQ(state()->enteredCount(), 1);
    qml->keepScreenshot(u"lock-over-dialog"_s);

    // Unlocked and out of the foreground, the privacy cover too stands over the dialog.
    qml->find(u"gate"_s)->setProperty("locked", false);
    lock.onLifecycle(Qt::ApplicationInactive);
    ASSERT_TRUE(qml->waitFor([&] { return item(u"privacyCover"_s)->isVisible(); }));
    qml->keepScreenshot(u"cover-over-dialog"_s);
    lock.onLifecycle(Qt::ApplicationActive);
    EXPECT_TRUE(qml->waitFor([&] { return !item(u"privacyCover"_s)->isVisible(); }));
    EXPECT_TRUE(dialog->property("opened").toBool());
}

} // namespace
