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

    // Faults, which fail any test on their own, expected here.
    const velto::test::ExpectedQmlFaults expected({u"undefinedThing"_s, u"peringatan"_s});
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    EXPECT_EQ(qml.text(u"label"_s), u"Halo"_s);
    EXPECT_EQ(qml.window()->width(), 200);

    const QString all = qml.messages().join(u'\n');
    EXPECT_TRUE(all.contains(u"undefinedThing is not defined"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"peringatan"_s)) << all.toStdString();
    EXPECT_FALSE(qml.noWarnings());
}

// Every QML warning or error fails the test it comes in, without the test asking, and names the
// QML file and line.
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
        // Messages no rule of what may fail ever named: every QML warning fails.
        {"Component.onCompleted: console.warn(\"peringatan\")", "peringatan", 4},
        {"Image { source: \"missing.png\" }", "Cannot open", 4},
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

// A message of a kind that nobody named before fails as well: a view holding an inline component
// in a Loader, under bound component behaviour, whose form page was never made.
TEST(QmlSmokeHarness, ABoundComponentMadeOutsideItsContextFailsTheTest)
{
    QTemporaryDir dir;
    const auto failures =
        faultsOf(writeView(dir, "pragma ComponentBehavior: Bound\n"
                                "import QtQuick\n"
                                "Item {\n"
                                "    id: root\n"
                                "    property string form: \"biaya\"\n"
                                "    Loader {\n"
                                "        sourceComponent: Text { text: root.form }\n"
                                "    }\n"
                                "}\n"));
    std::string all;
    for (const auto &failure : failures)
        all += failure.message() + std::string("\n");
    EXPECT_NE(all.find("Cannot instantiate bound component outside its creation context"),
              std::string::npos)
        << all;
}

TEST(QmlSmokeHarness, DebugLinesAndExpectedFaultsPassTheFaultCheck)
{
    QTemporaryDir dir;
    EXPECT_TRUE(faultsOf(writeView(dir, "import QtQuick\nItem {\n"
                                        "    Component.onCompleted: console.log(\"langkah\")\n"
                                        "}\n"))
                    .empty());
    const velto::test::ExpectedQmlFaults expected({u"notAProperty"_s, u"failed to load"_s});
    EXPECT_TRUE(faultsOf(writeView(dir, "import QtQuick\nItem { notAProperty: 1 }\n")).empty());
}

// The rules the walks share, against log lines: where a message comes from decides, whatever it
// says, and only the allowed lines pass.
TEST(QmlSmokeHarness, RulesTellQmlMessagesFromOthersAndAllowTheHarmlessOnes)
{
    struct Case
    {
        const char *line;
        bool fault;
    };
    const Case cases[] = {
        {"default: qrc:/qt/qml/Velto/Features/Activity/ActivityDetail.qml:40:9: TypeError: "
         "Property 'popup' of object KitMenu_QMLTYPE_3(0x5581) is not a function",
         true},
        {"default: qrc:/qt/qml/Velto/Insights/CostsSheet.qml: Cannot instantiate bound component "
         "outside its creation context",
         true},
        {"default: QQuickItem: Cannot set activeFocusOnTab to false once item is the active focus "
         "item.",
         true},
        {"default: QQmlComponent: Component is not ready", true},
        {"default: <Unknown File>: Cannot assign to non-existent property", true},
        {"qml: peringatan", true},
        {"js: Uncaught exception", true},
        {"qt.qml.binding.removal: Binding removed", true},
        {"default: file:///usr/lib/qt6/qml/QtQuick/Controls/Material/Button.qml:12: TypeError: x",
         true},
        {"velto.drive: the office viewer of qrc:/qt/qml/Velto/Drive/OfficeViewerScreen.qml failed",
         true},
        {"telemetry build /games: QQmlError: TypeError: joinLocation is not a function "
         "(qrc:/qt/qml/Velto/Features/Games/GameRoom.qml:88:13)",
         true},
        {"default: qrc:/qt/qml/Velto/Widgets/Avatar.qml:20:5: QML Image: Error transferring "
         "http://127.0.0.1:4000/avatars/u1 - server replied: Not Found",
         false},
        {"velto.drive: TypeError: not a QML message", false},
        {"default: Kirim gagal: sambungan terputus", false},
        {"GET /me", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(velto::test::isQmlFault(QString::fromUtf8(c.line)), c.fault) << c.line;
}

} // namespace
