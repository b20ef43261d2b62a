/*
 * Writes a small StackView document to a temporary directory, loads it through the smoke-test
 * window, pushes a page and reads from the view whether a transition is running. One case expects
 * the animation under the default settings; the other switches reduced motion on before the load
 * and expects none.
 */
#include "core/settings/app_settings.h"
#include "core/theme/motion.h"

#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppSettings;

namespace {

// A stack view wired to the program's page transitions, as every page stack is.
constexpr char kStack[] = R"(import QtQuick
import QtQuick.Controls
import Velto.Widgets

StackView {
    width: 400
    height: 400
    pushEnter: transitions.enter
    pushExit: transitions.exit
    popEnter: transitions.enter
    popExit: transitions.exit
    replaceEnter: transitions.enter
    replaceExit: transitions.exit
    initialItem: Item {}

    VeltoPageTransitionsBuilder {
        id: transitions
    }
    Component {
        id: page
        Item {}
    }
    function pushPage() { push(page) }
}
)";

class PageTransitionsTest : public velto::test::QmlSmokeTest
{
protected:
    void TearDown() override
    {
        // The settings object is shared by the process, so reduced motion left on here would reach
        // the cases that run later.
        AppSettings::instance().setReduceMotion(false);
        QmlSmokeTest::TearDown();
    }
    // Pushes a page and tells whether a transition is running right after.
    bool pushAnimates()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(u"Stack.qml"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kStack);
        // Closed before the load, so that the buffered text is on disk when the QML engine reads
        // it.
        file.close();
        EXPECT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName()), {QSize(400, 400), {}}));
        QMetaObject::invokeMethod(qml.root(), "pushPage");
        // StackView's busy is true while a transition runs. It is read without going back to the
        // event loop, so an animated push cannot have finished yet.
        return qml.root()->property("busy").toBool();
    }

    velto::test::TestEnv env;
};

TEST_F(PageTransitionsTest, PagesFadeThroughNormally)
{
    EXPECT_TRUE(pushAnimates());
}

TEST_F(PageTransitionsTest, ReducedMotionShowsThePageAtOnce)
{
    AppSettings::instance().setReduceMotion(true);
    EXPECT_TRUE(velto::core::Motion::reduced());
    EXPECT_FALSE(pushAnimates());
}

} // namespace
