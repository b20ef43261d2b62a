// A small application library for VeltoOne's end-to-end tests: a plain Qt window that speaks the
// desktop channel and appends what happens to the file named by VELTO_TEST_REPORT, one line per
// event. Set VELTO_TEST_MOVE="x,y,w,h" to move the window once shown and quit, VELTO_TEST_CRASH
// to crash once ready. A handed-over launch with the argument "--test-quit" ends the program.
#include "channel/method_codec.h"
#include "channel/velto_app.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>

#include <csignal>

using namespace velto::runner;

namespace {

// Opens and closes the file for each line, so lines already reported are in the file when the
// program crashes later. If the file cannot be opened, the line is dropped silently.
void report(const QByteArray &line)
{
    QFile file(QString::fromLocal8Bit(qgetenv("VELTO_TEST_REPORT")));
    if (file.open(QIODevice::Append))
        file.write(line + '\n');
}

// Puts a bar before each argument, so an empty one stays visible: directory "/d" with arguments
// "a" and "" gives "/d|a|". A value that is not a string shows as "?".
QByteArray launchText(const Value &map)
{
    QByteArray text;
    if (const Value *cwd = map.find("cwd"); cwd && cwd->asString())
        text += QByteArray::fromStdString(*cwd->asString());
    if (const Value *args = map.find("args"); args && args->asList()) {
        for (const Value &arg : *args->asList())
            text += '|' + QByteArray::fromStdString(arg.asString() ? *arg.asString() : "?");
    }
    return text;
}

class Window final : public QRasterWindow
{
public:
    // The unmaximized geometry as the channel last set it or VELTO_TEST_MOVE changed it. It does
    // not follow moves made by the user.
    QRect normal;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
    }
};

Window *g_window = nullptr;
VeltoDesktopChannel *g_channel = nullptr;

// Announces the closing while the channel is still connected, then disconnects, and only then ends
// the event loop.
void quitApp()
{
    g_channel->windowEvent(g_channel, VELTO_WINDOW_CLOSING);
    g_channel->disconnect(g_channel);
    QCoreApplication::quit();
}

void onMessage(void *, const uint8_t *message, size_t size)
{
    const auto call = decodeMethodCall(message, size);
    if (!call)
        return report("bad-message");
    if (call->method == "args") {
        report("args " + launchText(call->arguments));
        const Value *args = call->arguments.find("args");
        // Missing or non-list arguments become an empty list, so the loop needs no further check.
        for (const Value &arg : args && args->asList() ? *args->asList() : ValueList{}) {
            if (arg.asString() && *arg.asString() == "--test-quit")
                QTimer::singleShot(0, qApp, quitApp);
        }
    } else {
        report(QByteArray::fromStdString(call->method));
    }
}

void post(void *, VeltoTaskFn task, void *arg)
{
    // The queued call runs the task later on the application's thread, even when post is called
    // from that same thread.
    QMetaObject::invokeMethod(
        qApp, [task, arg] { task(arg); }, Qt::QueuedConnection);
}

// The callbacks capture nothing, so they convert to plain function pointers. They ignore their
// context and use g_window, which must be set before this is called.
VeltoWindowOps windowOps()
{
    VeltoWindowOps ops{};
    ops.context = g_window;
    ops.nativeHandle = [](void *) { return uintptr_t(g_window->winId()); };
    ops.state = [](void *) {
        // The flags add up: a visible, maximized window reports decorated, visible and maximized
        // together.
        int state = VELTO_WINDOW_DECORATED;
        if (g_window->isVisible())
            state |= VELTO_WINDOW_VISIBLE;
        if (g_window->windowStates() & Qt::WindowMinimized)
            state |= VELTO_WINDOW_MINIMIZED;
        if (g_window->windowStates() & Qt::WindowMaximized)
            state |= VELTO_WINDOW_MAXIMIZED;
        return state;
    };
    ops.normalGeometry = [](void *, int *x, int *y, int *w, int *h) {
        g_window->normal.getRect(x, y, w, h);
        return 1;
    };
    ops.setNormalGeometry = [](void *, int x, int y, int w, int h) {
        g_window->normal = QRect(x, y, w, h);
        g_window->setGeometry(g_window->normal);
    };
    ops.setMinimumSize = [](void *, int w, int h) { g_window->setMinimumSize(QSize(w, h)); };
    ops.show = [](void *, int maximized) {
        maximized ? g_window->showMaximized() : g_window->showNormal();
        const QRect g = g_window->geometry();
        report(QStringLiteral("shown %1 %2 %3 %4 max=%5")
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height())
                   .arg(maximized)
                   .toUtf8());
    };
    ops.restore = [](void *) { g_window->showNormal(); };
    ops.activate = [](void *) {
        g_window->raise();
        g_window->requestActivate();
        report("activate");
    };
    ops.onAnyScreen = [](void *, int x, int y, int w, int h) {
        for (const QScreen *screen : QGuiApplication::screens()) {
            // One shared pixel is enough: on a screen starting at 0,0, a rectangle at x = -99 with
            // width 100 still counts, if its rows overlap as well.
            if (screen->geometry().intersects(QRect(x, y, w, h)))
                return 1;
        }
        return 0;
    };
    return ops;
}

// Attaches the window before reporting it ready, then asks for the launches that came in earlier.
// The crash and move switches act after that request has been made.
void start()
{
    const VeltoWindowOps ops = windowOps();
    g_channel->attachWindow(g_channel, &ops);
    g_channel->windowEvent(g_channel, VELTO_WINDOW_READY);
    report("ready");

    const Bytes call = encodeMethodCall({"takePending", Value()});
    g_channel->invoke(
        g_channel, call.data(), call.size(),
        [](void *, const uint8_t *data, size_t size) {
            const auto reply = decodeReply(data, size);
            if (!reply || !reply->result.asList())
                return report("pending-failed");
            for (const Value &launch : *reply->result.asList())
                report("pending " + launchText(launch));
            report("pending-done");
        },
        nullptr);

    if (qEnvironmentVariableIsSet("VELTO_TEST_CRASH"))
        std::raise(SIGSEGV);
    const QList<QByteArray> move = qgetenv("VELTO_TEST_MOVE").split(',');
    // Without the variable, split gives a single empty part, so no move takes place.
    if (move.size() == 4) {
        // The stored geometry must be new before the placement event, because normalGeometry
        // answers from it.
        g_window->normal =
            QRect(move[0].toInt(), move[1].toInt(), move[2].toInt(), move[3].toInt());
        g_window->setGeometry(g_window->normal);
        g_channel->windowEvent(g_channel, VELTO_WINDOW_PLACEMENT_CHANGED);
        QTimer::singleShot(0, qApp, quitApp);
    }
}

} // namespace

// C linkage and default visibility keep the symbol's name plain and exported, so a host can look
// it up in the library.
extern "C" __attribute__((visibility("default"))) int velto_app_main(int argc, char **argv,
                                                                     VeltoDesktopChannel *channel)
{
    QGuiApplication app(argc, argv);
    // The version is checked before any channel function is called, since another version may lay
    // the structure out differently.
    if (!channel || channel->version != VELTO_DESKTOP_CHANNEL_VERSION)
        return 2;
    g_channel = channel;
    // Has to come after the application object, which Qt windows need, and lives until the event
    // loop has returned.
    Window window;
    g_window = &window;
    channel->connect(channel, onMessage, post, nullptr);
    // Runs start inside the event loop, because quit has no effect before exec.
    QTimer::singleShot(0, &app, start);
    const int code = QGuiApplication::exec();
    report("exit");
    return code;
}
