/*
 * Builds crash report text from plain numbers with integer arithmetic and caller-supplied buffers.
 * The formatters chain calls on a FixedWriter, whose text, decimal and hex all go through put,
 * where the capacity is checked. Output that does not fit loses its tail.
 */
#include "runner/crash_report.h"

namespace velto::runner {

CivilTime civilFromSeconds(int64_t seconds)
{
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates toward zero, so -1 gives day 0 with rest -1; this turns it into day -1
    // with rest 86399, 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days to civil date in the proleptic Gregorian calendar (era-based, valid for all days).
    const int64_t z = days + 719468;
    // Eras are 400 years of 146097 days, counted from 1 March so that a leap day ends its year.
    // Day 0 gives era 4, doe 135080, yoe 369, doy 306, mp 10: 1 January 1970.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    CivilTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

void FixedWriter::put(char c)
{
    // Adding to m_size, not subtracting from m_capacity, keeps a capacity of 0 from wrapping; one
    // byte stays reserved for the NUL.
    if (m_size + 1 < m_capacity) {
        m_buffer[m_size++] = c;
        m_buffer[m_size] = '\0';
    }
}

FixedWriter &FixedWriter::text(const char *s)
{
    while (s && *s)
        put(*s++);
    return *this;
}

FixedWriter &FixedWriter::decimal(uint64_t value, int minDigits)
{
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are written backwards; do-while makes zero print "0". The
    // largest value needs 20 digits, so 24 suffice.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n < minDigits && n < 24)
        digits[n++] = '0';
    while (n > 0)
        put(digits[--n]);
    return *this;
}

FixedWriter &FixedWriter::hex(uint64_t value, int minDigits, bool upper)
{
    const char *alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[20];
    int n = 0;
    do {
        digits[n++] = alphabet[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (n < minDigits && n < 20)
        digits[n++] = '0';
    while (n > 0)
        put(digits[--n]);
    return *this;
}

void formatTimeStamp(const CivilTime &time, char (&out)[kStampSize])
{
    // Years up to 9999 fill the 15 characters exactly; a longer one would push out the last
    // seconds digit.
    FixedWriter w(out, kStampSize);
    w.decimal(static_cast<uint64_t>(time.year), 4)
        .decimal(static_cast<uint64_t>(time.month), 2)
        .decimal(static_cast<uint64_t>(time.day), 2)
        .text("-")
        .decimal(static_cast<uint64_t>(time.hour), 2)
        .decimal(static_cast<uint64_t>(time.minute), 2)
        .decimal(static_cast<uint64_t>(time.second), 2);
}

size_t formatCrashLine(char *out, size_t capacity, const char *stamp, uint32_t code,
                       uintptr_t address, unsigned long pid)
{
    FixedWriter w(out, capacity);
    w.text(stamp).text(" code=0x").hex(code, 8, true).text(" address=0x");
    w.hex(address, 1, false).text(" pid=").decimal(pid).text("\n");
    // Counts the characters kept, without the NUL; a truncated line loses its line feed first.
    return w.size();
}

size_t formatDumpName(char *out, size_t capacity, const char *stamp)
{
    FixedWriter w(out, capacity);
    w.text("crash-").text(stamp).text(".dmp");
    return w.size();
}

} // namespace velto::runner
