/*
 * Provides the trip formulas, display texts, plate check and JSON records, and turns a stream of
 * position fixes into a distance with pauses. In the odometer, add() filters a fix and then either
 * counts it and looks for a standstill, or, during an automatic pause, looks for signs of
 * movement. tick() covers the case where no fixes arrive. Both measure a standstill from an anchor
 * fix, and an automatic pause is dated back to where it began. Fixes must come in time order, as
 * late ones are rejected.
 */
#include "features/mobility/mobility_logic.h"

#include "core/format/dates.h"

#include <QRegularExpression>
#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {
// Twice the mean Earth radius of 6,371,008.8 m.
constexpr double kEarthDiameterM = 12742017.6;
constexpr double kRad = std::numbers::pi / 180.0;
// A motion reading older than this says nothing about a fix.
constexpr qint64 kFreshMs = 180'000;
// The accuracy assumed of a fix that reports none.
constexpr double kUnknownAccuracy = 10;

// The number options are set back to the default so that thousands are grouped, whatever the
// shared locale has set. The locale is built once, on first use.
const QLocale &rp()
{
    static const QLocale locale = [] {
        QLocale l = core::Dates::indonesian();
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l;
    }();
    return locale;
}

double distanceOf(const TrackPt &a, const TrackPt &b)
{
    return haversine(a.lat, a.lng, b.lat, b.lng);
}

std::optional<double> optionalNumber(const core::Json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number())
        return std::nullopt;
    return found->get<double>();
}

// Ends the open segments of one kind, or of both kinds when onlyKind is null. The end is never put
// before the start, so a t that is too early gives a pause of length zero.
void closeOpen(std::vector<PauseSegment> &pauses, qint64 t, const char16_t *onlyKind)
{
    for (PauseSegment &segment : pauses) {
        if (segment.to || (onlyKind && segment.kind != QStringView(onlyKind)))
            continue;
        segment.to = std::max(t, segment.from);
    }
}

} // namespace

double haversine(double lat1, double lng1, double lat2, double lng2)
{
    const double dLat = (lat2 - lat1) * kRad;
    const double dLng = (lng2 - lng1) * kRad;
    const double sLat = std::sin(dLat / 2);
    const double sLng = std::sin(dLng / 2);
    const double h = sLat * sLat + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * sLng * sLng;
    // Rounding can push h slightly above 1 for points on opposite sides of the globe; without the
    // cap asin would return NaN.
    return kEarthDiameterM * std::asin(std::min(1.0, std::sqrt(h)));
}

QString km(std::optional<double> meters, int digits)
{
    if (!meters)
        return u"—"_s;
    return rp().toString(*meters / 1000, 'f', digits) + u" km"_s;
}

QString rupiah(std::optional<double> amount)
{
    if (!amount)
        return u"—"_s;
    return u"Rp"_s + rp().toString(static_cast<qint64>(std::llround(*amount)));
}

QString duration(std::optional<double> seconds)
{
    if (!seconds)
        return u"—"_s;
    // Seconds are rounded first and minutes then cut off: 3599.6 becomes 3600 and shows "1 j 0
    // mnt", while 119 shows "1 mnt".
    const qint64 s = std::llround(*seconds);
    const qint64 h = s / 3600;
    const qint64 m = (s % 3600) / 60;
    if (h < 1)
        return QString::number(m) + u" mnt"_s;
    return QString::number(h) + u" j "_s + QString::number(m) + u" mnt"_s;
}

qint64 fuelCost(double price, double meters, double efficiency)
{
    if (meters <= 0 || efficiency <= 0 || price <= 0)
        return 0;
    // For example 25,000 m at 12.5 km per litre is 2 litres, which at a price of 10,000 costs
    // 20,000.
    return std::llround(meters / 1000 / efficiency * price);
}

QString efficiencyUnit(const QString &fuel)
{
    return fuel == u"listrik" ? u"km/kWh"_s : u"km/L"_s;
}

bool isDieselFuel(const QString &fuel)
{
    return fuel == u"dexlite" || fuel == u"pertamina_dex" || fuel == u"solar";
}

