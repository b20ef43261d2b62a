/*
 * Feeds LiveStats small made-up tracks and compares its distance, moving time, climb, splits and
 * auto-pause with figures worked out by hand, then checks the spoken cues and the thinning of long
 * lists. LiveStats carries its last point, anchor and altitude reference from one call to the
 * next, so the order and times of the points are part of each case. Tracks run due north through
 * at(), which makes metres and seconds easy to add up. Where auto-pause would disturb the figures,
 * the constructor gets false as its second argument.
 */
#include "features/activity/activity_logic.h"

#include <gtest/gtest.h>

#include <numbers>
#include <numeric>

using namespace Qt::Literals::StringLiterals;
using namespace velto::activity;

namespace {

// A point `metres` north of the equator at time `t` (ms): distances along a meridian are exact.
ActPt at(double metres, qint64 t)
{
    ActPt point;
    point.t = t;
    // Metres over the mean earth radius give radians, then degrees: 100 m is about 0.000899
    // degrees. The radius must equal the one used for measuring, or the distances expected to
    // within 1e-6 m would be off.
    point.lat = metres / 6371008.8 * 180 / std::numbers::pi;
    return point;
}

TEST(LiveStats, DropsImplausibleFixes)
{
    struct Case
    {
        Sport sport;
        ActPt second;
        bool accepted;
    };
    ActPt inaccurate = at(10, 5000);
    // 10 m in 5 s is only 2 m/s, so accuracy alone decides these two cases. The limit of 30 m is
    // itself still accepted.
    inaccurate.acc = 30.5;
    ActPt justAccurate = at(10, 5000);
    justAccurate.acc = 30;
    const Case cases[] = {
        {Sport::Run, at(10, 0), false},     // same time as the last point
        {Sport::Run, at(100, 5000), false}, // 20 m/s over the running cap
        {Sport::Ride, at(100, 5000), true}, // under the riding cap
        {Sport::Walk, at(30, 5000), false}, // 6 m/s over the walking cap
        {Sport::Run, inaccurate, false},    {Sport::Run, justAccurate, true},
    };
    for (const auto &c : cases) {
        LiveStats stats(c.sport, false);
        stats.add(at(0, 0));
        stats.add(c.second);
        // A dropped fix leaves the first point as the last one and adds no time. An accepted one
        // adds its full 5 s, just within the cap on a single gap.
        EXPECT_EQ(stats.last()->t, c.accepted ? 5000 : 0) << c.second.lat;
        EXPECT_EQ(stats.movingMs(), c.accepted ? 5000 : 0);
    }
}

TEST(LiveStats, ShortStepsAddUpFromTheAnchor)
{
    LiveStats stats(Sport::Walk, false);
    stats.add(at(0, 0));
    stats.add(at(2, 1000));
    // 2 m is too short to count, and the anchor stays at 0. The next fix is measured from there
    // and gives 4 m; measured from the previous fix it would be another 2 m step.
    EXPECT_EQ(stats.distanceM(), 0);
    stats.add(at(4, 2000));
    EXPECT_NEAR(stats.distanceM(), 4, 1e-6);
}

TEST(LiveStats, OneStepCanCompleteSeveralSplits)
{
    LiveStats stats(Sport::Run, false);
    EXPECT_TRUE(stats.add(at(0, 0)).isEmpty());
    stats.addHr(150);
    stats.addHr(151);
    EXPECT_TRUE(stats.add(at(999, 200'000)).isEmpty());
    // This step runs from 999 m to 2100 m and so passes both 1000 m and 2000 m. The first split
    // takes the 10 s of moving time and the heart rate, 150.5 rounded to 151; nothing is left for
    // the second.
    const auto splits = stats.add(at(2100, 400'000));
    ASSERT_EQ(splits.size(), 2);
    EXPECT_EQ(splits.at(0), (LiveSplit{1, 10, std::nullopt, 151}));
    EXPECT_EQ(splits.at(1), (LiveSplit{2, 0, std::nullopt, std::nullopt}));
    EXPECT_EQ(stats.splits(), splits);
    EXPECT_EQ(stats.movingMs(), 10'000); // two gaps, each capped at 5 s
}

TEST(LiveStats, ClimbIsSmoothedAndDescentsMoveTheReference)
{
    LiveStats stats(Sport::Hike, false);
    for (int i = 0; i < 40; ++i) {
        ActPt point = at(i * 1.0, i * 1000LL);
        point.alt = i < 20 ? 100.0 : 80.0; // a 20 m step down, then steady
        stats.add(point);
    }
    EXPECT_EQ(stats.elevGainM(), 0);
    // Had the reference stayed at 100 m, this climb could bring 10 m at most.
    for (int i = 40; i < 80; ++i) {
        ActPt point = at(i * 1.0, i * 1000LL);
        point.alt = 110.0;
        stats.add(point);
    }
    // The descent left the reference at 82.67 m (the last drop of 3 m or more); the climb
    // counts from there up to a reference within 3 m below the smoothed 110 m.
    EXPECT_GT(stats.elevGainM(), 24.3);
    // The upper bound is 110 - 82.67 = 27.33 m; a reference that stops 3 m short gives 24.33 m.
    EXPECT_LE(stats.elevGainM(), 27.34);
}

TEST(LiveStats, AutoPauseFromSpeedAndSilence)
{
    LiveStats stats(Sport::Run);
    // Standing still for 10 s: auto-pause engages once 4 s of look-back show no movement.
    for (int i = 0; i <= 10; ++i) {
        stats.add(at(0, i * 1000LL));
    }
    EXPECT_TRUE(stats.autoPaused());
    const qint64 movingWhilePaused = stats.movingMs();
    // The fixes at 1, 2 and 3 s each add a second. The one at 4 s engages the pause, and the time
    // from there on does not count.
    EXPECT_EQ(movingWhilePaused, 3000);
    // Running at 3 m/s switches it off again once the window shows movement.
    for (int i = 1; i <= 8; ++i) {
        stats.add(at(i * 3.0, 10'000 + i * 1000LL));
    }
    EXPECT_FALSE(stats.autoPaused());
    ASSERT_TRUE(stats.currentSpeed());

    // Ten seconds of silence engage it through tick, exactly once.
    EXPECT_FALSE(stats.tick(18'000 + 9'999));
    // The last fix was at 18 s, so 27,999 ms is one millisecond short and 28,000 ms is enough. The
    // result reports the change, not the state: the tick at 29 s returns false although the pause
    // goes on.
    EXPECT_TRUE(stats.tick(28'000));
    EXPECT_FALSE(stats.tick(29'000));
    EXPECT_TRUE(stats.autoPaused());
    EXPECT_FALSE(stats.currentSpeed());
    // The next single fix is not enough to switch it off.
    stats.add(at(30, 30'000));
    EXPECT_TRUE(stats.autoPaused());

    // Clears the last point together with the pause, so time and distance across a break have no
    // point to be measured from.
    stats.resetAnchor();
    EXPECT_FALSE(stats.autoPaused());
    EXPECT_FALSE(stats.last());
}

TEST(LiveStats, DisabledAutoPauseNeverEngages)
{
    LiveStats stats(Sport::Walk, false);
    for (int i = 0; i <= 12; ++i) {
        stats.add(at(0, i * 1000LL));
    }
    EXPECT_FALSE(stats.autoPaused());
    // 988 s after the last fix, far beyond the 10 s that would otherwise engage the pause.
    EXPECT_FALSE(stats.tick(1'000'000));
    EXPECT_EQ(stats.movingMs(), 12'000);
}

TEST(LiveStats, LongGapAddsOnlyFiveSeconds)
{
    LiveStats stats(Sport::Ride, false);
    stats.add(at(0, 0));
    stats.add(at(100, 60'000));
    // Only time is capped. The 100 m count in full, as 100 m in 60 s is a plausible ride.
    EXPECT_EQ(stats.movingMs(), 5000);
    EXPECT_NEAR(stats.distanceM(), 100, 1e-6);
}

TEST(LiveStats, HeartRateFiguresAndCurrentSpeed)
{
    LiveStats stats(Sport::Run, false);
    EXPECT_FALSE(stats.avgHr());
    // 30 and 240 are the outermost rates accepted; 29 and 241 are ignored, which leaves 30 + 240 +
    // 100 = 370.
    for (const int bpm : {29, 30, 240, 241, 100}) {
        stats.addHr(bpm);
    }
    EXPECT_EQ(stats.avgHr(), 123); // 370 / 3 rounded
    EXPECT_EQ(stats.maxHr(), 240);

    stats.add(at(0, 0));
    stats.add(at(5, 2000));
    EXPECT_FALSE(stats.currentSpeed()); // under 3 s of span
    stats.add(at(10, 4000));
    ASSERT_TRUE(stats.currentSpeed());
    EXPECT_NEAR(*stats.currentSpeed(), 2.5, 1e-9);
}

TEST(LiveStats, ReplayMatchesFeedingOneByOne)
{
    QList<ActPt> points;
    for (int i = 0; i < 600; ++i) {
        // The i % 7 term makes the track step back 3.1 m at every seventh point, and the altitude
        // falls 49 m after every fifty, so the replay has uneven data to reproduce. The track ends
        // about 1,741 m out, far enough for a split.
        ActPt point = at(i * 2.9 + (i % 7), i * 1000LL);
        point.alt = 50.0 + (i % 50);
        points.append(point);
    }
    LiveStats live(Sport::Run);
    for (const auto &point : points) {
        live.add(point);
    }
    const LiveStats replayed = LiveStats::replay(Sport::Run, points);
    // Compared exactly, without tolerance: a replay has to do the same arithmetic in the same
    // order as the live run.
    EXPECT_EQ(replayed.distanceM(), live.distanceM());
    EXPECT_EQ(replayed.movingMs(), live.movingMs());
    EXPECT_EQ(replayed.elevGainM(), live.elevGainM());
    EXPECT_EQ(replayed.splits(), live.splits());
    EXPECT_FALSE(replayed.splits().isEmpty());
}

TEST(ActivityCues, SpokenTexts)
{
    struct Case
    {
        QString got;
        QString want;
    };
    // Decimals that are all zero are not spoken, but 5.1 with two decimals keeps its zero. From an
    // hour up the seconds are dropped: 3725 s is 1 h 2 min 5 s. A ride's split is spoken as speed,
    // 1 km in 144 s being 25 km/h, and a split of 0 s gives 0 instead of a division by zero.
    const Case cases[] = {
        {spokenNumber(12.5), u"12 koma 5"_s},
        {spokenNumber(12.0), u"12"_s},
        {spokenNumber(5.1, 2), u"5 koma 10"_s},
        {spokenNumber(7.25, 0), u"7"_s},
        {spokenDuration(0), u"0 detik"_s},
        {spokenDuration(45), u"45 detik"_s},
        {spokenDuration(125), u"2 menit 5 detik"_s},
        {spokenDuration(3600), u"1 jam"_s},
        {spokenDuration(3725), u"1 jam 2 menit"_s},
        {splitCue(Sport::Run, LiveSplit{3, 330, std::nullopt, std::nullopt}, 152, 1000),
         u"Kilometer 3. Waktu 16 menit 40 detik. Pace kilometer terakhir 5 menit 30 detik. "
         u"Detak jantung 152."_s},
        {splitCue(Sport::Ride, LiveSplit{1, 144, std::nullopt, std::nullopt}, std::nullopt, 144),
         u"Kilometer 1. Waktu 2 menit 24 detik. Kecepatan kilometer terakhir 25 kilometer per "
         u"jam."_s},
        {splitCue(Sport::Ride, LiveSplit{2, 0, std::nullopt, std::nullopt}, std::nullopt, 144),
         u"Kilometer 2. Waktu 2 menit 24 detik. Kecepatan kilometer terakhir 0 kilometer per "
         u"jam."_s},
        {summaryCue(Sport::Walk, 3725, 5230),
         u"Jalan kaki selesai. Jarak 5 koma 23 kilometer dalam 1 jam 2 menit. Kerja bagus!"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(ActivityCues, ThinListKeepsEndsAndSize)
{
    // One more than the 1500 that thinList lets through. The values equal their indexes, so the
    // first and last show that both ends survived.
    QList<int> list(1501);
    std::iota(list.begin(), list.end(), 0);
    const auto thinned = thinList(list);
    ASSERT_EQ(thinned.size(), 1500);
    EXPECT_EQ(thinned.first(), 0);
    EXPECT_EQ(thinned.last(), 1500);

    const QList<int> small(1500, 7);
    const auto same = thinList(small);
    // A list of exactly 1500 comes back sharing its data with the original; comparing values alone
    // would not notice a copy.
    EXPECT_TRUE(same.isSharedWith(small));
}

} // namespace
