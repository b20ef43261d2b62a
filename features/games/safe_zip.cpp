/*
 * Unpacks a ZIP bundle, read whole into memory, into a folder and stops at the first entry that
 * breaks a limit or a check. The end record near the file's tail gives the entry count and the
 * directory's offset. The directory is then walked in order, and each file entry is followed to
 * its local header, decompressed, compared with its declared length and CRC-32, and only then
 * written. The little-endian readers test no bounds, so the code calling them must do so first.
 */
#include "features/games/safe_zip.h"

#include "core/work_pool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <zlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::games {

namespace {

constexpr quint32 kEndSignature = 0x06054B50;
constexpr quint32 kCentralSignature = 0x02014B50;
constexpr quint32 kLocalSignature = 0x04034B50;
constexpr qsizetype kEndRecordSize = 22;
// The longest archive comment a 16-bit length allows (65,535 bytes) plus the 22 bytes of the end
// record, so the record cannot start further from the file's end.
constexpr qsizetype kEndSearchSpan = 65'557;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kLocalSize = 30;
constexpr quint32 kMaxEntries = 2'000;
// 60 MiB, counted over the uncompressed sizes the directory declares for all file entries
// together.
constexpr quint64 kMaxTotalBytes = 62'914'560;
constexpr int kMaxPathLength = 300;

const std::array<quint32, 256> &crcTable()
{
    // Built on first use; the language makes this initialisation thread-safe, which matters
    // because extractions may run on worker threads.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> built{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1U) ? (value >> 1) ^ 0xEDB88320U : value >> 1;
            built[i] = value;
        }
        return built;
    }();
    return table;
}

quint32 crc32Of(const QByteArray &data)
{
    const auto &table = crcTable();
    // Starts from all ones and is inverted at the end, so empty data gives 0, the value an empty
    // entry must declare.
    quint32 value = 0xFFFFFFFFU;
    for (const char byte : data)
        value = table[(value ^ static_cast<quint8>(byte)) & 0xFFU] ^ (value >> 8);
    return ~value;
}

quint16 u16(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const quint8 *>(data.constData() + at);
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    // Unsigned bytes are combined one by one, so neither the alignment nor the machine's byte
    // order matters: 50 4B 05 06 reads as 0x06054B50.
    const auto *p = reinterpret_cast<const quint8 *>(data.constData() + at);
    return static_cast<quint32>(p[0]) | (static_cast<quint32>(p[1]) << 8) |
           (static_cast<quint32>(p[2]) << 16) | (static_cast<quint32>(p[3]) << 24);
}