double defaultEfficiency(const QString &type, std::optional<int> cc, const QString &fuel)
{
    const bool motor = type == u"motor";
    if (fuel == u"listrik")
        return motor ? 30 : 6.5;
    // An unknown engine size becomes 0 and takes the first value of either table. The upper bounds
    // are inclusive: a "motor" of 125 gets 45, one of 126 gets 40. Any type other than "motor"
    // uses the second table.
    const int size = cc.value_or(0);
    double value = 0;
    if (motor) {
        value = size <= 0 ? 40 : size <= 125 ? 45 : size <= 160 ? 40 : size <= 250 ? 33 : 25;
    } else {
        value = size <= 0      ? 12
                : size <= 1000 ? 16
                : size <= 1300 ? 14
                : size <= 1600 ? 12
                : size <= 2000 ? 10.5
                : size <= 2500 ? 9
                               : 8;
    }
    // A size of 2000 with "solar" gives 10.5 * 1.15 = 12.075, which is rounded to 12.1.
    if (isDieselFuel(fuel))
        value *= 1.15;
    return std::round(value * 10) / 10;
}

PlateCheck checkPlate(const QString &input)
{
    static const QSet<QString> regions = {
        u"A"_s,  u"B"_s,  u"D"_s,  u"E"_s,  u"F"_s,  u"G"_s,  u"H"_s,  u"K"_s,  u"L"_s,
        u"M"_s,  u"N"_s,  u"P"_s,  u"R"_s,  u"S"_s,  u"T"_s,  u"W"_s,  u"Z"_s,  u"AA"_s,
        u"AB"_s, u"AD"_s, u"AE"_s, u"AG"_s, u"BA"_s, u"BB"_s, u"BD"_s, u"BE"_s, u"BG"_s,
        u"BH"_s, u"BK"_s, u"BL"_s, u"BM"_s, u"BN"_s, u"BP"_s, u"DA"_s, u"DB"_s, u"DC"_s,
        u"DD"_s, u"DE"_s, u"DG"_s, u"DH"_s, u"DK"_s, u"DL"_s, u"DM"_s, u"DN"_s, u"DP"_s,
        u"DR"_s, u"DS"_s, u"DT"_s, u"DW"_s, u"EA"_s, u"EB"_s, u"ED"_s, u"KB"_s, u"KH"_s,
        u"KT"_s, u"KU"_s, u"PA"_s, u"PB"_s, u"PG"_s, u"PS"_s, u"PT"_s, u"PY"_s,
    };
    // Spaces, dashes and other signs are dropped before matching, so "b 1234-xyz" is checked as
    // "B1234XYZ" and returned as "B 1234 XYZ".
    QString plain;
    for (const QChar c : input.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            plain.append(c);
    }
    static const QRegularExpression shape(u"^([A-Z]{1,2})(\\d{1,4})([A-Z]{0,3})$"_s);
    const QRegularExpressionMatch match = shape.match(plain);
    if (!match.hasMatch())
        return {std::nullopt, u"Format pelat tidak dikenali. Contoh: B 1234 XYZ."_s};
    const QString code = match.captured(1);
    const QString number = match.captured(2);
    const QString suffix = match.captured(3);
    if (!regions.contains(code))
        return {std::nullopt, u"Kode wilayah \""_s + code + u"\" tidak dikenal."_s};
    // The shape accepts any digits, so "B 0123 X" gets this far and is refused here with its own
    // message.
    if (number.startsWith(u'0'))
        return {std::nullopt, u"Nomor pelat tidak boleh diawali 0."_s};
    QString plate = code + u' ' + number;
    if (!suffix.isEmpty())
        plate += u' ' + suffix;
    return {plate, std::nullopt};
}

// --- Records

core::Json TrackPt::toJson() const
{
    core::Json json = core::Json::object();
    json["t"] = t;
    json["lat"] = lat;
    json["lng"] = lng;
    // Absent values are left out instead of written as null, and mock is written only when true;
    // fromJson() reads a missing key back as none or false.
    if (acc)
        json["acc"] = *acc;
    if (spd)
        json["spd"] = *spd;
    if (mock)
        json["mock"] = true;
    return json;
}

TrackPt TrackPt::fromJson(const core::Json &json)
{
    if (!json.is_object())
        throw std::invalid_argument("point is not an object");
    const auto t = optionalNumber(json, "t");
    const auto lat = optionalNumber(json, "lat");
    const auto lng = optionalNumber(json, "lng");
    if (!t || !lat || !lng)
        throw std::invalid_argument("point without t, lat or lng");
    TrackPt p;
    const auto found = json.find("t");
    // An integer is read directly, without the detour through double; a fractional time is cut to
    // whole milliseconds.
    p.t = found->is_number_integer() ? found->get<qint64>() : static_cast<qint64>(*t);
    p.lat = *lat;
    p.lng = *lng;
    p.acc = optionalNumber(json, "acc");
    p.spd = optionalNumber(json, "spd");
    const auto mock = json.find("mock");
    p.mock = mock != json.end() && mock->is_boolean() && mock->get<bool>();
    return p;
}

