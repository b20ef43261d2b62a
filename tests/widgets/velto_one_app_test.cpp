#include "core/auth/auth_controller.h"
#include "core/errors/error_reporter.h"
#include "core/json.h"
#include "core/lock/app_lock.h"
#include "core/notifications/notifs.h"
#include "core/platform/device_auth.h"
#include "core/platform/local_notifications.h"
#include "core/push.h"
#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"
#include "core/settings/app_settings.h"
#include "core/theme/system_appearance.h"
#include "core/theme/velto_palette.h"
#include "core/update/app_update_service.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "widgets/startup_sequence.h"
#include "widgets/velto_one_app_state.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoOneAppState;

namespace {

struct NewItemCase
{
    QString path;
    bool chat;
    std::optional<QString> opens;
};

TEST(NewItemLocationTest, FirstMatchingAreaWins)
{
    const NewItemCase cases[] = {
        {u"/notes/7"_s, true, u"/notes/new"_s},
        {u"/notesx"_s, false, u"/notes/new"_s}, // a plain prefix test
        {u"/forms"_s, true, u"/forms/new"_s},
        {u"/feed"_s, true, u"/social/new"_s},
        {u"/social/3"_s, false, u"/social/new"_s},
        {u"/"_s, true, u"/chat/new"_s},
        {u"/"_s, false, std::nullopt},
        {u"/work"_s, false, std::nullopt},
    };
    for (const NewItemCase &row : cases)
        EXPECT_EQ(VeltoOneAppState::newItemLocation(row.path, row.chat), row.opens)
            << row.path.toStdString();
}

// Whether obj is of the class named className or one derived from it (the QML types of
// animations and timers have no public C++ class to cast to).
bool isA(const QObject *obj, const char *className)
{
    for (const QMetaObject *meta = obj->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

// Every animation, timer and busy indicator that is running below root, in the visual tree (pages
// and loaded items) and among the objects' children (a Behavior's animation), by class.
QStringList runningMotion(QObject *root)
{
    QStringList running;
    QSet<QObject *> seen;
    QList<QObject *> pending{root};
    while (!pending.isEmpty()) {
        QObject *obj = pending.takeLast();
        if (!obj || seen.contains(obj))
            continue;
        seen.insert(obj);
        auto *item = qobject_cast<QQuickItem *>(obj);
        // A hidden busy indicator draws nothing.
        const bool moves = isA(obj, "QQuickAbstractAnimation") || isA(obj, "QQmlTimer") ||
                           (isA(obj, "QQuickBusyIndicator") && item && item->isVisible());
        if (moves && obj->property("running").toBool())
            running << QString::fromUtf8(obj->metaObject()->className());
        pending << obj->children();
        if (item) {
            for (QQuickItem *child : item->childItems())
                pending << child;
        }
    }
    return running;
}

// The process notification service keeps the facility it is made with, in whichever test first
// needs it: every test installs this one, made once for the process.
velto::core::FakeLocalNotifications &processNotifications()
{
    static auto *fake = new velto::core::FakeLocalNotifications;
    return *fake;
}

class VeltoOneAppTest : public velto::test::QmlSmokeTest
{
protected:
    VeltoOneAppTest()
    {
        // The process API client is made once, by the first test that needs it: a closed port on
        // this machine refuses its requests at once (the sign-out then ends the session locally).
        if (qEnvironmentVariableIsEmpty("VELTO_API_BASE"))
            qputenv("VELTO_API_BASE", "http://127.0.0.1:1/v1");
        velto::core::LocalNotifications::setInstance(&processNotifications());
    }
    ~VeltoOneAppTest() override { velto::core::LocalNotifications::setInstance(nullptr); }

    // The error reporter lives for the process: made before the test's clock, it keeps the real
    // one instead of a timer on a clock that ends with the test.
    velto::core::ErrorReporter &reporter = velto::core::ErrorReporter::instance();
    velto::test::TestEnv env;
};

TEST_F(VeltoOneAppTest, SignedOutRootShowsTheLoginRouteAndIgnoresSignedInShortcuts)
{
    VeltoOneAppState &state = VeltoOneAppState::instance();
    state.mount();
    ASSERT_NE(state.router(), nullptr);
    velto::test::QmlSmoke::Options options;
    options.windowSize = QSize(900, 700);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/VeltoOneApp.qml"_s), options));
    EXPECT_FALSE(state.isSignedIn());
    EXPECT_EQ(state.router()->topLocation(), u"/login"_s);
    // Nothing of the signed-in frame is made for the login screen.
    EXPECT_EQ(qml.item(u"sidebar"_s), nullptr);
    // Once the screen's entrance is over, nothing moves and no timer ticks until the user acts:
    // an idle login screen renders no frames.
    QStringList moving;
    EXPECT_TRUE(
        qml.waitFor([&] { return (moving = runningMotion(qml.window()->contentItem())).isEmpty(); },
                    std::chrono::seconds(5)))
        << moving.join(u", "_s).toStdString();

    state.openSearch();
    state.openNew();
    EXPECT_EQ(state.router()->topLocation(), u"/login"_s);
    EXPECT_FALSE(state.back()); // nothing to close

    // The root message host shows a message sent from outside any screen.
    state.showToast(u"Tautan tidak bisa dibuka"_s);
    EXPECT_EQ(qml.property(u"rootToasts"_s, "message").toString(), u"Tautan tidak bisa dibuka"_s);
    EXPECT_FALSE(qml.property(u"rootToasts"_s, "bad").toBool());
    // A failure keeps its failure look when a screen hands it to the window.
    state.showToast(u"Lampiran gagal diunggah"_s, true);
    EXPECT_TRUE(qml.property(u"rootToasts"_s, "bad").toBool());
    EXPECT_FALSE(qml.item(u"toastAction"_s)->isVisible());
    // A toast with an action stays up and its button opens the route it carries.
    // (Signed out, only the login page opens, so the route is one of its own.)
    state.showToast(u"Tugas dibuat"_s, false, u"Lihat"_s, u"/login?via=toast"_s);
    QQuickItem *action = qml.item(u"toastAction"_s);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->property("text").toString(), u"Lihat"_s);
    QMetaObject::invokeMethod(action, "clicked");
    EXPECT_FALSE(qml.property(u"rootToasts"_s, "showing").toBool());
    EXPECT_EQ(state.router()->topLocation(), u"/login?via=toast"_s);
}

TEST_F(VeltoOneAppTest, PaletteFollowsTheSettingAndInSystemModeTheSystem)
{
    using Mode = velto::core::AppSettings::ThemeMode;
    VeltoOneAppState &state = VeltoOneAppState::instance();
    state.mount();
    bool systemDark = false;
    velto::core::setSystemIsDark([&systemDark] { return systemDark; });
    auto &settings = velto::core::AppSettings::instance();
    settings.setThemeMode(Mode::Light);
    state.syncTheme();
    ASSERT_FALSE(velto::core::VeltoColors::isDark());
    QSignalSpy switched(&velto::core::VeltoColors::instance(),
                        &velto::core::VeltoColors::paletteChanged);

    // With the light setting the system's brightness changes nothing.
    systemDark = true;
    QEvent paletteChange(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &paletteChange);
    EXPECT_EQ(switched.count(), 0);

    settings.setThemeMode(Mode::Dark);
    EXPECT_TRUE(velto::core::VeltoColors::isDark());
    settings.setThemeMode(Mode::System); // the system is dark: no switch
    EXPECT_EQ(switched.count(), 1);
    systemDark = false;
    QCoreApplication::sendEvent(QCoreApplication::instance(), &paletteChange);
    EXPECT_FALSE(velto::core::VeltoColors::isDark());
    EXPECT_EQ(switched.count(), 2);
    velto::core::setSystemIsDark({});
}

// Last in this file: it signs the process in and out and leaves the process lock switched off.
TEST_F(VeltoOneAppTest, TheLockCoversASessionUnlessACallRunsAndItsSignOutSignsOut)
{
    using velto::core::AppLock;
    using velto::core::AuthController;
    using velto::core::AuthStatus;
    velto::test::FakeBackend backend;
    backend.listen();
    backend.serveProcessClient();
    velto::core::FakeDeviceAuth deviceAuth;
    velto::core::DeviceAuth::setInstance(&deviceAuth);
    velto::core::FakeLocalNotifications &notifications = processNotifications();
    velto::core::Notifs::instance().init();
    env.prefs->setBool(u"app_lock"_s, true);
    AppLock &lock = AppLock::instance();
    velto::test::await(lock.init());
    ASSERT_TRUE(lock.isLocked());

    VeltoOneAppState &state = VeltoOneAppState::instance();
    state.mount();
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/VeltoOneApp.qml"_s)));
    // Signed out, the lock hides nothing: the login screen stays usable.
    AuthController &auth = AuthController::instance();
    ASSERT_NE(auth.status(), AuthStatus::SignedIn);
    EXPECT_FALSE(state.isCovered());
    EXPECT_FALSE(qml.property(u"appLayers"_s, "locked").toBool());

    // The moment a session starts, the lock covers it, before its first frame.
    backend.onJson("POST", u"/auth/password"_s, 200,
                   {{"access_token", "akses-1"}, {"refresh_token", "segar-1"}});
    backend.onJson(
        "GET", u"/me"_s, 200,
        {{"user", {{"sub", "u1"}, {"name", "Budi"}}}, {"apps", velto::core::Json::array()}});
    bool coveredWhenSignedIn = false;
    QObject::connect(&state, &VeltoOneAppState::signedInChanged, &state,
                     [&] { coveredWhenSignedIn = state.isSignedIn() && state.isCovered(); });
    EXPECT_EQ(velto::test::await(auth.signInPassword(u"budi"_s, u"rahasia"_s)), std::nullopt);
    ASSERT_TRUE(state.isSignedIn());
    EXPECT_TRUE(coveredWhenSignedIn);
    const QString before = state.router()->topLocation();
    EXPECT_TRUE(state.isCovered());
    EXPECT_TRUE(AppLock::isCovering());
    EXPECT_TRUE(qml.property(u"appLayers"_s, "locked").toBool());
    // Behind the lock the window-wide keys do nothing.
    EXPECT_FALSE(state.back());
    state.openSearch();
    state.openNew();
    EXPECT_EQ(state.router()->topLocation(), before);

    // A notification tapped behind the lock waits; its page opens as soon as the session shows.
    notifications.respond({u"{\"type\":\"announcement\"}"_s, {}, false, {}});
    QCoreApplication::processEvents();
    EXPECT_EQ(state.router()->topLocation(), before);

    // A running call keeps the lock screen away, for the gate and for the lock's own rules.
    state.setInCall(true);
    EXPECT_TRUE(qml.waitFor([&] { return state.router()->topLocation() == u"/announcements"_s; }));
    EXPECT_FALSE(state.isCovered());
    EXPECT_FALSE(AppLock::isCovering());
    EXPECT_FALSE(qml.property(u"appLayers"_s, "locked").toBool());
    // Nor does a back action leave the page of the running call.
    state.router()->push(u"/chat/k1/call?type=audio"_s);
    ASSERT_EQ(state.router()->topLocation(), u"/chat/k1/call?type=audio"_s);
    EXPECT_TRUE(state.back());
    EXPECT_EQ(state.router()->topLocation(), u"/chat/k1/call?type=audio"_s);
    state.setInCall(false);
    EXPECT_TRUE(qml.property(u"appLayers"_s, "locked").toBool());

    // "Keluar akun" on the lock screen signs the account out, then switches the lock off.
    velto::test::await(lock.signOutFromLock());
    EXPECT_EQ(velto::core::AuthController::instance().status(), velto::core::AuthStatus::SignedOut);
    EXPECT_FALSE(lock.isLocked());
    EXPECT_FALSE(qml.property(u"appLayers"_s, "locked").toBool());
    EXPECT_EQ(state.router()->topLocation(), u"/login"_s);
    EXPECT_EQ(backend.count("POST", u"/auth/logout"_s), 1);
    velto::core::DeviceAuth::setInstance(nullptr);
}

} // namespace

namespace {

TEST_F(VeltoOneAppTest, PushedCallRingsAndUpdatePromptsGetTheRootNavigation)
{
    VeltoOneAppState &state = VeltoOneAppState::instance();
    state.mount();
    ASSERT_NE(state.rules(), nullptr);
    std::vector<velto::core::Json> rung;
    velto::core::CallHooks hooks = state.rules()->callHooks();
    hooks.raiseFromPush = [&](const velto::core::Json &message) { rung.push_back(message); };
    state.rules()->setCallHooks(hooks);

    const velto::core::Json call = {
        {"type", "call"}, {"callId", "c7"}, {"conversationId", "42"}, {"callType", "video"}};
    velto::core::Push::instance().deliver(call);
    velto::core::Push::instance().deliver({{"type", "chat"}, {"conversationId", "42"}});
    ASSERT_EQ(rung.size(), 1u);
    EXPECT_EQ(rung.front(), call);

    EXPECT_EQ(velto::core::AppUpdateService::instance().navigator(), state.router());
}

} // namespace