QString latin1Name(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

// Raw deflate, never producing more than limit bytes: a stream that would inflate past the size
// the directory declares is cut there (and then fails the length check) instead of filling memory.
QByteArray inflateRaw(QByteArrayView input, qsizetype limit)
{
    z_stream stream{};
    // The negative window size makes zlib expect no header and no trailing checksum, so damage it
    // does not notice is left to the caller's CRC comparison.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw std::runtime_error("inflater tidak dapat dimulai");
    QByteArray output(limit, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    qsizetype inLeft = input.size();
    qsizetype outLeft = limit;
    int result = Z_OK;
    // zlib's counters are 32-bit: feed and drain in slices.
    constexpr qsizetype kSlice = 1 << 30;
    while (true) {
        const qsizetype inNow = std::min(inLeft, kSlice);
        const qsizetype outNow = std::min(outLeft, kSlice);
        stream.avail_in = static_cast<uInt>(inNow);
        stream.avail_out = static_cast<uInt>(outNow);
        result = inflate(&stream, Z_NO_FLUSH);
        // zlib advances next_in and next_out itself; only the counts are kept here, and whatever
        // is left in avail_in or avail_out was not used in this round.
        inLeft -= inNow - static_cast<qsizetype>(stream.avail_in);
        outLeft -= outNow - static_cast<qsizetype>(stream.avail_out);
        if (result == Z_STREAM_END || outLeft == 0)
            break;
        // No progress is possible and no input remains: the stream ended early. With input left,
        // the next round offers a fresh slice instead.
        if (result == Z_BUF_ERROR && inLeft == 0)
            break;
        if (result != Z_OK && result != Z_BUF_ERROR) {
            const QByteArray reason = stream.msg ? QByteArray(stream.msg) : QByteArray("?");
            inflateEnd(&stream);
            throw std::runtime_error("aliran deflate rusak: " + reason.toStdString());
        }
    }
    inflateEnd(&stream);
    // A full output buffer without a stream end is not an error here; the caller sees one byte too
    // many and refuses the entry.
    if (result != Z_STREAM_END && outLeft > 0)
        throw std::runtime_error("aliran deflate terpotong");
    output.truncate(limit - outLeft);
    return output;
}

[[noreturn]] void refuse(const QString &message)
{
    throw ZipExtractException(message);
}

} // namespace

// m_what is built from the member, since the parameter has been moved from; m_message must
// therefore stay declared before m_what.
ZipExtractException::ZipExtractException(QString message)
    : m_message(std::move(message)), m_what(m_message.toUtf8())
{}

bool safeZipPath(const QString &path)
{
    if (path.isEmpty() || path.size() > kMaxPathLength)
        return false;
    if (path.startsWith(u'/') || path.contains(u'\\'))
        return false;
    // Refuses drive prefixes such as "C:x"; "1:x" passes, because only an ASCII letter counts.
    if (path.size() >= 2 && path[1] == u':' && path[0].unicode() < 128 && path[0].isLetter())
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 32)
            return false;
    }
    // Compares whole segments: "a/../b" is refused, "a..b" passes. Empty segments pass too, which
    // folder entries ending in "/" rely on.
    for (const auto part : QStringView(path).split(u'/')) {
        if (part == u"." || part == u"..")
            return false;
    }
    return true;
}

QString decodeUtf8(QByteArrayView bytes)
{
    // The flag keeps a leading byte order mark as a character rather than dropping it. A reported
    // error sends the whole name to Latin-1, not just the bad bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return latin1Name(bytes);
    return text;
}

