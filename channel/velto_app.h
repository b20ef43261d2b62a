#pragma once

// The one exported entry point of the application library data/app.so and the desktop channel
// between VeltoOne and the library. The runner loads the library, resolves the entry point and
// hands over the launch arguments and the channel. Plain C so that the runner needs nothing of
// the library's C++ ABI (and builds for Windows without Qt).
//
// The channel "velto/desktop" carries messages of the standard method codec: a method call is the
// method name (a string value) followed by one argument value; a reply is a success or error
// envelope, or empty for "not implemented".
//
// The main window is the application's own (Qt) window. The application describes it to the
// runner with VeltoWindowOps; the runner owns the placement rules, "window.ini", the first show
// and bringing the window to the front, and calls back into these operations to act on it.
//
// Threads: every function of the channel is called by the application on its UI thread, and the
// runner calls the application's message handler and window operations on that thread only
// (events that arrive on other threads are handed over with the application's post function).

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VELTO_APP_ENTRY_SYMBOL "velto_app_main"
#define VELTO_DESKTOP_CHANNEL_NAME "velto/desktop"
#define VELTO_DESKTOP_CHANNEL_VERSION 1

typedef void (*VeltoTaskFn)(void *arg);
// Runs task(arg) soon on the application's UI thread; callable from any thread.
typedef void (*VeltoPostFn)(void *appContext, VeltoTaskFn task, void *arg);
// A method call from the runner ("args", "powerResume"); the runner does not wait for a reply.
typedef void (*VeltoMessageFn)(void *appContext, const uint8_t *message, size_t size);
// The encoded reply envelope of a call to the runner; called before invoke returns.
typedef void (*VeltoReplyFn)(void *replyContext, const uint8_t *reply, size_t size);

// Bits of VeltoWindowOps.state.
enum {
    VELTO_WINDOW_VISIBLE = 1,
    VELTO_WINDOW_MINIMIZED = 2,
    VELTO_WINDOW_MAXIMIZED = 4,
    VELTO_WINDOW_DECORATED = 8
};

// Events the application reports about its window (VeltoDesktopChannel.windowEvent).
enum {
    // The view has its content and may be shown: the runner applies its first-show rules.
    VELTO_WINDOW_READY = 1,
    // The window was moved, resized, maximised, restored or minimised.
    VELTO_WINDOW_PLACEMENT_CHANGED = 2,
    // The window is about to be destroyed.
    VELTO_WINDOW_CLOSING = 3
};

// The application's main window as the runner sees it. Geometry is in the window system's
// coordinates of the window's normal (restored) rectangle, outer edges.
struct VeltoWindowOps
{
    void *context;
    // The native window handle (HWND on Windows, the X11 window id on Linux); 0 when none.
    uintptr_t (*nativeHandle)(void *context);
    // VELTO_WINDOW_* bits.
    int (*state)(void *context);
    // The normal rectangle; returns 0 when unknown.
    int (*normalGeometry)(void *context, int *x, int *y, int *width, int *height);
    // Sets the normal rectangle without showing the window.
    void (*setNormalGeometry)(void *context, int x, int y, int width, int height);
    void (*setMinimumSize)(void *context, int width, int height);
    // Shows the window, maximised when maximized is nonzero, else in its normal rectangle.
    void (*show)(void *context, int maximized);
    // Restores a minimised window.
    void (*restore)(void *context);
    // Raises the window and asks for the input focus.
    void (*activate)(void *context);
    // Whether any present screen intersects the rectangle.
    int (*onAnyScreen)(void *context, int x, int y, int width, int height);
    // The work area (the screen without task bars and docks) of the screen at the point, else of
    // the primary screen; returns 0 when there is no screen.
    int (*workArea)(void *context, int x, int y, int *areaX, int *areaY, int *width, int *height);
};

struct VeltoDesktopChannel
{
    uint32_t version;
    void *runner;
    // Opens the application's end: its message handler and its post function.
    void (*connect)(struct VeltoDesktopChannel *self, VeltoMessageFn onMessage, VeltoPostFn post,
                    void *appContext);
    // Closes the application's end; the runner sends nothing more.
    void (*disconnect)(struct VeltoDesktopChannel *self);
    // A method call to the runner ("takePending"); reply may be null.
    void (*invoke)(struct VeltoDesktopChannel *self, const uint8_t *call, size_t size,
                   VeltoReplyFn reply, void *replyContext);
    // Hands the runner the main window; ops must stay valid until VELTO_WINDOW_CLOSING.
    void (*attachWindow)(struct VeltoDesktopChannel *self, const struct VeltoWindowOps *ops);
    void (*windowEvent)(struct VeltoDesktopChannel *self, int event);
};

// Runs the application until it quits and returns the process exit code. channel may be null
// (a runner without desktop integration).
typedef int (*VeltoAppMainFn)(int argc, char **argv, struct VeltoDesktopChannel *channel);

#ifdef __cplusplus
}
#endif
