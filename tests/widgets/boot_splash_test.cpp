/*
 * Loads the boot splash under a dark and then a light system setting and checks its colours,
 * texts, font and spinner. Each parameter set carries the brightness and the two colours that vary
 * with it. The fixture sets the brightness in its constructor, before the test body loads the QML,
 * and takes it back in its destructor.
 */
#include "core/theme/system_appearance.h"
#include "tests/support/qml_smoke.h"
#include "widgets/startup_sequence.h"

#include <QColor>
#include <QFont>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SplashCase
{
    bool systemDark;
    // Packed as 0xAARRGGBB: 0xFF141414 is opaque with 0x14 in red, green and blue.
    QRgb background;
    QRgb title;
};

class BootSplashTest : public velto::test::QmlSmokeTest,
                       public ::testing::WithParamInterface<SplashCase>
{
protected:
    BootSplashTest()
    {
        const bool dark = GetParam().systemDark;
        // The flag is captured by value because the callback stays installed after this
        // constructor returns.
        velto::core::setSystemIsDark([dark] { return dark; });
    }
    // An empty function removes the callback, so one case's brightness does not carry over into
    // later tests.
    ~BootSplashTest() override { velto::core::setSystemIsDark({}); }

    [[nodiscard]] QColor color(const QString &name) const
    {
        // A value that does not convert becomes an invalid QColor, which equals none of the
        // expected colours.
        return qml.property(name, "color").value<QColor>();
    }
};

TEST_P(BootSplashTest, FollowsTheSystemBrightnessInFixedColours)
{
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/BootSplash.qml"_s), {QSize(400, 300), {}}));
    EXPECT_EQ(color(u"bootSplash"_s), QColor::fromRgba(GetParam().background));
    EXPECT_EQ(color(u"bootSplashTitle"_s), QColor::fromRgba(GetParam().title));
    EXPECT_EQ(qml.text(u"bootSplashTitle"_s), u"Velto Duz"_s);
    // The tile and the initial keep their colours on both.
    EXPECT_EQ(color(u"bootSplashTile"_s), QColor::fromRgba(0xFF242424));
    EXPECT_EQ(qml.text(u"bootSplashInitial"_s), u"V"_s);
    EXPECT_EQ(color(u"bootSplashInitial"_s), QColor::fromRgba(0xFFFF451A));
    EXPECT_EQ(qml.property(u"bootSplashInitial"_s, "font").value<QFont>().family(),
              u"PlusJakartaSans"_s);
    EXPECT_EQ(qml.property(u"bootSplashSpinner"_s, "width").toReal(), 22.0);
    // A quick start shows a still spinner; it turns once start-up lasts.
    EXPECT_FALSE(qml.property(u"bootSplashSpinner"_s, "running").toBool());
    // Waiting has to come after the check for a still spinner, since the spinner may start during
    // any wait.
    EXPECT_TRUE(
        qml.waitFor([&] { return qml.property(u"bootSplashSpinner"_s, "running").toBool(); }));
    qml.keepScreenshot(GetParam().systemDark ? u"boot-splash-dark"_s : u"boot-splash-light"_s);
}

INSTANTIATE_TEST_SUITE_P(Brightness, BootSplashTest,
                         ::testing::Values(SplashCase{true, 0xFF141414, 0xFFF5F3EF},
                                           SplashCase{false, 0xFFF6F5F2, 0xFF242424}),
                         [](const auto &info) {
                             // The suffix becomes part of the test's name, so it must be unique
                             // and hold only letters, digits or underscores.
                             return std::string(info.param.systemDark ? "Dark" : "Light");
                         });

} // namespace