int extractZipNow(const QString &zipFile, const QString &targetFolder)
{
    QFile file(zipFile);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("tidak dapat membaca bundel: " + file.errorString().toStdString());
    const QByteArray data = file.readAll();
    file.close();
    const qsizetype length = data.size();
    if (length < kEndRecordSize)
        refuse(u"Berkas bukan ZIP."_s);

    qsizetype end = -1;
    const qsizetype lowest = std::max<qsizetype>(0, length - kEndSearchSpan);
    // Searches backwards from the last place a full record fits, so the fixed fields read below
    // lie inside the data. For 100,000 bytes it tries offsets 99,978 down to 34,443.
    for (qsizetype at = length - kEndRecordSize; at >= lowest; --at) {
        if (u32(data, at) == kEndSignature) {
            end = at;
            break;
        }
    }
    if (end < 0)
        refuse(u"Berkas bukan ZIP."_s);

    const quint16 count = u16(data, end + 10);
    const quint32 directory = u32(data, end + 16);
    // These all-ones values mark fields whose real contents sit in a ZIP64 record, which is not
    // read here.
    if (count == 0xFFFF || directory == 0xFFFFFFFFU)
        refuse(u"ZIP64 tidak didukung."_s);
    if (count > kMaxEntries)
        refuse(u"Terlalu banyak berkas dalam bundel."_s);

    if (!QDir().mkpath(targetFolder))
        throw std::runtime_error("tidak dapat membuat folder tujuan");
    // Absolute and cleaned, so that it can be compared as a prefix with the cleaned output paths
    // below.
    const QString base = QDir::cleanPath(QFileInfo(targetFolder).absoluteFilePath());
    quint64 total = 0;
    int files = 0;
    qsizetype cursor = directory;
    for (int index = 0; index < count; ++index) {
        if (cursor + kCentralSize > length || u32(data, cursor) != kCentralSignature)
            refuse(u"Direktori ZIP rusak."_s);
        const quint16 flags = u16(data, cursor + 8);
        const quint16 method = u16(data, cursor + 10);
        const quint32 crc = u32(data, cursor + 16);
        const quint32 compressed = u32(data, cursor + 20);
        const quint32 uncompressed = u32(data, cursor + 24);
        const quint16 nameLength = u16(data, cursor + 28);
        const quint16 extraLength = u16(data, cursor + 30);
        const quint16 commentLength = u16(data, cursor + 32);
        const quint32 localOffset = u32(data, cursor + 42);
        // Extra field and comment are only skipped; if they run past the file, the next entry's
        // bounds check refuses it.
        const qsizetype next = cursor + kCentralSize + nameLength + extraLength + commentLength;
        // The name's bytes must lie inside the file; no message names this case of its own.
        if (cursor + kCentralSize + nameLength > length)
            refuse(u"Direktori ZIP rusak."_s);
        const QByteArrayView nameBytes(data.constData() + cursor + kCentralSize, nameLength);
        const QString name = (flags & 0x0800U) ? decodeUtf8(nameBytes) : latin1Name(nameBytes);

        if (flags & 0x0001U)
            refuse(u"Berkas terenkripsi tidak didukung."_s);
        if (!safeZipPath(name))
            refuse(u"Jalur berkas tidak aman: "_s + name);
        if (name.endsWith(u'/')) {
            if (!QDir().mkpath(base + u'/' + name))
                throw std::runtime_error("tidak dapat membuat folder " + name.toStdString());
            cursor = next;
            continue;
        }
        // Added before decompressing, so an oversized bundle is refused before memory is allocated
        // for the entry. The 64-bit sum cannot overflow with at most 2,000 32-bit sizes.
        total += uncompressed;
        if (total > kMaxTotalBytes)
            refuse(u"Isi bundel terlalu besar."_s);
        if (qsizetype(localOffset) + kLocalSize > length ||
            u32(data, localOffset) != kLocalSignature)
            refuse(u"Header berkas rusak: "_s + name);
        // Name and extra lengths come from the local header, as they may differ from the
        // directory's. The sizes come from the directory, because a local header may leave them
        // zero.
        const qsizetype start = qsizetype(localOffset) + kLocalSize + u16(data, localOffset + 26) +
                                u16(data, localOffset + 28);
        if (start + qsizetype(compressed) > length)
            refuse(u"Data berkas terpotong: "_s + name);
        const QByteArrayView raw(data.constData() + start, compressed);

        // Inflating gets one byte of room beyond the declared size: an entry declaring 100 bytes
        // but holding 500 stops at 101 and fails the length check below.
        QByteArray content;
        if (method == 0)
            content = raw.toByteArray();
        else if (method == 8)
            content = inflateRaw(raw, qsizetype(uncompressed) + 1);
        else
            refuse(u"Metode kompresi tidak didukung: "_s + name);
        if (content.size() != qsizetype(uncompressed) || crc32Of(content) != crc)
            refuse(u"Berkas rusak (CRC): "_s + name);

        const QString output = QDir::cleanPath(base + u'/' + name);
        // The slash after base keeps a sibling out: with base "/x/game", "/x/game2/a" does not
        // match.
        if (!output.startsWith(base + u'/'))
            refuse(u"Jalur berkas tidak aman: "_s + name);
        if (!QDir().mkpath(QFileInfo(output).absolutePath()))
            throw std::runtime_error("tidak dapat membuat folder untuk " + name.toStdString());
        // A repeated entry name overwrites the earlier file, yet both count in the returned
        // number.
        QFile out(output);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(content) != content.size()) {
            throw std::runtime_error("tidak dapat menulis " + name.toStdString() + ": " +
                                     out.errorString().toStdString());
        }
        out.close();
        ++files;
        cursor = next;
    }
    return files;
}

// Both strings are taken by value, so the coroutine holds its own copies while it is suspended.
QCoro::Task<int> extractZip(QString zipFile, QString targetFolder)
{
    // Named before the wait: GCC 12 destroys temporaries of a co_await expression twice.
    auto work = [zipFile, targetFolder] { return extractZipNow(zipFile, targetFolder); };
    auto task = core::runInWorkPool(std::move(work));
    co_return co_await std::move(task);
}

} // namespace velto::games
