#pragma once

#include "core/json.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace velto::mobility {

// --- Calculations: pure, no state, no storage, no server.

// The great-circle distance in metres between two points given in degrees.
[[nodiscard]] double haversine(double lat1, double lng1, double lat2, double lng2);

// Metres as kilometres with exactly digits decimals in the Indonesian pattern ("1,5 km"); "—"
// for none.
[[nodiscard]] QString km(std::optional<double> meters, int digits = 1);
// A whole-rupiah amount ("Rp12.345"); "—" for none.
[[nodiscard]] QString rupiah(std::optional<double> amount);
// Seconds as "<m> mnt" or "<h> j <m> mnt"; "—" for none.
[[nodiscard]] QString duration(std::optional<double> seconds);
// The fuel cost in whole rupiah of meters at efficiency km per litre (or kWh) and price per
// litre; 0 unless all three are positive.
[[nodiscard]] qint64 fuelCost(double price, double meters, double efficiency);
// "km/kWh" for electric, otherwise "km/L".
[[nodiscard]] QString efficiencyUnit(const QString &fuel);
[[nodiscard]] bool isDieselFuel(const QString &fuel);
// The built-in efficiency of a vehicle by type, engine size and fuel, one decimal.
[[nodiscard]] double defaultEfficiency(const QString &type, std::optional<int> cc,
                                       const QString &fuel);

// The check of an Indonesian number plate: exactly one of plate and error is set.
struct PlateCheck
{
    std::optional<QString> plate;
    std::optional<QString> error;
};
[[nodiscard]] PlateCheck checkPlate(const QString &input);

// --- Records of a recorded trip and the live odometer.

// One position fix.
struct TrackPt
{
    qint64 t = 0; // epoch milliseconds
    double lat = 0;
    double lng = 0;
    std::optional<double> acc; // metres
    std::optional<double> spd; // metres per second
    bool mock = false;

    [[nodiscard]] core::Json toJson() const;
    // Throws std::invalid_argument when "t", "lat" or "lng" is missing or not a number.
    [[nodiscard]] static TrackPt fromJson(const core::Json &json);
};

// One pause of a trip; to stays none while the pause is open.
struct PauseSegment
{
    qint64 from = 0;
    std::optional<qint64> to;
    QString kind; // "auto" or "manual"
    std::optional<double> lat;
    std::optional<double> lng;

    [[nodiscard]] core::Json toJson() const;
    // None unless json is an object whose "from" is a number.
    [[nodiscard]] static std::optional<PauseSegment> fromJson(const core::Json &json);
};

// When a standstill becomes an automatic pause and what ends it.
struct AutoPauseConfig
{
    bool enabled = true;
    qint64 minStillMs = 180'000;
    double stillSpeed = 0.5555555555555556;
    double stillRadius = 40;
    double resumeSpeed = 2.2222222222222223;
    int resumeFixes = 3;
    double resumeRadius = 60;
    double resumeRadiusOnFoot = 150;
    double resumeMaxAccuracy = 30;
};

// What a platform's activity feed reports; the odometer tells only four kinds apart.
enum class MotionKind { Unknown, Still, Foot, Bicycle, Vehicle };

struct MotionReading
{
    MotionKind kind = MotionKind::Unknown;
    int confidence = 0;
    qint64 at = 0;
};

enum class MotionEvent { None, Paused, Resumed };

// The live distance estimate of a recorded trip and its automatic pauses: fixes with the time
// they were taken go in; no timers, no clock of its own.
class LiveOdometer final
{
public:
    static constexpr double kMaxAccuracy = 60;
    static constexpr double kMinStep = 8;

    explicit LiveOdometer(AutoPauseConfig config = {}, double maxSpeed = 56,
                          std::vector<PauseSegment> pauses = {});

    MotionEvent add(const TrackPt &p);
    // Called every few seconds while no fix may come: a standstill that holds back the stream.
    MotionEvent tick(qint64 nowMs);
    void pauseManual(qint64 t, std::optional<double> lat = std::nullopt,
                     std::optional<double> lng = std::nullopt);
    void resumeManual(qint64 t);
    void forceResume(qint64 t);
    [[nodiscard]] qint64 pausedMs(qint64 now) const;
    [[nodiscard]] bool wantsHighRate() const;

    AutoPauseConfig config;
    std::optional<MotionReading> motion;

    [[nodiscard]] double distance() const { return m_distance; }
    [[nodiscard]] int accepted() const { return m_accepted; }
    [[nodiscard]] int rejected() const { return m_rejected; }
    [[nodiscard]] bool autoPaused() const { return m_autoPaused; }
    [[nodiscard]] bool manualPaused() const { return m_manualPaused; }
    [[nodiscard]] const std::vector<PauseSegment> &pauses() const { return m_pauses; }
    [[nodiscard]] double maxSpeed() const { return m_maxSpeed; }

private:
    [[nodiscard]] bool fresh(qint64 t) const;
    [[nodiscard]] bool movingByMotion(qint64 t) const;
    [[nodiscard]] bool stillByMotion(qint64 t) const;
    [[nodiscard]] bool onFoot(qint64 t) const;
    [[nodiscard]] std::optional<double> speedOf(const TrackPt &p,
                                                const std::optional<TrackPt> &prev) const;
    void accumulate(const TrackPt &p);
    void enterPause(const TrackPt &at);
    MotionEvent whilePaused(const TrackPt &p, std::optional<double> speed);
    void resume(qint64 t);
    MotionEvent reject();

    double m_maxSpeed;
    double m_distance = 0;
    int m_accepted = 0;
    int m_rejected = 0;
    bool m_autoPaused = false;
    bool m_manualPaused = false;
    std::vector<PauseSegment> m_pauses;
    std::optional<TrackPt> m_last;
    std::optional<TrackPt> m_lastCounted;
    std::optional<TrackPt> m_anchor;
    double m_anchorDistance = 0;
    std::optional<TrackPt> m_pauseAnchor;
    int m_resumeHits = 0;
    std::optional<qint64> m_firstMoveAt;
};

} // namespace velto::mobility
