/*
 * Checks how activity figures become text, how stored names become sports and GPS modes, how
 * points and heart-rate samples pass through JSON, and how mobility's haversine measures distance.
 * The tests give fixed inputs to functions and compare the results, mostly in tables, and need no
 * order among themselves. The expected texts use a dot for thousands and a comma for decimals.
 * Writing a point rounds it and leaves out what is unset, while reading tolerates odd optional
 * fields but insists on time and position.
 */
#include "features/activity/activity_models.h"
#include "features/mobility/mobility_logic.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace velto::activity;
using velto::core::Json;

namespace {

// Stands for a figure that is missing or makes no sense, such as a pace of 0.
const QString kDash = u"—"_s;

TEST(ActivityFormat, NumberTexts)
{
    struct Case
    {
        QString got;
        QString want;
    };
    // Clock and pace round to whole seconds before splitting them, so 59.6 becomes 1:00 and not
    // 0:60. Negative clock times show as 0:00. A pace is shown above 0 and up to 3600 s per km,
    // that limit included. Speeds come in as m/s and are multiplied by 3.6: 2.5 gives 9,0. Asking
    // for three decimals of 1234.567 km still gives two.
    const Case cases[] = {
        {fmtInt(1234567.4), u"1.234.567"_s},
        {fmtInt(-1500), u"-1.500"_s},
        {fmtInt(2.5), u"3"_s},
        {fmtInt(std::nullopt), kDash},
        {fmtClock(59.6), u"1:00"_s},
        {fmtClock(59.4), u"0:59"_s},
        {fmtClock(3599), u"59:59"_s},
        {fmtClock(3600), u"1:00:00"_s},
        {fmtClock(36061), u"10:01:01"_s},
        {fmtClock(-5), u"0:00"_s},
        {fmtClock(std::nullopt), kDash},
        {fmtKm(1234.5), u"1,23"_s},
        {fmtKm(1234.5, 1), u"1,2"_s},
        {fmtKm(1234567, 3), u"1.234,57"_s},
        {fmtKm(0), u"0,00"_s},
        {fmtKmUnit(12340), u"12,34 km"_s},
        {fmtKmUnit(std::nullopt), kDash + u" km"_s},
        {fmtPace(3600), u"60:00"_s},
        {fmtPace(3601), kDash},
        {fmtPace(0), kDash},
        {fmtPace(-10), kDash},
        {fmtPace(299.6), u"5:00"_s},
        {fmtPace(std::nullopt), kDash},
        {fmtSpeed(2.5), u"9,0"_s},
        {fmtSpeed(10), u"36,0"_s},
        {fmtSpeed(0), kDash},
        {fmtSpeed(std::nullopt), kDash},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(ActivityFormat, PrimaryPaceBranchesOnRide)
{
    // The arguments are seconds and metres. 300 s over 49 m would be more than 6,000 s per km,
    // while over 1000 m it is 5:00. A ride shows speed instead: 10000 m in 1000 s is 10 m/s, or 36
    // km/h. Zero seconds give the dash for both kinds.
    EXPECT_EQ(primaryPace(Sport::Run, 300, 49), (PrimaryPace{kDash, u"/km"_s, u"Pace"_s}));
    EXPECT_EQ(primaryPace(Sport::Run, 300, 1000), (PrimaryPace{u"5:00"_s, u"/km"_s, u"Pace"_s}));
    EXPECT_EQ(primaryPace(Sport::Walk, 0, 1000), (PrimaryPace{kDash, u"/km"_s, u"Pace"_s}));
    EXPECT_EQ(primaryPace(Sport::Ride, 0, 5000), (PrimaryPace{kDash, u"km/j"_s, u"Kecepatan"_s}));
    EXPECT_EQ(primaryPace(Sport::Ride, 1000, 10000),
              (PrimaryPace{u"36,0"_s, u"km/j"_s, u"Kecepatan"_s}));
}

TEST(ActivityModels, SportAndModeLookups)
{
    EXPECT_EQ(sportOf(u"ride"_s), Sport::Ride);
    // Names match by exact case. An unknown or empty one falls back to Other here and to Balanced
    // for the GPS mode, so reading a stored name yields a usable value.
    EXPECT_EQ(sportOf(u"RUN"_s), Sport::Other);
    EXPECT_EQ(sportOf(QString()), Sport::Other);
    EXPECT_EQ(recordableSports(),
              (QList<Sport>{Sport::Run, Sport::Walk, Sport::Hike, Sport::Ride}));
    EXPECT_EQ(sportLabel(Sport::Other), u"Olahraga lain"_s);
    // The icon's code point lies above U+FFFF and does not fit in one QChar, hence fromUcs4.
    EXPECT_EQ(sportIcon(Sport::Hike), QString::fromUcs4(U"\U000F021D", 1));
    EXPECT_EQ(gpsModeOf(u"eco"_s), GpsMode::Eco);
    EXPECT_EQ(gpsModeOf(QString()), GpsMode::Balanced);
    EXPECT_EQ(gpsModeOf(u"Eco"_s), GpsMode::Balanced);
    EXPECT_EQ(gpsModeDistanceFilterM(GpsMode::Precise), 2);
}

TEST(ActivityModels, PointJsonRoundsByDecimalText)
{
    ActPt point;
    point.t = 1700000000123;
    point.lat = -6.123456789;
    point.lng = 106.98765436;
    point.alt = 12.25;
    point.spd = 3.14159;
    point.hr = 140;
    point.mock = true;
    const Json json = point.toJson();
    // Comparing the whole text also fixes the order of the keys and shows that the unset accuracy
    // is left out. Position keeps seven decimals, about a centimetre, altitude one and speed two.
    EXPECT_EQ(json.dump(), R"({"t":1700000000123,"lat":-6.1234568,"lng":106.9876544,"alt":12.3,)"
                           R"("spd":3.14,"hr":140,"mock":true})");
    // The stored value is exactly the double of the rounded decimal.
    EXPECT_EQ(json["lat"].get<double>(), -6.1234568);

    const auto back = ActPt::fromJson(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lat, -6.1234568);
    EXPECT_FALSE(back->acc);
    EXPECT_TRUE(back->mock);

    // Exact binary halves round away from zero, carries run through the whole number.
    const std::pair<double, double> ties[] = {
        {roundDecimals(12.25, 1), 12.3},  {roundDecimals(-12.25, 1), -12.3},
        {roundDecimals(0.125, 2), 0.13},  {roundDecimals(9.96, 1), 10.0},
        {roundDecimals(-9.96, 1), -10.0}, {roundDecimals(2.5, 0), 3.0},
        {roundDecimals(1.005, 2), 1.0},   {roundDecimals(1e-9, 7), 0.0},
    };
    // 9.96 to one decimal carries into 10.0. 1.005 has no exact double and is stored slightly
    // below the half, so it rounds down to 1.0.
    for (const auto &[got, want] : ties) {
        EXPECT_EQ(got, want);
    }

    ActPt plain;
    // Unset optional fields and a false mock are not written; time and position are, even when
    // zero.
    EXPECT_EQ(plain.toJson().dump(), R"({"t":0,"lat":0.0,"lng":0.0})");
}

TEST(ActivityModels, PointJsonReadsLoosely)
{
    // A whole number may arrive as 1.0 and a coordinate as an integer. The text "true" does not
    // count as true, null reads as absent, and 150.7 is cut to 150, not rounded.
    const auto point = ActPt::fromJson(
        Json::parse(R"({"t": 1.0, "lat": 1, "lng": 2, "mock": "true", "alt": null, "hr": 150.7})"));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->t, 1);
    EXPECT_EQ(point->lat, 1.0);
    EXPECT_EQ(point->lng, 2.0);
    EXPECT_FALSE(point->mock);
    EXPECT_FALSE(point->alt);
    EXPECT_EQ(point->hr, 150);

    // In turn: no time, time as text, a null latitude, and an array in place of an object. Each
    // gives no point at all rather than one with a zero filled in.
    for (const char *bad : {R"({"lat": 1, "lng": 2})", R"({"t": "5", "lat": 1, "lng": 2})",
                            R"({"t": 5, "lat": null, "lng": 2})", R"([1, 2])"}) {
        EXPECT_FALSE(ActPt::fromJson(Json::parse(bad))) << bad;
    }
    const auto sample = HrSample::fromJson(Json::parse(R"({"t": 10.9, "bpm": 99.5})"));
    ASSERT_TRUE(sample);
    EXPECT_EQ(*sample, (HrSample{10, 99}));
}

TEST(MobilityGeo, HaversineDistance)
{
    using velto::mobility::haversine;
    // Exactly zero, without tolerance, for two identical positions.
    EXPECT_EQ(haversine(-6.2, 106.8, -6.2, 106.8), 0.0);
    // One degree of latitude on the mean sphere.
    EXPECT_NEAR(haversine(0, 0, 1, 0), 111195.08, 0.01);
    // Antipodes: half the circumference, with the square root clamped.
    EXPECT_NEAR(haversine(0, 0, 0, 180), 12742017.6 * 3.14159265358979 / 2, 0.01);
}

} // namespace
