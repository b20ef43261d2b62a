// VeltoOne: loads the application library from data/ beside the program and hands it the
// launch arguments.
#include "app/velto_app.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <string>
#include <unistd.h>

namespace {

std::string programDir()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string path(buffer, static_cast<size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string library = programDir() + "/data/app.so";
    void *handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ::fprintf(stderr, "VeltoOne: cannot load %s: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<VeltoAppMainFn>(::dlsym(handle, VELTO_APP_ENTRY_SYMBOL));
    if (!entry) {
        ::fprintf(stderr, "VeltoOne: %s has no entry point\n", library.c_str());
        return 1;
    }
    return entry(argc, argv, nullptr);
}
