#pragma once

// "window.ini" on Linux: the same INI layout the Windows profile functions write (section
// "window", one "key=value" line per key), read and written with plain POSIX calls. A write
// replaces the file through a temporary file and a rename, so a crash never leaves it torn; a
// write that changes nothing leaves the file alone, and several keys are written in one go.

#include "runner/placement.h"

#include <string>

namespace velto::runner {

class IniFile final : public PlacementStore
{
public:
    // An empty path reads every key as its default and writes nothing.
    IniFile(std::string path, std::string section);

    [[nodiscard]] int read(const char *key, int fallback) const override;
    void write(const char *key, int value) override;
    void writeAll(const std::vector<std::pair<const char *, int>> &entries) override;

private:
    std::string m_path;
    std::string m_section;
};

} // namespace velto::runner
