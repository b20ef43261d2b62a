#pragma once

#include "features/activity/activity_models.h"

#include <QList>
#include <QString>

#include <cmath>
#include <optional>

namespace velto::activity {

// The running figures of one recording: distance over real movement, moving time that stops
// while the athlete stands still, climb, kilometre splits and heart rate. It filters
// implausible fixes and has no clock of its own: the recorder feeds it fixes and the time.
class LiveStats final
{
public:
    explicit LiveStats(Sport sport, bool autoPauseEnabled = true);

    // A fresh instance fed with every point in order.
    [[nodiscard]] static LiveStats replay(Sport sport, const QList<ActPt> &points,
                                          bool autoPauseEnabled = true);

    // Takes one fix; gives the kilometres it completed (usually none).
    QList<LiveSplit> add(const ActPt &point);
    // Gives true when this call switched auto-pause on after a silence without fixes.
    bool tick(qint64 nowMs);
    void addHr(int bpm);
    // Forgets the last point, the distance anchor and the recent window, and clears
    // auto-pause, so that neither distance nor moving time bridges a manual pause.
    void resetAnchor();

    [[nodiscard]] Sport sport() const { return m_sport; }
    [[nodiscard]] bool autoPauseEnabled() const { return m_autoPauseEnabled; }
    [[nodiscard]] double distanceM() const { return m_distanceM; }
    [[nodiscard]] qint64 movingMs() const { return m_movingMs; }
    [[nodiscard]] bool autoPaused() const { return m_autoPaused; }
    [[nodiscard]] double elevGainM() const { return m_elevGainM; }
    [[nodiscard]] const QList<LiveSplit> &splits() const { return m_splits; }
    [[nodiscard]] const std::optional<ActPt> &last() const { return m_last; }
    [[nodiscard]] qint64 maxHr() const { return m_maxHr; }
    // Metres per second over the recent window, or none.
    [[nodiscard]] std::optional<double> currentSpeed() const;
    // The rounded mean of all accepted heart-rate readings, or none.
    [[nodiscard]] std::optional<int> avgHr() const;

private:
    void updateAutoPause(qint64 t);
    [[nodiscard]] double speedCap() const;
    [[nodiscard]] double pauseThreshold() const;

    Sport m_sport;
    bool m_autoPauseEnabled;
    double m_distanceM = 0;
    qint64 m_movingMs = 0;
    bool m_autoPaused = false;
    double m_elevGainM = 0;
    QList<LiveSplit> m_splits;
    std::optional<ActPt> m_last;
    std::optional<ActPt> m_anchor;
    QList<ActPt> m_recent;
    std::optional<double> m_smoothAlt;
    std::optional<double> m_gainRefAlt;
    qint64 m_splitStartMs = 0;
    std::optional<double> m_splitStartAlt;
    QList<int> m_splitHr;
    qint64 m_hrSum = 0;
    qint64 m_hrCount = 0;
    qint64 m_maxHr = 0;
};

// Spoken texts for the Indonesian text-to-speech voice.
// x with `digits` decimals, the decimal part read after "koma" unless it is all zeros.
[[nodiscard]] QString spokenNumber(double x, int digits = 1);
// "1 jam 2 menit", "45 detik"; seconds are left out once an hour has passed.
[[nodiscard]] QString spokenDuration(qint64 secs);
// The announcement of one completed kilometre.
[[nodiscard]] QString splitCue(Sport sport, const LiveSplit &split, std::optional<int> bpm,
                               qint64 movingSecs);
// The announcement at the end of a recording.
[[nodiscard]] QString summaryCue(Sport sport, qint64 movingSecs, double distanceM);

// At most 1500 elements of a list, evenly spread, first and last kept.
template <typename T>
[[nodiscard]] QList<T> thinList(const QList<T> &list)
{
    constexpr qsizetype kMax = 1500;
    const qsizetype n = list.size();
    if (n <= kMax) {
        return list;
    }
    QList<T> result;
    result.reserve(kMax);
    const double step = static_cast<double>(n - 1) / (kMax - 1);
    for (qsizetype i = 0; i < kMax; ++i) {
        result.append(list.at(static_cast<qsizetype>(std::llround(step * i))));
    }
    return result;
}

} // namespace velto::activity
