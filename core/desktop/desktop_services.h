#pragma once

#include <QStringList>

struct VeltoDesktopChannel;
class QQmlEngine;
class QWindow;

namespace velto::core {

// Start-up step "desktop": wires the desktop services to each other and to the session (the live
// stream runs while signed in and hands its pushes to the notifications, the feature set follows
// the signed-in account, resume and quit have their hooks), then starts the window service with
// the launch arguments (without the program's name) and the runner's channel (may be null). Call
// once, before the session is restored; a failure of the window service's start propagates.
void initDesktopServices(const QStringList &arguments, VeltoDesktopChannel *channel);
// Puts the tray icon up, following the notification centre's unread count; call after the
// window's first frame (or at once when the window starts hidden).
void initDesktopTray();
// Errors of the engine's QML go to the error reporter; call before loading any view.
void attachDesktopEngine(QQmlEngine &engine);
// Hands the main window to the window service and to the runner (which then shows it). Without a
// runner the window shows itself. The launches that arrived meanwhile stay with the runner until
// Desktop::drainPending().
void attachDesktopWindow(QWindow *window);
// After the event loop: reports the window gone and closes the application's end of the channel.
void shutdownDesktopServices();

} // namespace velto::core