core::Json PauseSegment::toJson() const
{
    core::Json json = core::Json::object();
    json["from"] = from;
    if (to)
        json["to"] = *to;
    json["kind"] = kind.toStdString();
    if (lat)
        json["lat"] = *lat;
    if (lng)
        json["lng"] = *lng;
    return json;
}

std::optional<PauseSegment> PauseSegment::fromJson(const core::Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto from = json.find("from");
    if (from == json.end() || !from->is_number())
        return std::nullopt;
    PauseSegment segment;
    segment.from =
        from->is_number_integer() ? from->get<qint64>() : static_cast<qint64>(from->get<double>());
    if (const auto to = optionalNumber(json, "to"))
        segment.to = static_cast<qint64>(*to);
    const auto kind = json.find("kind");
    // Anything but the string "manual", a missing kind included, is read as an automatic pause.
    segment.kind = kind != json.end() && kind->is_string() && kind->get<std::string>() == "manual"
                       ? u"manual"_s
                       : u"auto"_s;
    segment.lat = optionalNumber(json, "lat");
    segment.lng = optionalNumber(json, "lng");
    return segment;
}

// --- Odometer

LiveOdometer::LiveOdometer(AutoPauseConfig config, double maxSpeed,
                           std::vector<PauseSegment> pauses)
    : config(config), m_maxSpeed(maxSpeed), m_pauses(std::move(pauses))
{
    // Takes up a trip whose last open segment decides the pause state. Only that state is
    // restored: distance and counters start at 0. Without coordinates in the segment,
    // whilePaused() uses the first fix it gets as the pause place.
    const PauseSegment *open = nullptr;
    for (const PauseSegment &segment : m_pauses) {
        if (!segment.to)
            open = &segment;
    }
    if (!open)
        return;
    m_autoPaused = open->kind == u"auto";
    m_manualPaused = open->kind == u"manual";
    if (open->lat && open->lng)
        m_pauseAnchor = TrackPt{open->from, *open->lat, *open->lng, {}, {}, false};
}

bool LiveOdometer::fresh(qint64 t) const
{
    // The difference is absolute, so a reading taken shortly after the fix counts too. The helpers
    // below call this first, which also protects their access to motion when there is no reading.
    return motion && std::llabs(t - motion->at) <= kFreshMs;
}

bool LiveOdometer::movingByMotion(qint64 t) const
{
    return fresh(t) &&
           (motion->kind == MotionKind::Vehicle || motion->kind == MotionKind::Bicycle) &&
           motion->confidence >= 50;
}

bool LiveOdometer::stillByMotion(qint64 t) const
{
    return fresh(t) && motion->kind == MotionKind::Still && motion->confidence >= 70;
}

bool LiveOdometer::onFoot(qint64 t) const
{
    return fresh(t) && motion->kind == MotionKind::Foot && motion->confidence >= 60;
}

MotionEvent LiveOdometer::reject()
{
    ++m_rejected;
    return MotionEvent::None;
}

