/*
 * Checks how segment audio is measured, cut, joined and listed again from disk, using made-up ADTS
 * frames. An ADTS frame holds 1024 samples, which is 64 ms at the 16000 Hz used here, so times in
 * the tests turn into frame counts and from there into exact byte counts. The file tests work in
 * the store fixture's folder, where a recording has one joined audio.aac, numbered seg_ files, or
 * both.
 */
#include "features/recorder/recorder_segments.h"

#include "tests/features/recorder/recorder_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder::test {
namespace {

TEST(Adts, MeasuresCompleteFramesOnly)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int frames;
        int rate;
        qint64 valid;
    };
    // Three frames of 20 bytes less 5 leave 55 bytes: two whole frames, so validBytes is 40 and
    // the 15 bytes of the third do not count.
    QByteArray cut = adtsFrames(3);
    cut.chop(5);
    // Rate index 13 is not a usable ADTS rate, so counting stops in front of that frame and keeps
    // the two before it.
    QByteArray badRate = adtsFrames(2) + adtsFrames(1, 20, 13);
    // An ADTS header alone takes 7 bytes, so a stated length of 6 cannot be a frame. Accepting it
    // would let the parser step into the middle of a header.
    QByteArray shortLength = adtsFrames(1) + adtsFrames(1, 6);
    // The lengths are given because the literals contain zero bytes. The mp4 literal is split
    // because the f of ftyp would otherwise be read as part of the hex escape. The id3 case has
    // good frames behind its tag and still yields none, since parsing starts at byte 0 and does
    // not search.
    const std::vector<Case> cases = {
        {"mp4",
         QByteArray("\0\0\0\x18"
                    "ftypmp42",
                    12),
         0, 0, 0},
        {"id3", QByteArray("ID3\x04\0\0\0\0\0\0", 10) + adtsFrames(2), 0, 0, 0},
        {"cutLastFrame", cut, 2, 16000, 40},
        {"rateIndex13", badRate, 2, 16000, 40},
        {"lengthBelow7", shortLength, 1, 16000, 20},
        {"exactlySeven", adtsFrames(1, 7, 3), 1, 48000, 7},
        {"empty", QByteArray(), 0, 0, 0},
    };
    for (const Case &c : cases) {
        const AdtsInfo info = parseAdts(c.bytes);
        EXPECT_EQ(info.frames, c.frames) << c.name;
        EXPECT_EQ(info.sampleRate, c.rate) << c.name;
        EXPECT_EQ(info.validBytes, c.valid) << c.name;
    }
}

using SegmentFiles = StoreTest;

TEST_F(SegmentFiles, CutsASegmentOutOfTheJoinedAudio)
{
    // Frames of distinct lengths show which ones were cut: frame i is 20 + i bytes.
    QByteArray joined;
    for (int i = 0; i < 30; ++i)
        joined += adtsFrames(1, 20 + i);
    writeFile(u"rec_1/audio.aac"_s, joined);
    const QString dir = root + u"/rec_1"_s;
    const QString temp = env.path(u"tmp"_s);
    QDir().mkpath(temp);

    // 640 ms from offset 0 is 10 frames of 64 ms, that is frames 0 to 9 with 20 + 21 + ... + 29 =
    // 245 bytes.
    const AudioSegment segment = seg(0, u"seg_00000.aac"_s, 0, 640);
    const QString path = ensureSegmentFile(u"audio.aac"_s, dir, u"rec_1"_s, segment, temp);
    // The recording id is put in front of the segment name, so equally named segments of two
    // recordings do not meet in the temp folder.
    EXPECT_EQ(path, temp + u"/rec_1_seg_00000.aac"_s);
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::ReadOnly));
    const QByteArray bytes = cut.readAll();
    qint64 expected = 0;
    for (int i = 0; i < 10; ++i)
        expected += 20 + i;
    EXPECT_EQ(bytes.size(), expected) << "frames 0 to 9";
    EXPECT_EQ(bytes, joined.left(expected));

    const AudioSegment later = seg(1, u"seg_00001.aac"_s, 640, 640);
    QFile second(ensureSegmentFile(u"audio.aac"_s, dir, u"rec_1"_s, later, temp));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    // Starting at 640 ms skips ten frames, and frames 10 to 19 add up to 30 + 31 + ... + 39 = 345
    // bytes.
    EXPECT_EQ(second.readAll(), joined.mid(expected, 345)) << "frames 10 to 19";

    // A segment with its own file is that file, the joined audio unread.
    writeFile(u"rec_1/seg_00002.aac"_s, "own");
    // With the joined audio gone, only the segment's own file can satisfy the call.
    QFile::remove(dir + u"/audio.aac"_s);
    const AudioSegment own = seg(2, u"seg_00002.aac"_s, 0, 640);
    EXPECT_EQ(ensureSegmentFile(u"audio.aac"_s, dir, u"rec_1"_s, own, temp),
              dir + u"/seg_00002.aac"_s);
}

