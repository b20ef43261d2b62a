#pragma once

// The one exported entry point of the application library data/app.so. The runner loads the
// library, resolves this symbol and hands over the launch arguments and the desktop channel.
// Plain C so that the runner needs nothing of the library's C++ ABI.

#ifdef __cplusplus
extern "C" {
#endif

struct VeltoDesktopChannel;

#define VELTO_APP_ENTRY_SYMBOL "velto_app_main"

// Runs the application until it quits and returns the process exit code. channel may be null
// (a runner without desktop integration).
typedef int (*VeltoAppMainFn)(int argc, char **argv, struct VeltoDesktopChannel *channel);

#ifdef __cplusplus
}
#endif
