/*
 * Holds the fixed tables of sports and GPS modes, the JSON form of recorded points and heart-rate
 * samples, and the text formats for figures shown to the user. Lookups by enum go straight to a
 * table row, while lookups by name search for it and fall back to a default when nothing matches.
 * Points are rounded on writing and checked on reading. The formatters that take optional figures
 * put a dash in place of a missing one, so callers can pass on what they have.
 */
#include "features/activity/activity_models.h"

#include <QLocale>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

struct SportInfo
{
    Sport sport;
    const char16_t *key;
    const char16_t *label;
    char32_t icon;
    bool tracksGps;
};

// Rows must stand in the order of the Sport values, because info uses the value as the index. The
// row's own sport field serves the searches that run over the table, and recordableSports gives
// its result in this order too.
constexpr std::array<SportInfo, 7> kSports{{
    {Sport::Run, u"run", u"Lari", 0xF6B8, true},
    {Sport::Walk, u"walk", u"Jalan kaki", 0xF6BD, true},
    {Sport::Hike, u"hike", u"Hiking", 0xF021D, true},
    {Sport::Ride, u"ride", u"Bersepeda", 0xF6AD, true},
    {Sport::Swim, u"swim", u"Renang", 0xF00B1, false},
    {Sport::Workout, u"workout", u"Latihan", 0xF767, false},
    {Sport::Other, u"other", u"Olahraga lain", 0xF01C4, false},
}};

const SportInfo &info(Sport sport)
{
    // A value without a row makes at() throw std::out_of_range instead of reading past the table.
    return kSports.at(static_cast<std::size_t>(sport));
}

struct GpsModeInfo
{
    const char16_t *name;
    const char16_t *label;
    const char16_t *hint;
    int distanceFilterM;
};

// These rows carry no GpsMode of their own, so their position alone ties them to the enum; moving
// a row would silently give a mode another one's name and distance filter.
constexpr std::array<GpsModeInfo, 3> kGpsModes{{
    {u"precise", u"Akurat", u"Fix tiap detik — paling teliti, paling boros", 2},
    {u"balanced", u"Seimbang", u"Fix tiap 2 detik — disarankan", 4},
    {u"eco", u"Hemat baterai", u"Fix tiap 4 detik — untuk aktivitas panjang", 8},
}};

const GpsModeInfo &info(GpsMode mode)
{
    return kGpsModes.at(static_cast<std::size_t>(mode));
}

const QString kDash = u"—"_s;

// The three number formats, made once on first use.
const QLocale &indonesian()
{
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

// Rounds halves away from zero and groups thousands the Indonesian way: 1234.5 gives "1.235".
QString d0(double value)
{
    return indonesian().toString(static_cast<qlonglong>(std::llround(value)));
}

QString d1(double value)
{
    return indonesian().toString(value, 'f', 1);
}

QString d2(double value)
{
    return indonesian().toString(value, 'f', 2);
}

// None for an absent key and also for a value of another type, such as null or a string. Whole
// numbers are accepted.
std::optional<double> optionalDouble(const core::Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<double>();
}

std::optional<qint64> optionalInt(const core::Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) {
        return std::nullopt;
    }
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // NaN and infinity have no integer value, and converting them would be undefined
        // behaviour.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        // Fractions are cut towards zero: 12.9 gives 12 and -12.9 gives -12.
        return static_cast<qint64>(std::trunc(value));
    }
    return it->get<qint64>();
}

} // namespace

QString sportKey(Sport sport)
{
    return QString::fromUtf16(info(sport).key);
}

QString sportLabel(Sport sport)
{
    return QString::fromUtf16(info(sport).label);
}

QString sportIcon(Sport sport)
{
    const char32_t code = info(sport).icon;
    // Codes above 0xFFFF, such as 0xF021D, take two UTF-16 units, so the icon cannot be built from
    // a single QChar.
    return QString::fromUcs4(&code, 1);
}

bool sportTracksGps(Sport sport)
{
    return info(sport).tracksGps;
}

// A key that matches no row gives Other, so the caller cannot tell an unknown sport from a real
// "other".
Sport sportOf(const QString &key)
{
    for (const auto &sport : kSports) {
        if (!key.isNull() && key == QStringView(sport.key)) {
            return sport.sport;
        }
    }
    return Sport::Other;
}

