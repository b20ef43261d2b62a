#include "app/velto_app.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

extern "C" __attribute__((visibility("default"))) int
velto_app_main(int argc, char **argv, VeltoDesktopChannel * /*channel*/)
{
    QGuiApplication::setApplicationName(QStringLiteral("Velto Duz"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velto Duz"));
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Widgets/AppRoot.qml")));
    return QGuiApplication::exec();
}
