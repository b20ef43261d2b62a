#include "features/recorder/recorder_segments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

constexpr std::array<int, 13> kAdtsRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                            22050, 16000, 12000, 11025, 8000,  7350};

// The length of the frame at p, or 0 when no valid, complete frame starts there.
qint64 adtsFrameAt(QByteArrayView bytes, qint64 p, int *rate)
{
    const qint64 size = bytes.size();
    if (size - p < 7)
        return 0;
    const auto at = [&](qint64 i) { return static_cast<unsigned char>(bytes[i]); };
    if (at(p) != 0xFF || (at(p + 1) & 0xF0) != 0xF0)
        return 0;
    const qint64 length =
        (qint64(at(p + 3) & 0x03) << 11) | (qint64(at(p + 4)) << 3) | (qint64(at(p + 5)) >> 5);
    if (length < 7)
        return 0;
    const int index = (at(p + 2) >> 2) & 0x0F;
    if (index > 12)
        return 0;
    if (p + length > size)
        return 0;
    if (rate)
        *rate = kAdtsRates[static_cast<std::size_t>(index)];
    return length;
}

QByteArray segReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + QFileInfo(path).fileName().toStdString());
    return file.readAll();
}

void segWriteSynced(QFile &file, QByteArrayView bytes)
{
    if (file.write(bytes.data(), bytes.size()) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

} // namespace

QString segmentFileName(int index)
{
    return u"seg_%1.aac"_s.arg(index, 5, 10, QChar(u'0'));
}

AdtsInfo parseAdts(QByteArrayView bytes)
{
    AdtsInfo info;
    qint64 position = 0;
    for (;;) {
        int rate = 0;
        const qint64 length = adtsFrameAt(bytes, position, &rate);
        if (length == 0)
            break;
        ++info.frames;
        info.sampleRate = rate;
        position += length;
    }
    info.validBytes = info.frames > 0 ? position : 0;
    return info;
}

QString ensureSegmentFile(const QString &audioFile, const QString &dir, const QString &prefix,
                          const AudioSegment &segment, const QString &tempDir)
{
    const QString own = dir + u'/' + QFileInfo(segment.file).fileName();
    if (QFileInfo(own).isFile())
        return own;
    const QString joined = dir + u'/' + QFileInfo(audioFile).fileName();
    if (!QFileInfo(joined).isFile())
        throw std::runtime_error("audio tidak ada");
    const QByteArray bytes = segReadAll(joined);
    const AdtsInfo info = parseAdts(bytes);
    if (info.frames == 0)
        throw std::runtime_error("audio tidak valid");
    const qint64 first =
        roundHalfAway(static_cast<double>(segment.offsetMs * info.sampleRate) / 1000.0 / 1024.0);
    const qint64 count =
        roundHalfAway(static_cast<double>(info.sampleRate * segment.durationMs) / 1000.0 / 1024.0);
    const QByteArrayView valid(bytes.constData(), info.validBytes);
    qint64 position = 0;
    qint64 passed = 0;
    qint64 start = -1;
    while (valid.size() - position >= 7 && passed < first + count) {
        if (passed == first)
            start = position;
        const qint64 length = adtsFrameAt(valid, position, nullptr);
        if (length == 0)
            break;
        position += length;
        ++passed;
    }
    if (start < 0)
        throw std::runtime_error("segmen di luar audio");
    const QString out = tempDir + u'/' + prefix + u'_' + QFileInfo(segment.file).fileName();
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the segment");
    segWriteSynced(file, valid.sliced(start, position - start));
    file.flush();
    ::fsync(file.handle());
    return out;
}

qint64 concatSegments(const QString &dir, const std::vector<AudioSegment> &segments,
                      const QString &outPath)
{
    const QString temp = outPath + u".tmp"_s;
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the joined audio");
    std::vector<AudioSegment> sorted = segments;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const AudioSegment &a, const AudioSegment &b) { return a.index < b.index; });
    qint64 total = 0;
    for (const AudioSegment &segment : sorted) {
        const QString path = dir + u'/' + QFileInfo(segment.file).fileName();
        if (!QFileInfo(path).isFile())
            continue;
        const QByteArray bytes = segReadAll(path);
        const AdtsInfo info = parseAdts(bytes);
        if (info.validBytes == 0)
            continue;
        segWriteSynced(out, QByteArrayView(bytes.constData(), info.validBytes));
        total += info.validBytes;
    }
    out.flush();
    ::fsync(out.handle());
    out.close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(outPath).toStdString(), error);
    if (error)
        throw std::runtime_error("cannot replace the joined audio: " + error.message());
    return total;
}

std::vector<AudioSegment> rebuildSegments(const QString &dir,
                                          const std::vector<AudioSegment> &known)
{
    std::map<int, AudioSegment> byIndex;
    for (const AudioSegment &segment : known)
        byIndex[segment.index] = segment;
    std::map<int, QFileInfo> found;
    const QDir folder(dir);
    if (folder.exists()) {
        static const QRegularExpression pattern(u"^seg_(\\d{5})\\.aac$"_s);
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
            const auto match = pattern.match(entry.fileName());
            if (match.hasMatch())
                found[match.captured(1).toInt()] = entry;
        }
    }
    std::vector<AudioSegment> out;
    qint64 offset = 0;
    for (const auto &[index, entry] : found) {
        const auto knownIt = byIndex.find(index);
        if (knownIt != byIndex.end() && knownIt->second.bytes == entry.size() &&
            knownIt->second.durationMs >= 1) {
            out.push_back(knownIt->second);
            offset = knownIt->second.offsetMs + knownIt->second.durationMs;
            continue;
        }
        const AdtsInfo info = parseAdts(segReadAll(entry.filePath()));
        if (info.frames == 0)
            continue;
        AudioSegment segment;
        segment.index = index;
        segment.file = segmentFileName(index);
        segment.offsetMs = knownIt != byIndex.end() ? knownIt->second.offsetMs : offset;
        segment.durationMs =
            info.sampleRate > 0 ? qint64(info.frames) * 1024 * 1000 / info.sampleRate : 0;
        segment.bytes = info.validBytes;
        segment.uploaded = false;
        offset = segment.offsetMs + segment.durationMs;
        out.push_back(segment);
    }
    return out;
}

} // namespace velto::recorder
