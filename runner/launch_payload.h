#pragma once

// The single-instance hand-off: the payload a later launch sends to the running instance (its
// working directory and arguments), the record tag, the launch flags and the UTF-16 to UTF-8
// conversion the Windows side needs. Shared by both platform layers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velto::runner {

// The ASCII codes of "VELT" with the first letter most significant.
inline constexpr uint32_t kHandOffTag = 0x56454C54;
// Separates the working directory and each argument in the payload.
inline constexpr char kUnitSeparator = '\x1F';
// The most a local hand-off may carry; anything longer is refused unread.
inline constexpr size_t kMaxPayloadSize = 1024 * 1024;

struct Launch
{
    std::string cwd;
    std::vector<std::string> args;

    friend bool operator==(const Launch &, const Launch &) = default;
};

// The working directory, then for each argument the byte 0x1F and the argument; no terminator.
[[nodiscard]] std::string buildPayload(const Launch &launch);

// Decodes a hand-off record. False when the tag is not ours; otherwise splits the payload at every
// 0x1F (empty pieces count). A null pointer or a zero size is the empty payload.
[[nodiscard]] bool parseForwardedLaunch(uint64_t tag, const void *data, size_t size, Launch &out);

// Whether flag is among the arguments, compared without regard to letter case.
[[nodiscard]] bool hasLaunchFlag(const std::vector<std::string> &args, std::string_view flag);

// A handed-over launch leaves the window where it is when an argument is exactly "--background"
// or "--tray" (letter case matters here).
[[nodiscard]] bool keepsWindowInPlace(const std::vector<std::string> &args);

// UTF-16 to UTF-8; ill-formed input (an unpaired surrogate) gives the empty string.
[[nodiscard]] std::string wideToUtf8(std::u16string_view text);

} // namespace velto::runner
