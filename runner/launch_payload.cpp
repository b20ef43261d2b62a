#include "runner/launch_payload.h"

namespace velto::runner {

std::string buildPayload(const Launch &launch)
{
    std::string payload = launch.cwd;
    for (const std::string &arg : launch.args) {
        payload.push_back(kUnitSeparator);
        payload += arg;
    }
    return payload;
}

bool parseForwardedLaunch(uint64_t tag, const void *data, size_t size, Launch &out)
{
    if (tag != kHandOffTag)
        return false;
    out = Launch{};
    if (!data || size == 0)
        return true;
    const std::string_view payload(static_cast<const char *>(data), size);
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t end = payload.find(kUnitSeparator, start);
        const std::string_view piece = payload.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (first)
            out.cwd = piece;
        else
            out.args.emplace_back(piece);
        first = false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool hasLaunchFlag(const std::vector<std::string> &args, std::string_view flag)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (const std::string &arg : args) {
        if (arg.size() != flag.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < arg.size() && same; ++i)
            same = lower(arg[i]) == lower(flag[i]);
        if (same)
            return true;
    }
    return false;
}

bool keepsWindowInPlace(const std::vector<std::string> &args)
{
    for (const std::string &arg : args) {
        if (arg == "--background" || arg == "--tray")
            return true;
    }
    return false;
}

std::string wideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return {};
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        }
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace velto::runner