QList<Sport> recordableSports()
{
    QList<Sport> result;
    for (const auto &sport : kSports) {
        if (sport.tracksGps) {
            result.append(sport.sport);
        }
    }
    return result;
}

QString gpsModeName(GpsMode mode)
{
    return QString::fromUtf16(info(mode).name);
}

QString gpsModeLabel(GpsMode mode)
{
    return QString::fromUtf16(info(mode).label);
}

QString gpsModeHint(GpsMode mode)
{
    return QString::fromUtf16(info(mode).hint);
}

int gpsModeDistanceFilterM(GpsMode mode)
{
    return info(mode).distanceFilterM;
}

// Reverse of gpsModeName; a name that matches no mode gives Balanced.
GpsMode gpsModeOf(const QString &name)
{
    for (const auto mode : {GpsMode::Precise, GpsMode::Balanced, GpsMode::Eco}) {
        if (!name.isNull() && name == gpsModeName(mode)) {
            return mode;
        }
    }
    return GpsMode::Balanced;
}

QString recStateName(RecState state)
{
    switch (state) {
    case RecState::Idle:
        return u"idle"_s;
    case RecState::Recording:
        return u"recording"_s;
    case RecState::Paused:
        return u"paused"_s;
    }
    // Reached by a value that matches none of the cases.
    return u"idle"_s;
}

double roundDecimals(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return value;
    }
    // printf rounds an exact binary tie (12.25 to one decimal) to even; the stored figure
    // rounds it away from zero like every other half. So print far more digits than kept
    // (exact in glibc) and round the decimal text by hand.
    std::array<char, 512> text{};
    // The largest double has 309 digits before the dot, so with the few decimals used here the
    // text fits the buffer. Should it not fit, the value goes back unrounded.
    const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals + 30, value);
    if (length <= 0 || length >= static_cast<int>(text.size())) {
        return value;
    }
    std::string digits(text.data(), static_cast<std::size_t>(length));
    const std::size_t dot = digits.find('.');
    // cut is the length to keep. For 12.25 to one decimal the dot is at 2 and cut is 4, so "12.2"
    // stays and the '5' at index 4 rounds it up to "12.3". With no decimals the dot goes too, and
    // the digit after it decides.
    const std::size_t cut = decimals > 0 ? dot + 1 + static_cast<std::size_t>(decimals) : dot;
    const bool up = digits.at(decimals > 0 ? cut : dot + 1) >= '5';
    digits.resize(cut);
    if (up) {
        std::size_t i = digits.size();
        bool carry = true;
        while (carry && i > 0) {
            char &c = digits.at(--i);
            if (c == '.') {
                continue;
            }
            if (c < '0' || c > '9') {
                // A minus sign was reached: step back behind it, so that the new leading 1 lands
                // after the sign and -9.96 becomes "-10.0".
                ++i;
                break;
            }
            carry = c == '9';
            c = carry ? '0' : static_cast<char>(c + 1);
        }
        // Each digit was a 9 and is now 0, so the number grows by one place: 9.96 to one decimal
        // goes from "9.9" through "0.0" to "10.0".
        if (carry) {
            digits.insert(i, 1, '1');
        }
    }
    return std::strtod(digits.c_str(), nullptr);
}

// An optional without a value is left out, not written as null, and mock appears only when true;
// fromJson reads the absence back the same way. A new member must be added to the reserve count as
// well.
core::Json ActPt::toJson() const
{
    core::Json json = core::Json::object();
    // Room for exactly the members written: a long track holds hundreds of thousands of these.
    json.get_ref<core::Json::object_t &>().reserve(3 + (alt ? 1 : 0) + (acc ? 1 : 0) +
                                                   (spd ? 1 : 0) + (hr ? 1 : 0) + (mock ? 1 : 0));
    json["t"] = t;
    // Seven decimals of a degree of latitude are about 1 cm.
    json["lat"] = roundDecimals(lat, 7);
    json["lng"] = roundDecimals(lng, 7);
    if (alt) {
        json["alt"] = roundDecimals(*alt, 1);
    }
    if (acc) {
        json["acc"] = roundDecimals(*acc, 1);
    }
    if (spd) {
        json["spd"] = roundDecimals(*spd, 2);
    }
    if (hr) {
        json["hr"] = *hr;
    }
    if (mock) {
        json["mock"] = true;
    }
    return json;
}

