/*
 * Turns a stream of position fixes into running totals and words such totals as Indonesian
 * sentences for speech. Each fix goes through LiveStats::add, which drops implausible ones first
 * and then updates climb, heart rate, the recent window, auto-pause, moving time and distance in
 * that order, because the last two depend on the auto-pause decision just made. Fixes must come in
 * ascending time. Between them, tick covers the silence, and resetAnchor cuts the link to the
 * previous fix. The cue functions at the end hold no state.
 */
#include "features/activity/activity_logic.h"

#include "features/mobility/mobility_logic.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

constexpr double kWorstAccuracyM = 30;
constexpr double kMinStepM = 3;
// Weight of a new altitude in the running mean: with 100 m held, a reading of 112 m moves it only
// to 103 m.
constexpr double kAltSmoothing = 0.25;
constexpr double kClimbThresholdM = 3;
constexpr qint64 kMovingGapCapMs = 5000;
constexpr qint64 kRecentWindowMs = 20000;
constexpr qint64 kPauseWindowMs = 8000;
constexpr qint64 kPauseLookBackMs = 4000;
constexpr qint64 kNoFixTimeoutMs = 10000;
constexpr double kSpeedMinSpanS = 3;
constexpr int kMinHr = 30;
constexpr int kMaxHr = 240;

double distance(const ActPt &a, const ActPt &b)
{
    return mobility::haversine(a.lat, a.lng, b.lat, b.lng);
}

} // namespace

LiveStats::LiveStats(Sport sport, bool autoPauseEnabled)
    : m_sport(sport), m_autoPauseEnabled(autoPauseEnabled)
{}

LiveStats LiveStats::replay(Sport sport, const QList<ActPt> &points, bool autoPauseEnabled)
{
    LiveStats stats(sport, autoPauseEnabled);
    for (const auto &point : points) {
        stats.add(point);
    }
    return stats;
}

// In metres per second: a jump between two fixes that needs more is dropped by add. The ride's 30
// is 108 km/h.
double LiveStats::speedCap() const
{
    switch (m_sport) {
    case Sport::Ride:
        return 30;
    case Sport::Run:
        return 12;
    default:
        return 5;
    }
}

double LiveStats::pauseThreshold() const
{
    switch (m_sport) {
    case Sport::Ride:
        return 1.0;
    case Sport::Run:
        return 0.8;
    default:
        return 0.4;
    }
}

QList<LiveSplit> LiveStats::add(const ActPt &point)
{
    if (point.acc && *point.acc > kWorstAccuracyM) {
        return {};
    }
    if (m_last) {
        const double gapS = static_cast<double>(point.t - m_last->t) / 1000;
        // A rejected fix leaves m_last as it was, so the gap keeps growing: for a runner a 100 m
        // jump is refused after 5 s (20 m/s) but accepted after 10 s (10 m/s). The gapS test
        // stands first to keep zero out of the division.
        if (gapS <= 0 || distance(*m_last, point) / gapS > speedCap()) {
            return {};
        }
    }
    if (point.alt) {
        m_smoothAlt =
            m_smoothAlt ? *m_smoothAlt + kAltSmoothing * (*point.alt - *m_smoothAlt) : *point.alt;
        if (!m_gainRefAlt) {
            m_gainRefAlt = m_smoothAlt;
        }
        // Climb counts only once the smoothed altitude is 3 m above the reference, so small
        // wobbles add nothing. A fall of 3 m lowers the reference without reducing the gain.
        if (*m_smoothAlt - *m_gainRefAlt >= kClimbThresholdM) {
            m_elevGainM += *m_smoothAlt - *m_gainRefAlt;
            m_gainRefAlt = m_smoothAlt;
        } else if (*m_gainRefAlt - *m_smoothAlt >= kClimbThresholdM) {
            m_gainRefAlt = m_smoothAlt;
        }
        if (!m_splitStartAlt) {
            m_splitStartAlt = m_smoothAlt;
        }
    }
    if (point.hr) {
        addHr(*point.hr);
    }
    m_recent.append(point);
    while (m_recent.size() > 2 && point.t - m_recent.first().t > kRecentWindowMs) {
        m_recent.removeFirst();
    }
    updateAutoPause(point.t);
    if (m_last && !m_autoPaused) {
        // Counts at most 5 s per gap, so 20 s between two fixes add 5 s.
        m_movingMs += std::min(point.t - m_last->t, kMovingGapCapMs);
    }

    QList<LiveSplit> completed;
    if (!m_anchor || m_autoPaused) {
        // While paused the anchor follows each accepted fix, so drift at a standstill is not added
        // as distance on resuming.
        m_anchor = point;
    } else if (const double d = distance(*m_anchor, point); d >= kMinStepM) {
        // Shorter steps keep the old anchor and so add up: two steps of 2 m in a line count as 4 m
        // at the second.
        m_distanceM += d;
        m_anchor = point;
        // A loop, because one long step can cross more than one kilometre mark.
        while (m_distanceM >= static_cast<double>(m_splits.size() + 1) * 1000) {
            LiveSplit split;
            split.km = static_cast<int>(m_splits.size()) + 1;
            split.secs = static_cast<int>((m_movingMs - m_splitStartMs) / 1000);
            if (m_smoothAlt && m_splitStartAlt) {
                split.elevDeltaM = *m_smoothAlt - *m_splitStartAlt;
            }
            if (!m_splitHr.isEmpty()) {
                qint64 sum = 0;
                for (const int bpm : std::as_const(m_splitHr)) {
                    sum += bpm;
                }
                split.avgHr = static_cast<int>(
                    std::llround(static_cast<double>(sum) / static_cast<double>(m_splitHr.size())));
            }
            m_splits.append(split);
            completed.append(split);
            m_splitStartMs = m_movingMs;
            m_splitStartAlt = m_smoothAlt;
            m_splitHr.clear();
        }
    }
    m_last = point;
    return completed;
}