MotionEvent LiveOdometer::add(const TrackPt &p)
{
    // Fixes during a manual pause are ignored entirely: they are counted neither as accepted nor
    // as rejected, and m_last stays as it was.
    if (m_manualPaused)
        return MotionEvent::None;
    if (p.acc && *p.acc > kMaxAccuracy)
        return reject();
    if (m_last) {
        const double dt = double(p.t - m_last->t) / 1000;
        // The first test drops duplicates and late fixes and keeps the division valid. With the
        // default limit of 56, a jump of 600 m in 10 s is 60 m/s and is rejected. m_last is not
        // moved, so the next fix is compared with the last accepted one.
        if (dt <= 0 || distanceOf(*m_last, p) / dt > m_maxSpeed)
            return reject();
    }
    ++m_accepted;
    // Kept before m_last is overwritten, because speedOf() may have to derive the speed from the
    // step between the two.
    const std::optional<TrackPt> prev = m_last;
    m_last = p;
    const std::optional<double> speed = speedOf(p, prev);
    if (m_autoPaused)
        return whilePaused(p, speed);
    // Must run before the anchor is set, so that m_anchorDistance includes the step to the new
    // anchor.
    accumulate(p);
    // Speed or leaving the radius moves the anchor along; while it stays put, its age is the
    // length of the standstill.
    if (!m_anchor || (speed && *speed >= config.stillSpeed) ||
        distanceOf(*m_anchor, p) > config.stillRadius) {
        m_anchor = p;
        m_anchorDistance = m_distance;
        return MotionEvent::None;
    }
    // Standing still near the anchor; a vehicle waiting in traffic gets twice the time.
    qint64 wait = config.minStillMs;
    if (fresh(p.t) &&
        (motion->kind == MotionKind::Vehicle || motion->kind == MotionKind::Bicycle) &&
        motion->confidence >= 75)
        wait *= 2;
    if (!config.enabled || p.t - m_anchor->t < wait)
        return MotionEvent::None;
    // The pause starts at the anchor's time, not at this fix: with an anchor at 0 s and the
    // default wait, a fix at 180 s opens a pause from 0 s.
    enterPause(*m_anchor);
    return MotionEvent::Paused;
}

std::optional<double> LiveOdometer::speedOf(const TrackPt &p,
                                            const std::optional<TrackPt> &prev) const
{
    // The reported speed is used only when plausible and the fix is accurate enough; otherwise it
    // is derived from the previous fix.
    if (p.spd && *p.spd >= 0 && *p.spd <= m_maxSpeed && p.acc.value_or(kUnknownAccuracy) <= 40)
        return *p.spd;
    if (!prev)
        return std::nullopt;
    const double dt = double(p.t - prev->t) / 1000;
    if (dt <= 0)
        return std::nullopt;
    const double d = distanceOf(*prev, p);
    // A step within the accuracy counts as standing still, not as unknown. With an accuracy of 50,
    // 45 m in 10 s gives 0, while 60 m gives 6 m/s.
    const double noise = std::max(kMinStep, p.acc.value_or(kUnknownAccuracy));
    return d > noise ? d / dt : 0.0;
}

void LiveOdometer::accumulate(const TrackPt &p)
{
    if (!m_lastCounted) {
        m_lastCounted = p;
        return;
    }
    const double d = distanceOf(*m_lastCounted, p);
    // A shorter step leaves m_lastCounted in place, so slow movement still adds up: fixes 5 m and
    // 10 m along a line add nothing first, then 10 m.
    if (d >= kMinStep) {
        m_distance += d;
        m_lastCounted = p;
    }
}

void LiveOdometer::enterPause(const TrackPt &at)
{
    m_autoPaused = true;
    // The jitter counted since the standstill began is taken back.
    m_distance = m_anchorDistance;
    m_pauseAnchor = at;
    // Counting goes on from the pause place, which matches the distance just restored.
    m_lastCounted = at;
    m_resumeHits = 0;
    m_firstMoveAt.reset();
    m_pauses.push_back(PauseSegment{at.t, std::nullopt, u"auto"_s, at.lat, at.lng});
}

