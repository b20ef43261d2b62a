#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace velto::activity {

// The sports a user records or imports, in the order the pickers show them.
enum class Sport { Run, Walk, Hike, Ride, Swim, Workout, Other };

// The key of a sport on the wire ("run", "walk", ...).
[[nodiscard]] QString sportKey(Sport sport);
// The Indonesian display name of a sport.
[[nodiscard]] QString sportLabel(Sport sport);
// The sport's glyph in the Material Icons font.
[[nodiscard]] QString sportIcon(Sport sport);
// Whether the sport can be recorded with GPS.
[[nodiscard]] bool sportTracksGps(Sport sport);
// The sport whose key equals the text exactly; Other for a null text or any other text.
[[nodiscard]] Sport sportOf(const QString &key);
// The sports the recorder offers: those that track GPS, in order.
[[nodiscard]] QList<Sport> recordableSports();

// How often and how finely the position stream reports.
enum class GpsMode { Precise, Balanced, Eco };

// The stored name of a mode ("precise", "balanced", "eco").
[[nodiscard]] QString gpsModeName(GpsMode mode);
[[nodiscard]] QString gpsModeLabel(GpsMode mode);
[[nodiscard]] QString gpsModeHint(GpsMode mode);
// The smallest movement in whole metres between two position updates.
[[nodiscard]] int gpsModeDistanceFilterM(GpsMode mode);
// The mode stored under that name; Balanced for a null text or any other text.
[[nodiscard]] GpsMode gpsModeOf(const QString &name);

// The recorder's state; its name is stored with the running session.
enum class RecState { Idle, Recording, Paused };
[[nodiscard]] QString recStateName(RecState state);

// The heart-rate monitor's state.
enum class HrState { Idle, Scanning, Connected };

// One recorded track point.
struct ActPt
{
    qint64 t = 0; // milliseconds since the Unix epoch
    double lat = 0;
    double lng = 0;
    std::optional<double> alt;
    std::optional<double> acc;
    std::optional<double> spd;
    std::optional<int> hr;
    bool mock = false;

    // The stored form, numbers rounded to what the record keeps.
    [[nodiscard]] core::Json toJson() const;
    // Reads the stored form; none when "t", "lat" or "lng" is missing or not a number.
    [[nodiscard]] static std::optional<ActPt> fromJson(const core::Json &json);

    friend bool operator==(const ActPt &, const ActPt &) = default;
};

// One heart-rate reading not tied to a track point.
struct HrSample
{
    qint64 t = 0;
    int bpm = 0;

    [[nodiscard]] core::Json toJson() const;
    [[nodiscard]] static std::optional<HrSample> fromJson(const core::Json &json);

    friend bool operator==(const HrSample &, const HrSample &) = default;
};

// One completed kilometre of a live recording.
struct LiveSplit
{
    int km = 0;
    int secs = 0; // moving seconds spent on this kilometre
    std::optional<double> elevDeltaM;
    std::optional<int> avgHr;

    friend bool operator==(const LiveSplit &, const LiveSplit &) = default;
};

// The value rounded to that many decimals through its decimal text, so the result is the
// nearest double of the rounded decimal.
[[nodiscard]] double roundDecimals(double value, int decimals);

// Number texts in the Indonesian locale; each gives "—" for none.
[[nodiscard]] QString fmtInt(std::optional<double> n);
// "m:ss" under an hour, else "h:mm:ss"; negative counts as 0.
[[nodiscard]] QString fmtClock(std::optional<double> secs);
// Kilometres with exactly one (digits 1) or two fraction digits.
[[nodiscard]] QString fmtKm(std::optional<double> metres, int digits = 2);
[[nodiscard]] QString fmtKmUnit(std::optional<double> metres, int digits = 2);
// "m:ss" per kilometre; "—" also for 0 or less and above an hour.
[[nodiscard]] QString fmtPace(std::optional<double> secsPerKm);
// km/h with one decimal; "—" also for 0 or less.
[[nodiscard]] QString fmtSpeed(std::optional<double> mps);

// The headline figure of an activity: speed for rides, pace for every other sport.
struct PrimaryPace
{
    QString value;
    QString unit;
    QString label;

    friend bool operator==(const PrimaryPace &, const PrimaryPace &) = default;
};
[[nodiscard]] PrimaryPace primaryPace(Sport sport, double movingSecs, double distanceM);

} // namespace velto::activity
