#pragma once

// Crash trials: a child program runs one trial per line it reads, forking a process for each,
// and the test kills that process with SIGKILL at a random point, then checks what it left on
// disk. KillLane is the test's side of one child; serveTrials is the child's main loop.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace velto::test {

class Responder;

// Where a trial's process is killed.
enum class KillAt {
    AfterAcks,   // after it reported k stored changes
    OnRequest,   // when the server receives its n-th request, before answering
    AfterAnswer, // right after the server answered its n-th request
    Never,       // it runs to its end
};

// One sequence of trials on one data folder, driven through one child program.
class KillLane
{
public:
    KillLane(int index, quint32 seed);
    virtual ~KillLane();
    KillLane(const KillLane &) = delete;
    KillLane &operator=(const KillLane &) = delete;

    // Starts the child program; call once the lane is fully built.
    void launch(const QString &childPath);
    // Starts the next trial; done() is called when it and the check after it are over.
    void start(std::function<void()> done);

    [[nodiscard]] const QStringList &failures() const { return m_failures; }
    [[nodiscard]] int trials() const { return m_trial; }
    [[nodiscard]] int killed() const { return m_killed; }

protected:
    // The words of the next trial's line, after which the child runs it.
    [[nodiscard]] virtual QStringList trialArguments(int trial) = 0;
    // The words after "ack" of a line reporting one stored change.
    virtual void acknowledged(const QList<QByteArray> &words) = 0;
    // Checks what the ended (or killed) trial left.
    virtual void check() = 0;
    // The n of the kill point: by default 0–3 acknowledgements, or the 1st–4th request.
    [[nodiscard]] virtual int chooseKillAfter(KillAt at);

    // For the fake server's handlers: false when the process was killed on this request, which
    // is then dropped unanswered.
    bool requestArrived(Responder &out);
    void answered();
    void fail(const QString &what) { m_failures.append(what); }

    [[nodiscard]] int index() const { return m_index; }
    // The lane's own generator, so that a failing seed repeats the same trials.
    [[nodiscard]] QRandomGenerator &random() { return m_random; }
    [[nodiscard]] QString dataDir() const { return m_dir.path(); }
    [[nodiscard]] QString dataPath(const QString &name) const { return m_dir.filePath(name); }

private:
    void readOutput();
    void killNow();

    int m_index;
    QRandomGenerator m_random;
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_buffer;
    std::function<void()> m_done;
    QStringList m_failures;
    KillAt m_kill = KillAt::Never;
    int m_killAfter = 0;
    int m_requests = 0;
    int m_acks = 0;
    int m_pid = 0;
    bool m_killPending = false;
    int m_trial = 0;
    int m_killed = 0;
};

// Runs trialsPerLane trials on every lane at once and returns how many ended in a kill.
int runKillTrials(const std::vector<std::unique_ptr<KillLane>> &lanes, int trialsPerLane);

// The child's main loop: reads one trial a line (its words split by spaces), forks a process that
// runs it, and writes "pid <n>" and, once it has ended, "exit <status>". Forking is safe because
// the loop starts no thread. Returns the program's exit code.
int serveTrials(int wordsPerTrial, int (*runTrial)(const QStringList &words));

} // namespace velto::test
