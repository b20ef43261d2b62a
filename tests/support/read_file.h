#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velto::test {

// The whole content of a file; empty when it cannot be read.
inline std::string readAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace velto::test
