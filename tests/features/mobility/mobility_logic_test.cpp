/*
 * Checks the formatting, cost, plate and JSON helpers with tables of fixed inputs, then drives
 * LiveOdometer through short invented journeys. The odometer tests build fixes with at(), feed
 * them to add() in time order and read back the returned event, the distance and the list of
 * pauses. Time comes only from the fixes and from arguments such as the one to tick(), so no test
 * waits or reads a clock. An odometer carries its anchor and last fix from call to call, so the
 * order of the lines within a test matters.
 */
#include "features/mobility/mobility_logic.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace velto::mobility;
using velto::core::Json;

namespace {

TEST(MobilityCalculations, Texts)
{
    struct Case
    {
        QString got;
        QString want;
    };
    // Numbers use a dot for thousands and a comma for decimals: 1234567 metres are 1234.567 km and
    // give "1.234,6 km". Durations drop the seconds, so 3725 s is "1 j 2 mnt" and 59 s is "0 mnt".
    // A missing value gives a dash, which keeps it apart from a real zero.
    const Case cases[] = {
        {km(std::nullopt), u"—"_s},
        {km(1500), u"1,5 km"_s},
        {km(1500, 2), u"1,50 km"_s},
        {km(0), u"0,0 km"_s},
        {km(12340, 2), u"12,34 km"_s},
        {km(1234567), u"1.234,6 km"_s},
        {rupiah(0), u"Rp0"_s},
        {rupiah(12345.4), u"Rp12.345"_s},
        {rupiah(std::nullopt), u"—"_s},
        {duration(3600), u"1 j 0 mnt"_s},
        {duration(3725), u"1 j 2 mnt"_s},
        {duration(59), u"0 mnt"_s},
        {duration(std::nullopt), u"—"_s},
        {efficiencyUnit(u"listrik"_s), u"km/kWh"_s},
        {efficiencyUnit(u"pertalite"_s), u"km/L"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(MobilityCalculations, HaversineUsesTheMeanEarthDiameter)
{
    EXPECT_EQ(haversine(-6.2, 106.8, -6.2, 106.8), 0.0);
    // One degree of 111195.08 m means a radius of about 6371008.8 m. A radius rounded to 6371000 m
    // would give 111194.93 m and miss the tolerance.
    EXPECT_NEAR(haversine(0, 0, 1, 0), 111195.08, 0.01);
}

TEST(MobilityCalculations, FuelCostAndEfficiency)
{
    // Metres, price per unit and distance per unit: 10 km / 12 km per litre * 12000 = 10000. A
    // zero efficiency or distance, or a negative price, costs 0, so there is no division by zero.
    EXPECT_EQ(fuelCost(10000, 12000, 12), 10000);
    EXPECT_EQ(fuelCost(10000, 12000, 0), 0);
    EXPECT_EQ(fuelCost(0, 12000, 12), 0);
    EXPECT_EQ(fuelCost(10000, -5, 12), 0);
    EXPECT_TRUE(isDieselFuel(u"pertamina_dex"_s));
    EXPECT_FALSE(isDieselFuel(u"pertamax"_s));
    struct Case
    {
        QString type;
        std::optional<int> cc;
        QString fuel;
        double want;
    };
    // Motorcycles fall from 45 at 125 cc to 25 at 251 cc. A car without a displacement gets the
    // same 13.8 on solar as one of 1500 cc.
    const Case cases[] = {
        {u"motor"_s, 150, u"pertalite"_s, 40},        {u"motor"_s, 125, u"pertalite"_s, 45},
        {u"motor"_s, 251, u"pertalite"_s, 25},        {u"motor"_s, 250, u"listrik"_s, 30},
        {u"mobil"_s, std::nullopt, u"solar"_s, 13.8}, {u"mobil"_s, 1500, u"solar"_s, 13.8},
        {u"mobil"_s, 2000, u"pertalite"_s, 10.5},     {u"mobil"_s, 3000, u"pertalite"_s, 8},
        {u"mobil"_s, 0, u"listrik"_s, 6.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(defaultEfficiency(c.type, c.cc, c.fuel), c.want)
            << c.type.toStdString() << " " << c.fuel.toStdString();
}

TEST(MobilityCalculations, Plates)
{
    struct Case
    {
        QString input;
        std::optional<QString> plate;
        std::optional<QString> error;
    };
    // Letters are raised and separators become single spaces, and the trailing letters may be
    // missing, as in "D 12". A well-formed plate with an unknown region has its own message, while
    // five digits fail as a format. Each row expects exactly one of plate and error.
    const Case cases[] = {
        {u"b-1234-xyz"_s, u"B 1234 XYZ"_s, std::nullopt},
        {u"d 12"_s, u"D 12"_s, std::nullopt},
        {u"PY 9 A"_s, u"PY 9 A"_s, std::nullopt},
        {u"B 01 AB"_s, std::nullopt, u"Nomor pelat tidak boleh diawali 0."_s},
        {u"XX 123"_s, std::nullopt, u"Kode wilayah \"XX\" tidak dikenal."_s},
        {u"B12345"_s, std::nullopt, u"Format pelat tidak dikenali. Contoh: B 1234 XYZ."_s},
        {u""_s, std::nullopt, u"Format pelat tidak dikenali. Contoh: B 1234 XYZ."_s},
    };
    for (const Case &c : cases) {
        const PlateCheck got = checkPlate(c.input);
        EXPECT_EQ(got.plate, c.plate) << c.input.toStdString();
        EXPECT_EQ(got.error, c.error) << c.input.toStdString();
    }
}

TEST(MobilityRecords, JsonForms)
{
    const TrackPt p{1000, -6.2, 106.8, 5.0, std::nullopt, false};
    // The text is compared whole, so key order counts: t comes before lat, not alphabetically. An
    // absent speed and a false mock are left out.
    EXPECT_EQ(p.toJson().dump(), R"({"t":1000,"lat":-6.2,"lng":106.8,"acc":5.0})");
    const TrackPt back = TrackPt::fromJson(Json::parse(R"({"t":2.9,"lat":1,"lng":2,"mock":1})"));
    // The fraction is cut off, not rounded: 2.9 becomes 2.
    EXPECT_EQ(back.t, 2);
    EXPECT_FALSE(back.mock); // only the value true marks a mocked fix
    // A coordinate given as text is refused with an exception, whereas a bad PauseSegment below
    // comes back empty.
    EXPECT_THROW((void)TrackPt::fromJson(Json::parse(R"({"t":1,"lat":"1","lng":2})")),
                 std::invalid_argument);

    // Kinds are matched by case, so "MANUAL" is not recognised and falls back to auto. A pause
    // without an end stays open, and toJson() writes no "to".
    const auto pause = PauseSegment::fromJson(Json::parse(R"({"from":5,"kind":"MANUAL"})"));
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->kind, u"auto"_s);
    EXPECT_EQ(pause->toJson().dump(), R"({"from":5,"kind":"auto"})");
    EXPECT_FALSE(PauseSegment::fromJson(Json::parse(R"({"from":"5"})")));
}

// Fixes along the equator: one metre east is about 1 / 111195 degrees.
constexpr double kDegPerMetre = 1.0 / 111195.08;

// On the equator a degree of longitude is as long as one of latitude, so eastMetres is the
// distance haversine measures from the origin. Seconds become the milliseconds that TrackPt
// stores.
TrackPt at(qint64 seconds, double eastMetres, std::optional<double> acc = 5,
           std::optional<double> spd = std::nullopt)
{
    return TrackPt{seconds * 1000, 0, eastMetres * kDegPerMetre, acc, spd, false};
}

TEST(LiveOdometer, RejectsInaccurateSimultaneousAndTooFastFixes)
{
    LiveOdometer odo;
    // An accuracy of 60 m is still accepted; the 61 m of the next fix is not.
    odo.add(at(0, 0, 60));
    EXPECT_EQ(odo.accepted(), 1);
    odo.add(at(1, 10, 61));
    odo.add(at(0, 10));
    odo.add(at(10, 1000)); // 100 m/s
    EXPECT_EQ(odo.rejected(), 3);
    // The rejected fix at 1000 m did not become the reference, so the speed is 500 m / 20 s.
    odo.add(at(20, 500)); // 25 m/s from the last accepted fix
    EXPECT_EQ(odo.accepted(), 2);

    // The second argument is the speed limit in m/s: 500 m in 10 s is 50, above 42.
    LiveOdometer motor({}, 42);
    motor.add(at(0, 0));
    motor.add(at(10, 500));
    EXPECT_EQ(motor.rejected(), 1);
}

// Steps are measured from the last counted place, not from the last fix, so slow movement adds up
// instead of being lost.
TEST(LiveOdometer, ShortStepsAddUpOnlyFromEightMetres)
{
    LiveOdometer odo;
    for (int i = 0; i <= 3; ++i)
        odo.add(at(i * 2, i * 5.0, 5, 3.0));
    // 0, 5 (nothing), 10 (10 m counted), 15 (5 m from 10: nothing).
    EXPECT_NEAR(odo.distance(), 10, 0.01);
}

TEST(LiveOdometer, StandstillPausesAtTheAnchorAndTakesTheJitterBack)
{
    LiveOdometer odo;
    odo.add(at(0, 0, 5, 10));
    odo.add(at(10, 100, 5, 10));
    const double before = odo.distance();
    // Jitter within 40 m of the anchor at 100 m, slow.
    EXPECT_EQ(odo.add(at(60, 115, 5, 0.1)), MotionEvent::None);
    // The 15 m of jitter are counted for now and taken back only when the pause begins.
    EXPECT_GT(odo.distance(), before);
    EXPECT_EQ(odo.add(at(189, 100, 5, 0.1)), MotionEvent::None);
    // The anchor was reached at 10 s, so 180 s of standstill are complete at 190 s; 189 s was one
    // short. The pause is dated back to the anchor.
    EXPECT_EQ(odo.add(at(190, 110, 5, 0.1)), MotionEvent::Paused);
    EXPECT_TRUE(odo.autoPaused());
    EXPECT_NEAR(odo.distance(), before, 1e-9);
    ASSERT_EQ(odo.pauses().size(), 1u);
    EXPECT_EQ(odo.pauses()[0].from, 10'000);
    EXPECT_EQ(odo.pauses()[0].kind, u"auto"_s);
    EXPECT_FALSE(odo.wantsHighRate());
}

TEST(LiveOdometer, VehicleInTrafficWaitsTwiceAsLongAndDisabledNeverPauses)
{
    LiveOdometer odo;
    odo.motion = MotionReading{MotionKind::Vehicle, 80, 200'000};
    odo.add(at(10, 0, 5, 0.1));
    EXPECT_EQ(odo.add(at(200, 5, 5, 0.1)), MotionEvent::None);
    // With a vehicle reading the wait is 360 s from the anchor at 10 s, so the 190 s passed at the
    // previous fix were not enough.
    EXPECT_EQ(odo.add(at(370, 5, 5, 0.1)), MotionEvent::Paused);

    AutoPauseConfig off;
    off.enabled = false;
    LiveOdometer never(off);
    never.add(at(0, 0, 5, 0.1));
    EXPECT_EQ(never.add(at(400, 5, 5, 0.1)), MotionEvent::None);
    EXPECT_EQ(never.tick(1'000'000), MotionEvent::None);
}

TEST(LiveOdometer, TickPausesWhenNoFixesComeAtTheNearAnchor)
{
    LiveOdometer odo;
    odo.add(at(0, 0, 5, 0.1));
    odo.add(at(30, 20, 5, 0.1));
    // Silence is counted from the last fix at 30 s, so 180 s end at 210000 ms. The pause itself
    // still starts at the anchor.
    EXPECT_EQ(odo.tick(209'999), MotionEvent::None);
    EXPECT_EQ(odo.tick(210'000), MotionEvent::Paused);
    EXPECT_EQ(odo.pauses().back().from, 0); // the anchor lies within 40 m of the last fix
}

// An odometer in an automatic pause at the origin since second 0.
LiveOdometer pausedAtOrigin()
{
    // A last segment without an end makes the new odometer start out paused; its two zeros are the
    // pause place.
    return LiveOdometer({}, 56, {PauseSegment{0, std::nullopt, u"auto"_s, 0.0, 0.0}});
}

TEST(LiveOdometer, ResumesAfterThreeFastFixesFromTheFirstOfThem)
{
    LiveOdometer odo = pausedAtOrigin();
    EXPECT_TRUE(odo.autoPaused());
    EXPECT_EQ(odo.add(at(100, 5, 5, 3)), MotionEvent::None);
    EXPECT_EQ(odo.add(at(101, 10, 35, 3)), MotionEvent::None); // 35 m accuracy: no sign, reset
    EXPECT_EQ(odo.add(at(110, 12, 5, 3)), MotionEvent::None);
    EXPECT_EQ(odo.add(at(111, 15, 5, 3)), MotionEvent::None);
    EXPECT_EQ(odo.add(at(112, 18, 5, 3)), MotionEvent::Resumed);
    // The fix at 100 s no longer counts after the reset, so the pause ends at 110 s, the first of
    // three good fixes in a row.
    EXPECT_EQ(odo.pauses()[0].to, 110'000);
    EXPECT_NEAR(odo.distance(), 18, 0.01); // the way from the pause place counts
}

TEST(LiveOdometer, OneFarFixResumesAtOnce)
{
    LiveOdometer odo = pausedAtOrigin();
    // 130 m from the pause place is enough even though the reported speed is only 0.1 m/s.
    EXPECT_EQ(odo.add(at(100, 130, 5, 0.1)), MotionEvent::Resumed);
    EXPECT_FALSE(odo.autoPaused());
}

TEST(LiveOdometer, ManualPauseClosesTheAutoOneAndResumesWithoutTheGap)
{
    LiveOdometer odo = pausedAtOrigin();
    odo.pauseManual(50'000);
    EXPECT_TRUE(odo.manualPaused());
    EXPECT_FALSE(odo.autoPaused());
    EXPECT_EQ(odo.pauses()[0].to, 50'000);
    EXPECT_EQ(odo.add(at(60, 500)), MotionEvent::None);
    EXPECT_EQ(odo.accepted(), 0);
    odo.resumeManual(70'000);
    odo.add(at(80, 1000, 5, 10));
    // The first fix after a manual pause only sets a new starting point, so the 1000 m are not
    // counted.
    EXPECT_EQ(odo.distance(), 0);
    // 50 s automatic plus 20 s manual. Both are closed, so the 0 passed as the current time has no
    // effect.
    EXPECT_EQ(odo.pausedMs(0), 70'000);
}

TEST(LiveOdometer, PausedMsCountsOpenPausesToNowAndSkipsBackwardsOnes)
{
    LiveOdometer odo({}, 56,
                     {PauseSegment{10, 5, u"auto"_s, {}, {}},
                      PauseSegment{100, 300, u"manual"_s, {}, {}},
                      PauseSegment{1000, std::nullopt, u"manual"_s, {}, {}}});
    EXPECT_TRUE(odo.manualPaused());
    // The backwards pause adds nothing, the closed one 200, and the open one 1500 - 1000 = 500.
    EXPECT_EQ(odo.pausedMs(1500), 700);
    EXPECT_EQ(odo.pausedMs(2000), 1200);
}

TEST(LiveOdometer, HighRateDuringAPauseOnlyWhileTheFeedSaysMoving)
{
    LiveOdometer odo = pausedAtOrigin();
    EXPECT_FALSE(odo.wantsHighRate());
    odo.motion = MotionReading{MotionKind::Vehicle, 60, 0};
    // The higher rate helps to notice the departure; the pause itself stays open until
    // forceResume() closes it at the given time.
    EXPECT_TRUE(odo.wantsHighRate());
    odo.forceResume(5);
    EXPECT_FALSE(odo.autoPaused());
    EXPECT_EQ(odo.pauses()[0].to, 5);
}

} // namespace
