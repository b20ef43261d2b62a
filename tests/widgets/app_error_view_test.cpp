/*
 * Loads the error view on its own, then inside the boundary and the route page that show it in
 * place of a part that fails to build. The fixture tests hand the view a state object and follow
 * its buttons back to C++: retry arrives as a signal on that state, back goes through navigation
 * callbacks shared by all states. The boundary tests write a broken QML file to a temporary
 * directory, load it through the real component and compare what is shown with what the error
 * reporter has queued.
 */
#include "widgets/error_view_state.h"

#include "core/errors/error_reporter.h"
#include "tests/support/qml_errors.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ui::ErrorViewNavigation;
using velto::ui::ErrorViewState;

namespace {

const QUrl kView(u"qrc:/qt/qml/Velto/Widgets/AppErrorView.qml"_s);

// Holds the state so that it outlives the view (base classes are destroyed last).
struct StateHolder
{
    ErrorViewState state;
};

// The order of the bases matters: they are destroyed in reverse, so the loaded view goes first and
// the state it points to after it. As a member of this class the state would die before either
// base.
class AppErrorViewTest : protected StateHolder, public velto::test::QmlSmokeTest
{
protected:
    // The callbacks are static and capture this fixture and locals of the test by reference, so
    // they must not stay set once the test is over.
    ~AppErrorViewTest() override { ErrorViewState::setNavigation({}); }

    void click(const QString &objectName)
    {
        QObject *button = qml.find(objectName);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on and fails
        // at its next expectation.
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        // Emits the button's signal directly, with no mouse event, so the button's position and
        // scale play no part.
        QMetaObject::invokeMethod(button, "clicked");
    }

    QStringList navigation;
};

TEST_F(AppErrorViewTest, ShowsTitleMessageAndButtons)
{
    ASSERT_TRUE(
        qml.load(kView, {QSize(600, 500), {{u"viewState"_s, QVariant::fromValue(&state)}}}));
    EXPECT_EQ(qml.text(u"errorTitle"_s), u"Bagian ini gagal dimuat"_s);
    EXPECT_EQ(
        qml.text(u"errorMessage"_s),
        u"Terjadi kesalahan saat menampilkan layar. Laporan otomatis sudah dikirim ke tim VELTO."_s);
    EXPECT_EQ(qml.text(u"errorRetry"_s), u"Coba lagi"_s);
    EXPECT_EQ(qml.text(u"errorBack"_s), u"Kembali"_s);
    EXPECT_DOUBLE_EQ(qml.property(u"errorContent"_s, "scale").toDouble(), 1.0);

    int retries = 0;
    QObject::connect(&state, &ErrorViewState::retryRequested, [&] { ++retries; });
    click(u"errorRetry"_s);
    EXPECT_EQ(retries, 1);
}

TEST_F(AppErrorViewTest, BackGoesBackWhenItCanElseHome)
{
    // Captured by reference, so changing it after the view has loaded changes what the next click
    // does.
    bool canGoBack = false;
    ErrorViewState::setNavigation(
        ErrorViewNavigation{[&] { return canGoBack; }, [&] { navigation.append(u"back"_s); },
                            [&](const QString &location) { navigation.append(location); }});
    ASSERT_TRUE(
        qml.load(kView, {QSize(600, 500), {{u"viewState"_s, QVariant::fromValue(&state)}}}));
    click(u"errorBack"_s);
    canGoBack = true;
    click(u"errorBack"_s);
    // The first click found canGoBack false and went to the home location; the second found it
    // true and went back.
    EXPECT_EQ(navigation, (QStringList{u"/"_s, u"back"_s}));

    // Without any navigation nothing happens.
    ErrorViewState::setNavigation({});
    click(u"errorBack"_s);
    EXPECT_EQ(navigation.size(), 2);
}

TEST_F(AppErrorViewTest, ScalesDownIntoASmallTile)
{
    ASSERT_TRUE(qml.load(kView, {QSize(120, 80), {{u"viewState"_s, QVariant::fromValue(&state)}}}));
    const double scale = qml.property(u"errorContent"_s, "scale").toDouble();
    // The content must shrink to fit 120 by 80, yet not to nothing; at 600 by 500 the first test
    // expects exactly 1.0.
    EXPECT_GT(scale, 0.0);
    EXPECT_LT(scale, 0.5);
}

// Writes bytes to path and returns the path.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Not an ASSERT, because those return without a value and this function returns a string.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file is flushed and closed as it goes out of scope here, so the caller can load it at
    // once.
    return path;
}