// Time and both coordinates are required, and without one of them the whole point is refused. An
// optional member of the wrong type is merely treated as absent.
std::optional<ActPt> ActPt::fromJson(const core::Json &json)
{
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto t = optionalInt(json, "t");
    const auto lat = optionalDouble(json, "lat");
    const auto lng = optionalDouble(json, "lng");
    if (!t || !lat || !lng) {
        return std::nullopt;
    }
    ActPt point;
    point.t = *t;
    point.lat = *lat;
    point.lng = *lng;
    point.alt = optionalDouble(json, "alt");
    point.acc = optionalDouble(json, "acc");
    point.spd = optionalDouble(json, "spd");
    if (const auto hr = optionalInt(json, "hr")) {
        point.hr = static_cast<int>(*hr);
    }
    const auto mock = json.find("mock");
    // The type test must come before get, which throws on a value that is not a boolean.
    point.mock = mock != json.end() && mock->is_boolean() && mock->get<bool>();
    return point;
}

core::Json HrSample::toJson() const
{
    return core::Json{{"t", t}, {"bpm", bpm}};
}

std::optional<HrSample> HrSample::fromJson(const core::Json &json)
{
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto t = optionalInt(json, "t");
    const auto bpm = optionalInt(json, "bpm");
    if (!t || !bpm) {
        return std::nullopt;
    }
    return HrSample{*t, static_cast<int>(*bpm)};
}

QString fmtInt(std::optional<double> n)
{
    return n ? d0(*n) : kDash;
}

// 65 gives "1:05" and 3725 gives "1:02:05"; minutes are padded only behind an hour. Negative times
// show as "0:00".
QString fmtClock(std::optional<double> secs)
{
    if (!secs) {
        return kDash;
    }
    const qint64 total = std::max<qint64>(0, std::llround(*secs));
    const qint64 h = total / 3600;
    const qint64 m = (total % 3600) / 60;
    const qint64 s = total % 60;
    const QString ss = QString::number(s).rightJustified(2, u'0');
    if (h == 0) {
        return QString::number(m) + u':' + ss;
    }
    return QString::number(h) + u':' + QString::number(m).rightJustified(2, u'0') + u':' + ss;
}

// Only a digits value of 1 gives one decimal; any other gives two.
QString fmtKm(std::optional<double> metres, int digits)
{
    if (!metres) {
        return kDash;
    }
    return digits == 1 ? d1(*metres / 1000) : d2(*metres / 1000);
}

QString fmtKmUnit(std::optional<double> metres, int digits)
{
    return fmtKm(metres, digits) + u" km"_s;
}

QString fmtPace(std::optional<double> secsPerKm)
{
    // Written as !(x > 0) so that NaN is caught along with zero and negatives. A pace slower than
    // an hour per kilometre is shown as a dash too.
    if (!secsPerKm || !(*secsPerKm > 0) || *secsPerKm > 3600) {
        return kDash;
    }
    // Rounding comes before the split into minutes and seconds, so 359.6 gives "6:00" and not
    // "5:60".
    const qint64 total = std::llround(*secsPerKm);
    return QString::number(total / 60) + u':' + QString::number(total % 60).rightJustified(2, u'0');
}

QString fmtSpeed(std::optional<double> mps)
{
    if (!mps || !(*mps > 0)) {
        return kDash;
    }
    return d1(*mps * 3.6);
}

// Rides get a speed, every other sport a pace. 3000 m in 900 s is 300 s per kilometre, shown as
// "5:00". Below 50 m the pace stays a dash, as so short a distance would give erratic figures, and
// without moving time both forms do, which also avoids a division by zero.
PrimaryPace primaryPace(Sport sport, double movingSecs, double distanceM)
{
    if (sport == Sport::Ride) {
        const auto speed = movingSecs > 0 ? std::optional(distanceM / movingSecs) : std::nullopt;
        return {fmtSpeed(speed), u"km/j"_s, u"Kecepatan"_s};
    }
    const auto pace = distanceM >= 50 && movingSecs > 0
                          ? std::optional(movingSecs / (distanceM / 1000))
                          : std::nullopt;
    return {fmtPace(pace), u"/km"_s, u"Pace"_s};
}

} // namespace velto::activity
