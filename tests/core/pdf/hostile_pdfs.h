#pragma once

// PDF files made at test time: a plain one and the hostile ones the PDF gate must hold against.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace velto::test {

// The hostile files, each written into folder; name() says which.
enum class HostilePdf {
    SelfKids,    // a page tree that lists itself among its kids
    DeepTree,    // a page tree 20,000 levels deep
    MillionRefs, // one page referenced 1,000,000 times
    ContentBomb, // a 2 MiB content stream that inflates to 2 GiB
    ImageBomb,   // a picture declared 60,000 x 60,000 pixels
    BrokenXref,  // a sound three-page file whose cross-reference table points nowhere
    Encrypted,   // a three-page file locked with the password "rahasia"
    // A three-page file whose first and last pages are sound and whose second page draws a
    // small form that draws another 16 times, six levels down (16.7 million rectangles).
    FormBomb,
    // A three-page file whose first and last pages are sound and whose second page is one
    // shading whose colour is a calculation of 100,000 steps for every pixel: the file is 3 KB
    // and every bound of the gate holds, so only drawing the page shows what it costs.
    SlowLaterPage,
};

[[nodiscard]] const char *hostileName(HostilePdf kind);
[[nodiscard]] std::vector<HostilePdf> allHostilePdfs();

// A PDF made of the given object bodies (object i + 1 is bodies[i]; object 1 is the catalogue),
// with a correct cross-reference table.
[[nodiscard]] QByteArray pdfOfObjects(const std::vector<QByteArray> &bodies);
// A sound PDF with pages pages, each with a line of text.
[[nodiscard]] QByteArray plainPdf(int pages);
// Writes the file and returns its path.
[[nodiscard]] QString writeHostilePdf(const QString &folder, HostilePdf kind);
[[nodiscard]] QString writePdf(const QString &path, const QByteArray &bytes);

// How long the calling thread has waited, ready to run, for a processor since it started, in
// nanoseconds (the kernel's run-queue delay of the thread); 0 where the kernel does not say.
[[nodiscard]] qint64 runQueueWaitNs();

// Measures how long the window's thread goes without running its event loop: a timer every 10 ms
// notes the longest gap between two of its ticks. What the thread spent waiting for a processor
// while it was ready to run is left out of a gap: on a loaded machine that wait alone can pass
// 100 ms, and it is the machine's, not a block of the thread's own (a wait for a lock, a child
// or a reply, and work done on the thread, all still count).
class LoopProbe final
{
public:
    LoopProbe()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 waitedNs = runQueueWaitNs();
            m_longest = std::max(m_longest, sinceLastTickMs(waitedNs));
            m_clock.restart();
            m_waitedNs = waitedNs;
        });
        m_waitedNs = runQueueWaitNs();
        m_clock.start();
        m_timer.start();
    }
    [[nodiscard]] qint64 longestGapMs() const
    {
        return std::max(m_longest, sinceLastTickMs(runQueueWaitNs()));
    }

private:
    // waitedNs: the thread's run-queue delay now.
    [[nodiscard]] qint64 sinceLastTickMs(qint64 waitedNs) const
    {
        return std::max<qint64>(0, m_clock.nsecsElapsed() - (waitedNs - m_waitedNs)) / 1'000'000;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_waitedNs = 0;
    qint64 m_longest = 0;
};

// This test program is built with AddressSanitizer.
[[nodiscard]] constexpr bool sanitised()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// The longest gap a test allows the window's thread, for a bound of ms in a plain build. Under
// AddressSanitizer the same work on the thread takes three to four times as long, so a sanitised
// build allows five times the bound: what it looks for there is memory and undefined behaviour.
[[nodiscard]] constexpr qint64 gapBoundMs(qint64 ms)
{
    return sanitised() ? ms * 5 : ms;
}

// The most a test lets this process's memory grow, for a bound of MiB in a plain build. A
// sanitised process lays red zones round every block and keeps what it frees in quarantine (up to
// 256 MiB), so it allows the quarantine more: what it looks for there is memory faults.
[[nodiscard]] constexpr qint64 growthBoundMiB(qint64 mib)
{
    return sanitised() ? mib + 256 : mib;
}

// The resident size of this process in MiB.
[[nodiscard]] qint64 residentMiB();

} // namespace velto::test
