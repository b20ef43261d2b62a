#include "tests/support/qml_smoke.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class AppRootTest : public velto::test::QmlSmokeTest
{};

TEST_F(AppRootTest, ShowsTheProgramName)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/AppRoot.qml"_s)));
    ASSERT_NE(qml.window(), nullptr);
    EXPECT_EQ(qml.window()->title(), u"Velto Duz"_s);
    EXPECT_TRUE(qml.window()->isVisible());
    EXPECT_EQ(qml.text(u"programName"_s), u"Velto Duz"_s);
}

} // namespace