// Compares the straight-line speed over the last 8 s with the sport's threshold: a runner 4 m from
// the place of 8 s ago (0.5 m/s) is paused. With fewer than two fixes in the window, or less than
// 4 s between them, the previous state stands, so after a longer silence one fix alone does not
// end a pause.
void LiveStats::updateAutoPause(qint64 t)
{
    if (!m_autoPauseEnabled) {
        m_autoPaused = false;
        return;
    }
    // m_recent is in time order, so the window is a tail of it.
    qsizetype first = m_recent.size();
    while (first > 0 && m_recent.at(first - 1).t >= t - kPauseWindowMs) {
        --first;
    }
    if (m_recent.size() - first < 2) {
        return;
    }
    const ActPt &a = m_recent.at(first);
    const ActPt &b = m_recent.last();
    if (t - a.t < kPauseLookBackMs) {
        return;
    }
    const double spanS = static_cast<double>(b.t - a.t) / 1000;
    m_autoPaused = spanS > 0 && distance(a, b) / spanS < pauseThreshold();
}

// Gives true once per silence, since m_autoPaused then blocks it until add or resetAnchor clears
// the flag.
bool LiveStats::tick(qint64 nowMs)
{
    if (m_autoPauseEnabled && m_last && !m_autoPaused && nowMs - m_last->t >= kNoFixTimeoutMs) {
        m_autoPaused = true;
        return true;
    }
    return false;
}

// A reading outside 30 to 240 is left out of the mean, the maximum and the split alike; both
// bounds themselves count.
void LiveStats::addHr(int bpm)
{
    if (bpm < kMinHr || bpm > kMaxHr) {
        return;
    }
    m_hrSum += bpm;
    ++m_hrCount;
    m_maxHr = std::max<qint64>(m_maxHr, bpm);
    m_splitHr.append(bpm);
}

// Totals, splits and altitude references stay. The next fix finds no m_last, so it skips the speed
// check and adds no time.
void LiveStats::resetAnchor()
{
    m_last.reset();
    m_anchor.reset();
    m_recent.clear();
    m_autoPaused = false;
}

// Sums the path from fix to fix, not the straight line, so a bend does not lower the speed.
std::optional<double> LiveStats::currentSpeed() const
{
    if (m_recent.size() < 2 || m_autoPaused) {
        return std::nullopt;
    }
    const double spanS = static_cast<double>(m_recent.last().t - m_recent.first().t) / 1000;
    if (spanS < kSpeedMinSpanS) {
        return std::nullopt;
    }
    double sum = 0;
    for (qsizetype i = 1; i < m_recent.size(); ++i) {
        sum += distance(m_recent.at(i - 1), m_recent.at(i));
    }
    return sum / spanS;
}

std::optional<int> LiveStats::avgHr() const
{
    if (m_hrCount == 0) {
        return std::nullopt;
    }
    return static_cast<int>(
        std::llround(static_cast<double>(m_hrSum) / static_cast<double>(m_hrCount)));
}

// With two digits, 12.5 is read "12 koma 50" and 12 just "12".
QString spokenNumber(double x, int digits)
{
    const QString text = QString::number(x, 'f', std::max(0, digits));
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0) {
        return text;
    }
    const QString whole = text.left(dot);
    const QString decimals = text.mid(dot + 1);
    if (decimals.count(u'0') == decimals.size()) {
        return whole;
    }
    return whole + u" koma "_s + decimals;
}

// 3725 gives "1 jam 2 menit"; zero or less gives "0 detik".
QString spokenDuration(qint64 secs)
{
    const qint64 h = secs / 3600;
    const qint64 m = (secs % 3600) / 60;
    const qint64 s = secs % 60;
    QStringList parts;
    if (h > 0) {
        parts.append(QString::number(h) + u" jam"_s);
    }
    if (m > 0) {
        parts.append(QString::number(m) + u" menit"_s);
    }
    if (s > 0 && h == 0) {
        parts.append(QString::number(s) + u" detik"_s);
    }
    return parts.isEmpty() ? u"0 detik"_s : parts.join(u' ');
}

QString splitCue(Sport sport, const LiveSplit &split, std::optional<int> bpm, qint64 movingSecs)
{
    QString text = u"Kilometer "_s + QString::number(split.km) + u". Waktu "_s +
                   spokenDuration(movingSecs) + u". "_s;
    if (sport == Sport::Ride) {
        // A split of 120 s gives 30 km/h; the guard avoids dividing by zero seconds.
        const double kmh = split.secs < 1 ? 0 : 3600.0 / split.secs;
        text += u"Kecepatan kilometer terakhir "_s + spokenNumber(kmh) + u" kilometer per jam. "_s;
    } else {
        text += u"Pace kilometer terakhir "_s + spokenDuration(split.secs) + u". "_s;
    }
    if (bpm) {
        text += u"Detak jantung "_s + QString::number(*bpm) + u". "_s;
    }
    return text.trimmed();
}

QString summaryCue(Sport sport, qint64 movingSecs, double distanceM)
{
    return sportLabel(sport) + u" selesai. Jarak "_s + spokenNumber(distanceM / 1000, 2) +
           u" kilometer dalam "_s + spokenDuration(movingSecs) + u". Kerja bagus!"_s;
}

} // namespace velto::activity
