#include "app/velto_app.h"

#include "core/auth/auth_controller.h"
#include "core/platform/app_links.h"
#include "features/chat/chat_session.h"
#include "features/reminders/reminders_store.h"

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

    // Features follow the session through hooks registered before the session is restored.
    velto::chat::installSessionHooks();
    velto::reminders::installSessionHooks();
    velto::core::AppLinks::instance().setLaunchArguments(QCoreApplication::arguments());
    velto::core::AuthController::instance().build();

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Widgets/AppRoot.qml")));
    return QGuiApplication::exec();
}
