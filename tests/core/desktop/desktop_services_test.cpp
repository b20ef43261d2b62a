#include "core/desktop/desktop_services.h"

#include "core/auth/session_hooks.h"
#include "core/desktop/desktop.h"
#include "core/platform/autostart.h"
#include "core/platform/secure_screen.h"
#include "core/update/windows_updater.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <vector>

namespace {

using velto::core::Desktop;

// The desktop wiring as the program's start installs it: an installer the updater started ends
// the program through the desktop's own quit, its quit hooks first.
TEST(DesktopServicesTest, AStartedInstallerQuitsThroughTheDesktopsQuit)
{
    velto::test::TestEnv env;
    velto::core::FakeAutostart autostart;
    velto::core::Autostart::setInstance(&autostart);
    Desktop &desktop = Desktop::instance();
    std::vector<int> exits;
    desktop.setExitHandler([&exits](int code) { exits.push_back(code); });
    velto::core::initDesktopServices({}, nullptr);
    bool hooked = false;
    desktop.addQuitHook([&hooked]() -> QCoro::Task<> {
        hooked = true;
        co_return;
    });

    velto::core::WindowsUpdater &updater = velto::core::WindowsUpdater::instance();
    ASSERT_TRUE(updater.onQuit);
    updater.onQuit();
    ASSERT_EVENTUALLY_EQ(exits.size(), 1U);
    EXPECT_EQ(exits.front(), 0);
    EXPECT_TRUE(hooked);
    EXPECT_TRUE(desktop.isQuitting());
    velto::core::Autostart::setInstance(nullptr);
}

// The end of a session asks for the screen to be kept out of captures.
TEST(DesktopServicesTest, SigningOutAsksForTheSecureScreen)
{
    velto::test::TestEnv env;
    velto::core::FakeAutostart autostart;
    velto::core::Autostart::setInstance(&autostart);
    velto::core::FakeSecureScreen screen;
    velto::core::SecureScreen::setInstance(&screen);
    velto::core::initDesktopServices({}, nullptr);

    QCoro::waitFor(velto::core::SessionHooks::instance().runSignedOut());
    EXPECT_TRUE(screen.isProtected());
    velto::core::SecureScreen::setInstance(nullptr);
    velto::core::Autostart::setInstance(nullptr);
}

} // namespace
