// The main of every test program: a GUI application on the offscreen platform (so QML views
// load without a display), then GoogleTest, with every QML fault failing the test it comes in.
#include "tests/support/qml_errors.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    if (!velto::test::installQmlFaultCheck())
        return 1;
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
