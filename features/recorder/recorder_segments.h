#pragma once

#include "features/recorder/recorder_models.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace velto::recorder {

// The measure of a stream of ADTS frames: the complete frames from its start.
struct AdtsInfo
{
    int frames = 0;
    int sampleRate = 0;
    qint64 validBytes = 0;
};

// "seg_" + five digits + ".aac".
[[nodiscard]] QString segmentFileName(int index);
// Walks the frame headers without decoding; data that is not ADTS gives no frames.
[[nodiscard]] AdtsInfo parseAdts(QByteArrayView bytes);
// A file that holds exactly the segment's audio: its own file when present, else a stretch cut
// out of the joined audio file into tempDir. Throws std::runtime_error ("audio tidak ada",
// "audio tidak valid", "segmen di luar audio").
[[nodiscard]] QString ensureSegmentFile(const QString &audioFile, const QString &dir,
                                        const QString &prefix, const AudioSegment &segment,
                                        const QString &tempDir);
// Joins the segment files in index order into outPath (replaced only by a complete join);
// returns the bytes written.
qint64 concatSegments(const QString &dir, const std::vector<AudioSegment> &segments,
                      const QString &outPath);
// The segment list of the numbered segment files really in dir.
[[nodiscard]] std::vector<AudioSegment> rebuildSegments(const QString &dir,
                                                        const std::vector<AudioSegment> &known);

} // namespace velto::recorder
