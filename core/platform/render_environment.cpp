#include "core/platform/render_environment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <array>
#include <atomic>

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcRender, "velto.render", QtInfoMsg)

// The renderer string of the OpenGL the platform offers, or nothing where it offers none.
QString openGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    const auto *text =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = text ? QString::fromLatin1(text) : QString();
    context.doneCurrent();
    return renderer;
}

} // namespace

bool isSoftwareRasterizer(const QString &renderer)
{
    // Mesa's rasterisers on the processor (llvmpipe, softpipe, the classic swrast and its
    // "Software Rasterizer" name) and the one Windows falls back to without a driver.
    static constexpr std::array<QLatin1StringView, 5> names{
        QLatin1StringView("llvmpipe"), QLatin1StringView("softpipe"), QLatin1StringView("swrast"),
        QLatin1StringView("software rasterizer"), QLatin1StringView("gdi generic")};
    for (const QLatin1StringView name : names)
        if (renderer.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

namespace {

SceneGraphChoice choose()
{
    SceneGraphChoice choice;
    // A backend the person (or a measurement) asked for wins.
    for (const char *name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
        if (qEnvironmentVariableIsSet(name)) {
            choice.software = qEnvironmentVariable(name) == QLatin1String("software");
            choice.reason =
                QStringLiteral("%1=%2 set").arg(QLatin1String(name), qEnvironmentVariable(name));
            return choice;
        }
    }
    // Platforms without OpenGL draw in software already (offscreen, minimal).
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        choice.software = true;
        choice.reason = QStringLiteral("platform %1").arg(platform);
        return choice;
    }
    QElapsedTimer timer;
    timer.start();
    choice.renderer = openGlRenderer();
    choice.probeMs = timer.elapsed();
    // An OpenGL rasterised on the processor redraws the whole window for every frame; Qt
    // Quick's software renderer redraws only what changed, which costs a fraction of that.
    if (isSoftwareRasterizer(choice.renderer)) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        choice.software = true;
    }
    choice.reason = choice.renderer.isEmpty() ? QStringLiteral("no OpenGL") : choice.renderer;
    return choice;
}

} // namespace

namespace {
std::atomic<bool> g_software{false};
} // namespace

bool drawsInSoftware()
{
    return g_software.load();
}

SceneGraphChoice chooseSceneGraph()
{
    const SceneGraphChoice choice = choose();
    g_software = choice.software;
    QString line =
        QStringLiteral("scene graph: %1 (%2")
            .arg(choice.software ? QStringLiteral("software") : QStringLiteral("default"),
                 choice.reason);
    if (!choice.renderer.isEmpty())
        line += QStringLiteral(", read in %1 ms").arg(choice.probeMs);
    qCInfo(lcRender).noquote() << line + QLatin1Char(')');
    return choice;
}

} // namespace velto::core
