// velto-frame-counter: preloaded into both subjects of the start-up benchmark
// (LD_PRELOAD), it writes the line "velto.bench: frame" to standard error after every buffer
// swap of GLX or EGL, so that the benchmark counts the frames a window renders without either
// program knowing of it. Each line is one write(2), so lines from the render thread never
// interleave with the program's own log lines.
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr char kLine[] = "velto.bench: frame\n";

void tell()
{
    const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)written;
}

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

// The display and surface types stay opaque: nothing here reads them.
__attribute__((visibility("default"))) void glXSwapBuffers(void *display, unsigned long drawable)
{
    using Swap = void (*)(void *, unsigned long);
    static const Swap real = next<Swap>("glXSwapBuffers");
    if (real)
        real(display, drawable);
    tell();
}

__attribute__((visibility("default"))) unsigned eglSwapBuffers(void *display, void *surface)
{
    using Swap = unsigned (*)(void *, void *);
    static const Swap real = next<Swap>("eglSwapBuffers");
    const unsigned done = real ? real(display, surface) : 0U;
    tell();
    return done;
}
}
