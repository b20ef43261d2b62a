#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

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

    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    EXPECT_EQ(qml.text(u"label"_s), u"Halo"_s);
    EXPECT_EQ(qml.window()->width(), 200);

    const QString all = qml.messages().join(u'\n');
    EXPECT_TRUE(all.contains(u"undefinedThing is not defined"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"peringatan"_s)) << all.toStdString();
    EXPECT_FALSE(qml.noWarnings());
}

} // namespace
