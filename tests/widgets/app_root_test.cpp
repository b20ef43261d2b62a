#include "tests/support/latch.h"
#include "tests/support/qml_smoke.h"
#include "widgets/startup_sequence.h"
#include "widgets/velto_one_app_state.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::StartupSequence;

namespace {

using velto::test::Latch;

class AppRootTest : public velto::test::QmlSmokeTest
{};

TEST_F(AppRootTest, ShowsNothingThenTheSplashThenTheApplicationRoot)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/AppRoot.qml"_s)));
    ASSERT_NE(qml.window(), nullptr);
    EXPECT_EQ(qml.window()->title(), u"Velto Duz"_s);
    EXPECT_EQ(qml.find(u"bootSplash"_s), nullptr);
    EXPECT_EQ(qml.find(u"veltoOneApp"_s), nullptr);

    // One step that lasts until the test lets it end, while the splash shows.
    Latch latch;
    velto::core::StartupPlan plan;
    plan.desktop = {u"desktop"_s, []() -> QCoro::Task<> { co_return; }};
    plan.steps.push_back({u"settings"_s, [&latch]() -> QCoro::Task<> { co_await latch; }, 1h});
    plan.mountRoot = [] { velto::core::VeltoOneAppState::instance().mount(); };
    StartupSequence::instance().start(std::move(plan));
    ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"bootSplash"_s) != nullptr; }));
    EXPECT_EQ(qml.text(u"bootSplashTitle"_s), u"Velto Duz"_s);
    EXPECT_EQ(qml.find(u"veltoOneApp"_s), nullptr);

    latch.open();
    ASSERT_TRUE(qml.waitFor([&] { return qml.find(u"veltoOneApp"_s) != nullptr; }));
    EXPECT_EQ(qml.find(u"bootSplash"_s), nullptr);
    EXPECT_NE(velto::core::VeltoOneAppState::instance().router(), nullptr);
}

} // namespace
