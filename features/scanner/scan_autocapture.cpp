/*
 * Counts how long a detected page outline holds still, and notes each capture for the gate; a
 * missed frame zeroes the count but not at once the outline.
 */
#include "features/scanner/scan_autocapture.h"

#include <algorithm>

namespace velto::scanner {

bool QuadStabilizer::add(const std::optional<Quad> &quad)
{
    if (!quad) {
        m_steady = 0;
        // A drop-out of up to three frames keeps the outline on screen.
        if (++m_misses > 3)
            m_current.reset();
        return false;
    }
    m_misses = 0;
    if (!m_current || quad->maxDistance(*m_current) >= tolerance) {
        m_current = quad;
        m_steady = 1;
    } else {
        m_current = m_current->lerp(*quad);
        ++m_steady;
    }
    // With the defaults, the first outline counts 1 and six close ones after it reach 7.
    return m_steady >= framesNeeded && m_current->area() >= minArea;
}

double QuadStabilizer::progress() const
{
    if (!m_current || m_current->area() < minArea)
        return 0;
    return std::min(1.0, double(m_steady) / framesNeeded);
}

void QuadStabilizer::reset()
{
    m_current.reset();
    m_steady = 0;
    m_misses = 0;
}

void AutoCaptureGate::captured(const std::optional<Quad> &quad, const QDateTime &time)
{
    lastTime = time;
    if (quad)
        lastQuad = quad;
    // A capture with an outline disarms the gate; one without leaves it armed and keeps the
    // earlier lastQuad.
    armed = !quad;
}

void AutoCaptureGate::reset()
{
    lastTime = QDateTime::fromSecsSinceEpoch(0);
    lastQuad.reset();
    armed = true;
}

} // namespace velto::scanner
