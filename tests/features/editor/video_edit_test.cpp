/*
 * Pins down the value logic behind video editing: the result record with its text overlays, trim
 * and drag arithmetic, playback looping, clock text, upload checks and blank-frame detection. The
 * tests share no state; those that need a result start from a fresh thirty-second clip and change
 * single fields. Results are then read through their JSON metadata, where key order counts, or
 * sent through a QVariant and back. The arithmetic is mostly checked at its thresholds, with one
 * value on either side.
 */
#include "features/editor/video_edit.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QByteArray>

using namespace Qt::Literals::StringLiterals;
using namespace velto::editor;
using velto::core::Json;

namespace {

// Collects the keys in iteration order, so comparing the vectors checks order as well as presence.
// The expected lists are not alphabetical, so Json must keep insertion order for them to match.
std::vector<std::string> keysOf(const Json &map)
{
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// An untrimmed clip: trimEnd equals duration and trimStart is left at its default.
VideoEditResult thirtySeconds()
{
    VideoEditResult r;
    r.file = u"/tmp/klip.webm"_s;
    r.duration = 30;
    r.trimEnd = 30;
    return r;
}

TEST(VideoEditTest, MetaCarriesOnlyWhatWasEditedInItsKeyOrder)
{
    struct Case
    {
        const char *name;
        double start, end, coverAt;
        bool muted;
        bool overlay;
        std::vector<std::string> keys;
    };
    // An edge counts as moved only beyond 0.05 s: 0.04 and 29.96 give no trim keys, while 0.06
    // gives both, even though the end stayed at 30.
    const std::vector<Case> cases = {
        {"untouched range within 0.05 s", 0.04, 29.96, 0, false, false, {"coverAt"}},
        {"start moved", 0.06, 30, 1.234, false, false, {"trimStart", "trimEnd", "coverAt"}},
        {"end moved", 0, 29.9, 0, false, false, {"trimStart", "trimEnd", "coverAt"}},
        {"everything",
         2,
         20,
         3,
         true,
         true,
         {"trimStart", "trimEnd", "muted", "coverAt", "overlays"}},
    };
    for (const Case &c : cases) {
        VideoEditResult r = thirtySeconds();
        r.trimStart = c.start;
        r.trimEnd = c.end;
        r.coverAt = c.coverAt;
        r.muted = c.muted;
        r.cover = u"/tmp/cover-1.jpg"_s; // a cover picture never replaces coverAt
        if (c.overlay)
            r.overlays.push_back(TextOverlay{});
        EXPECT_EQ(keysOf(r.meta()), c.keys) << c.name;
    }
    // Times are rounded to two decimals. The double nearest 4.005 lies just below it, so rounding
    // its real value gives 4.0; multiplying by 100 first would land on 400.5 and round up to 4.01.
    VideoEditResult r = thirtySeconds();
    r.trimStart = 1.23456;
    r.trimEnd = 12.3;
    r.coverAt = 4.005;
    const Json meta = r.meta();
    EXPECT_EQ(meta["trimStart"].get<double>(), 1.23);
    EXPECT_TRUE(meta["trimStart"].is_number());
    EXPECT_EQ(meta["coverAt"].get<double>(), 4.0);
}

TEST(VideoEditTest, OverlayMapsKeepTheirKeyOrderAndTravelThroughViews)
{
    TextOverlay plain;
    plain.text = u"Halo"_s;
    EXPECT_EQ(keysOf(plain.toJson()),
              (std::vector<std::string>{"text", "x", "y", "size", "color"}));

    // The sheet's text is trimmed, the size 30.6 rounds to 31, and the position of 12,345 ms
    // becomes a start of 12.3 s with the end three seconds later.
    const auto timed =
        overlayFromSheet(u"  Rapat tim  "_s, u"#ea4a1f"_s, true, 30.6, false, 12'345, 0.2, 0.8);
    ASSERT_TRUE(timed);
    EXPECT_EQ(keysOf(timed->toJson()), (std::vector<std::string>{"text", "x", "y", "size", "color",
                                                                 "background", "start", "end"}));
    EXPECT_EQ(timed->text, u"Rapat tim"_s);
    EXPECT_EQ(timed->size, 31);
    EXPECT_EQ(timed->background, u"#000000aa"_s);
    EXPECT_EQ(timed->start, 12.3);
    EXPECT_EQ(timed->end, 15.3);
    EXPECT_EQ(TextOverlay::fromVariant(timed->toVariant()), *timed);

    // Text of nothing but spaces is empty after trimming, so no overlay is made.
    EXPECT_FALSE(overlayFromSheet(u"   "_s, u"#ffffff"_s, false, 26, true, 0, 0.5, 0.5));

    // Visible only inside its three seconds; an untimed one always.
    EXPECT_FALSE(timed->visibleAt(12.2));
    // Both ends of the span are inclusive.
    EXPECT_TRUE(timed->visibleAt(12.3));
    EXPECT_TRUE(timed->visibleAt(15.3));
    EXPECT_FALSE(timed->visibleAt(15.4));
    EXPECT_TRUE(plain.visibleAt(1e6));

    VideoEditResult r = thirtySeconds();
    r.overlays = {plain, *timed};
    r.cover = u"/tmp/cover.jpg"_s;
    r.width = 1080;
    const auto back = VideoEditResult::fromVariant(r.toVariant());
    ASSERT_TRUE(back);
    // Equal metadata covers the edits, but the cover picture has no key there and needs its own
    // check.
    EXPECT_EQ(back->meta(), r.meta());
    EXPECT_EQ(back->cover, r.cover);
    EXPECT_EQ(back->width, 1080);
    EXPECT_FALSE(VideoEditResult::fromVariant({}));
}

TEST(VideoEditTest, DragsStopInsideTheFrame)
{
    // The drag is divided by the frame length: 36 / 360 moves 0.5 to 0.6. Results are clamped to
    // 0.05 and 0.95.
    EXPECT_DOUBLE_EQ(draggedPosition(0.5, 36, 360), 0.6);
    EXPECT_DOUBLE_EQ(draggedPosition(0.5, 5000, 360), 0.95);
    EXPECT_DOUBLE_EQ(draggedPosition(0.5, -5000, 360), 0.05);
}

TEST(VideoEditTest, TrimKeepsTheMaximumAndTheMinimum)
{
    struct Case
    {
        const char *name;
        double start, end, s, e;
        std::optional<double> max;
        std::optional<std::pair<double, double>> range;
        double seekTo;
    };
    // The edge being dragged wins and the other one follows: 0 to 35 with a maximum of 30 becomes
    // 5 to 35. Playback seeks to the start if that changed, otherwise to the end, as with 38. A
    // row without a range never has its seekTo read.
    const std::vector<Case> cases = {
        {"end dragged past 30 s pulls the start", 0, 30, 0, 35, 30.0, {{5, 35}}, 5},
        {"start dragged left pulls the end", 10, 40, 4, 40, 30.0, {{4, 34}}, 4},
        {"no maximum, free", 0, 40, 0, 38, std::nullopt, {{0, 38}}, 38},
        {"less than one second is ignored", 5, 10, 9.5, 10, std::nullopt, std::nullopt, 0},
        {"exactly one second is kept", 5, 10, 9, 10, std::nullopt, {{9, 10}}, 9},
    };
    for (const Case &c : cases) {
        const auto change = proposeTrim(c.start, c.end, c.s, c.e, 40, 0, c.max);
        ASSERT_EQ(change.has_value(), c.range.has_value()) << c.name;
        if (!change)
            continue;
        EXPECT_DOUBLE_EQ(change->start, c.range->first) << c.name;
        EXPECT_DOUBLE_EQ(change->end, c.range->second) << c.name;
        EXPECT_DOUBLE_EQ(change->seekTo, c.seekTo) << c.name;
    }
    // The cover time follows into the new range.
    const auto cut = proposeTrim(0, 30, 5, 10, 30, 2, std::nullopt);
    // The cover time 2 lies before the new start, so it moves up to 5.
    ASSERT_TRUE(cut);
    EXPECT_DOUBLE_EQ(cut->coverAt, 5);
}

TEST(VideoEditTest, PlaybackLoopsInsideTheRange)
{
    // Playback jumps back slightly before the end, at 9.96 of 10, and also when 0.4 s ahead of the
    // start.
    EXPECT_EQ(loopBack(true, 9.96, 5, 10), 5.0);
    EXPECT_EQ(loopBack(true, 4.6, 5, 10), 5.0);
    EXPECT_EQ(loopBack(true, 4.8, 5, 10), std::nullopt); // just before the start: a seek settling
    EXPECT_EQ(loopBack(false, 12, 5, 10), std::nullopt);
    EXPECT_TRUE(playRestarts(9.95, 5, 10));
    EXPECT_TRUE(playRestarts(4, 5, 10));
    EXPECT_FALSE(playRestarts(7, 5, 10));
}

TEST(VideoEditTest, ClockTextsAndFinishChecks)
{
    EXPECT_EQ(videoClock(0), u"0:00.0"_s);
    EXPECT_EQ(videoClock(65.34), u"1:05.3"_s);
    EXPECT_EQ(videoClock(600), u"10:00.0"_s);

    // An empty string means no error. A file of exactly the limit passes and one more byte fails.
    EXPECT_EQ(videoFinishError(kVideoUploadLimit, std::nullopt, 0, 10), QString());
    EXPECT_TRUE(
        videoFinishError(kVideoUploadLimit + 1, std::nullopt, 0, 10).startsWith(u"Video 100"_s));
    EXPECT_TRUE(
        videoFinishError(kVideoUploadLimit + 1, std::nullopt, 0, 10)
            .endsWith(u" melebihi batas unggah 100 MB. Pilih video yang lebih pendek/kecil."_s));
    // The length limit has some slack: 30.4 s passes for a maximum of 30, and 30.5 s does not.
    EXPECT_EQ(videoFinishError(1000, 30.0, 0, 30.4), QString());
    EXPECT_EQ(videoFinishError(1000, 30.0, 0, 30.5), u"Potong video menjadi maksimal 30 detik"_s);
}

TEST(VideoEditTest, ABlackOrEmptyFrameIsBlank)
{
    QByteArray black(1080 * 608 * 4, '\0');
    for (qsizetype p = 3; p < black.size(); p += 4)
        black[p] = char(0xff); // opaque black: alpha alone does not light a pixel
    const auto *bytes = reinterpret_cast<const uchar *>(black.constData());
    EXPECT_TRUE(isBlankFrame(bytes, black.size()));
    EXPECT_TRUE(isBlankFrame(nullptr, 0));
    // A bright band over a tenth of the picture is a frame.
    QByteArray band = black;
    // Lighting a single colour byte in each pixel of the band is enough.
    for (qsizetype p = 0; p < band.size() / 10; p += 4)
        band[p + 1] = char(200);
    EXPECT_FALSE(isBlankFrame(reinterpret_cast<const uchar *>(band.constData()), band.size()));
}

} // namespace
