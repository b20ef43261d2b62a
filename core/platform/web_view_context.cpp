#include "core/platform/web_view_context.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <memory>

QT_BEGIN_NAMESPACE
// Qt's process-wide share context (exported by Qt GUI, set by the application attribute at start
// otherwise); the web engine creates its contexts in its share group.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace velto::core {
namespace {

Q_LOGGING_CATEGORY(lcWebContext, "velto.webview", QtInfoMsg)

// The scene graph's context of the first window that draws with OpenGL, or null.
QOpenGLContext *windowGlContext()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->rendererInterface() ||
            quick->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGLRhi)
            continue;
        if (auto *context = static_cast<QOpenGLContext *>(quick->rendererInterface()->getResource(
                quick, QSGRendererInterface::OpenGLContextResource)))
            return context;
    }
    return nullptr;
}

} // namespace

void prepareWebViewContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    QOpenGLContext *window = windowGlContext();
    if (!window)
        return;
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(window->format());
    context->setShareContext(window);
    if (!context->create() || !QOpenGLContext::areSharing(context.get(), window)) {
        qCWarning(lcWebContext) << "no GL context shared with the window: web views may show empty";
        return;
    }
    // Kept until the process ends, like the web engine it serves (deleting it after the window
    // system has closed would fail); the window's later contexts (after a hide) join its group.
    qt_gl_set_global_share_context(context.release());
    qCDebug(lcWebContext) << "GL context for web views made in the window's share group";
}

} // namespace velto::core
