// velto-frame-counter: preloaded into both subjects of the start-up benchmark
// (LD_PRELOAD), it writes the line "velto.bench: frame" to standard error after every buffer
// swap of GLX or EGL, so that the benchmark counts the frames a window renders without either
// program knowing of it. Each line is one write(2), so lines from the render thread never
// interleave with the program's own log lines.
//
// The swap functions are looked up on each call until found: a program that loads its GL library
// with dlopen (VeltoOne loads Qt, and with it GL, from data/app.so) has none in the global scope
// that RTLD_NEXT searches, so the real function is then taken from the library already loaded.
// Without it the frames would be counted but never shown.
#include <dlfcn.h>
#include <unistd.h>

#include <initializer_list>

namespace {

constexpr char kLine[] = "velto.bench: frame\n";

void tell()
{
    const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)written;
}

// The real function: next in the global scope, else from a GL library the program loaded.
template <typename Function>
Function real(const char *name)
{
    if (void *found = ::dlsym(RTLD_NEXT, name))
        return reinterpret_cast<Function>(found);
    for (const char *library : {"libGLX.so.0", "libGL.so.1", "libEGL.so.1"}) {
        void *handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (!handle)
            continue;
        void *found = ::dlsym(handle, name);
        ::dlclose(handle);
        if (found)
            return reinterpret_cast<Function>(found);
    }
    return nullptr;
}

// Looked up once found; a miss is looked up again on the next call.
template <typename Function>
Function cached(Function &slot, const char *name)
{
    if (!slot)
        slot = real<Function>(name);
    return slot;
}

} // namespace

extern "C" {

// The display and surface types stay opaque: nothing here reads them.
__attribute__((visibility("default"))) void glXSwapBuffers(void *display, unsigned long drawable)
{
    using Swap = void (*)(void *, unsigned long);
    static Swap swap = nullptr;
    if (const Swap function = cached(swap, "glXSwapBuffers"))
        function(display, drawable);
    tell();
}

__attribute__((visibility("default"))) unsigned eglSwapBuffers(void *display, void *surface)
{
    using Swap = unsigned (*)(void *, void *);
    static Swap swap = nullptr;
    const Swap function = cached(swap, "eglSwapBuffers");
    const unsigned done = function ? function(display, surface) : 0U;
    tell();
    return done;
}
}
