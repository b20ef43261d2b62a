#include "app/install_features.h"
#include "channel/velto_app.h"
#include "core/api/auth_image_provider.h"
#include "core/auth/auth_controller.h"
#include "core/desktop/desktop_services.h"
#include "core/errors/error_reporter.h"
#include "core/logging.h"
#include "core/memory_trim.h"
#include "core/platform/app_links.h"
#include "core/platform/render_environment.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_theme.h"
#include "core/ui/qt_texts.h"
#include "features/assessment/asm_markdown.h"
#include "features/careers/poster_templates.h"
#include "features/chat/stories/story_style.h"
#include "widgets/plain_tool_tips.h"
#include "widgets/startup_sequence.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <atomic>
#include <memory>

namespace {

// Waits, at most a few frames' time, until the window's first frame has been synchronised (the
// flag is set on the render thread), looking every two milliseconds from the main thread's own
// event loop.
QCoro::Task<> awaitFirstSync(QPointer<QWindow> window, std::shared_ptr<std::atomic<bool>> synced)
{
    if (!window || !window->isVisible() || synced->load() || velto::core::drawsInSoftware())
        co_return;
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.setInterval(2);
    tick.start();
    while (window && window->isVisible() && !synced->load() && waited.elapsed() < 48)
        co_await qCoro(&tick, &QTimer::timeout);
    qCDebug(velto::core::lcStartup)
        << "the window's first frame under way after" << waited.elapsed() << "ms";
}

} // namespace

