#pragma once

#include <QByteArray>

namespace velto::core {

// The one source of randomness: a pseudo-random generator for jitter and client ids, and the
// operating system's secure generator for secrets. Tests replace it to fix the values.
class Random
{
public:
    virtual ~Random() = default;
    // A uniform number in [0, 1) from the process-wide pseudo-random generator.
    [[nodiscard]] virtual double uniform() = 0;
    // count cryptographically secure random bytes.
    [[nodiscard]] virtual QByteArray secureBytes(int count) = 0;

    static Random &instance();
    // Replaces the process source (tests); nullptr restores the real one.
    static void setInstance(Random *random);
};

} // namespace velto::core
