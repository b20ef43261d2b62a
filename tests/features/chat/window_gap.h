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
    [[nodiscard]] qint64 longestMs() const { return m_probe.longestGapMs(); }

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
};

} // namespace velto::test