extern "C" __attribute__((visibility("default"))) int velto_app_main(int argc, char **argv,
                                                                     VeltoDesktopChannel *channel)
{
    QGuiApplication::setApplicationName(QStringLiteral("Velto Duz"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velto Duz"));
    // Error reports carry the version (with the build number the reporter adds).
    QGuiApplication::setApplicationVersion(QStringLiteral(VELTO_VERSION));
    velto::core::setRenderEnvironment();
    // No process-wide shared GL context at start: Qt would create a whole one before the first
    // frame. The web engine of the storage's office viewer, loaded only when that viewer opens,
    // gets one then, in the window's share group (core/platform/web_view_context.h).
    QGuiApplication app(argc, argv);
    velto::core::chooseSceneGraph();
    // The window's icon, and the desktop entry whose launcher icon the window belongs to. The
    // window carries the sizes task bars draw, up to 128 px: with the 256 px picture among them
    // its pixels exceed what one X request holds, and X11 windows were left with an empty icon.
    QIcon windowIcon;
    // Read as the PNG it is: a reader left to guess loads every image-format plugin and its
    // libraries to ask each whether it knows the file, before the first frame.
    QImageReader reader(QStringLiteral(":/assets/brand/velto-duz-256.png"), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    for (const int side : {16, 24, 32, 48, 64, 128})
        windowIcon.addPixmap(QPixmap::fromImage(
            picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    QGuiApplication::setWindowIcon(windowIcon);
    QGuiApplication::setDesktopFileName(QStringLiteral("velto-duz"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The typefaces ship with the program; the splash already uses them.
    velto::core::loadBundledFonts();
    // So are the faces of stories, posters and learning material's code, though a session may
    // never draw them: a face added while text stands on screen, drawn with OpenGL, ended the
    // program inside FreeType. None is added after the window draws.
    {
        QElapsedTimer faces;
        faces.start();
        velto::chat::ensureStoryFonts();
        static_cast<void>(velto::careers::ensurePosterFonts());
        static_cast<void>(velto::assessment::AsmMarkdownDoc::monoFamily());
        qCDebug(velto::core::lcStartup) << "feature faces added in" << faces.elapsed() << "ms";
    }
    // Qt's own dialogs speak the program's language.
    velto::core::installQtTexts();
    // Every text, controls and plain text items alike, is set in the theme's family.
    QGuiApplication::setFont(QFont(QString::fromUtf16(velto::core::kFontFamily)));
    velto::core::ErrorReporter::instance().install();
    velto::core::AppLinks::instance().setLaunchArguments(QCoreApplication::arguments());

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    velto::core::attachDesktopEngine(engine);
    velto::core::AuthImageProvider::install(engine);
    // The window starts hidden and empty: with the splash, the runner (or, without one, the
    // desktop service) shows it.
    engine.setInitialProperties({{QStringLiteral("visible"), false}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Widgets/AppRoot.qml")));
    // The application engine's file selector looks for a "+selector" variant of every file and
    // of every address a binding resolves, each look a search through every resource tree the
    // library registers. The program ships no variants, and the style's shader variants are
    // picked by the shader effect itself (Qt's dialogs, which the program does not use, would
    // lose their Material variants). The engine installs its selector as it loads its first file,
    // so it is taken out after that load: the window's few files were looked up through it, the
    // application root and every screen after it are not.
    for (QQmlAbstractUrlInterceptor *interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    const QPointer<QWindow> window =
        engine.rootObjects().isEmpty() ? nullptr
                                       : qobject_cast<QWindow *>(engine.rootObjects().constFirst());

    velto::core::StartupPlan plan =
        velto::core::StartupSequence::programPlan(QCoreApplication::arguments().mid(1), channel);
    plan.onSplash = [window] { velto::core::attachDesktopWindow(window); };
    velto::core::MemoryTrim::attach(window);
    // The shared tool tip is set up once the first screen is on screen: the login screen has no
    // tool tips, and making the tip in the style and compiling its watch from source no longer
    // come before that screen's first frame. A tip shows only after a hover that rests, long
    // after that frame; one made meanwhile is the same shared tip, set up then.
    if (window) {
        QObject::connect(&velto::core::StartupSequence::instance(),
                         &velto::core::StartupSequence::stageChanged, window, [window, &engine] {
                             if (!velto::core::StartupSequence::instance().rootMounted())
                                 return;
                             QObject::disconnect(&velto::core::StartupSequence::instance(),
                                                 &velto::core::StartupSequence::stageChanged,
                                                 window, nullptr);
                             auto *quick = qobject_cast<QQuickWindow *>(window.data());
                             if (!quick) {
                                 velto::core::usePlainToolTips(engine);
                                 return;
                             }
                             QObject::connect(
                                 quick, &QQuickWindow::frameSwapped, &engine,
                                 [&engine] {
                                     if (velto::core::usePlainToolTips(engine))
                                         qCDebug(velto::core::lcStartup) << "tool tips set up";
                                 },
                                 static_cast<Qt::ConnectionType>(Qt::QueuedConnection |
                                                                 Qt::SingleShotConnection));
                         });
    } else {
        velto::core::usePlainToolTips(engine);
    }
    // The window's first frame (the splash's ground) is drawn on the render thread once the main
    // thread has synchronised it, and the main thread would next be busy making the root and the
    // login screen: the root waits for that synchronisation, so that the window shows at once and
    // the renderer's own start (its context, its first frame) runs beside the root's making
    // instead of after it. Drawn in software, the frame is drawn on the main thread itself and
    // would only come before the root: nothing is awaited then, nor for a window that does not
    // show.
    auto synced = std::make_shared<std::atomic<bool>>(false);
    if (auto *quick = qobject_cast<QQuickWindow *>(window.data())) {
        QObject::connect(
            quick, &QQuickWindow::afterSynchronizing, quick, [synced] { synced->store(true); },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    plan.beforeRoot = [window, synced] { return awaitFirstSync(window, synced); };
    plan.beforeMount = [] {
        // Features follow the session through hooks registered before the session is restored,
        // and their screens are known before the router shows its first page.
        velto::installFeatures();
        velto::core::AuthController::instance().build();
    };
    // Returns at once: the steps run in the event loop.
    velto::core::StartupSequence::instance().start(std::move(plan));

    const int code = QGuiApplication::exec();
    velto::core::shutdownDesktopServices();
    return code;
}
