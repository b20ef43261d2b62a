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

// What the render side has done with the window's first frame; set on the render thread.
struct FirstFrame
{
    std::atomic<bool> synced = false;
    std::atomic<bool> swapped = false;
    // The splash stood in the window when the frame was synchronised.
    std::atomic<bool> splash = false;
};

// Waits, at most a few frames' time, until the window's first frame has got far enough that the
// main thread may go on without holding it back, looking every two milliseconds from the main
// thread's own event loop. Drawn with OpenGL, that is its synchronisation: the render thread then
// draws it while the main thread works. Drawn in software, the frame is drawn on the main thread
// itself, in its event loop, so it is awaited until it is on screen. A window that does not show
// draws nothing: nothing is awaited then.
QCoro::Task<> awaitFirstFrame(QPointer<QWindow> window, std::shared_ptr<FirstFrame> frame,
                              int limitMs)
{
    const bool software = velto::core::drawsInSoftware();
    const auto done = [&] { return software ? frame->swapped.load() : frame->synced.load(); };
    if (!window || !window->isVisible() || done())
        co_return;
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    tick.setInterval(2);
    tick.start();
    while (window && window->isVisible() && !done() && waited.elapsed() < limitMs)
        co_await qCoro(&tick, &QTimer::timeout);
    qCDebug(velto::core::lcStartup)
        << "the window's first frame under way after" << waited.elapsed() << "ms";
}

// The window's icon. The window carries the sizes task bars draw, up to 128 px: with the 256 px
// picture among them its pixels exceed what one X request holds, and X11 windows were left with
// an empty icon. Read as the PNG it is: a reader left to guess loads every image-format plugin and
// its libraries to ask each whether it knows the file.
void setWindowIcon()
{
    QIcon windowIcon;
    QImageReader reader(QStringLiteral(":/assets/brand/velto-duz-256.png"), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    for (const int side : {16, 24, 32, 48, 64, 128})
        windowIcon.addPixmap(QPixmap::fromImage(
            picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    QGuiApplication::setWindowIcon(windowIcon);
}

// The program's faces besides the splash's, and those of stories, posters and learning material's
// code, though a session may never draw them: a face added while text stands on screen, drawn
// with OpenGL, ended the program inside FreeType, where the render thread reads the faces the
// main thread adds. Drawn with OpenGL, they are added before the window draws at all; Qt Quick's
// software renderer draws on the main thread, and they are added once the splash is on screen,
// before the root and its first text in them.
void addRemainingFaces()
{
    QElapsedTimer faces;
    faces.start();
    velto::core::loadBundledFonts();
    velto::chat::ensureStoryFonts();
    static_cast<void>(velto::careers::ensurePosterFonts());
    static_cast<void>(velto::assessment::AsmMarkdownDoc::monoFamily());
    qCDebug(velto::core::lcStartup) << "faces added in" << faces.elapsed() << "ms";
}

// Drawn in software: the splash's frame (on screen already unless it overstayed the wait before
// the steps), then the faces it does not use, before the root.
QCoro::Task<> awaitSplashThenAddFaces(QPointer<QWindow> window, std::shared_ptr<FirstFrame> frame)
{
    co_await awaitFirstFrame(window, frame, 100);
    addRemainingFaces();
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
    // The desktop entry whose launcher icon the window belongs to.
    QGuiApplication::setDesktopFileName(QStringLiteral("velto-duz"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The typefaces ship with the program. Drawn in software, the window's first frame, the
    // splash, waits only for the one face it writes in; the others are added once it is on
    // screen, before the root (awaitSplashThenAddFaces). Drawn with OpenGL, every face is added
    // before the window draws.
    if (velto::core::drawsInSoftware())
        velto::core::loadSplashFace();
    else
        addRemainingFaces();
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
    // The root's views start compiling on the engine's loader thread once the window has been
    // handed over to be shown: what starting that costs the main thread then passes while the
    // display server maps the window, not before the window is shown.
    plan.onSplash = [window] {
        velto::core::attachDesktopWindow(window);
        if (window)
            QMetaObject::invokeMethod(window, "warmRootView");
    };
    velto::core::MemoryTrim::attach(window);
    // The shared tool tip and the window's icon are set up once the first screen is on screen:
    // the login screen has no tool tips, and making the tip in the style, compiling its watch from
    // source and scaling the icon no longer come before that screen's first frame. A tip shows
    // only after a hover that rests, long after that frame; one made meanwhile is the same shared
    // tip, set up then. Until the icon is set, task bars show the desktop entry's.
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
                                 setWindowIcon();
                                 return;
                             }
                             QObject::connect(
                                 quick, &QQuickWindow::frameSwapped, &engine,
                                 [&engine] {
                                     if (velto::core::usePlainToolTips(engine))
                                         qCDebug(velto::core::lcStartup) << "tool tips set up";
                                     setWindowIcon();
                                 },
                                 static_cast<Qt::ConnectionType>(Qt::QueuedConnection |
                                                                 Qt::SingleShotConnection));
                         });
    } else {
        velto::core::usePlainToolTips(engine);
        setWindowIcon();
    }
    // The splash is the window's first frame (it stands in the window before the window shows),
    // and start-up lets that frame get under way before the main thread runs the steps and makes
    // the root and the login screen, which would hold it back. Drawn with OpenGL, the main thread
    // is held in the window's first expose until the render thread has started and synchronised
    // the frame; the render thread then draws it while the main thread goes on with the steps
    // and the root. Drawn in software, the main thread draws the frame in its event loop once the
    // display server has exposed the window, and it is awaited until it is on screen: steps run
    // meanwhile held the frame back whenever the expose came during one (a first start makes the
    // preference store in a step, two synchronised writes to the disk).
    auto frame = std::make_shared<FirstFrame>();
    if (auto *quick = qobject_cast<QQuickWindow *>(window.data())) {
        // Both signals come on the render thread, while the main thread waits in the
        // synchronisation (or, in software, on the main thread): the stage read there is the one
        // the frame shows, and the line is written when the frame is swapped. It does not begin
        // with "first frame", which tools and walks wait for as the login screen's.
        QObject::connect(
            quick, &QQuickWindow::afterSynchronizing, quick,
            [frame] {
                frame->splash = velto::core::StartupSequence::instance().splashShown();
                frame->synced = true;
            },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
        QObject::connect(
            quick, &QQuickWindow::frameSwapped, quick,
            [frame] {
                frame->swapped = true;
                if (frame->splash)
                    qCDebug(velto::core::lcStartup) << "splash on screen";
            },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    // A frame that takes longer than this is not waited for.
    plan.splashFrame = [window, frame] { return awaitFirstFrame(window, frame, 100); };
    if (velto::core::drawsInSoftware())
        plan.beforeRoot = [window, frame] { return awaitSplashThenAddFaces(window, frame); };
    else
        plan.beforeRoot = [window, frame] { return awaitFirstFrame(window, frame, 48); };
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
