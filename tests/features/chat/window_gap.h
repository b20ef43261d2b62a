#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

#include <algorithm>

namespace velto::test {

// The longest time the window's thread went without running its event loop while the gauge
// lived: a timer every 10 ms notes the gaps between its ticks. The time the thread waited,
// ready, for a processor is left out (on a busy machine that alone passes 100 ms, and it is not
// the program's); everything the thread did itself counts.
class WindowGap final
{
public:
    WindowGap()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 waited = queueWaitNs();
            m_longest = std::max(m_longest, sinceTick(waited));
            m_clock.restart();
            m_waited = waited;
        });
        m_waited = queueWaitNs();
        m_clock.start();
        m_timer.start();
    }
    [[nodiscard]] qint64 longestMs() const { return std::max(m_longest, sinceTick(queueWaitNs())); }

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
    [[nodiscard]] static qint64 queueWaitNs()
    {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        return stat.readAll().simplified().split(' ').value(1).toLongLong();
    }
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
    [[nodiscard]] qint64 sinceTick(qint64 waited) const
    {
        return std::max<qint64>(0, m_clock.nsecsElapsed() - (waited - m_waited)) / 1'000'000;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    qint64 m_waited = 0;
};

} // namespace velto::test
