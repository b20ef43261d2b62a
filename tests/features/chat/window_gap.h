#pragma once

#include "tests/core/pdf/hostile_pdfs.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>

namespace velto::test {

// The longest time the window's thread went without running its event loop while the gauge
// lived (the run-queue wait left out, as LoopProbe does), and the process's peak memory.
class WindowGap final
{
public:
    WindowGap() : m_startMiB(statusKiB("VmRSS:") / 1024) {}

    [[nodiscard]] qint64 longestMs() const { return m_probe.longestGapMs(); }
    // The most peak memory a test allows, for a bound of mib in a plain build, where it holds
    // the whole process. A sanitised process is well over a GiB before a test begins (its
    // instrumented code, the shadow of all it maps), lays red zones round every block and keeps
    // what it frees in quarantine (up to 256 MiB): there the bound is what the process held when
    // the gauge started, mib more for what the test makes, and the quarantine.
    [[nodiscard]] qint64 peakBoundMiB(qint64 mib) const
    {
        return sanitised() ? m_startMiB + mib + 256 : mib;
    }

    // The peak resident memory of the process since the last reset, in MiB.
    [[nodiscard]] static qint64 peakMiB() { return statusKiB("VmHWM:") / 1024; }
    // Starts a new peak at what is resident now.
    static void resetPeak()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }

private:
    [[nodiscard]] static qint64 statusKiB(const QByteArray &key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(key))
                return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    }

    LoopProbe m_probe;
    qint64 m_startMiB;
};

} // namespace velto::test