// A part that fails to build shows the error view, the failure is reported, and "Coba lagi"
// builds it again (failing again here, so the reporter's limit applies).
TEST(ErrorBoundary, FailedPartShowsTheErrorViewAndRetryBuildsItAgain)
{
    velto::test::TestEnv env;
    QTemporaryDir dir;
    // The syntax is valid; it is the assignment to a property Item does not have that makes the
    // build fail.
    const QString broken =
        writeFile(dir.filePath(u"Broken.qml"_s), "import QtQuick\nItem { notAProperty: 1 }\n");

    // The broken view's fault is what the boundary is shown with.
    const velto::test::ExpectedQmlFaults expected({u"notAProperty"_s});
    // The address is the local machine's own, so no report leaves it.
    velto::core::ErrorReporter reporter(u"http://127.0.0.1:9/v1"_s);
    velto::test::QmlSmoke qml;
    // Attached before the load, since the first failure happens during it.
    reporter.attachEngine(qml.engine());
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/ErrorBoundary.qml"_s),
                         {QSize(400, 300), {{u"source"_s, QUrl::fromLocalFile(broken)}}}));
    EXPECT_TRUE(qml.property(u"appErrorView"_s, "visible").toBool());
    EXPECT_EQ(qml.text(u"errorTitle"_s), u"Bagian ini gagal dimuat"_s);
    ASSERT_EVENTUALLY_EQ(reporter.queue().size(), 1u);
    // The baseline for the retries: only a part that is really built again can add warnings to
    // this count.
    const qsizetype warnings = qml.messages().size();
    EXPECT_GT(warnings, 0);
    EXPECT_TRUE(qml.messages().first().contains(u"notAProperty"_s));

    // With the first build this makes four failures, of which the queue is expected to hold three.
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(qml.find(u"errorRetry"_s), "clicked");
    EXPECT_TRUE(qml.property(u"appErrorView"_s, "visible").toBool());
    EXPECT_GT(qml.messages().size(), warnings);
    EXPECT_EVENTUALLY_EQ(reporter.queue().size(), 3u);
}

// A route page whose view fails to build shows the error view in its place and reports it.
TEST(ErrorBoundary, RoutePageOfAFailingViewShowsTheErrorView)
{
    velto::test::TestEnv env;
    QTemporaryDir dir;
    // The view declares route, so the unknown property is the one thing wrong with it.
    const QString broken =
        writeFile(dir.filePath(u"BrokenScreen.qml"_s),
                  "import QtQuick\nItem { property var route; notAProperty: 1 }\n");

    // The broken view's fault is what the boundary is shown with.
    const velto::test::ExpectedQmlFaults expected({u"notAProperty"_s});
    velto::core::ErrorReporter reporter(u"http://127.0.0.1:9/v1"_s);
    velto::test::QmlSmoke qml;
    reporter.attachEngine(qml.engine());
    const QVariantMap route{{u"view"_s, QUrl::fromLocalFile(broken)},
                            {u"location"_s, u"/broken"_s}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/RoutePage.qml"_s),
                         {QSize(400, 300), {{u"route"_s, route}}}));
    EXPECT_TRUE(qml.property(u"appErrorView"_s, "visible").toBool());
    EXPECT_EQ(qml.text(u"errorTitle"_s), u"Bagian ini gagal dimuat"_s);
    EXPECT_EVENTUALLY_EQ(reporter.queue().size(), 1u);
}

} // namespace
