#pragma once

// The runner's data folder on Linux: the same "Velto Duz" folder the application uses under the
// user's data location ($XDG_DATA_HOME, else ~/.local/share), computed without Qt.

#include <string>

namespace velto::runner {

// The folder for the given environment values (either may be null); empty when it cannot be
// resolved (no absolute data location and no home folder).
[[nodiscard]] std::string resolveDataDir(const char *xdgDataHome, const char *home);

// The data folder, created on first use and cached for the life of the process; empty when it
// cannot be resolved or created, and the runner then writes no files of its own.
[[nodiscard]] const std::string &appDataDir();
// appDataDir() + "/" + name, or empty when there is no data folder.
[[nodiscard]] std::string appDataPath(const std::string &name);

// Creates every missing folder of path with the given mode; true when it exists as a folder.
bool makeFolders(const std::string &path, unsigned mode);

} // namespace velto::runner
