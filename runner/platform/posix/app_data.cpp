#include "runner/platform/posix/app_data.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto::runner {

std::string resolveDataDir(const char *xdgDataHome, const char *home)
{
    // A relative location would depend on the working directory; the XDG rules say to ignore it.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::string(xdgDataHome) + "/Velto Duz";
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/Velto Duz";
    return {};
}

bool makeFolders(const std::string &path, unsigned mode)
{
    if (path.empty())
        return false;
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st
    {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const std::string &appDataDir()
{
    static const std::string dir = [] {
        const char *home = ::getenv("HOME");
        std::string fallbackHome;
        if (!home || home[0] != '/') {
            struct passwd pw
            {};
            struct passwd *found = nullptr;
            char buffer[4096];
            if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found &&
                found->pw_dir)
                fallbackHome = found->pw_dir;
            home = fallbackHome.c_str();
        }
        std::string resolved = resolveDataDir(::getenv("XDG_DATA_HOME"), home);
        if (!resolved.empty() && !makeFolders(resolved, 0700))
            resolved.clear();
        return resolved;
    }();
    return dir;
}

std::string appDataPath(const std::string &name)
{
    const std::string &dir = appDataDir();
    return dir.empty() ? std::string() : dir + "/" + name;
}

} // namespace velto::runner
