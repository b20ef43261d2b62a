#include "tests/support/qml_errors.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

QString writeView(const QTemporaryDir &dir, const QByteArray &qml)
{
    QFile file(dir.filePath(u"View.qml"_s));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(qml);
    return file.fileName();
}

// The failures a view's QML faults raise while it is loaded and shown, caught instead of failing
// this test.
std::vector<testing::TestPartResult> faultsOf(const QString &path)
{
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter catcher(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        QmlSmoke qml;
        (void)qml.load(QUrl::fromLocalFile(path));
        // Handlers that run after the first frame (a timer's) have their turn.
        qml.waitFor([] { return false; }, std::chrono::milliseconds(50));
    }
    std::vector<testing::TestPartResult> failures;
    for (int i = 0; i < results.size(); ++i)
        failures.push_back(results.GetTestPartResult(i));
    return failures;
}

// The harness is what makes view tests fail on QML warnings: it must see binding errors and
// console warnings, and find objects inside a window.
TEST(QmlSmokeHarness, CollectsBindingErrorsAndConsoleWarnings)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"View.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\n"
               "Item {\n"
               "    width: 200; height: 100\n"
               "    Text { objectName: \"label\"; text: \"Halo\"; width: undefinedThing.width }\n"
               "    Component.onCompleted: console.warn(\"peringatan\")\n"
               "}\n");
    file.close();

    // A fault, which fails any test on its own, expected here.
    const velto::test::ExpectedQmlFaults expected({u"undefinedThing"_s});
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    EXPECT_EQ(qml.text(u"label"_s), u"Halo"_s);
    EXPECT_EQ(qml.window()->width(), 200);

    const QString all = qml.messages().join(u'\n');
    EXPECT_TRUE(all.contains(u"undefinedThing is not defined"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"peringatan"_s)) << all.toStdString();
    EXPECT_FALSE(qml.noWarnings());
}

// Every QML fault fails the test it comes in, without the test asking, and names the QML file
// and line; a plain warning is left to noWarnings().
TEST(QmlSmokeHarness, AQmlFaultFailsTheTestWithItsFileAndLine)
{
    struct Case
    {
        const char *body; // line 4 of the view
        const char *fault;
        int line; // where the failure is placed: the expression's, or its object's (2)
    };
    const Case cases[] = {
        {"Component.onCompleted: menu.popup()", "TypeError: Property 'popup' of object", 4},
        {"width: missing.width", "ReferenceError: missing is not defined", 4},
        {"property string name: undefined", "Unable to assign [undefined] to QString", 4},
        {"property int first: second + 1; property int second: first + 1",
         "Binding loop detected for property", 2},
        {"Timer { running: true; interval: 1; onTriggered: menu.open(1) }", "TypeError:", 4},
        {"notAProperty: 1", "non-existent property \"notAProperty\"", 4},
        {"property int count: \"drei\"", "Invalid property assignment", 4},
        // The engine names only the file it could not find.
        {"Loader { source: \"Missing.qml\" }", "Missing.qml: No such file or directory", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        QTemporaryDir dir;
        const QString path = writeView(dir, "import QtQuick\nItem {\n    id: menu\n    " +
                                                QByteArray(c.body) + "\n}\n");
        const auto failures = faultsOf(path);
        ASSERT_FALSE(failures.empty());
        std::string all;
        for (const auto &failure : failures)
            all += std::string(failure.file_name() ? failure.file_name() : "?") + ':' +
                   std::to_string(failure.line_number()) + ' ' + failure.message() + '\n';
        EXPECT_NE(all.find(c.fault), std::string::npos) << all;
        EXPECT_NE(all.find("QML error: "), std::string::npos) << all;
        if (c.line == 0)
            continue;
        const bool placed = std::any_of(failures.begin(), failures.end(), [&](const auto &f) {
            return f.file_name() && std::string(f.file_name()).ends_with("View.qml") &&
                   f.line_number() == c.line;
        });
        EXPECT_TRUE(placed) << all;
    }
}

TEST(QmlSmokeHarness, PlainWarningsAndExpectedFaultsPassTheFaultCheck)
{
    QTemporaryDir dir;
    EXPECT_TRUE(faultsOf(writeView(dir, "import QtQuick\nItem {\n"
                                        "    Component.onCompleted: console.warn(\"peringatan\")\n"
                                        "}\n"))
                    .empty());
    const velto::test::ExpectedQmlFaults expected({u"notAProperty"_s, u"failed to load"_s});
    EXPECT_TRUE(faultsOf(writeView(dir, "import QtQuick\nItem { notAProperty: 1 }\n")).empty());
}

// The rules the walks share: faults from every class, the harmless lines let through.
TEST(QmlSmokeHarness, RulesTellFaultsFromHarmlessLines)
{
    using velto::test::isQmlFault;
    EXPECT_TRUE(isQmlFault(u"qrc:/qt/qml/Velto/Features/Activity/ActivityDetail.qml:40:9: "
                           "TypeError: Property 'popup' of object KitMenu_QMLTYPE_3(0x5581) "
                           "is not a function"_s));
    EXPECT_TRUE(isQmlFault(u"qrc:/qt/qml/Velto/X.qml:2:1: Type KitCard unavailable"_s));
    EXPECT_TRUE(isQmlFault(u"QQmlComponent: Component is not ready"_s));
    EXPECT_FALSE(isQmlFault(u"qrc:/qt/qml/Velto/X.qml:2:1: QML Image: Cannot open: x.png"_s));
    EXPECT_FALSE(isQmlFault(u"Kirim gagal: sambungan terputus"_s));
}

} // namespace
