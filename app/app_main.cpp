#include "app/velto_app.h"

#include "core/auth/auth_controller.h"
#include "core/desktop/desktop_services.h"
#include "core/platform/app_links.h"
#include "features/chat/chat_session.h"
#include "features/reminders/reminders_store.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>
#include <QWindow>

extern "C" __attribute__((visibility("default"))) int velto_app_main(int argc, char **argv,
                                                                     VeltoDesktopChannel *channel)
{
    QGuiApplication::setApplicationName(QStringLiteral("Velto Duz"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velto Duz"));
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    velto::core::installDesktopServices(QCoreApplication::arguments().mid(1), channel);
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
    velto::core::attachDesktopEngine(engine);
    // The window starts hidden: the runner (or, without one, the desktop service) shows it.
    engine.setInitialProperties({{QStringLiteral("visible"), false}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Widgets/AppRoot.qml")));
    if (!engine.rootObjects().isEmpty())
        velto::core::attachDesktopWindow(
            qobject_cast<QWindow *>(engine.rootObjects().constFirst()));
    const int code = QGuiApplication::exec();
    velto::core::shutdownDesktopServices();
    return code;
}
