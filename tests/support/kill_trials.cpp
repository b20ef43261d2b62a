/*
 * Drives one child program per lane through crash trials and kills each trial's process at a
 * randomly drawn point. start() draws the point and writes the trial's line; the child's output
 * and the fake server's handlers then advance the counters that trigger killNow(). The "exit" line
 * leads to check() and then to done(), which starts the lane's next trial. All of this needs a
 * running event loop, which runKillTrials provides.
 */
#include "tests/support/kill_trials.h"

#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <csignal>

namespace velto::test {

KillLane::KillLane(int index, quint32 seed) : m_index(index), m_random(seed)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
}

KillLane::~KillLane()
{
    // End of input tells the child that no more trials follow.
    m_process.closeWriteChannel();
    m_process.waitForFinished(5000);
}

void KillLane::launch(const QString &childPath)
{
    m_process.start(childPath, {});
}

int KillLane::chooseKillAfter(KillAt at)
{
    // Requests are counted before the comparison, so their n starts at 1; 0 acknowledgements means
    // a kill as soon as the process id is known.
    return static_cast<int>(m_random.bounded(4)) + (at == KillAt::AfterAcks ? 0 : 1);
}

void KillLane::start(std::function<void()> done)
{
    m_done = std::move(done);
    m_kill = static_cast<KillAt>(m_random.bounded(4));
    m_killAfter = chooseKillAfter(m_kill);
    m_requests = 0;
    m_acks = 0;
    m_pid = 0;
    m_killPending = false;
    const QStringList words = trialArguments(m_trial++);
    m_process.write(words.join(u' ').toUtf8() + '\n');
    if (m_kill == KillAt::AfterAcks && m_killAfter == 0)
        killNow();
}

bool KillLane::requestArrived(Responder &out)
{
    ++m_requests;
    if (m_kill == KillAt::OnRequest && m_requests == m_killAfter) {
        // The signal is sent before the connection is dropped, so that a process whose id is known
        // is not left to react to the drop.
        killNow();
        out.drop();
        return false;
    }
    return true;
}

void KillLane::answered()
{
    if (m_kill == KillAt::AfterAnswer && m_requests == m_killAfter)
        killNow();
}

void KillLane::readOutput()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        QList<QByteArray> words = line.split(' ');
        const QByteArray kind = words.takeFirst();
        if (kind == "ack") {
            // Recorded before the kill, because the change was already reported as stored and
            // check() may rely on it.
            acknowledged(words);
            if (m_kill == KillAt::AfterAcks && ++m_acks == m_killAfter)
                killNow();
        } else if (kind == "pid" && words.size() == 1) {
            m_pid = words[0].toInt();
            if (m_killPending)
                killNow();
        } else if (kind == "exit") {
            m_pid = 0;
            check();
            // Queued, so the next trial starts after this loop over the output has returned.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this] { m_done(); }, Qt::QueuedConnection);
        }
    }
}

// SIGKILL now, or as soon as the trial's process id is known.
void KillLane::killNow()
{
    // kill() with 0 would signal the test's own process group.
    if (m_pid <= 0) {
        m_killPending = true;
        return;
    }
    m_killPending = false;
    if (::kill(static_cast<pid_t>(m_pid), SIGKILL) == 0)
        ++m_killed;
}

int runKillTrials(const std::vector<std::unique_ptr<KillLane>> &lanes, int trialsPerLane)
{
    QEventLoop loop;
    auto running = static_cast<int>(lanes.size());
    for (const auto &owned : lanes) {
        KillLane *lane = owned.get();
        auto next = std::make_shared<std::function<void()>>();
        *next = [lane, next, trialsPerLane, &running, &loop] {
            // The last lane to finish ends the loop.
            if (lane->trials() >= trialsPerLane) {
                if (--running == 0)
                    loop.quit();
                return;
            }
            lane->start(*next);
        };
        lane->start(*next);
    }
    loop.exec();
    int killed = 0;
    for (const auto &lane : lanes)
        killed += lane->killed();
    return killed;
}

} // namespace velto::test
