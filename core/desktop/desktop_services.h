#pragma once

#include <QStringList>

struct VeltoDesktopChannel;
class QQmlEngine;
class QWindow;

namespace velto::core {

// Starts the desktop services with the launch arguments (without the program's name) and the
// runner's channel (may be null), and wires them to each other and to the session: the live
// stream runs while signed in and hands its pushes to the notifications, the feature set follows
// the signed-in account, resume and quit have their hooks. Call once, before the session is
// restored.
void installDesktopServices(const QStringList &arguments, VeltoDesktopChannel *channel);
// Errors of the engine's QML go to the error reporter; call before loading any view.
void attachDesktopEngine(QQmlEngine &engine);
// Hands the main window to the window service and to the runner (which then shows it), and
// takes the launches that arrived before. Without a runner the window shows itself.
void attachDesktopWindow(QWindow *window);
// After the event loop: reports the window gone and closes the application's end of the channel.
void shutdownDesktopServices();

} // namespace velto::core