TEST_F(SegmentFiles, RefusesWhatItCannotCut)
{
    const QString dir = root + u"/rec_2"_s;
    const QString temp = env.path(u""_s);
    // Turns the outcome into text, so each refusal is told apart by its message and a call that
    // does not throw fails the comparison.
    const auto message = [&](const AudioSegment &segment) {
        try {
            (void)ensureSegmentFile(u"audio.aac"_s, dir, u"rec_2"_s, segment, temp);
        } catch (const std::runtime_error &e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    QDir().mkpath(dir);
    EXPECT_EQ(message(seg(0, u"seg_00000.aac"_s, 0, 640)), "audio tidak ada");
    writeFile(u"rec_2/audio.aac"_s, "not adts at all");
    EXPECT_EQ(message(seg(0, u"seg_00000.aac"_s, 0, 640)), "audio tidak valid");
    // Five frames are 320 ms of audio, so an offset of 60 s lies past the end. A segment of zero
    // length is refused with the same message, even at offset 0.
    writeFile(u"rec_2/audio.aac"_s, adtsFrames(5));
    EXPECT_EQ(message(seg(0, u"seg_00000.aac"_s, 60'000, 640)), "segmen di luar audio");
    EXPECT_EQ(message(seg(0, u"seg_00000.aac"_s, 0, 0)), "segmen di luar audio");
}

TEST_F(SegmentFiles, JoinsInIndexOrderDroppingCutFramesAndMissingFiles)
{
    QByteArray one = adtsFrames(2, 30);
    one.append("\xFF\xF1", 2); // the start of a frame the process did not finish
    writeFile(u"rec_3/seg_00000.aac"_s, adtsFrames(1, 20));
    writeFile(u"rec_3/seg_00001.aac"_s, one);
    writeFile(u"rec_3/seg_00002.aac"_s, adtsFrames(1, 40));
    writeFile(u"rec_3/audio.aac"_s, "old");
    const QString dir = root + u"/rec_3"_s;
    // Out of order on purpose, and index 3 has no file, which is passed over without an error.
    const std::vector<AudioSegment> segments = {
        seg(2, u"seg_00002.aac"_s), seg(0, u"seg_00000.aac"_s), seg(1, u"seg_00001.aac"_s),
        seg(3, u"seg_00003.aac"_s)};
    // The result is the number of bytes joined: the two stray bytes after seg_00001's frames are
    // left out, and the old content of audio.aac is replaced, not extended.
    EXPECT_EQ(concatSegments(dir, segments, dir + u"/audio.aac"_s), 20 + 60 + 40);
    QFile joined(dir + u"/audio.aac"_s);
    ASSERT_TRUE(joined.open(QIODevice::ReadOnly));
    EXPECT_EQ(joined.readAll(), adtsFrames(1, 20) + adtsFrames(2, 30) + adtsFrames(1, 40));
    EXPECT_EQ(segments[0].index, 2) << "the given list stays as it was";
}

TEST_F(SegmentFiles, RebuildsTheListFromTheFilesOnDisk)
{
    // 25 frames of 20 bytes are 500 bytes and 1600 ms, just what the known entry 0 says.
    writeFile(u"rec_4/seg_00000.aac"_s, adtsFrames(25));
    writeFile(u"rec_4/seg_00001.aac"_s, adtsFrames(10));
    // One digit and six digits: neither name fits the five-digit pattern, so both files are
    // ignored. The garbage in seg_00003 has a fitting name but no frames, and is left out too.
    writeFile(u"rec_4/seg_1.aac"_s, adtsFrames(10));
    writeFile(u"rec_4/seg_000002.aac"_s, adtsFrames(10));
    writeFile(u"rec_4/seg_00003.aac"_s, "garbage");
    const std::vector<AudioSegment> known = {
        seg(0, u"seg_00000.aac"_s, 0, 1600, 500, true),   // matches its file: kept
        seg(1, u"seg_00001.aac"_s, 5000, 640, 999, true), // size changed: rebuilt
        seg(7, u"seg_00007.aac"_s, 9000, 640, 20, true)}; // no file: dropped
    const auto rebuilt = rebuildSegments(root + u"/rec_4"_s, known);
    ASSERT_EQ(rebuilt.size(), 2u);
    EXPECT_TRUE(rebuilt[0].uploaded);
    EXPECT_EQ(rebuilt[0].durationMs, 1600);
    EXPECT_EQ(rebuilt[1].index, 1);
    // The offset is taken from the known entry, not worked out from the 1600 ms before it.
    // Duration and size come from the file: 10 frames, 640 ms, 200 bytes.
    EXPECT_EQ(rebuilt[1].offsetMs, 5000);
    EXPECT_EQ(rebuilt[1].durationMs, 640);
    EXPECT_EQ(rebuilt[1].bytes, 200);
    // The uploaded mark belonged to a file of 999 bytes, so it does not carry over to the changed
    // one.
    EXPECT_FALSE(rebuilt[1].uploaded);
    EXPECT_TRUE(rebuildSegments(root + u"/none"_s, known).empty());
}

} // namespace
} // namespace velto::recorder::test
