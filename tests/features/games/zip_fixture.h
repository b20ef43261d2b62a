/*
 * Builds ZIP files in memory, field by field, so that tests control each header value. zipFixture
 * writes local headers and data into one buffer while it collects the central directory in a
 * second, then appends the directory and the end record. Values are computed from the entries
 * unless an optional field replaces them, so one header can lie while the rest of the layout stays
 * correct.
 */
#pragma once

#include <QByteArray>

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::test {

// One entry of a hand-made ZIP file. The declared fields can lie, which is what the hostile
// bundles are made of.
struct ZipFixtureEntry
{
    // Raw bytes, written unchecked: the name may be unsafe or invalid UTF-8.
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    quint16 flags = 0;
    quint16 method = 0xFFFF;                  // 0xFFFF: 0 or 8 from deflate
    std::optional<quint32> declaredSize = {}; // the central directory's uncompressed size
    std::optional<quint32> declaredCrc = {};
    std::optional<quint32> localOffset = {}; // where the central entry says the header is
};

struct ZipFixtureEnd
{
    // Replaces both entry counts of the end record, for this disk and in total.
    std::optional<quint16> count = {};
    std::optional<quint32> directoryOffset = {};
    QByteArray comment = {};
    QByteArray trailing = {}; // bytes after the end record (outside the comment)
};

inline QByteArray rawDeflate(const QByteArray &data)
{
    z_stream stream{};
    // Negative window bits give a bare deflate stream without zlib header and checksum, the form
    // ZIP entries hold.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound gives the largest possible result for these settings, so the single Z_FINISH
    // call below has room to complete. It needs the initialised stream.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case; what remains is the length really produced.
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline void put16(QByteArray &out, quint32 value)
{
    // Low byte first, as ZIP stores numbers: 0x4B50 becomes 50 4B, the letters "PK". Bits above
    // the lower 16 are dropped.
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

inline void put32(QByteArray &out, quint32 value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A single-disk ZIP file: local headers and data, the central directory, the end record.
inline QByteArray zipFixture(const std::vector<ZipFixtureEntry> &entries,
                             const ZipFixtureEnd &end = {})
{
    QByteArray out;
    QByteArray directory;
    for (const auto &entry : entries) {
        const QByteArray stored = entry.deflate ? rawDeflate(entry.data) : entry.data;
        // An explicit method changes the header alone; the data stays stored or deflated as the
        // deflate flag says.
        const quint16 method = entry.method != 0xFFFF ? entry.method : (entry.deflate ? 8 : 0);
        // The checksum covers the uncompressed data, also for a deflated entry.
        const quint32 crc = entry.declaredCrc.value_or(quint32(crc32(
            0, reinterpret_cast<const Bytef *>(entry.data.constData()), uInt(entry.data.size()))));
        // Goes into both the local and the central header, so the two agree even when the size is
        // false.
        const quint32 size = entry.declaredSize.value_or(quint32(entry.data.size()));
        // Must be taken before the header is appended: it is where this entry starts, and the
        // central entry refers back to it.
        const auto offset = quint32(out.size());
        put32(out, 0x04034B50);
        put16(out, 20);
        put16(out, entry.flags);
        put16(out, method);
        put32(out, 0);
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, size);
        put16(out, quint32(entry.name.size()));
        put16(out, 0);
        out.append(entry.name).append(stored);

        put32(directory, 0x02014B50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, entry.flags);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, size);
        put16(directory, quint32(entry.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, entry.localOffset.value_or(offset));
        directory.append(entry.name);
    }
    // Taken before the directory is appended, so it is the position where the directory begins.
    const auto directoryOffset = quint32(out.size());
    out.append(directory);
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, end.count.value_or(quint16(entries.size())));
    put16(out, end.count.value_or(quint16(entries.size())));
    put32(out, quint32(directory.size()));
    put32(out, end.directoryOffset.value_or(directoryOffset));
    put16(out, quint32(end.comment.size()));
    out.append(end.comment).append(end.trailing);
    return out;
}

} // namespace velto::test
