#pragma once

// Text of the native crash report: the time stamp, the line appended to "crash-native.log" and
// the dump file name. Everything here is async-signal-safe (no allocation, no locale, no stdio)
// because the POSIX handler calls it from inside a signal handler.

#include <cstddef>
#include <cstdint>

namespace velto::runner {

struct CivilTime
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Calendar time of a count of seconds since 1970-01-01 00:00 (already shifted to local time).
[[nodiscard]] CivilTime civilFromSeconds(int64_t seconds);

// Appends text to a fixed buffer, dropping what does not fit; always NUL-terminated.
class FixedWriter
{
public:
    FixedWriter(char *buffer, size_t capacity) : m_buffer(buffer), m_capacity(capacity)
    {
        if (m_capacity > 0)
            m_buffer[0] = '\0';
    }
    FixedWriter &text(const char *s);
    FixedWriter &decimal(uint64_t value, int minDigits = 1);
    FixedWriter &hex(uint64_t value, int minDigits, bool upper);
    [[nodiscard]] size_t size() const { return m_size; }

private:
    void put(char c);

    char *m_buffer;
    size_t m_capacity;
    size_t m_size = 0;
};

inline constexpr size_t kStampSize = 16; // "YYYYMMDD-HHMMSS" and the NUL

// "%04u%02u%02u-%02u%02u%02u": year, month, day, a hyphen, hour, minute, second.
void formatTimeStamp(const CivilTime &time, char (&out)[kStampSize]);

// "<stamp> code=0x<8 upper-case hex digits> address=0x<hex> pid=<decimal>" and a line feed.
// Returns the length written.
size_t formatCrashLine(char *out, size_t capacity, const char *stamp, uint32_t code,
                       uintptr_t address, unsigned long pid);

// "crash-" + stamp + ".dmp".
size_t formatDumpName(char *out, size_t capacity, const char *stamp);

} // namespace velto::runner
