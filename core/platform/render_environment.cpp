#include "core/platform/render_environment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSaveFile>
#include <QStandardPaths>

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

QString glIdentity(const QString &root)
{
    QStringList parts{QGuiApplication::platformName()};
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
          "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
          "__EGL_VENDOR_LIBRARY_FILENAMES", "DRI_PRIME", "QT_XCB_GL_INTEGRATION", "QT_OPENGL"})
        parts << QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name);
    const auto stamp = [&parts](const QFileInfo &file) {
        if (file.exists())
            parts << file.absoluteFilePath() + u':' + QString::number(file.size()) + u':' +
                         QString::number(file.lastModified().toMSecsSinceEpoch()) + u':' +
                         QString::number(file.birthTime().toMSecsSinceEpoch());
    };
    parts << QDir(root + QStringLiteral("/dev/dri")).entryList(QDir::System | QDir::NoDotAndDotDot);
    // A library folder's own time changes whenever a library is added to it, removed or replaced
    // (packages rename their files into place): one look instead of a listing, which in a folder
    // of thousands of libraries cost more than the rest of the start's choice. The GL loader and
    // the vendor libraries it usually picks are looked at themselves besides, for a driver
    // installer that writes over a file where it stands.
    static constexpr std::array<QLatin1StringView, 6> libraries{
        QLatin1StringView("libGL.so.1"),         QLatin1StringView("libGLX_mesa.so.0"),
        QLatin1StringView("libGLX_nvidia.so.0"), QLatin1StringView("libGLX_indirect.so.0"),
        QLatin1StringView("libEGL_mesa.so.0"),   QLatin1StringView("libEGL_nvidia.so.0")};
    for (const QString &dir : {QStringLiteral("/usr/lib/x86_64-linux-gnu"),
                               QStringLiteral("/usr/lib64"), QStringLiteral("/usr/lib")}) {
        const QString folder = root + dir;
        stamp(QFileInfo(folder));
        for (const QLatin1StringView library : libraries)
            stamp(QFileInfo(folder + u'/' + library));
        stamp(QFileInfo(folder + QStringLiteral("/dri")));
    }
    const QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon >= 0 && (colon == 0 || display.startsWith(u':'))) {
        const QString number = display.mid(colon + 1).section(u'.', 0, 0);
        stamp(QFileInfo(root + QStringLiteral("/tmp/.X11-unix/X") + number));
    }
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        stamp(QFileInfo(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")), wayland));
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex());
}

namespace {

QString choiceFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/render_choice_v1");
}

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
    // Opening an OpenGL context to read its renderer costs tens of milliseconds before the
    // window exists, and the driver's allocations stay for the rest of the session: the answer
    // is kept for as long as nothing that decides it has changed.
    QElapsedTimer timer;
    timer.start();
    const QString identity = glIdentity();
    const QString file = choiceFile();
    if (const std::optional<RenderChoiceRecord> kept = readRenderChoice(file, identity)) {
        choice.renderer = kept->renderer;
        choice.cached = true;
    } else {
        choice.renderer = openGlRenderer();
        writeRenderChoice(file, identity, {choice.renderer});
    }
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

std::optional<RenderChoiceRecord> readRenderChoice(const QString &file, const QString &identity)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Two lines: the identity it was read under, then the renderer string (empty: no OpenGL).
    const QList<QByteArray> lines = in.read(4096).split('\n');
    if (lines.size() < 2 || QString::fromLatin1(lines[0]) != identity)
        return std::nullopt;
    return RenderChoiceRecord{QString::fromUtf8(lines[1]).trimmed()};
}

void writeRenderChoice(const QString &file, const QString &identity,
                       const RenderChoiceRecord &record)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    QString renderer = record.renderer;
    renderer.replace(u'\n', u' ');
    out.write(identity.toLatin1() + '\n' + renderer.toUtf8() + '\n');
    if (!out.commit())
        qCInfo(lcRender) << "renderer choice not kept:" << out.errorString();
}

namespace {
std::atomic<bool> g_software{false};
// setRenderEnvironment put the update pause to nothing (the environment had no value of its own).
bool g_updatePauseRemoved = false;
constexpr char kUpdateIdleTime[] = "QT_QPA_UPDATE_IDLE_TIME";
} // namespace

void setRenderEnvironment()
{
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") &&
        !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "256");
        qputenv("QSG_ATLAS_HEIGHT", "256");
    }
    g_updatePauseRemoved = !qEnvironmentVariableIsSet(kUpdateIdleTime);
    if (g_updatePauseRemoved)
        qputenv(kUpdateIdleTime, "0");
}

bool drawsInSoftware()
{
    return g_software.load();
}

SceneGraphChoice chooseSceneGraph()
{
    const SceneGraphChoice choice = choose();
    g_software = choice.software;
    // Qt reads the pause once, at the first update a window asks for: no window exists yet.
    if (choice.software && g_updatePauseRemoved) {
        qunsetenv(kUpdateIdleTime);
        g_updatePauseRemoved = false;
    }
    QString line =
        QStringLiteral("scene graph: %1 (%2")
            .arg(choice.software ? QStringLiteral("software") : QStringLiteral("default"),
                 choice.reason);
    if (!choice.renderer.isEmpty())
        line += (choice.cached ? QStringLiteral(", kept from before, %1 ms")
                               : QStringLiteral(", read in %1 ms"))
                    .arg(choice.probeMs);
    qCInfo(lcRender).noquote() << line + QLatin1Char(')');
    return choice;
}

} // namespace velto::core
