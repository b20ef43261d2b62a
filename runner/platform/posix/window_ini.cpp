#include "runner/platform/posix/window_ini.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace velto::runner {
namespace {

// More than any placement file needs; a larger file is read only this far.
constexpr size_t kMaxFileSize = 64 * 1024;

std::string readFile(const std::string &path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    while (text.size() < kMaxFileSize) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The section name when the line is a section header.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return trim(line.substr(1, line.size() - 2));
}

// The value when the line sets key.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key)
{
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || !sameText(trim(line.substr(0, eq)), key))
        return std::nullopt;
    return trim(line.substr(eq + 1));
}

// Leading decimal digits with an optional sign, as the Windows profile functions read them.
int parseInt(std::string_view text)
{
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 0x7fffffffLL)
            return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

bool writeFully(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Sets key in section: replaces its line, else adds it after the section's last line with
// text, else adds the section at the end.
void setIniEntry(std::vector<std::string> &lines, const std::string &sectionName, const char *key,
                 int value)
{
    const std::string entry = std::string(key) + "=" + std::to_string(value);
    bool inSection = false;
    std::optional<size_t> sectionEnd;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto section = sectionOf(lines[i])) {
            if (inSection)
                break;
            inSection = sameText(*section, sectionName);
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (valueOf(lines[i], key)) {
            lines[i] = entry;
            return;
        }
        if (!trim(lines[i]).empty())
            sectionEnd = i + 1;
    }
    if (sectionEnd) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    } else {
        lines.push_back("[" + sectionName + "]");
        lines.push_back(entry);
    }
}

} // namespace

IniFile::IniFile(std::string path, std::string section)
    : m_path(std::move(path)), m_section(std::move(section))
{}

int IniFile::read(const char *key, int fallback) const
{
    if (m_path.empty())
        return fallback;
    bool inSection = false;
    for (const std::string &line : splitLines(readFile(m_path))) {
        if (const auto section = sectionOf(line)) {
            inSection = sameText(*section, m_section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto value = valueOf(line, key))
            return parseInt(*value);
    }
    return fallback;
}

void IniFile::write(const char *key, int value)
{
    writeAll({{key, value}});
}

void IniFile::writeAll(const std::vector<std::pair<const char *, int>> &entries)
{
    if (m_path.empty())
        return;
    const std::string before = readFile(m_path);
    std::vector<std::string> lines = splitLines(before);
    for (const auto &[key, value] : entries)
        setIniEntry(lines, m_section, key, value);
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    // Every show and move reports the placement; most reports repeat what is saved, and each
    // write costs a file sync.
    if (text == before)
        return;

    const std::string temp = m_path + ".tmp";
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    const bool ok = writeFully(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), m_path.c_str()) != 0)
        ::unlink(temp.c_str());
}

} // namespace velto::runner
