#pragma once

#include "features/scanner/scan_models.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace velto::scanner {

// Turns a stream of per-frame page outlines into a steady outline, a readiness flag and the
// progress of the steadiness ring.
class QuadStabilizer
{
public:
    int framesNeeded = 7;
    double tolerance = 0.025;
    double minArea = 0.15;

    // One frame's detection; true once the outline has been steady for long enough.
    bool add(const std::optional<Quad> &quad);
    [[nodiscard]] double progress() const;
    void reset();

    [[nodiscard]] const std::optional<Quad> &current() const { return m_current; }
    [[nodiscard]] int steady() const { return m_steady; }

private:
    std::optional<Quad> m_current;
    int m_steady = 0;
    int m_misses = 0;
};

// The last capture, the pause switch and the cool-down between automatic captures.
class AutoCaptureGate
{
public:
    std::chrono::milliseconds cooldown{1500};
    double thresholdA = 14.0;
    double thresholdB = 4.0;
    bool quick = false;
    bool paused = false;
    QDateTime lastTime = QDateTime::fromSecsSinceEpoch(0);
    std::optional<Quad> lastQuad;
    bool armed = true;

    void captured(const std::optional<Quad> &quad, const QDateTime &time);
    void reset();
};

} // namespace velto::scanner