MotionEvent LiveOdometer::whilePaused(const TrackPt &p, std::optional<double> speed)
{
    if (!m_pauseAnchor)
        m_pauseAnchor = p;
    const double d = distanceOf(*m_pauseAnchor, p);
    const bool foot = onFoot(p.t);
    // The motion reading shifts the limits: a still reading asks for more proof before the pause
    // ends, a vehicle or bicycle for fewer fixes. On foot, the configured count stays but the
    // radius is the wider one.
    int needed = config.resumeFixes;
    double resumeSpeed = config.resumeSpeed;
    double radius = foot ? config.resumeRadiusOnFoot : config.resumeRadius;
    const bool still = stillByMotion(p.t);
    if (still) {
        needed = 5;
        resumeSpeed = 2.2222222222222223;
        radius = 120;
    } else if (movingByMotion(p.t)) {
        needed = 2;
        resumeSpeed = 1.3333333333333333;
        radius = 60;
    }
    const double acc = p.acc.value_or(kUnknownAccuracy);
    const bool usable = acc <= config.resumeMaxAccuracy;
    // Speed alone does not end a pause on foot; only distance does.
    const bool bySpeed = usable && speed && *speed >= resumeSpeed && !foot;
    const bool byDistance = usable && d > std::max(radius, 2 * acc);
    if (bySpeed || byDistance) {
        ++m_resumeHits;
        if (!m_firstMoveAt)
            m_firstMoveAt = p.t;
    } else {
        // Hits must be consecutive. One fix without movement, or too inaccurate to use, starts the
        // count and the time of first movement over.
        m_resumeHits = 0;
        m_firstMoveAt.reset();
    }
    // Twice the radius shortens the wait: with a radius of 60 a single fix 130 m away resumes at
    // once, while a still reading needs two fixes beyond 240 m.
    const bool far = byDistance && d > 2 * radius;
    const bool resumeNow = m_resumeHits >= needed || (far && m_resumeHits >= (still ? 2 : 1));
    if (!resumeNow)
        return MotionEvent::None;
    // The pause ends at the first fix of the run, not at the one that confirmed it. That time is
    // set only once a hit is counted, so the needed count must be at least 1.
    resume(*m_firstMoveAt);
    // resume() has put m_lastCounted back to the pause place, so this adds the straight line from
    // there to p, including the way covered while hits were collected.
    accumulate(p);
    m_anchor = p;
    m_anchorDistance = m_distance;
    return MotionEvent::Resumed;
}

void LiveOdometer::resume(qint64 t)
{
    m_autoPaused = false;
    closeOpen(m_pauses, t, u"auto");
    // Has to come before the reset below, which clears the pause place.
    m_lastCounted = m_pauseAnchor;
    m_pauseAnchor.reset();
    m_resumeHits = 0;
    m_firstMoveAt.reset();
}

MotionEvent LiveOdometer::tick(qint64 nowMs)
{
    if (!m_last || m_autoPaused || m_manualPaused || !config.enabled)
        return MotionEvent::None;
    // Measures the silence since the last accepted fix. The doubled wait that add() grants to
    // vehicles does not apply here.
    if (nowMs - m_last->t < config.minStillMs)
        return MotionEvent::None;
    const TrackPt place =
        m_anchor && distanceOf(*m_anchor, *m_last) <= config.stillRadius ? *m_anchor : *m_last;
    enterPause(place);
    return MotionEvent::Paused;
}

void LiveOdometer::pauseManual(qint64 t, std::optional<double> lat, std::optional<double> lng)
{
    if (m_manualPaused)
        return;
    // An open automatic pause is closed at the same moment, so the two do not overlap in
    // pausedMs().
    closeOpen(m_pauses, t, nullptr);
    m_autoPaused = false;
    m_manualPaused = true;
    if (!lat && m_last)
        lat = m_last->lat;
    if (!lng && m_last)
        lng = m_last->lng;
    m_pauses.push_back(PauseSegment{t, std::nullopt, u"manual"_s, lat, lng});
}

void LiveOdometer::resumeManual(qint64 t)
{
    closeOpen(m_pauses, t, nullptr);
    m_manualPaused = false;
    m_autoPaused = false;
    // Forgetting the positions makes the next fix a new start: the way covered during a manual
    // pause is not counted, and that fix is not checked for speed against an old one. resume()
    // differs by counting on from the pause place.
    m_last.reset();
    m_lastCounted.reset();
    m_anchor.reset();
    m_pauseAnchor.reset();
    m_resumeHits = 0;
    m_firstMoveAt.reset();
}

void LiveOdometer::forceResume(qint64 t)
{
    // Has no effect during a manual pause, which only resumeManual() ends.
    if (m_autoPaused)
        resume(t);
}

qint64 LiveOdometer::pausedMs(qint64 now) const
{
    qint64 total = 0;
    for (const PauseSegment &segment : m_pauses) {
        // An open pause runs up to now; if now lies before its start, it adds nothing.
        const qint64 span = segment.to.value_or(now) - segment.from;
        if (span > 0)
            total += span;
    }
    return total;
}

bool LiveOdometer::wantsHighRate() const
{
    if (!m_autoPaused || m_resumeHits != 0)
        return true;
    // With no clock here, the later of the last fix and the motion reading stands in for the
    // present. A vehicle reading thus asks for the high rate even before a fix arrives, unless a
    // much later fix has made it stale.
    const qint64 at = std::max(m_last ? m_last->t : 0, motion ? motion->at : 0);
    return movingByMotion(at);
}

} // namespace velto::mobility
